#pragma once
// Decoders for packed data inside text formats (tile-map layers): base64 and zlib/gzip.
#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

// Standard base64 (with or without '=' padding; spaces and line breaks are skipped). False on
// any other character or a bad length; `out` is then empty.
bool base64Decode(std::string_view text, std::vector<unsigned char>& out);

// Inflates a zlib or gzip stream (told apart by its header). `expectedSize` is a hint for the
// first allocation (0 for none); the output never grows past `maxSize`, so a hostile stream
// cannot exhaust memory. False on a damaged or truncated stream or when `maxSize` is reached;
// `out` is then empty.
bool inflateBytes(const unsigned char* in, size_t size, std::vector<unsigned char>& out,
                  size_t expectedSize = 0, size_t maxSize = 64u << 20);

}  // namespace eng
