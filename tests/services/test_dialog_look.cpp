// SPDX-License-Identifier: MIT
// Screenshots of the dialogs for looking at: the home and reset questions,
// a message box, the parental gate (fresh and after one digit) and the
// parents' corner over a scene, on each device class, written into the build tree's "screenshots"
// folder.
#include <filesystem>

#include "ServicesTest.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "services/ParentalGate.h"
#include "services/ParentsCorner.h"

using servicestest::ServicesTest;

// Opens seven kinds of dialog over a plain two-coloured scene and saves a screenshot of each. A
// table of three frame sizes is crossed with a table of openers, which makes twenty-one files
// named after the shot and the device. Nothing compares the pictures: the test fails only when an
// opener leaves no dialog open or a file can't be saved.
class DialogLook : public ServicesTest {};

TEST_F(DialogLook, ScreenshotsOfAlertMessageAndGate) {
    std::string folder = std::string(SALON_BINARY_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    // The menu's pictures, which the questions show on their buttons.
    engine::FileUtils::getInstance().setSearchPaths({std::string(SALON_TEST_ASSETS) + "/iPhone"});
    struct Device {
        const char* name;
        engine::Size frame;
    };
    const Device devices[] = {{"iphone4", {640, 960}}, {"iphone5", {640, 1136}}, {"ipad", {768, 1024}}};
    struct Shot {
        const char* name;
        std::function<void(Utils*)> open;
    };
    const Shot shots[] = {
        {"dialog_home",
         [](Utils* u) {
             u->startAlertView(
                 {"",
                  "Are you sure you want to return to the main menu? Your current progress will "
                  "be lost.",
                  {"Yes", "Cancel"},
                  "menu/8.png"},
                 {});
         }},
        {"dialog_alert",
         [](Utils* u) {
             u->startAlertView(
                 {"Reset", "Are you sure you want to reset and start over?", {"Yes", "Cancel"}, "menu/9.png"},
                 {});
         }},
        {"dialog_quit",
         [](Utils* u) {
             u->startAlertView({"",
                                "Are you sure you want to quit the game? Your current progress will be lost.",
                                {"Yes", "Cancel"}},
                               {});
         }},
        {"dialog_message",
         [](Utils* u) {
             u->messageBox({"Photo Saved!", "Your image was saved to your Camera Roll!", {"Ok"}}, {});
         }},
        {"dialog_gate", [](Utils* u) { u->openURL("https://example.com/game"); }},
        {"dialog_gate_typed",
         [this](Utils* u) {
             u->openURL("https://example.com/game");
             DesktopUtils::pressDialogButton("1");  // every sum has a one first
             // A pressed button is answered at the next frame, so one has to run before the
             // screenshot for the digit to be taken in.
             frame();
         }},
        {"parents_corner", [](Utils*) { ParentsCorner::show({}); }},
    };
    for (const Device& device : devices) {
        for (const Shot& shot : shots) {
            const std::string file = std::string(shot.name) + "_" + device.name + ".png";
            // No shot closes its dialog, so each one starts from a reset director with its own
            // sizes and scene.
            director().reset();
            director().setFrameSize(device.frame);
            // Frame and design size are equal, so one design unit is one pixel of the screenshot.
            director().setDesignResolutionSize({device.frame.width, device.frame.height});
            auto s = engine::Scene::create();
            s->addChild(engine::LayerColor::create({250, 200, 220, 255}));
            auto stripe =
                engine::LayerColor::create({120, 200, 240, 255}, device.frame.width, device.frame.height / 3);
            s->addChild(stripe);
            director().runWithScene(s);
            frame();
            shot.open(utils());
            // The file name says which shot failed. A failed assertion ends the test here, so the
            // shots after it are not written.
            ASSERT_TRUE(DesktopUtils::isDialogOpen()) << file;
            ASSERT_TRUE(director().saveScreenshot(folder + file));
        }
    }
    // The search paths belong to a shared instance and would otherwise stay set for later tests in
    // the same process.
    engine::FileUtils::getInstance().setSearchPaths({});
}
