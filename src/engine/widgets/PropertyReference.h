#pragma once
#include <string>

#include "engine/reflect/Arg.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

/// Names a value of a component by text, so content can point at it: a described operation with no argument
/// (read) or one (write, "Set" + name also answers), or a described field.
struct PropertyReference {
    DESCRIBED_RECORD(PropertyReference);

public:
    Ref<Component> target;
    std::string name;

    bool IsValid() const;
    /// The value now; empty when the target or the name is gone.
    Arg Get() const;
    /// Writes the value; false when there is nothing to write to.
    bool Set(const Arg& value) const;
    /// The value as the text a label shows: numbers without trailing zeros, bools as True and False.
    std::string GetText() const;
};

/// An Arg as shown on screen.
std::string ArgToText(const Arg& value);

}  // namespace engine
