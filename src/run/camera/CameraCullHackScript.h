#pragma once
#include "engine/scene/Component.h"

namespace game {

class CameraCullController;

/// On an object that the main camera always draws: tells the cull controller when drawing starts.
class CameraCullHackScript final : public engine::Component {
    DESCRIBED(CameraCullHackScript);

public:
    void OnCreated() override;
    void OnWillRenderObject() override;

private:
    engine::Ref<CameraCullController> parentController;
};

}  // namespace game
