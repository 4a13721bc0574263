#pragma once
// The tutorial data ("teachData.bin"): tutorials by number, each a list of steps with a step
// kind and typed parameter cells numbered from 0. Every reader answers its type's default
// for a tutorial, step or parameter that is absent or of another type.
//
// File (JSON, see docs/FORMATS.md):
//   {"format":"mordavel-teach","version":1,
//    "tutorials":[{"steps":[{"kind":0,"params":[{"rect":[x,y,w,h]},{"list":1},{"int":180},null,...]}]}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "zelmoCore/SingletonT.h"

class TeachDataManager {
public:
    struct Cell {
        enum class Type { None, Int, Float, String, Rect, Vec2, List, Action, Ani };
        Type type = Type::None;
        int i = 0;
        float f[4] = {0, 0, 0, 0};
        std::string s;
        std::vector<int> ani;
    };
    struct Step {
        int kind = -1;
        std::vector<Cell> params;
    };
    using Tutorial = std::vector<Step>;

    static TeachDataManager* getInstance() { return SingletonT<TeachDataManager>::getInstance(); }

    // A missing or malformed file logs one line and leaves no tutorials.
    bool initWithFile(const std::string& path);
    bool initWithText(std::string_view text);
    static bool parse(std::string_view text, std::vector<Tutorial>& out, std::string& why);

    int getTeachCount() const { return static_cast<int>(tutorials_.size()); }
    int getTeachStepCount(int teach) const;
    // The step's kind; −1 when the step is absent.
    int getTeachDataSourceTypeByIndex(int teach, int step) const;

    int getTeachIntDataBy(int teach, int step, int param) const;       // 0
    float getTeachFloatDataBy(int teach, int step, int param) const;   // 0
    std::string getTeachStringDataBy(int teach, int step, int param) const;  // empty
    eng::Rect getTeachRectDataBy(int teach, int step, int param) const;      // zero
    eng::Vec2 getTeachVec2DataBy(int teach, int step, int param) const;      // zero
    int getTeachListDataBy(int teach, int step, int param) const;      // −1
    int getTeachActionDataBy(int teach, int step, int param) const;    // −1
    std::vector<int> getTeachAniDataBy(int teach, int step, int param) const;  // empty

private:
    const Cell* cell(int teach, int step, int param) const;

    std::vector<Tutorial> tutorials_;
};
