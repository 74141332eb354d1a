/*
 * Moves the scene from its present look to that of another zone. DoEffect stores the target in
 * m_NextTransition and has SaveCurrent record the starting look; OnFrameEnd then blends the two
 * until Complete writes the target's own values and ends the change. Two clocks run side by side:
 * the distance run gives the blend for fog, colours and sky, and seconds give the one for the
 * bloom flash. The change lasts until both have run out, and an empty m_NextTransition means that
 * none is running.
 */
#include "run/environment/EffectsManager.h"

#include <cmath>

#include "core/device/PerformanceDetector.h"
#include "core/validation/ValidationException.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Bloom.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "run/audio/MusicBehaviour.h"
#include "run/camera/CameraController.h"
#include "spline/effects/VrokWorldBendController.h"
#include "spline/resources/ResourceManContext.h"

namespace game {

DESCRIBE(EffectsManager, engine::Component) {
    FIELD(m_Settings);
    FIELD(m_Debug);
    FIELD(fogSwitch);
    FIELD(currentFog);
    FIELD(maxFog);
    FIELD(m_BloomTime);
    FIELD(m_BloomCurveDelta);
    FIELD(m_TransitionStartDistance);
    FIELD(m_DistanceCurve);
    METHOD(SaveCurrent);
}

namespace {

/// The shortest flash: a change without one still spends a frame on it.
constexpr float kMinBloomTime = 0.001f;

glm::vec4 ToVector(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
engine::Color ToColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Blends as engine::Color but returns the vector form that the render settings and the camera
// take.
glm::vec4 Mix(const engine::Color& from, const engine::Color& to, float t) {
    return ToVector(engine::Color::Lerp(from, to, t));
}

// Without a detector the device counts as not high, which keeps bloom off. The comparison relies
// on the levels being declared in rising order.
bool DeviceIsHigh() {
    const PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    return detector && detector->performanceLevel() >= PerformanceDetector::PerformanceLevel::HIGH;
}

engine::MeshRenderer* SkyQuad() {
    const CameraController* cameras = CameraController::Instance().Get();
    return cameras ? cameras->mainCameraSkyQuad.Get() : nullptr;
}

}  // namespace

// Bloom starts switched off and is turned on by ApplyBloom during a change. If the camera or its
// bloom is not found here, the references stay empty and the later steps that need them are
// skipped.
void EffectsManager::OnStarted() {
    m_Debug = false;
    if (const CameraController* cameras = CameraController::Instance().Get()) m_Camera = cameras->mainCamera;
    if (engine::Camera* camera = m_Camera.Get()) m_FastBloom = camera->GetSceneObject().GetComponent<engine::Bloom>();
    if (engine::Bloom* bloom = m_FastBloom.Get()) bloom->SetEnabled(false);
}

// Also refreshes m_Player, handing the previous view to Read. The start of a change and its
// progress both use this unscaled distance, so they can be subtracted from each other.
float EffectsManager::PlayerDistance() {
    m_Player = CameraPlayerView::Read(m_Player);
    return m_Player.distanceUnscaled;
}

std::string EffectsManager::FindZoneName(const ResourceMan::Context* themeContext) const {
    if (!themeContext) return {};
    // Searches from the last theme back to the first: if only the first two of three themes have a
    // look, the second wins. The signed index lets a count of 0 start at -1 and skip the loop.
    for (int32_t i = themeContext->count() - 1; i >= 0; --i) {
        const std::string& theme = themeContext->Item(i);
        if (FindTransitionList(theme)) return theme;
    }
    return {};
}

// The result points into m_Settings, so it must not be kept across a change to that list.
const TransitionList* EffectsManager::FindTransitionList(std::string_view zoneName) const {
    for (const TransitionList& settings : m_Settings) {
        if (settings.zoneName == zoneName) return &settings;
    }
    return nullptr;
}

void EffectsManager::DoEffect(std::string_view zoneName, const TransitionData* transitionData, bool music) {
    m_NextTransition.reset();
    const TransitionList* found = FindTransitionList(zoneName);
    if (!found) {
        engine::Log::Error("[EffectsManager] Unknown transition: {}", zoneName);
        return;
    }
    DoEffect(*found, transitionData, music);
}

void EffectsManager::DoEffect(const TransitionList& effect, const TransitionData* transitionData, bool music) {
    m_NextTransition.reset();
    // Sound is independent of renderChange: a look can change the music alone, though a running
    // visual change has been dropped by then.
    if (effect.audioChange && music) PlayMusic(effect);
    if (!effect.renderChange) return;
    // Stored before SaveCurrent, which reads the music from it. It is a copy, so the caller's look
    // need not outlive the change.
    m_NextTransition = effect;
    m_HasTransitionData = transitionData != nullptr;
    if (transitionData) m_TransitionData = *transitionData;
    m_TransitionStartDistance = PlayerDistance();
    // The lower bound keeps the division below from dividing by 0. A flash of 2 s gives a
    // m_BloomTimeDelta of 0.5 per second.
    m_BloomTime = std::max(effect.bloomTime, kMinBloomTime);
    m_BloomTimeDelta = 1 / m_BloomTime;
    SaveCurrent();
    // With no length to run, RunningTransitionData returns null and OnFrameEnd uses a blend of 1.
    // The flash is cut to its minimum, while m_BloomTimeDelta keeps the full flash's value, so the
    // bloom curve is read close to its end.
    if (!m_HasTransitionData || engine::Mathf::Approximately(m_TransitionData.lengthMeters, 0)) {
        m_TransitionStartDistance = 0;
        m_HasTransitionData = false;
        m_BloomTime = kMinBloomTime;
    }
}

void EffectsManager::PlayMusic(const TransitionList& effect) {
    MusicBehaviour* music = MusicBehaviour::Instance().Get();
    if (!music) return;
    music->playing(effect.m_Music);
    music->PlayingAmbient(effect.m_Ambient);
}

// Reads the live scene rather than the previous target, so a change that interrupts another starts
// from the half-blended look without a jump.
void EffectsManager::SaveCurrent() {
    TransitionList current;
    if (const CameraController* cameras = CameraController::Instance().Get()) cameras->SaveFog(current);
    const engine::RenderSettings& render = engine::RenderSettings::Get();
    current.ambientLightColor = ToColor(render.m_AmbientLight);
    current.sunColor = ToColor(render.m_SunColor);
    current.skyLightColor = ToColor(render.m_SkyLightColor);
    if (const engine::Camera* camera = m_Camera.Get()) current.cameraClearColor = ToColor(camera->GetBackgroundColor());
    if (engine::MeshRenderer* sky = SkyQuad()) {
        current.skyQuadMaterial = sky->GetSharedMaterial();
        if (current.skyQuadMaterial) {
            current.skyQuadUVOffset = current.skyQuadMaterial->GetMainTextureOffset();
            current.skyQuadUVTiling = current.skyQuadMaterial->GetMainTextureScale();
        } else {
            // A sky quad without a material gets the neutral offset 0 and tiling 1.
            current.skyQuadUVOffset = glm::vec2(0);
            current.skyQuadUVTiling = glm::vec2(1);
        }
    }
    if (m_NextTransition) current.m_Music = m_NextTransition->m_Music;
    // The live bloom goes into the Min fields, because ApplyBloom starts its blends from there.
    if (const engine::Bloom* bloom = m_FastBloom.Get()) {
        current.bloomThresholdMin = bloom->GetThreshold();
        current.bloomIntensityMin = bloom->GetIntensity();
    }
    m_OldSettings = current;
}

void EffectsManager::OnFrameEnd() {
    if (!m_NextTransition) return;
    const TransitionList& target = *m_NextTransition;
    const TransitionList& old = m_OldSettings;
    m_BloomTime -= engine::Time::Delta();
    const float distance = PlayerDistance();

    // Stays at 1, the full target look, when the change has no length.
    float a = 1;
    const TransitionData* data = RunningTransitionData();
    if (data && data->lengthMeters > 0) {
        // A piece of 50 m begun at 100 m has the curve read at 0.4 when the player is at 120 m.
        a = data->transitionCurve.Evaluate((distance - m_TransitionStartDistance) / data->lengthMeters);
    }
    m_DistanceCurve = a;
    // The argument is the share of the flash already spent: with 1.5 s of 2 s left it is 1 - 0.5 *
    // 1.5 = 0.25.
    const float b = target.BloomCurve.Evaluate(1 - m_BloomTimeDelta * m_BloomTime);
    m_BloomCurveDelta = b;

    engine::RenderSettings& render = engine::RenderSettings::Get();
    render.m_FogMode = engine::FogMode::Linear;
    render.m_FogColor = Mix(old.fogColor, target.fogColor, a);
    render.m_FogDensity = engine::Mathf::Lerp(old.fogDensity, target.fogDensity, a);
    render.m_FogStartDistance = engine::Mathf::Lerp(old.fogStart, target.fogStart, a);
    render.m_FogEndDistance = engine::Mathf::Lerp(old.fogEnd, target.fogEnd, a);
    CameraController* cameras = CameraController::Instance().Get();
    if (cameras) cameras->LerpFog(old, target, a);

    engine::MeshRenderer* sky = SkyQuad();
    if (!sky) {
        engine::Log::Error("mainCameraSkyQuad hasn't been setup on CameraController");
    } else if (target.skyQuadMaterial) {
        // The curve may leave the range 0 to 1; the texture's tiling and offset are held inside
        // it.
        const float clamped = engine::Mathf::Clamp01(a);
        if (old.skyQuadMaterial == target.skyQuadMaterial) {
            // The same material on both sides can slide from one placement to the other. The start
            // values must come from the saved look, since this code overwrites the material's own
            // each frame.
            target.skyQuadMaterial->SetMainTextureScale(
                engine::Vectors::Lerp(old.skyQuadUVTiling, target.skyQuadUVTiling, clamped));
            target.skyQuadMaterial->SetMainTextureOffset(
                engine::Vectors::Lerp(old.skyQuadUVOffset, target.skyQuadUVOffset, clamped));
        } else {
            // Two different materials are not blended: the new one takes over on the first frame
            // of the change.
            target.skyQuadMaterial->SetMainTextureOffset(target.skyQuadUVOffset);
        }
        sky->SetSharedMaterial(target.skyQuadMaterial);
    }

    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetBackgroundColor(Mix(old.cameraClearColor, target.cameraClearColor, a));
    }
    render.m_AmbientLight = Mix(old.ambientLightColor, target.ambientLightColor, a);
    render.m_SunColor = Mix(old.sunColor, target.sunColor, a);
    render.m_SkyLightColor = Mix(old.skyLightColor, target.skyLightColor, a);
    ApplyBloom(a, b);

