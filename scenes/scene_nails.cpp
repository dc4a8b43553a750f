// SPDX-License-Identifier: MIT
// The nail station: its node tree (the hand on its cushion, the five nails
// with their layers), the tools, the sticker and gem sidebar, the record on
// leaving and the reset.
#include "scenes/scene_nails.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/config_bench.h"
#include "content/config_menu.h"
#include "content/config_popup.h"
#include "content/config_sidebar_ingame.h"
#include "content/config_tools.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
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
#include "toolkit/BenchLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/MenuLayer.h"
#include "toolkit/ScratchLayer.h"
#include "toolkit/SpriteLayer.h"
#include "toolkit/ToolLayer.h"

namespace scene_nails {

namespace {

using engine::Vec2;

constexpr const char* kMusic = "sfx/bgs/2.mp3";
constexpr const char* kEntrySound = "sfx/nails/1.mp3";
constexpr const char* kFileSound = "sfx/nails/file.mp3";
constexpr const char* kBubbleSound = "sfx/nails/bubbles.mp3";
constexpr const char* kDryerSound = "sfx/nails/dryer.mp3";
constexpr const char* kPolishBrush = "dot-medium.png";
constexpr const char* kPenBrush = "dot-small.png";
constexpr float kTouchLockTime = 1.7f;
constexpr float kResetAnswerDelay = 0.2f;
/// How far the file rubs a nail before its shape changes.
constexpr float kFileDistance = 160;
/// How long the dryer blows over the hand before the polish sets.
constexpr float kDryingTime = 1.2f;
/// A nail counts as covered when this share of its own area is painted.
constexpr float kCoveredShare = 0.9f;
// Least distance between a new dot and the one before it, in the nail's own units and not in
// screen units.
constexpr float kDotSpacing = 16;
constexpr int kMaxDotsPerNail = 14;
constexpr int kMaxGlitterPerNail = 60;
constexpr float kGlitterFall = 0.45f;
constexpr int kStickerKinds = 6;
constexpr int kGemKinds = 6;
// Height inside a nail's decoration node: dots and glitter lie at 10, stickers and gems one above
// them.
constexpr int kDecorationZ = 10;
// Height on the hand for loose stickers and gems, well above the nails at 5. A carried one gets
// this plus 2000 on the root.
constexpr int kFloatingZ = 50;
constexpr float kIdleTapInterval = 4.5f;
/// Where a picked sticker or gem waits on the palm (hand coordinates) and its
/// turn, by the number of picks so far: the same place on every play.
constexpr std::array<std::pair<Vec2, float>, 4> kWaitingSpots = {
    {{{250, 180}, -15}, {{205, 200}, 12}, {{295, 200}, -6}, {{250, 225}, 20}}};

// Maps a random share onto the range: for -14 and 14, a share of 0.75 gives 7.
float randomBetween(float lo, float hi) {
    return lo + (hi - lo) * engine::random01();
}

// The pattern must hold exactly one %d, as nothing checks it against the argument. A result longer
// than 159 characters is cut off.
std::string formatted(const char* pattern, int a) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// The same for two numbers. The polish pictures take the shape first and the colour second, so
// swapping the arguments would load another picture.
std::string formatted(const char* pattern, int a, int b) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

/// The fingers of the hand pictures ("nails/hand/%d.png", 500 x 560), from
/// the thumb: where each finger starts and ends, and its half width.
struct Finger {
    // Points in the hand picture, with y counted upwards from its lower edge. nailPlace() derives
    // the nail's position and turn from them, so a redrawn hand needs new values here.
    Vec2 base, tip;
    float halfWidth;
};
constexpr std::array<Finger, kNailCount> kFingers = {{
    {{130, 180}, {62, 318}, 36},
    {{180, 260}, {150, 480}, 32},
    {{250, 270}, {250, 520}, 33},
    {{320, 260}, {345, 480}, 31},
    {{385, 230}, {430, 400}, 27},
}};
/// The nail pictures' box (64 x 96): the nail 46 wide, its free edge near y 90.
constexpr engine::Size kNailBox{64, 96};
constexpr float kNailWidth = 46;
constexpr float kNailTipY = 90;

/// Where nail n lies on the hand: its centre, turn (degrees clockwise) and scale.
struct NailPlace {
    Vec2 centre;
    float turn;
    float scale;
};
// Works out a nail's place from its finger alone. For the middle finger, base (250, 270), tip
// (250, 520) and half width 33 give a scale of about 1.12, a step back of about 55 and a centre
// near (250, 465), with no turn.
NailPlace nailPlace(int n) {
    const Finger& f = kFingers[static_cast<size_t>(n)];
    const float dx = f.tip.x - f.base.x, dy = f.tip.y - f.base.y;
    const float length = std::hypot(dx, dy);
    const Vec2 along{dx / length, dy / length};
    // The nail takes 78 percent of the finger's width: 66 x 0.78 is 51.5 units, spread over the 46
    // units the nail has in its picture.
    const float scale = f.halfWidth * 2 * 0.78f / kNailWidth;
    // The distance from the fingertip back to the centre of the box. The free edge lies 42 units
    // above that centre, so after scaling it ends 8 units short of the tip.
    const float back = (kNailTipY - kNailBox.height / 2) * scale + 8;
    // The atan2 arguments are dx before dy, which measures the angle from straight up and
    // clockwise. The thumb's (-68, 138) gives about -26 degrees, a lean to the left.
    return {{f.tip.x - along.x * back, f.tip.y - along.y * back},
            static_cast<float>(std::atan2(dx, dy) * 180 / M_PI),
            scale};
}

/// A scratch layer of a nail; it holds its image name for the record and the tests.
class NailScratchLayer : public ScratchLayer {
public:
    std::string describe() const override { return "NailScratchLayer"; }
    const std::string& imageName() const { return m_imageName; }
    // Sets the picture that strokes will paint. Called when a nail is built, when its shape
    // changes and when a bottle is lifted; mode and sprite must be in place before setupScratch().
    void setScratchImage(const std::string& image) {
        scratchOut = false;
        scratchSprite = engine::Sprite::create(image);
        // A picture that fails to load leaves the name empty, so the name does not claim an image
        // the layer lacks.
        m_imageName = scratchSprite ? image : "";
        setupScratch(false);
    }

private:
    std::string m_imageName;
};
using NailScratchPtr = std::shared_ptr<NailScratchLayer>;

/// The share of a picture's pixels that are not transparent.
float opaqueShare(const engine::SpritePtr& sprite) {
    // Without pixels to count, the whole box is taken as the nail, and measure() then asks for
    // nine tenths of the full box.
    if (!sprite || !sprite->getImage()) return 1;
    const engine::Image& image = *sprite->getImage();
    const int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0) return 1;
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque += image.alphaAt(x, y) > 25 ? 1 : 0;
    // The share is taken of the whole picture, transparent corners included, because measure()
    // compares it with a coverage that is counted over the whole layer too.
    return static_cast<float>(opaque) / static_cast<float>(w * h);
}

/// What the scene knows of one nail besides its nodes.
struct NailState {
    // Numbered from 1, as in the picture names; fileAt() steps through the numbers in a circle.
    int shape = Round;
    // Kept when the file is lifted or slides off, so several short strokes add up. setShape() puts
    // it back to zero.
    float filed = 0;        // rubbing since the last change of shape
    // mainColour() compares painted pixels with these colours only.
    std::set<int> colours;  // the polish colours painted on it since it was last clean
    // Rises to the highest value measured and falls back only when the nail is cleared.
    float coverage = 0;     // share of the surface painted, from the last measure
    // A latch: it lets the gloss fade in once for each coat instead of at every later report.
    bool covered = false;
    int dots = 0;
    int glitter = 0;
    // In the coordinates of the decoration node; empty on a clean nail, so the first dot has no
    // distance to keep.
    std::optional<Vec2> lastDot;
};

/// A sticker or gem being carried by the finger.
struct Carried {
    // The shared pointer keeps the sprite alive while it moves from one parent to another.
    engine::SpritePtr sprite;
    Vec2 grip;  // the finger's offset from the decoration's centre
};

// Owns the whole state of the station. build() makes the nodes, onEnter() binds the tools, and
// from then on tool actions change both the nodes and m_nails, which must stay in step. The record
// taken on leaving reads both: shapes from m_nails, colours from the painted layers.
class NailsRoot : public Layer {
public:
    explicit NailsRoot(bool fromMap) : m_fromMap(fromMap) {}
    std::string describe() const override { return "NailsRoot"; }

