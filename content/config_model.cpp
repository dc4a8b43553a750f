// SPDX-License-Identifier: MIT
#include "content/config_model.h"

#include <array>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/Error.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "toolkit/LayoutEntry.h"

namespace config_model {

namespace {

// Builds the girl and man figures as stacks of tagged sprite parts and dresses them from the
// recorded choices. createModel and createMan lay out the parts with the defaults of the current
// id; the config functions then find parts by tag and change their image and visibility, and the
// two dressing variants also note in the marks what is worn. Ids, records and the make-up snapshot
// come from shared __G__ globals. A figure must therefore be created first, and with the same
// tags, or the lookup of a part throws LogicError.
constexpr std::array<GirlDefaults, 4> kGirlDefaults{{
    {.hair = 1, .dress = 1, .shoes = 1, .headwear = 1, .bag = 1, .bracelet = 1, .earrings = 5, .necklace = 3},
    {.hair = 2, .dress = 2, .shoes = 2, .headwear = 8, .bag = 3, .bracelet = 9, .earrings = 1, .necklace = 5},
    {.hair = 3,
     .dress = 26,
     .shoes = 5,
     .headwear = 7,
     .bag = 4,
     .bracelet = 1,
     .earrings = 11,
     .necklace = 11},
    {.hair = 4,
     .dress = 22,
     .shoes = 4,
     .headwear = 10,
     .bag = 2,
     .bracelet = 3,
     .earrings = 1,
     .necklace = std::nullopt},
}};

// Row 0 belongs to man 1, so man 3 gets shirt 9, pant 4, shoes 7 and coat 6. Vest, tie and hand
// item have no default.
constexpr std::array<ManDefaults, 4> kManDefaults{{
    {.shirt = 1, .pant = 1, .shoes = 1, .coat = 1},
    {.shirt = 1, .pant = 2, .shoes = 3, .coat = 3},
    {.shirt = 9, .pant = 4, .shoes = 7, .coat = 6},
    {.shirt = 4, .pant = 8, .shoes = 8, .coat = 11},
}};

// Image patterns of the parts.
constexpr const char* kGirlBody = "dress/dress-%d.png";
constexpr const char* kBrow = "dress/brow-%d.png";
constexpr const char* kMadeUpFace = "show/m%d.png";
// Takes two numbers and so needs the longer itemImage: girl 2 with colour 5 gives
// "nails/figure/2/5.png".
constexpr const char* kFingerNails = "nails/figure/%d/%d.png";  // girl, polish colour
constexpr const char* kHair = "dress/hair/%d.png";
constexpr const char* kDress = "dress/dress/%d.png";
constexpr const char* kShoes = "dress/shoes/%d.png";
constexpr const char* kEarring = "dress/earring/%d.png";
constexpr const char* kNecklace = "dress/necklace/%d.png";
constexpr const char* kHeadwear = "dress/headwear/%d.png";
constexpr const char* kBracelet = "dress/bracelet/%d.png";
constexpr const char* kBag = "dress/bag/%d.png";
// Has no placeholder: createModel puts this one image under whichever bag is shown.
constexpr const char* kBagBase = "dress/bag/0.png";
constexpr const char* kManBody = "man/man-%d.png";
constexpr const char* kShirt = "man/shirt/%d.png";
constexpr const char* kPant = "man/pant/%d.png";
constexpr const char* kManShoes = "man/shoes/%d.png";
constexpr const char* kCoat = "man/coat/%d.png";
constexpr const char* kVest = "man/vest/%d.png";
constexpr const char* kTie = "man/tie/%d.png";
constexpr const char* kManHand = "man/hand/%d.png";

/// One part of a figure: image, bottom-left corner, z, tag, shown at creation.
LayoutEntry partEntry(std::string image, float x, float y, int z, int tag, bool shown) {
    // Fields not named here keep their own defaults, among them the attributes, which createModel
    // adds for the bag afterwards.
    return {.x = x,
            .y = y,
            .z = z,
            .tag = tag,
            .touch = -1,
            .layerClass = layerClass<SpriteLayer>(),
            .image = std::move(image),
            .visible = shown};
}

/// Tags must be unique within a figure and clear of the tags the figure and
/// its parts use themselves.
void checkTags(const std::vector<int>& tags) {
    // Starting the set with the reserved tags lets one insert catch both faults: its second member
    // is false for a reserved tag as well as for a repeated one. Tags 5, 6, 5 throw at the last 5.
    std::set<int> seen{kBodyTag, kSnapshotTag, SpriteLayer::IMAGE_TAG};
    for (int tag : tags)
        if (!seen.insert(tag).second)
            throw engine::LogicError("config_model: part tag " + std::to_string(tag) + " used twice");
}

// Turns getPart's null into an exception, so the helpers below can work on a reference without
// checking. The figure keeps owning the part; the reference is good only while the part stays its
// child.
SpriteLayer& part(const Layer& figure, int tag) {
    SpriteLayerPtr p = getPart(figure, tag);
    if (!p) throw engine::LogicError("config_model: the figure has no part " + std::to_string(tag));
    return *p;
}

void hide(const Layer& figure, int tag) {
    part(figure, tag).setVisible(false);
}

/// The part shows `file` (its centre and size kept) and becomes visible.
void wear(const Layer& figure, int tag, const std::string& file) {
    SpriteLayer& p = part(figure, tag);
    p.setSprite(file);
    p.setVisible(true);
}

// The pattern must hold exactly one %d, which n fills.
void wear(const Layer& figure, int tag, const char* pattern, int n) {
    wear(figure, tag, itemImage(pattern, n));
}

/// Hair style `n`, with its strands over the ears where it has them.
void wearHair(const Layer& figure, const GirlTags& tags, int n) {
    wear(figure, tags.Hair, kHair, n);
    SpriteLayer& front = part(figure, tags.HairFront);
    // showBackImage leaves the part alone when there is no image, so without this the strands of
    // the style worn before would stay visible over the new hair.
    if (!showBackImage(front, hairFrontImage(n))) front.setVisible(false);
}

// The back piece is a part of its own because it lies behind the body (z 1 against 2), while the
// dress lies in front of it at 7.
void wearDress(const Layer& figure, const GirlTags& tags, int n) {
    wear(figure, tags.Dress, kDress, n);
    showBackImage(part(figure, tags.DressBack), dressBackImage(n));
}

// The back of the headwear has z 0, the lowest of the parts, and the front has 15, so the head
// comes between the two.
void wearHeadwear(const Layer& figure, const GirlTags& tags, int n) {
    wear(figure, tags.Headwear, kHeadwear, n);
    showBackImage(part(figure, tags.HeadBack), headwearBackImage(n));
}

}  // namespace

// Ids count from 1. The check has to precede the cast, since id 0 would otherwise become index -1
// and wrap to a huge size_t.
GirlDefaults girlDefaults(int girlId) {
    if (girlId < 1 || girlId > 4) throw engine::LogicError("config_model: no girl " + std::to_string(girlId));
    return kGirlDefaults[static_cast<size_t>(girlId - 1)];
}

// Same rule as girlDefaults: ids 1 to 4 map to rows 0 to 3, and other ids throw before the table
// is read.
ManDefaults manDefaults(int manId) {
    if (manId < 1 || manId > 4) throw engine::LogicError("config_model: no man " + std::to_string(manId));
    return kManDefaults[static_cast<size_t>(manId - 1)];
}

// The pattern goes to snprintf as it is, so its placeholders must match the arguments: one %d
// here, two in the overload below. A path longer than 127 characters would be cut, not written
// past the buffer.
std::string itemImage(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string itemImage(const char* pattern, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Only forms the name. Not each style has such a file, so callers go through showBackImage, which
// finds out.
std::string hairFrontImage(int n) {
    return itemImage("dress/hair_front/%d.png", n);
}

std::string dressBackImage(int n) {
    return itemImage("dress/dress_back/%d.png", n);
}

// The back lies in the same folder as the front, told apart by the suffix: headwear 7 has "7.png"
// in front and "7-1.png" behind.
std::string headwearBackImage(int n) {
    return itemImage("dress/headwear/%d-1.png", n);
}

namespace {

/// The decoded image of `file`: the cached one, or a fresh decode that the
/// cache does not keep. nullptr when it cannot be loaded.
engine::ImagePtr probe(const std::string& file) {
    // Optional images may well be absent, so the path is resolved first and a missing file ends
    // here without an attempt to decode it.
    if (engine::FileUtils::getInstance().fullPathForFilename(file).empty()) return nullptr;
    if (auto cached = engine::TextureCache::getInstance().getImage(file)) return cached;
    // The result is deliberately not cached here, so hasImage can ask about a file without keeping
    // its pixels. Callers that go on to show the image pass it to keepShown.
    return engine::Image::createFromFile(file);
}

/// The probed `image` of `file` is shown from now on: the cache keeps it like
/// any image on screen, under the key it would have given the file, so it is
/// decoded only once.
void keepShown(const std::string& file, const engine::ImagePtr& image) {
    auto& cache = engine::TextureCache::getInstance();
    // If probe answered from the cache, there is nothing left to store.
    if (!cache.getImage(file))
        cache.addImage(engine::FileUtils::getInstance().fullPathForFilename(file), image);
}

}  // namespace

// Decodes the file unless it is cached, so one that exists but cannot be decoded counts as absent
// too. The decoded image is dropped again, which makes repeated questions about an uncached file
// costly.
bool hasImage(const std::string& file) {
    return probe(file) != nullptr;
}

// On failure the part keeps its image and visibility; the return value tells the caller, who
// decides whether to hide it.
bool showBackImage(SpriteLayer& part, const std::string& file) {
    engine::ImagePtr image = probe(file);
    if (!image) return false;
    // Has to come before setSprite, which would otherwise have to decode the file a second time.
    keepShown(file, image);
    part.setSprite(file);
    part.setVisible(true);
    return true;
}

// Image and position are chosen together, because a girl's own image sits 20 points lower than the
// shared one. Girl 3 gets "spa/eyeW-3.png" at (267, 514) if it loads, else the shared image at
// (267, 534).
EyeWhites eyeWhites(int girlId) {
    const EyeWhites shared{"spa/eyeW.png", 267, 534};
    if (girlId == 1) return shared;
    const std::string own = itemImage("spa/eyeW-%d.png", girlId);
    engine::ImagePtr image = probe(own);
    if (!image) return shared;
    keepShown(own, image);
    return {own, 267, 514};
}

SpriteLayerPtr createFigure() {
    // One box for each device class. The position set below is half of it, for example (320, 480)
    // for 640 x 960.
    const engine::Size box = __G__iOSValue<engine::Size>({640, 960}, {640, 1136}, {768, 1024});
    SpriteLayerPtr figure = SpriteLayer::create(box.width, box.height);
    figure->setPosition(box.width / 2, box.height / 2);
    return figure;
}

// Null when there is no such child and also when the child is not a SpriteLayer.
SpriteLayerPtr getPart(const Layer& figure, int tag) {
    return std::dynamic_pointer_cast<SpriteLayer>(figure.getChildByTag(tag));
}

void createModel(SpriteLayer& figure, const GirlTags& t) {
    // Checked before anything is added, so a bad set of tags throws while the figure is still
    // without parts.
    checkTags({t.Hair, t.Dress, t.Earrings, t.DressBack, t.Bracelet, t.Hand, t.Shoes, t.Necklace, t.Headwear,
               t.HeadBack, t.Eyebrow, t.Makeup, t.Eyelash, t.HairFront, t.Nails});
    const int g = __G__GirlId;
    const GirlDefaults d = girlDefaults(g);
    // In this order: of two parts with equal z the later one is drawn on top,
    // so the strands over the ears lie over the earrings and under the headwear.
    LayoutEntry bag = partEntry(itemImage(kBag, 1), 297, 495, 14, t.Hand, false);
    // The fixed image becomes a separate child with its own tag, so later calls of wear on the bag
    // part change only the bag and leave it in place.
    bag.attributes = layoutAttributes<SpriteLayer>([](SpriteLayer& p) {
        auto base = engine::Sprite::create(kBagBase);
        base->setAnchorPoint({0, 0});
        base->setPosition(0, 0);
        p.addChild(base, 0, kBagBaseTag);
        // The bag image goes back on top of the fixed image; every later
        // image set replaces it there again.
        if (auto image = p.getSprite()) p.setSprite(image);
    });
    // Parts that start hidden still get an image, mostly item 1: wear keeps a part's centre and
    // size, so what is laid out here decides where later items appear.
    figure.layout({
        partEntry(itemImage(kGirlBody, g), 244, 64, 2, kBodyTag, true),
        partEntry(itemImage(kHair, d.hair), 281, 667, 10, t.Hair, true),
        partEntry(itemImage(kBrow, g), 322, 832, 3, t.Eyebrow, true),
        partEntry("dress/eyelash.png", 327, 826, 3, t.Eyelash, true),
        partEntry(itemImage(kMadeUpFace, g), 318, 791, 2, t.Makeup, false),
        partEntry(itemImage(kDress, d.dress), 4, 0, 7, t.Dress, true),
        partEntry("dress/dress_back/3.png", 219, 52, 1, t.DressBack, false),
        partEntry(itemImage(kShoes, d.shoes), 313, 56, 5, t.Shoes, true),
        partEntry(itemImage(kEarring, 1), 306, 777, 15, t.Earrings, false),
        partEntry(hairFrontImage(1), 301, 806, 15, t.HairFront, false),
        partEntry(itemImage(kNecklace, 1), 322, 706, 9, t.Necklace, false),
        partEntry(itemImage(kHeadwear, 1), 284, 822, 15, t.Headwear, false),
        partEntry("dress/headwear/7-1.png", 173, 354, 0, t.HeadBack, false),
        partEntry(itemImage(kBracelet, 1), 462, 491, 6, t.Bracelet, false),
        partEntry(itemImage(kFingerNails, g, 1), 244, 64, 6, t.Nails, false),
        bag,
    });
    // The layout shows the default hair, but leaves the strands hidden with the image of style 1.
    // This call gives them the image that belongs to the default style, if there is one.
    wearHair(figure, t, d.hair);
}

void createMan(SpriteLayer& figure, const ManTags& t) {
    checkTags({t.Shirt, t.Pant, t.Tie, t.Vest, t.Hand, t.Coat, t.Shoes});
    const int m = __G__ManId;
    const ManDefaults d = manDefaults(m);
    // Tie and pant share z 5 and the tie comes later in the list, so it is drawn over the pant;
    // the vest at 6 and the coat at 10 then cover the tie.
    figure.layout({
        partEntry(itemImage(kManBody, m), 261, 101, 2, kBodyTag, true),
        partEntry(itemImage(kShirt, d.shirt), 262, 558, 4, t.Shirt, true),
        partEntry(itemImage(kPant, d.pant), 303, 143, 5, t.Pant, true),
        partEntry(itemImage(kManShoes, d.shoes), 288, 89, 4, t.Shoes, true),
        partEntry(itemImage(kCoat, d.coat), 257, 529, 10, t.Coat, true),
        partEntry(itemImage(kVest, 1), 306, 561, 6, t.Vest, false),
        partEntry(itemImage(kTie, 1), 357, 652, 5, t.Tie, false),
        partEntry(itemImage(kManHand, 1), 411, 749, 11, t.Hand, false),
    });
}

bool attachSnapshot(SpriteLayer& figure) {
    // Without a snapshot the figure is left unchanged, and the false tells callers to keep the
    // drawn brows and lashes.
    const std::shared_ptr<engine::Node>& snapshot = __G__GirlMakeup;
    if (!snapshot) return false;
    // Only the figure's own children count: a part's children may carry any tag.
    engine::NodePtr current = figure.getChildByTag(kSnapshotTag);
    // When this figure already holds the snapshot only its placement is renewed, so the function
    // can be called repeatedly.
    if (current != snapshot) {
        // An older snapshot goes first, so that the tag stays with a single child.
        if (current) figure.removeChild(current);
        // A node can have only one parent, so it must leave the old one before addChild. The
        // snapshot is a single shared node: attaching it here takes it away from the figure that
        // held it.
        if (snapshot->getParent()) snapshot->removeFromParent(false);  // moved, not discarded
        figure.addChild(snapshot, kSnapshotZ, kSnapshotTag);
    }
    // With the anchor in the lower left corner, the position names that corner and the scale does
    // not shift it.
    snapshot->setAnchorPoint({0, 0});
    snapshot->setPosition(kSnapshotX, kSnapshotY);
    snapshot->setScale(kSnapshotScale);
    return true;
}

// The else branch matters for a figure configured before: it takes off polish that is no longer
// recorded.
void paintNails(SpriteLayer& figure, const GirlTags& t) {
    const NailsRecord& nails = __G__GirlNails;
    if (nails.mainColour)
        wear(figure, t.Nails, itemImage(kFingerNails, __G__GirlId, *nails.mainColour));
    else
        hide(figure, t.Nails);
}

// Applies the records to a figure from createModel and notes in marks what it puts on. Marks of
// items without a record keep the values the caller passed in, and hair is never marked.
void configModelForDress(SpriteLayer& figure, const GirlTags& t, GirlDressMarks& marks) {
    paintNails(figure, t);
    const GirlDressRecord& r = __G__GirlDress;
    const GirlDefaults d = girlDefaults(__G__GirlId);
    if (attachSnapshot(figure)) {
        hide(figure, t.Eyebrow);
        hide(figure, t.Eyelash);
    }
    if (r.dressDone) {
        if (r.Dress) {
            wearDress(figure, t, *r.Dress);
            marks.Dress = r.Dress;
        }
        if (r.Bracelet) {
            wear(figure, t.Bracelet, kBracelet, *r.Bracelet);
            marks.Bracelet = r.Bracelet;
        }
        if (r.Head) {
            wearHeadwear(figure, t, *r.Head);
            marks.Head = r.Head;
        }
        if (r.Hand) {
            wear(figure, t.Hand, kBag, *r.Hand);
            marks.Hand = r.Hand;
        }
    } else {
        // The dress part already shows the default dress.
        showBackImage(part(figure, t.DressBack), dressBackImage(d.dress));
        // Bag, bracelet and headwear get neither image nor mark in this branch, unlike in
        // configForModel, which puts on her defaults.
        marks.Dress = d.dress;
    }
    // From here on dressDone plays no part: hair, shoes, earrings and necklace are applied
    // whenever they are recorded.
    if (r.Hair) wearHair(figure, t, *r.Hair);
    // Shoes are the one item here with a fallback, and the fallback is marked too: girl 3 without
    // a record wears and marks shoes 5.
    const int shoes = r.Shoes.value_or(d.shoes);
    wear(figure, t.Shoes, kShoes, shoes);
    marks.Shoes = shoes;
    if (r.Earring) {
        wear(figure, t.Earrings, kEarring, *r.Earring);
        marks.Earring = r.Earring;
    }
    if (r.Necklace) {
        wear(figure, t.Necklace, kNecklace, *r.Necklace);
        marks.Necklace = r.Necklace;
    }
}

// Gives the finished look and reports no marks. Records win; what the defaults add depends on
// whether a snapshot exists and whether dressDone is set.
void configForModel(SpriteLayer& figure, const GirlTags& t) {
    paintNails(figure, t);
    const GirlDressRecord& r = __G__GirlDress;
    const GirlDefaults d = girlDefaults(__G__GirlId);
    const bool snapshot = attachSnapshot(figure);
    if (snapshot) {
        hide(figure, t.Eyebrow);
        hide(figure, t.Eyelash);
        hide(figure, t.Makeup);
        if (r.Hair) wearHair(figure, t, *r.Hair);
    }
    wear(figure, t.Shoes, kShoes, r.Shoes.value_or(d.shoes));
    // Runs for each girl, whatever dressDone says, so that the back piece of the default dress is
    // fitted as well.
    wearDress(figure, t, r.Dress.value_or(d.dress));
    if (r.dressDone) {
        if (r.Head) wearHeadwear(figure, t, *r.Head);
        if (r.Bracelet) wear(figure, t.Bracelet, kBracelet, *r.Bracelet);
        if (r.Hand) wear(figure, t.Hand, kBag, *r.Hand);
    } else {
        // Girl 2 gets headwear 8, bag 3 and bracelet 9 here, for example.
        wearHeadwear(figure, t, d.headwear);
        wear(figure, t.Hand, kBag, d.bag);
        wear(figure, t.Bracelet, kBracelet, d.bracelet);
        if (!snapshot) {
            // Never made up: her default made-up face, which brings its own lashes.
            part(figure, t.Makeup).setVisible(true);
            hide(figure, t.Eyelash);
        }
    }
    // The defaults complete only a girl who visited neither station.
    const bool untouched = !snapshot && !r.dressDone;
    // A recorded earring wins, then the default for an untouched girl, else the part stays as it
    // is. An untouched girl 1 without records gets earrings 5 and, below, necklace 3.
    if (r.Earring)
        wear(figure, t.Earrings, kEarring, *r.Earring);
    else if (untouched && d.earrings)
        wear(figure, t.Earrings, kEarring, *d.earrings);
    // The default itself may be empty: girl 4 has no necklace, so testing it before the
    // dereference is required.
    if (r.Necklace)
        wear(figure, t.Necklace, kNecklace, *r.Necklace);
    else if (untouched && d.necklace)
        wear(figure, t.Necklace, kNecklace, *d.necklace);
}

void configManForDress(SpriteLayer& figure, const ManTags& t, ManDressMarks& marks) {
    const ManDressRecord& r = __G__ManDress;
    if (!r.dressDone) {
        // The parts already show his defaults; vest, tie and hand item stay off.
        const ManDefaults d = manDefaults(__G__ManId);
        marks.Shirt = d.shirt;
        marks.Pant = d.pant;
        marks.Shoes = d.shoes;
        marks.Coat = d.coat;
        return;
    }
    // Both members are references, so writing to mark changes the caller's marks directly. The
    // table must not outlive the record or the marks.
    struct Field {
        const ItemNumber& recorded;
        ItemNumber& mark;
        int tag;
        const char* pattern;
    };
    const Field fields[] = {
        {r.Shirt, marks.Shirt, t.Shirt, kShirt},
        {r.Pant, marks.Pant, t.Pant, kPant},
        {r.Shoes, marks.Shoes, t.Shoes, kManShoes},
        {r.Coat, marks.Coat, t.Coat, kCoat},
        {r.Tie, marks.Tie, t.Tie, kTie},
        {r.Hand, marks.Hand, t.Hand, kManHand},
        {r.Vest, marks.Vest, t.Vest, kVest},
    };
    for (const Field& f : fields) {
        // An empty record leaves both the part and its mark as they were; this also guards the
        // dereference below.
        if (!f.recorded) continue;
        wear(figure, f.tag, f.pattern, *f.recorded);
        f.mark = f.recorded;
    }
}

// Uses either the record or the show look, never a mixture: with dressDone set, an item missing
// from the record is not filled in from the look.
void configForMan(SpriteLayer& figure, const ManTags& t) {
    const ManDressRecord& r = __G__ManDress;
    if (r.dressDone) {
        if (r.Shirt) wear(figure, t.Shirt, kShirt, *r.Shirt);
        if (r.Pant) wear(figure, t.Pant, kPant, *r.Pant);
        if (r.Shoes) wear(figure, t.Shoes, kManShoes, *r.Shoes);
        if (r.Coat) wear(figure, t.Coat, kCoat, *r.Coat);
        if (r.Vest) wear(figure, t.Vest, kVest, *r.Vest);
        if (r.Tie) wear(figure, t.Tie, kTie, *r.Tie);
        if (r.Hand) wear(figure, t.Hand, kManHand, *r.Hand);
        return;
    }
    // One look for all four men, covering all seven parts. It includes vest, tie and hand item,
    // which manDefaults does not have.
    const ManLook& look = kManShowLook;
    wear(figure, t.Shirt, kShirt, look.shirt);
    wear(figure, t.Pant, kPant, look.pant);
    wear(figure, t.Shoes, kManShoes, look.shoes);
    wear(figure, t.Coat, kCoat, look.coat);
    wear(figure, t.Vest, kVest, look.vest);
    wear(figure, t.Tie, kTie, look.tie);
    wear(figure, t.Hand, kManHand, look.hand);
}

}  // namespace config_model
