// SPDX-License-Identifier: MIT
// The More Games button in a running scene, against a catalogue served by a
// real loopback server: its waiting, its refreshes after errors, the icons in
// turn, the lists it cannot show and its click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestHttpServer.h"
#include "TestUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "env/routes.h"
#include "promo/MoreGamesData.h"
#include "promo/MoreGamesUI.h"
#include "support/TestRoutes.h"

using testing_http::Reply;
using testing_http::TestHttpServer;
using testing_promo::pumpUntil;
using testing_promo::TempWritableDir;
using testing_promo::TestUtils;

namespace {

// This one target is used to register the route, to build the catalogue's address and to count
// requests, so all three must stay the same string.
const std::string kCatalogueTarget = "/moregames?app=test&format=json";
// Both check messages start with "check More Games data ready", the prefix countPrefix is given
// when a test wants checks of either outcome.
const std::string kCheckTrue = "check More Games data ready -- true";
const std::string kCheckFalse = "check More Games data ready -- false";

/// The bridge of the promo tests, keeping the messages it was asked to show.
class MessageUtils : public TestUtils {
public:
    // The list is static because the factory makes a new MessageUtils when asked, and a test has
    // no handle on that object. It outlives a test, so SetUp clears it.
    static std::vector<DialogTexts>& messages() {
        static std::vector<DialogTexts> shown;
        return shown;
    }
    // The callback is dropped, so code that waits for the dialog to close does not run in these
    // tests.
    void messageBox(const DialogTexts& texts, std::function<void()>) override { messages().push_back(texts); }
};

Reply reply(int status, std::string contentType, std::string body) {
    Reply r;
    r.status = status;
    r.contentType = std::move(contentType);
    r.body = std::move(body);
    return r;
}

/// One presentation the button asked for.
struct ShownPopup {
    std::shared_ptr<const MoreGamesListing> catalogue;
    engine::Node* parent = nullptr;
    // An empty optional means the button was given no wish about the banner, which the tests tell
    // apart from false.
    std::optional<bool> needHideBannerAd;
};

/// PNG bytes of a plain picture.
std::string pngBytes(int width, int height, engine::Color4B color, const std::string& scratch) {
    // The picture goes through a file because savePNG writes to a path. The scratch file may be
    // reused by the next call, since its bytes are already copied into the returned string.
    engine::Image::createFilled(width, height, color)->savePNG(scratch);
    std::ifstream in(scratch, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture replaces the two popup routes with recorders, so a click leaves an entry in `shown`
// instead of a page. A test normally sets the server's replies, calls refreshed(), then start(),
// and moves time with advance().
class MoreGamesButtonTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::setConsoleLogging(false);
        engine::resetProcessState();
        TestUtils::install();
        MessageUtils::messages().clear();
        Utils::setFactory([] { return std::make_shared<MessageUtils>(); });
        audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::AudioEngine::setInstance(audio);
        engine::FileUtils::getInstance().setSearchPaths({std::string(SALON_TEST_ASSETS) + "/iPhone/"});
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        log = std::make_unique<engine::LogCapture>();

        // The two slots below are assigned after this call so that the recorders are the ones in
        // force during the test.
        testroutes::fillAll();
        routes::Slots& slots = routes::slots();
        // The returned builder notes its catalogue when it is run, not when it is made, and gives
        // back a null node, so no page is built.
        slots.moreGamesPopup = [this](std::shared_ptr<const MoreGamesListing> catalogue) {
            return routes::PopupBuilder([this, catalogue](routes::Dismiss) {
                builtFor = catalogue;
                return routes::NodePtr();
            });
        };
        // Running the builder at once sets builtFor, which must happen before the push_back that
        // copies it. The dismiss function handed over does nothing.
        slots.showPopup = [this](routes::PopupBuilder build, engine::Node* parent, std::optional<bool> hide) {
            build([] {});
            shown.push_back({builtFor, parent, hide});
        };
        // Counted after the rest of the setup, so nodes that already exist are not blamed on the
        // test.
        baseline = engine::Node::liveCount();
    }
    void TearDown() override {
        // The fixture's own references go before the count below, because a node still held here
        // would look like a leak.
        root.reset();
        holder.reset();
        button.reset();
        engine::resetProcessState();
        // A button kept alive by a timer or a pending callback would show up here as a count above
        // the baseline.
        EXPECT_EQ(engine::Node::liveCount(), baseline);
        Utils::setFactory(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::setConsoleLogging(true);
    }

    // --- The catalogue ---
    std::string iconAt(const std::string& target, int width, int height, engine::Color4B color) {
        // Registers the picture under `target` and returns its full address, ready to be put in
        // serveApps().
        server.route(target,
                     reply(200, "image/png", pngBytes(width, height, color, dir.path() + "scratch.png")));
        return server.url(target);
    }
    // Writes the JSON by hand, numbering the names from 1. Two addresses give entries "Game 1" and
    // "Game 2" joined by a comma, and an empty list gives an empty "apps" array. Addresses are not
    // escaped, so they must hold no quotes or backslashes.
    void serveApps(const std::vector<std::string>& iconURLs) {
        std::string list;
        for (std::size_t i = 0; i < iconURLs.size(); ++i)
            list += std::string(i ? ", " : "") + R"({"name": "Game )" + std::to_string(i + 1) +
                    R"(", "icon": ")" + iconURLs[i] + R"("})";
        server.route(kCatalogueTarget, reply(200, "application/json", R"({"apps": [)" + list + "]}"));
    }
    std::shared_ptr<MoreGamesData> catalogue() {
        // Made on first use without starting a refresh. A test that resets `data` gets a new
        // catalogue from the next call.
        if (!data) data = MoreGamesData::create(server.url(kCatalogueTarget));
        return data;
    }
    /// The catalogue after one refresh has settled.
    std::shared_ptr<MoreGamesData> refreshed() {
        catalogue()->refresh();
        // Settled means finished, not successful, so the caller still has to check isReady() or
        // hasError().
        EXPECT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
        return data;
    }
    // The cached file is named after the last part of the icon's address: "/i/a.png" becomes
    // "a.png". Icons in one list therefore need different file names here.
    std::string cached(const std::string& name) const { return dir.path() + "moregames-icons/" + name; }

    // --- The scene ---
    /// The button for the catalogue at (320, 480) of a running scene's root,
    /// inside a plain layer as a menu holds its buttons.
    void start(std::optional<bool> hideBanner = false) {
        button = MoreGamesUI::createButton(catalogue(), hideBanner);
        root = Layer::create();
        holder = Layer::create();
        root->addChild(holder);
        // Touches travel through responders, which are registered apart from the children, so
        // root, holder and button are linked both ways.
        root->addToTouchResponders(holder);
        button->setPosition(320, 480);
        holder->addChild(button);
        holder->addToTouchResponders(button);
        auto scene = engine::Scene::create();
        scene->addChild(root);
        root->enableTouchDispatching(true);
        director().runWithScene(scene);
        // This frame uses a little time before the test's own advances. The tests look at 2.9 s
        // and 3.1 s, leaving room around the 3 s check.
        director().stepFrame(engine::Director::kFrameInterval);
    }
    engine::Director& director() { return engine::Director::getInstance(); }
    void advance(double seconds) { director().advance(seconds); }
    void tap() {
        director().dispatchTouch(engine::TouchPhase::Began, {320, 480});
        director().dispatchTouch(engine::TouchPhase::Ended, {320, 480});
    }
    std::string imageFile() const { return button->getSprite()->getImageFile(); }
    // False also when no shadow exists yet, so a test that needs the shadow to exist must ask for
    // it separately.
    bool shadowShown() const { return button->getIconShadow() && button->getIconShadow()->isVisible(); }
    /// The button shows the plain image, without shadow.
    void expectPlain() const {
        EXPECT_EQ(imageFile(), "moregames/mg.png");
        EXPECT_FALSE(shadowShown());
        EXPECT_EQ(button->getContentSize(), (engine::Size{96, 96}));
    }
    /// The button shows app `index`'s icon of `width` x `height` filling 90 % of it.
    void expectIcon(int index, const std::string& file, float width, float height) const {
        EXPECT_EQ(button->getCurrentAppIndex(), index);
        EXPECT_EQ(imageFile(), cached(file));
        // The axes are scaled apart, so any icon becomes a square of 86.4 units. A 60 x 120 icon
        // gets 86.4 / 60 = 1.44 across and 86.4 / 120 = 0.72 up.
        const float sx = 0.9f * 96 / width;
        const float sy = 0.9f * 96 / height;
        EXPECT_FLOAT_EQ(button->getSprite()->getScaleX(), sx);
        EXPECT_FLOAT_EQ(button->getSprite()->getScaleY(), sy);
        // Guards the shadow's use below. A failure here leaves this helper but not the test that
        // called it.
        ASSERT_TRUE(shadowShown());
        EXPECT_FLOAT_EQ(button->getIconShadow()->getScaleX(), sx);
        EXPECT_FLOAT_EQ(button->getIconShadow()->getScaleY(), sy);
        EXPECT_EQ(button->getContentSize(), (engine::Size{96, 96}));  // the touch area stays
    }

    // Members are destroyed in reverse order, so the catalogue goes before the server and the
    // folder declared ahead of it.
    TestHttpServer server;
    TempWritableDir dir;
    std::shared_ptr<engine::RecordingAudioEngine> audio;
    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<MoreGamesData> data;
    // Carries the catalogue from the popup builder to the showPopup recorder.
    std::shared_ptr<const MoreGamesListing> builtFor;
    std::vector<ShownPopup> shown;
    MoreGamesButtonPtr button;
    LayerPtr root;
    LayerPtr holder;
    long baseline = 0;
};

}  // namespace

