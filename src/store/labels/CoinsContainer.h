/*
 * Supplies the key "Currency_Coins", under which CurrencyContainerBase reads the balance it shows.
 */
#pragma once
#include "store/labels/CurrencyContainerBase.h"

namespace game {

/// The coin balance.
class CoinsContainer final : public CurrencyContainerBase {
    DESCRIBED(CoinsContainer);

public:
    std::string_view m_CurrencyName() const override { return "Currency_Coins"; }
};

}  // namespace game
