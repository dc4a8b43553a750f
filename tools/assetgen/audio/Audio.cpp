#include "tools/assetgen/audio/Audio.h"

namespace assetgen {

// Filled in by the audio side of the generator.
void generateAudio(const std::filesystem::path&, Manifest&) {}
void generateParticles(const std::filesystem::path&, Manifest&) {}

}  // namespace assetgen