    void build();

    // --- Node events and touches ---
    void onEnter() override;
    void onExit() override;
    bool onTouch(engine::TouchPhase phase, float x, float y) override;

    // --- The scene's operations ---
    /// Forward to her dress-up, with the record first.
    void onForward();
    /// To the map, with the record first.
    void onMap();
    /// The menu's reset: asks, and on "Yes" starts the nails over.
    void onReset();
    /// The photo of background and hand.
    void onScreenshot();
    /// Writes the nails into the makeover state.
    void RecordNails();
    /// Nail n takes `shape`; the file rubs its polish and patterns off.
    void setShape(int n, int shape);
    /// Takes every polish, pattern, dot and glitter off (the soak bowl).
    void soakOff();
    /// The polish sets: the gloss of every painted nail shines once, and a voice praises.
    void setPolish();
    /// A finger taps now and then while nothing is held.
    void tapFinger();
    /// Slides the sidebar in or out.
    void toggleSidebar(bool show, bool atOnce = false);
    /// Fills the sidebar with stickers (`gems` false) or gems.
    void reloadSidebar(bool gems);

private:
    void buildHand();
    void buildNail(int n);
    void bindTools();
    void onResetAnswer(const std::string& answer);
    // Null before buildHand() has made the hand, so callers check the result or know that the nail
    // exists.
    engine::NodePtr nail(int n) const { return m_hand ? m_hand->getChildByTag(kNailTag + n) : nullptr; }
    NailScratchPtr layer(int n, int tag) const;
    engine::NodePtr decorations(int n) const;
    /// The nail under the world point, if any.
    std::optional<int> nailAt(Vec2 world) const;
    bool onHand(Vec2 world) const;
    void measure(int n, int colour, float transparent);
    /// The polish colour that covers the most nail area, or none.
    std::optional<int> mainColour() const;
    void clearNail(int n);
    void fileAt(ToolLayer* tool);
    void dotAt(ToolLayer* tool);
    void spongeAt(ToolLayer* tool);
    void glitterAt(ToolLayer* tool);
    void dryerTick(float dt);
    void placeDecoration(const Carried& carried, Vec2 world);
    bool pickUpDecoration(Vec2 world);
    ToolLayerPtr tool(int tag) const { return m_bench ? m_bench->getTool(tag) : nullptr; }
    void stopLoop(std::optional<int>& handle);

    bool m_fromMap;
    // Blocks new touches from construction until the unlock timer set in onEnter() has run.
    bool m_touchLocked = true;
    LayerPtr m_background;
    LayerPtr m_hand;
    BenchLayerPtr m_bench;
    LayerPtr m_sidebarWrapper;
    config_sidebar::SidebarLayerPtr m_sidebar;
    MenuLayerPtr m_menu;
    engine::SpritePtr m_polishBrush;
    engine::SpritePtr m_penBrush;
    engine::ParticleSystemPtr m_dust;  // the file's, in the background layer
    std::array<NailState, kNailCount> m_nails{};
    // Opaque share of each shape's polish picture, indexed by the shape number. Shapes start at 1,
    // so slot 0 stays at zero.
    std::array<float, kShapeCount + 1> m_shapeArea{};
    std::optional<bool> m_sidebarGems;  // what the sidebar holds
    std::optional<Carried> m_carried;
    // Handle of the looping rasp. Empty means silent, which is how fileAt() knows whether to start
    // it.
    std::optional<int> m_fileLoop;
    std::optional<int> m_dryerLoop;
    // Updated when the dryer moves and read on every tick, so drying goes on while the dryer is
    // held still.
    bool m_dryerOverHand = false;
    float m_drying = 0;
    // Stops the drying clock after the polish has set; lifting the dryer again or soaking the
    // nails clears it.
    bool m_dried = false;
    bool m_toolHeld = false;
    // Counts the picks over the whole visit, a reset included, and chooses the next waiting spot.
    size_t m_picks = 0;
};

// --- Building ---

void NailsRoot::build() {
    // 1. Background, cushion and hand.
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
    // Needs m_background, since the cushion and the hand become its children; it must also run
    // before the tools are bound, because they take the hand's box and the nails' layers.
    buildHand();

    // 2. The bench, the sidebar, the menu and the touch chain.
    m_bench = config_bench::createNailsBench();
    StationFrame frame =
        buildStationFrame(*this, m_background, m_bench,
                          {.onMap = [this] { onMap(); },
                           .onForward = [this] { onForward(); },
                           .onReset = [this] { onReset(); },
                           .onScreenshot = [this] { onScreenshot(); },
                           .onPaged =
                               [this] {
                                   // The sidebar belongs to a tool on the bench page being left,
                                   // so it slides away with that page.
                                   toggleSidebar(false);
                                   engine::TextureCache::getInstance().removeUnusedTextures();
                               }},
                          false);
    m_menu = frame.menu;
    m_sidebarWrapper = frame.sidebarWrapper;
    m_sidebar = frame.sidebar;
}

void NailsRoot::buildHand() {
    // The hand and cushion stand on the upper edge of the bench, so a bench of another height
    // moves them with it.
    const float benchTop = __G__canvasOrigin.y + config_bench::toolBenchSize().height;
    const float scale = __G__iOSValue(0.86f, 1.0f, 0.92f);
    const float centreX = __G__canvasCenter.x;

    auto cushion = engine::Sprite::create("nails/cushion.png");
    if (cushion) {
        cushion->setAnchorPoint({0.5f, 0});
        cushion->setPosition(centreX, benchTop - 10);
        cushion->setScale(scale);
        m_background->addChild(cushion, 1, kCushionTag);
    }

    // An id outside 1 to 4 has no hand picture here, so the first one is used.
    const int girl = (__G__GirlId >= 1 && __G__GirlId <= 4) ? __G__GirlId : 1;
    auto picture = engine::Sprite::create(formatted("nails/hand/%d.png", girl));
    // If the picture is missing, the layer still gets the 500 x 560 size that the finger
    // coordinates are made for, and the nails land in the right places.
    const engine::Size size =
        picture && picture->getContentSize().width > 0 ? picture->getContentSize() : engine::Size{500, 560};
    m_hand = Layer::create();
    m_hand->setContentSize(size);
    // Anchored at the middle of its lower edge, the hand scales upwards from the bench and keeps
    // its foot where it is.
    m_hand->setAnchorPoint({0.5f, 0});
    m_hand->setPosition(centreX, benchTop + 30 * scale);
    m_hand->setScale(scale);
    if (picture) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
        m_hand->addChild(picture, 0, kHandImageTag);
    }
    m_background->addChild(m_hand, 2, kHandTag);
    for (int n = 0; n < kNailCount; ++n) buildNail(n);
    // Measured once for each shape from its colour 1 picture, which stands for the other colours
    // of that shape as well.
    for (int s = 1; s <= kShapeCount; ++s)
        m_shapeArea[static_cast<size_t>(s)] =
            opaqueShare(engine::Sprite::create(formatted("nails/polish/%d/1.png", s)));
}

