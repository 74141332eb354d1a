#include "ui/messages/SaveNoticeBox.h"

#include <algorithm>

#include "engine/reflect/Describe.h"
#include "engine/scene/World.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(SaveNoticeBox, engine::Component) {}

std::string_view SaveNoticeBox::TextKey(engine::SaveNotice notice) {
    switch (notice) {
        case engine::SaveNotice::Restored:
            return "Save_Restored";
        case engine::SaveNotice::Restarted:
            return "Save_Restarted";
        case engine::SaveNotice::Unwritable:
            return "Save_Unwritable";
        case engine::SaveNotice::Rewritten:
            return "Save_Rewritten";
    }
    return "Save_Unwritable";
}

void SaveNoticeBox::OnFrame() {
    for (const engine::SaveNotice notice : engine::World::Get().GetSettings().TakeNotices()) {
        // A disk that fails, recovers and fails again while the box waits says the same thing once.
        if (std::ranges::find(m_Waiting, notice) == m_Waiting.end()) m_Waiting.push_back(notice);
    }
    if (m_Waiting.empty()) return;
    // On the main menu only: never over a run, and never over another box.
    const GameController* controller = GameController::Instance().Get();
    if (!controller || controller->state() != GameController::State::MainMenu) return;
    Message* box = Message::Instance().Get();
    if (!box || box->IsScreenActive()) return;
    box->DisplaySimpleMessage(LocalisationManager::Text(kTitleKey),
                              LocalisationManager::Text(TextKey(m_Waiting.front())), {});
    m_Waiting.erase(m_Waiting.begin());
}

}  // namespace game
