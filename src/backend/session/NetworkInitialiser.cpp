/*
 * Builds the game's backend sender, links it to the connectivity monitor and supplies the
 * anonymous sign-in that runs when the link asks for a new session. A backend address set
 * beforehand replaces the default seed; one set while a primary link exists is also applied to
 * that link. A sign-in reply becomes the sender's session first, and only then does the waiting
 * callback hear the finished request. Failures travel the same way, as a request that carries an
 * error.
 */
#include "backend/session/NetworkInitialiser.h"

#include <charconv>
#include <optional>
#include <utility>

#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/SessionMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/identity/AnonymousIdentifierManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game::Network {

using TamNetClient::Session::Simple::SimpleSignIn;
using TamNetClient::Session::Simple::SimpleSignInResponse;

namespace {

constexpr size_t kMaxHostLength = 253;
constexpr int kMaxPort = 65535;

// Empty until `UseBackendAddress` accepts an address. Only text that passed `IsBackendAddress`
// gets in, so the readers do not check it again.
engine::WorldStatic<std::optional<std::string>> s_BackendAddress;

// Ends a sign-in exactly once: through its completion, or, when the request is released without one (a failed
// exchange, a reply too short or unreadable, no endpoint), as failed. Otherwise the requests waiting for it would
// wait for good, and every later refusal would join them.
class SignInEnd {
public:
    explicit SignInEnd(NetworkInitialiser::SignInCallback onDone) : m_OnDone(std::move(onDone)) {}
    // A copy would hold the callback as well and report the same end a second time.
    SignInEnd(const SignInEnd&) = delete;
    SignInEnd& operator=(const SignInEnd&) = delete;

    // Runs when the last holder of the shared object lets go. After `Complete` the callback is
    // empty and nothing happens. The catch blocks are needed because an exception leaving a
    // destructor terminates the program.
    ~SignInEnd() {
        if (!m_OnDone) return;
        try {
            // A fresh request stands in for the real one, so the callback can read `tamnetError`
            // without a null check on the request.
            auto unanswered = std::make_shared<SimpleSignIn>();
            auto error = std::make_shared<TamNetClient::TamnetNetworkAccessError>();
            error->message = "The sign-in ended without an answer.";
            unanswered->tamnetError = error;
            Complete(unanswered);
        } catch (const std::exception& failure) {
            engine::Log::Exception(failure, "sign-in completion");
        } catch (...) {
            engine::Log::UnknownException("sign-in completion");
        }
    }

    void Complete(const BasicTamNetter::Request& signIn) {
        // The member is emptied before the call, so a callback that throws or comes back here
        // cannot be run again by the destructor.
        NetworkInitialiser::SignInCallback onDone = std::exchange(m_OnDone, nullptr);
        if (onDone) onDone(signIn);
    }

private:
    NetworkInitialiser::SignInCallback m_OnDone;
};

void ApplyBackendAddress(ConnectivityMonitor::TamNetterLink& link, std::string_view address) {
    link.TamNetter->SafelyAddEndpoint(address);
    link.EnableVantor();
}

}  // namespace

std::vector<std::string> NetworkInitialiser::SeedAddresses() {
    if (const std::optional<std::string>& address = *s_BackendAddress) return {*address};
    engine::Log::Info("No server type specified.  Using localhost as default.");
    return {std::string(kDefaultSeedAddress)};
}

void NetworkInitialiser::InitialiseNetwork() {
    // Without a monitor this returns before anything is created, and the primary link stays as it
    // was.
    ConnectivityMonitor* monitor = ConnectivityMonitor::Instance().Get();
    if (!monitor) {
        engine::Log::Error("[TamNet] The ConnectivityMonitor is not ready yet.");
        return;
    }
    auto tamNetter = std::make_shared<AuthenticatedTamNetter>(SeedAddresses());
    tamNetter->ClientVersion = std::string(kClientVersion);
    tamNetter->ClientBuildType = std::string(ClientBuildType());

    std::shared_ptr<ConnectivityMonitor::TamNetterLink> link = monitor->LinkTamNetter(tamNetter);
    if (const std::optional<std::string>& address = *s_BackendAddress) {
        ApplyBackendAddress(*link, *address);
    } else {
        link->EnableVantor();
    }
    link->OnSessionRequiresReauthentication.emplace_back(
        [](AuthenticatedTamNetter& sender, const std::function<void(bool success)>& onDone) {
            RefreshSession(sender, [onDone](const BasicTamNetter::Request& signIn) {
                // Both tests are needed: a reply of another class carries no error, and only the
                // failed cast turns it into false.
                onDone(!signIn->tamnetError && std::dynamic_pointer_cast<SimpleSignInResponse>(signIn->tamnetResponse));
            });
        });
    // Set last, so whoever finds the primary link gets one whose endpoint and sign-in handler are
    // already in place.
    ConnectivityMonitor::Primary() = link;
}

