// SPDX-License-Identifier: MIT
// The figures of the girl and the man: their parts as built, the makeover
// state dressing them for the dress-up rooms and for the show stage (a
// matrix of play-throughs), the back-image rule, the snapshot's placement
// and ownership, and every image the tables name. Also writes
// "figures_<device>.png" in the build folder, to be looked at by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/config_model.h"
#include "engine/Canvas.h"
#include "engine/Error.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "toolkit/ToolkitTest.h"

using namespace config_model;
using toolkittest::ToolkitTest;

// Builds the girl's and the man's figures, dresses them from the process-wide makeover state, and
// compares the image, place, visibility and drawing order of their parts. A typical case sets the
// girl's or man's number, plays earlier visits through the Record functions, builds a fresh figure
// and configures it for the dress-up room or the show stage. Configuring for a room also fills a
// marks struct, which is compared with the expected items or recorded again. Many checks reduce a
// figure to strings, an image path or "hidden", so that a whole look compares as one vector. Tests
// that run several play-throughs reset the process state before each, because records would
// otherwise leak from one row into the next.
bool operator==(const GirlDressMarks& a, const GirlDressMarks& b) {
    return a.Dress == b.Dress && a.Earring == b.Earring && a.Necklace == b.Necklace && a.Shoes == b.Shoes &&
           a.Hand == b.Hand && a.Head == b.Head && a.Bracelet == b.Bracelet;
}
// Lets gtest spell out both sides when two sets of marks differ.
std::ostream& operator<<(std::ostream& o, const GirlDressMarks& m) {
    // Tests whether a number is present, not whether it is nonzero: an empty mark prints "-",
    // while an item number 0 would print "0".
    auto n = [](const ItemNumber& v) { return v ? std::to_string(*v) : std::string("-"); };
    return o << "dress " << n(m.Dress) << " shoes " << n(m.Shoes) << " earring " << n(m.Earring)
             << " necklace " << n(m.Necklace) << " head " << n(m.Head) << " hand " << n(m.Hand)
             << " bracelet " << n(m.Bracelet);
}

namespace {

// Points the engine at the test assets and builds figures that are not yet dressed from the
// makeover state. Configuring is left to each test, so that it can record visits first and choose
// the room or the stage.
class ConfigModelTest : public ToolkitTest {
protected:
    // The base fixture comes up first. The image names in the tests are relative to these two
    // folders, with the device folder listed ahead of the assets root.
    void SetUp() override {
        ToolkitTest::SetUp();
        const std::string assets = SALON_TEST_ASSETS;
        engine::FileUtils::getInstance().setSearchPaths({assets + "/iPhone", assets});
    }
    // The search paths live in a singleton that outlasts the fixture, so they are emptied here,
    // before the base fixture goes down, instead of reaching the next test in the process.
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        ToolkitTest::TearDown();
    }
    // The parts depend on __G__GirlId at the time of the call, so a test that wants a particular
    // girl must set the number first.
    static SpriteLayerPtr girl() {
        auto figure = createFigure();
        createModel(*figure, kGirlTags);
        return figure;
    }
    // Takes the tag table as an argument because the dress-up room and the stage number the man's
    // parts through different tables. __G__ManId must be set before the call.
    static SpriteLayerPtr man(const ManTags& tags) {
        auto figure = createFigure();
        createMan(*figure, tags);
        return figure;
    }
};

/// The image a part shows, or "hidden".
std::string look(const Layer& figure, int tag) {
    // The checks go from the outside in. A tag with no part gives "missing", so a wrong tag cannot
    // pass for a hidden part. An invisible part gives "hidden" whatever image it holds, and a part
    // without an engine::Sprite gives "no image".
    SpriteLayerPtr part = getPart(figure, tag);
    if (!part) return "missing";
    if (!part->isVisible()) return "hidden";
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(part->getSprite());
    return sprite ? sprite->getImageFile() : "no image";
}

/// A stand-in for the makeup station's face layer.
std::shared_ptr<engine::Node> faceLayer() {
    // An empty layer of a known size is enough: the tests look at the snapshot's identity, place,
    // scale and lifetime, not at a picture in it.
    auto face = Layer::create();
    face->setContentSize({640, 400});
    return face;
}

/// A made-up face: what leaving the makeup station records.
void makeup(int hair, ItemNumber earring = {}, ItemNumber necklace = {}) {
    // Hair is required, while an omitted earring or necklace is recorded as not worn. The face
    // layer is a temporary, so once this returns only the recorded state can keep it alive, which
    // the ownership test relies on.
    RecordMakeup({.Hair = hair, .Earring = earring, .Necklace = necklace}, faceLayer(), {});
}

// --- Building ---

struct PartCase {
    int tag;
    const char* image;
    // The lower left corner of the part's bounding box, not its position, so the numbers do not
    // depend on the part's anchor point.
    float x, y;
    int z;
    // A part that starts out hidden is still built and still holds an image. Configuring has only
    // to swap the image and show the part.
    bool shown;
};

/// Of two parts with equal z, the one later in the table is drawn on top.
void expectTableOrderWithinEqualZ(const Layer& figure, const std::vector<PartCase>& cases) {
    // The index in the child list stands for the drawing order among siblings of equal z. A tag
    // that is not found gives the list's size, which lies past every real index, so a missing
    // earlier part fails the comparison.
    auto drawn = [&](int tag) {
        const auto& children = figure.getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->getTag() == tag) return i;
        return children.size();
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        for (size_t j = i + 1; j < cases.size(); ++j) {
            // Pairs with different z are skipped, because there z decides and the list order says
            // nothing. Among the girl's parts the earrings, the front hair and the headwear share
            // z 15, so only their order in the table puts the strands over the earrings and the
            // headwear over both.
            if (cases[i].z == cases[j].z) {
                EXPECT_LT(drawn(cases[i].tag), drawn(cases[j].tag)) << cases[j].image;
            }
        }
    }
}

