/*
 * Keeps an editable line of text and shows it, with caret, mask or default text, through a label.
 * The value is stored as UTF-8, but edits decode it to code points, which is also what the cursor
 * and the character limit count. Insert and OnKey change the value and end in Changed, which
 * refreshes the label before onChange runs. Selection is requested from the UISystem, while
 * m_Selected follows in OnPointerSelect. While a list runs, s_Current names the input that fired
 * it.
 */
#include "engine/widgets/TextInput.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE_ENUM(InputValidation, None, Integer, Float, Alphanumeric, Name);

DESCRIBE(TextInput, Component) {
    FIELD(m_Label);
    FIELD(m_Value);
    FIELD(m_DefaultText);
    FIELD(m_CharacterLimit);
    FIELD(m_Validation);
    FIELD(m_HideInput);
    FIELD(onChange);
    FIELD(onSubmit);
    FIELD(onFocusLost);
    METHOD(GetValue);
    METHOD_AS(SetValue, void(TextInput::*)(std::string_view));
}

namespace {
constexpr char32_t kCaret = U'|';
constexpr char32_t kHidden = U'*';

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
}  // namespace

// Applies the character limit but neither Validate nor the filter, so code can set text that a
// user could not type.
void TextInput::SetValue(std::string_view value) {
    std::u32string characters = DecodeUtf8(value);
    if (m_CharacterLimit > 0 && characters.size() > static_cast<size_t>(m_CharacterLimit)) {
        characters.resize(static_cast<size_t>(m_CharacterLimit));
    }
    const std::string cut = EncodeUtf8(characters);
    // Compared after the cut: with a limit of 3 and the value "abc", setting "abcdef" changes
    // nothing and fires nothing.
    if (cut == m_Value) return;
    m_Value = cut;
    // A shorter value may end before the old cursor, which must not point past the end.
    m_Cursor = std::min(m_Cursor, static_cast<int>(characters.size()));
    Changed();
}

void TextInput::SetCursor(int position) {
    m_Cursor = std::clamp(position, 0, static_cast<int>(DecodeUtf8(m_Value).size()));
    UpdateLabel();
}

void TextInput::SetSelected(bool selected) {
    UISystem& ui = UISystem::Get();
    if (selected) {
        ui.SetSelectedObject(&GetSceneObject());
    } else if (ui.GetSelectedObject() == &GetSceneObject()) {
        ui.SetSelectedObject(nullptr);
    }
}

void TextInput::SetLabel(Ref<Label> label) {
    m_Label = label;
    UpdateLabel();
}

void TextInput::SetDefaultText(std::string_view text) {
    m_DefaultText = text;
    UpdateLabel();
}

// Returns the character to insert, possibly with its case changed, or 0 to refuse it. `value` is
// the text before the insertion and `position` the index the character would take.
char32_t TextInput::Validate(const std::u32string& value, int position, char32_t character) const {
    switch (m_Validation) {
        case InputValidation::None:
            return character;
        case InputValidation::Integer:
            if (IsDigit(character)) return character;
            return character == '-' && position == 0 && value.find(U'-') == std::u32string::npos ? character : 0;
        case InputValidation::Float:
            if (IsDigit(character)) return character;
            if (character == '-' && position == 0 && value.find(U'-') == std::u32string::npos) return character;
            return character == '.' && value.find(U'.') == std::u32string::npos ? character : 0;
        case InputValidation::Alphanumeric:
            return IsDigit(character) || IsAsciiLetter(character) ? character : 0;
        case InputValidation::Name: {
            // Letters, with a capital after a space or at the start, and single spaces between words.
            const char32_t before = position > 0 ? value[static_cast<size_t>(position - 1)] : U' ';
            if (IsAsciiLetter(character)) {
                if (before == ' ' && character >= 'a' && character <= 'z') return character - 'a' + 'A';
                if (before != ' ' && character >= 'A' && character <= 'Z') return character - 'A' + 'a';
                return character;
            }
            if (character == ' ' && position > 0 && before != ' ') return character;
            // An apostrophe must follow a letter or another accepted mark, not a space, the start
            // or a second apostrophe.
            return character == '\'' && before != ' ' && before != '\'' ? character : 0;
        }
    }
    return character;
}

