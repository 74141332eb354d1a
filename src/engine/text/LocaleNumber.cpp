/*
 * Writes a whole number through an ICU formatter made afresh on each call, using English for an
 * unknown language and ungrouped digits when no formatter can be made.
 */
#include "engine/text/LocaleNumber.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace engine::LocaleNumber {

std::string Grouped(std::string_view locale, int64_t value) {
    UErrorCode status = U_ZERO_ERROR;
    // The copy supplies the terminating zero that a string_view may lack.
    icu::Locale place(std::string(locale).c_str());
    // A language that ICU does not know would get the root's plain digits.
    if (place.isBogus() || *place.getISO3Language() == '\0') place = icu::Locale::getEnglish();
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(place, status));
    if (U_FAILURE(status) || !format) return std::to_string(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace engine::LocaleNumber
