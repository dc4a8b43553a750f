// SPDX-License-Identifier: MIT
// The characters revolver: the four men on a horizontal circle seen from the
// front, like a carousel. A swipe turns the circle; when the finger lifts, the
// circle turns by itself until the man nearest the front stands there. The
// front man shows his name and speaks when he becomes the front man; a tap on
// him (on an opaque pixel, within 3 degrees of the front) chooses him. The
// revolver also carries a map button, which leaves through its hidden
// characters menu, and the More Games button.
//
// Angles are in degrees: 0 is the front, 90 the right side, 180 the back and
// 270 the left side. Swipes are in points of the revolver's space.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/Sprite.h"
#include "toolkit/SpriteLayer.h"

namespace config_charactersrevolver {

inline constexpr int kCharacterCount = 4;
/// Degrees between neighbours on the circle.
inline constexpr float kNeighbourAngle = 360.0f / kCharacterCount;
inline constexpr float kSmallestScale = 0.74f;
inline constexpr float kSmallestZ = 10;
inline constexpr float kLargestZ = 100;
/// The centring turn after a lifted finger, and the frame rate the turns count in.
inline constexpr float kCentringDuration = 0.17f;
inline constexpr float kTurnFramesPerSecond = 60;
/// The front man counts as settled within this many degrees of the front...
inline constexpr float kSettledAngle = 2;
/// ...may be chosen within this many...
inline constexpr float kChoosableAngle = 3;
/// ...and a drag of this many hides his name.
inline constexpr float kNameHideAngle = 15;
inline constexpr float kNameFade = 0.2f;
/// Set scales are whole steps of this size. The engine keeps a transformed
/// copy of an image for each scale it is drawn at more than once (up to 128
/// per image); a circle turning through ever new scales fills that store
/// with copies of the men (about 165 MiB on the iphone5 class, and slow
/// frames), while 14 steps between the back and the front bound the four
/// men's copies to about 26 MiB and let every turning frame reuse them.
inline constexpr float kScaleStep = 0.02f;

/// Tags of the revolver's children; the figures carry their character's number (1 to 4).
enum Tag { kMapButtonTag = 20, kMoreGamesTag = 21, kHiddenMenuTag = 22 };
/// The tag of a figure's name.
inline constexpr int kNameTag = 100;

// --- The circle's geometry (of the current device class and canvas) ---

/// The figure's man number n's images and voice.
std::string figureImage(int n);
std::string nameImage(int n);
std::string voice(int n);

/// The radius of the circle: 200 / 200 / 230.
float radius();
/// The front figure's scale: 0.94 / 1 / 1.
float largestScale();
/// The front figure's centre y (420 / 450 / 440) and the back one's (480 / 490 / 500).
float lowestY();
float highestY();

/// A swipe across half the canvas width turns by one neighbour.
float swipeToAngle(float dx);
/// The inverse of swipeToAngle.
float angleToSwipe(float degrees);
/// A figure's x offset from the revolving centre.
float angleToMove(float degrees);
/// `degrees` modulo 360, in [0, 360) also for negative angles.
float normalizeAngle(float degrees);

struct ScaleZAndY {
    float scale;
    float z;
    float y;
};
/// Scale, z and centre y of a figure at angle `a` in [0, 360): largest, lowest
/// and in front at 0; smallest, highest and behind at 180; half-way at the sides.
ScaleZAndY angleToScaleZAndY(float a);
/// `scale` as the whole step of kScaleStep nearest to it.
float quantizedScale(float scale);

/// The front figure among figures at `angles` (index 0 is man 1) and its distance from the front.
struct Centered {
    int number = 0;  ///< 1 to 4
    float distance = 0;
};
/// The figure whose distance from the front, min(a, 360 - a), is smallest; the first wins a tie.
Centered findCenteredCharacter(std::span<const float> angles);

// --- The revolver ---

class CharactersRevolver;
using CharactersRevolverPtr = std::shared_ptr<CharactersRevolver>;

class CharactersRevolver : public SpriteLayer {
public:
    using CharacterClick = std::function<void(int number)>;

    explicit CharactersRevolver(CharacterClick onCharacterClick);

    /// Builds the figures, the buttons and the hidden menu on the background.
    void build();

    /// Locks touch and turns the circle through 360 degrees over `duration`
    /// seconds; a duration of less than one frame (0 or less included) turns it in one step.
    void revolve360(float duration);
    /// The figure nearest the front and its distance from the front.
    Centered findCenteredCharacter() const;

    // --- State (tests and tree dumps) ---
    /// Man n's figure (1 to 4).
    SpriteLayerPtr figure(int n) const;
    float angleOf(int n) const;
    bool isNameShown(int n) const;
    /// The man whose voice played last, or 0.
    int voicedCharacter() const;
    bool isTurning() const { return m_turning; }
    /// The chosen man, or 0.
    int chosenCharacter() const { return m_chosen; }

    /// Turns every figure by the swipe `dx`; `dragSoFar` is the swipe since
    /// the touch began, which hides the names once it reaches 15 degrees.
    void turnBy(float dx, std::optional<float> dragSoFar);
    /// Sets man n's angle and places him there.
    void setAngle(int n, float degrees);

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void onEnter() override;
    void onExit() override;

    std::string describe() const override { return "CharactersRevolver"; }

private:
    struct Figure {
        SpriteLayerPtr layer;
        engine::SpritePtr name;
        float angle = 0;
        bool nameShown = false;
    };

    void place(Figure& f);
    void showName(Figure& f);
    void hideName(Figure& f);
    /// Plays man n's voice unless it was the last to play.
    void voiceOnce(int n);
    void choose(int n);
    void startTurn(float offset, float duration, bool fullTurn);
    void tick();
    void endTurn();

    CharacterClick m_onCharacterClick;
    std::array<Figure, kCharacterCount> m_figures;
    int m_voiced = 0;
    int m_chosen = 0;
    engine::Vec2 m_start;
    engine::Vec2 m_last;

    bool m_turning = false;
    bool m_fullTurn = false;
    float m_duration = 0;
    float m_offset = 0;
    std::optional<float> m_framesToGo;
    float m_step = 0;
    bool m_firstTurnPending = false;
};

/// The revolver on its device class's background; `onCharacterClick` gets the chosen man's number.
CharactersRevolverPtr createCharactersRevolver(CharactersRevolver::CharacterClick onCharacterClick);

}  // namespace config_charactersrevolver
