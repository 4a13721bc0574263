#pragma once
// The records of the effect library "ParticleEx/particle.bin": parameter sets of emitters with
// their timelines and events, the group / layer / emitter tree, paths, point-set zones and the
// three kinds of texture records. Plain data, read once and never changed afterwards, so the
// runtime keeps pointers into it. The content packer's writer builds the same records.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"

class ParticleGroup;
class ParticleLayer;
class ParticleSystemQuadExtend;

// One event of an emitter's cycle, of a particle's life or of a path point.
struct EventData {
    float callbackId = 0.f;  // stored as an int; the callback is its value truncated
    float percent = 0.f;
    std::string text1;
    int intValue = 0;
    float floatValue = 0.f;
    std::string text2;
};

// One emitter's parameter set.
struct ExtendParticleData {
    enum class TimeLineType : int {
        ParticleCount = 0,
        Life,
        LifeVar,
        Angle,
        AngleVar,
        GravityX,
        GravityY,
        Speed,
        SpeedVar,
        MoveScale,
        ZoneWidth,
        ZoneHeight,
        RadialAccel,
        RadialAccelVar,
        TangentialAccel,
        TangentialAccelVar,
        RadialAccelScale,
        TangentialAccelScale,
        StartRadius,
        StartRadiusVar,
        EndRadius,
        EndRadiusVar,
        RotatePerSecond,
        RotatePerSecondVar,
        StartSize,
        StartSizeVar,
        EndSize,
        EndSizeVar,
        SizeScale,
        StartSizeX,
        StartSizeXVar,
        EndSizeX,
        EndSizeXVar,
        SizeXScale,
        StartSizeY,
        StartSizeYVar,
        EndSizeY,
        EndSizeYVar,
        SizeYScale,
        StartSpin,
        StartSpinVar,
        EndSpin,
        EndSpinVar,
        StartColorR,
        StartColorG,
        StartColorB,
        StartColorA,
        StartColorVarR,
        StartColorVarG,
        StartColorVarB,
        StartColorVarA,
        EndColorR,
        EndColorG,
        EndColorB,
        EndColorA,
        EndColorVarR,
        EndColorVarG,
        EndColorVarB,
        EndColorVarA,
        SpinOffset,
        SpinOffsetVar,
        AlphaOverLife,
        SpreadAngle,
        SpreadJitter,
        HeadingTurn,
        BurstInterval,
    };
    static constexpr int TIMELINE_TYPE_COUNT = 66;
    // The enumerators' names, by id (readable sources name timelines by them).
    static constexpr const char* TIMELINE_TYPE_NAMES[TIMELINE_TYPE_COUNT] = {
        "ParticleCount",    "Life",
        "LifeVar",          "Angle",
        "AngleVar",         "GravityX",
        "GravityY",         "Speed",
        "SpeedVar",         "MoveScale",
        "ZoneWidth",        "ZoneHeight",
        "RadialAccel",      "RadialAccelVar",
        "TangentialAccel",  "TangentialAccelVar",
        "RadialAccelScale", "TangentialAccelScale",
        "StartRadius",      "StartRadiusVar",
        "EndRadius",        "EndRadiusVar",
        "RotatePerSecond",  "RotatePerSecondVar",
        "StartSize",        "StartSizeVar",
        "EndSize",          "EndSizeVar",
        "SizeScale",        "StartSizeX",
        "StartSizeXVar",    "EndSizeX",
        "EndSizeXVar",      "SizeXScale",
        "StartSizeY",       "StartSizeYVar",
        "EndSizeY",         "EndSizeYVar",
        "SizeYScale",       "StartSpin",
        "StartSpinVar",     "EndSpin",
        "EndSpinVar",       "StartColorR",
        "StartColorG",      "StartColorB",
        "StartColorA",      "StartColorVarR",
        "StartColorVarG",   "StartColorVarB",
        "StartColorVarA",   "EndColorR",
        "EndColorG",        "EndColorB",
        "EndColorA",        "EndColorVarR",
        "EndColorVarG",     "EndColorVarB",
        "EndColorVarA",     "SpinOffset",
        "SpinOffsetVar",    "AlphaOverLife",
        "SpreadAngle",      "SpreadJitter",
        "HeadingTurn",      "BurstInterval"};

