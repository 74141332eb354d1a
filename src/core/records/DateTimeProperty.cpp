/*
 * Describes an authored date as three separate integer fields.
 */
#include "core/records/DateTimeProperty.h"

namespace game {

DESCRIBE(DateTimeProperty, void) {
    FIELD(Year);
    FIELD(Month);
    FIELD(Day);
}

}  // namespace game
