#include "levels/LevelHandlers.h"

#include "game/Constants.h"
#include "game/DataState.h"
#include "levels/DailyLevel.h"
#include "levels/LevelCatalogue.h"
#include "services/storage/PreferenceService.h"

namespace {
// Lives for the process, like the catalogue it stands in for; set once by the program before any scene.
std::shared_ptr<const LevelPack>& PlayedPack() {
    static std::shared_ptr<const LevelPack> pack;
    return pack;
}
}  // namespace

DataLevel LevelHandlers::GetDataLevel() {
    if (DataState::PlayingDaily) return DailyLevel::Build(DataState::DailyDate);
    return GetDataLevel(SavedLevel());
}

int32_t LevelHandlers::SavedLevel() {
    return Brenmoor::Storage::PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 1);
}

bool LevelHandlers::IsTutorialLevel() {
    return SavedLevel() == 1 && !DataState::PlayingDaily && !Pack();
}

DataLevel LevelHandlers::GetDataLevel(int32_t savedLevel) {
    const int index = GetCatalogueIndex(savedLevel);
    if (const LevelPack* pack = Pack()) return pack->Build(index);
    return LevelCatalogue::Build(index);
}

int LevelHandlers::GetCatalogueIndex(int32_t savedLevel) {
    const int count = EntryCount();
    // The remainder truncates toward zero, so it has the sign of the saved number.
    const int32_t r = savedLevel % count;
    const int index = r != 0 ? r - 1 : count - 1;
    return index >= 0 ? index : 0;
}

void LevelHandlers::UsePack(std::shared_ptr<const LevelPack> pack) {
    PlayedPack() = pack && !pack->empty() ? std::move(pack) : nullptr;
}

const LevelPack* LevelHandlers::Pack() {
    return PlayedPack().get();
}

int LevelHandlers::EntryCount() {
    const LevelPack* pack = Pack();
    return pack ? pack->size() : LevelCatalogue::COUNT;
}
