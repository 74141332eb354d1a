/*
 * Polls a property and copies it to a label as text, comparing it with the last value shown to
 * avoid needless label changes.
 */
#include "engine/widgets/PropertyBinding.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"

namespace engine {

DESCRIBE(PropertyBinding, Component) {
    FIELD(m_Source);
    FIELD(m_Label);
    METHOD(UpdateTarget);
}

void PropertyBinding::SetSource(PropertyReference source) {
    m_Source = std::move(source);
    // Forgetting the last value forces the next update to write, even if the new source reads the
    // same.
    m_HasLast = false;
    UpdateTarget();
}

void PropertyBinding::SetLabel(Ref<Label> label) {
    m_Label = label;
    m_HasLast = false;
    UpdateTarget();
}

bool PropertyBinding::SameAsLast(const Arg& value) const {
    if (!m_HasLast || value.Type() != m_Last.Type()) return false;
    if (value.IsEmpty()) return true;
    if (value.Type() == typeid(bool)) return value.To<bool>() == m_Last.To<bool>();
    if (value.Type() == typeid(int64_t)) return value.To<int64_t>() == m_Last.To<int64_t>();
    if (value.Type() == typeid(double)) return value.To<double>() == m_Last.To<double>();
    if (value.Type() == typeid(std::string)) return value.To<std::string>() == m_Last.To<std::string>();
    // Other types count as changed, so their text is set at each update; so does NaN, which never
    // equals itself.
    return false;
}

void PropertyBinding::UpdateTarget() {
    Label* label = m_Label.Get();
    if (!label) label = GetSceneObject().FindComponent<Label>();
    if (!label) return;
    Arg value = m_Source.Get();
    // Compared as typed values, before any text is formatted.
    if (SameAsLast(value)) return;
    label->SetText(ArgToText(value));
    m_Last = std::move(value);
    m_HasLast = true;
}

}  // namespace engine
