// SPDX-License-Identifier: MIT
// The spa scene: layout, entering and leaving, blinking, the tools of the
// five bench pages, the cucumber pads, the finger-painted BB cream and the
// page changes.
#include "scenes/scene_spa.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "content/config_bench.h"
#include "content/config_menu.h"
#include "content/config_model.h"
#include "content/config_tools.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "env/common.h"
#include "env/config_preload.h"
#include "env/makeover_state.h"
#include "env/routes.h"
#include "scenes/StationEntry.h"
#include "scenes/scene_home.h"
#include "scenes/scene_makeup.h"
#include "services/AdsPopupManager.h"
#include "services/Scribble.h"
#include "toolkit/BenchLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/SpriteLayer.h"

namespace scene_spa {

namespace {

using engine::Vec2;

constexpr const char* kMusic = "sfx/bgs/2.mp3";
constexpr const char* kEntrySound = "sfx/spa/1.mp3";
constexpr const char* kSpongeOnFace = "sfx/spa/2.mp3";
constexpr const char* kShowerReleased = "sfx/spa/3.mp3";
constexpr const char* kMaskOnFace = "sfx/spa/5.mp3";
constexpr const char* kAcneGone = "sfx/spa/6.mp3";
constexpr const char* kTweezersFirst = "sfx/spa/7.mp3";
constexpr const char* kCucumberFirst = "sfx/spa/10.mp3";
constexpr const char* kCreamed = "sfx/spa/11.mp3";
constexpr const char* kClick = "sfx/common/menu-item-click.mp3";
constexpr const char* kPadSound = "sfx/spa/p4_cucumber eye mask on & off eyes.mp3";

constexpr const char* kBottleImage = "spa/tools/14b.png";
constexpr const char* kBottlePressedImage = "spa/tools/14c.png";

// Touches stay refused a little longer than the bench's opening scroll in onEnter, which is given
// 0.5 and 1.0: 1.7 leaves 0.2 to spare.
constexpr float kTouchLock = 1.7f;
// Both tags are used on the tweezers tool: the pinch action and the hair particles are found again
// by tag, so the handlers need not share a pointer to either.
constexpr int kPinchActionTag = 7002;
constexpr int kHairParticlesTag = 7003;

/// The file of a girl's image: `prefix` + id + ".png".
std::string girlImage(const std::string& prefix) {
    return prefix + std::to_string(__G__GirlId) + ".png";
}

// The pattern must hold exactly one %d: with girl 3, "makeup/pupil/%d.png" becomes
// "makeup/pupil/3.png". The buffer takes 127 characters, and snprintf cuts off whatever goes
// beyond that.
std::string girlPattern(const char* pattern) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, __G__GirlId);
    return buffer;
}

/// A scratch layer of the spa: it lets its scratch image go when it leaves
/// the scene, and the three cream layers can be painted by the finger itself,
/// one stroke passed on along skin -> closed lids -> half-closed lids.
class SpaScratch : public ScratchLayer {
public:
    static std::shared_ptr<SpaScratch> create() { return std::make_shared<SpaScratch>(); }
    std::string describe() const override { return "ScratchLayer"; }

    /// The finger paints the layer (instead of the layer's own stamping).
    bool fingerPainted = false;
    /// The layer that gets this one's touch steps next.
    std::weak_ptr<SpaScratch> nextInChain;
    /// The painter's brush (asked when a stroke begins).
    std::function<engine::SpritePtr()> fingerBrush;
    /// Gets the measure at the end of a finger stroke.
    std::function<void(float)> report;
    // Lives for one finger stroke: made when the touch begins, dropped when it ends or the layer
    // leaves the scene. Without it the moves paint nothing.
    ScribblePtr painter;

    // A finger stroke goes to the next layer by a direct call, so the lids get the same points as
    // the skin even while they are hidden. Their answer is ignored; this layer's own
    // Layer::onTouchBegan decides whether the touch is taken.
    bool onTouchBegan(float x, float y) override {
        if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
        if (!fingerPainted) return ScratchLayer::onTouchBegan(x, y);
        if (!painter && fingerBrush)
            if (engine::SpritePtr brush = fingerBrush()) painter = Scribble::create(brush);
        if (auto next = nextInChain.lock()) next->onTouchBegan(x, y);
        return Layer::onTouchBegan(x, y);
    }
    void onTouchMoved(float x, float y) override {
        if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
        if (!fingerPainted) return ScratchLayer::onTouchMoved(x, y);
        // Any of the three can be absent: the painter when no brush was supplied, the scratch
        // sprite after onExit. The step is still passed on down the chain then.
        if (painter && renderTexture && scratchSprite) {
            painter->setBrushType(eScribbleBrushTypeBrush, false);
            painter->paint(scratchSprite, *renderTexture, {x, y});
            // The brush is left at full opacity after each step, because fingerBrush hands the
            // same m_brushMedium to all the cream layers and the showers use it too.
            painter->getBrush()->setOpacity(255);
        }
        if (auto next = nextInChain.lock()) next->onTouchMoved(x, y);
        Layer::onTouchMoved(x, y);
    }
    void onTouchEnded(float x, float y) override {
        if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
        if (!fingerPainted) return ScratchLayer::onTouchEnded(x, y);
        painter.reset();
        // The measure is taken before the end of the stroke is passed on. Only the skin layer is
        // given a report, so a stroke over the three layers is measured once, on the skin.
        if (report) report(getPercentageTransparent(0.1f));
        if (auto next = nextInChain.lock()) next->onTouchEnded(x, y);
        Layer::onTouchEnded(x, y);
    }
    void onExit() override {
        if (runReplacement(&Replacements::onExit)) return;
        engine::logMessage("cleanup the scratch layer (tag %d) on exit", getTag());
        scratchSprite.reset();
        painter.reset();
        ScratchLayer::onExit();
    }
};
using SpaScratchPtr = std::shared_ptr<SpaScratch>;

// One row of the table in addScratchLayers. `erase` is true for pictures that are there from the
// start and get rubbed away (dirt, acne, eyebrows) and false for those painted on (mask, cream).
// `corner` is the lower-left corner in the model layer, and `z` orders the layer among the model's
// children.
struct ScratchSpec {
    int tag;
    std::string image;
    bool erase;
    Vec2 corner;
    int z;
};

