// SPDX-License-Identifier: MIT
// The makeup station: its node tree, the face layer with its scratch layers,
// the painting tools, the sidebars, the record on leaving and the snapshot's
// return on a later visit.
#include "scenes/scene_makeup.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/config_bench.h"
#include "content/config_menu.h"
#include "content/config_model.h"
#include "content/config_popup.h"
#include "content/config_sidebar_ingame.h"
#include "content/config_tools.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Translation.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/StationFrame.h"
#include "scenes/scene_dress.h"
#include "scenes/scene_home.h"
#include "scenes/scene_map.h"
#include "services/AdsPopupManager.h"
#include "services/Utils.h"
#include "toolkit/AskThenAct.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/SpriteLayer.h"
#include "toolkit/ToolLayer.h"

namespace scene_makeup {

namespace {

// Kept across visits, as the player left them.
int s_lashColour = 1;
int s_blusherColour = 1;
int s_previousPen = 0;  // 0: none
const bool s_coloursReset = engine::registerProcessReset([] {
    s_lashColour = 1;
    s_blusherColour = 1;
    s_previousPen = 0;
});

constexpr const char* kMusic = "sfx/bgs/2.mp3";
constexpr const char* kEntrySound = "sfx/makeup/1.mp3";
constexpr const char* kMediumBrush = "dot-medium.png";
constexpr const char* kSmallBrush = "dot-small.png";
/// The lash brushes': wide enough that one pass along the lid lays a whole
/// eye's lashes in place of her natural ones.
constexpr const char* kLargeBrush = "dot-large.png";
constexpr const char* kResetIcon = "menu/18.png";
// Longer than the bench's return in onEnter, whose two times of 0.5 and 1.0 add up to 1.5.
constexpr float kTouchLockTime = 1.7f;
constexpr float kResetAnswerDelay = 0.2f;
constexpr int kBenchPages = 8;

// The pattern must take exactly one int. snprintf cuts a longer result to 159 characters and still
// ends it with a zero, so a very long path would come back shortened rather than overrun the
// buffer.
std::string formatted(const char* pattern, int a) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// The numbers fill the pattern from left to right: "makeup/eyebrow/%d/%d.png" with 2 and 3 gives
// makeup/eyebrow/2/3.png, which is folder 2, colour 3.
std::string formatted(const char* pattern, int a, int b) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

/// Her natural brows, by girl id.
std::string naturalBrows() {
    // The place in the table is the girl id less one; the file number inside each folder follows
    // no rule, so it can't be computed from the id.
    static const std::array<const char*, 4> brows = {"makeup/eyebrow/1/3.png", "makeup/eyebrow/2/2.png",
                                                     "makeup/eyebrow/3/3.png", "makeup/eyebrow/4/4.png"};
    // An id outside 1 to 4 is taken as 1, which keeps the index below within 0 to 3.
    const int id = (__G__GirlId >= 1 && __G__GirlId <= 4) ? __G__GirlId : 1;
    return brows[static_cast<size_t>(id - 1)];
}

// Hair styles 1 to 4 double as the girls' own hair: girl 3 starts with makeup/hair/3.png, and both
// the menu's reset and the sidebar's reset item return to it.
int defaultHair() {
    return __G__GirlId;
}
int defaultPupil() {
    return __G__GirlId;
}

/// A scratch layer of the face: it holds its scratch image only while on
/// screen and takes up the image it was made with when it comes back.
class FaceScratchLayer : public ScratchLayer {
public:
    // Only the name is stored. The image is loaded by the first setScratchImage or, failing that,
    // by onEnter.
    explicit FaceScratchLayer(std::string initialImage) : m_initialImage(std::move(initialImage)) {}
    std::string describe() const override { return "FaceScratchLayer"; }

    /// The image it holds now ("" while it holds none).
    const std::string& imageName() const { return m_imageName; }

    /// Mode, image (let go of the previous one), set-up again and, when asked, a reset.
    void setScratchImage(bool scratchOutMode, const std::string& image, bool doReset) {
        // Mode and sprite have to be in place before setupScratch, which is handed neither of
        // them. Colour picks come here with doReset false; the menu's reset passes true for brows
        // and lashes.
        scratchOut = scratchOutMode;
        scratchSprite = engine::Sprite::create(image);
        // The name stays empty when the image could not be loaded, so imageName never reports an
        // image the layer doesn't hold.
        m_imageName = scratchSprite ? image : "";
        setupScratch(false);
        if (doReset) reset();
    }

