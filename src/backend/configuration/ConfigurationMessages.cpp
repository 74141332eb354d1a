/*
 * Describes the request for the generic configuration, which has no fields, and its reply, a
 * single map of named values.
 */
#include "backend/configuration/ConfigurationMessages.h"

namespace game::TamNetClient::GenericConfiguration::Core {

DESCRIBE(TamNetClient::GenericConfiguration::Core::GetGenericConfiguration, TamNetRequest) {}

DESCRIBE(TamNetClient::GenericConfiguration::Core::GetGenericConfigurationResponse, TamNetResponse) {
    FIELD(Elements);
}

}  // namespace game::TamNetClient::GenericConfiguration::Core
