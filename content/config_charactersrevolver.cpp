// SPDX-License-Identifier: MIT
// The characters revolver: geometry, building, touches, turns and the choice.
#include "content/config_charactersrevolver.h"

#include <cmath>
#include <numbers>

#include "content/config_menu.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "env/common.h"
#include "env/routes.h"
#include "services/Utils.h"
#include "toolkit/ButtonLayer.h"
#include "toolkit/LayerOrder.h"
#include "toolkit/LayoutEntry.h"
#include "toolkit/MenuLayer.h"

namespace config_charactersrevolver {

namespace {

// Names the one tick callback, so that onEnter() can see whether it is already registered and
// onExit() can remove it.
constexpr const char* kTickKey = "charactersRevolverTick";
constexpr const char* kChooseSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kButtonSound = "sfx/common/menu-item-click.mp3";
constexpr float kChosenScale = 1.2f;
constexpr float kChosenGrow = 0.2f;
constexpr float kUndimDelay = 0.1f;
constexpr float kNameY = 333;
constexpr int kNameZ = 100;
constexpr float kFullTurn = 360;

float canvasWidth() {
    return __G__canvasSize.width;
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float mapButtonY() {
    return __G__iOSValue(850.0f, 1020.0f, 900.0f);
}

}  // namespace

// --- Geometry ---

std::string figureImage(int n) {
    return "characters/" + std::to_string(n) + "a.png";
}
std::string nameImage(int n) {
    return "characters/" + std::to_string(n) + "b.png";
}
// The sound files are numbered one ahead of the figures: man 1 speaks "sfx/characters/2.mp3".
std::string voice(int n) {
    return "sfx/characters/" + std::to_string(n + 1) + ".mp3";
}

// Solved backwards from the spacing: angleToMove(kNeighbourAngle) must give 200 (or 230) units, so
// a man one place from the front stands that far from the middle of the canvas.
float radius() {
    return __G__iOSValue(200.0f, 200.0f, 230.0f) / std::sin(radians(kNeighbourAngle));
}
float largestScale() {
    return __G__iOSValue(0.94f, 1.0f, 1.0f);
}
float lowestY() {
    return __G__iOSValue(420.0f, 450.0f, 440.0f);
}
float highestY() {
    return lowestY() + __G__iOSValue(60.0f, 40.0f, 60.0f);
}

// A drag across half the canvas turns the circle by one neighbour, whatever the canvas width.
// Linear, so the steps of a turn add up to the whole; angleToSwipe() is its exact inverse.
float swipeToAngle(float dx) {
    return kNeighbourAngle * dx / (canvasWidth() / 2);
}

float angleToSwipe(float degrees) {
    return (canvasWidth() / 2) * degrees / kNeighbourAngle;
}

float angleToMove(float degrees) {
    return radius() * std::sin(radians(degrees));
}

float normalizeAngle(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below, while 725 gives 5.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle comes back as 360 in float arithmetic.
    return a >= 360.0f ? 0.0f : a;
}

ScaleZAndY angleToScaleZAndY(float a) {
    // f is 0 at the front and the back and 1 at the two sides. Each half of the circle runs from
    // its own extreme to the shared midpoint, so nothing jumps at 90 or 270. With y from 420 to
    // 480, 30 degrees gives 435 and 150 degrees gives 465.
    const float f = std::fabs(std::sin(radians(a)));
    const float smallest = kSmallestScale, largest = largestScale();
    const float lowest = lowestY(), highest = highestY();
    const float scaleHalf = (smallest + largest) / 2;
    const float zHalf = (kSmallestZ + kLargestZ) / 2;
    const float yHalf = (lowest + highest) / 2;
    // Expects an angle already normalised to 0 up to 360; -180 would be taken for the front half.
    if (a > 90 && a < 270)
        return {smallest + f * (scaleHalf - smallest), kSmallestZ + f * (zHalf - kSmallestZ),
                highest - f * (highest - yHalf)};
    return {largest - f * (largest - scaleHalf), kLargestZ - f * (kLargestZ - zHalf),
            lowest + f * (yHalf - lowest)};
}

float quantizedScale(float scale) {
    // Rounds to the nearest multiple of kScaleStep, so small changes of angle can leave the scale
    // as it is.
    return std::round(scale / kScaleStep) * kScaleStep;
}

Centered findCenteredCharacter(std::span<const float> angles) {
    Centered best;
    for (size_t i = 0; i < angles.size(); ++i) {
        // The short way round to the front: 350 counts as 10, the same as 10 itself. On a tie the
        // lower number wins, as only a strictly smaller distance replaces the best.
        const float distance = std::min(angles[i], 360.0f - angles[i]);
        if (best.number == 0 || distance < best.distance) best = {static_cast<int>(i) + 1, distance};
    }
    return best;
}

// --- Building ---

CharactersRevolver::CharactersRevolver(CharacterClick onCharacterClick)
    : m_onCharacterClick(std::move(onCharacterClick)) {}

void CharactersRevolver::build() {
    for (int n = 1; n <= kCharacterCount; ++n) {
        Figure& f = m_figures[n - 1];
        f.layer = SpriteLayer::create(figureImage(n));
        f.layer->touchThroughTransparentStrict = true;
        // The revolver hit-tests the figures itself; they stand in no chain,
        // so their touch is switched on here.
        f.layer->isTouchEnabled = true;
        f.name = engine::Sprite::create(nameImage(n));
        f.name->setPosition(f.layer->getContentSize().width / 2, kNameY);
        f.name->setOpacity(0);
        f.layer->addChild(f.name, kNameZ, kNameTag);
        // The first man starts at the front. The angle must be set before place(), which derives
        // position, scale and depth from it.
        f.angle = (n - 1) * kNeighbourAngle;
        addChild(f.layer, 0, n);
        place(f);
    }

    // The hidden characters menu lies behind the background and out of the
    // chain: the map button leaves through its map action.
    MenuLayerPtr menu = config_menu::createCharactersMenu();
    addChild(menu, -100, kHiddenMenuTag);

    auto sound = ButtonLayer::useDefaultTouchSound(kButtonSound);
    const float y = mapButtonY();
    layout({{.x = 20,
             .y = y,
             .z = 11,
             .tag = kMapButtonTag,
             .touch = 1,
             .layerClass = layerClass<ButtonLayer>(),
             .image = "menu/13.png",
             .attributes = layoutAttributes<ButtonLayer>([this](ButtonLayer& b) {
                 b.minClickInterval = 1;
                 b.tapHandler = [this](Layer*) {
                     // Looked up by tag at each tap; if the menu is gone or of another type, the
                     // tap does nothing.
                     if (auto m = std::dynamic_pointer_cast<MenuLayer>(getChildByTag(kHiddenMenuTag)))
                         m->onMap();
                 };
             })}});
    // While More Games is off its place stays empty.
    if (__G__isMoreGamesEnabled) {
        if (auto button = std::dynamic_pointer_cast<Layer>(routes::createMoreGamesButton(false))) {
            button->setAnchorPoint({0, 0});
            button->setPosition(140, y);
            addChild(button, 11, kMoreGamesTag);
            // In the top row, asked as the menu's buttons beside it are.
            button->setTouchPriority(kMenuPriority);
            addToTouchResponders(button);
        }
    }
}

CharactersRevolverPtr createCharactersRevolver(CharactersRevolver::CharacterClick onCharacterClick) {
    auto revolver = std::make_shared<CharactersRevolver>(std::move(onCharacterClick));
    revolver->setSprite(__G__iOSValue<std::string>("backgrounds/man-3.png", "backgrounds/man-2.png",
                                                   "backgrounds/man-1.png"));
    // The constructor only stores the callback. Until build() has run the figures have no layers,
    // and turning or placing them would dereference null.
    revolver->build();
    return revolver;
}

// --- State ---

SpriteLayerPtr CharactersRevolver::figure(int n) const {
    return m_figures.at(n - 1).layer;
}
float CharactersRevolver::angleOf(int n) const {
    return m_figures.at(n - 1).angle;
}
bool CharactersRevolver::isNameShown(int n) const {
    return m_figures.at(n - 1).nameShown;
}
int CharactersRevolver::voicedCharacter() const {
    return m_voiced;
}

Centered CharactersRevolver::findCenteredCharacter() const {
    std::array<float, kCharacterCount> angles{};
    for (int i = 0; i < kCharacterCount; ++i) angles[i] = m_figures[i].angle;
    // The qualified name is needed: inside the class the plain one finds this member, which hides
    // the free function.
    return config_charactersrevolver::findCenteredCharacter(angles);
}

// --- Placing and turning ---

void CharactersRevolver::place(Figure& f) {
    const ScaleZAndY s = angleToScaleZAndY(f.angle);
    f.layer->setPosition(canvasWidth() / 2 + angleToMove(f.angle), s.y);
    // The chosen man grows on his own.
    if (m_chosen == 0 || f.layer != figure(m_chosen)) f.layer->setScale(quantizedScale(s.scale));
    f.layer->setLocalZOrder(static_cast<int>(std::floor(s.z)));
}

// Moves this man alone; the others stay, so the even spacing of the circle is the caller's
// concern.
void CharactersRevolver::setAngle(int n, float degrees) {
    Figure& f = m_figures.at(n - 1);
    f.angle = normalizeAngle(degrees);
    place(f);
}

void CharactersRevolver::turnBy(float dx, std::optional<float> dragSoFar) {
    const float turn = swipeToAngle(dx);
    // Measured on the whole drag, not on this move, so many small moves together still hide the
    // names. Without dragSoFar no name is hidden.
    const bool hide = dragSoFar && std::fabs(swipeToAngle(*dragSoFar)) >= kNameHideAngle;
    for (Figure& f : m_figures) {
        f.angle = normalizeAngle(f.angle + turn);
        place(f);
        if (hide && f.nameShown) hideName(f);
    }
}

void CharactersRevolver::showName(Figure& f) {
    // Ends a fade still running, which would otherwise go on changing the same opacity.
    f.name->stopAllActions();
    f.name->setOpacity(0);
    f.name->runAction(engine::FadeIn::create(kNameFade));
    f.nameShown = true;
}

void CharactersRevolver::hideName(Figure& f) {
    f.name->stopAllActions();
    f.name->runAction(engine::FadeOut::create(kNameFade));
    // Cleared as the fade starts, not when it ends, so the next move of the same drag does not
    // start it again.
    f.nameShown = false;
}

void CharactersRevolver::voiceOnce(int n) {
    // Only the last voice is remembered: releasing twice on one man speaks once, but going to
    // another and back speaks again.
    if (m_voiced == n) return;
    engine::AudioEngine::getInstance()->playEffect(voice(n));
    m_voiced = n;
}

// --- Touches ---

bool CharactersRevolver::onTouchBegan(float x, float y) {
    if (auto r = runReplacement(&Replacements::onTouchBegan, x, y)) return *r;
    m_start = m_last = convertToNodeSpace({x, y});
    return SpriteLayer::onTouchBegan(x, y);
}

void CharactersRevolver::onTouchMoved(float x, float y) {
    if (runReplacement(&Replacements::onTouchMoved, x, y)) return;
    const engine::Vec2 p = convertToNodeSpace({x, y});
    // The circle turns by the step since the last move, while the distance from the start of the
    // touch decides about the names.
    turnBy(p.x - m_last.x, p.x - m_start.x);
    m_last = p;
    SpriteLayer::onTouchMoved(x, y);
}

void CharactersRevolver::onTouchEnded(float x, float y) {
    if (runReplacement(&Replacements::onTouchEnded, x, y)) return;
    const Centered c = findCenteredCharacter();
    voiceOnce(c.number);
    Figure& front = m_figures[c.number - 1];
    // A man can be chosen once, and only while his name is up, so a drag long enough to hide the
    // names does not end in a choice.
    if (m_chosen == 0 && front.nameShown && c.distance <= kChoosableAngle && front.layer->touchHit(x, y))
        choose(c.number);
    // The front man turns the short way to the front.
    float offset = angleToSwipe(c.distance);
    // At 20 degrees he must go down to 0, so the offset is negative; at 340 the distance is also
    // 20, but he goes up to 360 and it stays positive.
    if (front.angle > 0 && front.angle < 90) offset = -offset;
    startTurn(offset, kCentringDuration, false);
    SpriteLayer::onTouchEnded(x, y);
}

void CharactersRevolver::choose(int n) {
    // Set before anything else, as place() and endTurn() both read it while the centring turn runs
    // beside the growth.
    m_chosen = n;
    Figure& f = m_figures[n - 1];
    Utils::sharedUtils()->setColorDim(f.layer.get(), true);
    Layer* layer = f.layer.get();
    scheduleOnce([layer](float) { Utils::sharedUtils()->setColorDim(layer, false); }, kUndimDelay, "undim");
    engine::AudioEngine::getInstance()->playEffect(kChooseSound);
    // From here on the revolver takes no touch; the turns' ends leave it locked.
    isTouchEnabled = false;
    // The target is fixed from the scale he has now: 0.94 grows to 1.128. The callback runs only
    // when the growth is done.
    f.layer->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kChosenGrow, f.layer->getScale() * kChosenScale),
                                  engine::CallFunc::create([this, n] {
                                      if (m_onCharacterClick) m_onCharacterClick(n);
                                  })}));
}

