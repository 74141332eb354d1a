/*
 * Chooses performance level, frame rate, quality level and detail bias for the device from a table
 * of entries. calculatePerformanceLevel first applies the fallback record, then starts a task that
 * waits for the device's year class and walks the table in order. _outstandingSettings holds a
 * flag for each setting still open; the first readable value clears it, so earlier entries win
 * over later ones. When no flag is left, or the table ends, completion commits the saved settings
 * and releases the table.
 */
#include "core/device/PerformanceDetector.h"

#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/Enum.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"
#include "engine/text/TextCase.h"
#include "engine/time/Time.h"

namespace game {

// These names are also the text form in the table and in the saved settings, so renaming one makes
// existing values unreadable.
DESCRIBE_ENUM(PerformanceDetector::PerformanceLevel, UNKNOWN, LOW, MEDIUM, HIGH);

DESCRIBE_NAMED(PerformanceDetector::Settings, void, "PerformanceDetector.Settings") {
    FIELD(performance);
    FIELD(qualityLevel);
    FIELD(lodBias);
    FIELD(targetFPS);
}

DESCRIBE(PerformanceDetector, engine::Component) {
    FIELD(_config);
    FIELD(fallbackSetting);
    METHOD(yearClassCalculated);
}

namespace {
using Level = PerformanceDetector::PerformanceLevel;
using Setting = PerformanceDetector::PerformanceSetting;

constexpr std::string_view kSettingsConfigVersion = "SettingsConfigVersion";
constexpr int32_t kUnknownYear = -1;
constexpr int32_t kSettingsPage = 1;
// In flag order, the order in which an entry's settings are applied.
constexpr std::pair<Setting, std::string_view> kSettingKeys[] = {
    {PerformanceDetector::PERFORMANCE_LEVEL, "PERFORMANCE_LEVEL"},
    {PerformanceDetector::TARGET_FRAMERATE, "TARGET_FRAMERATE"},
    {PerformanceDetector::QUALITY_LEVEL, "QUALITY_LEVEL"},
    {PerformanceDetector::LOD_BIAS, "LOD_BIAS"},
};

// The same key names a setting in the table and in the saved settings. A flag that is not listed
// gives an empty key.
std::string_view KeyOf(Setting setting) {
    for (const auto& [flag, key] : kSettingKeys) {
        if (flag == setting) return key;
    }
    return {};
}

const engine::DeviceFacts& Device() {
    return engine::World::Get().GetPlatform().device;
}

/// "1280x720" as a width and height, or none.
std::optional<std::pair<int32_t, int32_t>> ParseResolution(std::string_view text) {
    // Splits at the first lower-case x, so "1280X720" gives none.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = engine::Strings::ParseInt(text.substr(0, x));
    const auto height = engine::Strings::ParseInt(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair(*width, *height);
}
}  // namespace

std::string PerformanceDetector::fetchBoardName() const {
    return Device().boardName;
}

int32_t PerformanceDetector::androidApiVersion() const {
    return Device().apiLevel;
}

bool PerformanceDetector::isLowRamDevice() const {
    return Device().lowRam;
}

void PerformanceDetector::calculatePerformanceLevel() {
    // Nothing may complete while the fallback record is applied.
    _outstandingSettings = -1;
    // As a set of flags, -1 has every bit on, so clearing the bits of these four settings never
    // brings it to zero.
    applySetting(PERFORMANCE_LEVEL, engine::Json(engine::EnumToString(fallbackSetting.performance)));
    applySetting(QUALITY_LEVEL, engine::Json(fallbackSetting.qualityLevel));
    applySetting(LOD_BIAS, engine::Json(fallbackSetting.lodBias));
    applySetting(TARGET_FRAMERATE, engine::Json(fallbackSetting.targetFPS));
    // Opens the four settings again, so that the table can replace each fallback value once.
    _outstandingSettings = kAllSettings;

    // Without a usable table loading would wait for ever: complete with the fallback values instead.
    const std::optional<engine::Json> table = _config ? engine::Json::Parse(_config->Text()) : std::nullopt;
    const engine::Json* entries = table ? table->Find("d") : nullptr;
    if (!entries || !entries->IsArray()) {
        engine::Log::Warning("[PerformanceDetector] no device table with a \"d\" list; using the fallback settings");
        // Completes within this call, without the year class being looked up.
        isComplete(true);
        return;
    }
    // The parsed table ends with this function while the task may run over several frames, so the
    // list needs an owner of its own.
    _saveData = std::make_shared<const engine::Json::Array>(entries->AsArray());
    StartTask(initAndCalculate(), "initAndCalculate");
}

engine::Task PerformanceDetector::initAndCalculate() {
    calculateYearClass();
    while (_yearCalPending) co_yield engine::NextFrame;
    extractDeviceOrCapabilitySettings();
    // Settings that no entry supplied keep their fallback values.
    if (!m_IsComplete) isComplete(true);
}

void PerformanceDetector::calculateYearClass() {
    // Set before the message is sent, because the answer clears it: set afterwards, it could leave
    // initAndCalculate waiting for ever.
    _yearCalPending = true;
    m_YearClass = kUnknownYear;
    engine::Settings& stored = engine::World::Get().GetSettings();
    if (stored.Has(YEAR_CLASS_KEY)) {
        m_YearClass = stored.GetInt(YEAR_CLASS_KEY).value_or(kUnknownYear);
        engine::Log::Info("YEARCLASS precached as {}", m_YearClass);
    }
    // A saved -1 counts as unknown as well, so an earlier unreadable answer is asked for again.
    if (m_YearClass == kUnknownYear) {
        // The desktop has its year at hand and answers at once, as a message to the detector's object: a first
        // start loses no loading frames waiting for it.
        GetSceneObject().SendMessage("yearClassCalculated", std::to_string(kDesktopYearClass));
    } else {
        _yearCalPending = false;
    }
}

// Reached by name through SendMessage, so the method, its description and the message text must
// agree. An answer that is not a number becomes -1, and the wait ends all the same.
void PerformanceDetector::yearClassCalculated(std::string_view calculatedYear) {
    m_YearClass = engine::Strings::ParseInt(calculatedYear).value_or(kUnknownYear);
    engine::World::Get().GetSettings().SetInt(YEAR_CLASS_KEY, m_YearClass);
    engine::Log::Info("YEARCLASS calculated as {}", m_YearClass);
    _yearCalPending = false;
}

void PerformanceDetector::extractDeviceOrCapabilitySettings() {
    // Completion releases the table, so the walk holds its own reference.
    const std::shared_ptr<const engine::Json::Array> entries = _saveData;
    if (m_IsComplete || !entries) return;
    // Order in the table is priority: if the first entry sets LOD_BIAS to 0.5 and the third to 1,
    // 0.5 stays.
    for (const engine::Json& entry : *entries) {
        if (_outstandingSettings == 0) break;
        resolveSettingsDeviceSpec(entry);
    }
}

// An entry applies when a filter names this board or when a filter's specs hold. Filters are tried
// in order, so a board name listed after a filter with failing specs is not reached. A filter with
// neither key is passed over.
void PerformanceDetector::resolveSettingsDeviceSpec(const engine::Json& entry) {
    const engine::Json* filters = entry.Find("filters");
    const engine::Json* settings = entry.Find("settings");
    if (!filters || !settings) return;
    for (const engine::Json& filter : filters->AsArray()) {
        if (const engine::Json* devices = filter.Find("devices")) {
            for (const engine::Json& device : devices->AsArray()) {
                if (engine::TextCase::EqualsIgnoreCase(device.AsString(), fetchBoardName())) {
                    applySettingsConfig(*settings);
                    return;
                }
            }
        }
        const engine::Json* specs = filter.Find("specs");
        if (!specs) continue;
        // A requirement that fails ends the whole entry.
        if (!RequirementsHold(*specs)) return;
        applySettingsConfig(*settings);
        // Matching specs do not end the loop; a later matching filter then changes nothing that is
        // already set.
        if (m_IsComplete) return;
    }
}

// A key missing from the specs demands nothing, so empty specs hold on every device, and keys not
// tested here have no effect. A value of the wrong type fails.
bool PerformanceDetector::RequirementsHold(const engine::Json& specs) const {
    const engine::DeviceFacts& facts = Device();
    const auto atLeast = [&specs](std::string_view key, int64_t have) {
        const engine::Json* need = specs.Find(key);
        // A minimum is inclusive: a need of 2048 passes with 2048 and fails with 2047.
        return !need || (need->IsNumber() && have >= need->AsInt());
    };
    const auto equals = [&specs](std::string_view key, std::string_view have) {
        const engine::Json* need = specs.Find(key);
        return !need || (need->IsString() && need->AsString() == have);
    };
    if (!equals("PLATFORM", facts.platform)) return false;
    // Compares with the level at this point of the walk: the fallback's at first, then one set by
    // an earlier entry. An entry that sets LOW therefore lets later entries that require LOW
    // match.
    if (!equals("PERFORMANCE_LEVEL", engine::EnumToString(m_PerformanceLevel))) return false;
    if (const engine::Json* resolution = specs.Find("SCREEN_RESOLUTION")) {
        const auto need = ParseResolution(resolution->AsString());
        // Width and height are compared separately: a need of 1280x720 passes on 1920x1080 but
        // fails on 720x1280, where the width is too small.
        if (!need || facts.screenWidth < need->first || facts.screenHeight < need->second) return false;
    }
    if (!atLeast("GRAPHICS_MEMORY_SIZE", facts.graphicsMemoryMiB)) return false;
    if (!atLeast("PROCESSOR_COUNT", facts.processorCount)) return false;
    if (!equals("PROCESSOR_TYPE", facts.processorType)) return false;
    if (!equals("GRAPHIC_DEVICE_NAME", facts.gpuName)) return false;
    // An unknown year is -1, so it fails a requirement of any real year.
    if (!atLeast("ANDROID_YEAR_CLASS", m_YearClass)) return false;
    if (const engine::Json* lowMemory = specs.Find("ANDROID_LOW_MEMORY")) {
        if (!lowMemory->IsBool() || lowMemory->AsBool() != facts.lowRam) return false;
    }
    return atLeast("ANDROID_API_LEVEL", facts.apiLevel);
}

void PerformanceDetector::applySettingsConfig(const engine::Json& settings) {
    for (const auto& [flag, key] : kSettingKeys) {
        if (const engine::Json* value = settings.Find(key)) applySetting(flag, *value);
    }
}

void PerformanceDetector::applySetting(PerformanceSetting setting, const engine::Json& val) {
    // A setting whose flag is already cleared ignores further values. One with an unreadable value
    // keeps its flag, so a later entry can still supply it.
    if ((_outstandingSettings & setting) == 0) return;
    if (!StoreSetting(setting, val)) {
        engine::Log::Warning("[PerformanceDetector] {} has an unreadable value {}; ignored", KeyOf(setting),
                             val.Dump());
        return;
    }
    _outstandingSettings &= ~setting;
    // Runs before the completion test, so the engine already has the last value when completion
    // starts.
    ApplyToEngine();
    if (_outstandingSettings == 0) isComplete(true);
}

bool PerformanceDetector::StoreSetting(PerformanceSetting setting, const engine::Json& val) {
    // Values go to the settings store at once, the fallback's too, and are committed together in
    // onDetectionComplete.
    engine::Settings& stored = engine::World::Get().GetSettings();
    switch (setting) {
        case PERFORMANCE_LEVEL: {
            const std::optional<Level> level = engine::EnumFromString<Level>(val.AsString());
            if (!val.IsString() || !level) return false;
            m_PerformanceLevel = *level;
            stored.SetText(KeyOf(setting), engine::EnumToString(*level));
            return true;
        }
        case TARGET_FRAMERATE:
        case QUALITY_LEVEL: {
            if (!val.IsNumber()) return false;
            int32_t& field = setting == TARGET_FRAMERATE ? m_TargetFPS : m_QualityLevel;
            field = static_cast<int32_t>(val.AsInt());
            stored.SetInt(KeyOf(setting), field);
            return true;
        }
        case LOD_BIAS:
            if (!val.IsNumber()) return false;
            m_LodBias = static_cast<float>(val.AsDouble());
            stored.SetFloat(KeyOf(setting), m_LodBias);
            return true;
    }
    return false;
}

void PerformanceDetector::ApplyToEngine() const {
    // A world that draws nothing (a tool, a test) has no quality settings to set.
    if (engine::RenderSystem* render = engine::RenderSystem::Find()) {
        render->Quality().SetQualityLevel(m_QualityLevel);
        render->Quality().SetLodBias(m_LodBias);
    }
    engine::Time::SetTargetFrameRate(m_TargetFPS);
}

void PerformanceDetector::isComplete(bool value) {
    // Only the first change to true runs the completion work; other calls just set the flag.
    if (value && !m_IsComplete) {
        // Completion runs first; even when it fails, detection counts as complete, or loading would wait for ever.
        struct MarkComplete {
            bool& flag;
            ~MarkComplete() { flag = true; }
        } markComplete{m_IsComplete};
        // m_IsComplete is still false during this call, so asking for completion again from inside
        // it would start the work a second time.
        onDetectionComplete();
        return;
    }
    m_IsComplete = value;
}

void PerformanceDetector::onDetectionComplete() {
    // Committed first, so that a failure in the steps below does not lose the chosen values.
    engine::World::Get().GetSettings().Commit();
    _saveData.reset();
    // With the table gone, another calculatePerformanceLevel ends on the fallback values unless
    // _config is set again.
    _config.reset();
    Generic::DestroyChildren(GetSceneObject());
    Wispcat::ApplicationData(kSettingsPage, "Performance Level: " + engine::EnumToString(m_PerformanceLevel));
}

void PerformanceDetector::loadSavedSettings(std::string_view version) {
    engine::Settings& stored = engine::World::Get().GetSettings();
    const std::optional<std::string> saved = stored.GetText(kSettingsConfigVersion);
    // Values saved under another version, or with no version, are left unread.
    if (!saved || *saved != version) return;
    // Each value passes through applySetting, so only settings still open take it. A missing one
    // stays open, and if all four are present and open the last one completes the detection.
    if (auto level = stored.GetText(KeyOf(PERFORMANCE_LEVEL))) applySetting(PERFORMANCE_LEVEL, engine::Json(*level));
    if (auto fps = stored.GetInt(KeyOf(TARGET_FRAMERATE))) applySetting(TARGET_FRAMERATE, engine::Json(*fps));
    if (auto quality = stored.GetInt(KeyOf(QUALITY_LEVEL))) applySetting(QUALITY_LEVEL, engine::Json(*quality));
    if (auto bias = stored.GetFloat(KeyOf(LOD_BIAS))) applySetting(LOD_BIAS, engine::Json(*bias));
}

}  // namespace game