// For girl 3 the body, hair, brows and made-up face carry her number, but her starting dress is 26
// and her shoes are 5, so the clothes cannot be worked out from the girl's number. The fingertips
// use it as a folder: nails/figure/3.
TEST_F(ConfigModelTest, TheGirlIsBuiltFromHerPartsForTheCurrentGirl) {
    __G__GirlId = 3;
    auto figure = girl();
    EXPECT_EQ(figure->getContentSize(), (engine::Size{640, 960}));
    const std::vector<PartCase> cases = {
        {0, "dress/dress-3.png", 244, 64, 2, true},
        {8, "dress/hair/3.png", 281, 667, 10, true},
        {31, "dress/brow-3.png", 322, 832, 3, true},
        {33, "dress/eyelash.png", 327, 826, 3, true},
        {32, "show/m3.png", 318, 791, 2, false},
        {11, "dress/dress/26.png", 4, 0, 7, true},
        {13, "dress/dress_back/3.png", 219, 52, 1, false},
        {20, "dress/shoes/5.png", 313, 56, 5, true},
        {12, "dress/earring/1.png", 306, 777, 15, false},
        {27, "dress/hair_front/1.png", 301, 806, 15, false},
        {21, "dress/necklace/1.png", 322, 706, 9, false},
        {25, "dress/headwear/1.png", 284, 822, 15, false},
        {26, "dress/headwear/7-1.png", 173, 354, 0, false},
        {16, "dress/bracelet/1.png", 462, 491, 6, false},
        {34, "nails/figure/3/1.png", 244, 64, 6, false},
        {17, "dress/bag/1.png", 297, 495, 14, false},
    };
    // The exact count rules out parts that the table does not list. It is an ASSERT because the
    // order check and the loop below would only add noise to a wrong part count.
    ASSERT_EQ(figure->getChildren().size(), cases.size());
    expectTableOrderWithinEqualZ(*figure, cases);
    EXPECT_TRUE(figure->touchResponders.empty()) << "no part responds to touch";
    for (size_t i = 0; i < cases.size(); ++i) {
        const PartCase& c = cases[i];
        SCOPED_TRACE(c.image);
        auto part = getPart(*figure, c.tag);
        // Stops here when the part is absent, since the lines below dereference it.
        ASSERT_TRUE(part);
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(part->getSprite())->getImageFile(), c.image);
        EXPECT_EQ(part->getBoundingBox().origin, (engine::Vec2{c.x, c.y}));
        EXPECT_EQ(part->getLocalZOrder(), c.z);
        EXPECT_EQ(part->isVisible(), c.shown);
        EXPECT_GT(part->getContentSize().width, 0) << "the image loads";
    }
}

// The bag part has two children: a fixed base and the sprite that changes with the chosen bag.
// Both have the same local z, so only their order in the child list keeps the chosen bag on top.
TEST_F(ConfigModelTest, TheBagIsDrawnOverItsFixedImageEveryTimeItIsSet) {
    auto figure = girl();
    auto bag = getPart(*figure, kGirlTags.Hand);
    auto base = bag->getChildByTag(kBagBaseTag);
    ASSERT_TRUE(base);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(base)->getImageFile(), "dress/bag/0.png");
    EXPECT_EQ(base->getBoundingBox().origin, (engine::Vec2{0, 0}));
    EXPECT_EQ(base->getLocalZOrder(), bag->getSprite()->getLocalZOrder());
    EXPECT_EQ(bag->getChildren().back(), bag->getSprite());
    // Changing the image must put the new sprite at the end of the list again, or the base would
    // cover it. Two children afterwards show that the old sprite went away and the base stayed.
    bag->setSprite("dress/bag/7.png");
    EXPECT_EQ(bag->getChildren().back(), bag->getSprite());
    EXPECT_EQ(bag->getChildren().size(), 2u);
}

// Both tag tables must give the same man, with only the tags differing. Man 4 starts in shirt 4,
// trousers 8, shoes 8 and coat 11, so his clothes do not simply follow his number either.
TEST_F(ConfigModelTest, TheManIsBuiltFromHisPartsForTheCurrentMan) {
    __G__ManId = 4;
    for (const ManTags& tags : {kManDressTags, kManShowTags}) {
        auto figure = man(tags);
        const std::vector<PartCase> cases = {
            {0, "man/man-4.png", 261, 101, 2, true},
            {tags.Shirt, "man/shirt/4.png", 262, 558, 4, true},
            {tags.Pant, "man/pant/8.png", 303, 143, 5, true},
            {tags.Shoes, "man/shoes/8.png", 288, 89, 4, true},
            {tags.Coat, "man/coat/11.png", 257, 529, 10, true},
            {tags.Vest, "man/vest/1.png", 306, 561, 6, false},
            {tags.Tie, "man/tie/1.png", 357, 652, 5, false},
            {tags.Hand, "man/hand/1.png", 411, 749, 11, false},
        };
        ASSERT_EQ(figure->getChildren().size(), cases.size());
        expectTableOrderWithinEqualZ(*figure, cases);
        expectTableOrderWithinEqualZ(*figure, cases);
        for (size_t i = 0; i < cases.size(); ++i) {
            const PartCase& c = cases[i];
            SCOPED_TRACE(c.image);
            auto part = getPart(*figure, c.tag);
            ASSERT_TRUE(part);
            // For the vest, the tie and the hand item this compares "hidden" only; the image named
            // in their rows serves as a label in the trace.
            EXPECT_EQ(look(*figure, c.tag), c.shown ? c.image : "hidden");
            EXPECT_EQ(part->getBoundingBox().origin, (engine::Vec2{c.x, c.y}));
            EXPECT_EQ(part->getLocalZOrder(), c.z);
        }
    }
}

// Parts are found again by tag, so two parts sharing one would make lookups ambiguous. One clash
// is between two parts and the other is with the body's own tag. Both calls use the same figure,
// so the final check shows that neither left a part behind before throwing.
TEST_F(ConfigModelTest, ATagTableThatReusesATagOrTakesTheBodysIsRefusedBeforeAnythingIsBuilt) {
    GirlTags clash = kGirlTags;
    clash.Makeup = clash.Eyelash;
    auto figure = createFigure();
    EXPECT_THROW(createModel(*figure, clash), engine::LogicError);
    ManTags body = kManShowTags;
    body.Tie = kBodyTag;
    EXPECT_THROW(createMan(*figure, body), engine::LogicError);
    EXPECT_TRUE(figure->getChildren().empty());
}

