/*
 * Copies two remote configuration values from the platform bridge into the switches.
 */
#include "shell/abManager.h"

#include "zelmoCore/PlatformBridge.h"

void abManager::load() {
    showNormalAD = bridge::getRemoteConfigBoolean("show_normalAD");
    levelStartType = bridge::getRemoteConfigInt("level_starttype");
}