TEST_F(MoreGamesButtonTest, ReadyCatalogueShowsTheIconsInTurnFromThreeSecondsOn) {
    serveApps({iconAt("/i/a.png", 114, 114, {200, 0, 0, 255}), iconAt("/i/b.png", 60, 120, {0, 200, 0, 255}),
               iconAt("/i/c.png", 200, 100, {0, 0, 200, 255})});
    ASSERT_TRUE(refreshed()->isReady());
    start();

    advance(2.9);
    expectPlain();
    EXPECT_EQ(log->countPrefix("check More Games data ready"), 0);

    advance(0.2);
    EXPECT_EQ(log->count(kCheckTrue), 1);
    expectIcon(1, "a.png", 114, 114);
    EXPECT_EQ(button->getIconShadow()->getLocalZOrder(), 1000);
    // The shadow sits at the middle of the button, half of its 96 units each way.
    EXPECT_EQ(button->getIconShadow()->getPosition(), (engine::Vec2{48, 48}));

    advance(5);
    expectIcon(2, "b.png", 60, 120);
    advance(5);
    expectIcon(3, "c.png", 200, 100);
    advance(5);
    expectIcon(1, "a.png", 114, 114);
    // Fifteen seconds have passed since the first check, room for five more if it still ran every
    // 3 s.
    EXPECT_EQ(log->countPrefix("check More Games data ready"), 1);  // the check stopped

    // Off the scene and back: the check runs again and the turn goes on from the next app.
    holder->removeChild(button, false);
    // The fixture's reference keeps the detached button alive. Ten seconds would be two turns if
    // its timers ran off the scene, yet the index below is still 1.
    advance(10);
    holder->addChild(button);
    advance(2.9);
    EXPECT_EQ(button->getCurrentAppIndex(), 1);
    advance(0.2);
    EXPECT_EQ(log->count(kCheckTrue), 2);
    expectIcon(2, "b.png", 60, 120);
}

