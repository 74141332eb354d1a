#include "backend/configuration/ConfigurationMessages.h"

namespace game::TamNetClient::GenericConfiguration::Core {

void GetGenericConfigurationResponse::VisitFields(WireFields& fields) {
    fields.Field("Elements", Elements);
}

}  // namespace game::TamNetClient::GenericConfiguration::Core
