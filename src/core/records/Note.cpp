/*
 * Describes the component's single text field for reflection.
 */
#include "core/records/Note.h"

namespace game {

DESCRIBE(Note, engine::Component) {
    FIELD(note);
}

}  // namespace game
