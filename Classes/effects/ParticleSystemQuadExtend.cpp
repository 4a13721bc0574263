#include "effects/ParticleSystemQuadExtend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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

// Where particle i is drawn, by position type: 0 free (where it was born in the world), 1
// relative (where it was born in the parent), 2 grouped (on the emitter).
template <int Type>
eng::Vec2 drawnPosition(const ParticleDataExtend& p, int i, const eng::AffineTransform& worldToNode,
                        const eng::Vec2& emitterOffset) {
    float u = p.posX[i], v = p.posY[i];
    if constexpr (Type == 0) {
        const eng::Vec2 start = worldToNode.apply(eng::Vec2{p.startPosX[i], p.startPosY[i]});
        u -= emitterOffset.x - start.x;
        v -= emitterOffset.y - start.y;
    } else if constexpr (Type == 1) {
        u -= emitterOffset.x - p.startPosX[i];
        v -= emitterOffset.y - p.startPosY[i];
    }
    return {u, v};
}

eng::Vec2 drawnPosition(int type, const ParticleDataExtend& p, int i, const eng::AffineTransform& worldToNode,
                        const eng::Vec2& emitterOffset) {
    if (type == 0) return drawnPosition<0>(p, i, worldToNode, emitterOffset);
    if (type == 1) return drawnPosition<1>(p, i, worldToNode, emitterOffset);
    return drawnPosition<2>(p, i, worldToNode, emitterOffset);
}

// A colour's four bytes made as one word with shifts, each channel clamped to 0 .. 255 and
// truncated, and stored as a word in each corner: over the particles that is vector code, where
// colours built and copied byte by byte stay scalar. Always inlined: a call keeps the loop scalar.
[[gnu::always_inline]] inline uint32_t channel(float v, int byte) {
    const auto value = static_cast<uint32_t>(static_cast<int32_t>(std::clamp(v, 0.f, 255.f))) & 0xFFu;
    return value << 8 * (std::endian::native == std::endian::little ? byte : 3 - byte);
}
[[gnu::always_inline]] inline uint32_t rgba(float r, float g, float b, float a) {
    return channel(r, 0) | channel(g, 1) | channel(b, 2) | channel(a, 3);
}

// What the quads are drawn from besides the particles and their half extents.
struct QuadSource {
    const float* cosine;
    const float* sine;
    eng::AffineTransform worldToNode;
    eng::Vec2 emitterOffset;
    float tintR, tintG, tintB, opacity;
};

// The four corners of quad i from the drawn position, the half extents and the rotation's
// cosine and sine: each corner is u + x cos - y sin, v + x sin + y cos at x, y = -+ half extents;
// z stays the 0 the buffer was made with. No call and no branch: over the particles it is
// vector code, as long as the loop stores nothing else into the quads (a loop storing the
// colour words too stays scalar).
template <int Type>
[[gnu::always_inline]] inline void writeCorners(eng::V3F_C4B_T2F_Quad* __restrict quads,
                                                const ParticleDataExtend& p, const QuadSource& s, int i,
                                                float halfW, float halfH) {
    const eng::Vec2 at = drawnPosition<Type>(p, i, s.worldToNode, s.emitterOffset);
    const float u = at.x, v = at.y;
    const float wc = halfW * s.cosine[i], ws = halfW * s.sine[i];
    const float hc = halfH * s.cosine[i], hs = halfH * s.sine[i];
    eng::V3F_C4B_T2F_Quad& q = quads[i];
    q.bl.vertices.x = u - wc + hs;
    q.bl.vertices.y = v - ws - hc;
    q.br.vertices.x = u + wc + hs;
    q.br.vertices.y = v + ws - hc;
    q.tl.vertices.x = u - wc - hs;
    q.tl.vertices.y = v - ws + hc;
    q.tr.vertices.x = u + wc - hs;
    q.tr.vertices.y = v + ws + hc;
}

