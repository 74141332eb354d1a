#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// What every pooled view offers the node streaming.
class ITrackView {
public:
    virtual ~ITrackView() = default;

    virtual engine::Transform& transform() const = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
};

}  // namespace game
