#pragma once
#include <memory>
#include <vector>

#include "meta/social/SocialPageBase.h"

namespace game {

namespace TamNetClient::Rumblerun2::Gifting {
class GiftBulletin;
}

class GiftListTile;

/// The gifts page of the social menu: the gifts that friends sent, one row each; a row opens its gift on the gift
/// box page. The list is the bulletin manager's own, so a gift opened here leaves it there too.
class GiftsSocialPage final : public SocialPageBase {
    DESCRIBED(GiftsSocialPage);

public:
    using GiftBulletin = TamNetClient::Rumblerun2::Gifting::GiftBulletin;
    using GiftList = std::vector<std::shared_ptr<GiftBulletin>>;

    /// The bulletin manager's gift list, after each routed reply.
    void SetGifts(GiftList* bulletins);
    void OnConnected() override;
    void OnDisabled() override;
    void OnCollect(const engine::Ref<GiftListTile>& tile, const std::shared_ptr<GiftBulletin>& gift);
    void _GiftOpenCallback(bool didOpen);
    void Beg() {}

    engine::Ref<engine::SceneObject> m_NoGifts;
    float m_RepositionOffset = 0;

private:
    GiftList* m_GiftsOutstanding = nullptr;
    bool m_BulletinsArrived = false;
    bool m_ShouldRegenerate = true;
    engine::Ref<GiftListTile> m_ActiveGiftingTile;
    std::shared_ptr<GiftBulletin> m_ActiveGift;
};

}  // namespace game
