#pragma once
// Writers of the framework's data files (texts, sound list, clips, skeletons, particle list,
// action data, scene list, wave scenes, AI data). Each takes the model its reader fills and
// answers the file's text; reading that text back gives the same model.
#include <map>
#include <string>
#include <vector>

#include "zelmoCore/AIDataManager.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/ParticleDataManager.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Spine.h"

namespace writers {

std::string textIndex(const std::vector<std::string>& tags, const std::string& defaultTag);
std::string texts(const std::map<std::string, std::string, std::less<>>& texts);
std::string soundList(const SoundListFile& list);
std::string clipFile(const AniClipFile& file);
std::string spineFile(const SpineFile& file);
std::string particleList(const ParticleListFile& list);
std::string actionData(const ActionDataFile& file);
std::string sceneCommon(const SceneCommonData& data);
std::string sceneData(const SceneDataFile& file);
std::string aiData(const std::map<int, AIData>& records);

}  // namespace writers
