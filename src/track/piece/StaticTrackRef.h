#pragma once
#include "track/piece/TrackRefBase.h"

namespace game {

/// The reference of a piece that keeps its authored geometry; its ends are held to headings in steps of 45
/// degrees to keep floating-point error down along the chain.
class StaticTrackRef : public TrackRefBase {
    DESCRIBED(StaticTrackRef);

public:
    /// The step of the allowed end headings, in degrees.
    static constexpr double AngleIncrement = 45.0;

    /// A new reference named "StaticTrackRef n" with one input and one output (authoring).
    static StaticTrackRef& Create();

    /// Matches lanes only: a static output accepts the input of any kind of reference.
    bool CanConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId) override;
    TrackBase* CreateTrackPiece() override;
    bool ValidateSetupForReference(bool logErrors) override;
};

}  // namespace game
