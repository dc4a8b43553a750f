// Screenshots of the dialogs for looking at: an alert, a message box and the
// parental gate over a scene, on a phone and a tablet frame, written into
// the build tree's "screenshots" folder.
#include <filesystem>

#include "ServicesTest.h"
#include "engine/LayerColor.h"

using servicestest::ServicesTest;

class DialogLook : public ServicesTest {};

TEST_F(DialogLook, ScreenshotsOfAlertMessageAndGate) {
    // The first piece is wrapped in std::string because two string literals cannot be joined with
    // +.
    std::string folder = std::string(SALON_BINARY_DIR) + "/screenshots/";
    std::filesystem::create_directories(folder);
    // One picture to take. The dialog is opened through a function because each kind comes from a
    // different call on the bridge.
    struct Shot {
        const char* file;
        engine::Size frame;
        std::function<void(Utils*)> open;
    };
    const Shot shots[] = {
        {"dialog_alert_iphone5.png",
         {640, 1136},
         [](Utils* u) {
             // The empty call-back is fine here, as no button is ever pressed.
             u->startAlertView({"Reset", "Are you sure you want to reset and start over?", {"Yes", "Cancel"}},
                               {});
         }},
        {"dialog_message_iphone4.png",
         {640, 960},
         [](Utils* u) {
             u->messageBox({"Photo Saved!", "Your image was saved to your Camera Roll!", {"Ok"}}, {});
         }},
        {"dialog_gate_ipad.png", {768, 1024}, [](Utils* u) { u->openURL("https://example.com/game"); }},
    };
    for (const Shot& shot : shots) {
        // No shot closes its dialog, so the director is reset before each one to start from a
        // clean state with its own frame size.
        director().reset();
        director().setFrameSize(shot.frame);
        // The design size equals the frame size, so one design unit is one pixel and nothing is
        // scaled in the picture.
        director().setDesignResolutionSize({shot.frame.width, shot.frame.height});
        auto s = engine::Scene::create();
        s->addChild(engine::LayerColor::create({250, 200, 220, 255}));
        auto stripe =
            engine::LayerColor::create({120, 200, 240, 255}, shot.frame.width, shot.frame.height / 3);
        s->addChild(stripe);
        director().runWithScene(s);
        frame();
        shot.open(utils());
        // The file name in the message tells which of the shots failed, as the loop stops at the
        // first failure.
        ASSERT_TRUE(DesktopUtils::isDialogOpen()) << shot.file;
        ASSERT_TRUE(director().saveScreenshot(folder + shot.file));
    }
}
