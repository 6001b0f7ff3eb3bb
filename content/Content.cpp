#include "content/Content.h"

#include "content/balls/BallsContent.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/SoundEffects.h"

void RegisterContent() {
    RegisterScenes();
    RegisterBallsContent();
    RegisterSoundEffects();
}
