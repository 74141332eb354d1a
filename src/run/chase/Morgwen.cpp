/*
 * Runs a chase as a progress value that rises while approaching and falls while retreating, and
 * puts the model on FollowManager's trail at the distance the curve gives. BossFollowPlayer
 * switches direction, and OnFrameEnd then calls Approach or FallBack each frame of an endless run.
 * Three flags split the work: m_BossFollowPlayer covers the whole chase including the retreat,
 * m_DoChase gives the direction, and m_MorgwenActive marks that the model and sounds have been
 * started. MorgwenEnd clears all three along with the progress.
 */
#include "run/chase/Morgwen.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/chase/FollowManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(Morgwen, engine::Component) {
    FIELD(m_Morgwen);
    FIELD(m_MorgwenSub);
    FIELD(m_AnimationRoot);
    FIELD(m_MorgwenDistanceCurve);
    FIELD(m_MorgwenBob);
    FIELD(m_Animation);
    FIELD(m_StartDistance);
    FIELD(m_EngineSound);
    FIELD(m_HornSound);
    FIELD(m_HornClips);
    FIELD(m_EngineVolume);
    FIELD(m_HornVolume);
    FIELD(m_ChaseDistanceTime);
    METHOD(MorgwenStartChase);
    METHOD(MorgwenEnd);
    METHOD(ResetMorgwen);
}

namespace {
// Limits of the random pause between two horn sounds.
constexpr float kMinHornGap = 0.5f;  // seconds
constexpr float kMaxHornGap = 3;     // seconds

/// The player's position, when there is a player.
std::optional<glm::vec3> PlayerPosition() {
    const VrokController* player = VrokController::Instance().Get();
    const engine::Transform* vrok = player ? player->m_VrokTransform.Get() : nullptr;
    if (!vrok) return std::nullopt;
    return vrok->GetPosition();
}

void Show(engine::Transform* transform, bool show) {
    if (transform) transform->GetSceneObject().SetActive(show);
}
}  // namespace

void Morgwen::OnCreated() {
    SingletonComponent::OnCreated();
    Show(m_MorgwenSub.Get(), true);
    ResetMorgwen();
}

void Morgwen::OnStarted() {
    auto clips = std::make_shared<std::vector<std::shared_ptr<engine::AudioClip>>>();
    for (const auto& clip : m_HornClips) {
        // Horn plays whatever the shuffle returns, so null clips are left out here. With no clips
        // at all the shuffle stays unset and the horn is silent.
        if (clip) clips->push_back(clip);
    }
    if (!clips->empty()) m_AudioShuffle.emplace(std::move(clips));
}

// Calling off leaves m_BossFollowPlayer set, because OnFrameEnd needs it to keep running FallBack
// until MorgwenEnd. Progress is not touched, so a chase resumed halfway through a retreat
// continues from where she is.
void Morgwen::BossFollowPlayer(bool follow) {
    if (follow) {
        m_BossFollowPlayer = true;
        m_MorgwenTimer = 0;
    }
    m_DoChase = follow;
    CancelInvoke();
}

void Morgwen::MorgwenStartChase() {
    // Sets progress only; nothing moves until BossFollowPlayer(true) is called. From 0.8, with a
    // closing time of 1 s, she needs another 0.2 s to be close behind.
    m_Distance = m_StartDistance;
}

void Morgwen::MorgwenEnd() {
    CancelInvoke();
    m_MorgwenActive = false;
    m_BossFollowPlayer = false;
    m_DoChase = false;
    // The next chase has to start from far behind, unless MorgwenStartChase raises the progress
    // again.
    m_Distance = 0;
    if (engine::Transform* sub = m_MorgwenSub.Get()) {
        sub->SetLocalPosition(glm::vec3(0));
        Show(sub, false);
    }
    if (engine::Animation* animation = m_Animation.Get()) animation->Stop();
    if (engine::AudioSource* engineSound = m_EngineSound.Get()) engineSound->Stop();
    ResetMorgwen();
}

// Clears position and rotation on all three levels, so no offset from an earlier chase or bob adds
// to the next placement. The authored scale is kept.
void Morgwen::ResetMorgwen() {
    for (engine::Transform* transform : {m_Morgwen.Get(), m_MorgwenSub.Get(), m_AnimationRoot.Get()}) {
        if (transform)
            transform->SetLocalPose(glm::vec3(0), engine::Quaternions::kIdentity, transform->GetLocalScale());
    }
}

