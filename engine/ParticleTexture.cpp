#include "engine/ParticleTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Halved copies stop at this edge length.
constexpr int kSmallestLevel = 4;

cairo_surface_t* copyOf(cairo_surface_t* image, int width, int height, double scale) {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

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
        for (int shift : {16, 8, 0})
            if (static_cast<int>((px >> shift) & 0xff) < a - 2) white = false;
    });
    return white;
}

// The image's own colours at full opacity; a tint multiplies these, and the
// image's alpha is put back afterwards.
cairo_surface_t* opaqueColours(cairo_surface_t* image) {
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    cairo_surface_t* opaque = copyOf(image, width, height, 1.0);
    forEachPixel(opaque, [](uint32_t& px) {
        const uint32_t a = px >> 24;
        uint32_t out = 0xff000000u;
        if (a > 0)
            for (int shift : {16, 8, 0}) {
                uint32_t c = (px >> shift) & 0xff;
                out |= std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
            }
        px = out;
    });
    return opaque;
}

}  // namespace

ParticleTexture::ParticleTexture(cairo_surface_t* image) {
    m_width = image ? cairo_image_surface_get_width(image) : 0;
    m_height = image ? cairo_image_surface_get_height(image) : 0;
    if (m_width <= 0 || m_height <= 0) return;
    // Our own ARGB32 copy: the caller's image may be another format or change later.
    Level base{copyOf(image, m_width, m_height, 1.0), nullptr, nullptr, m_width, m_height};
    m_levels.push_back(base);
    while (m_levels.back().width > kSmallestLevel && m_levels.back().height > kSmallestLevel) {
        const Level& last = m_levels.back();
        int w = (last.width + 1) / 2, h = (last.height + 1) / 2;
        m_levels.push_back({copyOf(last.image, w, h, 0.5), nullptr, nullptr, w, h});
    }
    m_white = isWhiteImage(m_levels.front().image);
    if (!m_white)
        for (Level& level : m_levels) {
            level.opaque = opaqueColours(level.image);
            level.scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, level.width, level.height);
        }
}

ParticleTexture::~ParticleTexture() {
    for (Level& level : m_levels)
        for (cairo_surface_t* s : {level.image, level.opaque, level.scratch})
            if (s) cairo_surface_destroy(s);
}

const ParticleTexture::Level& ParticleTexture::levelFor(double pixels) const {
    // The smallest copy still at least as wide as the particle on screen.
    for (auto it = m_levels.rbegin(); it != m_levels.rend(); ++it)
        if (it->width >= pixels) return *it;
    return m_levels.front();
}

void ParticleTexture::drawParticles(cairo_t* cr, const std::vector<ParticleSimulation::Particle>& particles,
                                    bool additive) const {
    if (m_levels.empty() || particles.empty()) return;
    cairo_save(cr);
    cairo_set_operator(cr, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    for (const auto& p : particles) drawOne(cr, p);
    cairo_restore(cr);
}

void ParticleTexture::drawOne(cairo_t* cr, const ParticleSimulation::Particle& p) const {
    const auto& colour = p.color;
    if (!(p.size > 0) || !(colour.a > 0)) return;
    cairo_save(cr);
    cairo_translate(cr, p.position.x, p.position.y);
    const cairo_matrix_t birthFrame{p.frame.a, p.frame.b, p.frame.c, p.frame.d, 0, 0};
    cairo_transform(cr, &birthFrame);

    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    const double deviceScale = std::sqrt(std::fabs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx));
    if (!(deviceScale > 0)) {
        cairo_restore(cr);
        return;
    }
    const Level& level = levelFor(p.size * deviceScale);

    // Clockwise in a y-up space; the image's rows run downwards.
    const double turn = p.rotation * kRadiansPerDegree;
    const cairo_matrix_t clockwise{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn), 0, 0};
    cairo_transform(cr, &clockwise);
    const double scale = p.size / level.width;
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -level.width / 2.0, -level.height / 2.0);

    const bool whiteTint = colour.r >= 0.999f && colour.g >= 0.999f && colour.b >= 0.999f;
    if (whiteTint) {
        cairo_set_source_surface(cr, level.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, colour.a);
    } else if (m_white) {
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(level.image);
        cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
    } else {
        // Image colour times tint, then the image's alpha back on.
        cairo_t* tint = cairo_create(level.scratch);
        cairo_set_operator(tint, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(tint, level.opaque, 0, 0);
        cairo_paint(tint);
        cairo_set_operator(tint, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(tint, colour.r, colour.g, colour.b);
        cairo_paint(tint);
        cairo_set_operator(tint, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(tint, level.image, 0, 0);
        cairo_paint(tint);
        cairo_destroy(tint);
        cairo_set_source_surface(cr, level.scratch, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, colour.a);
    }
    cairo_restore(cr);
}

}  // namespace engine
