#include "core/validation/ValidationException.h"

namespace game {

ValidationException::ValidationException(const std::string& pMessage, const engine::Referent* pSourceObject,
                                         std::shared_ptr<const ValidationException> pInnerException)
    : std::runtime_error(pMessage),
      m_SourceObject(const_cast<engine::Referent*>(pSourceObject)),
      m_Inner(std::move(pInnerException)) {}

}  // namespace game
