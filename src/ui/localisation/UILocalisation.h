#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

namespace game {

/// Fills the label beside it with the text of a key each time it is enabled, and gives it the language's font and
/// font scale.
class UILocalisation final : public engine::Component {
    DESCRIBED(UILocalisation);

public:
    void OnCreated() override;
    void OnEnabled() override;

    /// Sets the key and fills the label with its text.
    void SetID(std::string_view id);

    // Authored.
    std::string m_Id;
    /// The label's text is its own; only the font is adapted.
    bool m_notLocalised = false;

private:
    void CheckFontSize();

    engine::Ref<engine::Label> m_Label;
    int32_t m_OriginalSize = 0;
};

}  // namespace game