    // Both clocks must run out: a 1 s flash does not end a 50 m piece early, nor does a short
    // piece cut off the flash.
    const bool flashOver = m_BloomTime <= 0;
    const bool distanceRun = !data || distance >= m_TransitionStartDistance + data->lengthMeters;
    if (flashOver && distanceRun) Complete();
}

void EffectsManager::ApplyBloom(float a, float b) {
    engine::Bloom* bloom = m_FastBloom.Get();
    if (!bloom) return;
    // Checked on each call, so a device that drops below high loses bloom in the middle of a
    // change.
    if (!DeviceIsHigh()) {
        bloom->SetEnabled(false);
        return;
    }
    bloom->SetEnabled(true);
    if (!m_NextTransition) return;
    const TransitionList& target = *m_NextTransition;
    const TransitionList& old = m_OldSettings;
    using engine::Mathf::Lerp;
    // Underground looks have no flash: bloom follows the distance blend straight to the target's
    // resting values.
    if (target.undergroundBool) {
        bloom->SetThreshold(Lerp(old.bloomThresholdMin, target.bloomThresholdMin, a));
        bloom->SetIntensity(Lerp(old.bloomIntensityMin, target.bloomIntensityMin, a));
    } else if (m_BloomTime * m_BloomTimeDelta >= 0.5f) {
        // First half of the flash, from the saved bloom towards the target's peak.
        bloom->SetThreshold(Lerp(old.bloomThresholdMin, target.bloomThresholdMax, b));
        bloom->SetIntensity(Lerp(old.bloomIntensityMin, target.bloomIntensityMax, b));
    } else {
        // Second half: the base is now the target's resting value, which a curve value of 0
        // reaches. The switch of base at the halfway point shows no jump if the curve is at 1
        // there, as both blends then give the peak.
        bloom->SetThreshold(Lerp(target.bloomThresholdMin, target.bloomThresholdMax, b));
        bloom->SetIntensity(Lerp(target.bloomIntensityMin, target.bloomIntensityMax, b));
    }
}

// Writes the target's values directly, because a curve need not end at exactly 1. Sky and bloom
// are not written here and keep what the last OnFrameEnd gave them.
void EffectsManager::Complete() {
    if (!m_NextTransition) return;
    const TransitionList target = *m_NextTransition;
    engine::RenderSettings& render = engine::RenderSettings::Get();
    render.m_FogColor = ToVector(target.fogColor);
    render.m_FogDensity = target.fogDensity;
    render.m_FogStartDistance = target.fogStart;
    render.m_FogEndDistance = target.fogEnd;
    if (engine::Camera* camera = m_Camera.Get()) camera->SetBackgroundColor(ToVector(target.cameraClearColor));
    render.m_AmbientLight = ToVector(target.ambientLightColor);
    render.m_SunColor = ToVector(target.sunColor);
    render.m_SkyLightColor = ToVector(target.skyLightColor);
    // With the target on both sides, the camera's fog blend has nothing of the old look left in
    // it.
    if (CameraController* cameras = CameraController::Instance().Get()) cameras->LerpFog(target, target, 1);
    m_NextTransition.reset();
}

void EffectsManager::RunValidation() {
    for (const TransitionList& settings : m_Settings) {
        if (!settings.skyQuadMaterial) {
            // Stops at the first look without a material. OnFrameEnd leaves the sky quad alone for
            // such a look, so the former zone's sky would stay up.
            throw ValidationException("One or more settings have no sky quad material set.", this);
        }
    }
}

}  // namespace game
