/*
 * Turns live particle arrays into textured, coloured quads and hands them to the renderer as one
 * quad command. Each update works out headings or cached spins and half extents first, since the
 * corner writers read them, then writes corners and colours, and last moves animated texture cells
 * on. Corner writing leaves texture coordinates alone, so a rectangle set once stays until the
 * texture or the cell changes. Quads, indices and particle arrays are sized together by the
 * capacity, and live particles fill the first particleCount_ slots. Child emitters are kept in
 * lists by name, made with one child per particle slot.
 */
#include "effects/ParticleSystemQuadExtend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "effects/ExtendParticleDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using TL = ExtendParticleData::TimeLineType;

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;

ExtendParticleDataManager* library() {
    return SingletonT<ExtendParticleDataManager>::getInstance();
}

// An image that can be drawn from, or null: a file that is missing or has no pixel size is no
// texture.
eng::Texture2D* loadTexture(const std::string& file) {
    if (file.empty()) return nullptr;
    eng::Texture2D* t = eng::Director::getInstance()->getTextureCache()->addImage(file);
    if (!t || t->isPlaceholder() || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return nullptr;
    return t;
}

// One float of every live particle: its array, or the one value all of them hold (the array
// is then not read).
struct Column {
    const float* values = nullptr;
    float same = 0.f;
    bool uniform = false;

    // The shared value is fetched whether or not the array is uniform; operator[] decides which of
    // the two counts. The column keeps a bare pointer, so it holds only while the particle arrays
    // stay where they are.
    static Column of(const ParticleDataExtend& p, ParticleDataExtend::Array a, const float* values) {
        return {values, p.sameFloat(a), p.isUniform(a)};
    }
    float operator[](int i) const { return uniform ? same : values[i]; }
};

// Where particle i is drawn, by position type: 0 free (where it was born in the world), 1
// relative (where it was born in the parent), 2 grouped (on the emitter).
template <int Type>
eng::Vec2 drawnPosition(const ParticleDataExtend& p, const Column& startX, const Column& startY, int i,
                        const eng::AffineTransform& worldToNode, const eng::Vec2& emitterOffset) {
    // The particle's own position is its travel since birth, so the birth place is added and the
    // emitter's present place taken away. For type 1, travel 5, birth at x 100 and an emitter now
    // at x 130 give 5 - (130 - 100) = -25: the particle stays at 105 in the parent although the
    // emitter moved.
    float u = p.posX[i], v = p.posY[i];
    if constexpr (Type == 0) {
        const eng::Vec2 start = worldToNode.apply(eng::Vec2{startX[i], startY[i]});
        u -= emitterOffset.x - start.x;
        v -= emitterOffset.y - start.y;
    } else if constexpr (Type == 1) {
        u -= emitterOffset.x - startX[i];
        v -= emitterOffset.y - startY[i];
    }
    return {u, v};
}

// Picks the variant at run time, for the heading loop, which must see the same position the quad
// writers draw. A type other than 0 or 1 counts as grouped, as it does where updateParticleQuads
// chooses its writer.
eng::Vec2 drawnPosition(int type, const ParticleDataExtend& p, const Column& startX, const Column& startY,
                        int i, const eng::AffineTransform& worldToNode, const eng::Vec2& emitterOffset) {
    if (type == 0) return drawnPosition<0>(p, startX, startY, i, worldToNode, emitterOffset);
    if (type == 1) return drawnPosition<1>(p, startX, startY, i, worldToNode, emitterOffset);
    return drawnPosition<2>(p, startX, startY, i, worldToNode, emitterOffset);
}

// A colour's four bytes made as one word with shifts, each channel clamped to 0 .. 255 and
// truncated, and stored as a word in each corner: over the particles that is vector code, where
// colours built and copied byte by byte stay scalar. Always inlined: a call keeps the loop scalar.
[[gnu::always_inline]] inline uint32_t channel(float v, int byte) {
    // The clamp has to come before the cast, because converting a float outside the integer's
    // range is undefined. Truncation means 127.5 becomes 127.
    const auto value = static_cast<uint32_t>(static_cast<int32_t>(std::clamp(v, 0.f, 255.f))) & 0xFFu;
    // The shift follows the byte order so that byte 0, red, lands at the lowest address either
    // way: shifted by 0 on a little-endian machine and by 24 on a big-endian one.
    return value << 8 * (std::endian::native == std::endian::little ? byte : 3 - byte);
}
// On a little-endian machine (255, 128, 0, 255) becomes 0xFF0080FF, which lies in memory as the
// bytes FF 80 00 FF.
[[gnu::always_inline]] inline uint32_t rgba(float r, float g, float b, float a) {
    return channel(r, 0) | channel(g, 1) | channel(b, 2) | channel(a, 3);
}

// What the quads are drawn from besides the particles: the half extents and the rotation's
// cosine and sine per particle, the transform and offset of the drawn position, the tint.
struct QuadSource {
    // Both pointers may name the same array: with a single size per particle, halfH is pointed at
    // halfW and the quad is square.
    const float* halfW;
    const float* halfH;
    Column cosine, sine;
    Column startX, startY;
    Column red, green, blue, alpha;
    eng::AffineTransform worldToNode;
    eng::Vec2 emitterOffset;
    bool premultiplied;
    float tintR, tintG, tintB, opacity;
};

// Quads from..n-1 one at a time: each corner is u + x cos - y sin, v + x sin + y cos at x, y =
// -+ half extents (z stays the 0 the buffer was made with); the colour, premultiplied by its
// alpha or tinted by the emitter's shown colour and opacity, is the same word in each corner.
template <int Type>
void writeQuads(eng::V3F_C4B_T2F_Quad* quads, const ParticleDataExtend& p, const QuadSource& s, int from,
                int n) {
    for (int i = from; i < n; ++i) {
        const eng::Vec2 at = drawnPosition<Type>(p, s.startX, s.startY, i, s.worldToNode, s.emitterOffset);
        const float u = at.x, v = at.y;
        const float cosine = s.cosine[i], sine = s.sine[i];
        // The four products are shared by the corners. With half extents 10 and 5, cosine 0 and
        // sine 1 around (0, 0), ws is 10 and hs is 5, so the bottom left corner goes from (-10,
        // -5) to (5, -10), a quarter turn counterclockwise.
        const float wc = s.halfW[i] * cosine, ws = s.halfW[i] * sine;
        const float hc = s.halfH[i] * cosine, hs = s.halfH[i] * sine;
        eng::V3F_C4B_T2F_Quad& q = quads[i];
        q.bl.vertices.x = u - wc + hs;
        q.bl.vertices.y = v - ws - hc;
        q.br.vertices.x = u + wc + hs;
        q.br.vertices.y = v + ws - hc;
        q.tl.vertices.x = u - wc - hs;
        q.tl.vertices.y = v - ws + hc;
        q.tr.vertices.x = u + wc - hs;
        q.tr.vertices.y = v + ws + hc;
        const float a = s.alpha[i];
        const float r = s.red[i], g = s.green[i], b = s.blue[i];
        // Particle channels run from 0 to 1 and the tints from 0 to 255, so both branches end on
        // the byte scale. In the premultiplied branch the emitter's displayed colour and opacity
        // play no part: red 1 with alpha 0.5 gives 127 for both channels.
        const uint32_t colour = s.premultiplied ? rgba(r * a * 255.f, g * a * 255.f, b * a * 255.f, a * 255.f)
                                                : rgba(r * s.tintR, g * s.tintG, b * s.tintB, a * s.opacity);
        static_assert(sizeof(eng::Color4B) == sizeof colour);
        std::memcpy(static_cast<void*>(&q.tl.colors), &colour, sizeof colour);
        std::memcpy(static_cast<void*>(&q.bl.colors), &colour, sizeof colour);
        std::memcpy(static_cast<void*>(&q.tr.colors), &colour, sizeof colour);
        std::memcpy(static_cast<void*>(&q.br.colors), &colour, sizeof colour);
    }
}

#if defined(__SSE2__)
// The same four particles at a time, in the same operations lane by lane. Corners and colours
// are stored as one 16-byte word per vertex (x, y, z, colour), put together with shuffles: left to
// the compiler, the loop stores each float and each colour word on its own, 12 stores a quad.
// Clamping with max then min gives the bytes std::clamp and truncation give, NaN included (0).
// Answers the first particle it left.
template <int Type>
int writeQuads4(eng::V3F_C4B_T2F_Quad* quads, const ParticleDataExtend& p, const QuadSource& s, int n) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 top = _mm_set1_ps(255.f);
    const eng::AffineTransform& t = s.worldToNode;
    const __m128 ta = _mm_set1_ps(t.a), tb = _mm_set1_ps(t.b), tc = _mm_set1_ps(t.c), td = _mm_set1_ps(t.d);
    const __m128 tx = _mm_set1_ps(t.tx), ty = _mm_set1_ps(t.ty);
    const __m128 ox = _mm_set1_ps(s.emitterOffset.x), oy = _mm_set1_ps(s.emitterOffset.y);
    const __m128 tintR = _mm_set1_ps(s.tintR), tintG = _mm_set1_ps(s.tintG), tintB = _mm_set1_ps(s.tintB);
    const __m128 opacity = _mm_set1_ps(s.opacity);
    // The operand order matters: _mm_max_ps returns its second operand when either one is NaN, so
    // zero has to stand second for NaN to become 0.
    auto byteOf = [&](__m128 v) { return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, zero), top)); };
    // Lanes (0, colour) of particles 0, 1 and 2, 3 are the same for the four corners.
    __m128 colourLow = zero, colourHigh = zero;
    // Interleaving gives x0 y0 x1 y1, and joining that with 0 c0 0 c1 gives x0 y0 0 c0 for
    // particle 0 and x1 y1 0 c1 for particle 1. The z of 0 is written again each time, and the 16
    // bytes end before u and v. The colour registers are captured by reference, so they must be
    // filled for the current four particles before the first call.
    auto store = [&](eng::V3F_C4B_T2F_Quad* q, eng::V3F_C4B_T2F eng::V3F_C4B_T2F_Quad::*corner, __m128 x,
                     __m128 y) {
        const __m128 low = _mm_unpacklo_ps(x, y), high = _mm_unpackhi_ps(x, y);
        _mm_storeu_ps(reinterpret_cast<float*>(&(q[0].*corner)), _mm_movelh_ps(low, colourLow));
        _mm_storeu_ps(reinterpret_cast<float*>(&(q[1].*corner)), _mm_movehl_ps(colourLow, low));
        _mm_storeu_ps(reinterpret_cast<float*>(&(q[2].*corner)), _mm_movelh_ps(high, colourHigh));
        _mm_storeu_ps(reinterpret_cast<float*>(&(q[3].*corner)), _mm_movehl_ps(colourHigh, high));
    };
    // A uniform column must not be read from its array, so its one value is spread over the four
    // lanes. Otherwise the load is unaligned and makes no demand on the array's address.
    auto load = [](const Column& c, int at) {
        return c.uniform ? _mm_set1_ps(c.same) : _mm_loadu_ps(c.values + at);
    };
    int i = 0;
    // Only whole groups of four are taken, so no load or store passes n: with 10 particles it
    // handles 0 to 7 and returns 8. With fewer than 4 it returns 0.
    for (; i + 4 <= n; i += 4) {
        __m128 u = _mm_loadu_ps(p.posX + i), v = _mm_loadu_ps(p.posY + i);
        if constexpr (Type == 0) {
            const __m128 sx = load(s.startX, i), sy = load(s.startY, i);
            // The birth place goes through the affine transform written out by hand: x is a * sx +
            // c * sy + tx and y is b * sx + d * sy + ty.
            const __m128 wx = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ta, sx), _mm_mul_ps(tc, sy)), tx);
            const __m128 wy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(tb, sx), _mm_mul_ps(td, sy)), ty);
            u = _mm_sub_ps(u, _mm_sub_ps(ox, wx));
            v = _mm_sub_ps(v, _mm_sub_ps(oy, wy));
        } else if constexpr (Type == 1) {
            u = _mm_sub_ps(u, _mm_sub_ps(ox, load(s.startX, i)));
            v = _mm_sub_ps(v, _mm_sub_ps(oy, load(s.startY, i)));
        }
        const __m128 hw = _mm_loadu_ps(s.halfW + i), hh = _mm_loadu_ps(s.halfH + i);
        const __m128 cs = load(s.cosine, i), sn = load(s.sine, i);
        const __m128 wc = _mm_mul_ps(hw, cs), ws = _mm_mul_ps(hw, sn);
        const __m128 hc = _mm_mul_ps(hh, cs), hs = _mm_mul_ps(hh, sn);
        // Each of these serves two corners. The sums are taken in the order the scalar loop uses,
        // u with wc first and then hs, because float addition in another order may round
        // differently from the leftover particles.
        const __m128 uMinus = _mm_sub_ps(u, wc), uPlus = _mm_add_ps(u, wc);
        const __m128 vMinus = _mm_sub_ps(v, ws), vPlus = _mm_add_ps(v, ws);

        const __m128 a = load(s.alpha, i);
        const __m128 r = load(s.red, i), g = load(s.green, i), b = load(s.blue, i);
        __m128i word;
        if (s.premultiplied) {
            // The shifts of 8, 16 and 24 place green, blue and alpha above red, which is right for
            // little-endian memory only; writeAllQuads asserts that order.
            word = _mm_or_si128(_mm_or_si128(byteOf(_mm_mul_ps(_mm_mul_ps(r, a), top)),
                                             _mm_slli_epi32(byteOf(_mm_mul_ps(_mm_mul_ps(g, a), top)), 8)),
                                _mm_or_si128(_mm_slli_epi32(byteOf(_mm_mul_ps(_mm_mul_ps(b, a), top)), 16),
                                             _mm_slli_epi32(byteOf(_mm_mul_ps(a, top)), 24)));
        } else {
            word = _mm_or_si128(
                _mm_or_si128(byteOf(_mm_mul_ps(r, tintR)), _mm_slli_epi32(byteOf(_mm_mul_ps(g, tintG)), 8)),
                _mm_or_si128(_mm_slli_epi32(byteOf(_mm_mul_ps(b, tintB)), 16),
                             _mm_slli_epi32(byteOf(_mm_mul_ps(a, opacity)), 24)));
        }
        const __m128 colour = _mm_castsi128_ps(word);
        // Puts a zero before each colour word, to become z. The cast above keeps the bits as they
        // are; a numeric conversion to float would destroy the packed bytes.
        colourLow = _mm_unpacklo_ps(zero, colour);
        colourHigh = _mm_unpackhi_ps(zero, colour);

        eng::V3F_C4B_T2F_Quad* const q = quads + i;
        using Q = eng::V3F_C4B_T2F_Quad;
        store(q, &Q::bl, _mm_add_ps(uMinus, hs), _mm_sub_ps(vMinus, hc));
        store(q, &Q::br, _mm_add_ps(uPlus, hs), _mm_sub_ps(vPlus, hc));
        store(q, &Q::tl, _mm_sub_ps(uMinus, hs), _mm_add_ps(vMinus, hc));
        store(q, &Q::tr, _mm_sub_ps(uPlus, hs), _mm_add_ps(vPlus, hc));
    }
    return i;
}
#endif

