/*
 * Gathers the registration of each content area into a single call, which has to run before scenes
 * are loaded by name.
 */
#include "content/Content.h"

#include "content/balls/BallsContent.h"
#include "content/board/BoardContent.h"
#include "content/frame/BorderMaterials.h"
#include "content/scenes/Scenes.h"
#include "content/screens/ScreenImages.h"
#include "content/sounds/SoundEffects.h"

void RegisterContent() {
    RegisterScenes();
    RegisterBoardContent();
    RegisterBallsContent();
    RegisterSoundEffects();
    RegisterBorderMaterials();
    RegisterScreenImages();
}
