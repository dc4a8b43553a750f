// SPDX-License-Identifier: MIT
// The scribble painter: paints a scratch image onto a drawing surface, or
// erases the surface, under a brush, for one stroke. The brush's opacity is
// the strength: painting at 255 reveals the image at full strength, painting
// below it with blending mixes the image into what the surface held when the
// stroke began (a lighter colour); erasing at 0 clears at once, erasing at
// 230 (0.9) keeps nine tenths of colour and alpha per stamp, so that it takes
// several passes.
//
// The stamps of one stroke are joined: every paint lays stamps along the
// segment from the previous point, at most a third of the brush apart, so a
// fast finger leaves a continuous line. Each stamp changes only its own box
// of the surface, through pixman's operators.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

enum ScribbleBrushType { eScribbleBrushTypeBrush, eScribbleBrushTypeEaser };

class Scribble;
using ScribblePtr = std::shared_ptr<Scribble>;

class Scribble {
public:
    /// A painter for one stroke with `brush` (the caller keeps the brush alive;
    /// the painter holds it by shared reference while it lives).
    static ScribblePtr create(const engine::SpritePtr& brush);
    explicit Scribble(engine::SpritePtr brush);
    ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    /// The brush; its opacity (0 to 255) is the strength of the next paint.
    const engine::SpritePtr& getBrush() const { return m_brush; }
    /// Paint (reveal the scratch image) or erase; `blend` mixes the image with
    /// the surface as saved at the start of the stroke.
    void setBrushType(ScribbleBrushType type, bool blend = false);
    /// Keeps a copy of the surface's present content for blending during this stroke.
    void saveCanvasTexture(const engine::RenderTexture& surface);
    /// One painting step at `point` (canvas coordinates): stamps joined from
    /// the previous point of this stroke on the same surface. `scratchImage`
    /// lies centred on the surface, as in its scratch layer; painting needs
    /// it, erasing does not.
    void paint(const engine::SpritePtr& scratchImage, engine::RenderTexture& surface, engine::Vec2 point);

    /// Stamps a joined step of `spacing` lays from `from` to `to` (the first
    /// of a stroke: one at `to`); the painter keeps the distance left over.
    static std::vector<engine::Vec2> stampsAlong(std::optional<engine::Vec2> from, engine::Vec2 to,
                                                 float spacing, float& carried);

private:
    struct Mask;
    struct Track;
    struct Saved {
        std::weak_ptr<const engine::Node> surface;
        const engine::Node* key;
        engine::ImagePtr image;
    };
    /// The brush's alpha times `strength` as an A8 picture (kept for the last strengths asked).
    const Mask& maskFor(float strength);
    /// The copy kept of `surface` for blending, or nullptr.
    engine::Image* savedFor(const engine::RenderTexture& surface) const;

    engine::SpritePtr m_brush;
    ScribbleBrushType m_type = eScribbleBrushTypeBrush;
    bool m_blend = false;
    std::vector<Saved> m_saved;
    std::vector<Track> m_tracks;  // where the stamps have got to, per surface and setting
    std::vector<std::unique_ptr<Mask>> m_masks;
};
