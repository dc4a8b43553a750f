// SPDX-License-Identifier: MIT
#include "engine/ParticleTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/PixelBlit.h"

namespace engine {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Halved copies stop at this edge length.
constexpr int kSmallestLevel = 4;
// Exact-size copies are kept for upright particles up to this edge length,
// and at most this many per texture.
constexpr int kLargestSized = 512;
constexpr size_t kMostSized = 256;

// Resamples the image into a new surface, which the caller must destroy. The scale has to be
// target size over source size, or the picture is cut off or leaves an empty border. With
// CAIRO_FORMAT_A8 only the alpha survives.
cairo_surface_t* copyOf(cairo_surface_t* image, cairo_format_t format, int width, int height, double scaleX,
                        double scaleY) {
    cairo_surface_t* copy = cairo_image_surface_create(format, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_scale(cr, scaleX, scaleY);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pixels are read straight from memory later, so pending drawing must be finished first.
    cairo_surface_flush(copy);
    return copy;
}

// Hands f each pixel by reference, so it can read or rewrite it. The surface must hold 32-bit
// pixels.
template <typename F>
void forEachPixel(cairo_surface_t* image, F&& f) {
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) f(row[x]);
    }
    cairo_surface_mark_dirty(image);
}

// Premultiplied white at any opacity has every colour equal to its alpha.
bool isWhiteImage(cairo_surface_t* image) {
    bool white = true;
    forEachPixel(image, [&](uint32_t& px) {
        const int a = static_cast<int>(px >> 24);
        // The slack of 2 allows for rounding in premultiplied values: at alpha 200, channels down
        // to 198 still count as white. A clear pixel passes as well.
        for (int shift : {16, 8, 0})
            if (static_cast<int>((px >> shift) & 0xff) < a - 2) white = false;
    });
    return white;
}

// The image's own colours at full opacity; a tint multiplies these, and the
// image's alpha is put back afterwards.
cairo_surface_t* opaqueColours(cairo_surface_t* image) {
    cairo_surface_t* opaque = copyOf(image, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                     cairo_image_surface_get_height(image), 1.0, 1.0);
    forEachPixel(opaque, [](uint32_t& px) {
        const uint32_t a = px >> 24;
        // A clear pixel has no colour to recover and becomes opaque black; its alpha of 0 is put
        // back later.
        uint32_t out = 0xff000000u;
        if (a > 0)
            for (int shift : {16, 8, 0}) {
                uint32_t c = (px >> shift) & 0xff;
                // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64)
                // / 128 = 128. The cap catches channels above their alpha.
                out |= std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
            }
        px = out;
    });
    return opaque;
}

// A tint channel (0..1) in 8 bits, as cairo hands a solid colour to pixman.
uint32_t tintChannel(float v) {
    // The negated test sends NaN to 0 too. Below, 0.5 gives 32768, and shifting by 8 gives 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint32_t>(std::lround(static_cast<double>(v) * 65535.0)) >> 8;
}

// c * t / 255, rounded to the nearest.
inline uint32_t multiply(uint32_t c, uint32_t t) {
    // Divides by 255 without a division: 200 * 128 gives 25728, then (25728 + 100) >> 8 = 100. 255
    // * 255 gives 255 again, so full values stay full.
    const uint32_t v = c * t + 128;
    return (v + (v >> 8)) >> 8;
}

// Ignores the float noise of computed matrices; on a particle 512 units long the slant let through
// is about 0.05 pixel.
bool near(double a, double b) {
    return std::fabs(a - b) < 1e-4;
}

/// Image units -> particle space -> device: centred on the particle's
/// position, in its birth frame, turned clockwise in y-up space, rows running
/// down. Drawing and the boxes a particle dirties both place it by this.
cairo_matrix_t placement(const cairo_matrix_t& toDevice, const ParticleSimulation::Particle& p) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, p.position.x, p.position.y);
    // Translation is left out because p.position already includes the birth frame's.
    const cairo_matrix_t birthFrame{p.frame.a, p.frame.b, p.frame.c, p.frame.d, 0, 0};
    // cairo_matrix_multiply applies its second argument first, so steps are added in reverse: the
    // turn below acts before the frame, the frame before the translation.
    cairo_matrix_multiply(&m, &birthFrame, &m);
    if (p.rotation != 0) {
        const double turn = p.rotation * kRadiansPerDegree;
        // In y-up space 90 degrees takes (1, 0) to (0, -1).
        const cairo_matrix_t clockwise{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn), 0, 0};
        cairo_matrix_multiply(&m, &clockwise, &m);
    }
    cairo_matrix_multiply(&m, &m, &toDevice);
    return m;
}

