#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"

namespace game::TamNetClient::Rumblerun2::GameBulletins {
class PushSalesBulletin;
}

namespace game {

/// Holds the one push sale: it runs to the bulletin's own end and is offered at each start until the player has
/// closed it once.
class PushSaleMgr final : public SingletonComponent<PushSaleMgr> {
    DESCRIBED(PushSaleMgr);

public:
    using PushSalesBulletin = TamNetClient::Rumblerun2::GameBulletins::PushSalesBulletin;

    static constexpr std::string_view kSaleKey = "PushSale";
    static constexpr std::string_view kLastSeenKey = "PushSale LastSeen";

    /// Restores the stored sale and queues it again unless it was closed or has ended.
    void OnStarted() override;
    void OnBulletin(const std::shared_ptr<PushSalesBulletin>& sale);
    /// The player has closed the popup of the active sale.
    void MarkAsSeen();

    void ExecuteDebugBulletin();
    void TriggerDebugBulletin(std::string_view json, int32_t minutes, bool randomId);

    const std::shared_ptr<PushSalesBulletin>& activeSale() const { return m_ActiveSale; }

    std::string lastSeenIdentifier;
    // Authored, debug only.
    std::string debugSalesBulletin;

private:
    std::shared_ptr<PushSalesBulletin> m_ActiveSale;
};

}  // namespace game