    void onEnter() override {
        if (runReplacement(&Replacements::onEnter)) return;
        ScratchLayer::onEnter();
        // A new layer gets its image from MakeupRoot before it is added to the face, so it skips
        // this branch. A layer of a reused snapshot lost its sprite in onExit and loads the
        // initial image here, not the last colour that was picked.
        if (!scratchSprite) {
            scratchSprite = engine::Sprite::create(m_initialImage);
            m_imageName = scratchSprite ? m_initialImage : "";
            setupScratch(false);
        }
    }
    void onExit() override {
        if (runReplacement(&Replacements::onExit)) return;
        ScratchLayer::onExit();
        // A null sprite is also the sign by which onEnter knows that it has to load again.
        scratchSprite.reset();
        m_imageName.clear();
        engine::logMessage("cleanup the scratch layer (tag %d) on exit", getTag());
    }

private:
    // Fixed at construction; setScratchImage changes m_imageName but leaves this alone.
    std::string m_initialImage;
    std::string m_imageName;
};
using FaceScratchPtr = std::shared_ptr<FaceScratchLayer>;

struct ScratchSpec {
    int tag;
    const char* image;  // nullptr: her natural brows
    // True in the table only for brows and lashes, the two layers that begin with her natural
    // look; onResetAnswer puts the same two back into this mode.
    bool scratchOut;
    // In the face's own coordinates. onEnter adds half the layer's size, because a layer is placed
    // by its centre.
    engine::Vec2 bottomLeft;
    int z;
};

// The z values interleave with the children of buildFaceChildren: eye shadow 1, eye whites 2,
// shadow highlight 4, pupil 7, eyeliner 8, lashes 9, brows 10, hair 20. Moving a layer past one of
// these changes what covers what, for instance a pupil drawn over the eyeliner.
const std::array<ScratchSpec, 9> kScratchLayers = {{
    {Eyebrow, nullptr, true, {228, 562}, 10},
    {Eyelash, "makeup/eyelash/0.png", true, {215, 499}, 9},
    {Eyeline, "makeup/eyeline/1/1.png", false, {237, 531}, 8},
    {Eyeshadow, "makeup/eyeshadow/1.png", false, {211, 499}, 1},
    {EyeshadowHL, "makeup/eyeshadow/eyeshadowhl.png", false, {211, 499}, 4},
    {Lips, "makeup/lipstick/1/1.png", false, {314, 376}, 10},
    {LipHL, "makeup/lipstick/lipHL.png", false, {316, 376}, 11},
    {Blusher, "makeup/blusher/1/1.png", false, {214, 332}, 1},
    {BlusherHL, "makeup/blusher/blushHL.png", false, {214, 332}, 3},
}};

/// What a pick in an image sidebar changes.
struct ImageCategory {
    // Tag of the face child to change; the pick handler also decides by it which mark to set.
    int child;
    // Pattern with one %d for the item number. Being a plain pointer, it has to outlive the pick
    // handlers that copy this struct; bindTools passes string literals.
    const char* icons;
    // Items run from 1 to this number, both included.
    int last;
    const char* image;
};

/// What a pick in a colour sidebar changes.
enum class Colours { EyebrowPencil, EyelinerBox, Eyeshadow, LashBox, Blusher, Lipstick };

struct ScratchCategory {
    // Decides in applyColour which layer, folder and side effects a colour has.
    Colours kind;
    int number;  // the pencil, box or lipstick number k (1 where there is one tool)
    int layer;
    // Pattern with one %d for the colour. The four eyebrow pencils share one set of icons, and so
    // do the four eyeliner boxes, while the painted images differ by number.
    std::string icons;
    int last;
};

/// How a tool paints one scratch layer: whether it erases, with the medium
/// brush (else the small one), the stroke's opacity, and whether it erases
/// before it paints.
struct Stroke {
    int layer;
    bool erase;
    bool medium;
    float opacity;
    bool eraseFirst;
    bool large = false;  ///< the large brush instead of the medium or small one
};

class MakeupRoot : public Layer {
public:
    explicit MakeupRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "MakeupRoot"; }

    void build();

    // --- Node events and touches ---
    void onEnter() override;
    void onExit() override;
    // During the opening only new touches are refused; later phases still reach Layer.
    bool onTouch(engine::TouchPhase phase, float x, float y) override;

    // --- The scene's operations ---
    /// Forward to her dress-up, with the record first.
    void onForward();
    /// To the map, with the record first.
    void onMap();
    /// The menu's reset: asks, and on "Yes" starts the face over.
    void onReset();
    /// The photo of background and figure.
    void onScreenshot();
    /// Copies the marks into her record and keeps the face as the snapshot.
    void RecordMakeup();
    /// Slides the sidebar in or out (animated), or shifts it at once.
    void toggleSidebar(bool show, bool atOnce = false);
    /// Fills the sidebar with `icons` items first..last and, when wanted, the reset item.
    void reloadSidebar(const std::string& icons, int first, int last,
                       const config_sidebar::SidebarLayer::PickHandler& pick, bool withResetItem);
    /// A tool whose sidebar replaces the image of a face child.
    void configSidebarForImageReplacing(ToolLayer* tool, const ImageCategory& category);
    /// A tool whose sidebar chooses the colour a scratch layer is painted with.
    void configSidebarForScratch(ToolLayer* tool, const ScratchCategory& category);
    /// Mode and image of a face scratch layer, and a reset when asked.
    void setScratchImage(int layer, bool scratchOutMode, const std::string& image, bool doReset);

private:
    void buildFaceChildren(bool withEverything);
    void addAccessory(int tag, const std::string& image, engine::Vec2 bottomLeft, int z, bool shown);
    void attachFace();
    void bindTools();
    // The tools' own actions, each for the tool numbered `number` of its kind.
    void cleanBrows(int number);
    void penDown(int number);
    void penUp(int number);
    void cleanLashes(int number);
    void lashBrush(int number);
    void blusherBrush(int number);
    void onResetAnswer(const std::string& answer);
    void countPick();
    /// The colour c of `category`: image, scratch-in, no reset, and its side effects.
    void applyColour(const ScratchCategory& category, int c);
    /// The lash colour box and the four lash brushes in colour c.
    void showLashToolImages(int c);
    /// Paints (or erases) `layer` with `tool`, the stroke's measure going to the log;
    /// `large` takes the large brush instead of the medium or small one.
    void scratchWith(const ToolLayerPtr& tool, int layer, bool erase, bool medium, float opacity,
                     bool eraseFirst, bool large = false);
    void hideSidebarOnMove(const ToolLayerPtr& tool);
    void showImage(int child, const std::string& image);
    void hide(int child);
    /// Hair style `n`, with its strands over the ears where it covers them.
    void showHair(int n);
    FaceScratchPtr scratch(int tag) const;
    ToolLayerPtr tool(int page, int index) const { return m_bench->getTool(page, index); }

