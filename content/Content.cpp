#include "content/Content.h"

#include "content/scenes/Scenes.h"

void RegisterContent() {
    RegisterScenes();
}
