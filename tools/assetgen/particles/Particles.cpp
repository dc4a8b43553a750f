// SPDX-License-Identifier: MIT
// Writes the particle files and draws their textures: white shapes (a soft
// glow, a star, a twinkle, a bubble, a drop, a puff of steam, a hair, a dab of
// powder) that each effect tints with its own colours.
#include "tools/assetgen/particles/Particles.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/assetgen/audio/Dsp.h"
#include "tools/assetgen/particles/ParticleCatalogue.h"
#include "tools/assetgen/particles/ParticleTextures.h"

namespace assetgen {

namespace {

using dsp::kPi;

// Paints a white disc whose opacity falls from alpha at the centre to 0 at radius r, so no hard
// rim shows; alpha 0.8 gives 0.8, 0.6, 0.2 and 0 at the four stops. Call it with no path open,
// since cairo_arc would join a current point to the disc by a line. It leaves its gradient as the
// source, so a caller sets its own colour before drawing on.
void softDisc(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, alpha * 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context keeps its own reference to the gradient, so this gives up only ours.
    cairo_pattern_destroy(g);
}

// The small second disc, a third as wide, lifts the opacity around the centre, which the first
// disc alone lets fall off at once.
void drawGlow(cairo_t* cr, double s) {
    softDisc(cr, s / 2, s / 2, s / 2, 1.0);
    softDisc(cr, s / 2, s / 2, s / 6, 0.8);
}

void drawStar(cairo_t* cr, double s) {
    softDisc(cr, s / 2, s / 2, s / 2, 0.35);
    // The centre sits 3 % low because the top point reaches 0.4 s up while the two lower points
    // reach only 0.4 s * cos 36°, about 0.32 s, down.
    const double cx = s / 2, cy = s / 2 + s * 0.03, outer = s * 0.4, inner = s * 0.18;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36° apart, even ones on the outer radius and odd ones on the inner; -90° is
        // straight up, as y grows downwards in cairo.
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // The path is kept for the stroke, whose round joins blunt the points and add 0.025 s all
    // round.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

void drawSparkle(cairo_t* cr, double s) {
    softDisc(cr, s / 2, s / 2, s * 0.3, 0.6);
    const double c = s / 2, r = s * 0.48, w = s * 0.07;
    // Four long points with curved flanks, a twinkle rather than a star.
    cairo_move_to(cr, c, c - r);
    // Both control points coincide close to the centre, which pulls the flank inwards: halfway
    // along, the curve is (0.48 + 6 * 0.07) / 8 = 0.1125 s from either axis. The next three curves
    // mirror this one.
    cairo_curve_to(cr, c + w, c - w, c + w, c - w, c + r, c);
    cairo_curve_to(cr, c + w, c + w, c + w, c + w, c, c + r);
    cairo_curve_to(cr, c - w, c + w, c - w, c + w, c - r, c);
    cairo_curve_to(cr, c - w, c - w, c - w, c - w, c, c - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    softDisc(cr, c, c, s * 0.12, 1.0);
}

void drawBubble(cairo_t* cr, double s) {
    const double c = s / 2, r = s * 0.44;
    // A faint body, brighter towards the rim, a clear ring and a shine.
    cairo_pattern_t* body = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(body, 0.75, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 1, 1, 1, 0.55);
    cairo_set_source(cr, body);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // Half the ring lies outside r, so the bubble ends at 0.44 + 0.025 = 0.465 s, inside the
    // picture's half width of 0.5 s.
    cairo_set_line_width(cr, s * 0.05);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    // Angles run clockwise on screen, so 198° to 261° puts the shine at the upper left, with the
    // small dot opposite at the lower right.
    cairo_arc(cr, c, c, r * 0.68, kPi * 1.1, kPi * 1.45);
    cairo_stroke(cr);
    cairo_arc(cr, c + r * 0.4, c + r * 0.42, s * 0.04, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawDrop(cairo_t* cr, double s) {
    // Point up: the drops fall, so the tail trails above them.
    const double cx = s / 2, cy = s * 0.64, r = s * 0.26;
    cairo_move_to(cr, cx, s * 0.06);
    // The second control point lies straight above the end point, so the flank arrives vertical
    // and runs into the round bottom without a corner; the curve on the left mirrors it.
    cairo_curve_to(cr, cx + r * 0.35, cy - r * 1.3, cx + r, cy - r * 0.6, cx + r, cy);
    // From 0 to pi the arc passes through the bottom, taking the outline from the right side to
    // the left.
    cairo_arc(cr, cx, cy, r, 0, kPi);
    cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.35, cy - r * 1.3, cx, s * 0.06);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, 0, cx + r, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.85, 0.93, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.15, r * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawSteam(cairo_t* cr, double s) {
    // Overlapping soft blobs make a puff with an uneven edge; a cool shade
    // under each blob gives the puff a body that reads on pale skin and tiles.
    struct Blob {
        // Centre and radius as fractions of the picture's size, and the peak opacity of the white
        // blob.
        double x, y, r, a;
    };
    static const Blob kBlobs[] = {{0.5, 0.52, 0.36, 0.85}, {0.34, 0.56, 0.22, 0.7}, {0.66, 0.58, 0.22, 0.7},
                                  {0.45, 0.36, 0.2, 0.65}, {0.6, 0.38, 0.18, 0.65}, {0.5, 0.7, 0.2, 0.6}};
    // All the shades go down before any white, so no blob's shade darkens a neighbour. Shades sit
    // lower and are larger: the first ends at 0.57 + 0.36 = 0.93 s, its white at 0.49 + 0.324 =
    // 0.814 s, and the shade shows in between.
    for (const auto& b : kBlobs) {
        const double cx = b.x * s, cy = (b.y + 0.05) * s, r = b.r * s;
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 0.72, 0.8, 0.92, 0.45 * b.a);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.72, 0.8, 0.92, 0.25 * b.a);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 0.72, 0.8, 0.92, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (const auto& b : kBlobs) softDisc(cr, b.x * s, (b.y - 0.03) * s, b.r * s * 0.9, b.a);
}

void drawHair(cairo_t* cr, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_move_to(cr, s * 0.46, s * 0.08);
    // The control points lie on opposite sides of the line between the ends, which gives the hair
    // its S bend.
    cairo_curve_to(cr, s * 0.62, s * 0.35, s * 0.38, s * 0.6, s * 0.54, s * 0.92);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // The root end is a touch thicker.
    cairo_arc(cr, s * 0.54, s * 0.9, s * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawPowder(cairo_t* cr, double s) {
    softDisc(cr, s / 2, s / 2, s / 2, 0.7);
    dsp::Noise n(77);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the grains evenly over the area: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the disc. Each grain takes four draws in a fixed
        // order, so an added or moved draw changes the grains after it.
        const double a = n.uniform() * 2 * kPi, d = std::sqrt(n.uniform()) * s * 0.42;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5 + 0.5 * n.uniform());
        cairo_arc(cr, s / 2 + d * std::cos(a), s / 2 + d * std::sin(a), s * (0.012 + 0.02 * n.uniform()), 0,
                  2 * kPi);
        cairo_fill(cr);
    }
}

// A picture's side in pixels and the function that draws it; the shapes scale with the side they
// are passed.
struct TextureArt {
    int size;
    void (*draw)(cairo_t*, double);
};

// A new texture name in the catalogue needs an entry here too, or drawParticleTexture() throws and
// generation stops.
const std::map<std::string, TextureArt>& textureArt() {
    static const std::map<std::string, TextureArt> kArt{
        {"glow.png", {64, drawGlow}},       {"star.png", {64, drawStar}},
        {"sparkle.png", {64, drawSparkle}}, {"bubble.png", {64, drawBubble}},
        {"drop.png", {32, drawDrop}},       {"steam.png", {128, drawSteam}},
        {"hair.png", {32, drawHair}},       {"powder.png", {64, drawPowder}},
    };
    return kArt;
}

}  // namespace

void drawParticleTexture(const std::string& name, const std::filesystem::path& file) {
    const auto it = textureArt().find(name);
    if (it == textureArt().end()) throw std::invalid_argument("no art for particle texture " + name);
    const int size = it->second.size;
    // A new image surface starts fully transparent, so whatever the shape leaves unpainted stays
    // clear.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    it->second.draw(cr, double(size));
    cairo_destroy(cr);
    // The status is held until the surface is freed, so a failed write throws without leaking it.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

// Textures come first, then the plists. A file enters the manifest only once its write has been
// checked, and an exception leaves the files already written in place.
void generateParticles(const std::filesystem::path& root, Manifest& manifest) {
    const auto folder = root / "particles";
    std::filesystem::create_directories(folder);
    for (const auto& texture : particleTextures()) {
        drawParticleTexture(texture, folder / texture);
        manifest.add("particles/" + texture);
    }
    for (const auto& effect : particleCatalogue()) {
        const std::string name = effect.name + ".plist";
        std::ofstream out(folder / name, std::ios::binary);
        out << particlePlist(effect);
        // A failed open is caught here as well, because writing to a failed stream does nothing
        // and keeps its error state.
        if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
        manifest.add("particles/" + name);
    }
}

}  // namespace assetgen