// Runs the four-wide writer first and lets the scalar one finish the nought to three particles
// left over. The two assertions hold the layout the wide stores rely on: little-endian colour
// words, and a colour directly after three packed floats.
template <int Type>
void writeAllQuads(eng::V3F_C4B_T2F_Quad* quads, const ParticleDataExtend& p, const QuadSource& s, int n) {
#if defined(__SSE2__)
    static_assert(std::endian::native == std::endian::little);
    static_assert(offsetof(eng::V3F_C4B_T2F, colors) == 3 * sizeof(float));
    writeQuads<Type>(quads, p, s, writeQuads4<Type>(quads, p, s, n), n);
#else
    writeQuads<Type>(quads, p, s, 0, n);
#endif
}
}  // namespace

// Returns null when memory or init fails, and deletes the half-made object itself. On success the
// object has been given to autorelease, so the caller must not delete it and has to attach or
// retain it to keep it.
ParticleSystemQuadExtend* ParticleSystemQuadExtend::create() {
    auto* e = new (std::nothrow) ParticleSystemQuadExtend();
    if (!e) return nullptr;
    if (!e->init()) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

// The buffers come from calloc, so they go back through free, which accepts null for an emitter
// that never allocated.
ParticleSystemQuadExtend::~ParticleSystemQuadExtend() {
    std::free(quads_);
    std::free(indices_);
}

std::string ParticleSystemQuadExtend::getDescription() const {
    char text[96];
    std::snprintf(text, sizeof text, "<ParticleSystemQuadExtend | Tag = %d, Total Particles = %d>", getTag(),
                  totalParticles_);
    return text;
}

// The count is checked before anything is allocated, so a refused count leaves the object
// untouched. writeIndices loops over capacity_, which is not set here, so it has to follow the
// base initialisation as well as the allocation.
bool ParticleSystemQuadExtend::initWithTotalParticles(int count) {
    if (count < 1 || count > MAX_CAPACITY) return false;
    if (!ParticleSystemExtend::initWithTotalParticles(count) || !allocateBuffers(count)) return false;
    writeIndices();
    setGLProgramState(eng::GLProgramState::getOrCreateWithGLProgramName(
        eng::GLProgramState::POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

// The old contents are lost, so a caller must write indices and texture coordinates again. calloc
// zeroes the quads, and the scalar corner writer relies on that for z, which it never sets. If one
// allocation fails, the other pointer is kept and freed by the next call or the destructor.
bool ParticleSystemQuadExtend::allocateBuffers(int count) {
    std::free(quads_);
    std::free(indices_);
    quads_ = static_cast<eng::V3F_C4B_T2F_Quad*>(
        std::calloc(static_cast<size_t>(count), sizeof(eng::V3F_C4B_T2F_Quad)));
    indices_ = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(count) * 6, sizeof(uint16_t)));
    return quads_ && indices_;
}

// Two triangles per quad share vertices 1 and 2, so quad 2 gets 8, 9, 10, 11, 10, 9. The highest
// index, 4 * k + 3, has to fit 16 bits, which allows at most 16384 quads; a larger MAX_CAPACITY
// would wrap the indices round.
void ParticleSystemQuadExtend::writeIndices() {
    static constexpr uint16_t pattern[6] = {0, 1, 2, 3, 2, 1};
    for (int k = 0; k < capacity_; ++k)
        for (int j = 0; j < 6; ++j) indices_[k * 6 + j] = static_cast<uint16_t>(4 * k + pattern[j]);
}

// A count within the capacity only changes the limit and restarts the system; the buffers stay.
// After shrinking from 100 to 40, going back to 100 allocates nothing. A count above MAX_CAPACITY
// is logged and changes nothing.
void ParticleSystemQuadExtend::setTotalParticles(int count) {
    if (count <= capacity_) {
        totalParticles_ = count;
        resetSystem();
        return;
    }
    if (count > MAX_CAPACITY) {
        eng::logf(eng::LogLevel::Warn, "ParticleSystemQuadExtend %s: %d particles are more than %d, kept %d",
                  namePath_.c_str(), count, MAX_CAPACITY, capacity_);
        return;
    }
    // Each child list grows by the number of new particle slots, so going from a capacity of 50 to
    // 80 adds 30 children per name. They take name, path and z order from the first child of the
    // list; an empty list offers no model and is passed over.
    const int added = count - capacity_;
    for (auto& [name, list] : childEmitters_) {
        if (list.empty()) continue;
        const ParticleSystemExtend* first = list.front();
        const std::string childName = first->getName(), childPath = first->getNamePath();
        const int z = first->getLocalZOrder();
        for (int i = 0; i < added; ++i)
            if (ParticleSystemQuadExtend* child = makeChild(childName, childPath, z)) list.push_back(child);
    }
    if (!particles_.init(count, layoutRoles()) || !allocateBuffers(count)) {
        // Nothing is left to emit into; the emitter stays empty.
        particles_.release();
        // With the counts at zero, updateParticleQuads returns at once and draw issues no command,
        // so neither touches a buffer that may be null.
        capacity_ = totalParticles_ = particleCount_ = 0;
        eng::logf(eng::LogLevel::Error, "ParticleSystemQuadExtend %s: no memory for %d particles",
                  namePath_.c_str(), count);
        return;
    }
    // Must be set before the next steps: writeIndices runs up to capacity_, and setTextureWithRect
    // takes the smaller of both counts as its limit.
    capacity_ = totalParticles_ = count;
    writeIndices();
    // The fresh quads have all texture coordinates at 0, so they are written again here. As the
    // texture is the one already held, the base setter is not called a second time.
    if (texture_)
        setTextureWithRect(texture_, eng::Rect(0.f, 0.f, texture_->getContentSize().width,
                                               texture_->getContentSize().height));
    resetSystem();
}

// A null texture gives an empty rectangle: the base class still receives the null, and
// setTextureWithRect then returns before dividing by the size.
void ParticleSystemQuadExtend::setTexture(eng::Texture2D* texture) {
    const eng::Size size = texture ? texture->getContentSize() : eng::Size{};
    setTextureWithRect(texture, eng::Rect(0.f, 0.f, size.width, size.height));
}

// Converts a pixel rectangle to fractions of the texture and writes it to the quads in use. A
// rectangle at (64, 32) of size 64 by 32 in a 256 by 128 texture gives left 0.25, right 0.5, top
// 0.25 and bottom 0.5. The base setter is skipped only for a non-null texture that is already set.
void ParticleSystemQuadExtend::setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect) {
    if (!(texture && texture == texture_)) ParticleSystemExtend::setTexture(texture);
    // The engine's content scale factor is 1.
    const float w = texture ? static_cast<float>(texture->getPixelsWide()) : rect.size.width;
    const float h = texture ? static_cast<float>(texture->getPixelsHigh()) : rect.size.height;
    if (w <= 0.f || h <= 0.f) return;
    const float left = rect.origin.x / w, right = left + rect.size.width / w;
    const float top = rect.origin.y / h, bottom = top + rect.size.height / h;
    const int quads = std::min(totalParticles_, capacity_);
    for (int i = 0; i < quads; ++i) setQuadTexCoords(quads_[i], left, right, top, bottom);
}

// Here v grows downwards, so top is normally the smaller value, while the corner positions grow
// upwards.
void ParticleSystemQuadExtend::setQuadTexCoords(eng::V3F_C4B_T2F_Quad& quad, float left, float right,
                                                float top, float bottom) {
    quad.tl.u = left;
    quad.tl.v = top;
    quad.bl.u = left;
    quad.bl.v = bottom;
    quad.tr.u = right;
    quad.tr.v = top;
    quad.br.u = right;
    quad.br.v = bottom;
}

// Chooses the texture by two questions: whether the data names a pack, and whether it names an
// animation. data_ is dereferenced unchecked, so it must be set before the call.
void ParticleSystemQuadExtend::selectTexture() {
    ExtendParticleDataManager* lib = library();
    const ExtendParticleData& d = *data_;
    const ParticleDynamicTextrueData* anim = lib->getParticleDynamicTextrueData(d.dynamicTextureName);
    const ParticleClipTextureData* clip = anim ? lib->getClipTextureData(anim->textureName) : nullptr;
    // Cleared first, so that no return below leaves a cell list belonging to an earlier pack.
    cellList_ = nullptr;
    if (d.packedName.empty()) {
        eng::Texture2D* texture = clip ? loadTexture(clip->imageFile) : nullptr;
        // When the animation's image is absent or cannot be loaded, the particle's own texture
        // file is used instead. If that fails too, the texture is set to null.
        if (!texture) texture = loadTexture(d.textureFile);
        setTexture(texture);
        return;
    }
    const PackedInfo* packed = lib->getPackedData(d.packedName);
    if (!packed) return;
    eng::Texture2D* texture = loadTexture(packed->imageFile);
    // For an animated pack the quads start with the whole texture; updateParticleQuads narrows
    // them to single cells as particles enter their steps. If the clip's image is not in the pack,
    // cellList_ stays null and no cell is ever applied.
    if (!d.dynamicTextureName.empty()) {
        setTexture(texture);
        if (clip) {
            auto it = packed->frames.find(clip->imageFile);
            // This points into the library's own pack data and owns nothing, so it is valid only
            // as long as that entry stays in place.
            if (it != packed->frames.end()) cellList_ = &it->second;
        }
        return;
    }
    auto it = packed->frames.find(d.textureFile);
    // An unknown or empty frame leaves the present texture and coordinates as they were.
    if (it == packed->frames.end() || it->second.empty()) return;
    const PackedInfo::Rect& r = it->second.front();
    setTextureWithRect(texture, eng::Rect(float(r.x), float(r.y), float(r.width), float(r.height)));
}

// Uses work 0 to 3 and index work 0 and 1 as scratch, overwriting what they held. lifePercent must
// be current before the call, since the size curves are sampled from it.
void ParticleSystemQuadExtend::updateParticleQuads() {
    const int n = particleCount_;
    if (n == 0) return;
    ParticleDataExtend& p = particles_;
    const float* const percent = p.lifePercent;

    // Drawn position: particles of a free emitter stay where they were born in the world.
    eng::AffineTransform worldToNode;
    eng::Vec2 emitterOffset;
    if (positionType_ == 0) {
        // The offset is the emitter's origin taken to the world and back, so births and origin
        // pass through the same transform. With an unrotated, unscaled emitter at world x 100, a
        // birth at 60 and travel of 5, the quad lies at -35 in the node, which is 65 in the world.
        worldToNode = getWorldToNodeAffineTransform();
        emitterOffset = worldToNode.apply(convertToWorldSpace(eng::Vec2{0.f, 0.f}));
    } else if (positionType_ == 1) {
        emitterOffset = getPosition();
    }

    // 1. The rotation's cosine and sine: from the particle's cache unless the heading follows
    // the motion. Separate width and height: the half extents in work 0 and 1. What every
    // particle has the same of is read once.
    using PA = ParticleDataExtend::Array;
    QuadSource source{p.work[0],
                      p.work[1],
                      {},
                      {},
                      Column::of(p, PA::startPosXArray, p.startPosX),
                      Column::of(p, PA::startPosYArray, p.startPosY),
                      Column::of(p, PA::colorRArray, p.colorR),
                      Column::of(p, PA::colorGArray, p.colorG),
                      Column::of(p, PA::colorBArray, p.colorB),
                      Column::of(p, PA::colorAArray, p.colorA),
                      worldToNode,
                      emitterOffset,
                      opacityModifyRGB_,
                      0.f,
                      0.f,
                      0.f,
                      0.f};
    if (emitterMode_ != 0 && rotationIsDirRadius_) {
        float* const headingCos = p.work[2];
        float* const headingSin = p.work[3];
        for (int i = 0; i < n; ++i) {
            // The direction runs from the previous position to the one drawn now, so prevPosX and
            // prevPosY have to be in the same space as the drawn position.
            const eng::Vec2 at =
                drawnPosition(positionType_, p, source.startX, source.startY, i, worldToNode, emitterOffset);
            // With x as the first argument, the angle is measured clockwise from straight up.
            // Moving up gives d = 0 and theta = 90 degrees, hence cosine 0 and sine -1, which
            // turns the quad's left edge towards the motion. A particle that has not moved also
            // gets 0 and is drawn as if moving up.
            float d = std::atan2(at.x - p.prevPosX[i], at.y - p.prevPosY[i]) * 180.f / 3.14f;
            if (d < 0.f) d += 360.f;
            const float theta = (d + 90.f) * DEG_TO_RAD;
            headingCos[i] = std::cos(theta);
            headingSin[i] = std::sin(-theta);
        }
        source.cosine = {headingCos, 0.f, false};
        source.sine = {headingSin, 0.f, false};
    } else {
        // The uniform marks have to go once the spins are refreshed and before the columns are
        // built. Otherwise Column::of would go on giving one shared value and the per-particle
        // results would not be read.
        if (spinsStale_) {
            p.refreshSpins(n);
            p.clearUniform(PA::spinKeyArray);
            p.clearUniform(PA::spinCosArray);
            p.clearUniform(PA::spinSinArray);
            spinsStale_ = false;
        }
        source.cosine = Column::of(p, PA::spinCosArray, p.spinCos);
        source.sine = Column::of(p, PA::spinSinArray, p.spinSin);
    }
    float* const halfW = p.work[0];
    float* const halfH = p.work[1];
    if (separateXYSize_) {
        const float* const sizeX = p.sizeX;
        const float* const sizeY = p.sizeY;
        // The curve gives a percentage, and the final division by 2 makes a half extent: a width
        // of 40 at 50 percent becomes 10.
        lifeLine(TL::SizeXScale).each(percent, n, [=](int i, float v) {
            halfW[i] = sizeX[i] * v / 100.f / 2;
        });
        lifeLine(TL::SizeYScale).each(percent, n, [=](int i, float v) {
            halfH[i] = sizeY[i] * v / 100.f / 2;
        });
    } else {
        const float* const size = p.size;
        lifeLine(TL::SizeScale).each(percent, n, [=](int i, float v) { halfW[i] = size[i] * v / 100.f / 2; });
        // The height shares the width's array, so the curve is sampled once and work 1 is neither
        // filled nor read.
        source.halfH = halfW;
    }

    // 2. The corners and colours.
    const eng::Color3B& shown = getDisplayedColor();
    source.tintR = shown.r;
    source.tintG = shown.g;
    source.tintB = shown.b;
    source.opacity = getOpacity();
    // The type is tested once here, not per particle, so each writer's loop is compiled without
    // that branch.
    if (positionType_ == 0)
        writeAllQuads<0>(quads_, p, source, n);
    else if (positionType_ == 1)
        writeAllQuads<1>(quads_, p, source, n);
    else
        writeAllQuads<2>(quads_, p, source, n);

    // 3. The cells of an animated texture.
    const ExtendParticleDataManager* lib = library();
    const ParticleDynamicTextrueData* anim =
        data_ ? lib->getParticleDynamicTextrueData(data_->dynamicTextureName) : nullptr;
    const ParticleClipTextureData* clip = anim ? lib->getClipTextureData(anim->textureName) : nullptr;
    const bool animated = anim && !anim->sequence.empty() && clip;
    const bool packedCells = data_ && !data_->packedName.empty();
    // Without an animation the coordinates written when the texture was set remain in force.
    if (!animated) return;
    // The texture rectangle of each step, worked out once per update for the first steps
    // (false where the step's cell has none); a particle entering a step takes it.
    struct Cell {
        bool drawn = false;
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };
    // On a plain grid, cells count along the rows from the top: with 4 columns and 2 rows, cell 6
    // is column 2 of row 1, giving left 0.5, right 0.75, top 0.5 and bottom 1. In a pack the cell
    // is an index into cellList_. A cell that is negative or beyond that list stays undrawn, and
    // the quad keeps its previous rectangle.
    auto cellOf = [&](const ParticleDynamicSequenceData& step) {
        Cell c;
        const int cell = step.cell;
        if (!packedCells) {
            if (clip->columns > 0 && clip->rows > 0 && cell >= 0) {
                c.left = static_cast<float>(cell % clip->columns) / clip->columns;
                c.right = c.left + 1.f / clip->columns;
                c.top = static_cast<float>(cell / clip->columns) / clip->rows;
                c.bottom = c.top + 1.f / clip->rows;
                c.drawn = true;
            }
        } else if (cellList_ && texture_ && cell >= 0 && static_cast<size_t>(cell) < cellList_->size()) {
            const PackedInfo::Rect& r = (*cellList_)[static_cast<size_t>(cell)];
            const float tw = static_cast<float>(texture_->getPixelsWide());
            const float th = static_cast<float>(texture_->getPixelsHigh());
            c.left = r.x / tw;
            c.right = (r.x + r.width) / tw;
            c.top = r.y / th;
            c.bottom = (r.y + r.height) / th;
            c.drawn = true;
        }
        return c;
    };
    const int steps = static_cast<int>(anim->sequence.size());
    constexpr int TABLED = 32;
    Cell table[TABLED];
    for (int k = 0; k < std::min(steps, TABLED); ++k)
        table[k] = cellOf(anim->sequence[static_cast<size_t>(k)]);
    int* const cursor = p.frameCursor;
    int* const ticksLeft = p.frameTicksLeft;
    if (anim->playMode == 0 && steps <= TABLED) {
        // A loop through few steps, the common case, without a branch on each particle's phase:
        // the ticks and cells move on with selects, the particles entering a step are listed
        // (with their step) and their texture rectangles written after.
        int* const entering = p.indexWork[0];
        int* const enteredStep = p.indexWork[1];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const int k = cursor[i];
            if (k < 0 || k >= steps) continue;
            const int ticks = ticksLeft[i];
            const int stepTicks = anim->sequence[static_cast<size_t>(k)].ticks;
            // The entry is written for each particle in range, but m moves on only if it counts,
            // so the next one overwrites a rejected entry. As m never passes i, n places in each
            // list are enough.
            entering[m] = i;
            enteredStep[m] = k;
            // A full tick count marks the first update in a step, the only time the rectangle has
            // to be written. With steps of 3 and 2 ticks, a particle counts 3, 2, 1 in the first,
            // then takes 2 in the second and is listed again.
            m += ticks == stepTicks && table[k].drawn;
            const int left = ticks - 1;
            const int next = k + 1 < steps ? k + 1 : 0;
            const bool moveOn = left == 0;
            cursor[i] = moveOn ? next : k;
            ticksLeft[i] = moveOn ? anim->sequence[static_cast<size_t>(next)].ticks : left;
        }
        for (int j = 0; j < m; ++j) {
            // The step comes from the list, not from the cursor: after a step of one tick the
            // cursor has already moved on.
            const Cell& c = table[enteredStep[j]];
            setQuadTexCoords(quads_[entering[j]], c.left, c.right, c.top, c.bottom);
        }
        return;
    }
    // Handles the other play modes and sequences longer than the table. k and ticks are
    // references, so changing them changes the particle's stored state.
    for (int i = 0; i < n; ++i) {
        int& k = cursor[i];
        int& ticks = ticksLeft[i];
        if (k < 0 || k >= steps) continue;
        const ParticleDynamicSequenceData& step = anim->sequence[static_cast<size_t>(k)];
        if (ticks == step.ticks) {
            // Steps beyond the first 32 have no table entry and are worked out when a particle
            // enters them.
            const Cell c = k < TABLED ? table[k] : cellOf(step);
            if (c.drawn) setQuadTexCoords(quads_[i], c.left, c.right, c.top, c.bottom);
        }
        if (anim->playMode == 1) {
            // Playing once, the last step ends with ticks at -1. Later updates count on downwards
            // from there, so zero is not met again and the last cell stays on the quad.
            if (--ticks == 0) {
                if (k + 1 < steps)
                    ticks = anim->sequence[static_cast<size_t>(++k)].ticks;
                else
                    ticks = -1;
            }
        } else if (anim->playMode == 0) {
            if (--ticks == 0) {
                k = k + 1 < steps ? k + 1 : 0;
                ticks = anim->sequence[static_cast<size_t>(k)].ticks;
            }
        } else if (ticks == step.ticks) {
            // In the remaining modes the cell is written once; taking one tick off stops the step
            // from looking newly entered at the next update.
            ticks = step.ticks - 1;
        }
    }
}

