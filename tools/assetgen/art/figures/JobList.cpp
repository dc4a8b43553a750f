// SPDX-License-Identifier: MIT
#include "tools/assetgen/art/figures/JobList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/assetgen/art/ArtScale.h"

namespace assetgen::figures {

// Collects image jobs with the files they write, runs them on several threads, and offers helpers
// that jobs use to draw icons, build file names and choose a scale. Adding stores names and
// callbacks in two separate lists; running makes the folders from the first and works through the
// second. The run reads the job list without a lock, so additions must be finished before it
// starts and a job must not add another.
void JobList::add(std::vector<std::string> files, Fn fn) {
    for (auto& f : files) m_files.push_back(std::move(f));
    m_jobs.push_back(std::move(fn));
}

void JobList::run(unsigned threads) const {
    std::set<std::filesystem::path> folders;
    for (const auto& f : m_files) folders.insert((m_root / f).parent_path());
    // Done before any thread starts, so a job can open its file at once; the set drops folders
    // shared by several files.
    for (const auto& d : folders) std::filesystem::create_directories(d);

    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        // The atomic increment hands each index to one worker only, and a worker stops at the
        // first index past the end.
        for (size_t i = next++; i < m_jobs.size(); i = next++) {
            try {
                m_jobs[i]();
            } catch (...) {
                // An exception leaving a thread function would end the program. The first one is
                // kept and the remaining jobs still run.
                std::lock_guard<std::mutex> lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // At least 1, even for zero threads or an empty list; 8 threads with 3 jobs give 3. The
    // calling thread is one of them, so n - 1 are started.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(m_jobs.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

void writeIcon(const JobList& jobs, cairo_surface_t* item, const std::string& file, Rgb tint,
               double maxScale) {
    const int s = layout::kIcon;
    cairo_surface_t* icon = createArtSurface(s, s);
    cairo_t* cr = cairo_create(icon);
    // Card: white with a soft tinted rim and a drop of colour at the bottom.
    roundRectPath(cr, 4, 5, s - 8, s - 8, 20);
    setColor(cr, shade(tint, -0.3), 0.35);
    cairo_fill(cr);
    roundRectPath(cr, 3, 2, s - 6, s - 7, 20);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
    const Rgb top = mix(Rgb{1, 1, 1}, tint, 0.1), bottom = mix(Rgb{1, 1, 1}, tint, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, mix(Rgb{1, 1, 1}, tint, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The item with a soft dark rim round its silhouette, so that white and pale
    // items stand out from the pale card as well as dark ones.
    cairo_surface_t* fitted = createArtSurface(s, s);
    cairo_t* fc = cairo_create(fitted);
    paintFitted(fc, item, 12, 10, s - 24, s - 22, maxScale);
    cairo_destroy(fc);
    const Rgb rim = shade(tint, -0.75);
    // Twelve faint stamps of the silhouette, 30 degrees apart and 2.2 units out. Where all overlap
    // they reach 1 - 0.68^12, about 99% cover; the outer edge stays soft.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * M_PI / 12;
        setColor(cr, rim, 0.32);
        cairo_mask_surface(cr, fitted, 2.2 * std::cos(a), 2.2 * std::sin(a));
    }
    cairo_set_source_surface(cr, fitted, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(fitted);
    cairo_destroy(cr);
    cairo_surface_flush(icon);
    const auto path = jobs.path(scaledName(file));
    const cairo_status_t st = cairo_surface_write_to_png(icon, path.c_str());
    cairo_surface_destroy(icon);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

std::string name(const char* pattern, int a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::string name(const char* pattern, int a, int b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

double largestFittingScale(const layout::Box& box, const std::function<void(cairo_t*, double)>& draw,
                           double most) {
    const MeasureAtOneX measure;
    double s = most;
    // The strict comparisons demand a clear pixel on every side, and an empty drawing never
    // passes. Starting from 1.12 it tries 1.12, 1.07 and 1.02, then returns 1 without testing it.
    for (; s > 1.0; s -= 0.05) {
        Picture p = picture(box);
        draw(p.cr(), s);
        const PixelBox b = opaqueBox(p.surface());
        if (!b.empty() && b.x > 0 && b.y > 0 && b.x + b.w < p.width() && b.y + b.h < p.height()) break;
    }
    return std::max(s, 1.0);
}

}  // namespace assetgen::figures
