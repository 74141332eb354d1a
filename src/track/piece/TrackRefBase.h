#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSplineConnection.h"
#include "track/piece/TrackConnectionDirection.h"
#include "track/piece/TrackRefConnectionPoint.h"

namespace game {

class TrackBase;
class TrackRefSpline;

/// The authored geometry of a track piece: its lane and alignment splines and its connection points. Layers and
/// pieces that share one reference fit each other. A built piece's instance is a copy whose owner is the piece.
class TrackRefBase : public engine::Component {
    DESCRIBED(TrackRefBase);

public:
    /// The piece whose instance this is; empty on an authored reference.
    engine::Ref<TrackBase> owner;
    std::vector<engine::Ref<TrackRefConnectionPoint>> inputs;
    std::vector<engine::Ref<TrackRefConnectionPoint>> outputs;

    /// The list of one direction itself.
    std::vector<engine::Ref<TrackRefConnectionPoint>>& GetConnections(TrackConnectionDirection direction);
    const std::vector<engine::Ref<TrackRefConnectionPoint>>& GetConnections(TrackConnectionDirection direction) const;
    /// The point `id` of one direction; an id outside the list throws `std::out_of_range`.
    TrackRefConnectionPoint& GetConnection(TrackConnectionDirection direction, int32_t id) const;

    /// Every alignment spline reachable from the ends, each once; with `restrict`, only this reference's own.
    void FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis);
    /// Every lane spline reachable from the ends, likewise.
    void FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis);
    /// Alignment splines, then lane splines, into one list.
    void FindAllConnectedSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis);

    /// Every end names an alignment control point and lane control points of splines of this reference.
    bool AreAllConnectionsSetup(bool logErrors);
    /// No two splines of this reference share a name.
    bool AreSplineNamesUnique(bool logErrors);
    /// Both checks, always both run.
    virtual bool ValidateSetupForReference(bool logErrors);

    /// Draws the reference's splines only while selected.
    void FinaliseForReference();
    /// Makes this copy the instance of `newOwner`: its splines become its own and children marked as authoring-only
    /// go.
    virtual void FinaliseForInstance(TrackBase& newOwner);

    /// Joins output `outputId` to input `targetInputId` of `target`, control point by control point.
    void ConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId, engine::KitSplineSync sync,
                         engine::KitSplineHeading heading);
    /// Undoes the join of one output, both sides.
    void DisconnectOutput(int32_t outputId);
    /// Undoes every join: inputs, then outputs.
    void DisconnectAll();

    /// Both references accept each other's kind and the two ends match lane for lane.
    virtual bool CanConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId);
    /// Whether this kind of reference accepts a neighbour of `other`'s kind; the base does not say.
    virtual bool CanConnectToType(const TrackRefBase& other) const;
    /// A new piece over this reference; the base cannot make one.
    virtual TrackBase* CreateTrackPiece();

    /// Resamples every spline this reference owns at once.
    void RefreshAllMySplines();

private:
    void Unlink(TrackRefConnectionPoint& point);
};

}  // namespace game