// Stacks one nail from the bottom up: bare nail 1, polish 2, gradient 3, stripes 4, gloss 6,
// decorations 7. The gloss thus shines over the paint but not over the stickers.
void NailsRoot::buildNail(int n) {
    const NailPlace place = nailPlace(n);
    auto node = Layer::create();
    node->setContentSize(kNailBox);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(place.centre.x, place.centre.y);
    node->setRotation(place.turn);
    node->setScale(place.scale);
    // Above the hand's picture at 0 and below the loose decorations. The turn and scale of this
    // node carry over to all the nail's layers.
    m_hand->addChild(node, 5, kNailTag + n);

    const int shape = m_nails[static_cast<size_t>(n)].shape;
    auto bare = engine::Sprite::create(formatted("nails/nail/%d.png", shape));
    // Placed from its lower-left corner, the picture shares its coordinates with the box, which
    // glitterAt() relies on when it looks up pixels.
    bare->setAnchorPoint({0, 0});
    node->addChild(bare, 1, kBareTag);

    for (auto [tag, z] : {std::pair{kPolishTag, 2}, std::pair{kStripeTag, 4}}) {
        auto scratch = std::make_shared<NailScratchLayer>();
        scratch->setScratchImage(tag == kPolishTag ? formatted("nails/polish/%d/1.png", shape)
                                                   : formatted("nails/stripe/%d.png", shape));
        // Scratch layers are placed by the middle of the box, unlike the plain sprites, which are
        // placed by their corner.
        scratch->setPosition(kNailBox.width / 2, kNailBox.height / 2);
        node->addChild(scratch, z, tag);
        // Starts the layer without paint, the same call that clearNail() uses to take the paint
        // off.
        scratch->reset();
    }
    for (auto [tag, image, z] : {std::tuple{kGradientTag, "nails/gradient/%d.png", 3},
                                 std::tuple{kGlossTag, "nails/gloss/%d.png", 6}}) {
        auto sprite = engine::Sprite::create(formatted(image, shape));
        sprite->setAnchorPoint({0, 0});
        // Hidden until earned: the sponge shows the gradient, and covering or drying the nail
        // shows the gloss.
        sprite->setVisible(false);
        node->addChild(sprite, z, tag);
    }
    auto decor = engine::Node::create();
    // The same box as the nail, so a point converted into this node is also a point on the nail's
    // picture.
    decor->setContentSize(kNailBox);
    node->addChild(decor, 7, kDecorTag);
}

// Null when the hand or the nail is missing or the tag belongs to another kind of node, so callers
// test it before use.
NailScratchPtr NailsRoot::layer(int n, int tag) const {
    auto node = nail(n);
    return node ? std::dynamic_pointer_cast<NailScratchLayer>(node->getChildByTag(tag)) : nullptr;
}

engine::NodePtr NailsRoot::decorations(int n) const {
    auto node = nail(n);
    return node ? node->getChildByTag(kDecorTag) : nullptr;
}

// --- Entering and leaving ---

void NailsRoot::onEnter() {
    // A replacement that takes over skips all of the entry, including the base class, the brushes
    // and the binding of the tools.
    if (runReplacement(&Replacements::onEnter)) return;
    Layer::onEnter();
    auto audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kMusic, true);
    AdsPopupManager::sharedManager()->showBannerAd();
    scheduleInterstitialFromMap(*this, m_fromMap);
    audio->playEffect(kEntrySound);
    // The brushes last from entry to exit. The tools fetch them through a lambda at the time of
    // use, so they do not hold a sprite of their own.
    m_polishBrush = engine::Sprite::create(kPolishBrush);
    m_penBrush = engine::Sprite::create(kPenBrush);
    if (m_penBrush) m_penBrush->setScale(0.25f);  // fine lines

    m_dust = engine::ParticleSystem::create(
        __G__iOSValue2<std::string>("particles/powder2.plist", "particles/powder2-ipad.plist"));
    if (m_dust) {
        // Silent until the file touches a nail; fileAt() starts it and moves it along.
        m_dust->stopSystem();
        m_background->addChild(m_dust, 20);
    }
    bindTools();
    // Put away without sliding, so that the sidebar is not seen leaving as the scene opens.
    toggleSidebar(false, true);
    if (ToolLayerPtr next = tool(kNext))
        next->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0f, {0, 0}, 20, 1)));
    // The bench shows its last page, then runs back to the first.
    m_bench->currentPage = kBenchPages;
    // A page lies one view length to the left for each page before it: with three pages the last
    // one shows at minus two view lengths.
    m_bench->setContentOffset({-m_bench->viewLength() * (kBenchPages - 1), 0});
    BenchLayer* bench = m_bench.get();
    m_bench->setContentOffsetAfter(
        0.5f,
        [bench] {
            // The page number is set back together with the offset, because the two must name the
            // same page.
            bench->currentPage = 1;
            return Vec2{0, 0};
        },
        1.0f);
    m_touchLocked = true;
    // The timer lifts the lock that was set again just above, so each entry starts locked.
    scheduleOnce([this](float) { m_touchLocked = false; }, kTouchLockTime, "unlockTouches");
    schedule([this](float) { tapFinger(); }, kIdleTapInterval, "idleTap");
    scheduleTick([this](float dt) { dryerTick(dt); }, "dryer");
}

void NailsRoot::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    Layer::onExit();
    // The loops belong to the audio engine and not to this node, so leaving the scene in
    // mid-stroke would let them play on.
    stopLoop(m_fileLoop);
    stopLoop(m_dryerLoop);
    m_polishBrush.reset();
    m_penBrush.reset();
}

