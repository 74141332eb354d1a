#pragma once

#include "store/shop/ShopBase.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

/// Gives each concrete shop screen its one instance, found under the UI root's parent on first use.
template <class T>
class ShopBaseSingleton : public UISingletonScreen<T, ShopBase> {};

}  // namespace game
