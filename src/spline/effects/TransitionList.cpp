/*
 * Describes the fields of a zone's look and copies one look onto another. A new member is copied
 * without further work but needs its own line in the description.
 */
#include "spline/effects/TransitionList.h"

#include "engine/reflect/MathFieldTraits.h"

namespace game {

DESCRIBE(TransitionList, void) {
    FIELD(zoneName);
    FIELD(audioChange);
    FIELD(renderChange);
    FIELD(fogActive);
    FIELD(fogColor);
    FIELD(fogDensity);
    FIELD(fogStart);
    FIELD(fogEnd);
    FIELD(fog2Color);
    FIELD(fog2Density);
    FIELD(fog2Start);
    FIELD(fog2End);
    FIELD(skyQuadMaterial);
    FIELD(skyQuadUVTiling);
    FIELD(skyQuadUVOffset);
    FIELD(ambientLightColor);
    FIELD(cameraClearColor);
    FIELD(bloomThresholdMin);
    FIELD(bloomIntensityMin);
    FIELD(bloomThresholdMax);
    FIELD(bloomIntensityMax);
    FIELD(BloomCurve);
    FIELD(bloomTime);
    FIELD(undergroundBool);
    FIELD(m_Music);
    FIELD(m_Ambient);
    FIELD(sunColor);
    FIELD(skyLightColor);
}

// Assignment copies the material pointer, not the material, so both looks then share one sky
// material.
void TransitionList::CopyFrom(const TransitionList& other) {
    *this = other;
}

}  // namespace game