TEST_F(MoreGamesButtonTest, CatalogueInErrorIsRefreshedWithBackOffButNotDuringARefresh) {
    // Keeps the hanging request further down short: it ends as a failure after 1.5 s of real time.
    TestUtils::requestOptions().totalTimeoutMs = 1500;
    server.route(kCatalogueTarget, reply(500, "text/html", "down"));
    ASSERT_TRUE(refreshed()->hasError());
    start();

    // Two minutes of checks every 3 s: the waits after the failures double
    // from 3 s up to a minute (0, 3, 9, 21, 45, 93 s), not 40 more requests.
    for (int check = 1; check <= 40; ++check) {
        advance(3);
        // Requests take real time while the director's clock stands still, so each is left to
        // finish before the next check.
        ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
    }
    EXPECT_EQ(log->count(kCheckFalse), 40);
    // The delays are 3, 6, 12, 24 and 48 s, then 60 s as the cap. After the request at 93 s the
    // next is due at about 153 s, past the 120 s covered here.
    EXPECT_EQ(server.requestCount(kCatalogueTarget), 6);
    EXPECT_TRUE(data->hasError());
    EXPECT_FLOAT_EQ(data->getRetryDelay(), 60);

    // A refresh under way is left alone.
    Reply hang;
    hang.kind = Reply::Kind::Hang;
    server.route(kCatalogueTarget, hang);
    // Stops as soon as the due refresh starts, without pumping, so the request is still open for
    // the next check. Thirty checks are 90 s, more than the longest wait.
    for (int check = 0; check < 30 && !data->isRefreshing(); ++check) advance(3);
    ASSERT_TRUE(data->isRefreshing());
    advance(3);
    // The missing message shows that the button looked at isRefreshing() itself and did not call
    // refresh() again.
    EXPECT_EQ(log->count("More Games is already fetching data."), 0);
    ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
    EXPECT_EQ(server.requestCount(kCatalogueTarget), 7);
    EXPECT_FLOAT_EQ(data->getRetryDelay(), 60);

    // Once the server is back, the next due refresh makes it ready and the next check starts the turn.
    serveApps({iconAt("/i/a.png", 50, 50, {200, 0, 0, 255})});
    for (int check = 0; check < 30 && !data->isReady(); ++check) {
        advance(3);
        ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
    }
    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server.requestCount(kCatalogueTarget), 8);
    // The data is ready but the button has not changed, because the turn starts from a check and
    // not from the arrival of the data.
    expectPlain();
    advance(3.1);  // the check, then the frame that brings the decoded icon
    EXPECT_EQ(log->count(kCheckTrue), 1);
    expectIcon(1, "a.png", 50, 50);
}

