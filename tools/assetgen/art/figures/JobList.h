// SPDX-License-Identifier: MIT
// The figures' images as a list of jobs run on a small thread pool. Each job
// names the files it writes up front, so the manifest does not depend on the
// order in which threads finish.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/art/figures/Layout.h"
#include "tools/assetgen/art/figures/Paint.h"

namespace assetgen::figures {

class JobList {
public:
    using Fn = std::function<void()>;
    explicit JobList(std::filesystem::path imageRoot) : m_root(std::move(imageRoot)) {}

    /// A job that writes the given files (names relative to the image root).
    void add(std::vector<std::string> files, Fn fn);
    /// Creates every folder, then runs all jobs on up to `threads` threads.
    void run(unsigned threads) const;

    const std::vector<std::string>& files() const { return m_files; }
    std::filesystem::path path(const std::string& name) const { return m_root / name; }
    void save(const Picture& picture, const std::string& name) const { picture.save(path(name)); }

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_files;
    std::vector<Fn> m_jobs;
};

/// A picture covering a layout box.
inline Picture picture(const layout::Box& b) {
    return Picture(b.x, b.y, b.w, b.h);
}

/// The largest scale from `most` down to 1 at which `draw(cr, scale)` leaves the border of a
/// picture of `box` clear: items drawn as large as their place allows.
double largestFittingScale(const layout::Box& box, const std::function<void(cairo_t*, double)>& draw,
                           double most = 2.0);

/// A sidebar icon: a soft card with the opaque part of `item` fitted into it.
void writeIcon(const JobList& jobs, cairo_surface_t* item, const std::string& name, Rgb tint,
               double maxScale = 3.0);

/// printf-style file name, e.g. name("dress/dress/%d.png", 3).
std::string name(const char* pattern, int a);
std::string name(const char* pattern, int a, int b);

}  // namespace assetgen::figures