// Decides who gets a touch, in this order: the replacement, the entry lock, the leave latch, a
// decoration, and last the tools and buttons below. A change in the order could let a tool move
// while a sticker is being dragged.
bool NailsRoot::onTouch(engine::TouchPhase phase, float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouch, phase, x, y)) return *r;
    // Only a new touch is refused; the moves and the end of a touch already under way still pass.
    if (m_touchLocked && phase == engine::TouchPhase::Began) return false;
    if (Layer::isLeaving(this)) return Layer::onTouch(phase, x, y);  // the leave latch answers
    // A sticker or gem on the hand is dragged by the finger before any tool is asked.
    if (phase == engine::TouchPhase::Began && !m_carried && pickUpDecoration({x, y})) return true;
    if (m_carried) {
        // Taking the grip off keeps the decoration from jumping under the finger. Picked up at
        // (310, 400) with its centre at (300, 390), the grip is (10, 10), and a finger at (350,
        // 420) puts the centre at (340, 410).
        const Vec2 at{x - m_carried->grip.x, y - m_carried->grip.y};
        m_carried->sprite->setPosition(convertToNodeSpace(at));
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
            // Copied out before the member is cleared, because placeDecoration() takes a reference
            // and still needs the sprite.
            Carried done = *m_carried;
            m_carried.reset();
            placeDecoration(done, at);
        }
        return true;
    }
    return Layer::onTouch(phase, x, y);
}

// Can be called at any time: an empty handle does nothing, and emptying it after the stop keeps a
// second call from stopping the same handle again.
void NailsRoot::stopLoop(std::optional<int>& handle) {
    if (!handle) return;
    engine::AudioEngine::getInstance()->stopEffect(*handle);
    handle.reset();
}

// --- Recording and leaving ---

void NailsRoot::RecordNails() {
    NailsRecord record;
    for (int n = 0; n < kNailCount; ++n)
        record.shapes[static_cast<size_t>(n)] = m_nails[static_cast<size_t>(n)].shape;
    record.mainColour = mainColour();
    // The snapshot: the five nails as they are, without the hand under them.
    if (m_hand) {
        auto picture = m_hand->getChildByTag(kHandImageTag);
        const engine::Size size = m_hand->getContentSize();
        auto texture =
            engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        const Vec2 position = m_hand->getPosition();
        const float scale = m_hand->getScale();
        const Vec2 anchor = m_hand->getAnchorPoint();
        // Hidden only for the drawing. The cushion needs no such step, as it hangs on the
        // background and not on the hand.
        if (picture) picture->setVisible(false);
        // At scale 1, with its corner anchored at the origin, the hand fills the texture exactly.
        // Otherwise its place and scale on the screen would shift and shrink the nails in the
        // picture.
        m_hand->setScale(1);
        m_hand->setAnchorPoint({0, 0});
        m_hand->setPosition(0, 0);
        texture->drawNode(*m_hand);
        // Position, anchor and scale go back straight after the drawing, before control returns to
        // the engine, so the moved hand is not shown.
        m_hand->setPosition(position.x, position.y);
        m_hand->setAnchorPoint(anchor);
        m_hand->setScale(scale);
        if (picture) picture->setVisible(true);
        record.snapshot = texture->newImage();
    }
    if (record.mainColour)
        engine::logMessage("nails recorded, main colour %d", *record.mainColour);
    else
        engine::logMessage("nails recorded, no polish");
    ::RecordNails(std::move(record));
}

void NailsRoot::onForward() {
    // The leave request comes first, so a second tap on the way out neither records again nor
    // changes the scene twice.
    if (!Layer::requestLeave(this)) return;
    toggleSidebar(false);
    RecordNails();
    routes::changeScene(config_preload::dress, [] { return scene_dress::create(); });
}

void NailsRoot::onMap() {
    if (!Layer::requestLeave(this)) return;
    toggleSidebar(false);
    // The record is taken on this way out too, so going back to the map keeps the nails as going
    // forward does.
    RecordNails();
    routes::changeScene(config_preload::map, [] { return scene_map::create(); });
}

// --- Reset and photo ---

void NailsRoot::onReset() {
    // The going-ahead answer shows the reset button's own picture.
    DialogTexts texts{N_("Reset"),
                      N_("Are you sure you want to reset and start over?"),
                      {N_("Yes"), N_("Cancel")},
                      "menu/9.png"};
    // The dialog may be answered after the scene has gone, so its callback holds the root weakly
    // and gives up when it can no longer be locked.
    std::weak_ptr<engine::Node> weakRoot = weak_from_this();
    Utils::sharedUtils()->startAlertView(texts, [weakRoot](const std::string& event, Utils*) {
        auto node = weakRoot.lock();
        if (!node) return;  // the scene went meanwhile
        // The weak pointer was made from this object, so the cast gives back the same NailsRoot.
        auto* root = static_cast<NailsRoot*>(node.get());
        // The answer is handled by a timer on the root, 0.2 s later, and not inside the dialog's
        // own callback.
        root->scheduleOnce([root, event](float) { root->onResetAnswer(event); }, kResetAnswerDelay,
                           "resetAnswer");
    });
}

void NailsRoot::onResetAnswer(const std::string& answer) {
    // Any other event, Cancel included, leaves the nails as they are, and so does an answer that
    // comes while the scene is being left.
    if (answer != "alertViewYes" || Layer::isLeaving(this)) return;
    toggleSidebar(false);
    for (int n = 0; n < kNailCount; ++n) {
        setShape(n, Round);
        // setShape() leaves stickers and gems on the nail, so a full reset has to empty the
        // decoration node itself.
        if (auto decor = decorations(n)) decor->removeAllChildren();
        m_nails[static_cast<size_t>(n)] = NailState{};
    }
    if (m_hand) m_hand->removeChildByTag(kLooseDecorationTag);
    // Several loose decorations share one tag, and a call removes one child, so it is repeated
    // until none is found.
    while (m_hand && m_hand->getChildByTag(kLooseDecorationTag))
        m_hand->removeChildByTag(kLooseDecorationTag);
    m_dried = false;
    m_drying = 0;
    engine::logMessage("nails reset");
}

void NailsRoot::onScreenshot() {
    const engine::Size size = __G__canvasSize;
    auto picture = engine::RenderTexture::create(static_cast<int>(std::lround(size.width)),
                                                 static_cast<int>(std::lround(size.height)));
    // Draws only the background layer and what hangs on it: backdrop, cushion and the hand with
    // its nails. A decoration being carried is a child of the root and stays out.
    picture->drawNode(*m_background);
    // The lambda holds the texture by shared pointer, so the picture lives on until the popup has
    // been made from it.
    m_menu->showPopup([picture](const routes::Dismiss& dismiss) {
        return config_popup::createSaveImage(picture, dismiss);
    });
}

// --- The nails ---

