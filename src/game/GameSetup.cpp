#include "game/GameSetup.h"

#include "engine/device/Device.h"
#include "game/SceneNames.h"

bool OpenGameServices(const std::string& dataDirOverride) {
    rw::Device::SetDataDirectory(rw::Device::ResolveDataDirectory(dataDirOverride));
    return true;
}

const char* FirstSceneName() {
    return SceneNames::LOADING;
}
