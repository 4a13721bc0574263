#include "shell/DcUtil.h"

#include "engine/base/Log.h"

// Placeholders until the HTTP sender lands: every report is only logged.
void DcUtil::onEvent(const std::string& name) {
    ENG_LOGD("DcUtil event %s", name.c_str());
}

void DcUtil::startLevel(int levelId) {
    ENG_LOGD("DcUtil level start %d", levelId);
}

void DcUtil::finishLevel(int levelId) {
    ENG_LOGD("DcUtil level success %d", levelId);
}

void DcUtil::failLevel(int levelId) {
    ENG_LOGD("DcUtil level failed %d", levelId);
}