// The spa's root layer. build() makes the lasting nodes: girl, menu, bench and bottle. onEnter()
// adds brushes and scratch layers and then gives the tools their behaviour, which finds those
// layers by tag. From then on the tool callbacks and onPagingDone() work on the same children of
// the model layer, so a change to one tag or z value reaches the tools, the blinking and the page
// changes alike.
class SpaRoot : public Layer {
public:
    explicit SpaRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "SpaRoot"; }

    void build();

    // --- Node events and touch ---
    void onEnter() override;
    void onExit() override;
    bool onTouch(engine::TouchPhase phase, float x, float y) override;

    // --- The scene's operations ---
    /// Blinking on (a new cycle) or off (the eyes stay closed).
    void winkEyes(bool on);
    void closeEyes() { winkEyes(false); }
    void resumeBlinking() { winkEyes(true); }
    /// Steps 5 and 6 of entering: brushes, scratch layers and the droplets.
    void loadBrushes();
    void addScratchLayers();
    /// Step 7: every tool's behaviour.
    void configureTools();
    void configureFaceMaskTool(const ToolLayerPtr& tool, const std::string& loop, const char* oneOff);
    void configureShower(const ToolLayerPtr& shower);
    void configurePimpleTool(const ToolLayerPtr& tool);
    void configureTweezers(const ToolLayerPtr& tweezers);
    void configureSteamer(const ToolLayerPtr& steamer);
    void configurePowderPuff(const ToolLayerPtr& puff);
    void configureCucumber(const ToolLayerPtr& slice);
    void configureCream(const ToolLayerPtr& tube);
    void startFingerHint();
    void startNextButton();
    /// A slice carried over the face: the left pad, then the right one, may take it.
    void offerSliceToPads(ToolLayer* slice);
    /// Pad `side` (0 left, 1 right) takes `slice`.
    void putPadOn(int side, ToolLayer* slice);
    /// The pad on the face was tapped: it falls off and its slice goes back to the bench.
    void takePadOff(int side);
    /// The number of pads lying on the face (never below 0).
    int padsOnFace() const;
    /// The tube tapped: the cream wiped off, the bottle out.
    void onCreamTube();
    /// The bottle tapped: the face can be creamed by the finger (one stroke).
    void onCreamBottle();
    /// The cream stroke begins on the skin / has been measured / is over.
    void onCreamStrokeBegan();
    void onCreamMeasured(float transparent);
    void onCreamStrokeEnded();
    void onPagingDone(int page, int previousPage);
    /// The menu's forward: through the loading scene to the makeup station.
    void goToMakeup(MenuLayer* menu);

    /// The spa bench's tool at (page, index), both from 1.
    ToolLayerPtr tool(int page, int index) const { return m_bench ? m_bench->getTool(page, index) : nullptr; }

private:
    engine::NodePtr modelChild(int tag) const { return m_model ? m_model->getChildByTag(tag) : nullptr; }
    // Null until addScratchLayers has run, and also when the tag belongs to a child that is no
    // scratch layer.
    SpaScratchPtr scratch(int tag) const { return std::dynamic_pointer_cast<SpaScratch>(modelChild(tag)); }
    void setVisible(int tag, bool visible) const {
        if (engine::NodePtr n = modelChild(tag)) n->setVisible(visible);
    }
    /// The canvas rectangle a child of the model layer covers.
    engine::Rect canvasRectOf(const engine::Node& child) const;
    void showBottleParts(bool bottle, bool hints);
    void setMaskImage(const std::string& image);
    // The order matters: configureCream links each layer to the one after it, and index 0, the
    // skin, is the one that takes the touch and carries the handlers.
    std::array<SpaScratchPtr, 3> creamLayers() const {
        return {scratch(kScratchBBCreamedModelTag), scratch(kScratchBBCreamedEyesTag),
                scratch(kScratchBBCreamedEyesHalfTag)};
    }

    bool m_fromMap;
    // Set by onEnter and cleared after kTouchLock seconds; onTouch looks at it only when a touch
    // begins.
    bool m_touchLocked = false;
    // False while a pad lies on the face. winkEyes then treats a call for blinking as a call for
    // closed eyes, so tools that resume blinking on release cannot open the eyes under a pad.
    bool m_blinkAllowed = true;
    // Shared by both slices, so the cucumber's first sound is played once per entry and not once
    // per slice.
    bool m_cucumberTouched = false;
    // Index 0 is the left eye, 1 the right. A flag stays true while its pad is falling and is
    // cleared at the end of the fall or when page 4 is left.
    std::array<bool, 2> m_padOnFace{};
    /// The slice each pad took: either slice fits either eye, and it is that
    /// slice that goes back to the bench when its pad comes off.
    std::array<std::weak_ptr<engine::Node>, 2> m_sliceOnPad{};
    bool m_bottlePressed = false;
    // Set by the puff's first pass over the freckles and not cleared again, so the fading runs
    // once in the life of this root.
    bool m_frecklesDone = false;
    bool m_eyebrowsSilenced = false;
    LayerPtr m_background;
    SpriteLayerPtr m_model;
    Vec2 m_modelOffset;
    BenchLayerPtr m_bench;
    MenuLayerPtr m_menu;
    SpriteLayerPtr m_bottle;
    engine::SpritePtr m_water;
    // Made in onEnter and dropped in onExit. The tools get them through small functions that read
    // these members when asked, not through copies taken at configuration.
    engine::SpritePtr m_brushLarge, m_brushMedium, m_brushSmall;
};

// --- Building ---

