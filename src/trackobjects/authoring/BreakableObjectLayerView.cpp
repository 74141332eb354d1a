/*
 * Builds the editor preview of a breakable from one part of its model, intact or broken. A single
 * shared state picks the part for every breakable, and it is read only while the preview is built,
 * so a change shows at the next rebuild.
 */
#include "trackobjects/authoring/BreakableObjectLayerView.h"

#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"
#include "trackobjects/breakable/BreakableObjectModel.h"

namespace game {

DESCRIBE_ENUM(BreakableObjectLayerView::VisualisationState, Original, Broken);

DESCRIBE(BreakableObjectLayerView, TrackObjectLayerView) {}

namespace {

engine::WorldStatic<BreakableObjectLayerView::VisualisationState> s_VisualiseState{
    BreakableObjectLayerView::VisualisationState::Original};

}  // namespace

BreakableObjectLayerView::VisualisationState& BreakableObjectLayerView::visualiseState() {
    return s_VisualiseState.Get();
}

void BreakableObjectLayerView::BuildVisualisation() {
    if (parent() == nullptr) return;
    engine::SceneObject* shown = GetSceneObjectForVisualisation();
    const BreakableObjectModel* model = shown != nullptr ? shown->FindComponent<BreakableObjectModel>() : nullptr;
    if (model == nullptr) return;
    const engine::SceneObject* part =
        visualiseState() == VisualisationState::Original ? model->original.Get() : model->broken.Get();
    // The inverse transform of the model cancels its own pose, so the part keeps its place
    // relative to the model's origin.
    if (part != nullptr) visualiser.BuildSceneObject(*part, model->GetTransform().GetWorldToLocal());
}

}  // namespace game
