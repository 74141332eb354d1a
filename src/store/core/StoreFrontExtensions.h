#pragma once

namespace game::TamNetClient::Store::Core {
class StoreFront;
}

namespace game::StoreFrontExtensions {

/// Whether the front sells what a character wears: "Gear", "Skateboard" or "Headgear".
bool IsClothing(const TamNetClient::Store::Core::StoreFront& front);

}  // namespace game::StoreFrontExtensions
