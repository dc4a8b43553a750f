// SPDX-License-Identifier: MIT
// The full-length figures of the girl and of the man, built from part images
// and dressed from the makeover state. A figure is an empty sprite layer the
// caller creates and positions (its box the design resolution, its position
// the centre of that box); its parts are sprite layers found by the tags of
// a part tag table the caller passes with every operation. Part positions
// are the same for every device class; each scene places and scales the
// whole figure.
//
// Two operations build a figure, four dress it from the makeover state: one
// pair for the dress-up rooms (they also fill the room's working marks with
// what the figure shows) and one pair for the show stage (they fall back to
// a complete default look for whatever was never chosen).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "env/makeover_state.h"
#include "toolkit/SpriteLayer.h"

namespace config_model {

/// The body of either figure.
inline constexpr int kBodyTag = 0;
/// The makeup snapshot inside the girl's figure; no tag table uses it.
inline constexpr int kSnapshotTag = 99;
/// The fixed image "dress/bag/0.png" inside the bag part.
inline constexpr int kBagBaseTag = 1;

/// The makeup snapshot's placement in the girl's figure: its bottom-left
/// corner, uniform scale and z (above body, brows, lashes, shoes and the
/// back images; below dress, necklace, hair, bag, earrings and headwear).
inline constexpr float kSnapshotX = 273;
inline constexpr float kSnapshotY = 710;
inline constexpr float kSnapshotScale = 0.217f;
inline constexpr int kSnapshotZ = 5;

/// The tags of the girl's parts. `HairFront` is the strands of her hair that
/// fall in front of her ears, drawn over the earrings; styles that leave the
/// ears free hide it.
struct GirlTags {
    int Hair, Dress, Earrings, DressBack, Bracelet, Hand, Shoes, Necklace, Headwear, HeadBack, Eyebrow,
        Makeup, Eyelash;
    int HairFront = 27;
    /// Her polished fingertips, in the nail station's main colour; hidden while she has none.
    int Nails = 34;
};
/// The tags of the man's parts.
struct ManTags {
    int Shirt, Pant, Tie, Vest, Hand, Coat, Shoes;
};

/// The girl, in her dress-up room and on the show stage.
inline constexpr GirlTags kGirlTags{.Hair = 8,
                                    .Dress = 11,
                                    .Earrings = 12,
                                    .DressBack = 13,
                                    .Bracelet = 16,
                                    .Hand = 17,
                                    .Shoes = 20,
                                    .Necklace = 21,
                                    .Headwear = 25,
                                    .HeadBack = 26,
                                    .Eyebrow = 31,
                                    .Makeup = 32,
                                    .Eyelash = 33,
                                    .HairFront = 27,
                                    .Nails = 34};
/// The man in his dress-up room.
inline constexpr ManTags kManDressTags{
    .Shirt = 11, .Pant = 12, .Tie = 14, .Vest = 15, .Hand = 16, .Coat = 17, .Shoes = 20};
/// The man on the show stage.
inline constexpr ManTags kManShowTags{
    .Shirt = 9, .Pant = 10, .Tie = 26, .Vest = 18, .Hand = 17, .Coat = 21, .Shoes = 20};

/// A girl's defaults (item numbers); she may have no earring or necklace.
struct GirlDefaults {
    int hair, dress, shoes, headwear, bag, bracelet;
    std::optional<int> earrings, necklace;
};
/// A man's defaults.
struct ManDefaults {
    int shirt, pant, shoes, coat;
};
/// The man's look on the stage when he was never dressed.
struct ManLook {
    int shirt, pant, shoes, coat, vest, tie, hand;
};
inline constexpr ManLook kManShowLook{
    .shirt = 1, .pant = 1, .shoes = 1, .coat = 1, .vest = 1, .tie = 2, .hand = 1};

/// The defaults of girl 1-4 / man 1-4 (another id is a programming fault).
GirlDefaults girlDefaults(int girlId);
ManDefaults manDefaults(int manId);

/// The image of item `n` of a numbered set ("dress/dress/%d.png" and the like).
std::string itemImage(const char* pattern, int n);
/// The same with two numbers ("nails/figure/%d/%d.png": girl and colour).
std::string itemImage(const char* pattern, int a, int b);
/// The strands of hair style `n` that lie over the ears; only the styles
/// that cover the ears have one.
std::string hairFrontImage(int n);
/// The images behind the figure of dress `n` and headwear `n`.
std::string dressBackImage(int n);
std::string headwearBackImage(int n);
/// A girl's eye whites in the spa and makeup close-ups, and the bottom-left corner they are drawn
/// for in the face's space.
struct EyeWhites {
    std::string image;
    float x, y;
};
/// Her own "spa/eyeW-<id>.png" at (267, 514) when it can be loaded; otherwise, and for girl 1
/// whose own they are, "spa/eyeW.png" at (267, 534). The image chosen stays in the texture cache.
EyeWhites eyeWhites(int girlId);
/// True when `file` can be loaded through the search paths. Asking leaves
/// nothing in the texture cache and logs nothing.
bool hasImage(const std::string& file);
/// Shows `part` with `file` when that can be loaded (true) and leaves the
/// part unchanged otherwise (false): the back-image rule.
bool showBackImage(SpriteLayer& part, const std::string& file);

/// An empty figure: its box the design resolution of the device class in
/// force, positioned at the centre of that box.
SpriteLayerPtr createFigure();
/// The part with `tag` among the figure's children, or nullptr.
SpriteLayerPtr getPart(const Layer& figure, int tag);

/// Lays out the girl's parts for the current girl id.
void createModel(SpriteLayer& figure, const GirlTags& tags);
/// Lays out the man's parts for the current man id.
void createMan(SpriteLayer& figure, const ManTags& tags);

/// Shows the nail station's main colour on her fingertips, when it left one.
void paintNails(SpriteLayer& figure, const GirlTags& tags);

/// For the girl's dress-up room: attaches the makeup snapshot, applies her
/// record and fills `marks` with what the figure then shows in the room's
/// categories. `marks` should come in cleared; unset fields stay unset.
void configModelForDress(SpriteLayer& figure, const GirlTags& tags, GirlDressMarks& marks);
/// For the man's dress-up room: applies his record and fills `marks` likewise.
void configManForDress(SpriteLayer& figure, const ManTags& tags, ManDressMarks& marks);
/// For the show stage: attaches the snapshot, applies the girl's record and
/// falls back to her show look for what was never chosen.
void configForModel(SpriteLayer& figure, const GirlTags& tags);
/// For the show stage: applies the man's record, or his show look.
void configForMan(SpriteLayer& figure, const ManTags& tags);

/// Puts the held makeup snapshot into the girl's figure (bottom-left at
/// (273, 710), scale 0.217, z 5, tag kSnapshotTag), taking it from wherever
/// it was; true when a snapshot is held. Attaching twice keeps one.
bool attachSnapshot(SpriteLayer& figure);

}  // namespace config_model
