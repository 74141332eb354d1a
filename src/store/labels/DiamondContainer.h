/*
 * Supplies the key "Currency_Gems", under which CurrencyContainerBase reads the balance it shows.
 */
#pragma once
#include "store/labels/CurrencyContainerBase.h"

namespace game {

/// The gem balance.
class DiamondContainer final : public CurrencyContainerBase {
    DESCRIBED(DiamondContainer);

public:
    std::string_view m_CurrencyName() const override { return "Currency_Gems"; }
};

}  // namespace game