TEST_F(ConfigModelTest, TheFigureBoxIsTheDesignResolutionOfTheDevice) {
    const std::vector<std::pair<DeviceClass, engine::Size>> cases = {{DeviceClass::IPhone4, {640, 960}},
                                                                     {DeviceClass::IPhone5, {640, 1136}},
                                                                     {DeviceClass::IPad, {768, 1024}}};
    for (const auto& [device, size] : cases) {
        // The selector is stored in a global and called after this statement, so the lambda holds
        // its own copy of the device instead of referring to the loop's variable.
        __G__iOSValueSelector = [d = device] { return d; };
        auto figure = createFigure();
        EXPECT_EQ(figure->getContentSize(), size);
        // With the anchor in the middle, a figure at the centre of its box covers the box exactly:
        // at 640 by 960 it stands at (320, 480).
        EXPECT_EQ(figure->getPosition(), (engine::Vec2{size.width / 2, size.height / 2}));
        EXPECT_EQ(figure->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    }
}

// --- Dressing from the makeover state ---

/// A play-through up to the scene under test.
struct Journey {
    const char* name;
    int girl;
    // Runs after the state is reset and the girl's number is set. It may change the number again,
    // as the "home clears everything" row does.
    std::function<void()> play;
};

// The arguments run dress, shoes, earring, necklace, head, hand, bracelet, which is not the order
// of the struct's fields. marksOf(10, 7, 3, 4, 9, 5, 8) means shoes 7, headwear 9, bag 5 and
// bracelet 8. An omitted item is empty, meaning not worn.
GirlDressMarks marksOf(ItemNumber dress, ItemNumber shoes, ItemNumber earring = {}, ItemNumber necklace = {},
                       ItemNumber head = {}, ItemNumber hand = {}, ItemNumber bracelet = {}) {
    return {.Dress = dress,
            .Earring = earring,
            .Necklace = necklace,
            .Shoes = shoes,
            .Hand = hand,
            .Head = head,
            .Bracelet = bracelet};
}

/// What a girl's figure shows, part by part, in the order of kGirlLook.
using GirlLook = std::vector<std::string>;
// Thirteen entries compared by position, so every row of the table must keep this order. The front
// strands and the fingertips are not among them and have their own tests.
GirlLook lookOf(const Layer& f) {
    const GirlTags& t = kGirlTags;
    return {look(f, t.Hair),     look(f, t.Eyebrow),   look(f, t.Eyelash),  look(f, t.Makeup),
            look(f, t.Dress),    look(f, t.DressBack), look(f, t.Shoes),    look(f, t.Earrings),
            look(f, t.Necklace), look(f, t.Headwear),  look(f, t.HeadBack), look(f, t.Bracelet),
            look(f, t.Hand)};
}

// Must stay the same text that look() returns for an invisible part. A part that is not there
// returns other text and so does not match.
const char* const H = "hidden";

// One play-through with the results expected on two figures made from the same state. The marks
// are what configuring the room hands back, which includes the starting dress and shoes when
// nothing has been recorded yet.
struct GirlCase {
    Journey journey;
    bool face;  ///< the snapshot is attached
    GirlLook dressRoom;
    GirlDressMarks marks;
    GirlLook show;
};

// The rows cover the states that choose between defaults and records. With nothing recorded, the
// room shows the starting clothes and the stage adds a full default set. After makeup alone, the
// stage still fills in headwear, bracelet and bag. Once a dress-up visit is recorded, the stage
// shows that record and adds nothing, so an item left off stays off.
std::vector<GirlCase> girlCases() {
    return {
        {{"fresh start", 1, [] {}},
         false,
         {"dress/hair/1.png", "dress/brow-1.png", "dress/eyelash.png", H, "dress/dress/1.png", H,
          "dress/shoes/1.png", H, H, H, H, H, H},
         marksOf(1, 1),
         // Her show look: the default made-up face instead of her own lashes.
         {"dress/hair/1.png", "dress/brow-1.png", H, "show/m1.png", "dress/dress/1.png", H,
          "dress/shoes/1.png", "dress/earring/5.png", "dress/necklace/3.png", "dress/headwear/1.png", H,
          "dress/bracelet/1.png", "dress/bag/1.png"}},
        {{"fresh start, girl 4 has no necklace", 4, [] {}},
         false,
         {"dress/hair/4.png", "dress/brow-4.png", "dress/eyelash.png", H, "dress/dress/22.png",
          "dress/dress_back/22.png", "dress/shoes/4.png", H, H, H, H, H, H},
         marksOf(22, 4),
         {"dress/hair/4.png", "dress/brow-4.png", H, "show/m4.png", "dress/dress/22.png",
          "dress/dress_back/22.png", "dress/shoes/4.png", "dress/earring/1.png", H, "dress/headwear/10.png",
          H, "dress/bracelet/3.png", "dress/bag/2.png"}},
        {{"makeup only", 2, [] { makeup(14, 6); }},
         true,
         {"dress/hair/14.png", H, H, H, "dress/dress/2.png", H, "dress/shoes/2.png", "dress/earring/6.png", H,
          H, H, H, H},
         marksOf(2, 2, 6),
         // Defaults for headwear, bracelet and bag; no default earrings or necklace over a made-up face.
         {"dress/hair/14.png", H, H, H, "dress/dress/2.png", H, "dress/shoes/2.png", "dress/earring/6.png", H,
          "dress/headwear/8.png", H, "dress/bracelet/9.png", "dress/bag/3.png"}},
        {{"makeup then dress-up", 3,
          [] {
              // The makeup visit records earring 2 and the dress-up visit earring 3, so the 3
              // expected below shows that the later visit wins. Dress 10 and headwear 9 also bring
              // their back images into view.
              makeup(20, 2, 4);
              RecordDress(marksOf(10, 7, 3, 4, 9, 5, 8));
          }},
         true,
         {"dress/hair/20.png", H, H, H, "dress/dress/10.png", "dress/dress_back/10.png", "dress/shoes/7.png",
          "dress/earring/3.png", "dress/necklace/4.png", "dress/headwear/9.png", "dress/headwear/9-1.png",
          "dress/bracelet/8.png", "dress/bag/5.png"},
         marksOf(10, 7, 3, 4, 9, 5, 8),
         {"dress/hair/20.png", H, H, H, "dress/dress/10.png", "dress/dress_back/10.png", "dress/shoes/7.png",
          "dress/earring/3.png", "dress/necklace/4.png", "dress/headwear/9.png", "dress/headwear/9-1.png",
          "dress/bracelet/8.png", "dress/bag/5.png"}},
        {{"dress-up twice, never made up: the second visit counts", 1,
          [] {
              // This visit must leave no trace. Earring 2, headwear 4 and bracelet 2 are empty in
              // the second record, and empty means taken off, not unchanged.
              RecordDress(marksOf(6, 3, 2, 2, 4, 2, 2));
              RecordDress(marksOf(5, 9, {}, 7, {}, 12, {}));
          }},
         false,
         {"dress/hair/1.png", "dress/brow-1.png", "dress/eyelash.png", H, "dress/dress/5.png", H,
          "dress/shoes/9.png", H, "dress/necklace/7.png", H, H, H, "dress/bag/12.png"},
         marksOf(5, 9, {}, 7, {}, 12, {}),
         // Dressed but never made up: her own brows and lashes, no made-up face, nothing by default.
         {"dress/hair/1.png", "dress/brow-1.png", "dress/eyelash.png", H, "dress/dress/5.png", H,
          "dress/shoes/9.png", H, "dress/necklace/7.png", H, H, H, "dress/bag/12.png"}},
        {{"home clears everything", 1,
          [] {
              // The number is changed to 2 within the play-through, so the girl 1 expected
              // afterwards can only come from the resets, not from the row's starting value.
              __G__GirlId = 2;
              makeup(30, 1, 1);
              RecordDress(marksOf(6, 3, 2, 2, 4, 2, 2));
              __G__resetDressNum();
              __G__resetManDressNum();
          }},
         false,
         {"dress/hair/1.png", "dress/brow-1.png", "dress/eyelash.png", H, "dress/dress/1.png", H,
          "dress/shoes/1.png", H, H, H, H, H, H},
         marksOf(1, 1),
         {"dress/hair/1.png", "dress/brow-1.png", H, "show/m1.png", "dress/dress/1.png", H,
          "dress/shoes/1.png", "dress/earring/5.png", "dress/necklace/3.png", "dress/headwear/1.png", H,
          "dress/bracelet/1.png", "dress/bag/1.png"}},
    };
}

TEST_F(ConfigModelTest, TheGirlWearsTheMakeoverStateInBothRoomsAndOnTheStage) {
    for (const GirlCase& c : girlCases()) {
        SCOPED_TRACE(c.journey.name);
        // The reset has to come before the number and the play-through: run later it would wipe
        // what they set, and left out it would let the previous row's records dress this girl.
        engine::resetProcessState();
        __G__GirlId = c.journey.girl;
        c.journey.play();
        ASSERT_EQ(__G__GirlId, c.journey.name == std::string("home clears everything") ? 1 : c.journey.girl);

        auto room = girl();
        GirlDressMarks marks;
        configModelForDress(*room, kGirlTags, marks);
        EXPECT_EQ(lookOf(*room), c.dressRoom);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(room->getChildByTag(kSnapshotTag) != nullptr, c.face);

        // The stage is configured while the room's figure is still alive. The snapshot is a single
        // node that moves to the figure configured last, so the room's snapshot had to be checked
        // before this point.
        auto stage = girl();
        configForModel(*stage, kGirlTags);
        EXPECT_EQ(lookOf(*stage), c.show);
        EXPECT_EQ(stage->getChildByTag(kSnapshotTag) != nullptr, c.face);
    }
}

// The fingertip image depends on two numbers: the girl gives the folder and the recorded main
// colour the file. Girl 2 with polish 7 shows nails/figure/2/7.png.
TEST_F(ConfigModelTest, HerFingertipsShowTheNailsMainColourInTheRoomAndOnTheStage) {
    struct Case {
        const char* name;
        ItemNumber mainColour;
        const char* image;  // nullptr: the fingertips stay bare
    };
    for (const Case& c : {Case{"never at the nail station", std::nullopt, nullptr},
                          Case{"polish 7", 7, "nails/figure/2/7.png"}}) {
        SCOPED_TRACE(c.name);
        engine::resetProcessState();
        __G__GirlId = 2;
        // In the first case nothing is recorded at all, which is the state of a player who never
        // visited the nail station.
        if (c.mainColour) RecordNails({.mainColour = c.mainColour});
        auto room = girl();
        GirlDressMarks marks;
        configModelForDress(*room, kGirlTags, marks);
        auto stage = girl();
        configForModel(*stage, kGirlTags);
        // The two configure functions are separate paths, so both figures are checked against the
        // same expectation.
        for (const SpriteLayerPtr& figure : {room, stage}) {
            auto nails = getPart(*figure, kGirlTags.Nails);
            ASSERT_TRUE(nails);
            EXPECT_EQ(nails->isVisible(), c.image != nullptr);
            if (c.image) {
                EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(nails->getSprite())->getImageFile(),
                          c.image);
            }
        }
    }
}

