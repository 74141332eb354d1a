/*
 * Passes the message to the `runtime_error` base and casts const off the source object, because
 * the handle member refers to a mutable referent.
 */
#include "core/validation/ValidationException.h"

namespace game {

ValidationException::ValidationException(const std::string& message, const engine::Referent* sourceObject,
                                         std::shared_ptr<const ValidationException> innerException)
    : std::runtime_error(message),
      m_SourceObject(const_cast<engine::Referent*>(sourceObject)),
      m_Inner(std::move(innerException)) {}

}  // namespace game
