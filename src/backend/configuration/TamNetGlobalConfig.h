#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "backend/wire/WireFields.h"
#include "engine/scene/Component.h"

namespace game::TamNetClient::GenericConfiguration::Core {
class GetGenericConfigurationResponse;
}

namespace game {

/// Fetches the backend's generic configuration once a run, keeps the last good reply in the save store and falls
/// back on it when the fetch comes back with an error or a reply of another class.
class TamNetGlobalConfig : public engine::Component {
    DESCRIBED(TamNetGlobalConfig);

public:
    static constexpr std::string_view kCachedConfigurationKey = "CachedGenericConfiguration";

    /// Sends the fetch through the game's sender.
    void OnStarted() override;

    /// The "Elements" object of the configuration; none while nothing has arrived.
    virtual const TamNetClient::WireMap& ConfigKeyValues() const { return _configKeyValues; }
    virtual void ConfigKeyValues(TamNetClient::WireMap values) { _configKeyValues = std::move(values); }

    /// The fetch's completion: the configuration is kept and stored; none (a reply of another class) counts as a
    /// failure.
    void OnConfigurationReceived(
        const std::shared_ptr<TamNetClient::GenericConfiguration::Core::GetGenericConfigurationResponse>& reply);
    /// The fetch failed (the server's error, or no exchange): the stored configuration is used.
    void OnConfigurationFailed(std::string_view reason);

private:
    void RestoreStoredConfiguration();

    TamNetClient::WireMap _configKeyValues;
};

}  // namespace game