void NetworkInitialiser::RefreshSession(AuthenticatedTamNetter& tamNetter, SignInCallback onDone) {
    auto signIn = std::make_shared<SimpleSignIn>(AnonymousIdentifierManager::AnonymousIdentifier());
    signIn->IsFirstUseOfIdentifier = AnonymousIdentifierManager::AnonymousIdentifierIsProvisional();
    // Shared because `std::function` copies its callable: all copies of the completion refer to
    // one end, which reports failure only when the last of them is gone.
    auto end = std::make_shared<SignInEnd>(std::move(onDone));
    // Completions of a sender run only while it lives, so the reference holds when this one runs.
    signIn->tamnetRequestCompleteCallback = [&tamNetter, end](const BasicTamNetter::Request& request) {
        if (!request->tamnetError) {
            if (auto reply = std::dynamic_pointer_cast<SimpleSignInResponse>(request->tamnetResponse)) {
                // A replacement identifier from the server wins. Without one, the reply proves
                // that the identifier sent was accepted, so a provisional one is confirmed.
                if (reply->NewIdentifier) {
                    AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(*reply->NewIdentifier);
                } else if (AnonymousIdentifierManager::AnonymousIdentifierIsProvisional()) {
                    AnonymousIdentifierManager::ConfirmProvisionalIdentifier();
                }
                if (reply->SessionId) engine::Log::Withhold(*reply->SessionId);
                // Set before `Complete` below, so a callback that hears of success finds the new
                // session on the sender.
                tamNetter.Session = reply;
            } else {
                // The sender keeps the session it had, and the request still completes without an
                // error; the callback has to look at the reply's class.
                engine::Log::Error("[Connectivity] The sign-in was answered with {}, not a session.",
                                   request->tamnetResponse->WireName());
            }
        }
        end->Complete(request);
    };
    tamNetter.Send(signIn);
}

bool NetworkInitialiser::IsBackendAddress(std::string_view text) {
    // Splits at the last colon, whose index is also the host's length: "host:80" gives 4. In
    // "a:b:80" the host becomes "a:b", which the character check refuses.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon > kMaxHostLength) return false;
    const std::string_view host = text.substr(0, colon);
    for (char c : host) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!allowed) return false;
    }
    const std::string_view port = text.substr(colon + 1);
    int number = 0;
    // The whole port must be consumed: "80x" stops early, an empty port and a number too large for
    // int set `error`, and "70000" parses but fails the range. Leading zeros pass, so "0080"
    // counts as 80.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    return error == std::errc{} && end == port.data() + port.size() && number >= 1 && number <= kMaxPort;
}

bool NetworkInitialiser::UseBackendAddress(std::string_view hostAndPort) {
    if (!IsBackendAddress(hostAndPort)) {
        engine::Log::Error("[TamNet] \"{}\" is no backend address: give host:port.", hostAndPort);
        return false;
    }
    *s_BackendAddress = std::string(hostAndPort);
    engine::Log::Info("[TamNet] Backend at {}", hostAndPort);
    // Before `InitialiseNetwork` there is no link, and storing the address is enough, since the
    // set-up reads it from there.
    if (const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& link = ConnectivityMonitor::Primary()) {
        ApplyBackendAddress(*link, hostAndPort);
    }
    return true;
}

std::shared_ptr<AuthenticatedTamNetter> NetworkInitialiser::GameTamNetter() {
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& link = ConnectivityMonitor::Primary();
    // Gives null also when the link's sender is of another class, so callers must test the result
    // even after the set-up.
    return link ? std::dynamic_pointer_cast<AuthenticatedTamNetter>(link->TamNetter) : nullptr;
}

}  // namespace game::Network