// --- Turns ---

void CharactersRevolver::revolve360(float duration) {
    // Every man ends at the angle he started from. The full-turn flag matters: without it tick()
    // would find the front man already settled and stop at once.
    startTurn(angleToSwipe(kFullTurn), duration, true);
}

// Only records the turn; tick() carries it out and endTurn() closes it. Touch is off meanwhile,
// and a turn still running is replaced, its frame count cleared so that a new step is worked out.
void CharactersRevolver::startTurn(float offset, float duration, bool fullTurn) {
    isTouchEnabled = false;
    m_turning = true;
    m_fullTurn = fullTurn;
    m_offset = offset;
    m_duration = duration;
    m_framesToGo.reset();
}

void CharactersRevolver::tick() {
    if (!m_turning) return;
    if (!m_framesToGo) {
        // Counts calls, not elapsed time, so the duration holds only when ticks come at
        // kTurnFramesPerSecond.
        m_framesToGo = m_duration * kTurnFramesPerSecond;
        // Less than a frame to spread the turn over (or none): all of it in
        // one step, never a step larger than the turn itself.
        if (*m_framesToGo < 1) m_framesToGo = 1;
        m_step = m_offset / *m_framesToGo;
    }
    if (*m_framesToGo > 0) {
        if (!m_fullTurn) {
            // A centring turn stops early once the front man is near enough on either side of 0.
            // The next tick then finds no frames left and ends the turn.
            const float a = m_figures[findCenteredCharacter().number - 1].angle;
            if (a <= kSettledAngle || a >= 360 - kSettledAngle) {
                m_framesToGo = 0;
                return;
            }
        }
        // A turn of the circle, not a drag: it never hides a name.
        turnBy(m_step, std::nullopt);
        *m_framesToGo -= 1;
        return;
    }
    endTurn();
}

