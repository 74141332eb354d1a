/*
 * Describes the two timing fields of a timeline event for reflection.
 */
#include "engine/sequencer/TimelineEvent.h"

namespace engine {

DESCRIBE(TimelineEvent, void) {
    FIELD(m_FireTime);
    FIELD(m_Duration);
}

}  // namespace engine
