/*
 * Checks that whole numbers are grouped with the separator of the given language.
 */
#include "engine/text/LocaleNumber.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LocaleNumber, GroupsDigitsAsEachLanguageWritesThem) {
    // The fr case expects U+202F, not a plain space. An unknown locale name is no error and falls
    // back to commas.
    const struct {
        const char* locale;
        int64_t value;
        const char* text;
    } cases[] = {
        {"en", 3000, "3,000"},      {"en_US", 1234567, "1,234,567"},
        {"de", 3000, "3.000"},      {"pt_BR", 3000, "3.000"},
        {"fr", 3000, "3\u202f000"},  // a narrow no-break space: the number never splits across lines
        {"ja", 3000, "3,000"},      {"en", 999, "999"},
        {"de", -1500, "-1.500"},    {"xx_bogus!", 3000, "3,000"},
    };
    // The locale is printed on failure because several rows share the value 3000.
    for (const auto& c : cases) EXPECT_EQ(LocaleNumber::Grouped(c.locale, c.value), c.text) << c.locale;
}

}  // namespace
}  // namespace engine
