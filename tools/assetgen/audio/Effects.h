// SPDX-License-Identifier: MIT
// The synthesised sound effects: interface clicks and swipes, the map's
// station jingles, the spa tools (one-shots and the loops played while a tool
// works on the face), the show-stage flourishes. Every function renders the
// same mono sound on every run.
#pragma once

#include <cstdint>

#include "tools/assetgen/audio/Sound.h"

namespace assetgen::sfx {

// Interface.
Sound arrowButton();
Sound bottomIconClick();
Sound cameraShutter();
Sound menuToggle();
Sound menuItemClick();
Sound sideIconClick();
Sound shareClose();
Sound swipe(bool left);
Sound titleSparkle();
Sound carouselTurn();
Sound makeupToolSelect();

// Map station jingles; `stage` 1 to 3.
Sound stageJingle(int stage);
Sound spaJingle();
Sound makeupJingle();
Sound dressJingle();
Sound manJingle();
Sound returnJingle();
Sound skyJingle();
Sound cafeJingle();

// Spa tools picked up.
Sound spongeSelect();
Sound scrubSelect();
Sound tweezersSelect();
Sound pimpleToolSelect();
Sound steamMachineSelect();
Sound cucumberPad();
Sound maskToolSelect();
Sound powderSpongeSelect();
Sound powderToolSelect();

// Loops while a spa tool works on the face; each is seamless end to start.
Sound foamLoop();
Sound showerLoop();
Sound scrubLoop();
Sound tweezersLoop();
Sound steamLoop();
Sound maskLoop();
Sound oilLoop();
Sound powderLoop(int variant);

// The show stage coming up; `stage` 1 to 3.
Sound stageFlourish(int stage);

/// A soft twinkle laid under the praise voices.
Sound praiseTwinkle(uint64_t seed);

}  // namespace assetgen::sfx
