#pragma once
// Writer of the effect library "ParticleEx/particle.bin" in any of its versions 100 to 106,
// field by field, and the reader of its readable sources content/effects/*.json.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/ExtendParticleData.h"

namespace tools {

// A library as the file lists it: records in file order, so repeated keys can be written.
struct EffectLibrarySource {
    int version = 106;
    std::string headerText;
    std::vector<PackedInfo> packedTextures;
    std::vector<ParticleGroupEditorData> groups;
    std::vector<ExtendParticleData> particleDatas;
    std::vector<ParticleCustomCreateZoneData> createZones;
    std::vector<ParticleClipTextureData> clipTextures;
    std::vector<ParticleDynamicTextrueData> dynamicTextures;
    std::vector<PathData> paths;

    // Appends another source's records (the version and header text stay).
    void append(const EffectLibrarySource& other);
};

class EffectLibraryWriter {
public:
    // Fields a version lacks are left out; the version number is written as given.
    explicit EffectLibraryWriter(int version) : version_(version) {}

    static std::string write(const EffectLibrarySource& source);

    // Encodings.
    void int8(int v) { out_.push_back(static_cast<char>(v)); }
    void flag(bool v) { int8(v ? 1 : 0); }
    void int16(int v);
    void int32(int64_t v);
    void int32LE(int32_t v);
    // Five bytes: exponent e, then the big-endian mantissa m; the value m / 10^e.
    void dec(uint8_t e, int32_t m);
    // The shortest exponent that reads back as the same float.
    void dec(float v);
    void str(const std::string& s);

    // Records, laid out for the writer's version.
    void packedInfo(const PackedInfo& p);
    void group(const ParticleGroupEditorData& g);
    void emitterList(const std::map<std::string, ParticleEmitterEditorData>& emitters);
    void particleData(const ExtendParticleData& d);
    void event(const EventData& e);
    void zone(const ParticleCustomCreateZoneData& z);
    void clipTexture(const ParticleClipTextureData& c);
    void dynamicTexture(const ParticleDynamicTextrueData& d);
    void path(const PathData& p);

    const std::string& bytes() const { return out_; }

private:
    void vec(const float* v, int n) {
        for (int i = 0; i < n; ++i) dec(v[i]);
    }

    int version_;
    std::string out_;
};

// Reads one readable effect source into `out` (see docs/FORMATS.md); false with a reason.
bool parseEffectSource(const std::string& json, EffectLibrarySource& out, std::string& why);

}  // namespace tools
