/*
 * Shows a list of missions as a stack of cards, the first on top, and runs the skip dialogue. Init
 * rebuilds all the cards; PopTop and PushNew change the stack by one and animate it. Cards aren't
 * stored in a member: they are children found by the name CardName gives them, so mission names
 * must differ within a stack. A skip goes from the card's button through SkipMission and
 * _ConfirmSkip to OnSkipConfirmed, with m_SkippingMission carrying the choice between them.
 */
#include "meta/missions/MissionGroupDisplay.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/scene/Generic.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionCard.h"
#include "meta/missions/MissionManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UIBase.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(MissionGroupDisplay, engine::Component) {
    FIELD(m_MissionCardTemplate);
    FIELD(m_VisibleLimit);
    FIELD(m_Spacing);
    FIELD(m_DarkenScale);
    FIELD(m_AnimDelayOffset);
    FIELD(m_ForceComplete);
}

namespace {

constexpr std::string_view kSkipIcon = "Icon_Graphic_Mission1";

// CreateTile names the object with this and CardOf searches for it, so both must use the same
// form.
std::string CardName(const Mission& mission) {
    return "Mission_" + mission.m_Name;
}

// The stack grows down the screen: the negative of the UI's up axis.
glm::vec3 Down(int places, int spacing) {
    return {0, -static_cast<float>(places * spacing), 0};
}

}  // namespace

void MissionGroupDisplay::Init(std::span<const MissionPtr> missions, bool allowSkip, bool animate) {
    // The full list must be in place before the first card is made, because card depth and the
    // last visible index depend on its size.
    m_Missions.assign(missions.begin(), missions.end());
    m_AllowSkip = allowSkip;
    DestroyCards();
    for (size_t i = 0; i < m_Missions.size(); ++i) {
        if (MissionCard* card = CreateTile(m_Missions[i], static_cast<int>(i))) {
            UpdateCardPosition(*card, static_cast<int>(i), true, animate);
        }
    }
}

void MissionGroupDisplay::DestroyCards() {
    std::vector<MissionCard*> cards;
    GetSceneObject().GetComponentsInChildren(cards, true);
    for (MissionCard* card : cards) {
        engine::SceneObject& object = card->GetSceneObject();
        object.SetActive(false);
        // Detaching first takes the old card out of the child search, so CardOf can't return it in
        // place of a new card with the same name.
        object.SetParent({});
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&object));
    }
}

MissionCard* MissionGroupDisplay::CreateTile(const MissionPtr& mission, int index) {
    if (!mission || !m_MissionCardTemplate) return nullptr;
    engine::Ref<engine::SceneObject> object =
        m_MissionCardTemplate->Clone(engine::Ref<engine::SceneObject>(&GetSceneObject()));
    Generic::ObjectAttach(object->GetTransform(), GetTransform());
    object->SetName(CardName(*mission));
    MissionCard* card = object->GetComponent<MissionCard>().Get();
    if (!card) return nullptr;
    // Three missions get depths 3, 2 and 1, which puts the first card in front.
    card->SetDepth(static_cast<int>(m_Missions.size()) - index);
    engine::Callback<> skip;
    if (m_AllowSkip) {
        const engine::Ref<MissionGroupDisplay> self(this);
        // The action reaches the display through a Ref and does nothing if that yields none when
        // the button is pressed.
        skip = [self, mission] {
            if (MissionGroupDisplay* display = self.Get()) display->SkipMission(mission);
        };
    }
    card->Init(mission, skip, m_ForceComplete);
    card->SetCardOnTop(index == 0);
    // Cards past the limit are created but hidden; UpdateCardPosition activates them when they
    // move up.
    object->SetActive(index < m_VisibleLimit);
    return card;
}

// Places the card for its index, with shade, depth, position and alpha. Every card starts two
// places below its rest position: with a spacing of 40, place 1 slides from y = -120 to y = -40.
void MissionGroupDisplay::UpdateCardPosition(MissionCard& card, int index, bool creation, bool animated) {
    const int limit = std::max(m_VisibleLimit, 1);
    // Cards beyond the limit share the last visible place: with a limit of 3, index 4 rests at
    // place 2. Raising the limit to at least 1 keeps the clamp range valid and the division below
    // from hitting zero.
    const int place = std::clamp(index, 0, limit - 1);
    const int count = static_cast<int>(m_Missions.size());
    // With a scale of 0.6 and a limit of 3, places 0, 1 and 2 are darkened by 0, 0.2 and 0.4.
    card.Darken(m_DarkenScale * static_cast<float>(place) / static_cast<float>(limit));
    card.SetDepth(count - index);
    const glm::vec3 start = Down(place + 2, m_Spacing);
    card.SetPosition(start);
    if (index < m_VisibleLimit && !card.GetSceneObject().IsActiveSelf()) card.GetSceneObject().SetActive(true);
    const glm::vec3 rest = Down(place, m_Spacing);
    // The lowest visible card has the longest delay, so its arrival stands for the end of the
    // slide. With a limit of 3 and two missions, that is index 1.
    const bool lastVisible = index == std::min(m_VisibleLimit, count) - 1;
    const engine::Ref<MissionGroupDisplay> self(this);
    engine::Callback<> finished;
    if (lastVisible) {
        finished = [self] {
            if (MissionGroupDisplay* display = self.Get()) display->SlideFinished();
        };
    }
    if (animated) {
        // An offset of 0.1 staggers the places by 0, 0.1 and 0.2, from the top down.
        const float delay = m_AnimDelayOffset * static_cast<float>(place);
        card.TweenPosition(start, rest, delay, finished);
        // A new card fades in from 0, while -1 makes TweenAlpha go on from the card's present
        // alpha.
        const float from = creation || index > m_VisibleLimit ? 0.0f : -1.0f;
        card.TweenAlpha(from, 1, delay);
        return;
    }
    card.SetPosition(rest);
    card.SetAlpha(1);
    // Without animation the finish action runs at once, so SlideFinished is reached on this path
    // too.
    if (finished) finished();
}

