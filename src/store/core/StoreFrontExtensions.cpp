/*
 * Classifies a store front by exact, case-sensitive comparison of its name; a front without a name
 * is not clothing.
 */
#include "store/core/StoreFrontExtensions.h"

#include "backend/store/StoreMessages.h"

namespace game::StoreFrontExtensions {

bool IsClothing(const TamNetClient::Store::Core::StoreFront& front) {
    if (!front.Name) return false;
    const std::string& name = *front.Name;
    return name == "Gear" || name == "Skateboard" || name == "Headgear";
}

}  // namespace game::StoreFrontExtensions