TEST_F(MoreGamesButtonTest, IconsThatArrivedBeforeAFailedIconAreShownMeanwhile) {
    serveApps({iconAt("/i/a.png", 40, 40, {200, 0, 0, 255}), server.url("/i/missing.png"),
               iconAt("/i/c.png", 60, 30, {0, 0, 200, 255})});
    ASSERT_TRUE(refreshed()->hasError());  // one icon failing still ends the refresh in error
    ASSERT_EQ(data->getShownApps().size(), 2u);
    start();
    advance(3.1);
    EXPECT_EQ(log->count(kCheckFalse), 1);
    expectIcon(1, "a.png", 40, 40);
    advance(5);
    // The index counts the shown apps, not the catalogue's entries: c.png is third in the list but
    // second here.
    expectIcon(2, "c.png", 60, 30);

    // A later refresh that fails before any icon keeps them.
    server.route(kCatalogueTarget, reply(500, "text/html", "down"));
    data->refresh();
    ASSERT_TRUE(pumpUntil([&] { return !data->isRefreshing(); }));
    EXPECT_EQ(data->getShownApps().size(), 2u);
    advance(5);
    expectIcon(1, "a.png", 40, 40);
    tap();
    EXPECT_TRUE(shown.empty());  // the page waits for a ready catalogue
}

