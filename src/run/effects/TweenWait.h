#pragma once
#include "engine/widgets/Tween.h"

namespace game {

/// A tween that changes nothing: it lasts its duration and then runs its finished list.
class TweenWait final : public engine::Tween {
    DESCRIBED(TweenWait);

protected:
    void OnUpdate(float factor, bool isFinished) override {}
};

}  // namespace game
