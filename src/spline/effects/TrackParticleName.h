#pragma once

namespace game {

/// Marks a text field as the name of an effect of the track particle manager, for the authoring tools to offer
/// its names.
struct TrackParticleName {};

}  // namespace game
