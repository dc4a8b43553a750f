// SPDX-License-Identifier: MIT
// The girl's dress-up room: the room of dress_room with her images, places,
// sounds and seven categories.
#include "scenes/scene_dress.h"

#include "scenes/dress_room.h"

namespace scene_dress {

namespace {

using config_model::GirlDefaults;
using config_model::GirlTags;

/// The girl as a dress-up room's figure.
struct Girl {
    using Tags = GirlTags;
    using Marks = GirlDressMarks;
    using Defaults = GirlDefaults;
    // The same table is passed to create and dress below, so sprites are looked up under the tags
    // they were made with.
    static const Tags& tags() { return config_model::kGirlTags; }
    static void create(SpriteLayer& figure) { config_model::createModel(figure, config_model::kGirlTags); }
    /// Dresses her from the makeover state and fills the marks.
    static void dress(SpriteLayer& figure, Marks& marks) {
        config_model::configModelForDress(figure, config_model::kGirlTags, marks);
    }
    // Reads the girl's number at the time of the call, so a change of girl shows in the next call
    // and not in a result already taken.
    static Defaults defaults() { return config_model::girlDefaults(__G__GirlId); }
};

// The plan below fills the room's category table, so a count changed on one side alone stops the
// build here.
static_assert(kCategoryCount == dress_room::kCategoryCount);

// Pure data for the shared room code. A category row is filled by position: icon pattern, number,
// figure tag, image pattern, mark, then optionally a default, a back tag and a back image
// function. Headwear has no default but does have a back, so its nullptr keeps the later values in
// their places. In a pattern %d takes the item's number: 7 in the dress row gives
// dress/dress/7.png. The show button's heights depend on benchHeight: 216 and 246 clear the 210
// row, 270 clears the tablet's 266, so change them together. Numbered voices start at 2 because 1
// is the welcome.
const dress_room::RoomPlan<Girl> kRoom{
    .name = "DressRoot",
    .tags = {.background = kBackgroundTag,
             .menu = kMenuTag,
             .bench = kBenchTag,
             .sidebar = kSidebarTag,
             .benchBackground = kBenchBackgroundTag,
             .effect = kEffectTag,
             .showBench = kShowBenchTag,
             .figure = kFigureTag,
             .backgroundImage = std::nullopt},
    .background = {"backgrounds/background-4-3.png", "backgrounds/background-4-2.png",
                   "backgrounds/background-4-1.png"},
    .figureOffset = {{-50, 0}, {-40, 100}, {0, 50}},
    .figureScale = {0.9f, 1.05f, 1.0f},
    .benchHeight = {210.0f, 266.0f},
    .createBench = config_bench::createDressBench,
    .benchBackground = {"menu/dress/i4.png", "menu/dress/ipad.png"},
    .sidebarImage = "menu/1.png",
    .sidebarWidth = {160, 160, 160},
    .sidebarHeight = {500, 500, 500},
    .sidebarX = {640, 640, 801},
    .sidebarY = {520, 600, 570},
    .showBenchImage = "menu/30.png",
    // On the tablet the row stands 266 high: the button waits just above it,
    // where the row's touches cannot take its lower edge.
    .showBenchCorner = {{9, 216}, {9, 246}, {15, 270}},
    .welcome = "sfx/dress/1.mp3",
    .voicePrefix = "sfx/dress/",
    .voiceFirst = 2,
    .voiceLast = 11,
    .choicesAcrossVisits = nullptr,
    .backKey = true,
    .categories = {{
        {"dress/icons/dress/%d.png", 30, &GirlTags::Dress, "dress/dress/%d.png", &GirlDressMarks::Dress,
         &GirlDefaults::dress, &GirlTags::DressBack, config_model::dressBackImage},
        {"dress/icons/shoe/%d.png", 12, &GirlTags::Shoes, "dress/shoes/%d.png", &GirlDressMarks::Shoes,
         &GirlDefaults::shoes},
        {"dress/icons/necklace/%d.png", 12, &GirlTags::Necklace, "dress/necklace/%d.png",
         &GirlDressMarks::Necklace},
        {"dress/icons/earring/%d.png", 12, &GirlTags::Earrings, "dress/earring/%d.png",
         &GirlDressMarks::Earring},
        {"dress/icons/bracelet/%d.png", 12, &GirlTags::Bracelet, "dress/bracelet/%d.png",
         &GirlDressMarks::Bracelet},
        {"dress/icons/head/%d.png", 10, &GirlTags::Headwear, "dress/headwear/%d.png", &GirlDressMarks::Head,
         nullptr, &GirlTags::HeadBack, config_model::headwearBackImage},
        {"dress/icons/bag/%d.png", 12, &GirlTags::Hand, "dress/bag/%d.png", &GirlDressMarks::Hand},
    }},
};

}  // namespace

engine::ScenePtr create(bool fromMap) {
    // The plan has static storage, so it outlives every room made from it. All behaviour comes
    // from dress_room; a change to this room's look or items belongs in the plan.
    return dress_room::create(kRoom, fromMap);
}

}  // namespace scene_dress
