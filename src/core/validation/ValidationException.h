#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Referent.h"

namespace game {

/// The first problem found in authored data, naming the object at fault so that a tool can point at it.
/// Callers catch it by type to report it; other exceptions pass.
class ValidationException : public std::runtime_error {
public:
    ValidationException(const std::string& message, const engine::Referent* sourceObject = nullptr,
                        std::shared_ptr<const ValidationException> innerException = nullptr);

    /// The object at fault; empty once it is destroyed, or when none was given.
    engine::Ref<engine::Referent> sourceObject() const { return m_SourceObject; }
    void sourceObject(engine::Referent* source) { m_SourceObject = engine::Ref<engine::Referent>(source); }
    /// The exception that this one wraps, or none.
    const ValidationException* innerValidationException() const { return m_Inner.get(); }

private:
    engine::Ref<engine::Referent> m_SourceObject;
    std::shared_ptr<const ValidationException> m_Inner;
};

}  // namespace game