// The box of device pixels a particle placed by `m` (see placement) can
// draw in, a margin for rounding and filtering included; false when it has
// no size. `anywhere` is set when it is too far out to say.
bool particleBox(const cairo_matrix_t& m, const ParticleSimulation::Particle& p, int width, int height,
                 PixelBox& box) {
    constexpr double kMargin = 2;
    if (!(p.size > 0)) return false;
    // The image's box of size x size * h / w.
    const double hw = p.size / 2.0, hh = p.size * height / width / 2.0;
    // Half extents of the turned rectangle's upright bounds. A 64 x 32 image at size 20 and scale
    // 1 has halves 10 and 5, so rx is 12 and ry 7; centred on (100, 50) the box runs from (88, 43)
    // to (112, 57).
    const double rx = std::fabs(m.xx) * hw + std::fabs(m.xy) * hh + kMargin;
    const double ry = std::fabs(m.yx) * hw + std::fabs(m.yy) * hh + kMargin;
    // Converting a double too large for int is undefined, so far-off values are caught before the
    // casts; the negated form catches NaN as well.
    if (!(std::fabs(m.x0) < 1e6 && std::fabs(m.y0) < 1e6 && rx < 1e6 && ry < 1e6)) {
        box = {-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};  // anywhere: the whole target
        return true;
    }
    box = {static_cast<int>(std::floor(m.x0 - rx)), static_cast<int>(std::floor(m.y0 - ry)),
           static_cast<int>(std::ceil(m.x0 + rx)), static_cast<int>(std::ceil(m.y0 + ry))};
    return true;
}

}  // namespace

ParticleTexture::ParticleTexture(cairo_surface_t* image) {
    m_width = image ? cairo_image_surface_get_width(image) : 0;
    m_height = image ? cairo_image_surface_get_height(image) : 0;
    // No levels are made for a null or empty image, and drawParticles() and addParticleBoxes()
    // return at once when there are none.
    if (m_width <= 0 || m_height <= 0) return;
    // Our own ARGB32 copies: the caller's image may be another format or change later.
    cairo_surface_t* base = copyOf(image, CAIRO_FORMAT_ARGB32, m_width, m_height, 1.0, 1.0);
    // Must be known before the first makeLevel(), which decides by m_white which extra surface to
    // create.
    m_white = isWhiteImage(base);
    m_levels.push_back(makeLevel(base, m_width, m_height));
    cairo_surface_destroy(base);
    // Halves, rounding up, until one side is 4 or less, so levels run from largest to smallest: 64
    // x 16, 32 x 8, 16 x 4.
    while (m_levels.back().width > kSmallestLevel && m_levels.back().height > kSmallestLevel) {
        const Level& last = m_levels.back();
        // last points into m_levels and may dangle once push_back grows it, so it is fetched anew
        // each round.
        m_levels.push_back(makeLevel(last.image, (last.width + 1) / 2, (last.height + 1) / 2));
    }
}