// Closes the circle from record to figure to marks and back to the record. Marks that left out a
// worn item would make it vanish just by entering and leaving the room.
TEST_F(ConfigModelTest, LeavingTheDressUpRoomUntouchedRecordsWhatItShowed) {
    makeup(3, 2, 5);
    RecordDress(marksOf(26, 5, 2, 5, 7, 4, 1));
    // The second visit starts from what the first one wrote, so a loss that shows only after a
    // round trip is caught as well.
    for (int visit = 0; visit < 2; ++visit) {
        auto room = girl();
        GirlDressMarks marks;
        configModelForDress(*room, kGirlTags, marks);
        // A copy, not a reference: RecordDress below writes to the very global that is being
        // compared.
        const GirlDressRecord before = __G__GirlDress;
        RecordDress(marks);
        EXPECT_EQ(__G__GirlDress.Dress, before.Dress);
        EXPECT_EQ(__G__GirlDress.Head, before.Head);
        EXPECT_EQ(__G__GirlDress.Hand, before.Hand);
        EXPECT_EQ(__G__GirlDress.Bracelet, before.Bracelet);
        EXPECT_EQ(__G__GirlDress.Earring, before.Earring);
        EXPECT_EQ(__G__GirlDress.Necklace, before.Necklace);
        EXPECT_EQ(__G__GirlDress.Shoes, before.Shoes);
    }
}

// --- Back images ---