TEST_F(MoreGamesButtonTest, ListsWithoutAnIconThatLoadsKeepThePlainImage) {
    struct Case {
        const char* name;
        // Run when its case comes up, since it registers routes on the server as well as returning
        // the addresses.
        std::function<std::vector<std::string>(MoreGamesButtonTest&)> icons;
        /// Done to the ready catalogue's cache before the button starts.
        std::function<void(MoreGamesButtonTest&)> afterReady;
    };
    const Case cases[] = {
        {"no apps", [](MoreGamesButtonTest&) { return std::vector<std::string>{}; }, nullptr},
        {"an icon that is no picture",
         [](MoreGamesButtonTest& t) {
             t.server.route("/i/bad.png", reply(200, "image/png", "not a picture"));
             return std::vector<std::string>{t.server.url("/i/bad.png")};
         },
         nullptr},
        {"an icon wider than any picture the game decodes",
         [](MoreGamesButtonTest& t) {
             // One pixel over the limit on one side is enough for the decoder to refuse the
             // picture, while the file stays tiny.
             return std::vector<std::string>{
                 t.iconAt("/i/wide.png", engine::Image::kMaxDecodedSide + 1, 1, {1, 2, 3, 255})};
         },
         nullptr},
        {"an icon file removed after its download",
         [](MoreGamesButtonTest& t) {
             return std::vector<std::string>{t.iconAt("/i/gone.png", 40, 40, {9, 9, 9, 255})};
         },
         [](MoreGamesButtonTest& t) { std::filesystem::remove(t.cached("gone.png")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forces a new catalogue, so a case does not start with the previous one's apps.
        data.reset();
        shown.clear();
        serveApps(c.icons(*this));
        // Ready means that the downloads succeeded; whether a file decodes is found out later,
        // when the button tries to show it.
        ASSERT_TRUE(refreshed()->isReady());
        if (c.afterReady) c.afterReady(*this);
        start();

        advance(3.1);
        EXPECT_EQ(log->count(kCheckTrue), 1);
        // The shadow exists although it is hidden, so the turn did begin and found nothing to
        // show.
        ASSERT_TRUE(button->getIconShadow());
        expectPlain();
        advance(5);
        expectPlain();

        // The page still opens; it tells the player what it has.
        tap();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].catalogue, data);

        // The next case calls start() again, so the old scene must be gone first, and the log is
        // cleared so that one check is counted afresh.
        root.reset();
        holder.reset();
        button.reset();
        director().reset();
        log->clear();
    }
}

TEST_F(MoreGamesButtonTest, TheTurnSkipsAnIconThatDoesNotLoad) {
    server.route("/i/bad.png", reply(200, "image/png", "not a picture"));
    serveApps({server.url("/i/bad.png"), iconAt("/i/good.png", 80, 40, {0, 0, 200, 255})});
    ASSERT_TRUE(refreshed()->isReady());
    start();

    advance(3.1);
    // The bad file did download, so it keeps place 1 in the list and the good icon is number 2.
    // The turn passes over it at once, and the next turn wraps round to 2 again.
    expectIcon(2, "good.png", 80, 40);
    advance(5);
    expectIcon(2, "good.png", 80, 40);
}

TEST_F(MoreGamesButtonTest, ClickBeforeReadySaysTheGamesAreDownloadingOnceASecond) {
    server.route(kCatalogueTarget, reply(200, "application/json", R"({"apps": []})"));
    // Started without refreshed(), so the catalogue is neither ready nor in error.
    start();

    tap();
    ASSERT_EQ(MessageUtils::messages().size(), 1u);
    const DialogTexts& message = MessageUtils::messages()[0];
    EXPECT_EQ(message.title, "More Games");
    EXPECT_EQ(message.message, "Downloading More Games! Please try again later.");
    EXPECT_EQ(message.buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"sfx/common/bottom icon click.mp3"});
    EXPECT_TRUE(shown.empty());

    // The second tap comes 0.9 s after the first and is ignored. The third comes at 1.1 s and is
    // answered, so the ignored tap did not restart the second.
    advance(0.9);
    tap();
    EXPECT_EQ(MessageUtils::messages().size(), 1u);
    advance(0.2);
    tap();
    EXPECT_EQ(MessageUtils::messages().size(), 2u);
    EXPECT_EQ(server.requestCount(), 0);  // a catalogue that never failed is not asked again
}

