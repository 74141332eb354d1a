#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
// The zone names its tracks by the music player's own enumerations, which cannot be declared apart from it.
#include "run/audio/MusicBehaviour.h"

namespace game {

/// The look of one zone: fogs, sky quad, ambient light, clear colour, bloom pulse and music. The environment
/// effects pick the list whose `zoneName` is a theme of the current context, strongest theme first.
class TransitionList {
    DESCRIBED_RECORD(TransitionList);

public:
    /// Copies every field of `other`.
    void CopyFrom(const TransitionList& other);

    std::string zoneName;
    bool audioChange = false;
    bool renderChange = false;
    bool fogActive = false;
    engine::Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;  // metres
    float fogEnd = 0;    // metres
    engine::Color fog2Color;
    float fog2Density = 0;
    float fog2Start = 0;  // metres
    float fog2End = 0;    // metres
    std::shared_ptr<engine::Material> skyQuadMaterial;
    glm::vec2 skyQuadUVTiling{1, 1};
    glm::vec2 skyQuadUVOffset{0, 0};
    engine::Color ambientLightColor;
    engine::Color cameraClearColor;
    float bloomThresholdMin = 0;
    float bloomIntensityMin = 0;
    float bloomThresholdMax = 0;
    float bloomIntensityMax = 0;
    engine::AnimationCurve BloomCurve;
    float bloomTime = 0;  // seconds
    bool undergroundBool = false;
    MusicBehaviour::Music m_Music = MusicBehaviour::Music::Menu;
    MusicBehaviour::eAmbient m_Ambient = MusicBehaviour::eAmbient::Bridge;
    /// The sun and the sky's fill light of the zone; the defaults are the day's, so a zone that names neither
    /// keeps daylight. Without these a night zone would keep the warm sun of the day.
    engine::Color sunColor{1.0f, 0.88f, 0.7f, 1};
    engine::Color skyLightColor{0.45f, 0.6f, 0.8f, 1};
};

}  // namespace game