TEST_F(ConfigModelTest, BackImagesShowWhereTheyExistAndLeaveTheBackPartAloneOtherwise) {
    struct Case {
        // Item numbers for a dress and a headwear, chosen so that the two back parts are seen
        // showing together, both staying hidden, and differing from each other.
        int dress, head;
        const char* dressBack;
        const char* headBack;
    };
    // The back parts are built hidden but already hold an image, dress_back/3 and headwear 7-1.
    // Dress 5 and headwear 1 have no back image, so their row checks that those leftover images
    // are not shown.
    const std::vector<Case> cases = {
        {26, 7, "dress/dress_back/26.png", "dress/headwear/7-1.png"},
        {5, 1, H, H},
        {3, 4, "dress/dress_back/3.png", "dress/headwear/4-1.png"},
        {1, 9, H, "dress/headwear/9-1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dress);
        engine::resetProcessState();
        RecordDress(marksOf(c.dress, 1, {}, {}, c.head, {}, {}));
        for (bool show : {false, true}) {
            auto figure = girl();
            GirlDressMarks marks;
            if (show)
                configForModel(*figure, kGirlTags);
            else
                configModelForDress(*figure, kGirlTags, marks);
            EXPECT_EQ(look(*figure, kGirlTags.DressBack), c.dressBack);
            EXPECT_EQ(look(*figure, kGirlTags.HeadBack), c.headBack);
        }
    }
}

TEST_F(ConfigModelTest, EachGirlHasHerOwnEyeWhitesAndTheSharedOnesStandIn) {
    struct Case {
        int girl;
        const char* image;
        float y;
    };
    // The height belongs to the image, not to the girl: the shared picture is drawn for y 534 and
    // the other three for 514. Girl 1's own image is the shared one.
    const Case own[] = {{1, "spa/eyeW.png", 534},
                        {2, "spa/eyeW-2.png", 514},
                        {3, "spa/eyeW-3.png", 514},
                        {4, "spa/eyeW-4.png", 514}};
    for (const Case& c : own) {
        const EyeWhites w = eyeWhites(c.girl);
        EXPECT_EQ(w.image, c.image) << c.girl;
        EXPECT_EQ(w.x, 267.0f) << c.girl;
        EXPECT_EQ(w.y, c.y) << c.girl;
    }
    // A search path that holds only the shared image: every girl shows it where it is drawn for.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("salon-eyewhites-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    std::filesystem::create_directories(folder / "spa");
    std::filesystem::copy_file(std::string(SALON_TEST_ASSETS) + "/iPhone/spa/eyeW.png",
                               folder / "spa/eyeW.png", std::filesystem::copy_options::overwrite_existing);
    // Replaces the whole list, so the girls' own images can no longer be found. The height must
    // fall back together with the image: at 514 the shared picture would sit 20 too low for girls
    // 2 to 4.
    engine::FileUtils::getInstance().setSearchPaths({folder.string()});
    for (int girl = 1; girl <= 4; ++girl) {
        const EyeWhites w = eyeWhites(girl);
        EXPECT_EQ(w.image, "spa/eyeW.png") << girl;
        EXPECT_EQ(w.y, 534.0f) << girl;
    }
    // Looking for an image that is absent must not become an attempt to load it, which would leave
    // this line in the log.
    EXPECT_EQ(log().countPrefix("TextureCache: cannot load"), 0);
    std::filesystem::remove_all(folder);
}

TEST_F(ConfigModelTest, AskingForABackImageLeavesNothingInTheCacheAndLogsNothing) {
    auto& cache = engine::TextureCache::getInstance();
    // The cache is shared by the whole process, so it is emptied first; otherwise images from
    // earlier tests would spoil the count of zero below.
    cache.removeAllTextures();
    EXPECT_TRUE(hasImage(dressBackImage(26)));
    EXPECT_TRUE(hasImage(headwearBackImage(7)));
    EXPECT_FALSE(hasImage(dressBackImage(5)));
    EXPECT_FALSE(hasImage(headwearBackImage(1)));
    EXPECT_EQ(cache.getTextureCount(), 0);
    EXPECT_EQ(log().countPrefix("TextureCache: cannot load"), 0);

    // A part that shows a back image loads it once, through the cache as any shown image.
    auto part = SpriteLayer::create("dress/dress_back/3.png");
    // Taken after the part was created, so the image it was created with is already counted and
    // the next call accounts for exactly one more.
    const int before = cache.getTextureCount();
    EXPECT_TRUE(showBackImage(*part, dressBackImage(26)));
    EXPECT_EQ(cache.getTextureCount(), before + 1);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(part->getSprite())->getImage(),
              cache.getImage(dressBackImage(26)));
    // Hidden beforehand so that a call which finds no image and still shows the part would be
    // noticed. The unchanged count then shows that nothing was loaded for dress 5.
    part->setVisible(false);
    EXPECT_FALSE(showBackImage(*part, dressBackImage(5)));
    EXPECT_FALSE(part->isVisible());
    EXPECT_EQ(cache.getTextureCount(), before + 1);
}

// --- The snapshot ---

TEST_F(ConfigModelTest, TheSnapshotSitsOnTheFaceAndOutlivesTheFigure) {
    makeup(5);
    // A weak pointer observes the snapshot without keeping it alive, so its expiry later tells
    // when the last owner let go.
    std::weak_ptr<engine::Node> snapshot = __G__GirlMakeup;
    {
        auto figure = girl();
        // A part's own child with the snapshot's tag is not the snapshot.
        getPart(*figure, kGirlTags.Dress)->addChild(engine::Node::create(), 0, kSnapshotTag);
        GirlDressMarks marks;
        configModelForDress(*figure, kGirlTags, marks);
        auto face = figure->getChildByTag(kSnapshotTag);
        // The lookup must return the figure's own child. The decoy added above sits one level
        // deeper, under the dress part.
        ASSERT_EQ(face, snapshot.lock());
        EXPECT_EQ(face->getAnchorPoint(), (engine::Vec2{0, 0}));
        // With the anchor at the lower left, the 640 by 400 layer scaled by 0.217 covers about 139
        // by 87, from (273, 710) to roughly (412, 797).
        EXPECT_EQ(face->getPosition(), (engine::Vec2{273, 710}));
        EXPECT_FLOAT_EQ(face->getScaleX(), 0.217f);
        EXPECT_FLOAT_EQ(face->getScaleY(), 0.217f);
        // Above the body at 2 and the brows and lashes at 3, but below the dress at 7 and the hair
        // at 10, so hair can fall over the made-up face.
        EXPECT_EQ(face->getLocalZOrder(), 5);
        // Configured again: still one snapshot, in place.
        configModelForDress(*figure, kGirlTags, marks);
        int faces = 0;
        for (const auto& child : figure->getChildren()) faces += child == face;
        EXPECT_EQ(faces, 1);

        // The show stage's figure takes it over from a figure still alive.
        auto stage = girl();
        // A node has one parent at a time, so the snapshot must leave the room's figure before it
        // joins the stage's.
        configForModel(*stage, kGirlTags);
        EXPECT_EQ(stage->getChildByTag(kSnapshotTag), face);
        EXPECT_EQ(figure->getChildByTag(kSnapshotTag), nullptr);
        EXPECT_EQ(face->getParent(), stage.get());
    }
    // Both figures and the local pointer to the face ended with the block above. The node is still
    // alive, so the recorded state owns it, and its parent pointer was cleared when the stage's
    // figure went away.
    ASSERT_FALSE(snapshot.expired());
    EXPECT_EQ(snapshot.lock()->getParent(), nullptr);
    // Clearing the record drops the last reference, and the node is destroyed with it.
    __G__resetDressNum();
    EXPECT_TRUE(snapshot.expired());
}