    bool m_fromMap;
    bool m_touchLocked = true;
    bool m_reusedSnapshot = false;
    LayerPtr m_background;
    SpriteLayerPtr m_figure;
    SpriteLayerPtr m_face;
    BenchLayerPtr m_bench;
    LayerPtr m_sidebarWrapper;
    config_sidebar::SidebarLayerPtr m_sidebar;
    MenuLayerPtr m_menu;
    engine::SpritePtr m_mediumBrush;
    engine::SpritePtr m_smallBrush;
    engine::SpritePtr m_largeBrush;
    // Holds hair, earring and necklace only. Painted layers and the pupil have no mark here; they
    // stay on the face that is kept as the snapshot.
    MakeupMarks m_marks;
    // Compared with the touched tool to see whether the list can stay as it is; never followed as
    // a pointer.
    ToolLayer* m_currentTool = nullptr;  // the tool whose items the sidebar holds
    // The colour last picked for m_currentTool. It is emptied whenever another tool takes the
    // sidebar, so going from pencil 1 to pencil 2 and back starts pencil 1 at colour 1 again.
    std::optional<int> m_pickedItem;
    // Picks in this visit, in both kinds of sidebar; the reset item doesn't count.
    int m_choices = 0;
    // Entry k - 1 is true from the moment eyeliner box k applies a colour until a pen is lifted.
    std::array<bool, 4> m_boxMarked{};
};

/// A tool's "normal" image replaced, and shown unless another state shows.
void showToolImage(const ToolLayerPtr& tool, const std::string& image) {
    tool->setStateSprite(image, "normal");
    // An empty state name counts as "normal". Setting the current state once more makes a tool in
    // its normal state take the new image at once, while a tool in another state keeps its look
    // until it returns to normal.
    const std::string state = tool->getState().empty() ? "normal" : tool->getState();
    tool->setState(state);
}

// --- Building ---

void MakeupRoot::build() {
    const engine::Vec2 figureShift = __G__iOSValue<engine::Vec2>({-50, 70}, {-55, 100}, {0, 100});

    // 1. Background and figure.
    m_background = Layer::create();
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition(0, 0);
    m_background->touchThroughTransparent = true;
    auto backdrop = engine::Sprite::create(__G__iOSValue<std::string>("backgrounds/background-5-3.png",
                                                                      "backgrounds/background-5-2.png",
                                                                      "backgrounds/background-5-1.png"));
    if (backdrop) {
        backdrop->setPosition(__G__visibleCenter.x, __G__visibleCenter.y);
        m_background->addChild(backdrop, 0, kBackgroundImageTag);
    }

    auto skin = engine::Sprite::create(formatted("spa/spa-skin-color-%d.png", __G__GirlId));
    auto bra = engine::Sprite::create("spa/bra.png");
    engine::Size figureSize{600, 900};
    if (skin) figureSize = {skin->getContentSize().width + 58, skin->getContentSize().height};
    m_figure = SpriteLayer::create(figureSize.width, figureSize.height);
    m_figure->touchThroughTransparent = true;
    for (auto [image, x, z, tag] :
         {std::tuple{skin, 58.0f, 1, kSkinTag}, std::tuple{bra, 153.0f, 2, kBraTag}}) {
        if (!image) continue;
        image->setAnchorPoint({0, 0});
        image->setPosition(x, 0);
        m_figure->addChild(image, z, tag);
    }
    m_figure->setPosition(__G__canvasCenter.x + figureShift.x, __G__canvasCenter.y + figureShift.y);
    m_figure->setScale(__G__iOSValue(0.95f, 1.0f, 1.0f));
    m_background->addChild(m_figure, 10, kFigureTag);
    m_background->addToTouchResponders(m_figure);

    // 2. The face: the snapshot of an earlier visit, or a new one.
    m_face = std::dynamic_pointer_cast<SpriteLayer>(__G__GirlMakeup);
    m_reusedSnapshot = m_face != nullptr;
    if (!m_face) {
        m_face = SpriteLayer::create(figureSize.width, figureSize.height);
        m_face->setAnchorPoint({0, 0});
        m_face->setPosition(0, 0);
    }
    buildFaceChildren(!m_reusedSnapshot);
    if (!m_reusedSnapshot) attachFace();

    // 3. The bench, the sidebar, the menu and the touch chain.
    m_bench = config_bench::createMakeupBench();
    StationFrame frame =
        buildStationFrame(*this, m_background, m_bench,
                          {.onMap = [this] { onMap(); },
                           .onForward = [this] { onForward(); },
                           .onReset = [this] { onReset(); },
                           .onScreenshot = [this] { onScreenshot(); },
                           .onPaged =
                               [this] {
                                   toggleSidebar(false);
                                   engine::TextureCache::getInstance().removeUnusedTextures();
                               }},
                          true);
    m_menu = frame.menu;
    m_sidebarWrapper = frame.sidebarWrapper;
    m_sidebar = frame.sidebar;
}

void MakeupRoot::addAccessory(int tag, const std::string& image, engine::Vec2 bottomLeft, int z, bool shown) {
    // A child with the same tag goes first, so a face can be given its accessories again without
    // ending up with two of them.
    m_face->removeChildByTag(tag);
    auto sprite = engine::Sprite::create(image);
    // An empty sprite stands in for an image that can't be loaded. showImage finds its target by
    // tag and does nothing when there is none, so without this child later picks would have no
    // effect.
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(bottomLeft.x, bottomLeft.y);
    sprite->setVisible(shown);
    m_face->addChild(sprite, z, tag);
}

void MakeupRoot::buildFaceChildren(bool withEverything) {
    if (withEverything) {
        const config_model::EyeWhites own = config_model::eyeWhites(__G__GirlId);
        auto whites = engine::Sprite::create(own.image);
        if (whites) {
            whites->setAnchorPoint({0, 0});
            whites->setPosition(own.x, own.y);
            m_face->addChild(whites, 2, kEyeWhites);
        }
        auto pupil = engine::Sprite::create(formatted("makeup/pupil/%d.png", defaultPupil()));
        if (pupil) {
            pupil->setAnchorPoint({0, 0});
            pupil->setPosition(280, 534);
            m_face->addChild(pupil, 7, Pupil);
        }
    }
    // The snapshot lost these when it was recorded; they come back from the record.
    addAccessory(Hair, formatted("makeup/hair/%d.png", defaultHair()), {39, 0}, 20, true);
    addAccessory(Earrings, "makeup/earrings/1.png", {158, 302}, 25, false);
    addAccessory(Necklace, "makeup/necklace/1.png", {269, 29}, 19, false);
    // Above the earrings, so that loose hair falls over their hooks.
    addAccessory(HairFront, "", {146, 452}, 26, false);
    showHair(defaultHair());
}

void MakeupRoot::attachFace() {
    m_face->setScale(1);
    m_face->setRotation(0);
    m_face->setAnchorPoint({0, 0});
    m_face->setPosition(0, 0);
    m_face->touchThroughTransparent = true;
    m_figure->addChild(m_face, kFigureZ, kFaceTag);
    m_figure->addToTouchResponders(m_face);
}

FaceScratchPtr MakeupRoot::scratch(int tag) const {
    return std::dynamic_pointer_cast<FaceScratchLayer>(m_face->getChildByTag(tag));
}

void MakeupRoot::showImage(int child, const std::string& image) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(m_face->getChildByTag(child));
    if (!sprite) return;
    // Setting the image also makes the child visible, which is how hidden earrings or a necklace
    // appear on the first pick.
    sprite->setTexture(image);
    sprite->setVisible(true);
}