// Every quad's corners. With a size scale the half extents are made in the same loop from the
// size and the scale at each particle's age; without one they are read from work 0 and 1.
template <int Type, typename Scale>
void writeCorners(eng::V3F_C4B_T2F_Quad* __restrict quads, const ParticleDataExtend& p, const QuadSource s,
                  int n, const Scale* scale) {
    if (scale) {
        const float* const size = p.size;
        scale->each(p.lifePercent, n, [&, size](int i, float v) [[gnu::always_inline]] {
            const float half = size[i] * v / 100.f / 2;
            writeCorners<Type>(quads, p, s, i, half, half);
        });
    } else {
        const float* const halfW = p.work[0];
        const float* const halfH = p.work[1];
        for (int i = 0; i < n; ++i) writeCorners<Type>(quads, p, s, i, halfW[i], halfH[i]);
    }
}

void setColour(eng::V3F_C4B_T2F_Quad& q, uint32_t colour) {
    static_assert(sizeof(eng::Color4B) == sizeof colour);
    std::memcpy(static_cast<void*>(&q.tl.colors), &colour, sizeof colour);
    std::memcpy(static_cast<void*>(&q.bl.colors), &colour, sizeof colour);
    std::memcpy(static_cast<void*>(&q.tr.colors), &colour, sizeof colour);
    std::memcpy(static_cast<void*>(&q.br.colors), &colour, sizeof colour);
}

// Each quad's colour: premultiplied by its alpha, or tinted by the emitter's shown colour and
// opacity.
void writeColours(eng::V3F_C4B_T2F_Quad* __restrict quads, const ParticleDataExtend& p, int n,
                  bool premultiplied, const QuadSource& s) {
    const float* const red = p.colorR;
    const float* const green = p.colorG;
    const float* const blue = p.colorB;
    const float* const alpha = p.colorA;
    if (premultiplied) {
        for (int i = 0; i < n; ++i) {
            const float a = alpha[i];
            setColour(quads[i],
                      rgba(red[i] * a * 255.f, green[i] * a * 255.f, blue[i] * a * 255.f, a * 255.f));
        }
    } else {
        const float r = s.tintR, g = s.tintG, b = s.tintB, opacity = s.opacity;
        for (int i = 0; i < n; ++i)
            setColour(quads[i], rgba(red[i] * r, green[i] * g, blue[i] * b, alpha[i] * opacity));
    }
}
}  // namespace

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

bool ParticleSystemQuadExtend::initWithTotalParticles(int count) {
    if (count < 1 || count > MAX_CAPACITY) return false;
    if (!ParticleSystemExtend::initWithTotalParticles(count) || !allocateBuffers(count)) return false;
    writeIndices();
    setGLProgramState(eng::GLProgramState::getOrCreateWithGLProgramName(
        eng::GLProgramState::POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool ParticleSystemQuadExtend::allocateBuffers(int count) {
    std::free(quads_);
    std::free(indices_);
    quads_ = static_cast<eng::V3F_C4B_T2F_Quad*>(
        std::calloc(static_cast<size_t>(count), sizeof(eng::V3F_C4B_T2F_Quad)));
    indices_ = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(count) * 6, sizeof(uint16_t)));
    return quads_ && indices_;
}

void ParticleSystemQuadExtend::writeIndices() {
    static constexpr uint16_t pattern[6] = {0, 1, 2, 3, 2, 1};
    for (int k = 0; k < capacity_; ++k)
        for (int j = 0; j < 6; ++j) indices_[k * 6 + j] = static_cast<uint16_t>(4 * k + pattern[j]);
}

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
    const int added = count - capacity_;
    for (auto& [name, list] : childEmitters_) {
        if (list.empty()) continue;
        const ParticleSystemExtend* first = list.front();
        const std::string childName = first->getName(), childPath = first->getNamePath();
        const int z = first->getLocalZOrder();
        for (int i = 0; i < added; ++i)
            if (ParticleSystemQuadExtend* child = makeChild(childName, childPath, z)) list.push_back(child);
    }
    if (!particles_.init(count) || !allocateBuffers(count)) {
        // Nothing is left to emit into; the emitter stays empty.
        particles_.release();
        capacity_ = totalParticles_ = particleCount_ = 0;
        eng::logf(eng::LogLevel::Error, "ParticleSystemQuadExtend %s: no memory for %d particles",
                  namePath_.c_str(), count);
        return;
    }
    capacity_ = totalParticles_ = count;
    writeIndices();
    if (texture_)
        setTextureWithRect(texture_, eng::Rect(0.f, 0.f, texture_->getContentSize().width,
                                               texture_->getContentSize().height));
    resetSystem();
}

