#pragma once
#include <cstdint>

namespace game {

/// The language codes: the name of each value is the code of its language file.
enum class LanguageEnum : int32_t {
    da,
    de,
    en,
    es,
    fi,
    fr,
    it,
    ja,
    ko,
    nl,
    no,
    pt,
    pt_br,
    ru,
    sv,
    th,
    tr,
    us,
    zh_cn,
    zh_tw,
    Gibberish
};

}  // namespace game
