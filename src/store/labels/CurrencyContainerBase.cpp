/*
 * Keeps a label in step with a stored currency balance. UpdateValues reads the balance under the
 * subclass's key and shows it at once, while IncrementCoinCount starts a timed count that OnFrame
 * advances. Both end in Show, which writes the label.
 */
#include "store/labels/CurrencyContainerBase.h"

#include <algorithm>

#include "core/save/User.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "store/shop/ShopPage.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(CurrencyContainerBase, engine::Component) {
    FIELD(m_coins);
    FIELD(m_updateValuesEveryFrame);
    METHOD(AddCoinsCallback);
    METHOD(UpdateValues);
    METHOD(IncrementCoinCount);
}

void CurrencyContainerBase::AddCoinsCallback() {
    if (ShopPage* shop = ShopPage::Instance().Get()) shop->ShowMenu();
}

void CurrencyContainerBase::OnEnabled() {
    UpdateValues();
}

void CurrencyContainerBase::UpdateValues() {
    int32_t balance = 0;
    // With no user the balance shown is 0.
    if (const User* user = User::Instance().Get()) user->GetSetting(m_CurrencyName(), balance);
    _currentCoins = balance;
    _coinsTarget = balance;
    Show(balance);
}

void CurrencyContainerBase::OnFrame() {
    // In this mode the stored balance is shown each frame and the timed count below is never run.
    if (m_updateValuesEveryFrame) {
        UpdateValues();
        return;
    }
    if (_timeRemain <= 0) return;
    _timeRemain -= engine::Time::Delta();
    // Example: counting from 100 to 150 with 1.5 of the 2 seconds left gives (2 - 1.5) / 2 = 0.25,
    // so 112.5 is cut to 112.
    const float fraction = std::clamp((CoinIncrementTime - _timeRemain) / CoinIncrementTime, 0.0f, 1.0f);
    _currentCoins = static_cast<int32_t>(static_cast<float>(_startCoins) +
                                         static_cast<float>(_coinsTarget - _startCoins) * fraction);
    // The last step takes the integer target itself: the float sum above may miss it, as a float
    // cannot hold every whole number beyond 16,777,216.
    if (_timeRemain <= 0) {
        _timeRemain = 0;
        _currentCoins = _coinsTarget;
    }
    Show(_currentCoins);
}

// Moves only the shown number; the stored balance is not written. A call during a count adds to
// the old target and restarts the full time from the number now on show, so the label does not
// jump.
void CurrencyContainerBase::IncrementCoinCount(int32_t amount) {
    _coinsTarget += amount;
    _timeRemain = CoinIncrementTime;
    _startCoins = _currentCoins;
}

void CurrencyContainerBase::Show(int32_t value) {
    // A balance re-read every frame is written out only when it changes.
    if (value == m_Shown) return;
    engine::Label* label = m_coins.Get();
    if (!label) return;
    label->SetText(LocalisationManager::Number(value));
    // Remembered only after the label took the text, so a value that found no label is tried again
    // on the next call.
    m_Shown = value;
}

}  // namespace game
