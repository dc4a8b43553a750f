// SPDX-License-Identifier: MIT
// The touch priorities and z orders the screens share. A station stacks,
// from the bottom: its background, its menu, its bench, its sidebar; a
// layer's responders are asked in falling priority, so the sidebar answers
// first and the background last. Inside one layer's own chain its buttons
// and lists take part at kItemPriority.
#pragma once

inline constexpr int kItemPriority = 1;
inline constexpr int kBackgroundPriority = 10;
inline constexpr int kMenuPriority = 20;
inline constexpr int kBenchPriority = 30;
inline constexpr int kSidebarPriority = 40;

inline constexpr int kBackgroundZ = -1000;
inline constexpr int kMenuZ = 1000;
inline constexpr int kBenchZ = 1001;
inline constexpr int kSidebarZ = 1002;
/// A figure over its scene's background, and a face over its figure.
inline constexpr int kFigureZ = 1000;