std::optional<int> NailsRoot::nailAt(Vec2 world) const {
    // A little beyond the nail's edge still counts: small fingers are not exact.
    for (int n = 0; n < kNailCount; ++n) {
        auto node = nail(n);
        if (!node) continue;
        // Converting into the nail's own space undoes its turn and scale, so a plain rectangle
        // test works for the slanted fingers too.
        const Vec2 p = node->convertToNodeSpace(world);
        // The margin of 6 lies beyond the free edge only: y may reach 102 in a box 96 high, while
        // the other three sides are exact.
        if (p.x >= 0 && p.x <= kNailBox.width && p.y >= 0 && p.y <= kNailBox.height + 6) return n;
    }
    return std::nullopt;
}

bool NailsRoot::onHand(Vec2 world) const {
    if (!m_hand) return false;
    // A point in a nail's box counts at once, even where the hand's picture is transparent there.
    if (nailAt(world)) return true;
    auto picture = std::dynamic_pointer_cast<engine::Sprite>(m_hand->getChildByTag(kHandImageTag));
    if (!picture || !picture->getImage()) return false;
    const Vec2 p = m_hand->convertToNodeSpace(world);
    const engine::Image& image = *picture->getImage();
    // Image rows count from the top and node coordinates from the bottom: in a picture 560 high, y
    // 0 is row 559. An alpha of 25 or less counts as beside the hand.
    return image.alphaAt(static_cast<int>(p.x), image.getHeight() - 1 - static_cast<int>(p.y)) > 25;
}

// Takes off what was painted or sprinkled and sets the matching state to zero. The shape and the
// rubbing stay as they are; setShape() deals with those.
void NailsRoot::clearNail(int n) {
    NailState& s = m_nails[static_cast<size_t>(n)];
    for (int tag : {kPolishTag, kStripeTag})
        if (auto l = layer(n, tag)) l->reset();
    if (auto node = nail(n)) {
        for (int tag : {kGradientTag, kGlossTag})
            if (auto part = node->getChildByTag(tag)) {
                // A fade still running would go on changing the opacity after the part is hidden,
                // so it is stopped first.
                part->stopAllActions();
                part->setVisible(false);
            }
    }
    if (auto decor = decorations(n)) {
        // Dots and glitter come off; stickers and gems stay on.
        for (int tag : {kDotTag, kGlitterTag})
            while (decor->getChildByTag(tag)) decor->removeChildByTag(tag);
    }
    s.colours.clear();
    s.coverage = 0;
    s.covered = false;
    s.dots = 0;
    s.glitter = 0;
    // Without this, the first dot on the clean nail could be refused for lying too close to one
    // that is gone.
    s.lastDot.reset();
}

// Clears first and then swaps every shaped picture, because paint made for the old outline would
// not fit the new one. Also used by the reset, where the shape may be the same as before.
void NailsRoot::setShape(int n, int shape) {
    NailState& s = m_nails[static_cast<size_t>(n)];
    clearNail(n);
    s.shape = shape;
    s.filed = 0;
    auto node = nail(n);
    if (!node) return;
    if (auto bare = std::dynamic_pointer_cast<engine::Sprite>(node->getChildByTag(kBareTag)))
        bare->setTexture(formatted("nails/nail/%d.png", shape));
    // The polish layer gets colour 1 for now; lifting a bottle sets the picture of that bottle's
    // colour.
    if (auto l = layer(n, kPolishTag)) l->setScratchImage(formatted("nails/polish/%d/1.png", shape));
    if (auto l = layer(n, kStripeTag)) l->setScratchImage(formatted("nails/stripe/%d.png", shape));
    for (auto [tag, image] :
         {std::pair{kGradientTag, "nails/gradient/%d.png"}, std::pair{kGlossTag, "nails/gloss/%d.png"}})
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node->getChildByTag(tag)))
            sprite->setTexture(formatted(image, shape));
}

// Called with the share of nail n's polish layer that is still transparent after painting with
// `colour`. Records the colour and the coverage and, once enough is painted, shows the gloss.
void NailsRoot::measure(int n, int colour, float transparent) {
    engine::logMessage("%.2f transparent of scratch layer", transparent);
    NailState& s = m_nails[static_cast<size_t>(n)];
    const float coverage = 1 - transparent;
    // A report from a layer with no paint on it does not count the colour as used.
    if (coverage > 0) s.colours.insert(colour);
    // The larger value wins, so a later report with a lower figure cannot undo the progress.
    s.coverage = std::max(s.coverage, coverage);
    const float area = m_shapeArea[static_cast<size_t>(s.shape)];
    // The limit is a share of the nail and not of its box. If the shape fills 0.5 of the box, 0.45
    // is enough, which is reached when 0.55 of the layer is still transparent.
    if (!s.covered && area > 0 && s.coverage >= kCoveredShare * area) {
        s.covered = true;
        engine::logMessage("nail %d covered", n + 1);
        if (auto node = nail(n))
            if (auto gloss = node->getChildByTag(kGlossTag)) {
                gloss->setVisible(true);
                // Made visible at opacity 0 before the fade starts, so the gloss does not flash at
                // full strength.
                gloss->setOpacity(0);
                gloss->runAction(engine::FadeIn::create(0.4f));
            }
    }
}

// Works on the pixels that are really there, pooled over all five nails, so a colour that was
// fully painted over drops out although it is still listed in NailState. Nothing is returned when
// no pixel counts.
std::optional<int> NailsRoot::mainColour() const {
    // Every polished pixel counts for the painted colour nearest to it: a
    // colour painted over another takes the area it covers.
    std::map<int, int> pixels;
    for (int n = 0; n < kNailCount; ++n) {
        const NailState& s = m_nails[static_cast<size_t>(n)];
        auto l = layer(n, kPolishTag);
        if (s.colours.empty() || !l || !l->renderTexture) continue;
        std::vector<std::pair<int, engine::Color4B>> references;
        // Each colour is known by a single pixel, the middle one of its own polish picture at (32,
        // 48), so that spot has to show the plain colour.
        for (int c : s.colours) {
            auto polish = engine::Sprite::create(formatted("nails/polish/%d/%d.png", s.shape, c));
            if (polish && polish->getImage())
                references.push_back({c, polish->getImage()->colorAt(static_cast<int>(kNailBox.width / 2),
                                                                     static_cast<int>(kNailBox.height / 2))});
        }
        if (references.empty()) continue;
        const engine::Image& surface = l->renderTexture->getImage();
        for (int y = 0; y < surface.getHeight(); ++y)
            for (int x = 0; x < surface.getWidth(); ++x) {
                const engine::Color4B p = surface.colorAt(x, y);
                // Pixels less than half opaque lie at the soft rim of a stroke and are left out of
                // the count.
                if (p.a < 128) continue;
                int best = references.front().first;
                int bestDistance = -1;
                for (const auto& [c, r] : references) {
                    // The sum of the three channel differences. With references (200, 40, 60) and
                    // (240, 160, 180), a pixel (210, 60, 80) is 50 from the first and 230 from the
                    // second, so it counts for the first.
                    const int d = std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b);
                    // The distance starts at -1 for none yet. On a tie the earlier reference
                    // stays, which is the lower colour number, as the set is sorted.
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
                ++pixels[best];
            }
    }
    std::optional<int> main;
    int most = 0;
    for (const auto& [c, count] : pixels)
        if (count > most) {
            most = count;
            main = c;
        }
    return main;
}

