#include "framework/camera/transformFace.h"

#include "platform/engine/Time.h"

namespace bagfire {

void transformFace::Update() {
    const float dt = platform::Time::deltaTime();
    uvRect.x += ValueX * dt;
    uvRect.y += ValueY * dt;
}

} // namespace bagfire