ParticleTexture::Level ParticleTexture::makeLevel(cairo_surface_t* from, int width, int height) const {
    Level level;
    level.width = width;
    level.height = height;
    level.image = copyOf(from, CAIRO_FORMAT_ARGB32, width, height,
                         static_cast<double>(width) / cairo_image_surface_get_width(from),
                         static_cast<double>(height) / cairo_image_surface_get_height(from));
    // A white image needs just its alpha as a mask for any tint; a coloured one gets a scratch
    // surface that holds a tinted copy. The other pointer is left unset, so m_white must be tested
    // before using either.
    if (m_white) {
        level.alpha = copyOf(level.image, CAIRO_FORMAT_A8, width, height, 1.0, 1.0);
    } else {
        level.scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return level;
}

ParticleTexture::~ParticleTexture() {
    // Frees the surfaces of both containers. opaque is made on demand, and alpha and scratch
    // exclude each other, so null pointers are expected.
    auto destroy = [](Level& level) {
        for (cairo_surface_t* s : {level.image, level.opaque, level.scratch, level.alpha})
            if (s) cairo_surface_destroy(s);
    };
    for (Level& level : m_levels) destroy(level);
    for (auto& [key, level] : m_sized) destroy(level);
}

// Walks from the smallest copy up: with widths 64, 32, 16, 8 and 4, 20 pixels picks 32, and 100
// falls back to 64, which is then enlarged. m_levels must not be empty.
const ParticleTexture::Level& ParticleTexture::levelFor(double pixels) const {
    // The smallest copy still at least as wide as the particle on screen.
    for (auto it = m_levels.rbegin(); it != m_levels.rend(); ++it)
        if (it->width >= pixels) return *it;
    return m_levels.front();
}

// Exact-size copies are built on first use and kept until the texture is destroyed. Null means the
// size is out of range or the store is full, and callers then take a scaled level.
const ParticleTexture::Level* ParticleTexture::sized(int width, int height) const {
    if (width < 1 || height < 1 || width > kLargestSized || height > kLargestSized) return nullptr;
    // Both sides are at most 512 and fit 16 bits, so no two sizes share a key: 40 x 30 gives 40 *
    // 65536 + 30.
    const uint32_t key = static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height);
    if (auto it = m_sized.find(key); it != m_sized.end()) return &it->second;
    if (m_sized.size() >= kMostSized) return nullptr;
    const Level level = makeLevel(levelFor(width).image, width, height);
    return &m_sized.emplace(key, level).first->second;
}

void ParticleTexture::drawParticles(cairo_t* cr, const std::vector<ParticleSimulation::Particle>& particles,
                                    cairo_operator_t op, const ParticleEmitterConfig::Color& modulate) const {
    if (m_levels.empty() || particles.empty()) return;
    cairo_save(cr);
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    cairo_set_operator(cr, op);
    // Particles do not change the clip: it is looked at once for all of them.
    const pixelblit::Target target(cr);
    const size_t count = particles.size();
    thread_local std::vector<cairo_matrix_t> places;
    places.resize(count);
    for (size_t i = 0; i < count; ++i) places[i] = placement(toDevice, particles[i]);
    // Drawn first over the backdrop of the frame: a particle whose box no
    // earlier one overlaps restores its box and draws over it in one pass,
    // the rest of what the last frame drew is restored first.
    thread_local std::vector<pixelblit::Box> boxes;
    thread_local std::vector<uint8_t> lone;
    boxes.clear();
    lone.assign(count, 0);
    if (pixelblit::inBackdropPass(target)) {
        if (!m_cairoOnly && (op == CAIRO_OPERATOR_OVER || op == CAIRO_OPERATOR_ADD)) {
            boxes.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // boxOf() leaves this untouched for a particle with no size, which gives an empty
                // box.
                PixelBox box{0, 0, 0, 0};
                boxOf(places[i], particles[i], box);
                boxes[i] = {box.x0, box.y0, box.x1, box.y1};
            }
            pixelblit::findLoneBoxes(target, boxes.data(), static_cast<int>(count), lone.data());
            thread_local std::vector<pixelblit::Box> whole;
            whole.clear();
            for (size_t i = 0; i < count; ++i)
                if (lone[i]) whole.push_back(boxes[i]);
            pixelblit::restoreStale(target, whole.data(), static_cast<int>(whole.size()));
        } else {
            pixelblit::restoreStale(target, nullptr, 0);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const auto& p = particles[i];
        // Tint and opacity of the node are folded in here: particle alpha 0.5 under opacity 0.5
        // draws at 0.25.
        const ParticleEmitterConfig::Color colour{p.color.r * modulate.r, p.color.g * modulate.g,
                                                  p.color.b * modulate.b, p.color.a * modulate.a};
        drawOne(cr, target, places[i], p, colour, lone[i] ? &boxes[i] : nullptr);
    }
    cairo_restore(cr);
}

