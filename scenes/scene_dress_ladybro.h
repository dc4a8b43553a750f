// SPDX-License-Identifier: MIT
// The man's dress-up room: his full-length figure before the room's
// background, a bench of seven category buttons and a next button along the
// bottom, and an item sidebar that slides in from the right when a category
// is tapped. A pick puts the item on him at once with a sparkle; every third
// pick of the process (the count runs on across visits) he says something.
// Leaving forward to the show or to the map records his outfit; home records
// nothing. The room has no back-key action.
#pragma once

#include "engine/Scene.h"

namespace scene_dress_ladybro {

/// Tags of the root's children (tests and tree dumps).
enum Tag {
    kBackgroundLayerTag = 1,
    kParticleTag = 2,
    kMenuTag = 3,
    kBenchTag = 4,
    kBenchBackgroundTag = 5,
    kSidebarTag = 6,
    kShowBenchTag = 8,
};

/// Inside the background layer: the room's image and the man's figure.
enum BackgroundTag { kBackgroundImageTag = 1, kFigureTag = 2 };

/// The sidebar's reset item (the items themselves carry their numbers).
inline constexpr int kResetItemTag = 1000;

/// The seven categories, in the order of the bench's buttons 1-7.
enum class Category { Shirt = 1, Vest, Coat, Trousers, Shoes, Tie, HandItem };

/// A new man's dress-up room for the current man id.
engine::ScenePtr create();

}  // namespace scene_dress_ladybro
