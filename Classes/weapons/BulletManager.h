#pragma once
// The bullet emitter and emitter-group definitions, read once at start-up and kept read-only.
//
// Both files are packaged data, but a damaged one must never take the game down: a file that
// ends inside a record is rejected whole (no definitions from it, one log line). A group with
// no main entry, several, or an emitter name the emitter file lacks is dropped with a log line
// and keeps its slot, so the group ids after it keep their meaning.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletEmitterM.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class DataInputStreamEx;

class BulletManager {
public:
    BulletManager() = default;
    BulletManager(const BulletManager&) = delete;
    BulletManager& operator=(const BulletManager&) = delete;

    // Reads the emitter file completely, then the group file, which refers to emitters by
    // name. Always true; a missing or rejected file leaves its definitions empty.
    bool initWithBin(const char* emitterPath, const char* groupPath);

    // The readers behind initWithBin, each from the stream's position. Each replaces what the
    // store held of its file and answers false when the file was rejected. Groups resolve
    // their emitters against the emitters loaded last.
    bool loadEmitters(DataInputStreamEx& in);
    bool loadGroups(DataInputStreamEx& in);

    // None outside the array.
    const BulletEmitterM* getEmitterM(int index) const;
    // The first definition of that name, or none.
    const BulletEmitterM* findEmitterM(const std::string& name) const;
    // None outside the array and for a dropped group.
    const BulletEmitterGroupM* getGroupM(int index) const;

    int64_t getEmitterFileSize() const { return emitterBytes_; }
    int64_t getGroupFileSize() const { return groupBytes_; }
    int getEmitterCount() const { return static_cast<int>(emitters_.size()); }
    // Dropped groups included: they keep their ids.
    int getGroupCount() const { return static_cast<int>(groups_.size()); }

private:
    // Reads one group record into `out`; false when the file is cut inside it. A record that
    // is read but malformed sets `why`.
    bool readGroup(DataInputStreamEx& in, BulletEmitterGroupM& out, std::string& why) const;

    std::vector<BulletEmitterM> emitters_;
    std::unordered_map<std::string, const BulletEmitterM*> byName_;
    std::vector<BulletEmitterGroupM> groups_;
    int64_t emitterBytes_ = 0;
    int64_t groupBytes_ = 0;
};

}  // namespace zelmo