// --- The man ---

/// Marks in the order of the record: shirt, trousers, shoes, vest, coat, hand item, tie.
ManDressMarks manMarks(ItemNumber shirt, ItemNumber pant, ItemNumber shoes, ItemNumber vest, ItemNumber coat,
                       ItemNumber hand, ItemNumber tie) {
    // Vest comes before coat here, and hand before tie, the reverse of the look lists. manMarks(5,
    // 6, 2, 3, {}, {}, 8) therefore means vest 3, no coat, no hand item and tie 8.
    return {
        .Shirt = shirt, .Pant = pant, .Shoes = shoes, .Vest = vest, .Coat = coat, .Hand = hand, .Tie = tie};
}

// One play-through of the man with what the room shows, the marks it hands back and what the stage
// shows. The marks and the looks are separate because they can disagree.
struct ManCase {
    const char* name;
    int man;
    std::function<void()> play;
    std::vector<std::string> dressRoom;  ///< shirt, pant, shoes, coat, vest, tie, hand
    ManDressMarks marks;
    std::vector<std::string> show;
};

// The entries are compared by position. The tag table must be the one the figure was built with,
// or the parts come back as "missing".
std::vector<std::string> manLookOf(const Layer& f, const ManTags& t) {
    return {look(f, t.Shirt), look(f, t.Pant), look(f, t.Shoes), look(f, t.Coat),
            look(f, t.Vest),  look(f, t.Tie),  look(f, t.Hand)};
}

// With no record, the room and the stage use different defaults: man 3 has coat 6 and no vest in
// the room, but coat 1, vest 1, tie 2 and hand item 1 on the stage. Once a visit is recorded, both
// follow it. In the second row the figure shows coat 3 while the marks hold no coat, so the marks
// repeat the record and not what is visible.
TEST_F(ConfigModelTest, TheManWearsHisRecordOrHisLook) {
    const std::vector<ManCase> cases = {
        {"never dressed",
         3,
         [] {},
         {"man/shirt/9.png", "man/pant/4.png", "man/shoes/7.png", "man/coat/6.png", H, H, H},
         manMarks(9, 4, 7, {}, 6, {}, {}),
         {"man/shirt/1.png", "man/pant/1.png", "man/shoes/1.png", "man/coat/1.png", "man/vest/1.png",
          "man/tie/2.png", "man/hand/1.png"}},
        {"dressed, some items off",
         2,
         [] { RecordDress(manMarks(5, 6, 2, 3, {}, {}, 8)); },
         // The coat was taken off: it stays as created, shown with his default.
         {"man/shirt/5.png", "man/pant/6.png", "man/shoes/2.png", "man/coat/3.png", "man/vest/3.png",
          "man/tie/8.png", H},
         manMarks(5, 6, 2, 3, {}, {}, 8),
         {"man/shirt/5.png", "man/pant/6.png", "man/shoes/2.png", "man/coat/3.png", "man/vest/3.png",
          "man/tie/8.png", H}},
        {"dressed in everything",
         1,
         [] {
             // Each item has a number of its own, so two fields mixed up on the way would show.
             RecordDress(ManDressMarks{
                 .Shirt = 12, .Pant = 11, .Shoes = 10, .Vest = 9, .Coat = 8, .Hand = 7, .Tie = 6});
         },
         {"man/shirt/12.png", "man/pant/11.png", "man/shoes/10.png", "man/coat/8.png", "man/vest/9.png",
          "man/tie/6.png", "man/hand/7.png"},
         {.Shirt = 12, .Pant = 11, .Shoes = 10, .Vest = 9, .Coat = 8, .Hand = 7, .Tie = 6},
         {"man/shirt/12.png", "man/pant/11.png", "man/shoes/10.png", "man/coat/8.png", "man/vest/9.png",
          "man/tie/6.png", "man/hand/7.png"}},
    };
    for (const ManCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::resetProcessState();
        __G__ManId = c.man;
        c.play();

        auto room = man(kManDressTags);
        ManDressMarks marks;
        configManForDress(*room, kManDressTags, marks);
        EXPECT_EQ(manLookOf(*room, kManDressTags), c.dressRoom);
        EXPECT_EQ(marks.Shirt, c.marks.Shirt);
        EXPECT_EQ(marks.Pant, c.marks.Pant);
        EXPECT_EQ(marks.Shoes, c.marks.Shoes);
        EXPECT_EQ(marks.Coat, c.marks.Coat);
        EXPECT_EQ(marks.Vest, c.marks.Vest);
        EXPECT_EQ(marks.Tie, c.marks.Tie);
        EXPECT_EQ(marks.Hand, c.marks.Hand);

        auto stage = man(kManShowTags);
        configForMan(*stage, kManShowTags);
        EXPECT_EQ(manLookOf(*stage, kManShowTags), c.show);
        // The body is not part of the look lists, so it is checked here by its own tag.
        EXPECT_EQ(look(*stage, kBodyTag), "man/man-" + std::to_string(c.man) + ".png");
    }
}

// --- Earrings under loose hair ---

