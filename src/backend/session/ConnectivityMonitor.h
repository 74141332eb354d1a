#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/transport/BasicTamNetter.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldStatic.h"

namespace game {

class AuthenticatedTamNetter;

/// Watches whether the backend answers: one link per registered sender, a load-balancing poll every
/// `PollingIntervalInSeconds`, the online state with its up and down events, and the renewal of a refused session
/// (the refused requests are held, a re-sign-in runs, and they are sent again).
class ConnectivityMonitor : public SingletonComponent<ConnectivityMonitor> {
    DESCRIBED(ConnectivityMonitor);

public:
    using Request = BasicTamNetter::Request;
    using RequestList = BasicTamNetter::RequestList;
    /// Told the link's sender when the link comes up or goes down.
    using ConnectivityStatusChangeDelegate = std::function<void(BasicTamNetter& tamNetter)>;
    /// Renews the session of `tamNetter` and must call `onDone` exactly once: true when the session is valid again.
    using AttemptSessionReauthenticationDelegate =
        std::function<void(AuthenticatedTamNetter& tamNetter, std::function<void(bool success)> onDone)>;

    /// One registered sender and what the monitor knows of it.
    class TamNetterLink : public std::enable_shared_from_this<TamNetterLink> {
    public:
        explicit TamNetterLink(std::shared_ptr<BasicTamNetter> tamNetter) : TamNetter(std::move(tamNetter)) {}

        /// Takes the sender's endpoints from load balancing, starting each poll result from a copy of the
        /// current list. Returns the link, to follow `LinkTamNetter` in one expression.
        TamNetterLink& EnableVantor();
        /// Online, with the up event, unless online already.
        void SetToOnlineMode();
        /// Offline, with the down event, unless offline already.
        void SetToOfflineMode();
        /// The sender's response interceptor: holds back the requests refused for want of a session and hands on
        /// the others.
        void OnResponseCallback(const RequestList& requests,
                                const BasicTamNetter::HandleCallbacksDelegate& continueProcessing);

        /// False while unknown.
        bool CurrentlyOnline() const { return _CurrentlyOnline.value_or(false); }
        bool SupportsVantor() const { return _SupportsVantor; }

        /// Real seconds since start-up, whole, of the last poll; 0 asks for a poll in the next frame.
        float LastPollTime = 0;
        /// Batches in a row that came back with an empty answer. Each asks for a poll at once, but after the first
        /// that poll waits, twice as long each time, so that a server that answers nothing is not asked every frame.
        int32_t EmptyAnswersInARow = 0;
        /// Real seconds since start-up before which a poll asked for by an empty answer waits.
        float RetryNotBefore = 0;
        /// None while no poll has been answered.
        std::optional<bool> _CurrentlyOnline;
        std::shared_ptr<BasicTamNetter> TamNetter;
        bool _SupportsVantor = false;
        /// Every poll result starts from this copy of the endpoints taken by `EnableVantor`.
        std::optional<std::vector<std::string>> InitialSeeds;
        engine::Event<BasicTamNetter&> OnConnectionUp;
        engine::Event<BasicTamNetter&> OnConnectionDown;
        /// The re-sign-in; handlers combine onto it.
        std::vector<AttemptSessionReauthenticationDelegate> OnSessionRequiresReauthentication;
    };

    /// Tells whether an offline indicator should show: inside the displayable zone and not online.
    class IndicatorController {
    public:
        /// Told whether an offline indicator should now show.
        using DisplayStatusChangeDelegate = std::function<void(bool showIndicator)>;

        /// Listens to the link's down event, then its up event.
        explicit IndicatorController(std::shared_ptr<TamNetterLink> link);
        IndicatorController(const IndicatorController&) = delete;
        IndicatorController& operator=(const IndicatorController&) = delete;
        ~IndicatorController();

        bool IsInsideDisplayableZone() const { return _IsInsideDisplayableZone; }
        /// Every write reports, even of the same value.
        void IsInsideDisplayableZone(bool value);
        void OnConnectionChanged(BasicTamNetter& tamNetter);
        void StatusChangeOccured();

        /// Told `showIndicator`.
        engine::Event<bool> OnDisplayStatusChange;

    private:
        bool _IsInsideDisplayableZone = false;
        std::shared_ptr<TamNetterLink> _TamNetterLink;
        uint64_t m_DownHandler = 0;
        uint64_t m_UpHandler = 0;
    };

    /// The link of the game's sender, set by the network start-up.
    static std::shared_ptr<TamNetterLink>& Primary() { return *s_Primary; }

    /// Registers the base, then makes the empty link list.
    void OnCreated() override;
    /// The poll schedule.
    void OnFrame() override;

    /// A new link for `tamNetter`, whose interceptor it becomes.
    std::shared_ptr<TamNetterLink> LinkTamNetter(std::shared_ptr<BasicTamNetter> tamNetter);
    /// Sends one load-balancing poll for the link; `hasInternetCallback` hears whether it came back online.
    void PollTamNetter(TamNetterLink& link, std::function<void(bool online)> hasInternetCallback = nullptr);
    /// Polls `Primary` at once, outside the schedule.
    void CheckForInternetConnectionInstantly(std::function<void(bool online)> callback);
    /// Holds `requests` for a re-sign-in of the link's sender, starting one unless one is under way. False when
    /// they were not taken in (and are dropped).
    bool ResolveSessionErrors(TamNetterLink& link, const RequestList& requests);

    /// Whether a re-sign-in is under way.
    bool IsResolvingSession() const { return m_RequestsToBeSentAfterSessionResolution.has_value(); }

    int32_t PollingIntervalInSeconds = 30;
    /// Endpoints of one poll reply that are kept; a longer list is cut, so that no frame and no retry waits on it.
    static constexpr size_t kMostEndpoints = 64;

private:
    void OnPollResult(const std::shared_ptr<TamNetterLink>& link, const Request& request,
                      const std::function<void(bool online)>& hasInternetCallback);
    void OnSessionResolved(const std::shared_ptr<TamNetterLink>& link, bool success);

    static inline engine::WorldStatic<std::shared_ptr<TamNetterLink>> s_Primary;

    std::vector<std::shared_ptr<TamNetterLink>> _linkedTamNetters;
    std::optional<RequestList> m_RequestsToBeSentAfterSessionResolution;
};

}  // namespace game
