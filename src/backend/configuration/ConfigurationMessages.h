#pragma once
#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient::GenericConfiguration::Core {

/// Asks for the generic configuration.
class GetGenericConfiguration : public TamNetRequest {
    DESCRIBED(GetGenericConfiguration);
};

/// The configuration: one untagged object of named values.
class GetGenericConfigurationResponse : public TamNetResponse {
    DESCRIBED(GetGenericConfigurationResponse);

public:
    WireMap Elements;
};

}  // namespace game::TamNetClient::GenericConfiguration::Core