/// The frame's pixels in a box of the figure's space (y up), figure unscaled at the box's centre.
std::vector<engine::Color4B> pixels(const engine::Image& frame, float pixelScale, float height, float x0,
                                    float x1, float y0, float y1) {
    std::vector<engine::Color4B> out;
    // Steps by one frame pixel at a time, from the bottom row up. The frame counts its rows from
    // the top, hence the flip: at scale 1 and height 960, y 814 reads row 146. The samples come
    // out row by row, which the caller needs to rebuild the grid.
    for (float y = y0; y < y1; y += 1 / pixelScale)
        for (float x = x0; x < x1; x += 1 / pixelScale)
            out.push_back(
                frame.colorAt(static_cast<int>(x * pixelScale), static_cast<int>((height - y) * pixelScale)));
    return out;
}

bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    // The three channel differences are added and alpha is ignored. A shift of 10 in each channel
    // makes 30 and counts as equal; 15 in each makes 45 and counts as different. This keeps faint
    // blending from being taken for hair or an earring.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
}

// Compares three frames of the same figure around each ear. Where the frames with and without
// earrings differ, an earring is visible; where the frames with and without hair differ, there is
// hair. An earring pixel on top of a hair pixel would mean that the earring is drawn over the
// strands.
TEST_F(ConfigModelTest, LooseHairFallsOverTheEarsAndTheEarringsHangFromUnderIt) {
    struct Case {
        int hair;
        bool overTheEars;
    };
    // Long wavy, long with bangs, a bob; puffs and a ponytail leave the ears free.
    const Case cases[] = {{1, true}, {2, true}, {14, true}, {3, false}, {4, false}};
    // The ear lobes on the figure; the ear rises 10 above them.
    const float lobeY = 814, lobesX[] = {317.5f, 394.7f};
    for (const Case& c : cases) {
        SCOPED_TRACE("hair " + std::to_string(c.hair));
        engine::resetProcessState();
        __G__GirlId = 1;
        makeup(c.hair, 1);
        auto figure = girl();
        GirlDressMarks marks;
        configModelForDress(*figure, kGirlTags, marks);
        // Styles that leave the ears free must keep the front strands hidden, even though the part
        // exists on every girl's figure.
        const std::string strands = c.overTheEars ? hairFrontImage(c.hair) : std::string("hidden");
        EXPECT_EQ(look(*figure, kGirlTags.HairFront), strands);
        auto stage = girl();
        configForModel(*stage, kGirlTags);
        EXPECT_EQ(look(*stage, kGirlTags.HairFront), strands) << "on the stage too";
        const engine::Size box = figure->getContentSize();
        director().setFrameSize(box);
        director().setDesignResolutionSize(box);
        auto scene = engine::Scene::create();
        // A plain opaque backdrop, the same in all three frames, so the differences between them
        // come only from the parts switched on and off.
        scene->addChild(engine::LayerColor::create({40, 200, 60, 255}, box.width, box.height));
        scene->addChild(figure);
        director().runWithScene(scene);
        // The figure around each ear: over the ear, and below it where an earring hangs.
        auto shoot = [&](bool earrings, bool hair) {
            getPart(*figure, kGirlTags.Earrings)->setVisible(earrings);
            getPart(*figure, kGirlTags.Hair)->setVisible(hair);
            // The front strands belong to the hair and are switched along with it, but only for
            // styles that have them. Showing the part for the others would draw strands that the
            // style does not wear.
            getPart(*figure, kGirlTags.HairFront)->setVisible(hair && c.overTheEars);
            frames(1);
            director().composeFrame();
            const engine::Image& frame = director().getCanvas().getFrame();
            const float scale = director().getPixelScale();
            std::vector<std::vector<engine::Color4B>> areas;
            for (float x : lobesX) {
                // Two areas for each ear, in this order: 10 by 10 from the lobe upwards, then 16
                // wide and 25 high below it. The flat list therefore reads left ear, below left,
                // right ear, below right.
                areas.push_back(pixels(frame, scale, box.height, x - 5, x + 5, lobeY, lobeY + 10));
                areas.push_back(pixels(frame, scale, box.height, x - 8, x + 8, lobeY - 25, lobeY));
            }
            return areas;
        };
        // Each call returns copies of its pixels, so the next call can change the figure and draw
        // a new frame without disturbing them.
        const auto bare = shoot(false, true), worn = shoot(true, true), bald = shoot(false, false);
        for (size_t side = 0; side < 2; ++side) {
            SCOPED_TRACE(side ? "right ear" : "left ear");
            // Turns the side into places in the list of areas: the left ear uses 0 and 1, the
            // right ear 2 and 3.
            const size_t ear = 2 * side, below = ear + 1;
            // Hair pixels of the ear area, less the soft edge of the hair.
            const auto& b = bare[ear];
            // Rebuilds the grid from the flat samples, given that the ear area is 10 units wide
            // and the pixel scale is a whole number. At scale 1, 100 samples make 10 columns and
            // 10 rows.
            const size_t cols = 10 * static_cast<size_t>(director().getPixelScale()), rows = b.size() / cols;
            auto hairAt = [&](size_t r, size_t k) {
                return differs(b[r * cols + k], bald[ear][r * cols + k]);
            };
            int hairOverEar = 0, earringOnHair = 0, earringOverEar = 0, earringBelow = 0;
            for (size_t r = 0; r < rows; ++r)
                for (size_t k = 0; k < cols; ++k) {
                    const bool earring = differs(b[r * cols + k], worn[ear][r * cols + k]);
                    earringOverEar += earring;
                    // Counts a pixel as inner hair only if its four neighbours are hair too, which
                    // leaves out the blended rim. The bounds are tested first because r - 1 would
                    // wrap round at row 0. In a 10 by 10 area only rows and columns 1 to 8 can
                    // qualify.
                    const bool inner = r > 0 && k > 0 && r + 1 < rows && k + 1 < cols && hairAt(r, k) &&
                                       hairAt(r - 1, k) && hairAt(r + 1, k) && hairAt(r, k - 1) &&
                                       hairAt(r, k + 1);
                    hairOverEar += inner;
                    earringOnHair += inner && earring;
                }
            for (size_t i = 0; i < bare[below].size(); ++i)
                earringBelow += differs(bare[below][i], worn[below][i]);
            if (c.overTheEars) {
                // Without enough hair found over the ear, the limit on earring pixels below would
                // pass with nothing to measure.
                EXPECT_GT(hairOverEar, 3) << "hair lies over the ear";
                // A rim pixel or two may peek between the lock tips; an earring
                // worn over the hair shows twenty and more.
                EXPECT_LE(earringOnHair, 4) << "the earring's hook lies on the hair instead of under it";
            } else {
                EXPECT_GT(earringOverEar, 0) << "the earring shows on the free ear";
            }
            // Holds for every style: a front layer that hid the whole earring would satisfy the
            // check on the hair but fail here.
            EXPECT_GT(earringBelow, 0) << "the earring hangs below the ear";
        }
        // An empty scene takes over and one frame runs, so the next style does not start with this
        // figure still on show.
        director().runWithScene(engine::Scene::create());
        frames(1);
    }
}

