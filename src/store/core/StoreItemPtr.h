#pragma once
#include <memory>

namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// A catalogue item as the store, its screens and its listeners hold it: shared with the fetched catalogue.
using StoreItemPtr = std::shared_ptr<TamNetClient::Store::Core::StoreItem>;

}  // namespace game
