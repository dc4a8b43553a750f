// SPDX-License-Identifier: MIT
// Every timed action in one include.
#pragma once

#include "engine/Action.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
