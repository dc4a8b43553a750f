// SPDX-License-Identifier: MIT
// The scene menus: the buttons of each creation operation, their places with
// the class-wide offsets, their sounds and click intervals after building,
// and the look of a folded-out menu on every device class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/config_menu.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "promo/MoreGamesUI.h"
#include "support/AppFixture.h"
#include "toolkit/ButtonLayer.h"

using apptest::App;
using apptest::AppOptions;
using engine::Vec2;

namespace {

// Gives null both when the menu has no button of this kind and when the button is not a
// ButtonLayer, so callers assert on it before use. The raw pointer does not own the button; the
// menu must outlive it.
ButtonLayer* buttonOf(const MenuLayerPtr& menu, int kind) {
    return dynamic_cast<ButtonLayer*>(menu->getButton(kind).get());
}

/// A scene of a plain background with `menu` in its root's chain, running.
LayerPtr showOnPlainBackground(App& app, const MenuLayerPtr& menu) {
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    scene->addChild(root);
    // The background lies at -10 and the menu at 10. Adding the menu as a child only draws it; the
    // two calls after it are what let taps reach it.
    root->addChild(engine::LayerColor::create({250, 236, 244, 255}), -10);
    root->addChild(menu, 10);
    root->addToTouchResponders(menu);
    root->enableTouchDispatching(true);
    engine::Director::getInstance().replaceScene(scene);
    // One frame runs here so that the new scene is the running one before a caller taps or asks
    // for world positions.
    app.frame();
    return root;
}

// What one scene's menu should hold. `column` lists the expected button tags from top to bottom as
// on a phone; the desktop's shorter column is derived from it in the test.
struct MenuCase {
    const char* name;
    // A plain function pointer carries no default argument, so the extras must be passed through
    // it, while direct calls such as createSpaMenu() may leave them out.
    MenuLayerPtr (*create)(const MenuLayer::Attributes&);
    std::vector<int> column;
    bool hidesBanner;
};

// Tag 14 belongs to the makeup and dress menus alone. The characters menu ends at 16, without the
// More Games button, and is the one that leaves the banner alone.
const MenuCase kMenus[] = {
    {"Spa", config_menu::createSpaMenu, {13, 15, 16, 17}, true},
    {"Makeup", config_menu::createMakeupMenu, {13, 14, 15, 16, 17}, true},
    {"Dress", config_menu::createDressMenu, {13, 14, 15, 16, 17}, true},
    {"Show", config_menu::createShowMenu, {13, 15, 16, 17}, true},
    {"Characters", config_menu::createCharactersMenu, {13, 15, 16}, false},
};

struct MenuOnPlatform {
    MenuCase menu;
    engine::Platform platform;
};

class SceneMenus : public ::testing::TestWithParam<MenuOnPlatform> {};

// Pairs each menu with both platforms, one that has a rate-us button and one that has not: five
// menus give ten cases.
std::vector<MenuOnPlatform> menusOnPlatforms() {
    std::vector<MenuOnPlatform> cases;
    for (engine::Platform platform : {engine::Platform::IPhone, engine::Platform::Desktop})
        for (const MenuCase& c : kMenus) cases.push_back({c, platform});
    return cases;
}

}  // namespace

