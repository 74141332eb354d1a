#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "run/camera/CameraPlayerView.h"

namespace engine {
class Camera;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class CameraBehaviour;
class CameraKeepOut;
class TransitionList;
class VrokWorldBendController;

/// The camera rig: picks one of its behaviours by name, blends from the previous one over the new one's
/// transition time, sums their world-bend sway, and relays the zone fog to the world bend. All of it runs after
/// every frame update, so that it sees the player where the frame left it.
class CameraController final : public SingletonComponent<CameraController> {
    DESCRIBED(CameraController);

public:
    void OnStarted() override;
    void OnFrameEnd() override;

    /// Switches to `behaviour`; nothing for none or for the current one.
    void BeginUse(CameraBehaviour* behaviour, bool transition);
    /// The same for the behaviour registered under `name`; nothing for an unknown name.
    void BeginUse(std::string_view name, bool transition);
    /// Switches with a transition, then blends over `transitionTime` seconds (also when already current).
    void BeginUse(std::string_view name, float transitionTime);
    void EndUse(CameraBehaviour* behaviour);
    /// The behaviour registered under `name`, or none.
    CameraBehaviour* GetBehaviour(std::string_view name) const;
    /// Forgets the current and the last behaviour: the camera stays where it is.
    void ClearCameraBehaviour();

    /// True switches the world bend off.
    bool CurveWorld() const;
    void CurveWorld(bool disabled);
    /// Blends the world bend's fogs from `old` to `next` by `t` and pushes the second fog to the shaders.
    void LerpFog(const TransitionList& old, const TransitionList& next, float t);
    /// Copies the world bend's fog values into `target`.
    void SaveFog(TransitionList& target) const;

    VrokWorldBendController* WorldBendController() const;
    float AspectScale() const { return m_AspectScale; }
    bool InTransition() const { return m_InTransition; }
    CameraBehaviour* CurrentBehaviour() const;
    CameraBehaviour* LastBehaviour() const;
    float TransitionWeight() const { return m_TransitionWeight; }

    /// The player as the behaviours see it this frame.
    const CameraPlayerView& PlayerView() const { return m_PlayerView; }
    /// The pose that the behaviours follow while there is no player (menus, tests).
    void PlayerView(const CameraPlayerView& view) { m_PlayerView = view; }

    engine::Ref<engine::Transform> focusTransform;
    std::string defaultBehaviour;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> mainCameraTransform;
    engine::Ref<engine::MeshRenderer> mainCameraSkyQuad;
    float m_TransitionWeight = 1;
    float m_TransitionTime = 1;  // seconds

private:
    /// Every behaviour on the rig's object and its active children, by the second piece of its object's name.
    void RegisterBehaviours();
    void PlaceCamera();
    /// While the player runs, holds the camera out of the obstacles (with a `CameraKeepOut` on the rig).
    void KeepOutOfObstacles();

    engine::Ref<CameraBehaviour> m_LastBehaviour;
    engine::Ref<CameraBehaviour> m_CurrentBehaviour;
    std::map<std::string, engine::Ref<CameraBehaviour>, std::less<>> m_CameraBehaviours;
    bool m_BehavioursRegistered = false;
    engine::Ref<VrokWorldBendController> m_WorldBendController;
    engine::Ref<CameraKeepOut> m_KeepOut;
    float m_AspectScale = 1;
    bool m_InTransition = false;
    CameraPlayerView m_PlayerView;
};

}  // namespace game