void MakeupRoot::hide(int child) {
    if (auto node = m_face->getChildByTag(child)) node->setVisible(false);
}

void MakeupRoot::showHair(int n) {
    // Style 5 shows makeup/hair/5.png and, if that file exists, makeup/hair_front/5.png. Every
    // change of hair should come through here; setting the Hair child alone would leave the
    // strands of the previous style over the ears.
    showImage(Hair, formatted("makeup/hair/%d.png", n));
    const std::string front = formatted("makeup/hair_front/%d.png", n);
    if (engine::FileUtils::getInstance().isFileExist(front))
        showImage(HairFront, front);
    else
        hide(HairFront);  // the ears are free
}

// --- Entering and leaving ---

void MakeupRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    // 1. Working marks.
    m_marks = {};
    // 2. Music and 3. advertising.
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->showBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    // 4. The welcome and 5. the brushes, new on every visit.
    audio->playEffect(kEntrySound);
    m_mediumBrush = engine::Sprite::create(kMediumBrush);
    m_smallBrush = engine::Sprite::create(kSmallBrush);
    m_largeBrush = engine::Sprite::create(kLargeBrush);

    // 6. The face.
    if (m_reusedSnapshot) {
        attachFace();
        if (__G__GirlDress.Hair) {
            showHair(*__G__GirlDress.Hair);
            m_marks.Hair = __G__GirlDress.Hair;
        }
        if (__G__GirlDress.Earring) {
            showImage(Earrings, formatted("makeup/earrings/%d.png", *__G__GirlDress.Earring));
            m_marks.Earring = __G__GirlDress.Earring;
        }
        if (__G__GirlDress.Necklace) {
            showImage(Necklace, formatted("makeup/necklace/%d.png", *__G__GirlDress.Necklace));
            m_marks.Necklace = __G__GirlDress.Necklace;
        }
    } else {
        for (const ScratchSpec& s : kScratchLayers) {
            const std::string image = s.image ? s.image : naturalBrows();
            auto layer = std::make_shared<FaceScratchLayer>(image);
            layer->setScratchImage(s.scratchOut, image, false);
            const engine::Size size = layer->getContentSize();
            layer->setPosition(s.bottomLeft.x + size.width / 2, s.bottomLeft.y + size.height / 2);
            m_face->addChild(layer, s.z, s.tag);
            layer->reset();
        }
        // Earrings and necklace wait for this visit's picks.
        m_marks.Hair = defaultHair();
    }

    // 7. The tools. The lash colour outlives the visit, and the lash tools
    // show the colour their strokes paint.
    bindTools();
    if (s_lashColour != 1) showLashToolImages(s_lashColour);
    // 8. The sidebar out of sight.
    toggleSidebar(false, true);
    // 9. The next button hops.
    if (ToolLayerPtr next = tool(8, 3))
        next->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0f, {0, 0}, 20, 1)));
    // 10. The bench shows its last page, then runs back to the first.
    m_bench->currentPage = kBenchPages;
    m_bench->setContentOffset({-m_bench->viewLength() * (kBenchPages - 1), 0});
    BenchLayer* bench = m_bench.get();
    m_bench->setContentOffsetAfter(
        0.5f,
        [bench] {
            bench->currentPage = 1;
            return engine::Vec2{0, 0};
        },
        1.0f);
    // 11. Touches wait until the bench has come back.
    m_touchLocked = true;
    scheduleOnce([this](float) { m_touchLocked = false; }, kTouchLockTime, "unlockTouches");
    // 12. A fresh count and clean colour boxes; the eyeliner starts clean.
    m_choices = 0;
    m_boxMarked = {};
    s_previousPen = 0;
}

void MakeupRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    m_mediumBrush.reset();
    m_smallBrush.reset();
    m_largeBrush.reset();
    // The face lives on only as the snapshot: it leaves this scene's figure and its chain.
    if (m_face && m_figure) {
        m_figure->removeFromTouchResponders(m_face);
        m_face->removeFromParent(false);
    }
}

bool MakeupRoot::onTouch(engine::TouchPhase phase, float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouch, phase, x, y)) return *r;
    // Move and end phases pass, so a touch is not cut off halfway by the lock.
    if (m_touchLocked && phase == engine::TouchPhase::Began) return false;
    return Layer::onTouch(phase, x, y);
}

void MakeupRoot::RecordMakeup() {
    std::vector<std::shared_ptr<engine::Node>> accessories;
    // The same four tags that buildFaceChildren creates again for a snapshot. An accessory added
    // to one list has to be added to the other.
    for (int tag : {Hair, HairFront, Earrings, Necklace})
        if (auto child = m_face->getChildByTag(tag)) accessories.push_back(child);
    ::RecordMakeup(m_marks, m_face, accessories);
}

