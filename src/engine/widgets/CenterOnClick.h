#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

/// Sits on a child of a centring list: a tap on it centres the list on it, as a drag that ended there would
/// (centring works while the centre-on-child is disabled).
class CenterOnClick : public Component, public PointerHandler {
    DESCRIBED(CenterOnClick);

public:
    void OnPointerClick() override;
};

}  // namespace engine
