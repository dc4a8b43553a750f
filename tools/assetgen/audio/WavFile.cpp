// SPDX-License-Identifier: MIT
#include "tools/assetgen/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Dsp.h"

namespace assetgen {

namespace {

// Converts between Sound and 16-bit PCM WAV files. The four small helpers put and get
// little-endian numbers byte by byte, so the result does not depend on the machine's byte order.
// writeWav builds the whole file in memory and writes it at once. readWavMono loads a whole file,
// walks its chunks for the format and the data, averages the channels, resamples to Sound::kRate
// and, where the source's band is narrower than the output's, filters what the resampling adds.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
uint32_t get16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t get32(const uint8_t* p) {
    return get16(p) | get16(p + 2) << 16;
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Sound& sound) {
    const uint32_t channels = uint32_t(sound.channels());
    const uint32_t dataBytes = uint32_t(sound.samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 bytes of the file: 100 mono samples make 200 data
    // bytes, 236 here and a file of 244 bytes.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, Sound::kRate);
    put32(out, Sound::kRate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (float s : sound.samples()) {
        // Clamping comes before scaling, so a sample over full scale flattens at 32767 instead of
        // wrapping to the opposite sign. 0.5 becomes 16383.5 and rounds to 16384.
        const long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        put16(out, uint32_t(uint16_t(int16_t(v))));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

Sound readWavMono(const std::filesystem::path& path, double speedUp) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const auto bad = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
    // A file that could not be opened gives no bytes and ends here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw bad("not a WAV file");
    uint32_t rate = 0, channels = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // The condition leaves at least the 8 bytes of a chunk header, so the subtraction that limits
    // size cannot wrap below zero.
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + pos;
        // The speech synthesiser streams its WAV and leaves the sizes at 0x7fffffff.
        const size_t size = std::min<size_t>(get32(chunk + 4), bytes.size() - pos - 8);
        // 16 bytes of body reach just to the end of the bits field, at offsets 22 and 23 from the
        // chunk's start.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (get16(chunk + 8) != 1) throw bad("not PCM");
            channels = get16(chunk + 10);
            rate = get32(chunk + 12);
            bits = get16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length that their size does not count: a body of 5 bytes
        // moves pos on by 14.
        pos += 8 + size + (size & 1);
    }
    // Without a "fmt " chunk the three numbers are still 0, so that case is refused here as well.
    if (!data || bits != 16 || channels == 0 || rate == 0) throw bad("unsupported WAV layout");
    const size_t inFrames = dataSize / (2 * channels);
    std::vector<double> in(inFrames);
    for (size_t i = 0; i < inFrames; ++i) {
        double sum = 0;
        for (uint32_t c = 0; c < channels; ++c)
            sum += double(int16_t(get16(data + (i * channels + c) * 2))) / 32768.0;
        in[i] = sum / channels;
    }
    // Resample with cubic interpolation; step < 1 stretches (more output frames).
    const double step = double(rate) * speedUp / Sound::kRate;
    // At half of kRate and speedUp 1 the step is 0.5: 101 frames give 200, the last read at 99.5.
    // A single frame gives an empty sound.
    const size_t outFrames = inFrames ? size_t(double(inFrames - 1) / step) : 0;
    Sound out(double(outFrames) / Sound::kRate, 1);
    // Past either end the edge frame is repeated, so the four-point curve needs no special case
    // there.
    const auto sample = [&](long k) { return in[size_t(std::clamp<long>(k, 0, long(inFrames) - 1))]; };
    for (size_t i = 0; i < out.frames(); ++i) {
        const double x = double(i) * step;
        const long k = long(x);
        const double t = x - double(k);
        const double p0 = sample(k - 1), p1 = sample(k), p2 = sample(k + 1), p3 = sample(k + 2);
        // The cubic passes through the source's samples: t = 0 gives p1 and t = 1 gives p2, so
        // neighbouring pieces join without a step.
        const double v =
            p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
        out.at(i) = float(v);
    }
    // The interpolation leaves faint images of the voice above the source's own
    // band; a steep low-pass just under that band removes them.
    const double band = 0.45 * double(rate) * speedUp;
    // This holds when rate * speedUp is below kRate. The filters carry their state from one sample
    // to the next, so one set runs over the whole sound in order.
    if (band < 0.45 * Sound::kRate) {
        dsp::Biquad stages[4];
        for (auto& st : stages) st.set(dsp::Biquad::Type::LowPass, Sound::kRate, band, 0.707);
        for (size_t i = 0; i < out.frames(); ++i) {
            double v = out.at(i);
            for (auto& st : stages) v = st.process(v);
            out.at(i) = float(v);
        }
    }
    return out;
}

}  // namespace assetgen
