#pragma once
// The emitter that draws: live particles become textured, coloured, rotated quads written in
// place into a buffer of capacity quads, submitted in one quad command per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/ParticleSystemExtend.h"
#include "engine/renderer/QuadCommand.h"

class ParticleSystemQuadExtend : public ParticleSystemExtend {
public:
    // The largest capacity the 16-bit index buffer can address.
    static constexpr int MAX_CAPACITY = 16384;

    // An emitter of capacity 1 (auto-released), or null.
    static ParticleSystemQuadExtend* create();
    ~ParticleSystemQuadExtend() override;

    std::string getDescription() const;
    bool initWithTotalParticles(int count) override;
    void setTotalParticles(int count) override;
    void setTexture(eng::Texture2D* texture) override;
    void setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect) override;
    void updateParticleQuads() override;
    void postStep() override;
    void visit() override;
    void draw() override;

    // Child emitters for the nested emitter named by the path of child names below this one.
    void addParticleSystem(const std::vector<std::string>& names, int z);

    const eng::V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    const uint16_t* getIndices() const { return indices_; }
    const eng::QuadCommand& getQuadCommand() const { return quadCommand_; }
    // The cells of an animated texture cut from a packed image, or null.
    const std::vector<PackedInfo::Rect>* getCellList() const { return cellList_; }
    // Times the quads were uploaded (once per visible update).
    unsigned getUploadCount() const { return uploads_; }

protected:
    void selectTexture() override;

private:
    bool allocateBuffers(int count);
    void writeIndices();
    void setQuadTexCoords(eng::V3F_C4B_T2F_Quad& quad, float left, float right, float top, float bottom);
    ParticleSystemQuadExtend* makeChild(const std::string& name, const std::string& namePath, int z);

    // What a step touches first, on one cache line.
    eng::V3F_C4B_T2F_Quad* quads_ = nullptr;
    unsigned uploads_ = 0;
    uint16_t* indices_ = nullptr;
    eng::QuadCommand quadCommand_;
};