void ParticleTexture::addParticleBoxes(const cairo_matrix_t& toDevice,
                                       const std::vector<ParticleSimulation::Particle>& particles,
                                       std::vector<PixelBox>& boxes) const {
    if (m_levels.empty() || m_width <= 0) return;
    for (const auto& p : particles) {
        PixelBox box;
        if (boxOf(placement(toDevice, p), p, box)) boxes.push_back(box);
    }
}

// Tries to restore and draw a lone particle in one pass. On false drawOne() restores the box
// itself and goes on with the ordinary paths, so the tests here and the pixel position must match
// its upright branch.
bool ParticleTexture::drawOverBackdrop(const pixelblit::Target& target, const cairo_matrix_t& m,
                                       const ParticleSimulation::Particle& p,
                                       const ParticleEmitterConfig::Color& colour, cairo_operator_t op,
                                       const pixelblit::Box& whole) const {
    // Upright at a whole pixel, as drawOne draws it.
    const double sx = m.xx * p.size, sy = -m.yy * p.size * m_height / m_width;
    // Device y runs down while particle space runs up, so an unmirrored particle has a negative
    // m.yy and a positive sy. A 64 x 32 image at size 20 with m.xx = 2 and m.yy = -2 measures 40 x
    // 20 pixels.
    if (!(colour.a > 0) || !near(m.xy, 0) || !near(m.yx, 0) || !(sx > 0) || !(sy > 0)) return false;
    const double pixels = p.size * std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    if (!(pixels > 0.05)) return false;
    const int width = std::max(1, static_cast<int>(std::lround(sx)));
    const int height = std::max(1, static_cast<int>(std::lround(sy)));
    const Level* level = sized(width, height);
    if (!level) return false;
    const double left = std::round(m.x0 - width / 2.0), top = std::round(m.y0 - height / 2.0);
    if (!(std::fabs(left) < 1e6 && std::fabs(top) < 1e6)) return false;
    const int x = static_cast<int>(left), y = static_cast<int>(top);
    const bool whiteTint = colour.r >= 0.999f && colour.g >= 0.999f && colour.b >= 0.999f;
    // Untinted, the image's own colours (the same pixels as drawing it plainly).
    if (whiteTint || !m_white)
        return pixelblit::drawTintedImageOverBackdrop(target, level->image, x, y, whiteTint ? 1.0 : colour.r,
                                                      whiteTint ? 1.0 : colour.g, whiteTint ? 1.0 : colour.b,
                                                      colour.a, op, whole);
    // Reached with a white image and a real tint; a coloured image has no alpha copy and must
    // leave by the branch above.
    return pixelblit::drawTintedOverBackdrop(target, level->alpha, x, y, colour.r, colour.g, colour.b,
                                             colour.a, op, whole);
}

// The box must cover whatever drawOne() touches, so its upright test and rounding are repeated
// here. sized() may build the copy now, and drawOne() then finds it; if it gives none, the wider
// box with a margin is used.
bool ParticleTexture::boxOf(const cairo_matrix_t& m, const ParticleSimulation::Particle& p,
                            PixelBox& box) const {
    if (!(p.size > 0)) return false;
    // Upright: drawOne copies an exact-size copy at whole pixels, nothing outside it.
    const double sx = m.xx * p.size, sy = -m.yy * p.size * m_height / m_width;
    if (near(m.xy, 0) && near(m.yx, 0) && sx > 0 && sy > 0) {
        const int width = std::max(1, static_cast<int>(std::lround(sx)));
        const int height = std::max(1, static_cast<int>(std::lround(sy)));
        const double left = std::round(m.x0 - width / 2.0), top = std::round(m.y0 - height / 2.0);
        if (std::fabs(left) < 1e6 && std::fabs(top) < 1e6 && sized(width, height)) {
            box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + width,
                   static_cast<int>(top) + height};
            return true;
        }
    }
    return particleBox(m, p, m_width, m_height, box);
}

