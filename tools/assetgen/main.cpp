// SPDX-License-Identifier: MIT
// assetgen [--sounds-only] OUTDIR [POFOLDER]: draws and synthesises every
// asset of the game into OUTDIR and writes OUTDIR/manifest.txt, one relative
// path per line. The pictures with words are drawn again in each language of
// POFOLDER's catalogues, into OUTDIR/lang/<language>/. --sounds-only makes
// the sounds and musics alone (a quick check of the voices); --2x also draws
// every picture at twice its size, as "<name>@2x.png" beside it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/audio/Audio.h"
#include "tools/assetgen/particles/Particles.h"
#include "tools/assetgen/words/Words.h"

int main(int argc, char** argv) {
    const bool soundsOnly = argc >= 2 && std::string(argv[1]) == "--sounds-only";
    const bool companions = !soundsOnly && argc >= 2 && std::string(argv[1]) == "--2x";
    const int first = soundsOnly || companions ? 2 : 1;
    if (argc - first < 1 || argc - first > 2) {
        std::fprintf(stderr, "usage: assetgen [--sounds-only | --2x] OUTDIR [POFOLDER]\n");
        return 2;
    }
    std::filesystem::path root(argv[first]);
    std::filesystem::create_directories(root);
    if (argc - first == 2) assetgen::loadWordCatalogues(argv[first + 1]);
    if (soundsOnly) {
        assetgen::Manifest sounds;
        assetgen::generateAudio(root, sounds);
        std::ofstream out(root / "manifest.txt");
        for (const auto& f : sounds.files()) out << f << '\n';
        std::printf("assetgen: %zu sounds in %s\n", sounds.files().size(), root.c_str());
        return 0;
    }
    // Pictures and sounds share nothing, so they are made side by side: the
    // serial parts of one (the speech front end, the scans of rendered hair)
    // run while the other keeps the cores busy.
    assetgen::Manifest manifest, sounds;
    std::thread audio([&root, &sounds] {
        assetgen::generateAudio(root, sounds);
        assetgen::generateParticles(root, sounds);
    });
    assetgen::generateArt(root, manifest, companions);
    audio.join();
    for (const auto& f : sounds.files()) manifest.add(f);

    std::ofstream out(root / "manifest.txt");
    for (const auto& f : manifest.files()) out << f << '\n';
    std::printf("assetgen: %zu files in %s\n", manifest.files().size(), root.c_str());
    return 0;
}