TEST_P(SceneMenus, HaveTheirButtonsInPlaceWithTheirSoundsAndIntervals) {
    // A copy, because the desktop case erases a tag from the column and the shared parameter must
    // stay as it is.
    MenuCase c = GetParam().menu;
    const bool desktop = GetParam().platform == engine::Platform::Desktop;
    // The desktop game has no store page: its menus have no rate-us button.
    if (desktop) std::erase(c.column, MenuLayer::typeRateUs);
    App app({.platform = GetParam().platform});
    auto screenshotLayer = Layer::create();
    // The menu keeps only a weak reference to the screenshot layer, so the local shared pointer
    // has to stay alive for the lock() below to find it.
    MenuLayerPtr menu = c.create([&](MenuLayer& m) { m.screenshotLayer = screenshotLayer; });
    EXPECT_EQ(menu->screenshotLayer.lock(), screenshotLayer);  // the extras were set
    EXPECT_EQ(menu->vButtonTags, c.column);
    EXPECT_EQ(menu->hButtonTags, (std::vector<int>{MenuLayer::typeHome}));
    EXPECT_EQ(menu->needHideBannerAdOnPopup, c.hidesBanner);
    EXPECT_EQ(menu->topLeftOffset, (Vec2{9, 11}));
    EXPECT_EQ(menu->topRightOffset, (Vec2{4, 14}));

    const engine::Size area = menu->getContentSize();
    auto menuButton = buttonOf(menu, MenuLayer::typeMenu);
    ASSERT_TRUE(menuButton);
    const engine::Size m = menuButton->getContentSize();
    // Positions are button centres and y grows upwards. The left offset 9 is therefore added to
    // half the width, while the top offset 11 and half the height are taken from the area's
    // height.
    EXPECT_EQ(menuButton->getPosition(), (Vec2{9 + m.width / 2, area.height - 11 - m.height / 2}));
    auto map = buttonOf(menu, MenuLayer::typeMap);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getPosition(), (Vec2{area.width - 4 - map->getContentSize().width / 2,
                                        area.height - 14 - map->getContentSize().height / 2}));

    // The n-th column button folds out n times (its height + 9) below its folded-in place;
    // More Games measures by the button above it.
    for (size_t i = 0; i < c.column.size(); ++i) {
        const int kind = c.column[i];
        SCOPED_TRACE(kind);
        const MenuLayer::ButtonInfo* info = menu->getButtonInfo(kind);
        ASSERT_TRUE(info);
        // More Games is measured by its upper neighbour, so it must not come first in the column:
        // at i = 0 the index would wrap round and at() would throw.
        const float h = kind == MenuLayer::typeMorePage
                            ? menu->getButton(c.column.at(i - 1))->getContentSize().height
                            : menu->getButton(kind)->getContentSize().height;
        // The top edge of the unfolded button. With h = 80 the first button's top lies 11 + 89 =
        // 100 below the area's top and the second's 11 + 178 = 189.
        const float top = area.height - 11 - static_cast<float>(i + 1) * (h + 9);
        const engine::Size own = menu->getButton(kind)->getContentSize();
        EXPECT_EQ(info->expandPosition, (Vec2{9 + own.width / 2, top - own.height / 2}));
    }
    const MenuLayer::ButtonInfo* home = menu->getButtonInfo(MenuLayer::typeHome);
    // The home button folds out sideways: only x is compared, and it moves right by the button's
    // own width plus the same gap of 9 as in the column.
    EXPECT_FLOAT_EQ(home->expandPosition.x - home->closePosition.x,
                    menu->getButton(MenuLayer::typeHome)->getContentSize().width + 9);

    struct Sound {
        int kind;
        const char* file;
        float interval;
    };
    // An interval of 0 means that no pause between clicks is set. More Games is checked apart from
    // this table, since not every menu has it.
    const Sound sounds[] = {
        {MenuLayer::typeMenu, "sfx/common/menu toggle.mp3", 0.6f},
        {MenuLayer::typeMap, "sfx/common/arrow.mp3", 2.0f},
        {MenuLayer::typeSound, "sfx/common/menu-item-click.mp3", 0.5f},
        {MenuLayer::typeCamera, "sfx/common/camera.mp3", 0.0f},
        {MenuLayer::typeRateUs, "sfx/common/menu-item-click.mp3", 0.0f},
        {MenuLayer::typeHome, "sfx/common/menu-item-click.mp3", 0.0f},
    };
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.kind);
        // On the desktop the missing button is itself checked, so one that came back there would
        // fail the case instead of being passed over.
        if (desktop && s.kind == MenuLayer::typeRateUs) {
            EXPECT_EQ(menu->getButton(s.kind), nullptr);
            continue;
        }
        auto b = buttonOf(menu, s.kind);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->touchSound, s.file);
        EXPECT_FLOAT_EQ(b->minClickInterval, s.interval);
    }
    EXPECT_EQ(buttonOf(menu, MenuLayer::typeSound)->selectedSprite()->getImageFile(), "menu/15.png");
    // Asked of the expected column and not of the menu, so a More Games button that is wrongly
    // missing fails below instead of skipping its checks.
    const bool hasMoreGames = std::count(c.column.begin(), c.column.end(), MenuLayer::typeMorePage) > 0;
    if (hasMoreGames) {
        EXPECT_FLOAT_EQ(buttonOf(menu, MenuLayer::typeMorePage)->minClickInterval, 1.0f);
        EXPECT_TRUE(
            menu->getButton(MenuLayer::typeMorePage)->isTouchEnabled);  // fixed, below the menu button
    }
}

// Test names may hold only letters, digits and underscores and must differ from each other, hence
// joined words such as SpaOnDesktop.
INSTANTIATE_TEST_SUITE_P(ConfigMenu, SceneMenus, ::testing::ValuesIn(menusOnPlatforms()), [](const auto& p) {
    return std::string(p.param.menu.name) +
           (p.param.platform == engine::Platform::Desktop ? "OnDesktop" : "OnIPhone");
});

TEST(ConfigMenu, WhileMoreGamesIsOffItsPlaceStaysEmpty) {
    App app({.platform = engine::Platform::IPhone});
    // The flag has to be off before the menu is created, because the column is put together then.
    // The remaining tags keep their order and no button is built for the missing one.
    __G__isMoreGamesEnabled = false;
    MenuLayerPtr menu = config_menu::createSpaMenu();
    EXPECT_EQ(menu->vButtonTags, (std::vector<int>{13, 15, 16}));
    EXPECT_EQ(menu->getButton(MenuLayer::typeMorePage), nullptr);
}

