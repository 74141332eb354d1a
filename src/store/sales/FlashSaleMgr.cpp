/*
 * Keeps at most one timed sale and saves it in the user's settings, so that its window survives a
 * restart. OnBulletin stamps a new sale with this device's clock, replaces the held one, stores it
 * and queues the popup's message. OnStarted reads it back and hands it to the popup, and
 * HasActiveSale compares its end with the clock. Times are milliseconds since the Unix epoch.
 */
#include "store/sales/FlashSaleMgr.h"

#include <fmt/format.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/FlashSalePopup.h"
#include "ui/messages/MessageManager.h"

namespace game {

using TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

DESCRIBE(FlashSaleMgr, engine::Component) {
    FIELD(debugSalesBulletin);
    METHOD(ExecuteDebugBulletin);
}

namespace {

constexpr std::string_view kAccountVersionKey = "AccountVersion";
constexpr int32_t kDebugSaleMinutes = 3;
constexpr int64_t kMillisecondsPerMinute = 60'000;

int64_t DeviceNowMillis() {
    return TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false);
}

/// A stored or authored sale; none when the text does not read as one.
template <class T>
std::shared_ptr<T> ReadSale(std::string_view text) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return nullptr;
    auto sale = std::make_shared<T>();
    try {
        // Deserialise may throw on text that is valid JSON but not a sale. Catching it turns a
        // damaged setting into no sale instead of an exception during start.
        sale->Deserialise(*parsed);
    } catch (const std::exception& error) {
        engine::Log::Warning("[FlashSale] A stored sale does not read: {}", error.what());
        return nullptr;
    }
    return sale;
}

}  // namespace

void FlashSaleMgr::OnStarted() {
    // Has to run before the read below, because it may delete the very setting that is read.
    CheckForInvalidPrefs();
    User* user = User::Instance().Get();
    std::string stored;
    if (!user || !user->GetSetting(kActiveSaleKey, stored)) return;
    m_ActiveSale = ReadSale<SalesBulletin>(stored);
    if (!m_ActiveSale) return;
    // A sale that ended in the meantime is restored as well; HasActiveSale is what reports it as
    // over.
    if (FlashSalePopup* popup = FlashSalePopup::Instance().Get()) popup->SetupFromBulletin(m_ActiveSale);
}

void FlashSaleMgr::CheckForInvalidPrefs() {
    User* user = User::Instance().Get();
    if (!user) return;
    int32_t version = 0;
    // The version stays 0 when the setting is missing, so a missing version and a stored 0 are
    // treated alike.
    user->GetSetting(kAccountVersionKey, version);
    if (version != 0) return;
    user->ClearSetting(kActiveSaleKey);
    user->ClearSetting(kOldKeys[0]);
}

void FlashSaleMgr::OnBulletin(const std::shared_ptr<SalesBulletin>& sale) {
    if (!sale) return;
    // The same sale again keeps its running window, also across restarts.
    if (m_ActiveSale && m_ActiveSale->Identifier == sale->Identifier) return;
    const int64_t now = DeviceNowMillis();
    sale->StartTimestamp = now;
    // A window of at least 1 counts from arrival: 7'200'000 ends the sale two hours from now,
    // whatever end was sent. Without one the sent EndTimestamp stands and the window is derived
    // from it.
    if (sale->TimeWindow >= 1) {
        sale->EndTimestamp = now + sale->TimeWindow;
    } else {
        sale->TimeWindow = static_cast<int32_t>(static_cast<uint32_t>(sale->EndTimestamp - now));
    }
    // A sale that is already over is dropped before it can replace the held one or touch the
    // settings.
    if (DeviceNowMillis() >= sale->EndTimestamp) return;

    m_ActiveSale = sale;
    if (User* user = User::Instance().Get()) {
        // Stored after stamping, so a restart reads the window that opened here.
        user->SetSetting(kActiveSaleKey, sale->Serialise());
        for (std::string_view old : kOldKeys) user->ClearSetting(old);
    }
    if (MessageManager* messages = MessageManager::Instance().Get()) {
        messages->CreateMessage(FlashSalePopup::kMessageType, sale);
    }
}

bool FlashSaleMgr::HasActiveSale() const {
    return m_ActiveSale && m_ActiveSale->EndTimestamp >= DeviceNowMillis();
}

void FlashSaleMgr::ExecuteDebugBulletin() {
    TriggerDebugBulletin(debugSalesBulletin, kDebugSaleMinutes);
}

void FlashSaleMgr::TriggerDebugBulletin(std::string_view json, int32_t minutes) {
    std::shared_ptr<SalesBulletin> sale = ReadSale<SalesBulletin>(json);
    BulletinManager* bulletins = BulletinManager::Instance().Get();
    if (!sale || !bulletins) return;
    engine::Log::Info("[FlashSalePopup] Triggering debug sale");
    // OnBulletin ignores a sale whose Identifier it already holds, so the random number lets a
    // repeated trigger count as new.
    sale->Identifier = fmt::format("Test Bulletin:{}", engine::Random::Global().Next());
    sale->StartTimestamp = 0;
    // For the debug command this is 3 * 60'000 = 180'000 ms.
    sale->TimeWindow = static_cast<int32_t>(minutes * kMillisecondsPerMinute);
    sale->EndTimestamp = DeviceNowMillis() + sale->TimeWindow;
    bulletins->HandleBulletins({sale});
}

}  // namespace game
