// SPDX-License-Identifier: MIT
// The figures' half of the art: builds the job list of every girl, man and
// item image, runs it on a small thread pool and records the files.
#include "tools/assetgen/art/figures/Figures.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "tools/assetgen/art/ArtScale.h"
#include "tools/assetgen/art/figures/Preview.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen {

void generateFigures(const std::filesystem::path& root, Manifest& manifest) {
    figures::JobList jobs(root / "iPhone");
    figures::addGirlFaceJobs(jobs);
    figures::addMakeupJobs(jobs);
    figures::addSpaJobs(jobs);
    figures::addHairJobs(jobs);
    figures::addHairFrontJobs(jobs);
    figures::addJewelleryJobs(jobs);
    figures::addGirlItemJobs(jobs);
    figures::addManJobs(jobs);
    figures::addSceneFigureJobs(jobs);
    figures::addNailJobs(jobs);
    jobs.run(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    for (const auto& f : jobs.files()) manifest.add("iPhone/" + scaledName(f));
    if (artScale() != 1) return;

    // SALON_FIGURE_PREVIEW=<folder> also writes compositions of the figures
    // (read back from the files just written) for checking them by eye.
    if (const char* preview = std::getenv("SALON_FIGURE_PREVIEW"); preview && *preview) {
        figures::writePreviews(root / "iPhone", preview);
        std::ofstream list(std::filesystem::path(preview) / "figure-files.txt");
        for (const auto& f : jobs.files()) list << f << '\n';
    }
}

}  // namespace assetgen