void ParticleSystemQuadExtend::setTexture(eng::Texture2D* texture) {
    const eng::Size size = texture ? texture->getContentSize() : eng::Size{};
    setTextureWithRect(texture, eng::Rect(0.f, 0.f, size.width, size.height));
}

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

void ParticleSystemQuadExtend::selectTexture() {
    ExtendParticleDataManager* lib = library();
    const ExtendParticleData& d = *data_;
    const ParticleDynamicTextrueData* anim = lib->getParticleDynamicTextrueData(d.dynamicTextureName);
    const ParticleClipTextureData* clip = anim ? lib->getClipTextureData(anim->textureName) : nullptr;
    cellList_ = nullptr;
    if (d.packedName.empty()) {
        eng::Texture2D* texture = clip ? loadTexture(clip->imageFile) : nullptr;
        if (!texture) texture = loadTexture(d.textureFile);
        setTexture(texture);
        return;
    }
    const PackedInfo* packed = lib->getPackedData(d.packedName);
    if (!packed) return;
    eng::Texture2D* texture = loadTexture(packed->imageFile);
    if (!d.dynamicTextureName.empty()) {
        setTexture(texture);
        if (clip) {
            auto it = packed->frames.find(clip->imageFile);
            if (it != packed->frames.end()) cellList_ = &it->second;
        }
        return;
    }
    auto it = packed->frames.find(d.textureFile);
    if (it == packed->frames.end() || it->second.empty()) return;
    const PackedInfo::Rect& r = it->second.front();
    setTextureWithRect(texture, eng::Rect(float(r.x), float(r.y), float(r.width), float(r.height)));
}

