#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/singleton/SingletonComponent.h"
#include "engine/reflect/Describe.h"

namespace engine {
class Camera;
class Cutscene;
class Transform;
}  // namespace engine

namespace game {

/// Plays one named cutscene at a time, with or without its camera. The same camera, without a sequence, shows
/// the character in menu windows: its projection can be shifted so that the view's centre lands on a point.
class CutsceneManager final : public SingletonComponent<CutsceneManager> {
    DESCRIBED(CutsceneManager);

public:
    struct CutsceneItem {
        DESCRIBED_RECORD(CutsceneItem);

    public:
        std::string m_Name;
        engine::Ref<engine::Cutscene> m_Cutscene;
    };

    void OnStarted() override;
    void OnFrameEnd() override;

    /// Plays the named cutscene from its start, with its camera when `useCamera`; an unknown name only logs.
    void PlayCutscene(std::string_view name, bool useCamera);
    /// Stops everything and puts the cutscene camera back to rest.
    void StopCutscene();
    void PauseCutscene();
    void ResumeCutscene();
    void SetCutsceneTime(float time);
    void RestartCutscene() { SetCutsceneTime(0); }

    /// A cutscene is current; it stays so until stopped, also once it has played out.
    bool IsPlaying() const { return m_CurrentCutscene != nullptr; }
    engine::Camera* CutsceneCamera() const;
    engine::Camera* SubCutsceneCamera() const;
    bool CutsceneCameraObject() const;
    void CutsceneCameraObject(bool active);
    void SubCutsceneCameraObject(bool active);
    const glm::vec2& CameraCenterFlocalPosition() const { return m_CenterFlocalPosition; }
    /// The point of the window, in UI units, at which the view's centre is to appear.
    void CameraCenterFlocalPosition(const glm::vec2& point);
    const glm::mat4& ProjectionMatrix() const { return m_PrjectionMatrix; }

    /// The standard off-centre perspective frustum.
    static glm::mat4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far);

    engine::Ref<engine::Transform> m_CutsceneObjects;
    engine::Ref<engine::SceneObject> m_CutsceneCameraObject;
    engine::Ref<engine::SceneObject> m_SubCutsceneCameraObject;
    std::vector<CutsceneItem> m_CutsceneList;
    engine::Ref<engine::SceneObject> m_CutsceneSequences;
    engine::Ref<engine::Camera> m_SubCutsceneCamera;

private:
    void UpdateCameraProjection();

    engine::Ref<engine::Camera> m_CutsceneCamera;
    const CutsceneItem* m_CurrentCutscene = nullptr;
    glm::vec2 m_CenterFlocalPosition{0};
    glm::mat4 m_PrjectionMatrix{1};
};

}  // namespace game
