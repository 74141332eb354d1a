/*
 * Describes NamedScreen as a UIScreen with its panel name as a field.
 */
#include "ui/UIFixture.h"

namespace test {

DESCRIBE(NamedScreen, game::UIScreen) {
    FIELD(m_Name);
}

}  // namespace test
