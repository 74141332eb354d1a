/*
 * Asks the backend for active bulletins and hands each one to the part of the game that deals with
 * its type. Requests share one send path, and replies and errors meet in one handler, which also
 * stamps the time. That stamp decides whether coming back from a pause asks again. Sales, events
 * and outfits leave through replaceable receiver callbacks, while gifts are kept in this object;
 * listeners are told once the whole list has been dealt with.
 */
#include "backend/bulletins/BulletinManager.h"

#include <typeinfo>

#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "meta/events/DailyEventManager.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "store/sales/FlashSaleMgr.h"
#include "store/sales/OutfitPromoPopup.h"
#include "store/sales/PushSaleMgr.h"

namespace game {

using namespace TamNetClient::Bulletin::Core;
using TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin;
using TamNetClient::Rumblerun2::GameBulletins::PushSalesBulletin;
using TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

DESCRIBE(BulletinManager, engine::Component) {}

namespace {

constexpr double kMillisecondsPerHour = 3'600'000;
constexpr double kSecondsPerMinute = 60;

// Compares the dynamic type, so a class derived from T does not match, whereas the pointer casts
// in HandleBulletins accept derived classes too.
template <class T>
bool IsExactly(const Bulletin& bulletin) {
    return typeid(bulletin) == typeid(T);
}

}  // namespace

// Installs the default receivers. Each looks up its target when a bulletin arrives, not now, so
// the targets may be created later; if one is absent at that moment, the bulletin is dropped
// silently.
BulletinManager::BulletinManager() {
    receivers.pushSale = [](const std::shared_ptr<PushSalesBulletin>& bulletin) {
        if (PushSaleMgr* sales = PushSaleMgr::Instance().Get()) sales->OnBulletin(bulletin);
    };
    receivers.flashSale = [](const std::shared_ptr<SalesBulletin>& bulletin) {
        if (FlashSaleMgr* sales = FlashSaleMgr::Instance().Get()) sales->OnBulletin(bulletin);
    };
    receivers.dailyEvent = [](const std::shared_ptr<DailyEventBulletin>& bulletin) {
        if (DailyEventManager* events = DailyEventManager::Instance().Get()) events->OnBulletin(bulletin, false);
    };
    receivers.outfitPromotion = [](const std::vector<std::shared_ptr<OutfitSaleBulletin>>& outfits) {
        if (OutfitPromoPopup* promotion = OutfitPromoPopup::Instance().Get()) promotion->SetBulletins(outfits);
    };
}

bool BulletinManager::bulletinsEnabled() const {
    return CharacterManager::IsBonusCharacterUnlocked();
}

// Sends the local offset from UTC in whole milliseconds: a zone two hours ahead gives 7200000, and
// the log shows 2.
void BulletinManager::RequestBulletins(int64_t debugTimeOffset) {
    auto request = std::make_shared<GetActiveBulletins>();
    request->DebugTimeOffset = debugTimeOffset;
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    // One instant for both readings, or the offset could come out a tick short of the zone's.
    const int64_t offsetTicks = clock.UtcOffsetTicks(clock.UtcTicks());
    request->LocalTimeOffset = offsetTicks / engine::TimeSpan::kTicksPerMillisecond;
    engine::Log::Info("[Bulletin] Localtime UTC offset (hours): {}",
                      static_cast<double>(request->LocalTimeOffset) / kMillisecondsPerHour);
    Send(request);
}

void BulletinManager::RequestBulletinsDebugDocument(std::string_view debugServerDocumentName) {
    auto request = std::make_shared<GetDebugBulletins>();
    request->DebugDocumentName = std::string(debugServerDocumentName);
    Send(request);
}

// Attaches both handlers before sending, so no answer can come in unhandled. They hold a Ref and
// test it, so an answer that finds the manager gone is ignored.
void BulletinManager::Send(const BasicTamNetter::Request& request) {
    engine::Ref<BulletinManager> self(this);
    request->OnComplete<GetActiveBulletinsResponse>(
        [self](const std::shared_ptr<GetActiveBulletinsResponse>& reply) {
            if (BulletinManager* manager = self.Get()) manager->HandleBulletinReply(reply, nullptr);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            if (BulletinManager* manager = self.Get()) manager->HandleBulletinReply(nullptr, error);
        });
    // The game controller keeps this same sender (taken from the network at start-up); asking the network
    // works before a game controller exists.
    const std::shared_ptr<AuthenticatedTamNetter> tamNetter = Network::NetworkInitialiser::GameTamNetter();
    // Neither handler runs on this path, so the time stamp keeps its old value and no event is
    // raised.
    if (!tamNetter) {
        engine::Log::Error("[Bulletins] No sender to ask for bulletins with: the network is not initialised.");
        return;
    }
    tamNetter->Send(request);
}

void BulletinManager::HandleBulletinReply(const std::shared_ptr<GetActiveBulletinsResponse>& reply,
                                          const std::shared_ptr<TamNetClient::TamNetError>& error) {
    // Stamped for errors as well, so after a failed request a resume also waits out the full
    // interval before asking again.
    lastBulletinReceivedTime = engine::Time::RealtimeSinceStartup();
    if (reply) {
        // A reply without a list counts as an empty one and still goes through the closing steps
        // of HandleBulletins.
        HandleBulletins(reply->Bulletins.value_or(BulletinList{}));
        return;
    }
    engine::Log::Error("Could not get bulletins from server. {}", error ? error->message.value_or("") : "");
}

// Called once per gated bulletin, so each one skipped leaves its own warning in the log.
bool BulletinManager::PassesGate() const {
    if (bulletinsEnabled()) return true;
    Wispcat::LogWarning("[Bulletins] Skipped bulletin as bulletinsEnabled = false");
    return false;
}

// Tries the exact types first, then the casts, and the first match wins. Push sales and gifts
// bypass the gate; flash sales, daily events and outfits must pass it. Null entries are skipped,
// and an unknown type only logs a warning.
void BulletinManager::HandleBulletins(const BulletinList& bulletins) {
    std::vector<std::shared_ptr<OutfitSaleBulletin>> outfits;
    for (const std::shared_ptr<Bulletin>& bulletin : bulletins) {
        if (!bulletin) continue;
        if (IsExactly<PushSalesBulletin>(*bulletin)) {
            if (receivers.pushSale) receivers.pushSale(std::static_pointer_cast<PushSalesBulletin>(bulletin));
        } else if (IsExactly<SalesBulletin>(*bulletin)) {
            if (PassesGate() && receivers.flashSale) {
                receivers.flashSale(std::static_pointer_cast<SalesBulletin>(bulletin));
            }
        } else if (auto dailyEvent = std::dynamic_pointer_cast<DailyEventBulletin>(bulletin)) {
            if (PassesGate() && receivers.dailyEvent) receivers.dailyEvent(dailyEvent);
        } else if (auto outfit = std::dynamic_pointer_cast<OutfitSaleBulletin>(bulletin)) {
            if (PassesGate()) outfits.push_back(std::move(outfit));
        } else if (auto gift = std::dynamic_pointer_cast<GiftBulletin>(bulletin)) {
            // The gift list outlives a single reply, so a gift sent again is recognised by its
            // Identifier and the copy already held stays.
            const bool held = std::ranges::any_of(giftList, [&](const std::shared_ptr<GiftBulletin>& kept) {
                return kept->Identifier == gift->Identifier;
            });
            if (!held) giftList.push_back(std::move(gift));
        } else {
            engine::Log::Warning("Unsupported bulletin {}", bulletin->WireName());
        }
    }
    // Called once per reply with all outfits together, even when there are none, so the receiver
    // also learns of an empty list.
    if (receivers.outfitPromotion) receivers.outfitPromotion(outfits);
    OnBulletinsLoaded.Raise();
}

// Acts only on resume, and only when strictly more than kResumeRequestSeconds have passed since
// the last answer. The log shows minutes, so 90 seconds would read as 1.5.
void BulletinManager::ApplicationPause(bool pauseStatus) {
    if (pauseStatus) return;
    const float elapsed = engine::Time::RealtimeSinceStartup() - lastBulletinReceivedTime;
    if (elapsed <= kResumeRequestSeconds) return;
    engine::Log::Info("[Bulletins] OnAppUnpause: It been {} minutes since last bulletin received, requesting again",
                      static_cast<double>(elapsed) / kSecondsPerMinute);
    RequestBulletins(0);
}

void BulletinManager::OnStarted() {
    // If no controller exists at this point, the callback is not registered, and this method does
    // not try again.
    if (GameController* controller = GameController::Instance().Get()) {
        controller->PauseCallback().Add(this, &BulletinManager::ApplicationPause);
    }
}

}  // namespace game
