/*
 * Announces the rewards earned in a run, then lists and grants them. DisplayRewards holds the
 * packs in m_Rewards and opens a message box; confirming it shows the panel and runs
 * _DisplayRewards, which builds the tiles, adds up the totals and passes each reward to
 * ChallengeManager. Granting therefore happens while the list is built, and the claim button just
 * closes the panel. Tiles are destroyed before a new build and again when the component is
 * disabled.
 */
#include "meta/challenges/ChallengeRewardScreen.h"

#include <fmt/format.h>

#include "backend/challenges/ChallengeMessages.h"
#include "core/scene/Generic.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "meta/challenges/ChallengeManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(ChallengeRewardScreen, engine::Component) {
    FIELD(m_RewardsGrid);
    FIELD(m_RewardTileTemplate);
    FIELD(m_ClaimButton);
    METHOD(_ClaimButtonPressed);
}

namespace {

// The kind completes the widget name, so "Coins" looks up "ManagedLabel RewardTotal Coins"; a
// panel without that label is skipped.
void SetTotal(UI& ui, std::string_view kind, int32_t total) {
    if (engine::Label* label = ui.GetLabel(fmt::format("ManagedLabel RewardTotal {}", kind))) {
        label->SetText(std::to_string(total));
    }
}

}  // namespace

ChallengeRewardScreen* ChallengeRewardScreen::Find() {
    if (ChallengeRewardScreen* screen = Instance().Get()) return screen;
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(kPanelName) : nullptr;
    return panel ? panel->GetSceneObject().GetComponent<ChallengeRewardScreen>().Get() : nullptr;
}

void ChallengeRewardScreen::DisplayRewards(std::vector<ChallengeRewardTile::DataPack> rewards) {
    ChallengeRewardScreen* screen = Find();
    if (!screen) return;
    // Read before the move below, as `rewards` can't be relied on afterwards.
    const size_t count = rewards.size();
    screen->m_Rewards = std::move(rewards);
    std::string text =
        LocalisationManager::Text(count == 1 ? "Challenge_GoalsUnlocked_Single" : "Challenge_GoalsUnlocked_Multiple");
    // Puts the count in place of each '#', so with 3 rewards "# goals" reads "3 goals". The loop
    // ends because the inserted digits never contain a '#'.
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#')) {
        text.replace(at, 1, std::to_string(count));
    }
    if (Message* box = Message::Instance().Get()) {
        box->DisplaySimpleMessage(LocalisationManager::Text("GoalRewards"), text,
                                  [] { RewardsNotificationCallback(); });
    }
}

void ChallengeRewardScreen::RewardsNotificationCallback() {
    UI* ui = UI::Instance().Get();
    if (ui) ui->DisplayPanel(kPanelName, true);
    // The screen is looked up again instead of being captured when the box opened, so one
    // destroyed in the meantime is not touched.
    if (ChallengeRewardScreen* screen = Find()) screen->_DisplayRewards();
}

void ChallengeRewardScreen::_DisplayRewards() {
    using RewardType = ChallengeManager::ChallengeRewardType;
    m_CoinTotal = m_GemTotal = m_BoardTotal = m_BoostTotal = 0;
    DestroyTiles();
    engine::Grid* grid = m_RewardsGrid.Get();
    ChallengeManager* manager = ChallengeManager::Instance().Get();
    for (size_t i = 0; i < m_Rewards.size(); ++i) {
        const ChallengeRewardTile::DataPack& data = m_Rewards[i];
        // A pack without a reward gets no tile, yet the tile names keep the pack's index: if pack
        // 1 is skipped, RewardTile_0 is followed by RewardTile_2.
        if (!data.m_Reward) continue;
        engine::Ref<engine::SceneObject> tile;
        // Without a template or grid there is no tile, but the reward below is still totalled and
        // collected.
        if (m_RewardTileTemplate && grid) {
            tile = m_RewardTileTemplate->Clone(engine::Ref<engine::SceneObject>(&grid->GetSceneObject()));
            tile->SetName(fmt::format("RewardTile_{}", i));
            Generic::ObjectAttach(tile->GetTransform(), grid->GetTransform());
        }
        TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward& reward = *data.m_Reward;
        // A type text that names no kind matches none of the comparisons, so it adds to no total;
        // the reward is still passed to CollectReward.
        const auto type = engine::EnumFromString<RewardType>(reward.m_RewardType.value_or(""));
        if (type == RewardType::Coins) m_CoinTotal += reward.m_RewardValue;
        if (type == RewardType::Gems) m_GemTotal += reward.m_RewardValue;
        if (type == RewardType::Skateboards) m_BoardTotal += reward.m_RewardValue;
        if (type == RewardType::Boosts) m_BoostTotal += reward.m_RewardValue;
        if (manager) manager->CollectReward(reward);
        if (ChallengeRewardTile* row = tile ? tile->GetComponent<ChallengeRewardTile>().Get() : nullptr)
            row->Init(data);
    }
    if (grid) {
        grid->Reposition();
        if (engine::ScrollView* view = grid->GetSceneObject().GetComponentInParent<engine::ScrollView>().Get()) {
            view->ResetPosition();
        }
    }
    if (UI* ui = UI::Instance().Get()) {
        SetTotal(*ui, "Coins", m_CoinTotal);
        SetTotal(*ui, "Gems", m_GemTotal);
        SetTotal(*ui, "Boards", m_BoardTotal);
        SetTotal(*ui, "Boosts", m_BoostTotal);
    }
    if (engine::Button* claim = m_ClaimButton.Get()) {
        // The handler keeps a Ref and tests it at each click, since a raw `this` could outlive the
        // screen.
        const engine::Ref<ChallengeRewardScreen> self(this);
        claim->SetOnClick([self] {
            if (ChallengeRewardScreen* screen = self.Get()) screen->_ClaimButtonPressed();
        });
    }
    // Emptied so that a second call can't grant the same rewards again. The tiles are unaffected
    // because Init copied each pack.
    m_Rewards.clear();
}

void ChallengeRewardScreen::_ClaimButtonPressed() {
    if (UI* ui = UI::Instance().Get()) ui->DisplayPanel(kPanelName, false);
}

void ChallengeRewardScreen::OnDisabled() {
    DestroyTiles();
}

void ChallengeRewardScreen::DestroyTiles() {
    if (engine::Grid* grid = m_RewardsGrid.Get()) Generic::DestroyChildren(grid->GetSceneObject());
}

}  // namespace game