void MissionGroupDisplay::PopTop() {
    if (m_Missions.empty()) return;
    // The top card is looked up through the first mission, so this must come before the erase.
    if (MissionCard* top = TopCard()) UIBase::DestroyItemKit(&top->GetSceneObject());
    m_Missions.erase(m_Missions.begin());
    for (size_t i = 0; i < m_Missions.size(); ++i) {
        if (MissionCard* card = CardOf(*m_Missions[i])) UpdateCardPosition(*card, static_cast<int>(i), false, true);
    }
    // The next card was created as a waiting one, with its goal, bar and skip button off; this
    // turns them on.
    if (MissionCard* top = TopCard()) top->SetCardOnTop(true);
}

void MissionGroupDisplay::PushNew(const MissionPtr& mission) {
    if (!mission) return;
    // Added before the card is made, since CreateTile derives the depth from the list's size.
    m_Missions.push_back(mission);
    const int index = static_cast<int>(m_Missions.size()) - 1;
    if (MissionCard* card = CreateTile(mission, index)) UpdateCardPosition(*card, index, true, true);
}

// Searches direct children only and returns the first match, or none.
MissionCard* MissionGroupDisplay::CardOf(const Mission& mission) const {
    const std::string name = CardName(mission);
    for (size_t i = 0; i < GetSceneObject().GetChildCount(); ++i) {
        engine::SceneObject& child = GetSceneObject().GetChild(i);
        if (child.GetName() == name) return child.GetComponent<MissionCard>().Get();
    }
    return nullptr;
}

MissionCard* MissionGroupDisplay::TopCard() const {
    const MissionPtr top = GetTopMission();
    return top ? CardOf(*top) : nullptr;
}

MissionGroupDisplay::MissionPtr MissionGroupDisplay::GetTopMission() const {
    return m_Missions.empty() ? nullptr : m_Missions.front();
}

// Skipping.

void MissionGroupDisplay::SkipMission(const MissionPtr& mission) {
    // A mission may complete after its card was drawn, so this is tested at the press and not only
    // when the button is set up.
    if (!mission || mission->IsComplete()) return;
    m_SkippingMission = mission;
    _ConfirmSkip();
}

void MissionGroupDisplay::_ConfirmSkip() {
    Message* box = Message::Instance().Get();
    if (!box) return;
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    MissionManager* manager = MissionManager::Instance().Get();
    // Read each time the dialogue opens, so a repeated confirmation shows the current cost.
    const int32_t cost = manager ? manager->CurrentCost() : 0;
    const std::string title = texts ? texts->GetLocalisation("Missions_SkipMission") : "Missions_SkipMission";
    // The cost grouped as prices are: "1,600 coins".
    const std::string text = texts ? texts->FormatLocalisation("Missions_SkipMissionConfirm", texts->FormatNumber(cost))
                                   : fmt::format("Missions_SkipMissionConfirm {}", cost);
    const engine::Ref<MissionGroupDisplay> self(this);
    box->DisplayYesNoMessage(
        title, text,
        [self] {
            if (MissionGroupDisplay* display = self.Get()) display->OnSkipConfirmed();
        },
        {}, kSkipIcon);
}

void MissionGroupDisplay::OnSkipConfirmed() {
    MissionManager* manager = MissionManager::Instance().Get();
    // The mission and the manager are checked again because the answer arrives later than the
    // question.
    if (!m_SkippingMission || !manager) return;
    const engine::Ref<MissionGroupDisplay> self(this);
    // After coins were bought from the need-more popup, the skip is confirmed again.
    MissionPtr replacement = manager->SkipMission(m_SkippingMission, [self] {
        if (MissionGroupDisplay* display = self.Get()) display->_ConfirmSkip();
    });
    // No replacement means no skip took place. m_SkippingMission is kept, because the repeated
    // confirmation comes back through this method and needs it.
    if (!replacement) return;
    // Pop before push keeps the order: skipping A in [A, B, C] with D as replacement shows [B, C,
    // D], the same order MissionGroup::PushMission produces.
    PopTop();
    m_SkippingMission = nullptr;
    PushNew(replacement);
}

}  // namespace game
