/*
 * Registers a single-colour material per theme; the key uses the name from GetNameByTheme, so
 * look-ups must build it the same way.
 */
#include "content/frame/BorderMaterials.h"

#include "content/board/ThemePalette.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "levels/ThemeUtils.h"

void RegisterBorderMaterials() {
    for (ThemeType theme : ALL_THEMES) {
        rw::Resources::Register<rw::Material>(
            "Materials/Colors/" + ThemeUtils::GetNameByTheme(theme) + "/Border",
            rw::Material::Colored(PaletteOf(theme).border));
    }
}
