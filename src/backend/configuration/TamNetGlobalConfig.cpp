/*
 * Sends one configuration request when the component starts and keeps the elements of the reply
 * for its readers. A good reply is saved as text before it is handed on, while an error or a reply
 * of another class falls back on the text saved earlier. Both paths end in the virtual
 * ConfigKeyValues setter; when neither yields anything, the map stays as it was.
 */
#include "backend/configuration/TamNetGlobalConfig.h"

#include "backend/configuration/ConfigurationMessages.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/wire/TamNetReadError.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace game {

using TamNetClient::GenericConfiguration::Core::GetGenericConfiguration;
using TamNetClient::GenericConfiguration::Core::GetGenericConfigurationResponse;

DESCRIBE(TamNetGlobalConfig, engine::Component) {}

void TamNetGlobalConfig::OnStarted() {
    // The game controller keeps this same sender (taken from the network at start-up); asking the network
    // works before a game controller exists.
    const std::shared_ptr<AuthenticatedTamNetter> tamNetter = Network::NetworkInitialiser::GameTamNetter();
    if (!tamNetter) {
        engine::Log::Error("[TamNet] No sender to fetch the configuration with: the network is not initialised.");
        return;
    }
    auto request = std::make_shared<GetGenericConfiguration>();
    engine::Ref<TamNetGlobalConfig> self(this);
    // The handlers capture a Ref, not a raw pointer, and do nothing when Get() gives null, so a
    // reply that finds no component is dropped.
    request->OnComplete<GetGenericConfigurationResponse>(
        [self](const std::shared_ptr<GetGenericConfigurationResponse>& reply) {
            if (TamNetGlobalConfig* config = self.Get()) config->OnConfigurationReceived(reply);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            if (TamNetGlobalConfig* config = self.Get()) config->OnConfigurationFailed(error->message.value_or(""));
        });
    // With this option a failed exchange reaches the error handler too, which is what starts the
    // fallback.
    tamNetter->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
}

void TamNetGlobalConfig::OnConfigurationReceived(const std::shared_ptr<GetGenericConfigurationResponse>& reply) {
    // A reply of another class is no configuration: the stored one stands in, as for an error.
    if (!reply) return OnConfigurationFailed("the server answered with a reply of another class");
    if (User* user = User::Instance().Get()) user->SetSetting(kCachedConfigurationKey, reply->Serialise());
    ConfigKeyValues(reply->Elements);
}

void TamNetGlobalConfig::OnConfigurationFailed(std::string_view reason) {
    engine::Log::Error("[TamNet] Could not get the configuration from the server: {}", reason);
    RestoreStoredConfiguration();
}

void TamNetGlobalConfig::RestoreStoredConfiguration() {
    User* user = User::Instance().Get();
    std::string stored;
    // Having nothing stored is normal before the first good reply, so this returns without
    // logging.
    if (!user || !user->GetSetting(kCachedConfigurationKey, stored)) return;
    const std::optional<engine::Json> parsed = engine::Json::Parse(stored);
    if (!parsed || !parsed->IsObject()) {
        engine::Log::Error("[TamNet] The stored configuration is no JSON object; it is not used.");
        return;
    }
    // Reading into a local reply means that a throw halfway leaves the current values untouched.
    GetGenericConfigurationResponse cached;
    try {
        cached.Deserialise(*parsed);
    } catch (const TamNetClient::TamNetReadError& error) {
        engine::Log::Error("[TamNet] The stored configuration cannot be read: {}", error.what());
        return;
    }
    // The setter is virtual: RR2GlobalConfig overrides it to drop the offers it built from the
    // older values.
    ConfigKeyValues(std::move(cached.Elements));
}

}  // namespace game