void NailsRoot::soakOff() {
    bool any = false;
    for (int n = 0; n < kNailCount; ++n) {
        // Read before clearNail() sets the coverage to zero. It serves only the log line; the
        // clearing is done either way.
        any = any || m_nails[static_cast<size_t>(n)].coverage > 0;
        clearNail(n);
        if (auto l = layer(n, kStripeTag)) l->reset();
    }
    // Fresh polish has to dry again, so the earlier drying no longer counts.
    m_dried = false;
    m_drying = 0;
    engine::logMessage("nails soaked%s", any ? "" : " (nothing to take off)");
    auto bubbles = engine::ParticleSystem::create("particles/blue-bubble.plist");
    if (bubbles && m_hand) {
        // A new system is made for each soak, so it has to remove itself or they would pile up on
        // the background.
        bubbles->setAutoRemoveOnFinish(true);
        // The hand's position is the middle of its lower edge, so the bubbles rise 120 units above
        // that.
        bubbles->setPosition(m_hand->getPosition().x, m_hand->getPosition().y + 120);
        m_background->addChild(bubbles, 20);
        bubbles->resetSystem();
    }
}

void NailsRoot::setPolish() {
    // Set before anything else and even when no nail is painted, so dryerTick() does not call this
    // again on the next frame.
    m_dried = true;
    int shining = 0;
    for (int n = 0; n < kNailCount; ++n) {
        // Any paint at all is enough here; the nail need not have reached the covered mark.
        if (m_nails[static_cast<size_t>(n)].coverage <= 0) continue;
        auto node = nail(n);
        auto gloss = node ? node->getChildByTag(kGlossTag) : nullptr;
        if (!gloss) continue;
        ++shining;
        // The fade started by measure() may still be running and would pull the opacity against
        // the sequence below.
        gloss->stopAllActions();
        gloss->setVisible(true);
        gloss->setOpacity(0);
        // The delay grows by 0.12 s a nail, so the shine runs across the hand: the thumb at 0, the
        // middle finger at 0.24 and the last at 0.48 s. Each gloss fades in, dips to opacity 90
        // and comes back to full.
        gloss->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.12f * n), engine::FadeIn::create(0.25f),
                                      engine::FadeTo::create(0.25f, 90), engine::FadeIn::create(0.3f)}));
    }
    engine::logMessage("polish set on %d nails", shining);
    // Clip 1 in this folder is the entry sound, so the choice starts at 2.
    engine::AudioEngine::getInstance()->playEffect(formatted("sfx/nails/%d.mp3", engine::randomInt(2, 4)));
}

void NailsRoot::tapFinger() {
    // The whole hand hops by 6 units and lands where it was. It keeps still while a tool or
    // decoration is held, so that the target does not move under the finger.
    if (!m_toolHeld && !m_carried && m_hand && !Layer::isLeaving(this))
        m_hand->runAction(engine::JumpBy::create(0.35f, {0, 0}, 6, 1));
}

// --- The sidebar and the decorations ---

void NailsRoot::toggleSidebar(bool show, bool atOnce) {
    if (atOnce)
        config_sidebar_ingame::toggleSidebarAtOnce(m_sidebarWrapper, show);
    else
        config_sidebar_ingame::toggleSidebar(m_sidebarWrapper, show);
}

void NailsRoot::reloadSidebar(bool gems) {
    toggleSidebar(true);
    // Refills only when the other kind is wanted. The optional is empty before the first use and
    // then equals neither value, so the first call fills the sidebar.
    if (!m_sidebar || m_sidebarGems == gems) return;
    m_sidebarGems = gems;
    m_sidebar->clear();
    const int last = gems ? kGemKinds : kStickerKinds;
    for (int n = last; n >= 1; --n)
        m_sidebar->addItem(
            formatted(gems ? "nails/icons/gem/%d.png" : "nails/icons/sticker/%d.png", n), n,
            [this, gems](Layer* item, Vec2) {
                if (Layer::isLeaving(this) || !m_hand) return;
                // One number names the icon, the item's tag and the full picture, so the three
                // sets of files must be numbered alike.
                const int k = item->getTag();
                // The pick waits on the palm until a finger drags it onto a nail.
                auto sprite =
                    engine::Sprite::create(formatted(gems ? "nails/gem/%d.png" : "nails/sticker/%d.png", k));
                // The four spots are used in turn: the fifth pick has index 4, and 4 % 4 leads
                // back to spot 0.
                const auto& [spot, turn] = kWaitingSpots[m_picks++ % kWaitingSpots.size()];
                sprite->setRotation(turn);
                sprite->setPosition(spot.x, spot.y);
                sprite->setScale(0.1f);
                // Grows from a tenth to 1.3 and overshoots a little on the way, so the pick seems
                // to pop up.
                sprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.3f)));
                m_hand->addChild(sprite, kFloatingZ, kLooseDecorationTag);
                engine::logMessage("%s %d picked", gems ? "gem" : "sticker", k);
            });
    m_sidebar->scanThroughAnimate(0.1f, 0.3f);
}

bool NailsRoot::pickUpDecoration(Vec2 world) {
    if (!m_hand) return false;
    // The topmost first: the loose ones on the palm, then each nail's.
    std::vector<engine::NodePtr> candidates;
    for (const auto& child : m_hand->getChildren())
        if (child->getTag() == kLooseDecorationTag) candidates.push_back(child);
    for (int n = kNailCount - 1; n >= 0; --n)
        if (auto decor = decorations(n))
            for (const auto& child : decor->getChildren())
                if (child->getTag() == kStickerTag || child->getTag() == kGemTag) candidates.push_back(child);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(*it);
        if (!sprite) continue;
        // Tested in the sprite's own space, so its turn and scale are taken into account; the box
        // is widened by 8 units on each side for small pictures.
        const Vec2 p = sprite->convertToNodeSpace(world);
        const engine::Size box = sprite->getContentSize();
        if (p.x < -8 || p.y < -8 || p.x > box.width + 8 || p.y > box.height + 8) continue;
        // Lift it out to the root, keeping where it shows and its turn on the screen.
        const Vec2 centre = sprite->convertToWorldSpace({box.width / 2, box.height / 2});
        float turn = sprite->getRotation();
        float scale = sprite->getScale();
        // Adds up the turns and multiplies the scales of every parent below the root. A sticker
        // turned 12 degrees on a nail turned -26 shows at -14, and must keep that once it hangs on
        // the root.
        for (auto* parent = sprite->getParent(); parent && parent != this; parent = parent->getParent()) {
            turn += parent->getRotation();
            scale *= parent->getScale();
        }
        // A sprite picked up while it is still popping in would otherwise go on scaling towards
        // 1.3 and lose the scale set below.
        sprite->stopAllActions();
        sprite->removeFromParent(false);
        sprite->setRotation(turn);
        sprite->setScale(scale);
        sprite->setPosition(convertToNodeSpace(centre));
        addChild(sprite, kFloatingZ + 2000);
        // The grip is measured in world units, the same units in which onTouch() takes it off
        // again.
        m_carried = Carried{sprite, {world.x - centre.x, world.y - centre.y}};
        return true;
    }
    return false;
}