void ParticleSystemQuadExtend::postStep() {
    ++uploads_;
}

void ParticleSystemQuadExtend::visit() {
    // A hidden emitter hides its children too, as they are visited only from here.
    if (!isVisible()) return;
    // Children first (child emitters, death groups, zone display): the particles lie over them.
    // By index and skipping empty slots: a visit may add or remove siblings.
    const auto& children = getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (eng::Node* child = children[i]) child->visit();
    draw();
}

void ParticleSystemQuadExtend::draw() {
    if (particleCount_ < 1) return;
    // The quads are in the emitter's node space, so the node's world transform goes with them. For
    // free particles it undoes the world-to-node step of updateParticleQuads.
    quadCommand_.init(getGlobalZOrder(), texture_, getGLProgramState(), blendFunc_, quads_,
                      static_cast<size_t>(particleCount_), getNodeToWorldAffineTransform());
}

// Children start with emission paused. create returns an autoreleased object, so addChild is what
// ties the child to this emitter; the lists in childEmitters_ hold bare pointers. Callers leave
// out a null result.
ParticleSystemQuadExtend* ParticleSystemQuadExtend::makeChild(const std::string& name,
                                                              const std::string& namePath, int z) {
    ParticleSystemQuadExtend* child = create();
    if (!child) return nullptr;
    child->setName(name);
    child->setNamePath(namePath);
    child->initWithExtendParticalDataNamePath(namePath);
    child->pauseEmissions();
    addChild(child, z);
    return child;
}