void SpaRoot::build() {
    const bool tablet = __G__iOSValue2(false, true);

    m_background = Layer::create();
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition(0, 0);
    auto image = engine::Sprite::create(__G__iOSValue<std::string>("backgrounds/background-5-3.png",
                                                                   "backgrounds/background-5-2.png",
                                                                   "backgrounds/background-5-1.png"));
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    m_background->addChild(image, 0, kBackgroundImageTag);

    // The girl: a layer of the visible size centred on the canvas, moved by the model offset.
    m_modelOffset = {__G__iOSValue(-60.0f, -60.0f, 0.0f), 0};
    m_model = SpriteLayer::create();
    const std::string id = std::to_string(__G__GirlId);
    // x and y are the picture's lower-left corner: onPagingDone puts the left pad, laid out here
    // at 242, 501, back at that corner plus half its size. Tag 0 goes to pictures that are not
    // looked up later.
    auto sprite = [](int tag, const std::string& file, float x, float y, int z, bool shown = true,
                     int touch = -1) {
        return LayoutEntry{.x = x,
                           .y = y,
                           .z = z,
                           .tag = tag,
                           .touch = touch,
                           .layerClass = layerClass<SpriteLayer>(),
                           .image = file,
                           .visible = shown};
    };
    const config_model::EyeWhites whites = config_model::eyeWhites(__G__GirlId);
    // The z values leave room for the scratch layers: creamed skin at 2 covers the bare skin at 1
    // but stays under the bra and the eyes at 3 and 4, while the mask at 13 covers lids and brows
    // at 5 and 6 yet stays under the towel at 16 and the pads at 30.
    m_model->layout({
        sprite(0, girlImage("spa/model-"), 62, 0, 1),
        sprite(0, "spa/bra.png", 162, 0, 3),
        sprite(kClosedEyeTag, girlImage("spa/eye/spa-closedeyes-"), 231, 517, 5, false),
        sprite(kClosedEyeHalfTag, girlImage("spa/eye/spa-halfclosedeyes-"), 231, 517, 5, false),
        sprite(kSpaLashTag, "spa/spa-lash.png", 215, 499, 3),
        sprite(0, girlImage("spa/eyebrow-"), 228, 562, 6),
        sprite(0, whites.image, whites.x, whites.y, 3),
        sprite(0, girlPattern("makeup/pupil/%d.png"), 280, 534, 4),
        sprite(0, "spa/spa-towel.png", 175, 560, 16),
        sprite(kEyeMaskLeftTag, "spa/spa-eyemask-left.png", 242, 501, 30, false, 1),
        sprite(kEyeMaskRightTag, "spa/spa-eyemask-right.png", 419, 501, 30, false, 1),
        sprite(kBlackEyeLeftTag, "spa/be/lb.png", 243, 493, 4),
        sprite(kBlackEyeRightTag, "spa/be/rb.png", 403, 495, 4),
        sprite(kFreckleTag, "spa/freckles.png", 231, 449, 4),
    });
    for (int side = 0; side < 2; ++side) {
        auto pad =
            std::dynamic_pointer_cast<Layer>(modelChild(side == 0 ? kEyeMaskLeftTag : kEyeMaskRightTag));
        pad->isTouchEnabled = false;  // tappable only while it lies on the face
        pad->tapHandler = [this, side](Layer*) { takePadOff(side); };
    }
    m_model->setPosition(__G__canvasCenter.x + m_modelOffset.x, __G__canvasCenter.y + m_modelOffset.y);
    m_model->setScale(1.0f);
    m_model->touchThroughTransparent = true;
    m_background->addChild(m_model, 10, kModelTag);
    m_model->setTouchPriority(0);
    // Touches run from the root through the background to the model layer. onCreamBottle hangs the
    // skin's scratch layer on the end of this chain for the length of one stroke.
    m_background->addToTouchResponders(m_model);

    // The menu: the photo shows the background layer (the girl, without bench, bottle or menu).
    std::weak_ptr<engine::Node> shot = m_background;
    // The menu gets a weak reference, so its photo setting does not keep the background layer
    // alive.
    m_menu = config_menu::createSpaMenu([shot](MenuLayer& m) {
        m.screenshotLayer = shot;
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
        m.previousSceneCreateFunc = [] { return scene_home::create(); };
    });
    MenuLayer* menu = m_menu.get();
    // The next button on page 5 calls the menu's onForward too, so both ways out lead to
    // goToMakeup. The menu is captured as a bare pointer because the function is stored in the
    // menu itself, and an owning pointer there would form a cycle.
    m_menu->replace().onForward = [this, menu] { goToMakeup(menu); };
    addChild(m_menu, kMenuZ, kMenuTag);
    m_menu->setTouchPriority(kMenuPriority);
    addToTouchResponders(m_menu);

    m_bench = config_bench::createSpaBench();
    const engine::Size benchSize = m_bench->getContentSize();
    // The position is the bench's centre, so half its size is added to bring its lower-left corner
    // to the canvas origin.
    m_bench->setPosition(__G__canvasOrigin.x + benchSize.width / 2,
                         __G__canvasOrigin.y + benchSize.height / 2);
    m_bench->onPagingDone = [this](ScrollLayer*, int page, int previous) { onPagingDone(page, previous); };

    const Vec2 bottle = tablet ? Vec2{480, 480} : Vec2{420, 480};
    const Vec2 spot = tablet ? Vec2{430, 390} : Vec2{380, 390};
    const Vec2 finger = tablet ? Vec2{348, 263} : Vec2{298, 263};
    layout({
        {.x = __G__canvasOrigin.x,
         .y = __G__canvasOrigin.y,
         .z = 1,
         .tag = kBenchBackgroundTag,
         .layerClass = layerClass<SpriteLayer>(),
         .image = tablet ? "menu/2a.png" : "menu/2.png"},
        {.x = bottle.x,
         .y = bottle.y,
         .z = 32,
         .tag = kBottleTag,
         .touch = 1,
         .layerClass = layerClass<SpriteLayer>(),
         .image = kBottleImage,
         .visible = false},
        {.x = spot.x,
         .y = spot.y,
         .z = 31,
         .tag = kSpotTag,
         .layerClass = layerClass<SpriteLayer>(),
         .image = "spa/tools/14d.png",
         .visible = false},
        {.x = finger.x,
         .y = finger.y,
         .z = 31,
         .tag = kFingerTag,
         .layerClass = layerClass<SpriteLayer>(),
         .image = "spa/tools/14e.png",
         .visible = false},
    });
    m_bottle = std::dynamic_pointer_cast<SpriteLayer>(getChildByTag(kBottleTag));
    m_bottle->tapHandler = [this](Layer*) { onCreamBottle(); };

    addChild(m_background, kBackgroundZ, kBackgroundLayerTag);
    m_background->touchThroughTransparent = true;
    m_background->setTouchPriority(kBackgroundPriority);
    addToTouchResponders(m_background);
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    addChild(m_bench, kBenchZ, kBenchTag);
    m_bench->setTouchPriority(kBenchPriority);
    addToTouchResponders(m_bench);
}

