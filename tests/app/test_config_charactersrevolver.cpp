// SPDX-License-Identifier: MIT
// The characters revolver: its geometry as tables of angles and swipes for
// every device class; drags that turn the circle and hide the names; the
// centring turn from either side of half a neighbour; the voices; the choice
// on an opaque pixel within 3 degrees only; a full turn without time; the
// buttons locked while the circle turns; and scales kept to whole steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/config_charactersrevolver.h"
#include "engine/Image.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/routes.h"
#include "support/AppFixture.h"
#include "toolkit/ButtonLayer.h"

using apptest::App;
using apptest::AppOptions;
using namespace config_charactersrevolver;

namespace {

// The device class is chosen through the frame size alone. The desktop bridge stays off unless a
// test needs hits decided by the pixels of a picture.
AppOptions deviceOptions(DeviceClass d, bool desktopBridge = false) {
    AppOptions o;
    o.frame = AppOptions::frameOf(d);
    o.desktopBridge = desktopBridge;
    return o;
}

// --- Geometry ---

struct GeometryCase {
    DeviceClass device;
    float angle;
    // The sideways offset from the circle's middle: positive to the right, negative to the left,
    // and 0 both at the front and at the back.
    float move;  ///< angleToMove(angle)
    ScaleZAndY expected;
};

// Sine and cosine have the same size at 45 degrees, so this one factor serves all the diagonal
// rows.
constexpr float kH = 0.70710678f;  // |sin 45|

// Scale, layer and height run between a front value and a back value, moved by the sine from the
// nearer end. On IPhone5 at 45 degrees the scale is 1 - 0.7071 * 0.13 = 0.908, and at 135 it is
// 0.74 + 0.092 = 0.832. A plain cosine blend would give 0.962 at 45, so the diagonal rows pin the
// shape of the curve and not only its ends.
const GeometryCase kGeometry[] = {
    {DeviceClass::IPhone5, 0, 0, {1.0f, 100, 450}},
    {DeviceClass::IPhone5, 45, 200 * kH, {1.0f - kH * 0.13f, 100 - kH * 45, 450 + kH * 20}},
    {DeviceClass::IPhone5, 90, 200, {0.87f, 55, 470}},
    {DeviceClass::IPhone5, 135, 200 * kH, {0.74f + kH * 0.13f, 10 + kH * 45, 490 - kH * 20}},
    {DeviceClass::IPhone5, 180, 0, {0.74f, 10, 490}},
    {DeviceClass::IPhone5, 270, -200, {0.87f, 55, 470}},
    {DeviceClass::IPhone5, 315, -200 * kH, {1.0f - kH * 0.13f, 100 - kH * 45, 450 + kH * 20}},
    {DeviceClass::IPhone4, 0, 0, {0.94f, 100, 420}},
    {DeviceClass::IPhone4, 90, 200, {0.84f, 55, 450}},
    {DeviceClass::IPhone4, 180, 0, {0.74f, 10, 480}},
    {DeviceClass::IPad, 0, 0, {1.0f, 100, 440}},
    {DeviceClass::IPad, 90, 230, {0.87f, 55, 470}},
    {DeviceClass::IPad, 180, 0, {0.74f, 10, 500}},
    {DeviceClass::IPad, 270, -230, {0.87f, 55, 470}},
};

struct SwipeCase {
    DeviceClass device;
    float dx;
    float degrees;
};

// A quarter turn takes 320 units on the phones and 384 on the IPad. So 32 units give 32 / 320 * 90
// = 9 degrees and -96 on the IPad gives -22.5. A full circle stays 360 here and is not wrapped to
// 0.
const SwipeCase kSwipes[] = {
    {DeviceClass::IPhone5, 320, 90},   {DeviceClass::IPhone5, -320, -90}, {DeviceClass::IPhone5, 160, 45},
    {DeviceClass::IPhone5, 1280, 360}, {DeviceClass::IPhone4, 32, 9},     {DeviceClass::IPad, 384, 90},
    {DeviceClass::IPad, -96, -22.5f},  {DeviceClass::IPad, 1536, 360},
};

TEST(CharactersRevolverGeometry, PlacesScalesAndLayersByAngleOnEveryDeviceClass) {
    for (DeviceClass d : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        // The geometry functions take no device argument, so an App for the class has to exist
        // before they are called.
        App app(deviceOptions(d));
        for (const GeometryCase& c : kGeometry) {
            if (c.device != d) continue;
            SCOPED_TRACE(testing::Message() << "device " << static_cast<int>(d) << " angle " << c.angle);
            EXPECT_NEAR(angleToMove(c.angle), c.move, 1e-3);
            const ScaleZAndY s = angleToScaleZAndY(c.angle);
            EXPECT_NEAR(s.scale, c.expected.scale, 1e-4);
            EXPECT_NEAR(s.z, c.expected.z, 1e-3);
            EXPECT_NEAR(s.y, c.expected.y, 1e-3);
        }
        for (const SwipeCase& c : kSwipes) {
            if (c.device != d) continue;
            SCOPED_TRACE(testing::Message() << "swipe " << c.dx);
            EXPECT_NEAR(swipeToAngle(c.dx), c.degrees, 1e-4);
            // The same row is read backwards, so the two conversions must stay inverse to each
            // other: 9 degrees on IPhone4 must give 32 units again.
            EXPECT_NEAR(angleToSwipe(c.degrees), c.dx, 1e-3);
        }
    }
}

TEST(CharactersRevolverGeometry, NormalisesAnglesIntoOneTurn) {
    // Several turns are removed in either direction: 725 - 720 = 5 and -725 + 1080 = 355. The tiny
    // negative angle is the hard one, because -1e-7 + 360 rounds to exactly 360 in a float, which
    // lies outside the range and has to become 0.
    const std::pair<float, float> cases[] = {{0, 0},      {359.5f, 359.5f}, {360, 0},
                                             {725, 5},    {-90, 270},       {-360, 0},
                                             {-725, 355}, {-1e-7f, 0},      {1080.25f, 0.25f}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        const float a = normalizeAngle(in);
        EXPECT_NEAR(a, out, 1e-3);
        // The range is half open: 0 belongs to it and 360 does not.
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
}

TEST(CharactersRevolverGeometry, FindsTheFigureNearestTheFrontAndTheFirstOnATie) {
    struct Case {
        std::array<float, 4> angles;
        int number;
        float distance;
    };
    // The distance to the front is the smaller of the angle and 360 minus the angle. With 46 and
    // 316, man 1 is 46 away and man 4 only 44, so man 4 wins. With 45 and 315 both are 45 away and
    // the lower number wins.
    const Case cases[] = {
        {{0, 90, 180, 270}, 1, 0},    {{10, 100, 190, 280}, 1, 10}, {{44, 134, 224, 314}, 1, 44},
        {{46, 136, 226, 316}, 4, 44}, {{45, 135, 225, 315}, 1, 45}, {{350, 80, 170, 260}, 1, 10},
        {{300, 30, 120, 210}, 2, 30}, {{270, 0, 90, 180}, 2, 0},    {{181, 271, 1.5f, 91}, 3, 1.5f},
        {{135, 225, 315, 45}, 3, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.angles[0] << " " << c.angles[1] << " " << c.angles[2] << " " << c.angles[3]);
        const Centered found = findCenteredCharacter(c.angles);
        EXPECT_EQ(found.number, c.number);
        EXPECT_FLOAT_EQ(found.distance, c.distance);
    }
}

// --- The revolver at work ---

/// A revolver in a running scene, in its root's chain, as the choice scene holds it.
class Carousel {
public:
    explicit Carousel(DeviceClass d = DeviceClass::IPhone5, bool desktopBridge = false)
        : app(deviceOptions(d, desktopBridge)) {
        // Leaving the scene is only recorded, so the revolver stays in place for further checks.
        // The function keeps a pointer to this object, so a Carousel must not be copied or moved
        // while the slot is in use.
        routes::slots().changeScene = [this](const config_preload::PreloadList& list, routes::SceneFactory) {
            leaves.push_back(&list);
        };
        auto scene = engine::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        revolver = createCharactersRevolver([this](int n) { chosen.push_back(n); });
        revolver->setPosition(__G__canvasCenter);
        root->addChild(revolver, 10);
        // Touches reach the revolver through the root's chain, so it has to be a responder there
        // as well as a child, and the root has to dispatch.
        root->addToTouchResponders(revolver);
        root->enableTouchDispatching(true);
        engine::Director::getInstance().replaceScene(scene);
        app.frame();
    }

    /// A turn without time brings the first man's name and voice, as the opening turn would.
    void open() {
        // A turn without time needs one frame to turn and one to finish, and the tenth of a second
        // below leaves room for both.
        revolver->revolve360(0);
        app.advance(0.1);
        ASSERT_FALSE(revolver->isTurning());
        ASSERT_TRUE(revolver->isNameShown(1));
        // The opening turn has played the first man's voice. Clearing it lets the tests count only
        // the sounds they cause themselves.
        app.sounds().clear();
    }

    /// World point of the revolver's point (x, y).
    engine::Vec2 world(float x, float y) const { return revolver->convertToWorldSpace({x, y}); }

    /// A drag along the revolver's middle by `dx`, in ten moves, and lifted.
    void drag(float dx) {
        // The drag is centred on x = 320: with dx = -320 it starts at 480, moves by 32 units to
        // the left each time and ends at 160.
        const float y = 700, x0 = 320 - dx / 2;
        engine::Vec2 p = world(x0, y);
        app.down(p.x, p.y);
        for (int i = 1; i <= 10; ++i) {
            p = world(x0 + dx * i / 10, y);
            app.move(p.x, p.y);
        }
        // The finger lifts where the last move ended, so the lift adds no distance of its own.
        app.up(p.x, p.y);
    }

    /// The world point of man n's figure at its local point (x, y).
    engine::Vec2 onFigure(int n, float x, float y) const {
        // The figure's present position and scale enter the conversion, so a point has to be taken
        // after the circle has been turned.
        return revolver->figure(n)->convertToWorldSpace({x, y});
    }

    int voices(int n) {
        auto files = app.sounds().effectFiles();
        return static_cast<int>(std::count(files.begin(), files.end(), voice(n)));
    }

    // Declared first, so it is built before the nodes below and destroyed after them.
    App app;
    LayerPtr root;
    CharactersRevolverPtr revolver;
    std::vector<int> chosen;
    std::vector<const config_preload::PreloadList*> leaves;
};

// Expects an angle from 0 to 360 and gives the shorter way to the front, so that 359.9 counts as
// 0.1 off and not as almost a full turn.
float offFront(float a) {
    return std::min(a, 360 - a);
}

TEST(CharactersRevolver, StandsTheMenRoundTheCircleInNumberOrder) {
    Carousel c;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(c.revolver->angleOf(n), (n - 1) * 90.0f);
        auto f = c.revolver->figure(n);
        EXPECT_EQ(f->getTag(), n);
        EXPECT_TRUE(f->isTouchEnabled);  // the revolver hit-tests them itself
        EXPECT_TRUE(f->touchThroughTransparentStrict);
        EXPECT_TRUE(f->touchDispatcher.expired());  // in no chain
        EXPECT_FALSE(c.revolver->isNameShown(n));
        EXPECT_EQ(f->getChildByTag(kNameTag)->getOpacity(), 0);
    }
    // Man 1 starts at the front and man 3 at the back, which gives the two end layers 100 and 10.
    // Men 2 and 4 stand 200 units to either side of x = 320.
    EXPECT_EQ(c.revolver->figure(1)->getLocalZOrder(), 100);
    EXPECT_EQ(c.revolver->figure(3)->getLocalZOrder(), 10);
    EXPECT_NEAR(c.revolver->figure(2)->getPosition().x, 520, 1e-3);
    EXPECT_NEAR(c.revolver->figure(4)->getPosition().x, 120, 1e-3);
}

TEST(CharactersRevolver, AFullTurnWithinAFrameTurnsInOneStepAndEndsWithTheFirstVoiceAndName) {
    // 0.005 s would be 0.3 frames: steps of the turn divided by 0.3 would leave the men 120 degrees off.
    for (float duration : {0.0f, -1.0f, 0.005f}) {
        SCOPED_TRACE(duration);
        Carousel c;
        c.revolver->revolve360(duration);
        // The lock applies at once, before any frame has run.
        EXPECT_FALSE(c.revolver->isTouchEnabled);
        c.app.frame();  // the whole turn
        for (int n = 1; n <= 4; ++n) {
            // Dividing by a duration of zero would give positions that are infinite or not a
            // number, so this is checked apart from the angles.
            EXPECT_TRUE(std::isfinite(c.revolver->figure(n)->getPosition().x));
            EXPECT_NEAR(offFront(std::fabs(c.revolver->angleOf(n) - (n - 1) * 90.0f)), 0, 1e-3);
        }
        c.app.frame();  // its end
        EXPECT_FALSE(c.revolver->isTurning());
        EXPECT_TRUE(c.revolver->isTouchEnabled);
        EXPECT_EQ(c.voices(1), 1);
        EXPECT_EQ(c.revolver->voicedCharacter(), 1);
        EXPECT_TRUE(c.revolver->isNameShown(1));
    }
}

TEST(CharactersRevolver, ATimedFullTurnTakesItsFramesAndKeepsTheButtonsLocked) {
    Carousel c;
    c.revolver->revolve360(2.3f);
    c.app.advance(1.0);
    ASSERT_TRUE(c.revolver->isTurning());
    auto map = c.revolver->getChildByTag(kMapButtonTag);
    engine::Vec2 p =
        map->convertToWorldSpace({map->getContentSize().width / 2, map->getContentSize().height / 2});
    // Tapped in the middle of the turn, when the locked button must not answer. The empty list of
    // leaves is checked once the turn has ended.
    c.app.tap(p.x, p.y);
    c.app.advance(1.5);  // 138 steps and the end: 2.32 s in all
    EXPECT_FALSE(c.revolver->isTurning());
    EXPECT_TRUE(c.leaves.empty());
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR(offFront(std::fabs(c.revolver->angleOf(n) - (n - 1) * 90.0f)), 0, 0.01);
    // The same point works now, which shows that the first tap did hit the button and was held
    // back by the lock alone.
    c.app.tap(p.x, p.y);
    c.app.advance(0.5);
    ASSERT_EQ(c.leaves.size(), 1u);  // the hidden menu's map action
    EXPECT_EQ(c.leaves[0], &config_preload::map);
}

TEST(CharactersRevolver, AHalfWidthDragTurnsEveryManByANeighbourAndHidesTheNames) {
    Carousel c;
    c.open();
    c.drag(-320);
    // Each man moves 90 degrees back: man 1 goes from 0 to (1 + 2) % 4 * 90 = 270 and man 2 from
    // 90 to 0, the front.
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(c.revolver->angleOf(n), (n + 2) % 4 * 90.0f, 1e-3) << n;
    EXPECT_FALSE(c.revolver->isNameShown(1));
    EXPECT_EQ(c.voices(2), 1);  // the new front man speaks when the finger lifts
    c.app.advance(0.5);
    EXPECT_TRUE(c.revolver->isNameShown(2));
    EXPECT_TRUE(c.revolver->isTouchEnabled);
}

TEST(CharactersRevolver, AShortDragKeepsTheNameAndTheVoiceAndCentresAgain) {
    Carousel c;
    c.open();
    // On this device 14 degrees are about 49.8 units, far short of the 45 degrees at which a
    // neighbour would take over the front.
    c.drag(angleToSwipe(14));
    EXPECT_TRUE(c.revolver->isNameShown(1));
    EXPECT_FALSE(c.revolver->isTouchEnabled);  // centring
    c.app.advance(0.5);
    // Centring may stop slightly beside the front, so the settled tolerance is the measure and not
    // zero.
    EXPECT_LE(offFront(c.revolver->angleOf(1)), kSettledAngle);
    EXPECT_TRUE(c.app.sounds().effectFiles().empty());
    EXPECT_TRUE(c.chosen.empty());  // lifted beside him
}

TEST(CharactersRevolver, CentresOnTheManNearestTheFrontFromEitherSideOfHalfANeighbour) {
    struct Case {
        float degrees;  ///< the drag, to the right when positive
        int front;
    };
    // A drag to the right adds to every angle. At 46 degrees man 4 goes from 270 to 316, which is
    // 44 off the front, while man 1 is 46 off. At 134 man 4 is at 44 and man 3 at 314, 46 off; at
    // 136 these two distances are swapped and man 3 wins.
    const Case cases[] = {{44, 1}, {46, 4}, {-44, 1}, {-46, 2}, {134, 4}, {136, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        Carousel c;
        c.open();
        c.drag(angleToSwipe(k.degrees));
        EXPECT_EQ(c.revolver->findCenteredCharacter().number, k.front);
        // The first man spoke in open(), and he stays silent if the drag leaves him at the front.
        // Anyone else who comes to the front speaks once.
        EXPECT_EQ(c.voices(k.front), k.front == 1 ? 0 : 1);
        c.app.advance(0.5);
        EXPECT_LE(offFront(c.revolver->angleOf(k.front)), kSettledAngle);
        EXPECT_TRUE(c.revolver->isNameShown(k.front));
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.revolver->isNameShown(n), n == k.front);
        // The circle stays evenly spaced.
        for (int n = 1; n <= 4; ++n)
            EXPECT_NEAR(normalizeAngle(c.revolver->angleOf(n) - c.revolver->angleOf(1)), (n - 1) * 90.0f,
                        0.01);
    }
}

// A point of man 1's figure, in its own space, where his picture is opaque or transparent.
engine::Vec2 figurePoint(bool opaque) {
    auto image = engine::Image::createFromFile(figureImage(1));
    const int row = image->getHeight() / 2;  // about his waist
    // The leftmost matching pixel is taken. Partly transparent ones are passed over in both
    // searches, so the answer never hangs on a threshold. Image rows count from the top and node
    // points from the bottom, hence the height minus the row; the half moves the point to the
    // pixel's middle.
    for (int x = 0; x < image->getWidth(); ++x)
        if ((image->alphaAt(x, row) == 255) == opaque && (opaque || image->alphaAt(x, row) == 0))
            return {static_cast<float>(x) + 0.5f, static_cast<float>(image->getHeight() - row) - 0.5f};
    // A point left of the picture means that the row held no such pixel; the caller checks x
    // before using it.
    return {-1, -1};
}

TEST(CharactersRevolver, ChoosesTheFrontManOnAnOpaquePixelWithinThreeDegreesOnly) {
    struct Case {
        float off;  ///< degrees the circle stands off the front
        bool opaque;
        bool chosen;
    };
    // The cases lie on both sides of the 3 degree limit, in both directions. The last one stands
    // exactly at the front but is tapped on a transparent pixel, so the angle alone does not
    // choose.
    const Case cases[] = {{0, true, true},  {2.9f, true, true}, {-2.9f, true, true},
                          {4, true, false}, {-4, true, false},  {0, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.off << (k.opaque ? " opaque" : " transparent"));
        Carousel c(DeviceClass::IPhone5, true);  // the desktop bridge tests the pixels
        c.open();
        c.revolver->turnBy(angleToSwipe(k.off), std::nullopt);
        const engine::Vec2 local = figurePoint(k.opaque);
        ASSERT_GE(local.x, 0);
        const engine::Vec2 p = c.onFigure(1, local.x, local.y);
        c.app.tap(p.x, p.y);
        c.app.advance(0.1);
        c.app.tap(p.x, p.y);  // a second tap does nothing more
        c.app.advance(1);
        EXPECT_EQ(c.chosen, k.chosen ? std::vector<int>{1} : std::vector<int>{});
        auto files = c.app.sounds().effectFiles();
        EXPECT_EQ(std::count(files.begin(), files.end(), "sfx/common/bottom icon click.mp3"),
                  k.chosen ? 1 : 0);
        // After a choice the touches stay locked, and after a tap that chose nobody they are open
        // again.
        EXPECT_EQ(c.revolver->isTouchEnabled, !k.chosen);
        if (k.chosen) {
            EXPECT_GT(c.revolver->figure(1)->getScale(), 1.15f);  // he grew by a fifth
        }
    }
}

TEST(CharactersRevolver, SetsScalesInWholeStepsWhileTurning) {
    Carousel c;
    c.open();
    // These distances turn the circle by about -10.5, 28.6 and -3.7 degrees, so the exact scales
    // seldom fall on a whole step by themselves.
    for (float dx : {-37.3f, 101.7f, -13.1f}) {
        c.drag(dx);
        for (int i = 0; i < 5; ++i) {
            c.app.frame();
            for (int n = 1; n <= 4; ++n) {
                const float s = c.revolver->figure(n)->getScale();
                // Rounding a scale that already lies on a step must change nothing. The next check
                // keeps that step the nearest one, at most half a step from the exact scale.
                EXPECT_NEAR(s, quantizedScale(s), 1e-6) << n;
                EXPECT_NEAR(s, angleToScaleZAndY(c.revolver->angleOf(n)).scale, kScaleStep / 2 + 1e-6) << n;
            }
        }
    }
}

}  // namespace