// Edits a decoded copy and stores it once at the end, so pasting "1a2" into an empty Integer input
// gives "12" and a single onChange.
void TextInput::Insert(std::string_view text) {
    std::u32string value = DecodeUtf8(m_Value);
    bool changed = false;
    for (char32_t character : DecodeUtf8(text)) {
        // Control characters never enter the value; line feeds submit.
        if (character == '\n' || character == '\r') {
            OnKey(EditKey::Submit);
            continue;
        }
        if (character < 0x20 || character == 0x7F) continue;
        // A full value ends the loop, whereas a refused character is only skipped.
        if (m_CharacterLimit > 0 && value.size() >= static_cast<size_t>(m_CharacterLimit)) break;
        character = Validate(value, m_Cursor, character);
        // The filter runs after the built-in check and sees the character as that check returned
        // it. A 0 from either drops it.
        if (character && m_Filter) character = m_Filter(EncodeUtf8(value), m_Cursor, character);
        if (!character) continue;
        // Needs a cursor no greater than the length; stepping it afterwards keeps the next
        // character behind this one.
        value.insert(value.begin() + m_Cursor, character);
        ++m_Cursor;
        changed = true;
    }
    if (!changed) return;
    m_Value = EncodeUtf8(value);
    Changed();
}

// Backspace and Delete leave the switch and share the store and onChange at the end. The other
// keys return early because they do not edit the value.
void TextInput::OnKey(EditKey key) {
    std::u32string value = DecodeUtf8(m_Value);
    const int length = static_cast<int>(value.size());
    switch (key) {
        case EditKey::Backspace:
            if (m_Cursor == 0) return;
            // Removes the character before the cursor: in "abc" with the cursor at 2, "b" goes and
            // the cursor becomes 1.
            value.erase(static_cast<size_t>(m_Cursor - 1), 1);
            --m_Cursor;
            break;
        case EditKey::Delete:
            if (m_Cursor >= length) return;
            value.erase(static_cast<size_t>(m_Cursor), 1);
            break;
        case EditKey::Left:
            // May ask for -1, or for one past the end with Right; SetCursor clamps both.
            SetCursor(m_Cursor - 1);
            return;
        case EditKey::Right:
            SetCursor(m_Cursor + 1);
            return;
        case EditKey::Home:
            SetCursor(0);
            return;
        case EditKey::End:
            SetCursor(length);
            return;
        case EditKey::Submit:
            // The actions run before the selection is given up.
            Fire(onSubmit);
            SetSelected(false);
            return;
        case EditKey::Cancel:
            SetSelected(false);
            return;
    }
    m_Value = EncodeUtf8(value);
    Changed();
}

void TextInput::OnPointerSelect(bool selected) {
    // A repeated notice must not move the cursor or fire onFocusLost twice.
    if (selected == m_Selected) return;
    m_Selected = selected;
    // Editing starts with the cursor behind the last character.
    if (selected) m_Cursor = static_cast<int>(DecodeUtf8(m_Value).size());
    UpdateLabel();
    if (!selected) Fire(onFocusLost);
}

void TextInput::UpdateLabel() {
    Label* label = m_Label.Get();
    if (!label) return;
    // Typed text is shown as it stands: markup in it is not read.
    label->SetEncoding(false);
    std::u32string shown = DecodeUtf8(m_Value);
    // Masked before the caret goes in, so the caret stays visible: "abc" with the cursor at 1
    // shows as "*|**".
    if (m_HideInput) shown.assign(shown.size(), kHidden);
    if (m_Selected) {
        shown.insert(shown.begin() + std::min(m_Cursor, static_cast<int>(shown.size())), kCaret);
    } else if (shown.empty()) {
        shown = DecodeUtf8(m_DefaultText);
    }
    label->SetText(EncodeUtf8(shown));
}

void TextInput::Changed() {
    UpdateLabel();
    Fire(onChange);
}

void TextInput::Fire(std::vector<BoundAction>& list) {
    if (list.empty()) return;
    // Actions may fire another input's list, for example by setting its value. Restoring the
    // previous input lets the outer list go on with the right s_Current.
    const Ref<TextInput> previous = s_Current;
    s_Current = Ref<TextInput>(this);
    BoundAction::Run(list, Ref<Component>(this));
    s_Current = previous;
}

void TextInput::OnCreated() {
    // A label that is already assigned wins over the search among the children.
    if (!m_Label) m_Label = Ref<Label>(GetSceneObject().FindComponentInChildren<Label>(true));
    // The stored value is shown through UpdateLabel and not Changed, so creation does not fire
    // onChange.
    m_Cursor = static_cast<int>(DecodeUtf8(m_Value).size());
    UpdateLabel();
}

void TextInput::OnDisabled() {
    SetSelected(false);
}

}  // namespace engine
