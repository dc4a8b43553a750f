// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/ArtScale.h"

#include <atomic>
#include <cstdio>

namespace assetgen {

namespace {
// Shared by all threads; a thread's own override, when above 0, wins over it in artScale().
std::atomic<int> g_scale{1};
thread_local int t_override = 0;
}  // namespace

int artScale() {
    return t_override > 0 ? t_override : g_scale.load(std::memory_order_relaxed);
}

// Keeps the previous override, so guards can nest: an inner one ending puts back the outer one's
// 1, not 0.
MeasureAtOneX::MeasureAtOneX() : m_saved(t_override) {
    t_override = 1;
}

MeasureAtOneX::~MeasureAtOneX() {
    t_override = m_saved;
}

void setArtScale(int scale) {
    g_scale.store(scale < 1 ? 1 : scale, std::memory_order_relaxed);
}

cairo_surface_t* createArtSurface(int width, int height) {
    const int s = artScale();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * s, height * s);
    // Callers go on drawing in 1x units; at 2x a 100 x 50 picture gets 200 x 100 surface pixels.
    if (s > 1) cairo_surface_set_device_scale(surface, s, s);
    return surface;
}

std::string scaledName(const std::string& name) {
    const int s = artScale();
    if (s == 1) return name;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "@%dx", s);
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    std::string scaled = name;
    // A dot before the last slash belongs to a folder, so "a.b/c" becomes "a.b/c@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        scaled.append(suffix);
    else
        scaled.insert(dot, suffix);
    return scaled;
}

}  // namespace assetgen
