#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/Color.h"
#include "engine/reflect/Describe.h"

namespace game {

/// Puts one full-screen colour filter, chosen by the name that an outfit gives, on the main camera; a filter is
/// used only on devices that reach its tier.
class CameraFilterManager final : public SingletonComponent<CameraFilterManager> {
    DESCRIBED(CameraFilterManager);

public:
    /// One kind of filter: the type name of its effect component.
    struct FilterDefinitions {
        DESCRIBED_RECORD(FilterDefinitions);

    public:
        enum class EParameterType { None, Color };
        static constexpr const char* kNoFilter = "No Filter";

        std::string FilterComponent = kNoFilter;
        EParameterType ParameterType = EParameterType::None;
    };

    /// An authored filter: its name, its kind (an index into the catalogue), tint colour and lowest tier.
    struct FilterType {
        DESCRIBED_RECORD(FilterType);

    public:
        std::string FilterName;
        int32_t filterType = 0;
        engine::Color filterColor = engine::Color::kWhite;
        int32_t performance = 0;
    };

    static constexpr size_t kFilterKinds = 10;
    static constexpr size_t kColorTint = 1;

    CameraFilterManager();

    /// Replaces the camera's filter with the best one named `name` that the device can run; an empty name only
    /// removes it.
    void AttachFilter(const std::string& name);
    void RemoveExistingFilter();
    void SetupFilterParams(const FilterType& filter, engine::Component& component);

    engine::Component* ActiveFilter() const { return _ActiveFilter.Get(); }

    std::array<FilterDefinitions, kFilterKinds> AvailableFilterList;
    std::vector<FilterType> AllFilters;

private:
    engine::Ref<engine::Component> _ActiveFilter;
};

}  // namespace game