// --- Every image the tables name ---

TEST_F(ConfigModelTest, EveryImageTheFiguresNameExists) {
    // Images that do not follow a plain run of numbers: the shared lashes, the images the back
    // parts are built with, and the bag's fixed base.
    std::vector<std::string> names = {"dress/eyelash.png", "dress/dress_back/3.png", "dress/headwear/7-1.png",
                                      "dress/bag/0.png"};
    for (int id = 1; id <= 4; ++id) {
        for (const char* p : {"dress/dress-%d.png", "dress/brow-%d.png", "show/m%d.png", "man/man-%d.png"})
            names.push_back(itemImage(p, id));
    }
    // The highest number of each set. Numbering has to run from 1 without gaps, since the loop
    // below asks for every number up to it.
    const std::vector<std::pair<const char*, int>> sets = {
        {"dress/hair/%d.png", 36},     {"dress/dress/%d.png", 30},    {"dress/shoes/%d.png", 12},
        {"dress/earring/%d.png", 12},  {"dress/necklace/%d.png", 12}, {"dress/bracelet/%d.png", 12},
        {"dress/headwear/%d.png", 10}, {"dress/bag/%d.png", 12},      {"man/shirt/%d.png", 12},
        {"man/pant/%d.png", 12},       {"man/coat/%d.png", 12},       {"man/shoes/%d.png", 10},
        {"man/vest/%d.png", 12},       {"man/tie/%d.png", 10},        {"man/hand/%d.png", 10},
    };
    for (const auto& [pattern, count] : sets)
        for (int n = 1; n <= count; ++n) names.push_back(itemImage(pattern, n));
    // EXPECT rather than ASSERT, so that one run reports all the missing images.
    for (const std::string& name : names) EXPECT_TRUE(hasImage(name)) << name;
    // Some items have back images, others do not.
    int dressBacks = 0, headBacks = 0;
    // The counts must lie strictly between none and all. A lookup that answered the same for every
    // number, yes or no, would fail one of the two bounds. The limits 30 and 10 match the dress
    // and headwear sets above.
    for (int n = 1; n <= 30; ++n) dressBacks += hasImage(dressBackImage(n));
    for (int n = 1; n <= 10; ++n) headBacks += hasImage(headwearBackImage(n));
    EXPECT_GT(dressBacks, 0);
    EXPECT_LT(dressBacks, 30);
    EXPECT_GT(headBacks, 0);
    EXPECT_LT(headBacks, 10);
}

// --- To be looked at ---

TEST_F(ConfigModelTest, DressedFiguresAreDrawnForEveryDevice) {
    const std::vector<std::pair<DeviceClass, std::string>> devices = {
        {DeviceClass::IPhone4, "iphone4"}, {DeviceClass::IPhone5, "iphone5"}, {DeviceClass::IPad, "ipad"}};
    for (const auto& [device, name] : devices) {
        SCOPED_TRACE(name);
        engine::resetProcessState();
        // Must be set before any figure is created, because the figure takes its box from the
        // device. The figure on the next lines is made only to read that size.
        __G__iOSValueSelector = [d = device] { return d; };
        __G__GirlId = 2;
        __G__ManId = 3;
        auto box = createFigure()->getContentSize();
        director().setFrameSize(box);
        director().setDesignResolutionSize(box);
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({230, 240, 250, 255}, box.width, box.height));
        // Four quarters: the dress-up rooms' default looks above, the show looks below.
        auto place = [&](const SpriteLayerPtr& figure, int column, int row) {
            // At half size a figure fills a quarter of the box, centred on the point set here. In
            // a 640 by 960 box, column 0, row 0 lands at (160, 720) and column 1, row 1 at (480,
            // 240); row 0 is the upper one because y points up.
            figure->setScale(0.5f);
            figure->setPosition(box.width * (0.25f + 0.5f * column), box.height * (0.75f - 0.5f * row));
            scene->addChild(figure);
        };
        GirlDressMarks girlMarks;
        auto room = girl();
        configModelForDress(*room, kGirlTags, girlMarks);
        place(room, 0, 0);
        // Inside this loop the name refers to this variable and hides the helper function
        // manMarks.
        ManDressMarks manMarks;
        auto manRoom = man(kManDressTags);
        configManForDress(*manRoom, kManDressTags, manMarks);
        place(manRoom, 1, 0);
        auto stage = girl();
        configForModel(*stage, kGirlTags);
        place(stage, 0, 1);
        auto manStage = man(kManShowTags);
        configForMan(*manStage, kManShowTags);
        place(manStage, 1, 1);
        director().runWithScene(scene);
        frames(1);
        ASSERT_TRUE(director().saveScreenshot(std::string(SALON_BINARY_DIR) + "/figures_" + name + ".png"));
        // The made-up face is drawn on the stage girl's head, not elsewhere.
        const engine::Image& shot = director().getCanvas().getFrame();
        // Girl 2 was neither made up nor dressed in this run, so the stage shows her default
        // made-up face, and this part is visible.
        auto face = getPart(*stage, kGirlTags.Makeup);
        engine::Vec2 c =
            face->convertToWorldSpace({face->getContentSize().width / 2, face->getContentSize().height / 2});
        // World space has y pointing up while the frame's rows start at the top, so y is flipped
        // before scaling. The conversion to world space has already taken in the figure's half
        // size and its quarter of the picture.
        const float px = c.x * director().getPixelScale(),
                    py = (box.height - c.y) * director().getPixelScale();
        // Any colour other than the backdrop's counts, so this shows that something is painted at
        // the face's centre, not which picture it is.
        EXPECT_FALSE(shot.colorAt(static_cast<int>(px), static_cast<int>(py)) ==
                     (engine::Color4B{230, 240, 250, 255}));
    }
}

}  // namespace
