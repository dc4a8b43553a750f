// SPDX-License-Identifier: MIT
// The scenery half is a list of independent drawing jobs run on a small
// thread pool; each job writes one or a few images through an Output.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/art/scenery/Paint.h"

namespace assetgen::scenery {

struct Job {
    std::string label;
    std::function<void(Output&)> draw;
    /// Draws words (through say()): drawn again in every picture language.
    bool worded = false;
};
using JobList = std::vector<Job>;

/// One of the three device classes with its design resolution (portrait).
struct DeviceClass {
    const char* name;  // "iphone4", "iphone5", "ipad"
    int width;
    int height;
    bool tablet;
};

inline constexpr DeviceClass kIphone4{"iphone4", 640, 960, false};
inline constexpr DeviceClass kIphone5{"iphone5", 640, 1136, false};
inline constexpr DeviceClass kIpad{"ipad", 768, 1024, true};
inline constexpr DeviceClass kDeviceClasses[3] = {kIphone4, kIphone5, kIpad};

/// Index 0, 1, 2 for iphone4, iphone5, ipad.
template <typename T>
struct Triple {
    T iphone4, iphone5, ipad;
    const T& of(const DeviceClass& d) const {
        return d.tablet ? ipad : (d.height > 1000 ? iphone5 : iphone4);
    }
};

void addLoadingJobs(JobList& jobs);
void addBrushJobs(JobList& jobs);
void addBackgroundJobs(JobList& jobs);
void addMenuJobs(JobList& jobs);
void addSpaToolJobs(JobList& jobs);
void addMakeupToolJobs(JobList& jobs);
void addPopupJobs(JobList& jobs);
void addHomeJobs(JobList& jobs);
void addMapJobs(JobList& jobs);
void addCharacterJobs(JobList& jobs);

}  // namespace assetgen::scenery
