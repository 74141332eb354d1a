/*
 * Describes the two fields of a track set entry.
 */
#include "track/builder/TrackTemplateInfo.h"

namespace game {

DESCRIBE(TrackTemplateInfo, void) {
    FIELD(trackTemplatePath);
    FIELD(instances);
}

}  // namespace game
