#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"

namespace game::Brackwell::Adverts {

/// Guards advert checks that run in a web view. Before a risky check it stores a flag and clears it 5 s later;
/// a start that finds the flag still set concludes that the check crashed, and from then on lets only the
/// providers of the server's whitelist pass, until the server raises its trigger index. Index 0 switches it off.
class WebViewCrashDetector final : public SingletonComponent<WebViewCrashDetector> {
    DESCRIBED(WebViewCrashDetector);

public:
    static constexpr bool DEFAULT_WHITELIST_RESPONSE = true;
    static constexpr std::string_view CHECK_FLAG_KEY = "CrashCheckActive";
    static constexpr std::string_view LOCAL_TRIGGER_INDEX_KEY = "LocalTriggerIndex";
    static constexpr float CHECK_DELAY_SECONDS = 5;

    void OnStarted() override;

    /// The whitelist is the flag's "|"-separated pieces after the first, lower-cased.
    void setWhitelist(std::string_view serverFlag);
    void setServerTriggerIndex(int32_t index);
    /// Starts the delayed clear of a due check; call before `setCheckFlag`.
    void beginCheck();
    /// Marks a due check as running.
    void setCheckFlag();
    bool isWhitelisted(std::string_view providerName) const;

    int32_t LocalTriggerIndex() const { return _localTriggerIndex; }

private:
    bool CheckDue() const { return _localTriggerIndex < _serverTriggerIndex && !_isDisabledByServer; }
    engine::Task ClearCheckFlagLater();

    std::optional<std::vector<std::string>> _whiteList;
    int32_t _serverTriggerIndex = -1;
    int32_t _localTriggerIndex = -1;
    bool _whitelistActive = false;
    bool _isDisabledByServer = false;
};

}  // namespace game::Brackwell::Adverts
