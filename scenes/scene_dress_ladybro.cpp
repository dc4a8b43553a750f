// SPDX-License-Identifier: MIT
// The man's dress-up room: the room of dress_room with his images, places,
// sounds and seven categories. His pick count runs on across visits, and the
// room has no back-key action.
#include "scenes/scene_dress_ladybro.h"

#include "engine/ProcessState.h"
#include "scenes/dress_room.h"

namespace scene_dress_ladybro {

namespace {

/// Picks made since the process started: his voice keeps counting across visits.
int s_choices = 0;
const bool s_choicesReset = engine::registerProcessReset([] { s_choices = 0; });

using config_model::ManDefaults;
using config_model::ManTags;

/// The man as a dress-up room's figure.
struct Man {
    using Tags = ManTags;
    using Marks = ManDressMarks;
    using Defaults = ManDefaults;
    static const Tags& tags() { return config_model::kManDressTags; }
    static void create(SpriteLayer& figure) { config_model::createMan(figure, config_model::kManDressTags); }
    /// Dresses him from his record and fills the marks.
    static void dress(SpriteLayer& figure, Marks& marks) {
        config_model::configManForDress(figure, config_model::kManDressTags, marks);
    }
    static Defaults defaults() { return config_model::manDefaults(__G__ManId); }
};

const dress_room::RoomPlan<Man> kRoom{
    .name = "DressLadyBroRoot",
    .tags = {.background = kBackgroundLayerTag,
             .menu = kMenuTag,
             .bench = kBenchTag,
             .sidebar = kSidebarTag,
             .benchBackground = kBenchBackgroundTag,
             .effect = kParticleTag,
             .showBench = kShowBenchTag,
             .figure = kFigureTag,
             .backgroundImage = kBackgroundImageTag},
    .background = {"backgrounds/man-3.png", "backgrounds/man-2.png", "backgrounds/man-1.png"},
    .figureOffset = {{-50, 0}, {-40, 50}, {0, 0}},
    .figureScale = {0.95f, 1.0f, 1.0f},
    .benchHeight = {210.0f, 260.0f},
    .createBench = config_bench::createDressManBench,
    .benchBackground = {"menu/man/iphone.png", "menu/man/ipad.png"},
    .sidebarImage = "menu/man/sidebg.png",
    .sidebarWidth = {161, 161, 160},
    .sidebarHeight = {510, 500, 500},
    .sidebarX = {640, 640, 768},
    .sidebarY = {510, 580, 520},
    .showBenchImage = "menu/31.png",
    // On the tablet the row stands 260 high: the button waits just above it,
    // where the row's touches cannot take its lower edge.
    .showBenchCorner = {{9, 226}, {9, 246}, {15, 270}},
    .welcome = "sfx/man/1.mp3",
    .voicePrefix = "sfx/man/",
    .voiceFirst = 2,
    .voiceLast = 5,
    .choicesAcrossVisits = &s_choices,
    .backKey = false,
    .categories = {{
        {"man/icons/shirt/%d.png", 12, &ManTags::Shirt, "man/shirt/%d.png", &ManDressMarks::Shirt,
         &ManDefaults::shirt},
        {"man/icons/vest/%d.png", 12, &ManTags::Vest, "man/vest/%d.png", &ManDressMarks::Vest},
        {"man/icons/coat/%d.png", 12, &ManTags::Coat, "man/coat/%d.png", &ManDressMarks::Coat,
         &ManDefaults::coat},
        {"man/icons/pant/%d.png", 12, &ManTags::Pant, "man/pant/%d.png", &ManDressMarks::Pant,
         &ManDefaults::pant},
        {"man/icons/shoe/%d.png", 10, &ManTags::Shoes, "man/shoes/%d.png", &ManDressMarks::Shoes,
         &ManDefaults::shoes},
        {"man/icons/tie/%d.png", 10, &ManTags::Tie, "man/tie/%d.png", &ManDressMarks::Tie},
        {"man/icons/hand/%d.png", 10, &ManTags::Hand, "man/hand/%d.png", &ManDressMarks::Hand},
    }},
};

}  // namespace

engine::ScenePtr create() {
    return dress_room::create(kRoom, false);
}

}  // namespace scene_dress_ladybro
