/*
 * Registers UIAdvert as a component, with no fields or methods described.
 */
#include "store/adverts/UIAdvert.h"

namespace game {

DESCRIBE(UIAdvert, engine::Component) {}

}  // namespace game
