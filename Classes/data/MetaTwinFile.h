#pragma once
// The enciphered twin of a packaged file: the same path with ".meta" appended.
//
// This is obfuscation, not protection: the key ships inside the app, so anyone with the app can
// read the twins. It keeps packaged data from being read or edited by casual tools, nothing
// more. Header-only so the packer shares the very same routine without linking the game.
//
// Layout: "ZMT1", the plain size (u32 big-endian), an FNV-1a checksum of the plain bytes (u32
// big-endian), then the plain bytes XORed with a splitmix64 keystream seeded from the key.
// The checksum tells a damaged twin or a wrong key from a good one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct MetaTwinFile {
    static constexpr const char* kSuffix = ".meta";
    static constexpr size_t kHeaderSize = 12;
    // The one setting that holds the key: the environment variable of this name, read by the
    // game and the packer alike; kDefaultKey when it is unset or empty.
    static constexpr const char* kKeySetting = "MORDAVEL_META_KEY";
    static constexpr const char* kDefaultKey = "mordavel-meta-v1";

    static std::string keyFromSetting() {
        const char* v = std::getenv(kKeySetting);
        return v && *v ? std::string(v) : std::string(kDefaultKey);
    }

    static uint32_t checksum(const unsigned char* p, size_t n) {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
        return h;
    }

    // XORs in place; applying it twice gives the bytes back.
    static void applyKeystream(unsigned char* p, size_t n, const std::string& key) {
        uint64_t state = 14695981039346656037ull;
        for (const char c : key) state = (state ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        uint64_t word = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i % 8 == 0) {
                state += 0x9E3779B97F4A7C15ull;
                uint64_t z = state;
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                word = z ^ (z >> 31);
            }
            p[i] ^= static_cast<unsigned char>(word >> (8 * (i % 8)));
        }
    }

    static std::vector<unsigned char> encipher(const unsigned char* plain, size_t n, const std::string& key) {
        std::vector<unsigned char> out(kHeaderSize + n);
        const uint32_t size = static_cast<uint32_t>(n);
        const uint32_t sum = checksum(plain, n);
        const unsigned char header[kHeaderSize] = {'Z', 'M', 'T', '1',
                                                   static_cast<unsigned char>(size >> 24),
                                                   static_cast<unsigned char>(size >> 16),
                                                   static_cast<unsigned char>(size >> 8),
                                                   static_cast<unsigned char>(size),
                                                   static_cast<unsigned char>(sum >> 24),
                                                   static_cast<unsigned char>(sum >> 16),
                                                   static_cast<unsigned char>(sum >> 8),
                                                   static_cast<unsigned char>(sum)};
        for (size_t i = 0; i < kHeaderSize; ++i) out[i] = header[i];
        for (size_t i = 0; i < n; ++i) out[kHeaderSize + i] = plain[i];
        applyKeystream(out.data() + kHeaderSize, n, key);
        return out;
    }

    // False with a reason when the bytes are not a whole twin made with this key.
    static bool decipher(const unsigned char* twin, size_t n, const std::string& key, std::vector<unsigned char>& plain,
                         std::string& error) {
        plain.clear();
        if (n < kHeaderSize || twin[0] != 'Z' || twin[1] != 'M' || twin[2] != 'T' || twin[3] != '1') {
            error = "not a twin file";
            return false;
        }
        const uint32_t size = be32(twin + 4);
        const uint32_t sum = be32(twin + 8);
        if (size != n - kHeaderSize) {
            error = "truncated or padded";
            return false;
        }
        plain.assign(twin + kHeaderSize, twin + n);
        applyKeystream(plain.data(), plain.size(), key);
        if (checksum(plain.data(), plain.size()) != sum) {
            plain.clear();
            error = "checksum mismatch (damaged, or enciphered with another key)";
            return false;
        }
        return true;
    }

private:
    static uint32_t be32(const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
};
