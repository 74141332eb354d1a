#pragma once
#include <optional>
#include <string_view>

#include "backend/transport/BasicTamNetter.h"
#include "backend/wire/WireFields.h"
#include "engine/scene/Component.h"

namespace game {

/// Fetches the backend's generic configuration once a run, keeps the last good reply in the save store and falls
/// back on it when the fetch comes back with an error.
class TamNetGlobalConfig : public engine::Component {
    DESCRIBED(TamNetGlobalConfig);

public:
    static constexpr std::string_view kCachedConfigurationKey = "CachedGenericConfiguration";

    /// Sends the fetch through the game's sender.
    void OnStarted() override;

    /// The "Elements" object of the configuration; none while nothing has arrived.
    virtual const TamNetClient::WireMap& ConfigKeyValues() const { return _configKeyValues; }
    virtual void ConfigKeyValues(TamNetClient::WireMap values) { _configKeyValues = std::move(values); }

    /// The fetch's completion.
    void OnConfigurationReceived(const BasicTamNetter::Request& request);

private:
    void RestoreStoredConfiguration();

    TamNetClient::WireMap _configKeyValues;
};

}  // namespace game
