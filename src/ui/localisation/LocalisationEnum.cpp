/*
 * Expands the key list into strings and registers them as the names of LocalisationEnum. The enum
 * is expanded from the same list, so names and values keep the same order.
 */
#include "ui/localisation/LocalisationEnum.h"

#include <string_view>

#include "engine/reflect/Enum.h"

namespace game {

namespace {

// For LOCALISATION_KEY_AS the text name is taken here, while the enum takes the identifier.
constexpr std::string_view kKeyNames[] = {
#define LOCALISATION_KEY(name) #name,
#define LOCALISATION_KEY_AS(identifier, name) #name,
#include "ui/localisation/LocalisationKeys.inl"
#undef LOCALISATION_KEY
#undef LOCALISATION_KEY_AS
};

// Exists for the registration that its initialiser performs.
[[maybe_unused]] const engine::EnumInfo* const kRegistered =
    engine::RegisterEnumNames<LocalisationEnum>("LocalisationEnum", kKeyNames);

}  // namespace

}  // namespace game
