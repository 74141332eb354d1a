/*
 * Gives typed access to the operators' loosely typed key-value configuration. The scalar and list
 * getters look their key up in the values kept by the base class and convert the JSON; a value
 * that cannot be converted raises UnusableValue inside the file, which the read helpers catch, log
 * and turn into an empty result. Callers therefore see a missing key and an unusable value alike,
 * as nullopt or nullptr, and must supply their own default. The two lists are parsed at the first
 * successful read and then served from a cache.
 */
#include "backend/configuration/RR2GlobalConfig.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/text/TextCase.h"

namespace game {

DESCRIBE(RR2GlobalConfig, TamNetGlobalConfig) {}

namespace {

constexpr std::string_view kDay1Skateboards = "Day1Skateboards";
constexpr std::string_view kEarnCoinsEnabled = "EarnCoinsEnabled";
constexpr std::string_view kEarnCoinsLinks = "EarnCoinsLinks";
constexpr std::string_view kEarnCoinsWaterfall = "EarnCoinsWaterfall";
constexpr std::string_view kMessageManagement = "MessageManagement";

/// A configuration value that the game cannot use.
class UnusableValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int32_t CheckedInt32(double value) {
    // NaN is false in both comparisons, so without isfinite it would reach the cast below, where
    // an out-of-range value is undefined behaviour.
    if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw UnusableValue("a number out of the 32-bit range");
    }
    return static_cast<int32_t>(value);
}

// The operators' values are loosely typed: numbers with a fraction round half to even, text is parsed, a bool
// counts 1 or 0, null counts 0.
int32_t ToInt32(const engine::Json& value) {
    switch (value.GetKind()) {
        case engine::Json::Kind::Null:
            return 0;
        case engine::Json::Kind::Bool:
            return value.AsBool() ? 1 : 0;
        case engine::Json::Kind::Int:
            return CheckedInt32(static_cast<double>(value.AsInt()));
        case engine::Json::Kind::Double:
            // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the
            // range check, so 2147483647.4 still fits.
            return CheckedInt32(std::nearbyint(value.AsDouble()));
        case engine::Json::Kind::String:
            if (std::optional<int32_t> parsed = engine::Strings::ParseInt(value.AsString())) return *parsed;
            throw UnusableValue("text that is no integer");
        default:
            throw UnusableValue("a list or an object where a number belongs");
    }
}

bool ToBool(const engine::Json& value) {
    switch (value.GetKind()) {
        case engine::Json::Kind::Null:
            return false;
        case engine::Json::Kind::Bool:
            return value.AsBool();
        case engine::Json::Kind::Int:
            return value.AsInt() != 0;
        case engine::Json::Kind::Double:
            return value.AsDouble() != 0;
        case engine::Json::Kind::String: {
            // Letter case is ignored, but numeric text such as "1" is refused, unlike the number
            // 1.
            const std::string lower = engine::TextCase::ToLower(value.AsString());
            if (lower == "true") return true;
            if (lower == "false") return false;
            throw UnusableValue("text that is neither True nor False");
        }
        default:
            throw UnusableValue("a list or an object where a bool belongs");
    }
}

// A missing key and a JSON null both give a null text; other kinds are refused and not converted,
// so a number 5 does not become "5".
TamNetClient::WireString ToText(const engine::Json* value) {
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsString()) throw UnusableValue("a value that is no text");
    return value->AsString();
}

// Throws for an absent key only: a key with JSON null passes and then converts to 0 or false.
const engine::Json& Required(const engine::Json& element, std::string_view key) {
    const engine::Json* value = element.Find(key);
    if (!value) throw UnusableValue("an element without \"" + std::string(key) + "\"");
    return *value;
}

RR2GlobalConfig::EarnCoinsLink ReadLink(const engine::Json& element) {
    if (!element.IsObject()) throw UnusableValue("an element that is no object");
    RR2GlobalConfig::EarnCoinsLink link;
    link.localisationID = ToText(element.Find("localisationID"));
    link.reward = ToInt32(Required(element, "reward"));
    link.url = ToText(element.Find("url"));
    link.rewardType = ToBool(Required(element, "rewardIsCoins")) ? RR2GlobalConfig::EarnCoinsLink::ERewardType::Coins
                                                                 : RR2GlobalConfig::EarnCoinsLink::ERewardType::Gems;
    return link;
}

RR2GlobalConfig::EarnCoinsWaterfallEntry ReadWaterfallEntry(const engine::Json& element) {
    if (!element.IsObject()) throw UnusableValue("an element that is no object");
    RR2GlobalConfig::EarnCoinsWaterfallEntry entry;
    entry.localisationID = ToText(element.Find("localisationID"));
    entry.reward = ToInt32(Required(element, "reward"));
    entry.rewardType = ToText(element.Find("rewardType"));
    entry.rechargeTime = ToInt32(Required(element, "rechargeTime"));
    entry.uniqueID = ToText(element.Find("uniqueID"));
    return entry;
}