void MakeupRoot::onForward() {
    // Permission comes first: a refused request returns before anything is recorded. Once it is
    // granted the pick handlers see isLeaving and stop, so face and marks stay as recorded. The
    // record has to precede the change of scene, since onExit takes the face off the figure.
    if (!Layer::requestLeave(this)) return;
    RecordMakeup();
    routes::changeScene(config_preload::dress, [] { return scene_dress::create(); });
}

void MakeupRoot::onMap() {
    if (!Layer::requestLeave(this)) return;
    RecordMakeup();
    routes::changeScene(config_preload::map, [] { return scene_map::create(); });
}

// --- Reset and photo ---

void MakeupRoot::onReset() {
    // The going-ahead answer shows the reset button's own picture.
    DialogTexts texts{N_("Reset"),
                      N_("Are you sure you want to reset and start over?"),
                      {N_("Yes"), N_("Cancel")},
                      "menu/9.png"};
    askThenAct(*this, texts, kResetAnswerDelay, "resetAnswer",
               [this](const std::string& event) { onResetAnswer(event); });
}

void MakeupRoot::onResetAnswer(const std::string& answer) {
    // Any other event, such as the one for "Cancel", changes nothing; neither does a "Yes" that
    // arrives once the scene is being left.
    if (answer != "alertViewYes" || Layer::isLeaving(this)) return;
    toggleSidebar(false);
    showHair(defaultHair());
    showImage(Pupil, formatted("makeup/pupil/%d.png", defaultPupil()));
    hide(Earrings);
    hide(Necklace);
    // A pencil or cleaner may have swapped the image and the mode, so brows and lashes get both
    // back before the reset.
    setScratchImage(Eyebrow, true, naturalBrows(), true);
    setScratchImage(Eyelash, true, "makeup/eyelash/0.png", true);
    // These layers are only reset; they keep the image and mode they had. The next tool touched
    // loads its own colour where it has one.
    for (int tag : {Eyeline, Eyeshadow, EyeshadowHL, Lips, LipHL, Blusher, BlusherHL})
        if (auto layer = scratch(tag)) layer->reset();
    // The marks now agree with what is on the face. m_pickedItem is left alone, so the tool in use
    // goes on with its last colour.
    m_marks = {defaultHair(), std::nullopt, std::nullopt};
}

void MakeupRoot::onScreenshot() {
    const float scale = m_figure->getScale();
    const engine::Vec2 position = m_figure->getPosition();
    const float offset = __G__iOSValue(70.0f, 100.0f, 100.0f);
    m_figure->setScale(__G__iOSValue(1.1f, 1.0f, 1.0f));
    m_figure->setPosition(position.x, position.y - offset);
    const engine::Size size = __G__canvasSize;
    auto picture = engine::RenderTexture::create(static_cast<int>(std::lround(size.width)),
                                                 static_cast<int>(std::lround(size.height)));
    picture->drawNode(*m_background);
    m_figure->setScale(scale);
    m_figure->setPosition(position.x, position.y);
    m_menu->showPopup([picture](const routes::Dismiss& dismiss) {
        return config_popup::createSaveImage(picture, dismiss);
    });
}

// --- The sidebar ---

void MakeupRoot::toggleSidebar(bool show, bool atOnce) {
    // onEnter takes the immediate way, so that no slide is seen as the scene opens; the other
    // callers animate.
    if (atOnce)
        config_sidebar_ingame::toggleSidebarAtOnce(m_sidebarWrapper, show);
    else
        config_sidebar_ingame::toggleSidebar(m_sidebarWrapper, show);
}