// Takes half the size off the child's position to find its lower-left corner, so the child must be
// placed by its centre, as the scratch layers are. The mask, with its corner at 202, 298, gives
// back exactly that point before the conversion to canvas space. The child's own scale is not
// counted, and the model's x scale serves for both directions. Callers keep the result, so it
// holds only while the model stays where it is.
engine::Rect SpaRoot::canvasRectOf(const engine::Node& child) const {
    const engine::Size& size = child.getContentSize();
    const Vec2 low = m_model->convertToWorldSpace(
        {child.getPositionX() - size.width / 2, child.getPositionY() - size.height / 2});
    const float scale = m_model->getScaleX();
    return {low.x, low.y, size.width * scale, size.height * scale};
}

// --- Entering and leaving ---

void SpaRoot::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    engine::logMessage("read here first--------");
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    audio->playEffect(kEntrySound);
    m_cucumberTouched = false;
    AdsPopupManager::sharedManager()->showBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    // The order of these steps counts: the scratch layers take m_brushLarge as their brush,
    // configureTools dereferences the mask, eyebrow and cream layers, and resumeBlinking shows or
    // hides the creamed lids along with the bare ones.
    loadBrushes();
    addScratchLayers();
    configureTools();
    resumeBlinking();
    startFingerHint();
    startNextButton();
    if (m_bench) {
        // The bench starts at its far end and then glides back to page 1. The offset is negative:
        // a view of 768 and a container of 3840, for instance, give -3072, and the glide ends at
        // 0.
        m_bench->setContentOffset({m_bench->viewLength() - m_bench->containerLength(), 0});
        m_bench->setContentOffsetAfter(
            0.5f,
            [] {
                return Vec2{0, 0};
            },
            1.0f);
    }
    // Nothing reacts at first: a touch that begins now is refused whole.
    m_touchLocked = true;
    scheduleOnce([this](float) { m_touchLocked = false; }, kTouchLock, "touchLock");
}

void SpaRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    m_brushLarge.reset();
    m_brushMedium.reset();
    m_brushSmall.reset();
}

bool SpaRoot::onTouch(engine::TouchPhase phase, float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouch, phase, x, y)) return *r;
    // A refused "began" gets none of its touch's later events either.
    if (m_touchLocked && phase == engine::TouchPhase::Began) return false;
    return Layer::onTouch(phase, x, y);
}

void SpaRoot::loadBrushes() {
    m_brushLarge = engine::Sprite::create("dot-large.png");
    m_brushMedium = engine::Sprite::create("dot-medium.png");
    m_brushSmall = engine::Sprite::create("dot-small.png");
}

void SpaRoot::addScratchLayers() {
    // The creamed lids share corner 231, 517 and z 5 with the bare lids, because winkEyes shows
    // and hides each bare lid together with its creamed one.
    const std::vector<ScratchSpec> specs = {
        {kScratchDirtTag, "spa/spa-dirty.png", true, {238, 330}, 10},
        {kScratchAcnesTag, "spa/spa-acne.png", true, {317, 325}, 11},
        {kScratchEyebrowsTag, girlPattern("spa/spa-brow-%d.png"), true, {249, 585}, 10},
        {kScratchMaskTag, "spa/spa-bubble.png", false, {202, 298}, 13},
        {kScratchBBCreamedModelTag, girlImage("spa/spa-skin-color-"), false, {62, 0}, 2},
        {kScratchBBCreamedEyesTag, girlImage("spa/eye/spa-closedeyes-suncream-"), false, {231, 517}, 5},
        {kScratchBBCreamedEyesHalfTag,
         girlImage("spa/eye/spa-halfclosedeyes-suncream-"),
         false,
         {231, 517},
         5},
    };
    // Picture, brush and direction are set before setupScratch and reset put them to use. The size
    // is read after that, since the layer is placed by its centre: the table's corner plus half
    // the size.
    for (const ScratchSpec& s : specs) {
        SpaScratchPtr layer = SpaScratch::create();
        layer->scratchOut = s.erase;
        layer->scratchSprite = engine::Sprite::create(s.image);
        layer->brushSprite = m_brushLarge;
        layer->setupScratch(false);
        layer->reset();
        layer->isTouchEnabled = true;  // hit tests work; the layer stands in no chain yet
        const engine::Size size = layer->getContentSize();
        layer->setPosition(s.corner.x + size.width / 2, s.corner.y + size.height / 2);
        m_model->addChild(layer, s.z, s.tag);
    }
    // The droplets start hidden and are shown only after a shower is let go. With the anchor at 0,
    // 0 the position is the picture's lower-left corner, unlike the scratch layers.
    m_water = engine::Sprite::create("spa/water.png");
    m_water->setAnchorPoint({0, 0});
    m_water->setPosition(245, 314);
    m_water->setVisible(false);
    m_model->addChild(m_water, 2, kWaterTag);
}

// --- Blinking ---

void SpaRoot::winkEyes(bool on) {
    if (!m_blinkAllowed) on = false;
    // A creamed lid always follows its bare lid, whether or not any cream has been painted on it.
    // Open eyes are the pose with both lids hidden and only the lashes shown.
    auto show = [this](bool closed, bool half, bool lashes) {
        setVisible(kClosedEyeTag, closed);
        setVisible(kScratchBBCreamedEyesTag, closed);
        setVisible(kClosedEyeHalfTag, half);
        setVisible(kScratchBBCreamedEyesHalfTag, half);
        setVisible(kSpaLashTag, lashes);
    };
    if (on)
        show(false, true, true);
    else
        show(true, false, false);
    stopActionByTag(kBlinkActionTag);
    if (!on) return;
    auto cycle = engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([show] { show(true, false, false); }),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([show] { show(false, false, true); }),
        engine::DelayTime::create(3.0f),
        engine::CallFunc::create([show] { show(false, true, false); }),
        engine::DelayTime::create(0.1f),
    }));
    cycle->setTag(kBlinkActionTag);
    runAction(cycle);
}

// --- Tools ---

