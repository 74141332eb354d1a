/*
 * Takes push sales from bulletins, keeps the latest one in memory and in the user's settings, and
 * queues a popup message for it. At start the stored sale is read back and compared with the last
 * seen identifier, which is written when the popup closes. Sale ends are epoch milliseconds,
 * compared with the clock of TamNetTime.
 */
#include "store/sales/PushSaleMgr.h"

#include <fmt/format.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "store/sales/PushSalePopup.h"
#include "ui/messages/MessageManager.h"

namespace game {

using TamNetClient::Rumblerun2::GameBulletins::PushSalesBulletin;
using TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

DESCRIBE(PushSaleMgr, engine::Component) {
    FIELD(debugSalesBulletin);
    METHOD(ExecuteDebugBulletin);
    METHOD(MarkAsSeen);
}

namespace {

constexpr int32_t kDebugSaleMinutes = 3;
constexpr int64_t kMillisecondsPerMinute = 60'000;

int64_t DeviceNowMillis() {
    return TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false);
}

// Gives null for text that is not a JSON object or that fails to deserialise, so an unreadable
// stored sale is dropped instead of letting the exception escape from the start.
std::shared_ptr<PushSalesBulletin> ReadSale(std::string_view text) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return nullptr;
    auto sale = std::make_shared<PushSalesBulletin>();
    try {
        sale->Deserialise(*parsed);
    } catch (const std::exception& error) {
        engine::Log::Warning("[PushSale] A stored sale does not read: {}", error.what());
        return nullptr;
    }
    return sale;
}

void Queue(const std::shared_ptr<PushSalesBulletin>& sale) {
    if (MessageManager* messages = MessageManager::Instance().Get()) {
        // The popups share one base, which reads its sale as the base bulletin.
        messages->CreateMessage(PushSalePopup::kMessageType, std::static_pointer_cast<SalesBulletin>(sale));
    }
}

}  // namespace

void PushSaleMgr::OnStarted() {
    User* user = User::Instance().Get();
    if (!user) return;
    lastSeenIdentifier.clear();
    user->GetSetting(kLastSeenKey, lastSeenIdentifier);
    std::string stored;
    if (!user->GetSetting(kSaleKey, stored)) return;
    m_ActiveSale = ReadSale(stored);
    if (!m_ActiveSale) return;
    // The sale stays active even when it is not queued again, so that OnBulletin still recognises
    // a repeat of it.
    if (m_ActiveSale->Identifier.value_or("") != lastSeenIdentifier && DeviceNowMillis() < m_ActiveSale->EndTimestamp) {
        Queue(m_ActiveSale);
    }
}

void PushSaleMgr::OnBulletin(const std::shared_ptr<PushSalesBulletin>& sale) {
    if (!sale) return;
    // A bulletin can bring the same sale again; without this check each repeat would queue another
    // popup, even after the player closed the first.
    if (m_ActiveSale && m_ActiveSale->Identifier == sale->Identifier) return;
    if (DeviceNowMillis() >= sale->EndTimestamp) return;
    // Only a new sale that is still running gets here, so an ended one never replaces the stored
    // sale.
    m_ActiveSale = sale;
    if (User* user = User::Instance().Get()) user->SetSetting(kSaleKey, sale->Serialise());
    Queue(sale);
}

void PushSaleMgr::MarkAsSeen() {
    if (!m_ActiveSale) return;
    lastSeenIdentifier = m_ActiveSale->Identifier.value_or("");
    if (User* user = User::Instance().Get()) user->SetSetting(kLastSeenKey, lastSeenIdentifier);
}

void PushSaleMgr::ExecuteDebugBulletin() {
    TriggerDebugBulletin(debugSalesBulletin, kDebugSaleMinutes, true);
}

void PushSaleMgr::TriggerDebugBulletin(std::string_view json, int32_t minutes, bool randomId) {
    std::shared_ptr<PushSalesBulletin> sale = ReadSale(json);
    BulletinManager* bulletins = BulletinManager::Instance().Get();
    if (!sale || !bulletins) return;
    engine::Log::Info("[PushSalePopup] Triggering debug sale");
    // OnBulletin ignores a sale with the active identifier, so a random number lets the debug sale
    // be triggered repeatedly; without it the identifier is the same each time.
    sale->Identifier = fmt::format("Test Bulletin:{}", randomId ? engine::Random::Global().Next() : 0);
    sale->StartTimestamp = 0;
    sale->TimeWindow = 0;
    // The product is 64-bit: 3 minutes give 180'000 ms. The times are set after reading, so they
    // override those in the text.
    sale->EndTimestamp = DeviceNowMillis() + minutes * kMillisecondsPerMinute;
    bulletins->HandleBulletins({sale});
}

}  // namespace game