void ParticleTexture::drawOne(cairo_t* cr, const pixelblit::Target& target, const cairo_matrix_t& placed,
                              const ParticleSimulation::Particle& p,
                              const ParticleEmitterConfig::Color& colour, const pixelblit::Box* whole) const {
    // Comes before the visibility tests below: even a particle too faint or too small to draw must
    // have its box restored.
    if (whole) {
        if (drawOverBackdrop(target, placed, p, colour, cairo_get_operator(cr), *whole)) return;
        pixelblit::restoreBox(target, *whole);  // then drawn as usual
    }
    if (!(p.size > 0) || !(colour.a > 0)) return;

    cairo_matrix_t m = placed;  // particle size -> device pixels
    // Square root of the area scale, an average when the two axes differ: 2 by 8 gives 4.
    const double deviceScale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    const double pixels = p.size * deviceScale;
    if (!(pixels > 0.05)) return;

    // Upright on the device (no turn, no mirror): an exact-size copy at a
    // whole pixel, which cairo copies without resampling.
    const double sx = m.xx * p.size, sy = -m.yy * p.size * m_height / m_width;
    if (near(m.xy, 0) && near(m.yx, 0) && sx > 0 && sy > 0) {
        const int width = std::max(1, static_cast<int>(std::lround(sx)));
        const int height = std::max(1, static_cast<int>(std::lround(sy)));
        if (const Level* level = sized(width, height)) {
            // Rounding the corner puts the copy on whole pixels: 5 wide centred on 10 starts at
            // 7.5, rounded to 8.
            const double left = std::round(m.x0 - width / 2.0), top = std::round(m.y0 - height / 2.0);
            if (std::fabs(left) < 1e6 && std::fabs(top) < 1e6 &&
                drawUpright(cr, target, *level, colour, static_cast<int>(left), static_cast<int>(top)))
                return;
            // Same place through cairo when the direct path declines; one copy pixel falls on one
            // device pixel, so NEAREST loses nothing.
            cairo_matrix_t at;
            cairo_matrix_init_translate(&at, left, top);
            cairo_set_matrix(cr, &at);
            paintTinted(cr, *level, colour, CAIRO_FILTER_NEAREST);
            return;
        }
    }

    const Level& level = levelFor(pixels);
    // Taken from the width and used for both axes, which keeps the image's proportions.
    const double scale = p.size / level.width;
    cairo_matrix_t image;
    cairo_matrix_init_scale(&image, scale, -scale);
    // cairo applies this shift before the scale: on a 32 x 32 level at size 16 the corner (0, 0)
    // moves to (-16, -16) and then to (-8, 8), the top left in y-up space.
    cairo_matrix_translate(&image, -level.width / 2.0, -level.height / 2.0);
    cairo_matrix_multiply(&m, &image, &m);
    const bool whiteTint = colour.r >= 0.999f && colour.g >= 0.999f && colour.b >= 0.999f;
    if (!m_cairoOnly && m_white && !whiteTint &&
        pixelblit::drawTintedTransformed(target, level.alpha, m, colour.r, colour.g, colour.b, colour.a,
                                         cairo_get_operator(cr)))
        return;
    if (!m_cairoOnly && !m_white &&
        pixelblit::drawTintedImageTransformed(target, level.image, m, colour.r, colour.g, colour.b, colour.a,
                                              cairo_get_operator(cr)))
        return;
    cairo_set_matrix(cr, &m);
    paintTinted(cr, level, colour, CAIRO_FILTER_BILINEAR);
}

// False sends drawOne() on to painting the copy with cairo.
bool ParticleTexture::drawUpright(cairo_t* cr, const pixelblit::Target& target, const Level& level,
                                  const ParticleEmitterConfig::Color& colour, int x, int y) const {
    if (m_cairoOnly) return false;
    const cairo_operator_t op = cairo_get_operator(cr);
    const bool whiteTint = colour.r >= 0.999f && colour.g >= 0.999f && colour.b >= 0.999f;
    if (whiteTint)
        return pixelblit::draw(target, level.image, level.image, x, y, level.width, level.height, 0, 0,
                               colour.a, op);
    if (m_white)
        return pixelblit::drawTinted(target, level.alpha, x, y, colour.r, colour.g, colour.b, colour.a, op);
    if (pixelblit::drawTintedImage(target, level.image, x, y, colour.r, colour.g, colour.b, colour.a, op))
        return true;
    if (!target.usable()) return false;
    // The tinted copy has the image's alpha, so it is drawn with the image's plan.
    tintScratch(level, colour);
    return pixelblit::draw(target, level.scratch, level.image, x, y, level.width, level.height, 0, 0,
                           colour.a, op);
}

