#pragma once
#include <cstdint>

namespace game {

/// Every text key that code names. A value's name (`engine::EnumToString`) is its key in the language files,
/// letter case and underscores included; the list itself is in LocalisationKeys.inl.
enum class LocalisationEnum : int32_t {
#define LOCALISATION_KEY(name) name,
#define LOCALISATION_KEY_AS(identifier, name) identifier,
#include "ui/localisation/LocalisationKeys.inl"
#undef LOCALISATION_KEY
#undef LOCALISATION_KEY_AS
};

}  // namespace game
