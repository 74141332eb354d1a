#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Shows one object of its list at a time, in turn, each for a period.
class TimedAlternator final : public engine::Component {
    DESCRIBED(TimedAlternator);

public:
    void OnStarted() override;
    void OnFrame() override;

    std::vector<engine::Ref<engine::SceneObject>> AlternatingSceneObjects;
    float TimePerObject = 0;  // seconds

private:
    void Show(size_t index);

    size_t m_Index = 0;
    float m_Time = 0;
};

}  // namespace game
