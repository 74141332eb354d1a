#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class Label;

/// Which characters a text input takes on its own.
enum class InputValidation : uint8_t { None, Integer, Float, Alphanumeric, Name };

/// A field the player types into. A tap gives it the focus; typed text and editing keys then reach it through the
/// widget system. Its label shows the value (or the default text), with a caret while focused. A character filter
/// may refuse or replace each typed character.
class TextInput : public Component, public PointerHandler {
    DESCRIBED(TextInput);

public:
    /// The input whose change, submit or focus list is running, or none.
    static TextInput* Current() { return s_Current.Get(); }
    /// Called for each typed character with the value and the place it goes: returns the character to take, or 0
    /// to refuse it.
    using CharacterFilter = std::function<char32_t(std::string_view value, int position, char32_t character)>;

    const std::string& GetValue() const { return m_Value; }
    /// Sets the value (cut to the character limit) and runs the change list when it changed.
    void SetValue(std::string_view value);
    /// Characters, not bytes.
    int GetCursor() const { return m_Cursor; }
    void SetCursor(int position);
    bool IsSelected() const { return m_Selected; }
    /// Takes or gives up the keyboard focus.
    void SetSelected(bool selected);
    void SetLabel(Ref<Label> label);
    void SetCharacterLimit(int limit) { m_CharacterLimit = std::max(limit, 0); }
    void SetValidation(InputValidation validation) { m_Validation = validation; }
    void SetDefaultText(std::string_view text);
    void SetCharacterFilter(CharacterFilter filter) { m_Filter = std::move(filter); }

    /// Typed characters as UTF-8, put in at the cursor.
    void Insert(std::string_view text);

    std::vector<BoundAction> onChange;
    std::vector<BoundAction> onSubmit;
    /// Runs when the input loses the focus.
    std::vector<BoundAction> onFocusLost;

    void OnPointerClick() override { SetSelected(true); }
    void OnPointerSelect(bool selected) override;
    void OnTextInput(std::string_view text) override { Insert(text); }
    void OnKey(EditKey key) override;
    void OnCreated() override;
    void OnDisabled() override;

private:
    char32_t Validate(const std::u32string& value, int position, char32_t character) const;
    void UpdateLabel();
    void Changed();
    void Fire(std::vector<BoundAction>& list);

    Ref<Label> m_Label;
    std::string m_Value;
    std::string m_DefaultText;
    int m_CharacterLimit = 0;
    InputValidation m_Validation = InputValidation::None;
    bool m_HideInput = false;
    CharacterFilter m_Filter;
    int m_Cursor = 0;
    bool m_Selected = false;

    static inline Ref<TextInput> s_Current;
};

}  // namespace engine