void Morgwen::OnFrameEnd() {
    const GameController* controller = GameController::Instance().Get();
    if (!controller || controller->state() != GameController::State::Endless || !m_BossFollowPlayer) return;
    const float delta = engine::Time::Delta();
    if (m_DoChase) {
        Approach(delta);
    } else {
        FallBack(delta);
    }
    // Volumes follow the time scale: at half speed they are halved, and at 0 both sources go
    // silent without being stopped.
    const float scale = engine::Time::Scale();
    if (engine::AudioSource* engineSound = m_EngineSound.Get()) engineSound->SetVolume(m_EngineVolume * scale);
    if (engine::AudioSource* horn = m_HornSound.Get()) horn->SetVolume(m_HornVolume * scale);
    // Tested after the movement, since FallBack may have just ended the chase and no horn should
    // sound then.
    if (m_MorgwenActive) Horn(delta);
}

void Morgwen::Approach(float delta) {
    // One-time start of a chase. A chase resumed during a retreat skips it, so she neither jumps
    // nor restarts her clip and engine sound.
    if (!m_MorgwenActive) {
        ResetMorgwen();
        m_MorgwenActive = true;
        // She is put on the trail before she turns to the player: turned from wherever she was left, she would
        // run backwards until the trail turned her round.
        Place(m_MorgwenDistanceCurve.Evaluate(m_Distance));
        if (engine::Transform* root = m_Morgwen.Get()) {
            if (std::optional<glm::vec3> player = PlayerPosition()) root->LookAt(*player);
        }
        Show(m_MorgwenSub.Get(), true);
        if (engine::Animation* animation = m_Animation.Get()) {
            if (engine::AnimationState* state = animation->GetState(kRunClip))
                state->SetWrapMode(engine::WrapMode::Loop);
            animation->Play(kRunClip);
        }
        if (engine::AudioSource* engineSound = m_EngineSound.Get()) engineSound->Play();
    }
    Show(m_MorgwenSub.Get(), true);
    if (m_Distance < 1) {
        // With a closing time of 2 s, a frame of 0.02 s adds 0.01. The cap at exactly 1 is what
        // moves later frames to the bobbing branch.
        m_Distance = std::min(m_Distance + delta / m_ChaseDistanceTime, 1.0f);
        m_MorgwenDistance = m_MorgwenDistanceCurve.Evaluate(m_Distance);
    } else {
        m_MorgwenTimer += delta;
        if (engine::Transform* sub = m_MorgwenSub.Get()) {
            // One curve serves three motions at different rates: at 10 s the sideways sway reads
            // it at 2, the vertical bob at 10 with a tenth of the height, and the distance below
            // at -1. The curve therefore has to give sensible values before time 0 too.
            sub->SetLocalPosition(
                {m_MorgwenBob.Evaluate(m_MorgwenTimer * 0.2f), m_MorgwenBob.Evaluate(m_MorgwenTimer) * 0.1f, 0});
        }
        m_MorgwenDistance = m_MorgwenDistanceCurve.Evaluate(m_Distance) + m_MorgwenBob.Evaluate(m_MorgwenTimer * -0.1f);
    }
    Place(m_MorgwenDistance);
}

void Morgwen::FallBack(float delta) {
    // A chase called off before she came any closer has nothing to retreat from: it ends at once, or the
    // following flag would stay set with nobody on screen.
    if (m_Distance > 0) {
        // Falls by 1 per second whatever the closing time is, so a retreat from 0.8 takes 0.8 s.
        // The last step may go slightly below 0, and MorgwenEnd sets it back to 0.
        m_Distance -= delta;
        Place(m_MorgwenDistanceCurve.Evaluate(m_Distance));
    }
    if (m_Distance <= 0) MorgwenEnd();
}

// She keeps her last position when the trail is too short for the distance, so the curve's largest
// values should stay within the length FollowManager records.
void Morgwen::Place(float followDistance) {
    FollowManager* follow = FollowManager::Instance().Get();
    engine::Transform* root = m_Morgwen.Get();
    if (follow && root) follow->UpdateDistance(followDistance, *root);
}

void Morgwen::Horn(float delta) {
    // Starts at 0, so the first horn sounds on the first active frame in which time passes. The
    // remaining pause is not reset between chases and carries over to the next.
    m_HornTime -= delta;
    if (m_HornTime >= 0) return;
    m_HornTime = engine::Random::Global().Range(kMinHornGap, kMaxHornGap);
    engine::AudioSource* horn = m_HornSound.Get();
    // The new pause is already drawn, so a missing source or shuffle just skips this turn.
    if (horn && m_AudioShuffle) {
        horn->SetClip(m_AudioShuffle->Next());
        horn->SetLoop(false);
        horn->Play();
    }
}

}  // namespace game
