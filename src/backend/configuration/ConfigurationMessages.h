#pragma once
#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient::GenericConfiguration::Core {

/// Asks for the generic configuration.
class GetGenericConfiguration : public TamNetRequest {
    TAMNET_WIRE("TamNetClient.GenericConfiguration.Core.GetGenericConfiguration")
};

/// The configuration: one untagged object of named values.
class GetGenericConfigurationResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.GenericConfiguration.Core.GetGenericConfigurationResponse")
public:
    void VisitFields(WireFields& fields) override;

    WireMap Elements;
};

}  // namespace game::TamNetClient::GenericConfiguration::Core