void SpaRoot::configureTools() {
    using namespace config_tools;
    // The hopping couples: a container makes the tool that lies over it hop.
    for (auto [page, index] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{4, 1}, std::pair{5, 2}})
        bounceAnotherTool(tool(page, index), tool(page, index + 1));
    // These three tools paint on the same mask layer. What appears there, bubbles, scrub or facial
    // mask, depends on the picture onPagingDone loaded for the page.
    configureFaceMaskTool(tool(1, 2), "sfx/spa/p1_bubble on face.mp3", kSpongeOnFace);
    configureFaceMaskTool(tool(2, 2), "sfx/spa/p2_facial scrub on face.mp3", nullptr);
    configureFaceMaskTool(tool(4, 2), "sfx/spa/p4_facial mask on face.mp3", kMaskOnFace);
    // The plate takes no touch itself; the slices are the two tools after it. onPagingDone relies
    // on their indices 4 and 5 as 4 + side.
    if (ToolLayerPtr plate = tool(4, 3)) plate->isTouchEnabled = false;
    configureCucumber(tool(4, 4));
    configureCucumber(tool(4, 5));
    configureCream(tool(5, 1));
    for (auto [page, index] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{4, 6}})
        configureShower(tool(page, index));
    configurePimpleTool(tool(3, 2));
    configureTweezers(tool(3, 3));
    configureSteamer(tool(3, 1));
    configurePowderPuff(tool(5, 3));
}

// Keeps the eyes closed while the tool is held, paints the shared mask layer and plays `loop`
// while over it. `oneOff` may be null, and then no single sound is added. The area is worked out
// once, here, from the mask layer's place on the canvas.
void SpaRoot::configureFaceMaskTool(const ToolLayerPtr& t, const std::string& loop, const char* oneOff) {
    if (!t) return;
    SpaScratchPtr mask = scratch(kScratchMaskTag);
    const engine::Rect area = canvasRectOf(*mask);
    t->addTouchBeganAction([this](ToolLayer*, float, float) { closeEyes(); });
    config_tools::playLoopSoundInsideArea(t, area, std::nullopt, loop);
    // The large brush: a child covers the face in a few loose legs of a
    // zigzag, and each leg lays a band as wide as a sponge.
    config_tools::performScratch(
        t, mask, false, config_tools::BrushSource([this] { return m_brushLarge; }),
        [](float m) { engine::logMessage("%.2f transparent of mask layer", m); }, 1.0f);
    t->addTouchEndedAction([this](ToolLayer*, float, float) { resumeBlinking(); });
    if (oneOff) config_tools::playOneOffSoundInsideArea(t, area, std::nullopt, oneOff);
}

// One drag of the shower rinses two layers, the mask and the dirt, by two separate scratch
// behaviours with the same brush. The droplets are hidden while it is held and come back after
// release.
void SpaRoot::configureShower(const ToolLayerPtr& t) {
    if (!t) return;
    t->addTouchBeganAction([this](ToolLayer*, float, float) {
        // A fade still running from the previous rinse is stopped first, so it does not go on
        // working on the droplets during this one.
        m_water->stopAllActions();
        closeEyes();
        m_water->setVisible(false);
    });
    // The water leaves the head a point left of where the shower acts.
    config_tools::withParticleAnimation(
        t, __G__iOSValue2<std::string>("particles/shower.plist", "particles/shower-ipad.plist"),
        Vec2{60, 961}, 100, m_background);
    config_tools::playSoundOnPickup(t, "sfx/spa/p1_p2_p4_shower.mp3", true);
    config_tools::BrushSource medium([this] { return m_brushMedium; });
    config_tools::performScratch(
        t, scratch(kScratchMaskTag), true, medium,
        [](float m) { engine::logMessage("%.2f transparent of mask layer", m); }, 0.9f);
    config_tools::performScratch(t, scratch(kScratchDirtTag), true, medium, {}, 0.9f);
    t->addTouchEndedAction([this](ToolLayer* shower, float, float) {
        resumeBlinking();
        // The shower's running sound has to be stopped before the release sound starts; the other
        // way round, stopAllEffects would cut off the new sound as well.
        engine::AudioEngine::getInstance()->stopAllEffects();
        engine::AudioEngine::getInstance()->playEffect(kShowerReleased);
        // The droplets belong to the shower's own delayed calls: a page change
        // or a new pick-up does not cancel them; they end with the scene.
        engine::Sprite* water = m_water.get();
        // Counted from the release: the droplets appear at 0.5 s, begin to fade at 2.0 s and are
        // gone at 4.0 s.
        shower->scheduleOnce(
            [water](float) {
                water->stopAllActions();
                // The fade of an earlier rinse leaves the opacity at 0, so showing the droplets
                // again needs both full opacity and visibility.
                water->setOpacity(255);
                water->setVisible(true);
            },
            0.5f, "dropletsShow");
        shower->scheduleOnce([water](float) { water->runAction(engine::FadeOut::create(2.0f)); }, 2.0f,
                             "dropletsFade");
    });
}

void SpaRoot::configurePimpleTool(const ToolLayerPtr& t) {
    if (!t) return;
    config_tools::performScratch(
        t, scratch(kScratchAcnesTag), true, config_tools::BrushSource([this] { return m_brushSmall; }),
        [](float m) {
            engine::logMessage("%.4f transparent of mask layer", m);
            // The measure is the transparent share of the acne layer: 0.9985 does nothing yet,
            // 0.9992 counts as finished. No flag is kept, so each later measure above the limit
            // plays the sound again.
            if (m < 0.999f) return;
            engine::AudioEngine::getInstance()->stopAllEffects();
            engine::AudioEngine::getInstance()->playEffect(kAcneGone);
        },
        0.9f);
}

