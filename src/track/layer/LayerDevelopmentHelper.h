#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "track/layer/LayerCategory.h"

namespace engine {
class SceneObject;
}

namespace game {

class TrackLayer;

/// Authoring aid on a parent of layer templates: shows one layer at a time, steps through them by difficulty,
/// name or category, and tidies data of the track objects inside them.
class LayerDevelopmentHelper : public engine::Component {
    DESCRIBED(LayerDevelopmentHelper);

public:
    /// Snapping tolerance of the coin path clean-up.
    float keyValueRange = 0.2f;
    /// The child shown.
    int32_t index = 0;
    std::string currentName;
    float currentDifficulty = 0;
    int32_t shadowCount = 0;
    bool recieveShadowActive = false;
    bool castShadowActive = false;
    bool layerSpecificOverride = false;
    float searchDifficulty = 0;
    bool nameOverride = false;
    std::string searchName;
    bool categoryOverride = false;
    int32_t searchCount = 0;
    LayerCategory searchCategoryInclude = LayerCategory::None;
    int32_t targetLayer = 0;
    /// Set by the clean-up tools so that the editor redraws.
    bool applyVisuals = false;
    /// The pickup model that the placeholder clean-up removes.
    std::string pickupName;

    /// Shows child `index` alone.
    void ActivateItem();
    void CycleNext();
    void CyclePrevious();
    void CylcleDifficultyNext();
    void CylcleDifficultyPrevious();
    void CycleNameNext();
    void CycleNamePrevious();
    void CycleCategoryNext();
    void CycleCategoryPrevious();
    /// The layer of child `index`, or null.
    TrackLayer* GetCurrent() const;

    void ApplyShadowChanges();
    void CleanCoinPaths();
    void EditPickPlaceholders();
    bool isName(const std::string& name) const { return name == pickupName; }
    void ConvertOldLayerObjects();

    /// A coin path's sideways offsets snapped to the lanes and their halves (0, ±1.5, ±3) within `range`, each
    /// logged; a key that fits none becomes 0 and is reported. `snapped` counts the keys that fitted.
    static engine::AnimationCurve SnapCoinPathCurve(const engine::AnimationCurve& curve, float range, int32_t& snapped);

private:
    using LayerTest = std::function<bool(const TrackLayer&)>;

    void Search(bool forwards, const LayerTest& matches);
    void Show(int32_t childIndex);
    engine::SceneObject* Child(int32_t childIndex) const;
    int32_t childCount() const;

    bool lockIndex = false;
};

}  // namespace game