    struct TimeLinePropertyData {
        float percent = 0.f;
        float value = 0.f;
    };

    // Key points over a span (a cycle or a life). Once loaded a timeline is empty or has at
    // least two points, the first at percent 0 or below, with strictly rising percents.
    struct TimeLine {
        std::vector<TimeLinePropertyData> points;
        float extra1 = 0.f, extra2 = 0.f;  // kept as read; nothing uses them

        // The value at time t of a span `duration` (percent 0 when the span is 0). `segment` is
        // the caller's guess of the segment, checked and updated: only a wrong guess searches,
        // and the value does not depend on the guess. Inline: particles read it every step.
        float valueAt(float t, float duration, int& segment) const {
            const int n = static_cast<int>(points.size());
            if (n == 0) return 0.f;
            const TimeLinePropertyData* pts = points.data();
            if (n == 2 && pts[0].value == pts[1].value) return pts[0].value;
            return valueAtPercent(pts, n, duration == 0.f ? 0.f : t * 100.f / duration, segment);
        }
        // The same at percent p of the span, over points pts[0 .. n-1] (at least two): a caller
        // reading one timeline for many particles takes the points once.
        static float valueAtPercent(const TimeLinePropertyData* pts, int n, float p, int& segment) {
            if (segment < 1 || segment >= n || p >= pts[segment].percent || p < pts[segment - 1].percent)
                segment = segmentOf(pts, n, p);
            const TimeLinePropertyData& a = pts[segment - 1];
            const TimeLinePropertyData& b = pts[segment];
            return a.value + (b.value - a.value) * (p - a.percent) / (b.percent - a.percent);
        }
        // The segment (index of its end point, at least 1) that holds percent p.
        static int segmentOf(const TimeLinePropertyData* pts, int n, float p);
    };

    // Evaluates one timeline for one emitter, caching the segment of the last lookup.
    struct TimeLineChecker {
        int index = -1;
        const TimeLine* timeLine = nullptr;

        void bind(const TimeLine* line) {
            timeLine = line;
            index = -1;
        }
        // The value at time t of a span `duration` (percent 0 when the span is 0); 0 unbound.
        // Inline: an emission reads some forty of them.
        float getTimeLineValue(float t, float duration) {
            return timeLine ? timeLine->valueAt(t, duration, index) : 0.f;
        }
    };

    int emitterMode = 0;
    int zoneShape = 0;
    int positionType = 0;
    int endColorMode = 0;
    bool zoneOutlineOnly = false;
    bool oneStartColorPerBatch = false;
    bool oneStartSizePerBatch = false;
    bool constantSize = false;
    bool inheritAngle = false;
    bool inheritSpeed = false;
    bool inheritColor = false;
    bool evenSpread = false;
    float duration = 1.f;
    bool loopForever = true;
    bool rotationIsDir = false;
    bool separateXYSize = false;
    bool autoRemoveOnFinish = false;
    bool continuousEmission = true;
    int loopCount = 1;
    int totalParticles = 20;
    std::string label;
    std::string namePath;
    eng::BlendFunc blendFunc;
    eng::BlendFunc blendFuncCopy;  // the file's second copy; nothing reads it
    std::string textureFile;
    std::string packedName;
    std::string deathGroupName;
    std::string createZoneName;
    std::string dynamicTextureName;
    std::string pathName;
    std::map<int, TimeLine> timeLines;  // by TimeLineType id
    std::vector<EventData> systemEvents;
    std::vector<EventData> particleEvents;

    const TimeLine* getTimeLineByType(TimeLineType type) const {
        auto it = timeLines.find(static_cast<int>(type));
        return it == timeLines.end() ? nullptr : &it->second;
    }
};

