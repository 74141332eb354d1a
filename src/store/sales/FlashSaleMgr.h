#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"

namespace game::TamNetClient::Rumblerun2::GameBulletins {
class SalesBulletin;
}

namespace game {

/// Holds the one flash sale: a window that opens when the sale first reaches this device, kept across restarts,
/// offered through the popup queue and the main menu's sale tile.
class FlashSaleMgr final : public SingletonComponent<FlashSaleMgr> {
    DESCRIBED(FlashSaleMgr);

public:
    using SalesBulletin = TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

    static constexpr std::string_view kActiveSaleKey = "ActiveFlashSaleV2";
    /// Keys of an older format, deleted whenever a new sale is stored.
    static constexpr std::string_view kOldKeys[] = {"ActiveFlashSale", "ActiveFlashSaleExpiry", "FlashSaleStartTime"};

    /// Restores a stored sale into the popup; the main menu's tile offers it.
    void OnStarted() override;
    /// An account that was never converted holds no sale of the current format.
    void CheckForInvalidPrefs();
    /// Starts the sale's window on its first arrival and queues its popup.
    void OnBulletin(const std::shared_ptr<SalesBulletin>& sale);
    /// A sale is held and has not ended.
    bool HasActiveSale() const;

    void ExecuteDebugBulletin();
    void TriggerDebugBulletin(std::string_view json, int32_t minutes);

    const std::shared_ptr<SalesBulletin>& activeSale() const { return m_ActiveSale; }

    // Authored, debug only.
    std::string debugSalesBulletin;

private:
    std::shared_ptr<SalesBulletin> m_ActiveSale;
};

}  // namespace game
