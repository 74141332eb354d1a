/*
 * Passes a widget's double-click on to the authored response, if one is set.
 */
#include "run/input/DoubleClick.h"

namespace game {

DESCRIBE(DoubleClick, engine::Component) {
    FIELD(DoubleClickResponse);
    METHOD(OnDoubleClick);
}

void DoubleClick::OnDoubleClick() {
    if (DoubleClickResponse.IsValid()) DoubleClickResponse.Execute();
}

}  // namespace game