void MakeupRoot::reloadSidebar(const std::string& icons, int first, int last,
                               const config_sidebar::SidebarLayer::PickHandler& pick, bool withResetItem) {
    if (!m_sidebar) return;
    m_sidebar->clear();
    for (int n = last; n >= first; --n) m_sidebar->addItem(formatted(icons.c_str(), n), n, pick);
    if (withResetItem) m_sidebar->addItem(kResetIcon, kResetItemTag, pick);
    m_sidebar->scanThroughAnimate(0.1f, 0.3f);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void MakeupRoot::countPick() {
    ++m_choices;
    // A voice on picks 3, 6, 9 and so on. The range starts at 2 because sfx/makeup/1.mp3 is the
    // entry sound.
    if (m_choices % 3 != 0) return;
    const int voice = engine::randomInt(2, 12);
    engine::AudioEngine::getInstance()->playEffect(formatted("sfx/makeup/%d.mp3", voice));
}

void MakeupRoot::configSidebarForImageReplacing(ToolLayer* tool, const ImageCategory& category) {
    toggleSidebar(true);
    // The same tool again only slides the sidebar back in; its items and their handlers are still
    // right.
    if (m_currentTool == tool) return;
    m_currentTool = tool;
    m_pickedItem.reset();
    // The handler runs long after this call, when the caller's temporary is gone, so it needs its
    // own copy.
    const ImageCategory c = category;
    reloadSidebar(
        c.icons, 1, c.last,
        [this, c](Layer* item, engine::Vec2) {
            if (Layer::isLeaving(this)) return;  // the face is being recorded
            const int n = item->getTag();
            if (n == kResetItemTag) {
                // Hair and pupil go back to the girl's defaults, while jewellery is taken off and
                // its mark emptied. The return after the switch keeps a reset from being counted
                // as a pick.
                switch (c.child) {
                    case Hair:
                        showHair(defaultHair());
                        m_marks.Hair = defaultHair();
                        break;
                    case Pupil:
                        showImage(Pupil, formatted("makeup/pupil/%d.png", defaultPupil()));
                        break;
                    case Earrings:
                        hide(Earrings);
                        m_marks.Earring.reset();
                        break;
                    case Necklace:
                        hide(Necklace);
                        m_marks.Necklace.reset();
                        break;
                    default:
                        break;
                }
                return;
            }
            if (c.child == Hair)
                showHair(n);
            else
                showImage(c.child, formatted(c.image, n));
            // The mark follows the image, since the marks are what gets recorded. A pupil needs
            // none because it stays on the snapshot.
            if (c.child == Hair) m_marks.Hair = n;
            if (c.child == Earrings) m_marks.Earring = n;
            if (c.child == Necklace) m_marks.Necklace = n;
            countPick();
        },
        true);
}

void MakeupRoot::setScratchImage(int layer, bool scratchOutMode, const std::string& image, bool doReset) {
    // Without such a layer on the face the call does nothing.
    if (auto s = scratch(layer)) s->setScratchImage(scratchOutMode, image, doReset);
}

void MakeupRoot::applyColour(const ScratchCategory& category, int c) {
    const int k = category.number;
    switch (category.kind) {
        case Colours::EyebrowPencil:
            setScratchImage(Eyebrow, false, formatted("makeup/eyebrow/%d/%d.png", k, c), false);
            break;
        case Colours::EyelinerBox:
            setScratchImage(Eyeline, false, formatted("makeup/eyeline/%d/%d.png", k, c), false);
            m_boxMarked[static_cast<size_t>(k - 1)] = true;
            break;
        case Colours::Eyeshadow:
            setScratchImage(Eyeshadow, false, formatted("makeup/eyeshadow/%d.png", c), false);
            break;
        case Colours::LashBox: {
            setScratchImage(Eyelash, false, formatted("makeup/eyelash/1/%d.png", c), false);
            s_lashColour = c;
            showLashToolImages(c);
            break;
        }
        case Colours::Blusher:
            setScratchImage(Blusher, false, formatted("makeup/blusher/1/%d.png", c), false);
            s_blusherColour = c;
            break;
        case Colours::Lipstick: {
            setScratchImage(Lips, false,
                            formatted(k == 1 ? "makeup/lipstick/1/%d.png" : "makeup/lipstick/2/%d.png", c),
                            false);
            const std::string prefix = k == 1 ? "makeup/tools/lipstick/1/" : "makeup/tools/lipstick/2/";
            if (ToolLayerPtr stick = tool(7, 2 + k)) showToolImage(stick, prefix + formatted("%d.png", c));
            break;
        }
    }
}

void MakeupRoot::showLashToolImages(int c) {
    const std::string prefix = "makeup/tools/eyelash/";
    if (ToolLayerPtr box = tool(5, 3)) showToolImage(box, prefix + formatted("%d/1.png", c));
    for (int j = 1; j <= 4; ++j)
        if (ToolLayerPtr brush = tool(5, 3 + j))
            showToolImage(brush, prefix + formatted("%d/%d.png", c, j + 1));
}

void MakeupRoot::configSidebarForScratch(ToolLayer* tool, const ScratchCategory& category) {
    toggleSidebar(true);
    // Another tool means a new list and no colour picked yet, so the last step falls back to
    // colour 1. For the same tool the list stays and the last pick is applied again.
    if (m_currentTool != tool) {
        m_currentTool = tool;
        m_pickedItem.reset();
        // Copied for the same reason as in configSidebarForImageReplacing: the handler outlives
        // the caller's temporary.
        const ScratchCategory c = category;
        reloadSidebar(
            c.icons, 1, c.last,
            [this, c](Layer* item, engine::Vec2) {
                if (Layer::isLeaving(this)) return;  // the face is being recorded
                const int n = item->getTag();
                applyColour(c, n);
                // Remembered so that touching the tool again restores this colour instead of
                // colour 1.
                m_pickedItem = n;
                countPick();
            },
            false);
    }
    // The tool paints its colour: the one picked, else colour 1, always in
    // scratch-in mode (a cleaner or the reset may have changed the layer meanwhile).
    applyColour(category, m_pickedItem.value_or(1));
}

// --- The tools ---

void MakeupRoot::scratchWith(const ToolLayerPtr& tool, int layer, bool erase, bool medium, float opacity,
                             bool eraseFirst, bool large) {
    auto s = scratch(layer);
    if (!tool || !s) return;
    config_tools::BrushSource brush(std::function<engine::SpritePtr()>([this, medium, large] {
        return large ? m_largeBrush : medium ? m_mediumBrush : m_smallBrush;
    }));
    config_tools::performScratch(
        tool, s, erase, brush,
        [](float transparent) { engine::logMessage("%.2f transparent of scratch layer", transparent); },
        opacity, eraseFirst);
}

void MakeupRoot::hideSidebarOnMove(const ToolLayerPtr& tool) {
    if (!tool) return;
    // Dragging a tool means painting, so the sidebar gets out of the way; touching without moving
    // leaves it open for a pick.
    tool->addTouchMovedAction([this](ToolLayer*, float, float) { toggleSidebar(false); });
}

void MakeupRoot::cleanBrows(int) {
    // The cleaner paints her natural brows back.
    setScratchImage(Eyebrow, false, naturalBrows(), false);
}

void MakeupRoot::penDown(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    if (m_boxMarked[i]) return;
    bool otherMarked = false;
    for (size_t j = 0; j < m_boxMarked.size(); ++j) otherMarked = otherMarked || (j != i && m_boxMarked[j]);
    if (s_previousPen != k || otherMarked)
        setScratchImage(Eyeline, false, formatted("makeup/eyeline/%d/1.png", k), false);
}

void MakeupRoot::penUp(int k) {
    m_boxMarked = {};
    s_previousPen = k;
}

void MakeupRoot::cleanLashes(int) {
    // The cleaner paints her natural lashes back.
    setScratchImage(Eyelash, false, "makeup/eyelash/0.png", false);
}

void MakeupRoot::lashBrush(int j) {
    setScratchImage(Eyelash, false, formatted("makeup/eyelash/%d/%d.png", j, s_lashColour), false);
}

void MakeupRoot::blusherBrush(int j) {
    setScratchImage(Blusher, false, formatted("makeup/blusher/%d/%d.png", j, s_blusherColour), false);
}

void MakeupRoot::bindTools() {
    /// What the station does with one bench tool, in the order its actions
    /// run on a touch: its own action, the sidebar it opens, the tool on its
    /// page that hops, the sidebar hidden on a move, its strokes, and its own
    /// action when the finger lifts.
    struct ToolBinding {
        int page, index;
        void (MakeupRoot::*began)(int) = nullptr;
        int number = 1;  ///< what `began` and `ended` are given
        std::optional<ImageCategory> images = {};
        std::optional<ScratchCategory> colours = {};
        int hops = 0;  ///< the index of the tool that hops, 0 for none
        bool hidesSidebar = false;
        std::vector<Stroke> strokes = {};
        void (MakeupRoot::*ended)(int) = nullptr;
    };
    using C = Colours;
    const ToolBinding kBindings[] = {
        // Page 1: hair and pupils.
        {.page = 1,
         .index = 1,
         .images = ImageCategory{Hair, "makeup/icons/hair/%d.png", 36, "makeup/hair/%d.png"}},
        {.page = 1,
         .index = 2,
         .images = ImageCategory{Pupil, "makeup/icons/pupil/%d.png", 12, "makeup/pupil/%d.png"}},
        // Page 2: eyebrows: the cleaner, then four pencils.
        {.page = 2, .index = 1, .hops = 2},
        {.page = 2,
         .index = 2,
         .began = &MakeupRoot::cleanBrows,
         .strokes = {{Eyebrow, false, true, 1, true}}},
        {.page = 2,
         .index = 3,
         .colours = ScratchCategory{C::EyebrowPencil, 1, Eyebrow, "makeup/icons/eyebrow/%d.png", 4},
         .hidesSidebar = true,
         .strokes = {{Eyebrow, false, false, 1, true}}},
        {.page = 2,
         .index = 4,
         .colours = ScratchCategory{C::EyebrowPencil, 2, Eyebrow, "makeup/icons/eyebrow/%d.png", 4},
         .hidesSidebar = true,
         .strokes = {{Eyebrow, false, false, 1, true}}},
        {.page = 2,
         .index = 5,
         .colours = ScratchCategory{C::EyebrowPencil, 3, Eyebrow, "makeup/icons/eyebrow/%d.png", 4},
         .hidesSidebar = true,
         .strokes = {{Eyebrow, false, false, 1, true}}},
        {.page = 2,
         .index = 6,
         .colours = ScratchCategory{C::EyebrowPencil, 4, Eyebrow, "makeup/icons/eyebrow/%d.png", 4},
         .hidesSidebar = true,
         .strokes = {{Eyebrow, false, false, 1, true}}},
        // Page 3: the eyeliner cleaner, then four boxes, each with its pen.
        {.page = 3, .index = 1, .hops = 2},
        {.page = 3, .index = 2, .hidesSidebar = true, .strokes = {{Eyeline, true, true, 1, true}}},
        {.page = 3,
         .index = 3,
         .colours = ScratchCategory{C::EyelinerBox, 1, Eyeline, "makeup/icons/eyeline/%d.png", 4},
         .hops = 4},
        {.page = 3,
         .index = 4,
         .began = &MakeupRoot::penDown,
         .number = 1,
         .hidesSidebar = true,
         .strokes = {{Eyeline, false, true, 1, true}},
         .ended = &MakeupRoot::penUp},
        {.page = 3,
         .index = 5,
         .colours = ScratchCategory{C::EyelinerBox, 2, Eyeline, "makeup/icons/eyeline/%d.png", 4},
         .hops = 6},
        {.page = 3,
         .index = 6,
         .began = &MakeupRoot::penDown,
         .number = 2,
         .hidesSidebar = true,
         .strokes = {{Eyeline, false, true, 1, true}},
         .ended = &MakeupRoot::penUp},
        {.page = 3,
         .index = 7,
         .colours = ScratchCategory{C::EyelinerBox, 3, Eyeline, "makeup/icons/eyeline/%d.png", 4},
         .hops = 8},
        {.page = 3,
         .index = 8,
         .began = &MakeupRoot::penDown,
         .number = 3,
         .hidesSidebar = true,
         .strokes = {{Eyeline, false, true, 1, true}},
         .ended = &MakeupRoot::penUp},
        {.page = 3,
         .index = 9,
         .colours = ScratchCategory{C::EyelinerBox, 4, Eyeline, "makeup/icons/eyeline/%d.png", 4},
         .hops = 10},
        {.page = 3,
         .index = 10,
         .began = &MakeupRoot::penDown,
         .number = 4,
         .hidesSidebar = true,
         .strokes = {{Eyeline, false, true, 1, true}},
         .ended = &MakeupRoot::penUp},
        // Page 4: eye shadow: the cleaner, the colours, the shadow and the highlight brush.
        {.page = 4, .index = 1, .hops = 2},
        {.page = 4,
         .index = 2,
         .hidesSidebar = true,
         .strokes = {{Eyeshadow, true, true, 1, true}, {EyeshadowHL, true, true, 1, true}}},
        {.page = 4,
         .index = 3,
         .colours = ScratchCategory{C::Eyeshadow, 1, Eyeshadow, "makeup/icons/eyeshadow/%d.png", 16},
         .hops = 4},
        {.page = 4, .index = 4, .hidesSidebar = true, .strokes = {{Eyeshadow, false, false, 0.8f, false}}},
        {.page = 4, .index = 5, .hidesSidebar = true, .strokes = {{EyeshadowHL, false, false, 0.8f, false}}},
        // Page 5: lashes: the cleaner, the colours, four brushes.
        {.page = 5, .index = 1, .hops = 2},
        {.page = 5,
         .index = 2,
         .began = &MakeupRoot::cleanLashes,
         .hidesSidebar = true,
         .strokes = {{Eyelash, false, true, 1, true}}},
        {.page = 5,
         .index = 3,
         .colours = ScratchCategory{C::LashBox, 1, Eyelash, "makeup/icons/eyelash/%d.png", 4}},
        {.page = 5,
         .index = 4,
         .began = &MakeupRoot::lashBrush,
         .number = 1,
         .hidesSidebar = true,
         .strokes = {{Eyelash, false, false, 0.9f, true, true}}},
        {.page = 5,
         .index = 5,
         .began = &MakeupRoot::lashBrush,
         .number = 2,
         .hidesSidebar = true,
         .strokes = {{Eyelash, false, false, 0.9f, true, true}}},
        {.page = 5,
         .index = 6,
         .began = &MakeupRoot::lashBrush,
         .number = 3,
         .hidesSidebar = true,
         .strokes = {{Eyelash, false, false, 0.9f, true, true}}},
        {.page = 5,
         .index = 7,
         .began = &MakeupRoot::lashBrush,
         .number = 4,
         .hidesSidebar = true,
         .strokes = {{Eyelash, false, false, 0.9f, true, true}}},
        // Page 6: blusher; its bottle makes nothing hop and its cleaner leaves the sidebar be.
        {.page = 6,
         .index = 2,
         .strokes = {{Blusher, true, true, 0.9f, false}, {BlusherHL, true, true, 0.9f, false}}},
        {.page = 6,
         .index = 3,
         .colours = ScratchCategory{C::Blusher, 1, Blusher, "makeup/icons/blusher/%d.png", 4}},
        {.page = 6,
         .index = 4,
         .began = &MakeupRoot::blusherBrush,
         .number = 1,
         .hidesSidebar = true,
         .strokes = {{Blusher, false, false, 0.9f, true}}},
        {.page = 6,
         .index = 5,
         .began = &MakeupRoot::blusherBrush,
         .number = 2,
         .hidesSidebar = true,
         .strokes = {{Blusher, false, false, 0.9f, true}}},
        {.page = 6,
         .index = 6,
         .began = &MakeupRoot::blusherBrush,
         .number = 3,
         .hidesSidebar = true,
         .strokes = {{Blusher, false, false, 0.9f, true}}},
        {.page = 6,
         .index = 7,
         .began = &MakeupRoot::blusherBrush,
         .number = 4,
         .hidesSidebar = true,
         .strokes = {{Blusher, false, false, 0.9f, true}}},
        {.page = 6, .index = 8, .hidesSidebar = true, .strokes = {{BlusherHL, false, false, 0.8f, false}}},
        // Page 7: lips: the cleaner, two lipsticks, the gloss.
        {.page = 7, .index = 1, .hops = 2},
        {.page = 7,
         .index = 2,
         .hidesSidebar = true,
         .strokes = {{Lips, true, true, 0.9f, false}, {LipHL, true, true, 0.9f, false}}},
        {.page = 7,
         .index = 3,
         .colours = ScratchCategory{C::Lipstick, 1, Lips, "makeup/icons/lipstick/1/%d.png", 12},
         .hidesSidebar = true,
         .strokes = {{Lips, false, false, 0.9f, true}}},
        {.page = 7,
         .index = 4,
         .colours = ScratchCategory{C::Lipstick, 2, Lips, "makeup/icons/lipstick/2/%d.png", 12},
         .hidesSidebar = true,
         .strokes = {{Lips, false, false, 0.9f, true}}},
        {.page = 7, .index = 5, .hidesSidebar = true, .strokes = {{LipHL, false, false, 0.8f, false}}},
        // Page 8: earrings and necklace (the way forward follows the table).
        {.page = 8,
         .index = 1,
         .images = ImageCategory{Earrings, "dress/icons/earring/%d.png", 12, "makeup/earrings/%d.png"}},
        {.page = 8,
         .index = 2,
         .images = ImageCategory{Necklace, "dress/icons/necklace/%d.png", 12, "makeup/necklace/%d.png"}},
    };

    for (const ToolBinding& b : kBindings) {
        const ToolLayerPtr t = tool(b.page, b.index);
        if (!t) continue;
        if (b.began)
            t->addTouchBeganAction(
                [this, f = b.began, n = b.number](ToolLayer*, float, float) { (this->*f)(n); });
        if (b.images)
            t->addTouchBeganAction([this, c = *b.images](ToolLayer* tl, float, float) {
                configSidebarForImageReplacing(tl, c);
            });
        if (b.colours)
            t->addTouchBeganAction(
                [this, c = *b.colours](ToolLayer* tl, float, float) { configSidebarForScratch(tl, c); });
        if (b.hops) config_tools::bounceAnotherTool(t, tool(b.page, b.hops));
        if (b.hidesSidebar) hideSidebarOnMove(t);
        for (const Stroke& s : b.strokes)
            scratchWith(t, s.layer, s.erase, s.medium, s.opacity, s.eraseFirst, s.large);
        if (b.ended)
            t->addTouchEndedAction(
                [this, f = b.ended, n = b.number](ToolLayer*, float, float) { (this->*f)(n); });
    }
    if (ToolLayerPtr next = tool(8, 3)) {
        next->enableOnTouchAnimation = true;  // it swells before the station is left
        next->clickHandler = [this](ButtonLayer*) { onForward(); };
    }
}

}  // namespace

engine::ScenePtr create(bool fromMap) {
    auto scene = engine::Scene::create();
    // The root has to be owned by a shared_ptr, because onReset calls weak_from_this. The scene
    // holds it before build runs.
    auto root = std::make_shared<MakeupRoot>(fromMap);
    scene->addChild(root);
    root->build();
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

// Lets code outside see the file's own colour without being able to change it.
int lashColour() {
    return s_lashColour;
}
int blusherColour() {
    return s_blusherColour;
}

}  // namespace scene_makeup
