// SPDX-License-Identifier: MIT
// Runs the scenery jobs on a few threads and records what they wrote. With the
// environment variable ASSETGEN_SCENERY_SHEETS set to a folder, contact sheets
// of everything drawn here are written there as well (never into the assets).
#include "tools/assetgen/art/scenery/Scenery.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "tools/assetgen/art/ArtScale.h"
#include "tools/assetgen/art/nails/NailTools.h"
#include "tools/assetgen/art/scenery/ContactSheet.h"
#include "tools/assetgen/art/scenery/Jobs.h"

namespace assetgen {

void generateScenery(const std::filesystem::path& root, Manifest& manifest) {
    using namespace scenery;
    JobList jobs;
    addLoadingJobs(jobs);
    addBrushJobs(jobs);
    addBackgroundJobs(jobs);
    addMenuJobs(jobs);
    addSpaToolJobs(jobs);
    addMakeupToolJobs(jobs);
    addPopupJobs(jobs);
    addHomeJobs(jobs);
    addMapJobs(jobs);
    addCharacterJobs(jobs);
    addNailToolJobs(jobs);

    // The backgrounds, the biggest jobs, come early so the pool ends together.
    const std::filesystem::path imageRoot = root / "iPhone";
    std::vector<std::vector<std::string>> written(jobs.size());
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    std::string firstError;

    // Every job in English, then the jobs with words once per language into
    // lang/<language>/iPhone, where only the pictures whose words differ land.
    struct Run {
        size_t job;
        std::string language;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < jobs.size(); ++i) runs.push_back({i, "en"});
    for (const auto& language : pictureLanguages())
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].worded) runs.push_back({i, language});
    written.resize(runs.size());

    auto worker = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= runs.size()) return;
            const Job& job = jobs[runs[i].job];
            const std::string& language = runs[i].language;
            try {
                drawIn(language);
                Output out = language == "en" ? Output(imageRoot)
                                              : Output(root / "lang" / language / "iPhone",
                                                       "lang/" + language + "/iPhone/");
                job.draw(out);
                written[i] = out.written();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (firstError.empty()) firstError = job.label + " (" + language + "): " + e.what();
            }
        }
    };
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (!firstError.empty()) throw std::runtime_error("scenery: " + firstError);

    std::vector<std::string> mine;
    for (const auto& list : written)
        for (const auto& name : list) {
            manifest.add(name);
            mine.push_back(name);
        }

    if (const char* sheets = std::getenv("ASSETGEN_SCENERY_SHEETS");
        artScale() == 1 && sheets != nullptr && *sheets != '\0') {
        writeContactSheets(root, mine, sheets);
        writeCompositions(root, std::filesystem::path(sheets) / "compositions");
    }
}

}  // namespace assetgen
