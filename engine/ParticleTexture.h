// SPDX-License-Identifier: MIT
// The image of a particle effect, prepared for drawing many small tinted,
// turned copies with cairo: halved copies for small particles, and for white
// images their alpha alone, through which a tint is drawn. A coloured image
// is tinted by multiplying its pixels by the tint into a scratch copy (one
// small loop, kept while the next particle has the same tint). Upright
// particles at whole pixels go straight through pixman (as cairo would draw
// them, without its set-up per particle); the rest is drawn with cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/DrawContext.h"
#include "engine/ParticleSimulation.h"

namespace engine {

namespace pixelblit {
class Target;
struct Box;
}  // namespace pixelblit

class ParticleTexture {
public:
    /// Takes its own reference to `image` (an ARGB32 image surface).
    explicit ParticleTexture(cairo_surface_t* image);
    ~ParticleTexture();
    ParticleTexture(const ParticleTexture&) = delete;
    ParticleTexture& operator=(const ParticleTexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// True when every pixel is white at some opacity: a tint then is the
    /// tint colour through the image's alpha.
    bool isWhite() const { return m_white; }

    /// Draws every particle with cairo alone, coloured images tinted by
    /// cairo's multiply: slower, the drawing the shortcuts are held to.
    void setCairoOnly(bool cairoOnly) { m_cairoOnly = cairoOnly; }

    /// Draws `particles` onto `cr`, whose transformation maps the particles'
    /// space (y up) onto the target. Each particle shows the image scaled so
    /// its width is the particle's size, turned by its rotation and tinted by
    /// its colour times `modulate` (image colour times tint, image alpha times
    /// tint alpha), composited with `op` (CAIRO_OPERATOR_ADD adds the light).
    void drawParticles(cairo_t* cr, const std::vector<ParticleSimulation::Particle>& particles,
                       cairo_operator_t op = CAIRO_OPERATOR_OVER,
                       const ParticleEmitterConfig::Color& modulate = {1, 1, 1, 1}) const;

    /// Adds a box of device pixels around each particle as drawParticles
    /// draws it with `toDevice` (a margin for rounding and filtering included).
    void addParticleBoxes(const cairo_matrix_t& toDevice,
                          const std::vector<ParticleSimulation::Particle>& particles,
                          std::vector<PixelBox>& boxes) const;

private:
    static constexpr uint32_t kNoTint = ~uint32_t(0);
    struct Level {
        cairo_surface_t* image = nullptr;
        /// The image's colours made opaque, for tinting coloured images with
        /// cairo alone; made when first needed.
        mutable cairo_surface_t* opaque = nullptr;
        /// Where a tinted copy is put together before it is drawn.
        cairo_surface_t* scratch = nullptr;
        /// The tint (8 bits a channel) now in `scratch`; kNoTint when none is.
        mutable uint32_t scratchTint = kNoTint;
        /// The alpha alone, the mask through which a white image is tinted.
        cairo_surface_t* alpha = nullptr;
        int width = 0, height = 0;
    };

    const Level& levelFor(double pixels) const;
    /// The box of device pixels a particle placed by `m` can draw in; false
    /// when it has no size.
    bool boxOf(const cairo_matrix_t& m, const ParticleSimulation::Particle& p, PixelBox& box) const;
    /// A copy scaled to exactly width x height device pixels, made on first use.
    const Level* sized(int width, int height) const;
    /// `from` scaled to width x height, with the copies its tinting needs.
    Level makeLevel(cairo_surface_t* from, int width, int height) const;
    /// Draws a particle placed by `placed` (image units to device pixels).
    /// With `whole` (a box of the frame no earlier drawing touched, still
    /// stale) every pixel of the box is written: the particle over the
    /// backdrop in one pass where it can, else the box restored and drawn on.
    void drawOne(cairo_t* cr, const pixelblit::Target& target, const cairo_matrix_t& placed,
                 const ParticleSimulation::Particle& p, const ParticleEmitterConfig::Color& colour,
                 const pixelblit::Box* whole) const;
    /// Draws an upright particle and the rest of `whole` over the backdrop;
    /// false when it cannot (nothing written).
    bool drawOverBackdrop(const pixelblit::Target& target, const cairo_matrix_t& m,
                          const ParticleSimulation::Particle& p, const ParticleEmitterConfig::Color& colour,
                          cairo_operator_t op, const pixelblit::Box& whole) const;
    /// Draws `level` tinted by `colour` with its top-left at device pixel
    /// (x, y) straight through pixman; false when cairo has to draw it.
    bool drawUpright(cairo_t* cr, const pixelblit::Target& target, const Level& level,
                     const ParticleEmitterConfig::Color& colour, int x, int y) const;
    /// Draws `level` with `cr`'s current matrix, tinted by `colour`.
    void paintTinted(cairo_t* cr, const Level& level, const ParticleEmitterConfig::Color& colour,
                     cairo_filter_t filter) const;
    /// Puts `level`'s image times the tint's colour into its scratch copy.
    void tintScratch(const Level& level, const ParticleEmitterConfig::Color& colour) const;
    /// The same with cairo's multiply, in three paints.
    void paintTintedWithCairo(const Level& level, const ParticleEmitterConfig::Color& colour) const;

    std::vector<Level> m_levels;
    /// Exact-size copies for particles drawn upright: keyed by width << 16 | height.
    mutable std::unordered_map<uint32_t, Level> m_sized;
    int m_width = 0, m_height = 0;
    bool m_white = true;
    bool m_cairoOnly = false;
};

}  // namespace engine
