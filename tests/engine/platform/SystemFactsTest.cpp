/*
 * Checks how a language code is derived from two locale settings, and that the memory reading
 * follows real use.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemFacts.h"

using engine::SystemFacts;

TEST(SystemFacts, TheLanguageCodeIsTheLocaleWithoutItsCodeSet) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* code;
    };
    // A non-empty first setting wins, even "C", which yields no code despite en_US. Anything from
    // '.' or '@' on is cut.
    for (const Case& locale : {Case{"", "pt_BR.UTF-8", "pt_BR"}, Case{"fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR"},
                               Case{"", "de_DE@euro", "de_DE"}, Case{"", "fr", "fr"}, Case{"C", "en_US", ""},
                               Case{"", "POSIX", ""}, Case{"", "", ""}}) {
        EXPECT_EQ(SystemFacts::LanguageCodeFrom(locale.lcAll, locale.lang), locale.code)
            << locale.lcAll << " / " << locale.lang;
    }
}

TEST(SystemFacts, TheResidentMemoryGrowsWithWhatTheProcessTouches) {
    const double before = SystemFacts::ResidentMiB();
    EXPECT_GT(before, 0);
    constexpr size_t kBytes = size_t{64} << 20;
    // Filling with 1 touches all 64 MiB; only half must show.
    std::vector<char> block(kBytes, 1);
    EXPECT_GT(SystemFacts::ResidentMiB(), before + 32) << static_cast<int>(block[kBytes / 2]);
}
