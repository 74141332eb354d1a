/*
 * Names a pickup slot after its candidates and builds the stacked meshes that preview it. Both
 * overrides look the slot up again on each call and do nothing without it. The static builder adds
 * to the visualiser it is handed and makes no call to clear it, so old meshes have to go first, as
 * the base's RefreshVisualisation arranges.
 */
#include "trackobjects/authoring/PlaceholderPickupLayerView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Matrices.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"

namespace game {

DESCRIBE(PlaceholderPickupLayerView, TrackObjectLayerView) {}

namespace {

// The file name without folders, cut before its last dot.
std::string ShortName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched only after the folders are gone, so a dot in a folder name cannot cut the text:
    // "a.b/Coin.v2.x" gives "Coin.v2".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

PlaceholderPickupData* PlaceholderPickupLayerView::placeholderData() {
    return dynamic_cast<PlaceholderPickupData*>(data());
}

void PlaceholderPickupLayerView::RefreshName() {
    PlaceholderPickupData* slot = placeholderData();
    if (slot == nullptr) return;
    std::string name = GetLayerPrefixName() + " ";
    for (const std::string& path : slot->validPickupModels) name += ShortName(path) + " ";
    GetSceneObject().SetName(name);
}

void PlaceholderPickupLayerView::BuildVisualisation() {
    PlaceholderPickupData* slot = placeholderData();
    if (parent() == nullptr || slot == nullptr || slot->validPickupModels.empty()) return;
    // The fallback takes index 0 and so stays at the origin; the first candidate gets index 1.
    std::vector<std::string> paths{slot->fallbackPickupModel};
    paths.insert(paths.end(), slot->validPickupModels.begin(), slot->validPickupModels.end());
    BuildPlaceholderPickupMeshVisualiser(&visualiser, parent(), paths);
}

void PlaceholderPickupLayerView::BuildPlaceholderPickupMeshVisualiser(MeshVisualiser* visualiser,
                                                                      TrackLayer* parentLayer,
                                                                      const std::vector<std::string>& visPaths) {
    if (visualiser == nullptr || parentLayer == nullptr) return;
    for (size_t i = 0; i < visPaths.size(); ++i) {
        // A skipped path still uses up its index: with an empty fallback the first candidate stays
        // at height 1.
        if (visPaths[i].empty()) continue;
        auto model = parentLayer->LoadThemedTemplate<engine::SceneObject>(visPaths[i]);
        if (model.Get() == nullptr) continue;
        std::vector<engine::MeshFilter*> meshes;
        model->GetComponentsInChildren(meshes, true);
        if (meshes.empty()) continue;
        // Applied right to left: the template's own root placement is cancelled first, then the
        // lift is added.
        const engine::Matrix4 above =
            glm::translate(engine::Matrix4(1.0f), engine::Vector3(0, static_cast<float>(i), 0)) *
            model->GetTransform().GetWorldToLocal();
        visualiser->BuildSceneObject(*model, above);
    }
}

}  // namespace game