// All or nothing: one unusable element discards the whole list. An empty array gives an empty
// list, not nullptr, so callers can tell it from a failure.
template <class Entry, class Read>
std::shared_ptr<const std::vector<Entry>> ReadList(std::string_view key, const engine::Json& value, Read read) {
    try {
        if (!value.IsArray()) throw UnusableValue("a value that is no list");
        auto entries = std::make_shared<std::vector<Entry>>();
        entries->reserve(value.Size());
        for (const engine::Json& element : value.AsArray()) entries->push_back(read(element));
        return entries;
    } catch (const UnusableValue& why) {
        engine::Log::Warning("configKeyValues holds an unusable {}: {}", key, why.what());
        return nullptr;
    }
}

template <class T, class Convert>
std::optional<T> ReadValue(std::string_view key, const engine::Json& value, Convert convert) {
    try {
        return convert(value);
    } catch (const UnusableValue& why) {
        engine::Log::Warning("configKeyValues holds an unusable {}: {}", key, why.what());
        return std::nullopt;
    }
}

}  // namespace

void RR2GlobalConfig::OnCreated() {
    // The first instance keeps the registration. A later one returns before DontDestroyOnLoad, so
    // its root is not kept across scene loads by this call.
    if (RR2GlobalConfig* registered = m_Instance.Get(); registered && registered != this) {
        engine::Log::Warning("[Singleton] {} is already defined; this one is not registered", GetType().Name());
        return;
    }
    m_Instance = engine::Ref<RR2GlobalConfig>(this);
    GetSceneObject().GetRoot().DontDestroyOnLoad();
}

void RR2GlobalConfig::ConfigKeyValues(TamNetClient::WireMap values) {
    TamNetGlobalConfig::ConfigKeyValues(std::move(values));
    // The cached links were parsed from the previous values; dropping them makes the next
    // EarnCoinsLinks call parse the new ones. A list already handed out stays valid through its
    // shared_ptr.
    _EarnCoinsLinksCache.reset();
}

// Scans in stored order, so the first of two equal keys wins. The result points into the stored
// values: use it before they are replaced.
const engine::Json* RR2GlobalConfig::Lookup(std::string_view key) const {
    if (const TamNetClient::WireMap& values = ConfigKeyValues()) {
        for (const auto& [name, value] : *values) {
            if (name == key) return &value;
        }
    }
    engine::Log::Warning("configKeyValues does not Contain Key {}", key);
    return nullptr;
}

// nullopt means absent or unusable, while a JSON null reads as 0.
std::optional<int32_t> RR2GlobalConfig::Day1SkateboardQuantity() const {
    const engine::Json* value = Lookup(kDay1Skateboards);
    if (!value) return std::nullopt;
    return ReadValue<int32_t>(kDay1Skateboards, *value, ToInt32);
}

std::optional<bool> RR2GlobalConfig::EarnCoinsEnabled() const {
    const engine::Json* value = Lookup(kEarnCoinsEnabled);
    if (!value) return std::nullopt;
    return ReadValue<bool>(kEarnCoinsEnabled, *value, ToBool);
}

RR2GlobalConfig::EarnCoinsLinkList RR2GlobalConfig::EarnCoinsLinks() {
    // A failed parse leaves the cache null, so the next call parses and warns again; an empty list
    // is cached like a full one.
    if (_EarnCoinsLinksCache) return _EarnCoinsLinksCache;
    const engine::Json* value = Lookup(kEarnCoinsLinks);
    if (!value) return nullptr;
    _EarnCoinsLinksCache = ReadList<EarnCoinsLink>(kEarnCoinsLinks, *value, ReadLink);
    return _EarnCoinsLinksCache;
}

RR2GlobalConfig::EarnCoinsWaterfallList RR2GlobalConfig::EarnCoinsWaterfall() {
    if (_EarnCoinsWaterfallCache) return _EarnCoinsWaterfallCache;
    const engine::Json* value = Lookup(kEarnCoinsWaterfall);
    if (!value) return nullptr;
    _EarnCoinsWaterfallCache = ReadList<EarnCoinsWaterfallEntry>(kEarnCoinsWaterfall, *value, ReadWaterfallEntry);
    return _EarnCoinsWaterfallCache;
}

// Searches by itself instead of through Lookup, so an absent key logs at info level and not as a
// warning. A value that is no object gives nullptr without a log line. The returned object belongs
// to the stored values.
const engine::Json::Object* RR2GlobalConfig::MessageManagementData() const {
    if (const TamNetClient::WireMap& values = ConfigKeyValues()) {
        for (const auto& [name, value] : *values) {
            if (name == kMessageManagement) return value.IsObject() ? &value.AsObject() : nullptr;
        }
    }
    engine::Log::Info("Config values not present, or MessageManagement key not found.");
    return nullptr;
}

}  // namespace game
