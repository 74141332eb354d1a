/*
 * Keeps the online state of one link, sorts its sender's answers and drives the offline indicator.
 * OnResponseCallback sees a batch before its completions run: refused requests go to the monitor
 * for a session renewal, the rest pass on, and an empty answer takes the link offline and asks for
 * a new poll. Mode changes raise events, which IndicatorController turns into a show or hide
 * signal.
 */
#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/SessionMessages.h"
#include "core/wispcat/Wispcat.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The longest wait before a poll that an empty answer asks for.
constexpr float kLongestRetrySeconds = 30;

// Seconds before the poll that the `emptyAnswers`-th empty answer in a row asks for: none for the first, then 1,
// 2, 4... up to the longest.
float RetryDelay(int32_t emptyAnswers) {
    if (emptyAnswers <= 0) return 0;
    // A count of 5 gives 16 seconds; 6 gives 32, cut to 30. The inner limit keeps the exponent
    // small however long the row grows.
    return std::min(std::ldexp(1.0f, std::min(emptyAnswers - 1, 16)), kLongestRetrySeconds);
}

// A refused sign-in cannot wait for a sign-in: it goes to its own completion, which counts it as failed.
bool CanWaitForSignIn(const TamNetClient::TamNetRequest& request) {
    return !dynamic_cast<const TamNetClient::Session::Simple::SimpleSignIn*>(&request);
}

}  // namespace

ConnectivityMonitor::TamNetterLink& ConnectivityMonitor::TamNetterLink::EnableVantor() {
    _SupportsVantor = true;
    // A copy from this moment: endpoints put on the sender later are not seeds and are lost when a
    // poll result resets the list.
    InitialSeeds = TamNetter->endPointUrls;
    return *this;
}

void ConnectivityMonitor::TamNetterLink::SetToOnlineMode() {
    if (_CurrentlyOnline == true) return;
    Wispcat::Log("[Connectivity] Connection has come up.");
    // Set before the event is raised, because listeners such as IndicatorController read the state
    // back from the link.
    _CurrentlyOnline = true;
    if (OnConnectionUp.IsEmpty()) {
        Wispcat::LogWarning("[Connectivity] OnConnectionUp has no listeners.");
        return;
    }
    OnConnectionUp.Raise(*TamNetter);
}

void ConnectivityMonitor::TamNetterLink::SetToOfflineMode() {
    // An unknown state does not equal false, so a first failure still raises the down event.
    if (_CurrentlyOnline == false) {
        Wispcat::Log("[Connectivity] Connection is still down.");
        return;
    }
    Wispcat::Log("[Connectivity] Connection has gone down.");
    _CurrentlyOnline = false;
    if (OnConnectionDown.IsEmpty()) {
        Wispcat::LogWarning("[Connectivity] OnConnectionDown has no listeners.");
        return;
    }
    OnConnectionDown.Raise(*TamNetter);
}

void ConnectivityMonitor::TamNetterLink::OnResponseCallback(
    const RequestList& requests, const BasicTamNetter::HandleCallbacksDelegate& continueProcessing) {
    RequestList passOn;
    RequestList held;
    bool emptyAnswer = false;
    for (const Request& request : requests) {
        if (dynamic_cast<const TamNetClient::SessionAuthenticationError*>(request->tamnetError.get()) &&
            CanWaitForSignIn(*request)) {
            held.push_back(request);
            continue;
        }
        // Neither an error nor a response counts as an empty answer. The request is still passed
        // on to complete.
        if (!request->tamnetError && !request->tamnetResponse) emptyAnswer = true;
        passOn.push_back(request);
    }
    if (emptyAnswer) {
        SetToOfflineMode();
        // Zero hands the schedule over to RetryNotBefore. The delay uses the count before it is
        // raised, so the first empty batch waits 0 seconds, the second 1 and the third 2.
        LastPollTime = 0;
        RetryNotBefore = engine::Time::RealtimeSinceStartup() + RetryDelay(EmptyAnswersInARow);
        ++EmptyAnswersInARow;
    } else {
        EmptyAnswersInARow = 0;
    }
    if (!held.empty()) {
        if (ConnectivityMonitor* monitor = ConnectivityMonitor::Instance().Get()) {
            monitor->ResolveSessionErrors(*this, held);
        }
    }
    if (!passOn.empty()) continueProcessing(passOn);
}

ConnectivityMonitor::IndicatorController::IndicatorController(std::shared_ptr<TamNetterLink> link)
    : _TamNetterLink(std::move(link)) {
    // The handlers capture `this`, so the destructor has to remove both by their ids; the shared
    // link stays alive until then.
    m_DownHandler =
        _TamNetterLink->OnConnectionDown.Add([this](BasicTamNetter& sender) { OnConnectionChanged(sender); });
    m_UpHandler = _TamNetterLink->OnConnectionUp.Add([this](BasicTamNetter& sender) { OnConnectionChanged(sender); });
}

ConnectivityMonitor::IndicatorController::~IndicatorController() {
    _TamNetterLink->OnConnectionDown.Remove(m_DownHandler);
    _TamNetterLink->OnConnectionUp.Remove(m_UpHandler);
}

void ConnectivityMonitor::IndicatorController::IsInsideDisplayableZone(bool value) {
    _IsInsideDisplayableZone = value;
    StatusChangeOccured();
}

void ConnectivityMonitor::IndicatorController::OnConnectionChanged(BasicTamNetter&) {
    StatusChangeOccured();
}

void ConnectivityMonitor::IndicatorController::StatusChangeOccured() {
    // An unknown state counts as not online, so entering the zone before a first poll is answered
    // raises true.
    OnDisplayStatusChange.Raise(_IsInsideDisplayableZone && !_TamNetterLink->CurrentlyOnline());
}

}  // namespace game