// Three behaviours work together here: rubbing the eyebrow layer away, a looped sound over the
// brows, and a pinching animation with falling hairs while the tool is over them. Once the brows
// are done, noAction keeps the pinching from starting again.
void SpaRoot::configureTweezers(const ToolLayerPtr& t) {
    if (!t) return;
    SpaScratchPtr brows = scratch(kScratchEyebrowsTag);
    const engine::Rect area = canvasRectOf(*brows);
    // The flag lives behind a shared pointer because the handler is a non-mutable lambda, which
    // could not change a plain copy.
    auto firstPickUp = std::make_shared<bool>(true);
    t->addTouchBeganAction([firstPickUp](ToolLayer*, float, float) {
        if (!*firstPickUp) return;
        *firstPickUp = false;
        engine::AudioEngine::getInstance()->playEffect(kTweezersFirst);
    });
    // A bare pointer, since the callback below is handed to the tool itself; an owning one could
    // keep the tool alive through its own handler.
    ToolLayer* tweezers = t.get();
    config_tools::performScratch(
        t, brows, true, config_tools::BrushSource([this] { return m_brushSmall; }),
        [this, tweezers](float m) {
            engine::logMessage("%.4f transparent of mask layer", m);
            if (m < 0.998f) return;
            // The effects are stopped only at the first measure past the limit, so later measures
            // do not silence other sounds.
            if (!m_eyebrowsSilenced) {
                m_eyebrowsSilenced = true;
                engine::AudioEngine::getInstance()->stopAllEffects();
            }
            tweezers->noAction = true;  // the eyebrows are done
        },
        0.9f);
    config_tools::playLoopSoundInsideArea(t, area, std::nullopt, "sfx/spa/p3_forcep sound on eyebrow.mp3");

    // Shared by the handlers below. It keeps the animation from being started twice and lets
    // stopPinch be called at any time, doing nothing when no pinch is running.
    auto pinching = std::make_shared<bool>(false);
    auto hair = [](ToolLayer* tw) {
        return std::dynamic_pointer_cast<engine::ParticleSystem>(tw->getChildByTag(kHairParticlesTag));
    };
    auto stopPinch = [pinching, hair](ToolLayer* tw, float, float) {
        if (!*pinching) return;
        *pinching = false;
        tw->stopActionByTag(kPinchActionTag);
        if (auto p = hair(tw)) p->stopSystem();
    };
    config_tools::actionInsideArea(
        t, area, std::nullopt,
        [pinching, hair](ToolLayer* tw, float, float) {
            if (*pinching || tw->noAction) return;
            *pinching = true;
            // The tweezers' picked-up picture alternates between two images every 0.2 s, so one
            // pinch takes 0.4 s. The tag set below is what stopPinch uses to end the loop.
            auto pinch = engine::RepeatForever::create(engine::Sequence::create({
                engine::DelayTime::create(0.2f),
                engine::CallFunc::create([tw] {
                    tw->setStateSprite("spa/tools/8c.png", "pickup");
                    tw->setState("pickup");
                }),
                engine::DelayTime::create(0.2f),
                engine::CallFunc::create([tw] {
                    tw->setStateSprite("spa/tools/8b.png", "pickup");
                    tw->setState("pickup");
                }),
            }));
            pinch->setTag(kPinchActionTag);
            tw->runAction(pinch);
            if (auto p = hair(tw)) p->resetSystem();
        },
        stopPinch,
        [pinching, hair](ToolLayer* tw, float, float) {
            *pinching = false;
            // The particle system is made once and found by its tag on later pick-ups. None is
            // made after the brows are done.
            if (hair(tw) || tw->noAction) return;
            auto particles = engine::ParticleSystem::create(girlPattern("particles/eyebrow%d.plist"));
            if (!particles) return;
            // Stopped right after creation, so no hair falls until the tool is over the brows and
            // the pinch handler calls resetSystem. If the particles could not be created, the
            // pinching runs without them.
            particles->stopSystem();
            particles->setPosition(tw->toolPointLocal);
            tw->addChild(particles, -100, kHairParticlesTag);
        },
        stopPinch);
}

// The steamer changes nothing on the face: it closes the eyes, shows steam and plays its looped
// sound. Because the sound loops, the release has to stop it.
void SpaRoot::configureSteamer(const ToolLayerPtr& t) {
    if (!t) return;
    t->addTouchBeganAction([this](ToolLayer*, float, float) { closeEyes(); });
    config_tools::withParticleAnimation(
        t, __G__iOSValue2<std::string>("particles/steam.plist", "particles/steam-ipad.plist"), Vec2{90, 240},
        10086, m_background);
    config_tools::playSoundOnPickup(t, "sfx/spa/p3_steam face.mp3", true);
    t->addTouchEndedAction([this](ToolLayer*, float, float) {
        resumeBlinking();
        engine::AudioEngine::getInstance()->stopAllEffects();
    });
}

void SpaRoot::configurePowderPuff(const ToolLayerPtr& t) {
    if (!t) return;
    t->addTouchBeganAction([this](ToolLayer*, float, float) { closeEyes(); });
    config_tools::withParticleAnimation(
        t, __G__iOSValue2<std::string>("particles/powder2.plist", "particles/powder2-ipad.plist"),
        std::nullopt, 100, m_background);
    config_tools::playSoundOnPickup(t, "sfx/spa/p6_powder on face 4.mp3", true);
    t->addTouchEndedAction([this](ToolLayer*, float, float) {
        resumeBlinking();
        engine::AudioEngine::getInstance()->stopAllEffects();
    });
    t->addTouchMovedAction([this](ToolLayer* puff, float x, float y) {
        engine::NodePtr freckles = modelChild(kFreckleTag);
        if (m_frecklesDone || !freckles) return;
        // The puff's own contact point is tested, with the finger's position as the fallback. In
        // the freckles' own space the picture runs from 0, 0 to its size, edges included.
        const Vec2 local = freckles->convertToNodeSpace(puff->toolPoint.value_or(Vec2{x, y}));
        const engine::Size& size = freckles->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return;
        // Set before the fade starts, so further moves over the freckles do not start it again.
        // The opacity goes in steps: 200 at once, 100 after 0.4 s and 0 after 0.8 s.
        m_frecklesDone = true;
        engine::Node* f = freckles.get();
        freckles->setOpacity(200);
        freckles->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.4f),
            engine::CallFunc::create([f] { f->setOpacity(100); }),
            engine::DelayTime::create(0.4f),
            engine::CallFunc::create([f] { f->setOpacity(0); }),
        }));
    });
}

// --- Cucumber slices and eye pads ---

