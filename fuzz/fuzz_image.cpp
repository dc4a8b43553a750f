// SPDX-License-Identifier: MIT
// Picture decoding from memory on any bytes: a decoded picture is never
// larger than the decoder's limit, and every pixel of it can be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Image.h"
#include "engine/Log.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setConsoleLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Image;
    engine::ImagePtr image = Image::createFromEncoded(data, size);
    if (!image) return 0;
    check(image->getWidth() >= 1 && image->getWidth() <= Image::kMaxDecodedSide);
    check(image->getHeight() >= 1 && image->getHeight() <= Image::kMaxDecodedSide);
    check(image->getStride() >= image->getWidth() * 4);
    image->isOpaque();
    image->colorAt(image->getWidth() - 1, image->getHeight() - 1);
    return 0;
}
