#pragma once
// The AI data ("AIData.bin"): behaviour records of stage-object classes by AI id, each a
// name and a list of integer parameters.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/SingletonT.h"

struct AIData {
    int id = -1;
    std::string name;
    std::vector<int> params;
    bool operator==(const AIData&) const = default;
};

class AIDataManager {
public:
    static AIDataManager* getInstance() { return SingletonT<AIDataManager>::getInstance(); }

    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    void clear() { records_.clear(); }

    int getAIDataCount() const { return static_cast<int>(records_.size()); }
    // Null for an id that is not listed.
    const AIData* getAIData(int id) const;
    // Parameter n of AI id; 0 when either is absent.
    int getAIParam(int id, int n) const;
    const std::map<int, AIData>& getAll() const { return records_; }

    static bool parse(std::string_view text, std::map<int, AIData>& out, std::string& why);

private:
    std::map<int, AIData> records_;
};