void SpaRoot::configureCucumber(const ToolLayerPtr& t) {
    if (!t) return;
    t->addTouchBeganAction([this](ToolLayer*, float, float) {
        if (m_cucumberTouched) return;
        m_cucumberTouched = true;
        engine::AudioEngine::getInstance()->playEffect(kCucumberFirst);
    });
    // The slice is offered on every move, so a pad goes on during the drag, as soon as the slice
    // reaches an eye, and not on release.
    t->addTouchMovedAction([this](ToolLayer* slice, float, float) { offerSliceToPads(slice); });
}

// Counts the flags and not the visible pads, so a pad that is still falling is included until its
// fall is over.
int SpaRoot::padsOnFace() const {
    return static_cast<int>(m_padOnFace[0]) + static_cast<int>(m_padOnFace[1]);
}

void SpaRoot::offerSliceToPads(ToolLayer* slice) {
    // Areas in canvas coordinates, each 128 by 100. In the third device class the left one spans x
    // 231 to 359 and the right one 402 to 530, both y 513 to 613, so a slice at 300, 550 goes to
    // the left eye. The two areas do not overlap in any class.
    const float y = __G__iOSValue(503.0f, 513.0f, 513.0f);
    const std::array<engine::Rect, 2> areas = {
        engine::Rect(__G__iOSValue(171.0f, 171.0f, 231.0f), y, 128, 100),
        engine::Rect(__G__iOSValue(332.0f, 342.0f, 402.0f), y, 128, 100),
    };
    for (int side = 0; side < 2; ++side) {
        engine::NodePtr pad = modelChild(side == 0 ? kEyeMaskLeftTag : kEyeMaskRightTag);
        // A hidden slice has already become a pad, so one drag cannot fill both eyes. A visible
        // pad means the eye is taken, and that includes a pad still on its way down.
        if (!slice->isVisible() || !pad || pad->isVisible() || !slice->toolPoint) continue;
        if (!areas[side].containsPoint(*slice->toolPoint)) continue;
        putPadOn(side, slice);
        return;
    }
}

void SpaRoot::putPadOn(int side, ToolLayer* slice) {
    engine::AudioEngine::getInstance()->playEffect(kPadSound);
    auto pad = std::dynamic_pointer_cast<Layer>(modelChild(side == 0 ? kEyeMaskLeftTag : kEyeMaskRightTag));
    pad->setVisible(true);
    slice->setVisible(false);  // it flies home hidden when the finger lifts
    closeEyes();
    // The mask tool and the shower of this page resume blinking when released; from here on that
    // leaves the eyes closed until the last pad is gone.
    m_blinkAllowed = false;
    m_padOnFace[side] = true;
    // The pad remembers its slice weakly, so the record does not keep the tool alive, and
    // takePadOff returns this slice even if it was the one meant for the other side.
    m_sliceOnPad[side] = slice->shared_from_this();
    // Neither takePadOff nor onPagingDone shows this picture again, so the eye keeps its
    // improvement after the pad comes off.
    setVisible(side == 0 ? kBlackEyeLeftTag : kBlackEyeRightTag, false);
    pad->isTouchEnabled = true;
}

// The pad drops in 0.4 s and waits 0.3 s, so its slice returns to the bench 0.7 s after the tap.
// Its flag stays set until then, which keeps the eyes closed meanwhile.
void SpaRoot::takePadOff(int side) {
    auto pad = std::dynamic_pointer_cast<Layer>(modelChild(side == 0 ? kEyeMaskLeftTag : kEyeMaskRightTag));
    if (!pad || !m_padOnFace[side]) return;
    engine::AudioEngine::getInstance()->playEffect(kPadSound);
    // On its way down the pad takes no touch: one tap takes it off once.
    pad->isTouchEnabled = false;
    // Read while the pad is at rest: with touch switched off above, no second tap can take a
    // halfway point for its home.
    const Vec2 home = pad->getPosition();
    Layer* p = pad.get();
    pad->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.4f, {home.x, -100}),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this, p, home, side] {
            p->setVisible(false);
            p->setPosition(home);
            if (engine::NodePtr slice = m_sliceOnPad[side].lock()) slice->setVisible(true);
            m_sliceOnPad[side].reset();
            m_padOnFace[side] = false;
            // With two pads on, removing the first leaves a count of 1 and the eyes stay shut;
            // only the second brings it to 0 and blinking starts again.
            if (padsOnFace() == 0) {
                engine::AudioEngine::getInstance()->stopAllEffects();
                m_blinkAllowed = true;
                resumeBlinking();
            }
        }),
    }));
}

// --- BB cream ---

void SpaRoot::configureCream(const ToolLayerPtr& tube) {
    if (!tube) return;
    tube->addTouchEndedAction([this](ToolLayer*, float, float) { onCreamTube(); });
    std::array<SpaScratchPtr, 3> layers = creamLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i]->fingerBrush = [this] { return m_brushMedium; };
        if (i + 1 < layers.size()) layers[i]->nextInChain = layers[i + 1];
    }
    SpaScratchPtr skin = layers[0];
    skin->report = [this](float m) { onCreamMeasured(m); };
    skin->touchBeganHandler = [this](Layer*, float, float) -> std::optional<bool> {
        onCreamStrokeBegan();
        // Answering true takes the touch, so the moves that paint and the end that measures reach
        // the layer.
        return true;
    };
    skin->touchEndedHandler = [this](Layer*, float, float) { onCreamStrokeEnded(); };
}

void SpaRoot::showBottleParts(bool bottle, bool hints) {
    if (m_bottle) m_bottle->setVisible(bottle);
    for (int tag : {kSpotTag, kFingerTag})
        if (engine::NodePtr n = getChildByTag(tag)) n->setVisible(hints);
}

// Starts the creaming over: all three layers are wiped and taken out of the touch chain, so the
// face cannot be painted until the bottle is tapped. The tube stays hidden until a stroke begins
// or the bench goes to another page.
void SpaRoot::onCreamTube() {
    for (const SpaScratchPtr& layer : creamLayers()) {
        m_model->removeFromTouchResponders(layer);
        layer->isTouchEnabled = true;
        layer->reset();
    }
    if (ToolLayerPtr tube = tool(5, 1)) tube->setVisible(false);
    m_bottle->setSprite(kBottleImage);
    m_bottlePressed = false;
    // onCreamBottle switched this off on the previous round, so it has to be switched on again for
    // the next tap.
    m_bottle->isTouchEnabled = true;
    m_bottle->setVisible(true);
}