struct PathPointData {
    int moveKind = 0;  // 0 move by a vector, 1 cubic Bezier curve
    float duration = 0.f, durationSpread = 0.f;
    int easeType = 0;
    float move[3] = {}, moveSpread[3] = {};
    float control1[3] = {}, control1Spread[3] = {};
    float control2[3] = {}, control2Spread[3] = {};
    bool rotateRelative = false, rotateOn = false;
    int rotateEase = 0;
    float rotate[3] = {}, rotateSpread[3] = {};
    bool scaleRelative = false, scaleOn = false;
    int scaleEase = 0;
    float scale[3] = {}, scaleSpread[3] = {};
    bool skewRelative = false, skewOn = false;
    int skewEase = 0;
    float skew[2] = {}, skewSpread[2] = {};
    std::vector<EventData> events;
};

struct PathData {
    std::string name;
    bool loopForever = false;
    int repeatCount = 0;
    bool randomEachCycle = false;
    float startOffset[3] = {}, startSpread[3] = {};
    int easeType = 0;
    std::vector<PathPointData> points;
};

// A texture atlas: frame name to pixel rectangles of its image.
struct PackedInfo {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::string name;
    std::string imageFile;
    std::map<std::string, std::vector<Rect>> frames;
};

// A point set to emit from: x in the high 16 bits of a word, y (downward) in the low 16.
struct ParticleCustomCreateZoneData {
    std::string name;
    float originX = 0.f, originY = 0.f;
    std::vector<uint32_t> words;
};

// An image cut into a grid of cells.
struct ParticleClipTextureData {
    std::string name;
    std::string imageFile;
    int columns = 0;
    int rows = 0;
};

struct ParticleDynamicSequenceData {
    int cell = 0;
    int ticks = 1;  // emitter updates the cell is shown
};

// An animated texture: steps through cells of a grid-cut texture.
struct ParticleDynamicTextrueData {
    std::string name;
    int playMode = 0;  // 0 loop, 1 once and hold the last cell, other: hold the first shown
    bool randomStartFrame = false;
    std::string textureName;  // a ParticleClipTextureData
    std::vector<ParticleDynamicSequenceData> sequence;
};

struct ParticleEmitterEditorData {
    std::string name;
    std::string namePath;
    std::string pathName;
    int zOrder = 0;
    float x = 0.f, y = 0.f;
    std::map<std::string, ParticleEmitterEditorData> children;

    // Top level: the emitter (auto-released), its nested records entered in `namePathsToZ`.
    // Nested: enters itself and its children in `namePathsToZ` and answers null.
    ParticleSystemQuadExtend* createParticleEmitter(std::map<std::string, int>& namePathsToZ,
                                                    ParticleGroup* group, bool topLevel) const;
};

struct ParticleLayerEditorData {
    std::string name;
    std::string namePath;
    std::string pathName;
    int zOrder = 0;
    float x = 0.f, y = 0.f;
    std::map<std::string, ParticleEmitterEditorData> emitters;

    ParticleLayer* createParticleLayer(const std::string& groupName, ParticleGroup* group) const;
};

struct ParticleGroupEditorData {
    std::string name;
    std::string pathName;
    float x = 0.f, y = 0.f;
    int zOrder = 0;
    std::map<std::string, ParticleLayerEditorData> layers;

    ParticleGroup* createParticleGroup() const;
};

// Everything one library file holds.
struct ExtendParticleLibrary {
    int version = 100;
    std::string headerText;
    std::map<std::string, ExtendParticleData> particleDatas;
    std::map<std::string, ParticleGroupEditorData> groups;
    std::map<std::string, ParticleCustomCreateZoneData> createZones;
    std::map<std::string, ParticleClipTextureData> clipTextures;
    std::map<std::string, ParticleDynamicTextrueData> dynamicTextures;
    std::map<std::string, PathData> paths;
    std::map<std::string, PackedInfo> packedTextures;
};
