/*
 * Polls the linked senders for their server list and turns the answers into endpoints, clock
 * synchronisation and an online or offline mode. OnFrame decides when a link is due, PollTamNetter
 * stamps and sends, and OnPollResult applies the outcome. Refused requests take a second path:
 * ResolveSessionErrors holds them while handlers renew the session, and OnSessionResolved sends
 * them again on success. The optional list of held requests doubles as the flag that a renewal is
 * under way. Callbacks may arrive late, so they check that the link and the monitor still exist.
 */
#include "backend/session/ConnectivityMonitor.h"

#include <cmath>

#include "backend/clock/TamNetTime.h"
#include "backend/session/SessionMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/wispcat/Wispcat.h"
#include "engine/time/Time.h"

namespace game {

using TamNetClient::TamNetRequest;
using TamNetClient::Vantor::LoadBalancing::GetServerList;
using TamNetClient::Vantor::LoadBalancing::GetServerListResponse;

namespace {

// A poll within the first second must not read as "never polled".
constexpr float kFirstSecondPollStamp = 0.1f;

// Adds the endpoints of a poll reply to the sender's list, at most `kMostEndpoints` of them.
void AddServedEndpoints(BasicTamNetter& tamNetter, const std::vector<TamNetClient::WireString>& served) {
    std::vector<std::string_view> endpoints;
    endpoints.reserve(std::min(served.size(), ConnectivityMonitor::kMostEndpoints));
    for (const TamNetClient::WireString& endpoint : served) {
        if (!endpoint) continue;
        // Tested after absent entries are skipped, so those do not use up the limit: of 70 entries
        // with 3 absent, 67 are usable and the first 64 are kept.
        if (endpoints.size() == ConnectivityMonitor::kMostEndpoints) {
            engine::Log::Warning("[Connectivity] The server list holds {} endpoints; the first {} are kept.",
                                 served.size(), ConnectivityMonitor::kMostEndpoints);
            break;
        }
        endpoints.push_back(*endpoint);
    }
    // The views point into the strings of `served`, which must stay alive until this call returns.
    tamNetter.SafelyAddEndpoints(endpoints);
}

}  // namespace

DESCRIBE(ConnectivityMonitor, engine::Component) {
    FIELD(PollingIntervalInSeconds);
}

void ConnectivityMonitor::OnCreated() {
    SingletonComponent::OnCreated();
    _linkedTamNetters.clear();
}

void ConnectivityMonitor::OnFrame() {
    const float now = engine::Time::RealtimeSinceStartup();
    // Walks by index and binds to the link itself, not to its slot, so a link added during a poll
    // may grow the vector without breaking the loop.
    for (size_t i = 0; i < _linkedTamNetters.size(); ++i) {
        TamNetterLink& link = *_linkedTamNetters[i];
        // A stamp of 0 means a poll was asked for, and then RetryNotBefore decides. Otherwise the
        // interval counts from the whole-second stamp: a poll at 40.9 is stored as 40 and, with an
        // interval of 30, the next is due just after 70.
        const bool due = link.LastPollTime == 0
                             ? now >= link.RetryNotBefore
                             : now - link.LastPollTime > static_cast<float>(PollingIntervalInSeconds);
        if (due) {
            PollTamNetter(link);
        }
    }
}

std::shared_ptr<ConnectivityMonitor::TamNetterLink> ConnectivityMonitor::LinkTamNetter(
    std::shared_ptr<BasicTamNetter> tamNetter) {
    auto link = std::make_shared<TamNetterLink>(std::move(tamNetter));
    // The link owns the sender and the sender keeps the interceptor, so a strong pointer in the
    // lambda would form a cycle that keeps both alive.
    std::weak_ptr<TamNetterLink> weak = link;
    link->TamNetter->AddResponseInterceptor(
        [weak](const RequestList& requests, const BasicTamNetter::HandleCallbacksDelegate& continueProcessing) {
            if (std::shared_ptr<TamNetterLink> alive = weak.lock()) {
                alive->OnResponseCallback(requests, continueProcessing);
            } else {
                // Without its link a sender still gets its answers processed; they just pass
                // through unfiltered.
                continueProcessing(requests);
            }
        });
    _linkedTamNetters.push_back(link);
    return link;
}

void ConnectivityMonitor::PollTamNetter(TamNetterLink& link, std::function<void(bool online)> hasInternetCallback) {
    // Stamped before the support check, so a link that cannot be polled logs its warning once per
    // interval rather than every frame. At 0.6 seconds the whole part is 0, which would ask for a
    // poll again, so 0.1 is stored.
    const float whole = std::trunc(engine::Time::RealtimeSinceStartup());
    link.LastPollTime = whole == 0 ? kFirstSecondPollStamp : whole;
    if (!link.SupportsVantor()) {
        Wispcat::LogWarning("[Connectivity] Non-vantor clusters are not currently supported - skipping TamNetter");
        return;
    }
    auto poll = std::make_shared<GetServerList>();
    std::weak_ptr<TamNetterLink> weak = link.shared_from_this();
    engine::Ref<ConnectivityMonitor> self(this);
    poll->tamnetRequestCompleteCallback =
        [weak, self, hasInternetCallback = std::move(hasInternetCallback)](const std::shared_ptr<TamNetRequest>& done) {
            std::shared_ptr<TamNetterLink> alive = weak.lock();
            ConnectivityMonitor* monitor = self.Get();
            if (alive && monitor) monitor->OnPollResult(alive, done, hasInternetCallback);
        };
    // OnPollResult recognises a lost network by the error object on the request, so the send asks
    // for network failures in that form.
    link.TamNetter->Send(poll, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
}

// Errors are tested before the reply. A network error sets the link offline and a proper server
// list sets it online; the other outcomes set no mode here.
void ConnectivityMonitor::OnPollResult(const std::shared_ptr<TamNetterLink>& link, const Request& request,
                                       const std::function<void(bool online)>& hasInternetCallback) {
    BasicTamNetter& tamNetter = *link->TamNetter;
    const TamNetClient::TamNetError* error = request->tamnetError.get();
    if (dynamic_cast<const TamNetClient::TamnetNetworkAccessError*>(error)) {
        tamNetter.endPointUrls = link->InitialSeeds.value_or(std::vector<std::string>{});
        link->SetToOfflineMode();
    } else if (dynamic_cast<const TamNetClient::SessionAuthenticationError*>(error)) {
        Wispcat::Log("[Connectivity] Session error - may be in need of re-authentication.");
        ResolveSessionErrors(*link, {request});
    } else if (error) {
        engine::Log::Error(
            "[Connectivity] An unknown connection error has occurred while updating the load balancing list.");
    } else if (const auto reply = std::dynamic_pointer_cast<GetServerListResponse>(request->tamnetResponse)) {
        // Starting again from the seeds drops the endpoints of earlier replies. With seed A, a
        // reply of B and C offers A, B, C; a later reply of D offers A and D.
        tamNetter.endPointUrls = link->InitialSeeds.value_or(std::vector<std::string>{});
        if (reply->serverList) AddServedEndpoints(tamNetter, *reply->serverList);
        if (TamNetTime::IsPlausibleServerTime(reply->dateTime)) {
            TamNetTime::SynchroniseWithServerTime(reply->dateTime);
        } else {
            // Kept, it would move every timer of the game, on every later start, to a time no clock reads.
            engine::Log::Warning("[Connectivity] The server's time {} is not a time; the clock keeps its difference.",
                                 reply->dateTime);
        }
        link->SetToOnlineMode();
    } else {
        // A reply of another class tells nothing of the servers: the list and the mode stay as they were.
        engine::Log::Error("[Connectivity] The server list was answered with {}.",
                           request->tamnetResponse ? request->tamnetResponse->WireName() : "nothing");
    }
    // Comes after the mode change so that the callback hears the new state. A link whose state is
    // still unknown reports false.
    if (hasInternetCallback) hasInternetCallback(link->CurrentlyOnline());
}

void ConnectivityMonitor::CheckForInternetConnectionInstantly(std::function<void(bool online)> callback) {
    if (!Primary()) return;
    // This poll also renews the stamp, so the next scheduled one counts its interval from here.
    PollTamNetter(*Primary(), std::move(callback));
}

bool ConnectivityMonitor::ResolveSessionErrors(TamNetterLink& link, const RequestList& requests) {
    auto* tamNetter = dynamic_cast<AuthenticatedTamNetter*>(link.TamNetter.get());
    if (!tamNetter) {
        engine::Log::Error(
            "[Connectivity] ResolveSessionErrors called on TamNetter which is not of type AuthenticatedTamNetter.");
        return false;
    }
    tamNetter->Session = nullptr;
    if (link.OnSessionRequiresReauthentication.empty()) {
        Wispcat::LogWarning("[Connectivity] OnSessionRequiresReauthentication has no listeners.");
        return false;
    }
    // A renewal is already under way: further refused requests join its list and no second sign-in
    // starts.
    if (m_RequestsToBeSentAfterSessionResolution) {
        m_RequestsToBeSentAfterSessionResolution->insert(m_RequestsToBeSentAfterSessionResolution->end(),
                                                         requests.begin(), requests.end());
        return true;
    }
    // Must be filled before the handlers run. One may call onDone at once, and OnSessionResolved
    // then takes this list; filled afterwards, it would mark a finished renewal as still running.
    m_RequestsToBeSentAfterSessionResolution = requests;

    std::weak_ptr<TamNetterLink> weak = link.shared_from_this();
    engine::Ref<ConnectivityMonitor> self(this);
    // A handler that answers twice must not end a later renewal.
    auto answered = std::make_shared<bool>(false);
    // The handlers share one `answered` flag, so the first answer decides. If one reports false
    // and another then reports true, the link goes offline and the second answer is ignored.
    auto onDone = [weak, self, answered](bool success) {
        if (*answered) return;
        *answered = true;
        std::shared_ptr<TamNetterLink> alive = weak.lock();
        ConnectivityMonitor* monitor = self.Get();
        if (alive && monitor) monitor->OnSessionResolved(alive, success);
    };
    // A copy: a handler may add or remove handlers.
    const std::vector<AttemptSessionReauthenticationDelegate> handlers = link.OnSessionRequiresReauthentication;
    for (const AttemptSessionReauthenticationDelegate& handler : handlers) handler(*tamNetter, onDone);
    return true;
}

void ConnectivityMonitor::OnSessionResolved(const std::shared_ptr<TamNetterLink>& link, bool success) {
    RequestList held = std::move(m_RequestsToBeSentAfterSessionResolution).value_or(RequestList{});
    // Moving the list out leaves the optional engaged, so it needs this reset to end the renewal.
    // It comes before the send, so that a request refused again can start a new renewal.
    m_RequestsToBeSentAfterSessionResolution.reset();
    if (success) {
        link->TamNetter->Send(std::move(held), BasicTamNetter::Options{});
        return;
    }
    engine::Log::Error(
        "[Connectivity] OnSessionRequiresReauthentication handler was unable to restore session validity.");
    link->SetToOfflineMode();
}

}  // namespace game