void SpaRoot::onCreamBottle() {
    if (m_bottlePressed) return;
    engine::AudioEngine::getInstance()->playEffect(kClick);
    m_bottlePressed = true;
    m_bottle->isTouchEnabled = false;  // the finger reaches the face beneath
    m_bottle->setSprite(kBottlePressedImage);
    showBottleParts(true, true);
    std::array<SpaScratchPtr, 3> layers = creamLayers();
    layers[0]->setTouchPriority(0);
    // Only the skin joins the chain; the two lid layers get the stroke from it through
    // nextInChain.
    m_model->addToTouchResponders(layers[0]);
    for (const SpaScratchPtr& layer : layers) layer->fingerPainted = true;
}

// Swaps the bottle back for the tube and closes the eyes, so the finger paints over the closed
// lid, which shows its cream along with the skin's.
void SpaRoot::onCreamStrokeBegan() {
    if (ToolLayerPtr tube = tool(5, 1)) tube->setVisible(true);
    m_bottle->setSprite(kBottleImage);
    m_bottle->setVisible(false);
    m_bottle->isTouchEnabled = true;
    showBottleParts(false, false);
    closeEyes();
}

void SpaRoot::onCreamMeasured(float transparent) {
    engine::logMessage("%.2f percentage transparent", transparent);
    // The cream must cover more than a fifth of the layer: a measure of 0.75 plays the sound, 0.85
    // does not.
    if (transparent < 0.8f) engine::AudioEngine::getInstance()->playEffect(kCreamed);
}

// Taking the layers out of the chain limits each tap on the bottle to one stroke; another needs
// the tube and then the bottle again. The cream itself stays, and blinking resumes with the
// creamed lids.
void SpaRoot::onCreamStrokeEnded() {
    resumeBlinking();
    for (const SpaScratchPtr& layer : creamLayers()) m_model->removeFromTouchResponders(layer);
}

// --- The finger hint and the next button ---

void SpaRoot::startFingerHint() {
    engine::NodePtr hint = getChildByTag(kFingerTag);
    if (!hint) return;
    const Vec2 start = hint->getPosition();
    engine::Node* h = hint.get();
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveBy::create(0.7f, {100, 200}),
        engine::MoveBy::create(0.7f, {-200, -100}),
        engine::MoveBy::create(0.7f, {200, 300}),
        engine::MoveBy::create(0.7f, {-200, -100}),
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([h, start] { h->setPosition(start); }),
    })));
}

void SpaRoot::startNextButton() {
    ToolLayerPtr next = tool(5, 4);
    if (!next) return;
    // A jump with no displacement: the button hops 20 up and lands where it stood, once a second.
    next->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0f, {0, 0}, 20, 1)));
    next->enableOnTouchAnimation = true;
    MenuLayer* menu = m_menu.get();
    next->clickHandler = [menu](ButtonLayer*) { menu->onForward(); };
}

void SpaRoot::goToMakeup(MenuLayer* menu) {
    if (!Layer::requestLeave(menu)) return;  // the scene is already on its way out
    routes::changeScene(config_preload::makeup, [] { return scene_makeup::create(); });
}

// --- Page changes ---

void SpaRoot::setMaskImage(const std::string& image) {
    SpaScratchPtr mask = scratch(kScratchMaskTag);
    if (!mask) return;
    mask->scratchSprite = engine::Sprite::create(image);  // the old image is let go
}

// Brings the face and bench into the state the new page expects. The mask is wiped on each page
// change, even when it was not rinsed off; pages 3 and 5 load no picture of their own and keep the
// previous one.
void SpaRoot::onPagingDone(int page, int previousPage) {
    if (SpaScratchPtr mask = scratch(kScratchMaskTag)) {
        // The showers rub out this same layer, so its direction is set back to painting before it
        // is prepared again.
        mask->scratchOut = false;
        if (page == 1) setMaskImage("spa/spa-bubble.png");
        if (page == 2) setMaskImage("spa/spa-frosting.png");
        if (page == 4) setMaskImage("spa/spa-cleanser.png");
        mask->setupScratch(false);
        mask->reset();
    }
    m_water->setVisible(false);
    // Leaving the cucumber page ends every pad, whether lying or falling, without the drop. Both
    // slices are shown again directly, so it does not matter which slice was on which eye.
    if (previousPage == 4) {
        for (int side = 0; side < 2; ++side) {
            if (ToolLayerPtr slice = tool(4, 4 + side)) slice->setVisible(true);
            auto pad =
                std::dynamic_pointer_cast<Layer>(modelChild(side == 0 ? kEyeMaskLeftTag : kEyeMaskRightTag));
            if (!pad) continue;
            // A pad still falling stops where it is and goes back to its place.
            pad->stopAllActions();
            const engine::Size& size = pad->getContentSize();
            // A stopped fall never reaches its last step, which would have put the pad back. The
            // place is therefore worked out anew from the corners used in build(): 242, 501 and
            // 419, 501 plus half the size.
            pad->setPosition(side == 0 ? 242 + size.width / 2 : 419 + size.width / 2, 501 + size.height / 2);
            pad->setVisible(false);
            pad->isTouchEnabled = false;
            m_padOnFace[side] = false;
            m_sliceOnPad[side].reset();
        }
        // Restarts blinking only if a pad had suspended it, so a cycle that is already running is
        // not interrupted.
        if (!m_blinkAllowed) {
            m_blinkAllowed = true;
            resumeBlinking();
        }
    }
    // If the bench moves off page 5 with the bottle out, bottle and hints are put away and the
    // tube returns, so the next visit begins with the tube.
    if (page != 5) {
        showBottleParts(false, false);
        if (ToolLayerPtr tube = tool(5, 1)) tube->setVisible(true);
    }
    // Comes last, after the previous mask picture has been let go, so that its texture can be
    // among those dropped.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

}  // namespace

engine::ScenePtr create(bool fromMap) {
    engine::logMessage("read here first");
    auto scene = engine::Scene::create();
    auto root = std::make_shared<SpaRoot>(fromMap);
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    scene->addChild(root);
    // The nodes are built before the scene is handed over, because onEnter works with the model,
    // bench and menu that build() creates.
    root->build();
    return scene;
}

}  // namespace scene_spa
