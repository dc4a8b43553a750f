// assetgen OUTDIR [POFOLDER]: draws and synthesises every asset of the game
// into OUTDIR and writes OUTDIR/manifest.txt, one relative path per line. The
// pictures with words are drawn again in each language of POFOLDER's
// catalogues, into OUTDIR/lang/<language>/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/audio/Audio.h"
#include "tools/assetgen/particles/Particles.h"
#include "tools/assetgen/words/Words.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR [POFOLDER]\n");
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    if (argc > 2) assetgen::loadWordCatalogues(argv[2]);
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
