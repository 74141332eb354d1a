/*
 * Switches a placed breakable from its intact look to its broken one on the first contact and
 * plays the sound and particles that go with it. The state lives in the view and not in the pooled
 * model, so it outlasts a trip of the assets through their pools. TakeModel subscribes to the
 * collision's event and reapplies the state; ReturnModel undoes the subscription before the assets
 * leave.
 */
#include "trackobjects/breakable/BreakableObjectTrackView.h"
#include "track/piece/TrackBase.h"

#include "engine/scene/SceneObject.h"
#include "run/audio/AudioPoolManager.h"
#include "spline/effects/TrackParticleMgr.h"
#include "trackobjects/breakable/BreakableObjectCollision.h"
#include "trackobjects/breakable/BreakableObjectModel.h"

namespace game {

DESCRIBE(BreakableObjectTrackView, TrackObjectTrackView) {}

void BreakableObjectTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool,
                                                  TrackLayerCache* layerCache, ITrackObjectData& data,
                                                  float distanceOffset, float distanceMax, float layerScale) {
    TrackObjectTrackView::OnAppliedToTrackV2(track, assetPool, layerCache, data, distanceOffset, distanceMax,
                                             layerScale);
    // Binding starts a new life for the view: one that was broken in its last placement becomes
    // intact again.
    m_State = eState::Original;
    UpdateActive(eState::Original);
}

// The collision follows the argument and the model parts follow m_State, so set m_State to the
// same value before calling. Does nothing for assets that are not held.
void BreakableObjectTrackView::UpdateActive(eState shown) {
    if (BreakableObjectCollision* taken = m_BreakableCollision.Get()) {
        taken->GetSceneObject().SetActive(shown == eState::Original);
    }
    if (BreakableObjectModel* held = m_BreakableModel.Get()) {
        if (engine::SceneObject* intact = held->original.Get()) intact->SetActive(m_State == eState::Original);
        if (engine::SceneObject* pieces = held->broken.Get()) pieces->SetActive(m_State == eState::Broken);
    }
}

// The base call must come first, since model() and collision() are read right after it. The casts
// leave a null reference when a template carries another type.
void BreakableObjectTrackView::TakeModel() {
    TrackObjectTrackView::TakeModel();
    m_BreakableModel = engine::Ref<BreakableObjectModel>(dynamic_cast<BreakableObjectModel*>(model()));
    m_BreakableCollision = engine::Ref<BreakableObjectCollision>(dynamic_cast<BreakableObjectCollision*>(collision()));
    if (BreakableObjectCollision* taken = m_BreakableCollision.Get()) {
        taken->OnBreakableCollision.Add(this, &BreakableObjectTrackView::OnBreakableCollision);
    }
    // A pooled model may come back showing whatever its last user left, so the state is applied on
    // each take.
    UpdateActive(m_State);
}

// Unsubscribes while the collision is still held; otherwise the pooled collision would go on
// reporting contacts to this view when another object uses it.
void BreakableObjectTrackView::ReturnModel() {
    if (BreakableObjectCollision* taken = m_BreakableCollision.Get()) {
        taken->OnBreakableCollision.Remove(this, &BreakableObjectTrackView::OnBreakableCollision);
    }
    m_BreakableModel = {};
    m_BreakableCollision = {};
    TrackObjectTrackView::ReturnModel();
}

void BreakableObjectTrackView::OnBreakableCollision(BreakableObjectCollision&) {
    // Several colliders can report the same hit, so only the first contact gets past here and the
    // effects play once.
    if (m_State == eState::Broken) return;
    m_State = eState::Broken;
    UpdateActive(eState::Broken);
    BreakableObjectModel* held = m_BreakableModel.Get();
    if (held == nullptr) return;
    if (held->sfx != nullptr) {
        if (AudioPoolManager* audio = AudioPoolManager::Instance().Get())
            audio->PlayClip(held->sfx, kSFXVolume, false, 1);
    }
    if (!held->particlesName.empty()) {
        if (TrackParticleMgr* particles = TrackParticleMgr::Instance().Get()) {
            particles->PlayParticlesOnVrok(held->particlesName);
        }
    }
}

BreakableObjectModel* BreakableObjectTrackView::breakableModel() const {
    return m_BreakableModel.Get();
}

BreakableObjectCollision* BreakableObjectTrackView::breakableCollision() const {
    return m_BreakableCollision.Get();
}

}  // namespace game
