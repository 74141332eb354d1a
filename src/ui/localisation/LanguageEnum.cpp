/*
 * Describes the language values by name; LocalisationManager compares these names with a language
 * code.
 */
#include "ui/localisation/LanguageEnum.h"

#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(LanguageEnum, da, de, en, es, fi, fr, it, ja, ko, nl, no, pt, pt_br, ru, sv, th, tr, us, zh_cn, zh_tw,
              Gibberish);

}  // namespace game
