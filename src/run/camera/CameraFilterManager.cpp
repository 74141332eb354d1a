/*
 * Keeps at most one effect component on the main camera's object. AttachFilter removes the old
 * one, picks an authored entry by name and device tier, turns its filterType into a component type
 * name through the table that the constructor fills, and adds that component. _ActiveFilter is the
 * handle by which RemoveExistingFilter finds it again.
 */
#include "run/camera/CameraFilterManager.h"

#include "core/device/PerformanceDetector.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorTintFilter.h"
#include "engine/scene/SceneObject.h"
#include "run/camera/CameraController.h"

namespace game {

DESCRIBE_ENUM(CameraFilterManager::FilterDefinitions::EParameterType, None, Color);

DESCRIBE_NAMED(CameraFilterManager::FilterDefinitions, void, "CameraFilterManager.FilterDefinitions") {
    FIELD(FilterComponent);
    FIELD(ParameterType);
}

DESCRIBE_NAMED(CameraFilterManager::FilterType, void, "CameraFilterManager.FilterType") {
    FIELD(FilterName);
    FIELD(filterType);
    FIELD(filterColor);
    FIELD(performance);
}

DESCRIBE(CameraFilterManager, engine::Component) {
    FIELD(AllFilters);
    METHOD(AttachFilter);
    METHOD(RemoveExistingFilter);
}

namespace {

using Parameter = CameraFilterManager::FilterDefinitions::EParameterType;

/// The catalogue, in the order that authored entries index it.
constexpr std::array<std::pair<const char*, Parameter>, CameraFilterManager::kFilterKinds> kCatalogue{{
    {CameraFilterManager::FilterDefinitions::kNoFilter, Parameter::None},
    {"ColorTintFilter", Parameter::Color},
    {"SepiaFilter", Parameter::None},
    {"ArcadeScreenFilter", Parameter::None},
    {"OldMovieFilter", Parameter::None},
    {"NightVisionFilter", Parameter::None},
    {"OilPaintFilter", Parameter::None},
    {"HexMosaicFilter", Parameter::None},
    {"GreyscaleFilter", Parameter::None},
    {"CellShadingFilter", Parameter::None},
}};

int32_t DeviceTier() {
    const PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    return static_cast<int32_t>(detector ? detector->performanceLevel()
                                         : PerformanceDetector::PerformanceLevel::UNKNOWN);
}

glm::vec4 ToVector(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

CameraFilterManager::CameraFilterManager() {
    for (size_t i = 0; i < kFilterKinds; ++i) {
        // Copied by position, so an authored filterType of 1 means ColorTintFilter; reordering the
        // catalogue would change what existing entries select.
        AvailableFilterList[i].FilterComponent = kCatalogue[i].first;
        AvailableFilterList[i].ParameterType = kCatalogue[i].second;
    }
}

void CameraFilterManager::AttachFilter(const std::string& name) {
    // Removal comes first, so an unknown name, a tier too low or a missing camera leaves the
    // camera without a filter.
    RemoveExistingFilter();
    if (name.empty()) return;
    const int32_t tier = DeviceTier();
    const FilterType* chosen = nullptr;
    for (const FilterType& filter : AllFilters) {
        if (filter.FilterName != name || filter.performance > tier) continue;
        // The most demanding entry within reach wins: with entries of tier 0, 2 and 3 on a tier 2
        // device, 3 is skipped and 2 replaces 0. On a tie the earlier entry stays.
        if (!chosen || filter.performance > chosen->performance) chosen = &filter;
    }
    if (!chosen || chosen->filterType < 0 || chosen->filterType >= static_cast<int32_t>(kFilterKinds)) return;
    const FilterDefinitions& definition = AvailableFilterList[static_cast<size_t>(chosen->filterType)];
    // Kind 0 lets an authored entry ask for no filter on its tier.
    if (definition.FilterComponent == FilterDefinitions::kNoFilter) return;
    const CameraController* cameras = CameraController::Instance().Get();
    engine::Camera* camera = cameras ? cameras->mainCamera.Get() : nullptr;
    if (!camera) return;
    _ActiveFilter = camera->GetSceneObject().AddComponent(definition.FilterComponent);
    if (_ActiveFilter) SetupFilterParams(*chosen, *_ActiveFilter);
}

void CameraFilterManager::RemoveExistingFilter() {
    if (_ActiveFilter) engine::Component::Destroy(_ActiveFilter);
    _ActiveFilter = {};
}

void CameraFilterManager::SetupFilterParams(const FilterType& filter, engine::Component& component) {
    // Goes by the component's real type, so the other kinds pass through untouched. The default
    // colour is set on the class and outlives this component.
    auto* tint = dynamic_cast<engine::ColorTintFilter*>(&component);
    if (!tint) return;
    tint->SetColor(ToVector(filter.filterColor));
    engine::ColorTintFilter::SetDefaultColor(ToVector(filter.filterColor));
}

}  // namespace game
