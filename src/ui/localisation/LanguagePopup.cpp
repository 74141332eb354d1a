/*
 * Fills a table with one cloned row for each offered language and stores the one that is picked.
 * The rows are built anew at each showing, and each row's button carries its own language code to
 * SwitchLanguage. That hides the list, shows a message and writes the setting that
 * LocalisationManager reads when it looks for its language.
 */
#include "ui/localisation/LanguagePopup.h"

#include <string>

#include "core/scene/Generic.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Table.h"
#include "ui/lists/BKGrid.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(LanguagePopup, UIScreen) {
    FIELD(m_table);
    FIELD(m_languageRowTemplate);
    METHOD(SwitchLanguage);
}

void LanguagePopup::ShowMenu_InvokeNextFrame() {
    engine::Table* table = m_table.Get();
    engine::SceneObject* rowTemplate = m_languageRowTemplate.Get();
    if (!table || !rowTemplate) return;
    // Rows of an earlier showing go first, or the list would hold each language twice.
    Generic::DestroyChildren(table->GetSceneObject());

    // The click handlers hold this reference instead of a bare pointer, so a click after the popup
    // is gone does nothing.
    engine::Ref<LanguagePopup> self(this);
    for (auto code = kLanguages.rbegin(); code != kLanguages.rend(); ++code) {
        engine::Ref<engine::SceneObject> row =
            rowTemplate->Clone(engine::Ref<engine::SceneObject>(&table->GetSceneObject()));
        if (auto* label = row->FindComponentInChildren<engine::Label>(true)) {
            // The code is part of the text key: pt_br reads Language_pt_br.
            label->SetText(LocalisationManager::Text("Language_" + std::string(*code)));
        }
        if (auto* button = row->FindComponentInChildren<engine::Button>(true)) {
            const std::string language(*code);
            engine::BoundAction::Add(button->onClick, engine::BoundAction([self, language] {
                                         if (LanguagePopup* popup = self.Get()) popup->SwitchLanguage(language);
                                     }));
        }
        Generic::ObjectAttach(row->GetTransform(), table->GetTransform());
    }
    // Laid out once all the rows are attached, and before the grid resets its scroll position, so
    // that the reset meets the finished layout.
    table->Reposition();
    if (BKGrid* grid = table->GetSceneObject().GetComponent<BKGrid>().Get()) grid->ResetPosition();
}

void LanguagePopup::SwitchLanguage(std::string_view lang) {
    HideMenu();
    if (Message* box = Message::Instance().Get()) {
        box->DisplaySimpleMessage(LocalisationManager::Text("Language"), LocalisationManager::Text("Language_Reset"),
                                  {});
    }
    engine::World::Get().GetSettings().SetText(LocalisationManager::kLanguageSettingKey, lang);
}

}  // namespace game
