/*
 * Holds colours as bytes or floats and converts between them, along with the pair of factors that
 * describes a blend. Bytes become floats by division by 255; floats become bytes through one
 * shared helper that clamps and rounds. Conversions that can lose something, alpha or precision,
 * are explicit. The named constants are compile-time values that can be used from any header
 * without a separate definition.
 */
#pragma once
// Colours: 8-bit RGB, 8-bit RGBA and float RGBA.
#include <cstdint>

namespace eng {

// Declared early because the Color3B constructors take references to these types before they are
// defined.
struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    // Alpha is dropped, not multiplied in: {200, 100, 50, 0} becomes {200, 100, 50}.
    explicit Color3B(const Color4B& c);
    explicit Color3B(const Color4F& c);
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared const here, since a class is incomplete inside its own body and cannot yet
    // have constexpr members of its own type. The inline constexpr definitions follow further
    // down.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE;
};

struct Color4F {
    // Values are not clamped here, so a component above 1 or below 0 is kept until a conversion to
    // bytes.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4F(const Color3B& c, float a_) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Exact float comparison: colours reached by different arithmetic can differ in the last bit
    // and compare unequal.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK, RED, GREEN, BLUE;
};

namespace color_detail {
constexpr uint8_t toByte(float v) {
    // Adding 0.5 before the cast rounds to nearest, where a plain cast would cut down: 0.5 gives
    // 127.5 + 0.5 = 128. The range tests come first, so 1.2 gives 255 instead of overflowing the
    // byte. A byte turned into a float by / 255 comes back as the same byte.
    return v <= 0.f ? 0 : v >= 1.f ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f);
}
}  // namespace color_detail

inline Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
// These bodies stand after all three structs because they read members of types that were only
// forward declared above.
inline Color3B::Color3B(const Color4F& c)
    : r(color_detail::toByte(c.r)), g(color_detail::toByte(c.g)), b(color_detail::toByte(c.b)) {}
inline Color4B::Color4B(const Color4F& c)
    : r(color_detail::toByte(c.r)),
      g(color_detail::toByte(c.g)),
      b(color_detail::toByte(c.b)),
      a(color_detail::toByte(c.a)) {}

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
// Green is 127, while a float 0.5 converts to 128, so an orange built from floats as {1, 0.5, 0}
// does not equal this one.
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4F Color4F::WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr Color4F Color4F::BLACK{0.f, 0.f, 0.f, 1.f};
inline constexpr Color4F Color4F::RED{1.f, 0.f, 0.f, 1.f};
inline constexpr Color4F Color4F::GREEN{0.f, 1.f, 0.f, 1.f};
inline constexpr Color4F Color4F::BLUE{0.f, 0.f, 1.f, 1.f};

// Source and destination factors of a blend; the headless renderer only keeps them.
struct BlendFunc {
    uint32_t src = 1;       // one
    uint32_t dst = 0x0303;  // one minus source alpha
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc DISABLE, ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE;
};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
// Same as a default-built BlendFunc. The source is added as it stands, so its colour must already
// be multiplied by alpha: 0.5 at alpha 0.5 over 1 gives 0.5 + 1 * (1 - 0.5) = 1.
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
// A destination factor of one keeps all of what is already there, so drawing can only brighten it.
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};

}  // namespace eng
