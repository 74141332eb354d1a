/*
 * Keeps one identifier in memory and in the settings, and generates it when the settings hold
 * none. Changes go through Store, which sets the cached value, the saved text and the provisional
 * flag together. A generated identifier is provisional, while one passed to the setter counts as
 * confirmed. Of the operations here, only social login and logout also renew the session.
 */
#include "core/identity/AnonymousIdentifierManager.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "engine/crypto/Crypto.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "engine/settings/Settings.h"
#include "run/flow/GameController.h"

namespace game {

namespace {
// Empty until the first read or store; after that, reads of the identifier no longer consult the
// settings.
engine::WorldStatic<std::optional<std::string>> _anonymousIdentifier;

engine::Settings& Stored() {
    return engine::World::Get().GetSettings();
}

void Store(std::string_view identifier, bool provisional) {
    engine::Log::Withhold(identifier);
    *_anonymousIdentifier = std::string(identifier);
    engine::Settings& settings = Stored();
    settings.SetText(AnonymousIdentifierManager::kIdentifierKey, identifier);
    settings.SetText(AnonymousIdentifierManager::kProvisionalKey, provisional ? "true" : "false");
    // One commit follows both writes, so the identifier and its flag are saved together.
    settings.Commit();
}

// Signs in afresh with the identifier now held; `onDone` hears when that sign-in has ended, either way.
void RefreshSession(const std::function<void()>& onDone) {
    const GameController* controller = GameController::Instance().Get();
    AuthenticatedTamNetter* tamNetter = controller ? controller->tamNetter.get() : nullptr;
    // Without a controller or its sender no sign-in can start, but the callback still runs, so a
    // caller waiting on it can go on.
    if (!tamNetter) {
        engine::Log::Warning("[AnonymousIdentifier] No request sender yet: the next refused request signs in.");
        if (onDone) onDone();
        return;
    }
    // The callback is captured by copy, so it stays valid after this function returns. The
    // request's outcome is ignored.
    Network::NetworkInitialiser::RefreshSession(*tamNetter, [onDone](const BasicTamNetter::Request&) {
        if (onDone) onDone();
    });
}
}  // namespace

std::string AnonymousIdentifierManager::AnonymousIdentifier() {
    if (const std::optional<std::string>& cached = *_anonymousIdentifier) return *cached;
    std::string stored = Stored().GetText(kIdentifierKey).value_or("");
    // An empty saved text counts as no identifier and is replaced by a new one.
    if (stored.empty()) return GenerateNewAnonymousIdentifier();
    engine::Log::Withhold(stored);
    *_anonymousIdentifier = stored;
    return stored;
}

void AnonymousIdentifierManager::AnonymousIdentifier(std::string_view value) {
    Store(value, false);
}

std::string AnonymousIdentifierManager::GenerateNewAnonymousIdentifier() {
    std::array<uint8_t, kIdentifierBytes> bytes{};
    // Throws before anything is stored, so a failure leaves the previous identifier in place.
    if (!engine::Crypto::RandomBytes(bytes)) throw std::runtime_error("No secure random source for the identifier");
    std::string identifier = engine::Crypto::Base64Encode(bytes);
    Store(identifier, true);
    return identifier;
}

bool AnonymousIdentifierManager::AnonymousIdentifierIsProvisional() {
    // A missing flag means confirmed, and so does any text other than "true".
    return Stored().GetText(kProvisionalKey).value_or("false") == "true";
}

void AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(std::string_view Identifier) {
    engine::Log::Info(
        "[AnonymousIdentifier] New Identifier has been provided by server, clash must have been detected.");
    AnonymousIdentifier(Identifier);
}

void AnonymousIdentifierManager::ConfirmProvisionalIdentifier() {
    // Storing the same value again clears the flag, because the setter writes it as false. The
    // getter returns a copy, so the cache is not overwritten from its own text.
    AnonymousIdentifier(AnonymousIdentifier());
}

void AnonymousIdentifierManager::OnSocialNetworkLogin(std::string_view Identifier,
                                                      const std::function<void()>& newIdentifierProcessComplete) {
    // On a match the callback runs before this method returns, and nothing is stored, so a
    // provisional flag stays as it was.
    if (Identifier == AnonymousIdentifier()) {
        engine::Log::Info(
            "[AnonymousIdentifier] Incoming Identifier (from Social Login) is already in place, no session refresh "
            "required!");
        if (newIdentifierProcessComplete) newIdentifierProcessComplete();
        return;
    }
    // The identifier must be stored before the refresh, which signs in with the one currently
    // held.
    AnonymousIdentifier(Identifier);
    RefreshSession(newIdentifierProcessComplete);
}

void AnonymousIdentifierManager::OnSocialNetworkLogout() {
    GenerateNewAnonymousIdentifier();
    RefreshSession(nullptr);
}

}  // namespace game
