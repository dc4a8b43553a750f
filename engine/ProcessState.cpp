// SPDX-License-Identifier: MIT
#include "engine/ProcessState.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"

namespace engine {

namespace {

/// Built on first use, so that registrations from the static initialisers of
/// any file find it ready whatever order the files start in.
std::vector<void (*)()>& registeredResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

bool registerProcessReset(void (*reset)()) {
    registeredResets().push_back(reset);
    return true;
}

void resetRegisteredState() {
    for (void (*reset)() : registeredResets()) reset();
}

void resetProcessState() {
    Director::getInstance().reset();
    Application::getInstance().reset();
    resetRegisteredState();
}

}  // namespace engine
