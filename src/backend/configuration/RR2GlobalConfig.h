#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "backend/configuration/TamNetGlobalConfig.h"
#include "engine/json/Json.h"
#include "engine/scene/Ref.h"

namespace game {

/// The game's keys of the generic configuration, as typed read-only values. Every value may be absent: the
/// configuration may never arrive.
class RR2GlobalConfig : public TamNetGlobalConfig {
    DESCRIBED(RR2GlobalConfig);

public:
    /// One "EarnCoinsLinks" element: an offer that links out for a reward; the shop builds its follow offers
    /// from them.
    struct EarnCoinsLink {
        enum class ERewardType { Coins = 0, Gems = 1 };
        TamNetClient::WireString localisationID;
        int32_t reward = 0;
        TamNetClient::WireString url;
        ERewardType rewardType = ERewardType::Coins;
    };
    /// One "EarnCoinsWaterfall" element: an entry of the shop's earn-coins tab, built into a video offer.
    struct EarnCoinsWaterfallEntry {
        TamNetClient::WireString localisationID;
        int32_t reward = 0;
        TamNetClient::WireString rewardType;
        int32_t rechargeTime = 0;
        TamNetClient::WireString uniqueID;
    };
    using EarnCoinsLinkList = std::shared_ptr<const std::vector<EarnCoinsLink>>;
    using EarnCoinsWaterfallList = std::shared_ptr<const std::vector<EarnCoinsWaterfallEntry>>;

    /// The registered instance; never searches or creates.
    static engine::Ref<RR2GlobalConfig> Instance() { return m_Instance; }

    /// Registers unless another instance is registered, and survives scene loads.
    void OnCreated() override;

    const TamNetClient::WireMap& ConfigKeyValues() const override { return TamNetGlobalConfig::ConfigKeyValues(); }
    /// Also drops the built link offers.
    void ConfigKeyValues(TamNetClient::WireMap values) override;
    /// Drops the built link offers; nothing calls it.
    void ClearCache() { _EarnCoinsLinksCache.reset(); }

    /// "Day1Skateboards" as a 32-bit integer.
    std::optional<int32_t> Day1SkateboardQuantity() const;
    /// "EarnCoinsEnabled" as a bool.
    std::optional<bool> EarnCoinsEnabled() const;
    /// "EarnCoinsLinks", built once; none (and tried again next time) while absent or unreadable.
    EarnCoinsLinkList EarnCoinsLinks();
    /// "EarnCoinsWaterfall", built once; none (and tried again next time) while absent or unreadable.
    EarnCoinsWaterfallList EarnCoinsWaterfall();
    /// "MessageManagement" when it is an object; its inner form belongs to the popup queue.
    const engine::Json::Object* MessageManagementData() const;

private:
    /// The value under `key`, or none with the missing-key warning.
    const engine::Json* Lookup(std::string_view key) const;

    static inline engine::Ref<RR2GlobalConfig> m_Instance;

    EarnCoinsLinkList _EarnCoinsLinksCache;
    EarnCoinsWaterfallList _EarnCoinsWaterfallCache;
};

}  // namespace game