// The counterpart of pickUpDecoration(): the sprite comes in with its turn and scale as seen on
// the screen, and these are converted back for whichever parent it lands on.
void NailsRoot::placeDecoration(const Carried& carried, Vec2 world) {
    auto sprite = carried.sprite;
    float turn = sprite->getRotation();
    float scale = sprite->getScale();
    sprite->removeFromParent(false);
    const auto n = nailAt(world);
    // The kind is read from the picture's path, so the gem pictures must stay in a folder named
    // gem.
    const bool gem = sprite->getImageFile().find("/gem/") != std::string::npos;
    if (n) {
        auto node = nail(*n);
        auto decor = decorations(*n);
        const Vec2 p = decor->convertToNodeSpace(world);
        sprite->setPosition(p.x, p.y);
        // Takes off what the parents will add again: a turn of -14 on the screen over a nail
        // turned -26 becomes 12.
        sprite->setRotation(turn - node->getRotation() - m_hand->getRotation());
        // Divides by the scales of nail and hand, so the sprite looks the same size before and
        // after it is let go.
        sprite->setScale(scale / (node->getScale() * m_hand->getScale()));
        decor->addChild(sprite, kDecorationZ + 1, gem ? kGemTag : kStickerTag);
        engine::logMessage("%s placed on nail %d", gem ? "gem" : "sticker", *n + 1);
    } else if (onHand(world)) {
        const Vec2 p = m_hand->convertToNodeSpace(world);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(turn - m_hand->getRotation());
        sprite->setScale(scale / m_hand->getScale());
        // Back on the palm it gets the loose tag again, which lets the next touch pick it up and
        // the reset remove it.
        m_hand->addChild(sprite, kFloatingZ, kLooseDecorationTag);
    } else {
        // Let go beside the hand, the sprite is given no new parent, and it goes when the last
        // pointer to it does.
        engine::logMessage("%s removed", gem ? "gem" : "sticker");
    }
}

// --- The tools ---

void NailsRoot::fileAt(ToolLayer* t) {
    if (!t->toolPoint) return;
    const auto n = nailAt(*t->toolPoint);
    // Off the nail the noise and the dust stop, but the rubbing done so far is kept for when the
    // file comes back.
    if (!n) {
        stopLoop(m_fileLoop);
        if (m_dust) m_dust->stopSystem();
        return;
    }
    // Dust flies and the file rasps only while it rubs a nail.
    if (!m_fileLoop) {
        m_fileLoop = engine::AudioEngine::getInstance()->playEffect(kFileSound, true);
        if (m_dust) m_dust->resetSystem();
    }
    if (m_dust) m_dust->setPosition(m_background->convertToNodeSpace(*t->toolPoint));
    NailState& s = m_nails[static_cast<size_t>(*n)];
    // With 12 for each event the limit of 160 is passed at the 14th: 13 events make 156, 14 make
    // 168.
    s.filed += 12;  // every moved event rubs a stroke's worth
    if (s.filed < kFileDistance) return;
    // The remainder sends the last shape back to 1 and moves any other on by one. setShape() also
    // clears the rubbing, so the next change needs the full distance again.
    setShape(*n, s.shape % kShapeCount + 1);
    engine::logMessage("nail %d filed to shape %d", *n + 1, s.shape);
}

void NailsRoot::dotAt(ToolLayer* t) {
    if (!t->toolPoint) return;
    const auto n = nailAt(*t->toolPoint);
    if (!n) return;
    NailState& s = m_nails[static_cast<size_t>(*n)];
    auto decor = decorations(*n);
    const Vec2 p = decor->convertToNodeSpace(*t->toolPoint);
    if (s.dots >= kMaxDotsPerNail) return;
    // Compared with the last dot only, so a slow drag leaves a row instead of a smear. After a dot
    // at (20, 30), a point at (30, 40) is 14.1 away and is refused, while (32, 42) is 17 away and
    // gets one.
    if (s.lastDot && std::hypot(p.x - s.lastDot->x, p.y - s.lastDot->y) < kDotSpacing) return;
    s.lastDot = p;
    ++s.dots;
    auto dot = engine::Sprite::create("nails/dot.png");
    dot->setPosition(p.x, p.y);
    decor->addChild(dot, kDecorationZ, kDotTag);
}

void NailsRoot::spongeAt(ToolLayer* t) {
    if (!t->toolPoint) return;
    const auto n = nailAt(*t->toolPoint);
    // The gradient needs some polish under it: more than a twentieth of the layer must be painted.
    if (!n || m_nails[static_cast<size_t>(*n)].coverage <= 0.05f) return;
    auto gradient = nail(*n)->getChildByTag(kGradientTag);
    // An already visible gradient is left alone, otherwise each move of the sponge would start the
    // fade again.
    if (!gradient || gradient->isVisible()) return;
    gradient->setVisible(true);
    gradient->setOpacity(0);
    gradient->runAction(engine::FadeIn::create(0.3f));
    engine::logMessage("gradient on nail %d", *n + 1);
}

void NailsRoot::glitterAt(ToolLayer* t) {
    if (!t->toolPoint) return;
    const auto n = nailAt(*t->toolPoint);
    if (!n) return;
    NailState& s = m_nails[static_cast<size_t>(*n)];
    auto decor = decorations(*n);
    auto bare = std::dynamic_pointer_cast<engine::Sprite>(nail(*n)->getChildByTag(kBareTag));
    // At most two flecks for each move, and none once the nail holds 60.
    for (int i = 0; i < 2 && s.glitter < kMaxGlitterPerNail; ++i) {
        // A fleck lands only where the nail is: it settles on the polish and stays.
        const Vec2 at = decor->convertToNodeSpace(*t->toolPoint);
        // Scatters up to 14 units each way around the shaker's point, so a target may fall beside
        // the nail.
        const Vec2 target{at.x + randomBetween(-14, 14), at.y + randomBetween(-14, 14)};
        if (!bare || !bare->getImage()) break;
        const engine::Image& image = *bare->getImage();
        // Tested on the bare nail's picture, so glitter holds on an unpainted nail too. The row is
        // turned over as in onHand(), and a miss does not count towards the limit.
        if (image.alphaAt(static_cast<int>(target.x), image.getHeight() - 1 - static_cast<int>(target.y)) <
            128)
            continue;
        ++s.glitter;
        auto fleck = engine::Sprite::create("nails/glitter.png");
        // Starts 40 units above its target and falls there in 0.45 s, fully visible after half
        // that time.
        fleck->setPosition(target.x, target.y + 40);
        fleck->setRotation(randomBetween(0, 90));
        fleck->setOpacity(0);
        fleck->runAction(engine::Spawn::create(
            {engine::MoveTo::create(kGlitterFall, target), engine::FadeIn::create(kGlitterFall / 2)}));
        decor->addChild(fleck, kDecorationZ, kGlitterTag);
    }
}

