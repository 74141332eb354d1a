#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/bulletins/GameBulletins.h"
#include "backend/transport/BasicTamNetter.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Event.h"

namespace game {

/// Asks the backend for the bulletins active now, hands each to the component that owns its kind, keeps the
/// received gifts and announces every handled list.
class BulletinManager : public SingletonComponent<BulletinManager> {
    DESCRIBED(BulletinManager);

public:
    using BulletinList = std::vector<std::shared_ptr<TamNetClient::Bulletin::Core::Bulletin>>;
    using GiftBulletin = TamNetClient::Rumblerun2::Gifting::GiftBulletin;
    using OutfitSaleBulletin = TamNetClient::Rumblerun2::GameBulletins::OutfitSaleBulletin;

    /// The receivers of the routed kinds, in the store's and the events' managers.
    struct Receivers {
        std::function<void(const std::shared_ptr<TamNetClient::Rumblerun2::GameBulletins::PushSalesBulletin>&)>
            pushSale;
        std::function<void(const std::shared_ptr<TamNetClient::Rumblerun2::GameBulletins::SalesBulletin>&)> flashSale;
        std::function<void(const std::shared_ptr<TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin>&)>
            dailyEvent;
        /// Gets every handled list's outfit sales, possibly none, which replace the promotion's set.
        std::function<void(const std::vector<std::shared_ptr<OutfitSaleBulletin>>&)> outfitPromotion;
    };

    /// The bonus character's store item: owning it opens the gate of sales, outfit sales and daily events.
    static constexpr int32_t kBonusCharacterItemId = 490;
    /// Real seconds after the last reply beyond which a resume asks again.
    static constexpr float kResumeRequestSeconds = 180;

    BulletinManager();

    /// Sends one request for the active bulletins; `debugTimeOffset` is a test offset in milliseconds.
    void RequestBulletins(int64_t debugTimeOffset);
    /// Sends a request for a named set of test bulletins; nothing calls it.
    void RequestBulletinsDebugDocument(std::string_view debugServerDocumentName);
    /// The completion of both requests: the list when it came, else the error (none for a reply of another kind).
    void HandleBulletinReply(const std::shared_ptr<TamNetClient::Bulletin::Core::GetActiveBulletinsResponse>& reply,
                             const std::shared_ptr<TamNetClient::TamNetError>& error);
    /// Routes a list element by element; also the entry of the debug windows' test bulletins.
    void HandleBulletins(const BulletinList& bulletins);
    /// True: paused, nothing to do. False: resumed, asks again when the last reply is old.
    void ApplicationPause(bool pauseStatus);

    /// Whether the bonus character is unlocked.
    bool bulletinsEnabled() const;

    /// `ApplicationPause` listens to the game's pause signal.
    void OnStarted() override;

    /// Received gifts not yet consumed, in arrival order, no two with one `Identifier`. The gift pages remove them.
    std::vector<std::shared_ptr<GiftBulletin>> giftList;
    /// A handler of `OnBulletinsLoaded`.
    using BulletinsLoaded = std::function<void()>;
    /// Raised after every handled list.
    engine::Event<> OnBulletinsLoaded;
    /// Real seconds since start-up at the last reply, answer or error.
    float lastBulletinReceivedTime = 0;
    Receivers receivers;

private:
    void Send(const BasicTamNetter::Request& request);
    /// Whether the gate is open for one element; logs the skip when it is not.
    bool PassesGate() const;
};

}  // namespace game
