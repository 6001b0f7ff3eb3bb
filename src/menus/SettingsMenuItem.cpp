/*
 * Looks up the object's image and transform once, on waking.
 */
#include "menus/SettingsMenuItem.h"

#include "engine/core/GameObject.h"

void SettingsMenuItem::Awake() {
    ImageItem = gameObject().GetComponent<rw::Image>();
    TransformItem = &transform();
}
