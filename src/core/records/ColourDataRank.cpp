/*
 * Describes the fields of a colour pair and of the set built from three pairs.
 */
#include "core/records/ColourDataRank.h"

namespace game {

DESCRIBE(ColourData, void) {
    FIELD(FgColor);
    FIELD(BgColor);
}

DESCRIBE(ColourDataRank, void) {
    FIELD(Header);
    FIELD(RowColour1);
    FIELD(RowColour2);
}

}  // namespace game
