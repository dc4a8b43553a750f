// SPDX-License-Identifier: MIT
// The makeup station's close-up as it lies on each device class: every
// hairdo shows its crown inside the screen, and each girl's face reads whole
// beside the sidebar a tool with choices brings in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MakeupPaths.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "env/DeviceClass.h"

using apptest::App;
using namespace makeuptest;
using namespace scene_makeup;

namespace {

struct Device {
    const char* name;
    DeviceClass deviceClass;
};

const Device kDevices[] = {
    {"iphone4", DeviceClass::IPhone4}, {"iphone5", DeviceClass::IPhone5}, {"ipad", DeviceClass::IPad}};

engine::SpritePtr faceChild(App& app, int tag) {
    return std::dynamic_pointer_cast<engine::Sprite>(face(app)->getChildByTag(tag));
}

/// The world height of the topmost solid pixel of `sprite`'s picture.
float topOf(const engine::Sprite& sprite) {
    const engine::ImagePtr& image = sprite.getImage();
    for (int y = 0; image && y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (image->alphaAt(x, y) > 128)
                return sprite.convertToWorldSpace({x + 0.5f, static_cast<float>(image->getHeight() - y)}).y;
    return -1e9f;
}

/// The world x where the solid run of `sprite`'s picture through the face's centre line ends
/// on the right, at the close-up height `y` (the sprite's own height above its bottom).
float rightEndAt(const engine::Sprite& sprite, float centreX, float y) {
    const engine::ImagePtr& image = sprite.getImage();
    if (!image) return 1e9f;
    const int row = image->getHeight() - static_cast<int>(y);
    int x = static_cast<int>(centreX);
    while (x + 1 < image->getWidth() && image->alphaAt(x + 1, row) > 128) ++x;
    return sprite.convertToWorldSpace({x + 1.0f, y}).x;
}

}  // namespace

TEST(MakeupCloseUp, EveryHairdoShowsItsCrownInsideTheScreen) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
        startToMakeup(app);
        const float screenTop = engine::Director::getInstance().getWinSize().height;
        touchTool(app, 1, 1);  // the hair dryer: the hairdos in the sidebar
        float highest = -1e9f;
        for (int n = 1; n <= 36; ++n) {
            pick(app, n);
            engine::SpritePtr hair = faceChild(app, Hair);
            ASSERT_TRUE(hair && hair->isVisible()) << "hair " << n;
            const float top = topOf(*hair);
            highest = std::max(highest, top);
            EXPECT_LE(top, screenTop - 8) << "hair " << n << " reaches above the screen";
        }
        std::printf("%s: the highest crown %.0f under a screen top of %.0f\n", d.name, highest, screenTop);
    }
}

TEST(MakeupCloseUp, EachFaceReadsWholeBesideTheShownSidebar) {
    // The face's right edge at the temples and at the cheeks, above and below the ears.
    const float kFaceCentreX = 383, rows[] = {600, 440};
    for (const Device& d : kDevices)
        for (int girl = 1; girl <= 4; ++girl) {
            SCOPED_TRACE(std::string(d.name) + ", girl " + std::to_string(girl));
            App app(apptest::AppOptions{.frame = apptest::AppOptions::frameOf(d.deviceClass)});
            startToMakeup(app, girl);
            touchTool(app, 1, 1);
            const engine::NodePtr wrapper = root(app)->getChildByTag(kSidebarTag);
            ASSERT_TRUE(wrapper && wrapper->isVisible());
            // Its background is centred on the wrapper's origin.
            const float sidebarLeft =
                wrapper->convertToWorldSpace({-wrapper->getContentSize().width / 2, 0}).x;
            auto skin = std::dynamic_pointer_cast<engine::Sprite>(figure(app)->getChildByTag(kSkinTag));
            ASSERT_TRUE(skin);
            const float skinX = skin->getPosition().x;
            for (float y : rows) {
                const float edge = rightEndAt(*skin, kFaceCentreX - skinX, y);
                std::printf("%s girl %d: the face ends at %.0f at height %.0f, the sidebar begins at %.0f\n",
                            d.name, girl, edge, y, sidebarLeft);
                EXPECT_LE(edge, sidebarLeft) << "at the close-up height " << y;
            }
        }
}