void ParticleSystemQuadExtend::updateParticleQuads() {
    const int n = particleCount_;
    if (n == 0) return;
    ParticleDataExtend& p = particles_;
    const float* const percent = p.lifePercent;

    // Drawn position: particles of a free emitter stay where they were born in the world.
    eng::AffineTransform worldToNode;
    eng::Vec2 emitterOffset;
    if (positionType_ == 0) {
        worldToNode = getWorldToNodeAffineTransform();
        emitterOffset = worldToNode.apply(convertToWorldSpace(eng::Vec2{0.f, 0.f}));
    } else if (positionType_ == 1) {
        emitterOffset = getPosition();
    }

    // 1. The rotation's cosine and sine: from the particle's cache unless the heading follows
    // the motion. Separate width and height: the half extents in work 0 and 1.
    QuadSource source{p.spinCos, p.spinSin, worldToNode, emitterOffset, 0.f, 0.f, 0.f, 0.f};
    if (emitterMode_ != 0 && rotationIsDirRadius_) {
        float* const headingCos = p.work[2];
        float* const headingSin = p.work[3];
        for (int i = 0; i < n; ++i) {
            const eng::Vec2 at = drawnPosition(positionType_, p, i, worldToNode, emitterOffset);
            float d = std::atan2(at.x - p.prevPosX[i], at.y - p.prevPosY[i]) * 180.f / 3.14f;
            if (d < 0.f) d += 360.f;
            const float theta = (d + 90.f) * DEG_TO_RAD;
            headingCos[i] = std::cos(theta);
            headingSin[i] = std::sin(-theta);
        }
        source.cosine = headingCos;
        source.sine = headingSin;
    } else if (spinsStale_) {
        p.refreshSpins(n);
        spinsStale_ = false;
    }
    const LifeLine scale = lifeLine(TL::SizeScale);
    if (separateXYSize_) {
        float* const halfW = p.work[0];
        float* const halfH = p.work[1];
        const float* const sizeX = p.sizeX;
        const float* const sizeY = p.sizeY;
        lifeLine(TL::SizeXScale).each(percent, n, [=](int i, float v) {
            halfW[i] = sizeX[i] * v / 100.f / 2;
        });
        lifeLine(TL::SizeYScale).each(percent, n, [=](int i, float v) {
            halfH[i] = sizeY[i] * v / 100.f / 2;
        });
    }

    // 2. The corners, then the colours.
    const eng::Color3B& shown = getDisplayedColor();
    source.tintR = shown.r;
    source.tintG = shown.g;
    source.tintB = shown.b;
    source.opacity = getOpacity();
    const LifeLine* const sizeScale = separateXYSize_ ? nullptr : &scale;
    if (positionType_ == 0)
        writeCorners<0>(quads_, p, source, n, sizeScale);
    else if (positionType_ == 1)
        writeCorners<1>(quads_, p, source, n, sizeScale);
    else
        writeCorners<2>(quads_, p, source, n, sizeScale);
    writeColours(quads_, p, n, opacityModifyRGB_, source);

    // 3. The cells of an animated texture.
    const ExtendParticleDataManager* lib = library();
    const ParticleDynamicTextrueData* anim =
        data_ ? lib->getParticleDynamicTextrueData(data_->dynamicTextureName) : nullptr;
    const ParticleClipTextureData* clip = anim ? lib->getClipTextureData(anim->textureName) : nullptr;
    const bool animated = anim && !anim->sequence.empty() && clip;
    const bool packedCells = data_ && !data_->packedName.empty();
    if (!animated) return;
    // The texture rectangle of each step, worked out once per update for the first steps
    // (false where the step's cell has none); a particle entering a step takes it.
    struct Cell {
        bool drawn = false;
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };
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
    for (int i = 0; i < n; ++i) {
        int& k = p.frameCursor[i];
        int& ticks = p.frameTicksLeft[i];
        if (k < 0 || k >= steps) continue;
        const ParticleDynamicSequenceData& step = anim->sequence[static_cast<size_t>(k)];
        if (ticks == step.ticks) {
            const Cell c = k < TABLED ? table[k] : cellOf(step);
            if (c.drawn) setQuadTexCoords(quads_[i], c.left, c.right, c.top, c.bottom);
        }
        if (anim->playMode == 0) {
            if (--ticks == 0) {
                k = k + 1 < steps ? k + 1 : 0;
                ticks = anim->sequence[static_cast<size_t>(k)].ticks;
            }
        } else if (anim->playMode == 1) {
            if (--ticks == 0) {
                if (k + 1 < steps)
                    ticks = anim->sequence[static_cast<size_t>(++k)].ticks;
                else
                    ticks = -1;
            }
        } else if (ticks == step.ticks) {
            ticks = step.ticks - 1;
        }
    }
}

void ParticleSystemQuadExtend::postStep() {
    ++uploads_;
}

void ParticleSystemQuadExtend::visit() {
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
    quadCommand_.init(getGlobalZOrder(), texture_, getGLProgramState(), blendFunc_, quads_,
                      static_cast<size_t>(particleCount_), getNodeToWorldAffineTransform());
}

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

void ParticleSystemQuadExtend::addParticleSystem(const std::vector<std::string>& names, int z) {
    if (names.empty()) return;
    const std::string& name = names.front();
    const std::string childPath = namePath_ + "\\" + name;
    auto it = childEmitters_.find(name);
    if (it == childEmitters_.end()) {
        if (names.size() == 1 && !library()->getParticleDataByNamePath(childPath)) return;
        std::vector<ParticleSystemExtend*> list;
        for (int i = 0; i < totalParticles_; ++i)
            if (ParticleSystemQuadExtend* child = makeChild(name, childPath, z)) list.push_back(child);
        it = childEmitters_.emplace(name, std::move(list)).first;
    }
    if (names.size() == 1) return;
    const std::vector<std::string> rest(names.begin() + 1, names.end());
    for (ParticleSystemExtend* child : it->second)
        static_cast<ParticleSystemQuadExtend*>(child)->addParticleSystem(rest, z);
}
