#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace game {

/// Shows a stored balance, and counts the shown number towards a new balance over `CoinIncrementTime`.
class CurrencyContainerBase : public engine::Component {
    DESCRIBED(CurrencyContainerBase);

public:
    static constexpr float CoinIncrementTime = 2.0f;  // seconds of one count-up

    /// The stored key of the balance shown.
    virtual std::string_view m_CurrencyName() const = 0;
    /// The plus button: opens the shop.
    virtual void AddCoinsCallback();

    void OnEnabled() override;
    void OnFrame() override;

    /// Shows the stored balance at once.
    void UpdateValues();
    /// Counts the shown number by `amount`, from the number shown now.
    void IncrementCoinCount(int32_t amount);

    int32_t CurrentCoins() const { return _currentCoins; }

    // Authored.
    engine::Ref<engine::Label> m_coins;
    bool m_updateValuesEveryFrame = false;

private:
    void Show(int32_t value);

    int32_t _currentCoins = 0;
    std::optional<int32_t> m_Shown;  // the number the label holds
    int32_t _startCoins = 0;
    int32_t _coinsTarget = 0;
    float _timeRemain = 0;  // seconds
};

}  // namespace game
