// Base64 and zlib/gzip decoding of packed layer data, and image-header sizes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Codec.h"
#include "engine/renderer/Texture2D.h"

// Sends the same bytes down three independent paths: Base64 followed by inflation, direct
// inflation, and image size reading. Results are ignored, so a refusal in one does not keep the
// next from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> out;
    if (eng::base64Decode(std::string_view(reinterpret_cast<const char*>(data), size), out) && !out.empty()) {
        std::vector<unsigned char> inflated;
        eng::inflateBytes(out.data(), out.size(), inflated, 0, 1 << 20);
    }
    std::vector<unsigned char> inflated;
    eng::inflateBytes(data, size, inflated, size, 1 << 20);
    int w = 0, h = 0;
    eng::Texture2D::ImageFormat f;
    eng::Texture2D::readImageSize(data, size, w, h, f);
    return 0;
}
