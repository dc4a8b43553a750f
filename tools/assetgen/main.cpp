// assetgen OUTDIR: draws and synthesises every asset of the game into OUTDIR
// and writes OUTDIR/manifest.txt, one relative path per line.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/audio/Audio.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    assetgen::Manifest manifest;
    assetgen::generateArt(root, manifest);
    assetgen::generateAudio(root, manifest);
    assetgen::generateParticles(root, manifest);

    std::ofstream out(root / "manifest.txt");
    for (const auto& f : manifest.files()) out << f << '\n';
    std::printf("assetgen: %zu files in %s\n", manifest.files().size(), root.c_str());
    return 0;
}
