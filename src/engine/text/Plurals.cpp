/*
 * Asks ICU for the plural rules of a locale and returns the keyword they select for a count, with
 * the root locale standing in for a bogus one and "other" for a failure.
 */
#include "engine/text/Plurals.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace engine::Plurals {

std::string Category(std::string_view locale, int64_t count) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale place(std::string(locale).c_str());
    const std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(place.isBogus() ? icu::Locale::getRoot() : place, status));
    if (U_FAILURE(status) || !rules) return "other";
    std::string category;
    rules->select(static_cast<double>(count)).toUTF8String(category);
    return category;
}

}  // namespace engine::Plurals
