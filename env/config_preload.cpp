// SPDX-License-Identifier: MIT
#include "env/config_preload.h"

#include "engine/ProcessState.h"
#include "env/common.h"

namespace config_preload {

// Builds the lists of files to preload for the game's scenes. The lists are globals that start
// empty; build() assigns each of them whole, so a second call replaces the contents and adds
// nothing twice. File names come from small helpers that expand names, number ranges and device
// variants. The device class selector must be installed before build() runs, because the chosen
// names are stored as plain strings and do not follow a later change. A process reset empties the
// lists again.
PreloadList global;
PreloadList home;
PreloadList map;
PreloadList characters;
PreloadList spa;
PreloadList makeup;
PreloadList nails;
PreloadList dress;
PreloadList show;
PreloadList ladybro;

namespace {

/// The member of an image triple (iphone4 / iphone5 / ipad) for this device.
std::string perDevice(const char* iphone4, const char* iphone5, const char* ipad) {
    // Without an installed selector this yields the iphone4 name.
    return __G__iOSValue(ValueTriple<std::string>{iphone4, iphone5, ipad});
}

/// "<folder><name><ending>" for every name, in order.
std::vector<std::string> named(const std::string& folder, std::initializer_list<const char*> names,
                               const std::string& ending) {
    // The parts are simply strung together, so the folder must bring its own slash and the ending
    // its dot: "sfx/nails/", "file" and ".mp3" give sfx/nails/file.mp3.
    std::vector<std::string> files;
    for (const char* name : names) files.push_back(folder + name + ending);
    return files;
}

/// "<folder><n><ending>" for n from `first` to `last`.
std::vector<std::string> numbered(const std::string& folder, int first, int last, const std::string& ending) {
    // Both ends are included and numbers are not padded: "home/c", 1 to 4, ".png" gives
    // home/c1.png to home/c4.png. The folder may thus end in the start of a file name. A first
    // above last gives an empty list.
    std::vector<std::string> files;
    for (int n = first; n <= last; ++n) files.push_back(folder + std::to_string(n) + ending);
    return files;
}

// Appends the lists in argument order and keeps duplicates. It takes only lists, which is why
// single names are wrapped in a vector by the callers.
template <class... Lists>
std::vector<std::string> joined(const Lists&... lists) {
    std::vector<std::string> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

}  // namespace

// Goes through the lists by pointer so that the originals are emptied. A list added to the
// catalogue has to be added here too, or it keeps its files across a process reset.
void clear() {
    for (PreloadList* list :
         {&global, &home, &map, &characters, &spa, &makeup, &nails, &dress, &show, &ladybro})
        *list = PreloadList{};
}

namespace {
// Registered during static initialisation, after the lists above it in this file have been
// constructed.
const bool s_listsReset = engine::registerProcessReset(clear);
}  // namespace

void build() {
    // Shared by the spa, makeup and nails lists. The arguments run iphone4, iphone5, ipad, so an
    // iphone5 device gets background-5-2.jpg.
    const std::string spaBackground = perDevice(
        "backgrounds/background-5-3.jpg", "backgrounds/background-5-2.jpg", "backgrounds/background-5-1.jpg");
    // The one music of the character choice, the spa, makeup and nail stations and both dress-up
    // lists.
    const std::string stationMusic = "sfx/bgs/2.mp3";

    // The braces fill images, sounds and musics in that order; an empty pair holds the place of a
    // list with no files, and leaving it out would shift the sounds into the images.
    global = {{},
              named("sfx/common/",
                    {"arrow", "bottom icon click", "camera", "menu toggle", "menu-item-click",
                     "right side icon click", "share close", "swipe left", "swipe right"},
                    ".mp3"),
              {}};

    home = {joined(std::vector<std::string>{"home/1.png"}, numbered("home/c", 1, 4, ".png"),
                   std::vector<std::string>{"home/n4.png"}, numbered("home/n", 1, 3, ".png"),
                   std::vector<std::string>{"home/2.png",
                                            perDevice("home/i4.png", "home/i5.png", "home/ipad.png")}),
            {},
            {}};

    map = {joined(numbered("map/", 1, 8, ".png"),
                  std::vector<std::string>{perDevice("map/i4.png", "map/i5.png", "map/ipad.png")}),
           named("sfx/map/", {"re", "man", "sky", "dressup", "makup", "cafe", "spa"}, ".mp3"),
           {}};

    // The five sounds are the same files that spokenLineFiles() names for this folder.
    characters = {joined(named("characters/", {"1a", "1b", "2a", "2b", "3a", "3b", "4b", "4a"}, ".png"),
                         std::vector<std::string>{
                             perDevice("characters/3.png", "characters/2.png", "characters/1.png")}),
                  numbered("sfx/characters/", 1, 5, ".mp3"),
                  {stationMusic}};

    // Sounds 1, 10, 11 and then 2 to 9 together make up the eleven spoken spa lines; the named
    // files after them are tool sounds.
    spa = {
        joined(std::vector<std::string>{"spa/bra.png"},
               named("spa/",
                     {"spa-acne", "spa-cleanser", "spa-eyemask-left", "spa-frosting", "spa-ice-mask",
                      "spa-lash", "spa-towel"},
                     ".png"),
               named("spa/tools/", {"1",   "1b",  "2",   "3a", "3b",  "4",   "5",  "6",   "7a",  "7b",
                                    "8a",  "8b",  "8c",  "9a", "9b",  "10",  "11", "12",  "12b", "14a",
                                    "14b", "14c", "14d", "15", "16a", "16b", "17", "18a", "18b"},
                     ".png"),
               std::vector<std::string>{spaBackground}),
        joined(named("sfx/spa/", {"1", "10", "11"}, ".mp3"), numbered("sfx/spa/", 2, 9, ".mp3"),
               named("sfx/spa/",
                     {"p1_bubble on face", "p1_p2_p4_shower", "p1_sponge select", "p2_facial scrub on face",
                      "p2_scrub select", "p3_forcep sound on eyebrow", "p3_forcept select",
                      "p3_pimple tool select", "p3_steam face", "p3_steam machine select",
                      "p4_cucumber eye mask on & off eyes", "p4_facial mask on face",
                      "p4_facial mask tool select", "p5_sun oil on face", "p6_powder on face 3",
                      "p6_powder on face 4", "p6_powder sponge select", "p6_powder tool select"},
                     ".mp3")),
        {stationMusic}};

    // Its only image is the background shared with the spa; numbers 1 and 10 to 13 plus 2 to 9
    // cover the thirteen spoken lines.
    makeup = {{spaBackground},
              joined(named("sfx/makeup/", {"1", "10", "11", "12", "13"}, ".mp3"),
                     numbered("sfx/makeup/", 2, 9, ".mp3"),
                     std::vector<std::string>{"sfx/makeup/p1_makeup tool select.mp3"}),
              {stationMusic}};

    nails = {joined(std::vector<std::string>{spaBackground, "nails/cushion.png"},
                    named("nails/tools/",
                          {"file", "bowl", "pen", "dotting", "sponge", "shaker", "stickers", "gems", "dryer"},
                          ".png")),
             joined(numbered("sfx/nails/", 1, 4, ".mp3"),
                    named("sfx/nails/", {"file", "bubbles", "dryer"}, ".mp3")),
             {stationMusic}};

    dress = {{perDevice("backgrounds/background-4-3.jpg", "backgrounds/background-4-2.jpg",
                        "backgrounds/background-4-1.jpg")},
             named("sfx/dress/", {"1", "4", "10", "5", "9", "6", "2", "7", "3", "8"}, ".mp3"),
             {stationMusic}};

    // Lists all three backgrounds, each in its device variant, and three musics, without looking
    // at the selected __G__sceneId.
    show = {{perDevice("backgrounds/background-2-3.jpg", "backgrounds/background-2-2.jpg",
                       "backgrounds/background-2-1.jpg"),
             perDevice("backgrounds/background-1-3.jpg", "backgrounds/background-1-2.jpg",
                       "backgrounds/background-1-1.jpg"),
             perDevice("backgrounds/background-3-3.jpg", "backgrounds/background-3-2.jpg",
                       "backgrounds/background-3-1.jpg")},
            numbered("sfx/show/", 1, 3, ".mp3"),
            {"sfx/bgs/1.mp3", "sfx/bgs/3.mp3", "sfx/bgs/4.mp3"}};

    // The variants follow the same argument order, though the file numbers differ in pattern:
    // man-4-1.jpg is the ipad one.
    ladybro = {{perDevice("backgrounds/man-3.jpg", "backgrounds/man-2.jpg", "backgrounds/man-4-1.jpg")},
               numbered("sfx/man/", 1, 5, ".mp3"),
               {stationMusic}};
}

}  // namespace config_preload