void CharactersRevolver::endTurn() {
    // The first turn to end after entering speaks for man 1, and noting him as voiced keeps a
    // release on him from repeating it.
    if (m_firstTurnPending) {
        engine::AudioEngine::getInstance()->playEffect(voice(1));
        m_voiced = 1;
        m_firstTurnPending = false;
    }
    // After a choice the touch stays off, so no second man can be picked.
    if (m_chosen == 0) isTouchEnabled = true;
    m_turning = false;
    m_framesToGo.reset();
    Figure& front = m_figures[findCenteredCharacter().number - 1];
    if (!front.nameShown) showName(front);
}

// --- Entering and leaving ---

void CharactersRevolver::onEnter() {
    if (runReplacement(&Replacements::onEnter)) return;
    SpriteLayer::onEnter();
    engine::logMessage("register characters-revolver tick callback");
    // Entering again while the tick is still registered neither doubles it, which would turn the
    // circle twice as fast, nor arms the first voice anew.
    if (!isScheduled(kTickKey)) {
        m_firstTurnPending = true;
        scheduleTick([this](float) { tick(); }, kTickKey);
    }
}

void CharactersRevolver::onExit() {
    if (runReplacement(&Replacements::onExit)) return;
    engine::logMessage("unregister characters-revolver tick callback");
    // A turn cut off here keeps its state and goes on from the same frame once onEnter() registers
    // the tick again.
    unschedule(kTickKey);
    SpriteLayer::onExit();
}

}  // namespace config_charactersrevolver
