#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "engine/json/Json.h"
#include "engine/resources/Resource.h"
#include "engine/resources/TextAsset.h"

namespace game {

/// Rates the device into a performance tier at start-up and chooses the quality level, level-of-detail bias and
/// target frame rate for it, from an authored device table: entries tried in order, each with filters (board
/// names, or device capabilities) and the settings to use when a filter matches. The first source of a setting
/// wins; what no entry gives keeps its fallback value. Loading waits for `isComplete`.
class PerformanceDetector final : public SingletonComponent<PerformanceDetector> {
    DESCRIBED(PerformanceDetector);

public:
    enum class PerformanceLevel : int32_t { UNKNOWN, LOW, MEDIUM, HIGH };
    /// Bit flags; each name is also its key in an entry's "settings" and in the stored settings.
    enum PerformanceSetting : int32_t { PERFORMANCE_LEVEL = 1, TARGET_FRAMERATE = 2, QUALITY_LEVEL = 4, LOD_BIAS = 8 };
    static constexpr int32_t kAllSettings = PERFORMANCE_LEVEL | TARGET_FRAMERATE | QUALITY_LEVEL | LOD_BIAS;
    static constexpr std::string_view YEAR_CLASS_KEY = "YearClass";

    /// The authored fallback values.
    struct Settings {
        DESCRIBED_RECORD(Settings);

    public:
        PerformanceLevel performance = PerformanceLevel::UNKNOWN;
        int32_t qualityLevel = 0;
        float lodBias = 0;
        int32_t targetFPS = 60;
    };

    /// What the year-class request answers off the phones, a frame later: no device library rates a desktop.
    static constexpr int32_t kDesktopYearClass = 2016;

    /// Starts detection: applies the fallback record, then resolves the table over the next frames. Without a
    /// usable table it completes at once with the fallback values.
    void calculatePerformanceLevel();
    /// The platform's answer to the year-class request, as decimal text; anything else counts as -1.
    void yearClassCalculated(std::string_view calculatedYear);
    /// Re-applies the stored values when the stored "SettingsConfigVersion" equals `version`.
    void loadSavedSettings(std::string_view version);
    std::string fetchDeviceModel() const { return fetchBoardName(); }
    /// The platform's device facts.
    std::string fetchBoardName() const;
    int32_t androidApiVersion() const;
    bool isLowRamDevice() const;
    void calculateProfiledSettings() {}
    void resolveSettingsProfile() {}

    bool isComplete() const { return m_IsComplete; }
    /// Setting true while false runs completion first.
    void isComplete(bool value);
    PerformanceLevel performanceLevel() const { return m_PerformanceLevel; }
    void performanceLevel(PerformanceLevel value) { m_PerformanceLevel = value; }
    int32_t qualityLevel() const { return m_QualityLevel; }
    void qualityLevel(int32_t value) { m_QualityLevel = value; }
    float lodBias() const { return m_LodBias; }
    void lodBias(float value) { m_LodBias = value; }
    int32_t targetFPS() const { return m_TargetFPS; }
    void targetFPS(int32_t value) { m_TargetFPS = value; }
    int32_t yearClass() const { return m_YearClass; }
    void yearClass(int32_t value) { m_YearClass = value; }
    float profiledFPS() const { return m_ProfiledFPS; }
    void profiledFPS(float value) { m_ProfiledFPS = value; }

    std::shared_ptr<engine::TextAsset> _config;
    Settings fallbackSetting;

private:
    engine::Task initAndCalculate();
    void calculateYearClass();
    void extractDeviceOrCapabilitySettings();
    void resolveSettingsDeviceSpec(const engine::Json& entry);
    bool RequirementsHold(const engine::Json& specs) const;
    void applySettingsConfig(const engine::Json& settings);
    void applySetting(PerformanceSetting setting, const engine::Json& val);
    bool StoreSetting(PerformanceSetting setting, const engine::Json& val);
    void ApplyToEngine() const;
    void onDetectionComplete();

    std::shared_ptr<const engine::Json::Array> _saveData;
    int32_t _outstandingSettings = 0;
    bool _yearCalPending = false;
    PerformanceLevel m_PerformanceLevel = PerformanceLevel::UNKNOWN;
    int32_t m_QualityLevel = 0;
    float m_LodBias = 0;
    int32_t m_TargetFPS = 60;
    float m_ProfiledFPS = 0;
    bool m_IsComplete = false;
    int32_t m_YearClass = -1;
};

}  // namespace game
