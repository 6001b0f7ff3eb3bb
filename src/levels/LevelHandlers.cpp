#include "levels/LevelHandlers.h"

#include "game/Constants.h"
#include "levels/LevelCatalogue.h"
#include "services/storage/PreferenceService.h"

DataLevel LevelHandlers::GetDataLevel() {
    return GetDataLevel(Brenmoor::Storage::PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 1));
}

DataLevel LevelHandlers::GetDataLevel(int32_t savedLevel) {
    return LevelCatalogue::Build(GetCatalogueIndex(savedLevel));
}

int LevelHandlers::GetCatalogueIndex(int32_t savedLevel) {
    // The remainder truncates toward zero, so it has the sign of the saved number.
    const int32_t r = savedLevel % LevelCatalogue::COUNT;
    const int index = r != 0 ? r - 1 : LevelCatalogue::COUNT - 1;
    return index >= 0 ? index : 0;
}
