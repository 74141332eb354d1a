/*
 * Adapts the label's font and size once on creation, then fills in the key's text on each enable
 * unless the label keeps its own. Both steps use the label reference taken at creation.
 */
#include "ui/localisation/UILocalisation.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(UILocalisation, engine::Component) {
    FIELD(m_Id);
    FIELD(m_notLocalised);
    METHOD(SetID);
}

void UILocalisation::OnCreated() {
    m_Label = GetSceneObject().GetComponent<engine::Label>();
    engine::Label* label = m_Label.Get();
    if (!label) return;
    if (const LocalisationManager* manager = LocalisationManager::Instance().Get()) {
        const auto& keep = manager->doNotOverride;
        const bool kept = std::find(keep.begin(), keep.end(), label->GetFont()) != keep.end();
        if (!kept && manager->referenceFont) label->SetFont(manager->referenceFont);
    }
    m_OriginalSize = label->GetFontSize();
    CheckFontSize();
}

void UILocalisation::CheckFontSize() {
    const LocalisationManager* manager = LocalisationManager::Instance().Get();
    engine::Label* label = m_Label.Get();
    if (!manager || !label) return;
    // Scales the size stored at creation, not the current one, so repeated calls do not compound:
    // 20 at 1.5 stays 30. A result of 0 leaves the label unchanged.
    const int32_t scaled = manager->GetScaledFontSize(m_OriginalSize);
    if (scaled != 0 && scaled != label->GetFontSize()) label->SetFontSize(scaled);
}

void UILocalisation::OnEnabled() {
    if (!m_notLocalised) SetID(m_Id);
}

void UILocalisation::SetID(std::string_view id) {
    // Stored before the label check, so a key set before creation is still shown on enable.
    m_Id = std::string(id);
    engine::Label* label = m_Label.Get();
    if (!label) return;
    const LocalisationManager* manager = LocalisationManager::Instance().Get();
    label->SetText(manager ? manager->GetLocalisation(m_Id) : LocalisationManager::MissingText(m_Id));
}

}  // namespace game
