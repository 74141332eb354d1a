/*
 * Lists outstanding gifts as rows cloned from a template and removes each one once it is opened.
 * SetGifts and a successful opening both lead to OnConnected, which shows either the empty notice
 * or freshly built rows. A click goes through OnCollect to the gift box page, whose callback
 * reports whether the gift was opened. The gift list is shared by pointer, while
 * m_ShouldRegenerate decides whether rows are rebuilt.
 */
#include "meta/gifts/GiftsSocialPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/bulletins/GameBulletins.h"
#include "engine/scene/SceneObject.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgeManager.h"
#include "meta/gifts/GiftBoxPage.h"
#include "meta/gifts/GiftListTile.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

DESCRIBE(GiftsSocialPage, SocialPageBase) {
    FIELD(m_NoGifts);
    FIELD(m_RepositionOffset);
    METHOD(Beg);
}

void GiftsSocialPage::SetGifts(GiftList* bulletins) {
    // Only the pointer is kept, so the list must outlive its use here, and edits made by this page
    // reach its owner.
    m_GiftsOutstanding = bulletins;
    m_BulletinsArrived = true;
    if (GetSceneObject().IsActiveInHierarchy()) OnConnected();
}

void GiftsSocialPage::OnConnected() {
    SocialPageBase::OnConnected();
    engine::SceneObject* noGifts = m_NoGifts.Get();
    // No reply yet and an empty list are treated alike: the notice is shown and old rows go.
    if (!m_BulletinsArrived || !m_GiftsOutstanding || m_GiftsOutstanding->empty()) {
        if (noGifts) noGifts->SetActive(true);
        DestroyRows();
    } else if (m_ShouldRegenerate) {
        if (noGifts) noGifts->SetActive(false);
        DestroyRows();
        engine::SceneObject* parent = RowParent();
        engine::SceneObject* rowTemplate = m_ListTemplate.Get();
        const engine::Ref<GiftsSocialPage> self(this);
        int32_t made = 0;
        // A copy of the handles: opening a gift edits the shared list, not the rows being made now.
        const GiftList gifts = *m_GiftsOutstanding;
        for (size_t i = 0; i < gifts.size() && parent && rowTemplate; ++i) {
            engine::Ref<engine::SceneObject> row = rowTemplate->Clone(engine::Ref<engine::SceneObject>(parent));
            // Names count from 0 on each rebuild, and the badge takes the same name. Of three
            // gifts the last is GiftEntry_2; once one is opened, the remaining two become
            // GiftEntry_0 and GiftEntry_1.
            row->SetName(fmt::format("GiftEntry_{}", i));
            if (BadgeComponent* badge = row->FindComponentInChildren<BadgeComponent>(true)) {
                badge->BadgeIdentifier = row->GetName();
            }
            row->SetActive(true);
            GiftListTile* tile = row->FindComponentInChildren<GiftListTile>(true);
            if (!tile) continue;
            const engine::Ref<GiftListTile> tileRef(tile);
            const std::shared_ptr<GiftBulletin>& gift = gifts[i];
            // The page and tile are captured as handles that may turn empty, but the gift as a
            // copied shared pointer, so it lives as long as the handler.
            tile->Init(gift, [self, tileRef, gift] {
                if (GiftsSocialPage* page = self.Get()) page->OnCollect(tileRef, gift);
            });
            ++made;
        }
        if (made > 0) {
            if (engine::SceneObject* drag = m_DragControll.Get()) drag->SetActive(true);
        }
        m_ShouldRegenerate = false;
    }
    RepositionRows(m_RepositionOffset);
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->CreateGiftBadges();
    if (BadgeManager* badges = BadgeManager::Instance().Get()) {
        if (UI* ui = UI::Instance().Get()) badges->RefreshBadgesForScreen(ui->GetPanel("InnerSocialMenu"));
        badges->RefreshBadgesForScreen(OwnPanel());
    }
}

void GiftsSocialPage::OnDisabled() {
    // Makes the next OnConnected build the rows anew from the current list.
    m_ShouldRegenerate = true;
    SocialPageBase::OnDisabled();
}

void GiftsSocialPage::OnCollect(const engine::Ref<GiftListTile>& tile, const std::shared_ptr<GiftBulletin>& gift) {
    // Remembered before the page opens, because the callback receives only a bool and needs to
    // know which row and gift it concerns.
    m_ActiveGiftingTile = tile;
    m_ActiveGift = gift;
    GiftBoxPage* page = GiftBoxPage::Instance().Get();
    if (!page) return;
    const engine::Ref<GiftsSocialPage> self(this);
    page->ShowMenu(gift, [self](bool didOpen) {
        if (GiftsSocialPage* gifts = self.Get()) gifts->_GiftOpenCallback(didOpen);
    });
}

void GiftsSocialPage::_GiftOpenCallback(bool didOpen) {
    // A gift that was not opened keeps its row and its place in the list.
    if (!didOpen) return;
    if (GiftListTile* tile = m_ActiveGiftingTile.Get()) {
        engine::SceneObject& row = tile->GetSceneObject();
        row.SetActive(false);
        // Detached as well as destroyed, so the row is no longer among the parent's children when
        // the rows are rebuilt below.
        row.SetParent({}, false);
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&row));
    }
    if (m_GiftsOutstanding) {
        // Matched by pointer, not by identifier; a gift that is no longer listed is skipped.
        auto found = std::find(m_GiftsOutstanding->begin(), m_GiftsOutstanding->end(), m_ActiveGift);
        if (found != m_GiftsOutstanding->end()) m_GiftsOutstanding->erase(found);
    }
    // Must be set before OnConnected, which otherwise leaves the remaining rows unbuilt. If that
    // was the last gift, the empty notice appears instead.
    m_ShouldRegenerate = true;
    OnConnected();
    m_ActiveGiftingTile = {};
    m_ActiveGift.reset();
}

}  // namespace game
