#pragma once
#include <string>

#include "engine/reflect/Arg.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PropertyReference.h"

namespace engine {

class Label;

/// Shows a component's property on a label and keeps it current. It reads the property once a frame; while the
/// value stays the same it touches nothing.
class PropertyBinding : public Component {
    DESCRIBED(PropertyBinding);

public:
    const PropertyReference& GetSource() const { return m_Source; }
    void SetSource(PropertyReference source);
    void SetLabel(Ref<Label> label);
    /// Reads the property and updates the label now, if it changed.
    void UpdateTarget();

    void OnEnabled() override { UpdateTarget(); }
    void OnFrameEnd() override { UpdateTarget(); }

private:
    bool SameAsLast(const Arg& value) const;

    PropertyReference m_Source;
    Ref<Label> m_Label;
    Arg m_Last;
    bool m_HasLast = false;
};

}  // namespace engine
