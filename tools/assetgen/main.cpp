// assetgen [--sounds-only] OUTDIR: draws and synthesises every asset of the
// game into OUTDIR and writes OUTDIR/manifest.txt, one relative path per line.
// --sounds-only makes the sounds and musics alone (a quick check of the voices).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/audio/Audio.h"

int main(int argc, char** argv) {
    const bool soundsOnly = argc == 3 && std::string(argv[1]) == "--sounds-only";
    if (argc != 2 && !soundsOnly) {
        std::fprintf(stderr, "usage: assetgen [--sounds-only] OUTDIR\n");
        return 2;
    }
    std::filesystem::path root(argv[argc - 1]);
    std::filesystem::create_directories(root);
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
    assetgen::generateArt(root, manifest);
    audio.join();
    for (const auto& f : sounds.files()) manifest.add(f);

    std::ofstream out(root / "manifest.txt");
    for (const auto& f : manifest.files()) out << f << '\n';
    std::printf("assetgen: %zu files in %s\n", manifest.files().size(), root.c_str());
    return 0;
}