TEST_F(MoreGamesButtonTest, ClickWhenReadyOpensThePageOverTheScenesRootOnceASecond) {
    serveApps({iconAt("/i/a.png", 57, 57, {200, 0, 0, 255})});
    ASSERT_TRUE(refreshed()->isReady());
    const std::optional<bool> hideBanner[] = {true, false, std::nullopt};
    for (std::optional<bool> hide : hideBanner) {
        SCOPED_TRACE(hide ? (*hide ? "hide" : "keep") : "absent");
        shown.clear();
        start(hide);

        // Tapped before the first 3 s check, so the click must ask the catalogue itself whether it
        // is ready.
        tap();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].parent, root.get());  // not the layer that holds the button
        EXPECT_EQ(shown[0].catalogue, data);
        EXPECT_EQ(shown[0].needHideBannerAd, hide);
        advance(0.5);
        tap();
        EXPECT_EQ(shown.size(), 1u);
        // The ignored tap must not fall back to the "downloading" message either.
        EXPECT_TRUE(MessageUtils::messages().empty());

        root.reset();
        holder.reset();
        button.reset();
        director().reset();
    }
}

TEST_F(MoreGamesButtonTest, DrawnFirstPlainThenWithTheIconFillingNinetyPercent) {
    const engine::Color4B magenta{255, 0, 255, 255};
    serveApps({iconAt("/i/a.png", 114, 114, magenta)});
    ASSERT_TRUE(refreshed()->isReady());
    start();
    const char* keep = std::getenv("SALON_KEEP_RENDERS");  // a folder to look at the pictures in
    auto render = [&](const std::string& name) {
        const std::string path = dir.path() + name;
        EXPECT_TRUE(director().saveScreenshot(path));
        // The folder must already exist, as copy_file does not create it and throws when the copy
        // fails.
        if (keep)
            std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        return engine::Image::createFromFile(path);
    };
    /// Width of the box holding every pixel of the icon's colour (the
    /// shadow's frame covers its edges, not its corners), in design units.
    auto iconWidth = [&](const engine::Image& frame) {
        // Starting values that no pixel matches leave right below left, which is read as width 0.
        int left = frame.getWidth(), right = -1;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x) {
                engine::Color4B c = frame.colorAt(x, y);
                // The limits are loose so that pixels slightly blended with the shadow or smoothed
                // at the edge still count as magenta.
                if (c.r > 200 && c.g < 60 && c.b > 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        // Both end columns belong to the box, hence the 1. In a frame 1280 pixels wide, 172
        // matching columns give 172 * 640 / 1280 = 86 units.
        return right < left ? 0.0f : (right - left + 1) * 640.0f / frame.getWidth();
    };

    engine::ImagePtr plain = render("more-games-button-plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(iconWidth(*plain), 0);

    advance(3.1);
    engine::ImagePtr withIcon = render("more-games-button-icon.png");
    ASSERT_TRUE(withIcon);
    // The aim is 86.4 units; the margin of 2 takes up rounding to whole pixels and the shadow over
    // the edges.
    EXPECT_NEAR(iconWidth(*withIcon), 0.9 * 96, 2.0);
}