// The names form a path below this emitter, handled one level per call. On an emitter with path
// root, a and b first make children root\a, then each of those makes its own root\a\b. The numbers
// multiply: 10 particles here and 5 in each child make 50 emitters at the second level.
void ParticleSystemQuadExtend::addParticleSystem(const std::vector<std::string>& names, int z) {
    if (names.empty()) return;
    const std::string& name = names.front();
    const std::string childPath = namePath_ + "\\" + name;
    // A name already present is not made again, so a repeated call only goes down into the
    // existing children.
    auto it = childEmitters_.find(name);
    if (it == childEmitters_.end()) {
        // Particle data is looked up only for the last name; an intermediate name gets its
        // children without this test, so that the path can continue below it.
        if (names.size() == 1 && !library()->getParticleDataByNamePath(childPath)) return;
        std::vector<ParticleSystemExtend*> list;
        for (int i = 0; i < totalParticles_; ++i)
            if (ParticleSystemQuadExtend* child = makeChild(name, childPath, z)) list.push_back(child);
        it = childEmitters_.emplace(name, std::move(list)).first;
    }
    if (names.size() == 1) return;
    const std::vector<std::string> rest(names.begin() + 1, names.end());
    // The cast holds because these lists are filled only with results of makeChild, which are of
    // this class.
    for (ParticleSystemExtend* child : it->second)
        static_cast<ParticleSystemQuadExtend*>(child)->addParticleSystem(rest, z);
}
