#include "effects/AnimatedTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void AnimatedTexture::Start() {
    const rw::MeshRenderer* renderer = gameObject().GetComponent<rw::MeshRenderer>();
    if (!renderer || !renderer->material()) return;
    CurrentX = renderer->material()->textureOffset.x;
    CurrentY = renderer->material()->textureOffset.y;
}

void AnimatedTexture::Update() {
    CurrentX += rw::Time::deltaTime * SpeedX;
    CurrentY += rw::Time::deltaTime * SpeedY;
    // The renderer's own copy of the material, so other users of a shared material do not scroll.
    if (rw::MeshRenderer* renderer = gameObject().GetComponent<rw::MeshRenderer>()) {
        renderer->MaterialInstance().textureOffset = {CurrentX, CurrentY};
    }
}