void ParticleTexture::tintScratch(const Level& level, const ParticleEmitterConfig::Color& colour) const {
    const uint32_t r = tintChannel(colour.r), g = tintChannel(colour.g), b = tintChannel(colour.b);
    const uint32_t tint = r << 16 | g << 8 | b;
    // The scratch already holds this tint, so the pixel loop is skipped. (0.5, 1, 0) packs to
    // 0x80ff00.
    if (level.scratchTint == tint) return;
    // Premultiplied colour times the tint is the tinted colour at the same alpha.
    cairo_surface_flush(level.scratch);
    const unsigned char* from = cairo_image_surface_get_data(level.image);
    unsigned char* to = cairo_image_surface_get_data(level.scratch);
    const int fromStride = cairo_image_surface_get_stride(level.image);
    const int toStride = cairo_image_surface_get_stride(level.scratch);
    for (int y = 0; y < level.height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(y) * fromStride);
        auto* out = reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * toStride);
        for (int x = 0; x < level.width; ++x) {
            const uint32_t px = in[x];
            // Alpha is copied unchanged; a channel cannot grow under the tint, so it stays within
            // its alpha as premultiplied data requires.
            out[x] = (px & 0xff000000u) | multiply(px >> 16 & 0xff, r) << 16 |
                     multiply(px >> 8 & 0xff, g) << 8 | multiply(px & 0xff, b);
        }
    }
    // Tells cairo that the pixels were changed directly; without it, cached content might be drawn
    // instead.
    cairo_surface_mark_dirty(level.scratch);
    level.scratchTint = tint;
}

// Draws the level's pixels from the origin of the context's current matrix, which the caller must
// have set.
void ParticleTexture::paintTinted(cairo_t* cr, const Level& level, const ParticleEmitterConfig::Color& colour,
                                  cairo_filter_t filter) const {
    const bool whiteTint = colour.r >= 0.999f && colour.g >= 0.999f && colour.b >= 0.999f;
    if (whiteTint) {
        cairo_set_source_surface(cr, level.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_paint_with_alpha(cr, colour.a);
    } else if (m_white) {
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(level.alpha);
        cairo_pattern_set_filter(mask, filter);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
    } else {
        if (!m_cairoOnly) {
            tintScratch(level, colour);
        } else {
            paintTintedWithCairo(level, colour);
        }
        cairo_set_source_surface(cr, level.scratch, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_paint_with_alpha(cr, colour.a);
    }
}

void ParticleTexture::paintTintedWithCairo(const Level& level,
                                           const ParticleEmitterConfig::Color& colour) const {
    // Image colour times tint, then the image's alpha back on.
    if (!level.opaque) level.opaque = opaqueColours(level.image);
    cairo_t* tint = cairo_create(level.scratch);
    cairo_set_operator(tint, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(tint, level.opaque, 0, 0);
    cairo_paint(tint);
    // With both sides opaque MULTIPLY is a plain product, 128 under 0.5 giving about 64; on
    // translucent pixels it would mix in the bare tint, hence the opaque copy.
    cairo_set_operator(tint, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(tint, colour.r, colour.g, colour.b);
    cairo_paint(tint);
    // DEST_IN keeps the tinted colour and scales it by the image's alpha, which brings back the
    // premultiplied form.
    cairo_set_operator(tint, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(tint, level.image, 0, 0);
    cairo_paint(tint);
    cairo_destroy(tint);
    // These pixels came from another calculation, so tintScratch() must not take them for its own
    // cached tint.
    level.scratchTint = kNoTint;
}

}  // namespace engine