void NailsRoot::dryerTick(float dt) {
    if (!m_dryerOverHand || m_dried) return;
    // Time counts only while the dryer is over the hand. Moving away pauses the sum, and lifting
    // the dryer anew starts it from zero.
    m_drying += dt;
    if (m_drying >= kDryingTime) setPolish();
}

// Connects each tool found on the bench with what it does; a missing tool is passed over. Most of
// the work is done in actions that run later and read the members then.
void NailsRoot::bindTools() {
    using Action = ToolLayer::ToolAction;
    // Shared by the tools that are carried to the hand: it marks one as held and closes the
    // sidebar. The sticker and gem tools go without it, since their touch opens the sidebar.
    auto held = [this](const ToolLayerPtr& t) {
        if (!t) return;
        t->addTouchBeganAction([this](ToolLayer*, float, float) {
            m_toolHeld = true;
            toggleSidebar(false);
        });
        t->addTouchEndedAction([this](ToolLayer*, float, float) { m_toolHeld = false; });
    };
    auto moved = [](const ToolLayerPtr& t, Action action) {
        if (t) t->addTouchMovedAction(std::move(action));
    };

    // The file: rubbing a nail cycles its shape, with dust.
    if (ToolLayerPtr file = tool(kFile)) {
        held(file);
        moved(file, [this](ToolLayer* t, float, float) { fileAt(t); });
        // Lifting the finger on a nail brings no further move, so the rasp and the dust have to be
        // ended here as well.
        file->addTouchEndedAction([this](ToolLayer*, float, float) {
            stopLoop(m_fileLoop);
            if (m_dust) m_dust->stopSystem();
        });
    }

    // The soak bowl: under the hand it takes the polish off.
    if (ToolLayerPtr bowl = tool(kBowl)) {
        held(bowl);
        // Acts when the bowl is let go, and only if its point lies on the hand, so carrying it
        // across does no harm to the polish.
        bowl->addTouchEndedAction([this](ToolLayer* t, float, float) {
            if (t->toolPoint && onHand(*t->toolPoint)) soakOff();
        });
        // The sound goes by the hand's bounding box, while the soaking goes by the hand's outline
        // in onHand().
        config_tools::playOneOffSoundInsideArea(bowl, m_hand->getBoundingBox(), std::nullopt, kBubbleSound);
    }

    // The bottles: a lifted bottle is its brush and paints its colour.
    for (int c = 1; c <= kPolishColours; ++c) {
        // The bottles' tags follow one another: colour 3 is kFirstBottle + 2.
        ToolLayerPtr bottle = tool(kFirstBottle + c - 1);
        if (!bottle) continue;
        held(bottle);
        // All five layers get the colour before the first stroke, in each nail's present shape,
        // since the brush may go to any of them.
        bottle->addTouchBeganAction([this, c](ToolLayer*, float, float) {
            for (int n = 0; n < kNailCount; ++n)
                if (auto l = layer(n, kPolishTag))
                    l->setScratchImage(
                        formatted("nails/polish/%d/%d.png", m_nails[static_cast<size_t>(n)].shape, c));
        });
        // One binding for each nail, so every layer reports its own share to measure() with its
        // nail and colour.
        for (int n = 0; n < kNailCount; ++n) {
            config_tools::BrushSource brush(
                std::function<engine::SpritePtr()>([this] { return m_polishBrush; }));
            config_tools::performScratch(
                bottle, layer(n, kPolishTag), false, brush,
                [this, n, c](float transparent) { measure(n, c, transparent); }, 1.0f, false);
        }
    }

    // The striping pen paints fine lines; the dotting tool stamps dots; the sponge a gradient.
    if (ToolLayerPtr pen = tool(kPen)) {
        held(pen);
        for (int n = 0; n < kNailCount; ++n) {
            // The lambda looks the brush up when it is needed; the member is filled on entry and
            // emptied on exit.
            config_tools::BrushSource brush(
                std::function<engine::SpritePtr()>([this] { return m_penBrush; }));
            // The pen's report is only logged, so stripes add nothing to the coverage, the gloss
            // or the main colour.
            config_tools::performScratch(
                pen, layer(n, kStripeTag), false, brush,
                [](float transparent) {
                    engine::logMessage("%.2f transparent of scratch layer", transparent);
                },
                1.0f, false);
        }
    }
    if (ToolLayerPtr dotting = tool(kDotting)) {
        held(dotting);
        // Bound to the touch as well as to the moves, so that a simple tap leaves a dot.
        dotting->addTouchBeganAction([this](ToolLayer* t, float, float) { dotAt(t); });
        moved(dotting, [this](ToolLayer* t, float, float) { dotAt(t); });
    }
    if (ToolLayerPtr sponge = tool(kSponge)) {
        held(sponge);
        moved(sponge, [this](ToolLayer* t, float, float) { spongeAt(t); });
    }

    // The glitter shaker sprinkles flecks that settle on the nail and stay.
    if (ToolLayerPtr shaker = tool(kShaker)) {
        held(shaker);
        moved(shaker, [this](ToolLayer* t, float, float) { glitterAt(t); });
    }

    // Stickers and gems come from the sidebar.
    if (ToolLayerPtr stickers = tool(kStickers))
        stickers->addTouchBeganAction([this](ToolLayer*, float, float) { reloadSidebar(false); });
    if (ToolLayerPtr gems = tool(kGems))
        gems->addTouchBeganAction([this](ToolLayer*, float, float) { reloadSidebar(true); });

    // The dryer blows air; held over the hand a moment, the polish sets.
    if (ToolLayerPtr dryer = tool(kDryer)) {
        held(dryer);
        config_tools::withParticleAnimation(
            dryer, __G__iOSValue2<std::string>("particles/steam.plist", "particles/steam-ipad.plist"), {}, -1,
            m_background);
        dryer->addTouchBeganAction([this](ToolLayer*, float, float) {
            // Each lift starts a new drying, so the polish can shine again without being painted
            // anew.
            m_drying = 0;
            m_dried = false;
            if (!m_dryerLoop) m_dryerLoop = engine::AudioEngine::getInstance()->playEffect(kDryerSound, true);
        });
        // Keeps only the answer. The time itself is counted in dryerTick(), which also runs while
        // the finger rests.
        moved(dryer, [this](ToolLayer* t, float, float) {
            m_dryerOverHand = t->toolPoint && onHand(*t->toolPoint);
        });
        dryer->addTouchEndedAction([this](ToolLayer*, float, float) {
            // Without this the clock would go on running after the dryer has been put back.
            m_dryerOverHand = false;
            stopLoop(m_dryerLoop);
        });
    }

    if (ToolLayerPtr next = tool(kNext)) next->clickHandler = [this](ButtonLayer*) { onForward(); };
}

}  // namespace

engine::ScenePtr create(bool fromMap) {
    auto scene = engine::Scene::create();
    auto root = std::make_shared<NailsRoot>(fromMap);
    scene->addChild(root);
    // The nodes are made before touch and key handling are switched on, so no input can meet a
    // half-built scene.
    root->build();
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);
    return scene;
}

}  // namespace scene_nails