TEST(ConfigMenu, TheMoreGamesButtonIsTheSharedCataloguesAndSaysWhileItDownloads) {
    App app;
    MenuLayerPtr menu = config_menu::createSpaMenu();
    auto button = std::dynamic_pointer_cast<MoreGamesButton>(menu->getButton(MenuLayer::typeMorePage));
    ASSERT_TRUE(button);
    // Compares the pointers: the button must hold the same catalogue object as the rest of the
    // game, not an equal one, or it would not notice when the shared one has loaded.
    EXPECT_EQ(button->getMoreGamesData(), __G__moreGamesData);
    EXPECT_EQ(button->getHideBannerAdOnPopup(), std::nullopt);
    EXPECT_EQ(button->getSprite()->getImageFile(), "moregames/mg.png");

    showOnPlainBackground(app, menu);
    // The tap needs screen coordinates, so the middle of the button's own area is converted. The
    // menu stays folded in, as this button takes touches in that state too.
    const Vec2 p = button->convertToWorldSpace(
        {button->getContentSize().width / 2, button->getContentSize().height / 2});
    app.tap(p.x, p.y);
    ASSERT_EQ(app.dialogs().size(), 1u);
    EXPECT_EQ(app.dialogs()[0].texts.message, "Downloading More Games! Please try again later.");
}

TEST(ConfigMenu, TheMapButtonIgnoresTapsForTwoSecondsAfterEachTap) {
    App app;
    MenuLayerPtr menu = config_menu::createCharactersMenu();
    int maps = 0;
    menu->replace().onMap = [&maps] { ++maps; };
    showOnPlainBackground(app, menu);
    const Vec2 p = menu->getButton(MenuLayer::typeMap)->getPosition();
    struct Step {
        double after;
        int maps;
    };
    // The taps fall at 0, 1.0, 1.9 and 2.1 seconds. The two in between are ignored and must not
    // restart the interval: counted from 1.9, the tap at 2.1 would be refused as well.
    const Step steps[] = {{0, 1}, {1.0, 1}, {0.9, 1}, {0.2, 2}};
    for (const Step& s : steps) {
        app.advance(s.after);
        app.tap(p.x, p.y);
        EXPECT_EQ(maps, s.maps) << "after " << s.after;
    }
}

struct DeviceCase {
    const char* name;
    DeviceClass deviceClass;
};

class FoldedOutMenu : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(FoldedOutMenu, DrawsEveryButtonInItsPlace) {
    const DeviceCase& d = GetParam();
    App app({.frame = AppOptions::frameOf(d.deviceClass)});
    MenuLayerPtr menu = config_menu::createMakeupMenu();
    showOnPlainBackground(app, menu);
    menu->expandMenu(true);
    // Time for the folding out to end; earlier the buttons would still be on their way to the
    // places that are sampled below.
    app.advance(0.6);

    const std::string shot = std::string(SALON_BINARY_DIR) + "/screenshots/menu-" + d.name + ".png";
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    ASSERT_TRUE(engine::Director::getInstance().saveScreenshot(shot));
    auto image = engine::Image::createFromFile(shot);
    ASSERT_TRUE(image);
    const float height = menu->getContentSize().height;
    // Pixels per unit, taken from the saved picture itself, so the check holds for a frame of any
    // resolution.
    const float scale = static_cast<float>(image->getHeight()) / height;
    // The middle of the screen serves as the background sample, which requires that no unfolded
    // button reaches it.
    const engine::Color4B background = image->colorAt(image->getWidth() / 2, image->getHeight() / 2);
    // 12 and 20 are added by hand because the makeup menu's column holds neither of them.
    std::vector<int> kinds = {12, 20};
    kinds.insert(kinds.end(), menu->vButtonTags.begin(), menu->vButtonTags.end());
    kinds.insert(kinds.end(), menu->hButtonTags.begin(), menu->hButtonTags.end());
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const Vec2 p = menu->getButton(kind)->getPosition();
        // Picture rows count from the top while positions count from the bottom, so y is turned
        // over: a centre 50 units below the menu's top is read in row 50 * scale.
        const engine::Color4B at =
            image->colorAt(static_cast<int>(p.x * scale), static_cast<int>((height - p.y) * scale));
        // One differing channel at the button's centre is enough. A button that is missing or
        // drawn elsewhere would leave the plain colour there.
        EXPECT_FALSE(at.r == background.r && at.g == background.g && at.b == background.b);
    }
}

INSTANTIATE_TEST_SUITE_P(ConfigMenu, FoldedOutMenu,
                         ::testing::Values(DeviceCase{"iphone4", DeviceClass::IPhone4},
                                           DeviceCase{"iphone5", DeviceClass::IPhone5},
                                           DeviceCase{"ipad", DeviceClass::IPad}),
                         [](const auto& p) { return std::string(p.param.name); });
