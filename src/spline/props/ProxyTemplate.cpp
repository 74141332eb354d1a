/*
 * Describes the component's one field, naming it explicitly instead of through FIELD.
 */
#include "spline/props/ProxyTemplate.h"

namespace game {

DESCRIBE(ProxyTemplate, engine::Component) {
    b.Field<&ProxyTemplate::m_Template>("template");
}

}  // namespace game
