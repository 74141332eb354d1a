#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/splines/KitSplineConnection.h"
#include "track/piece/TrackConnectionDirection.h"
#include "track/piece/TrackRefConnectionPoint.h"

namespace engine {
class KitSplineControlPoint;
class MeshFilter;
class Transform;
}  // namespace engine

namespace game {

class TrackBase;
class TrackRefSpline;

/// The authored geometry of a track piece: its lane and alignment splines and its connection points. Layers and
/// pieces that share one reference fit each other. A built piece's instance is a copy whose owner is the piece.
class TrackRefBase : public engine::Component {
    DESCRIBED(TrackRefBase);

public:
    enum class TrackRefType : int32_t { Reference = 0, Instance = 1 };
    enum class SplineType : int32_t { Alignment = 0, Lane = 1 };

    static constexpr const char* kGroupName_ConnectionPoints = "Connection Points";
    static constexpr const char* kGroupName_Lanes = "Lane Splines";
    /// Highest level of `SetSplineVisibility`.
    static constexpr int32_t MaxSplineVisibility = 2;

    /// The piece whose instance this is; empty on an authored reference.
    engine::Ref<TrackBase> owner;
    std::vector<engine::Ref<TrackRefConnectionPoint>> inputs;
    std::vector<engine::Ref<TrackRefConnectionPoint>> outputs;

    /// Instance exactly when a piece owns it.
    TrackRefType trackRefType() const;

    /// The list of one direction itself.
    std::vector<engine::Ref<TrackRefConnectionPoint>>& GetConnections(TrackConnectionDirection direction);
    const std::vector<engine::Ref<TrackRefConnectionPoint>>& GetConnections(TrackConnectionDirection direction) const;
    /// The point `id` of one direction; an id outside the list throws `std::out_of_range`.
    TrackRefConnectionPoint& GetConnection(TrackConnectionDirection direction, int32_t id) const;
    /// Inputs, then outputs.
    std::vector<TrackRefConnectionPoint*> GetAllConnectionPointRefs() const;

    /// Every alignment spline reachable from the ends, each once; restricted on an instance, only its own.
    std::vector<TrackRefSpline*>& FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found,
                                                                bool restrictToThisTrack);
    /// Every lane spline reachable from the ends, likewise, lane 0 first at each end.
    void FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack);
    /// Alignment splines, then lane splines, into one list.
    void FindAllConnectedSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack);
    /// The first spline of that name, alignment splines first; null for none.
    TrackRefSpline* FindSpline(std::string_view name);

    // Groups below the piece, found or created on use and cached.
    engine::Transform& splineGuideGroup();
    engine::Transform& alignmentSplineGuideGroup();
    engine::Transform& laneSplineGuideGroup();
    engine::Transform& splineGroup();
    engine::Transform& alignmentSplineGroup();
    engine::Transform& laneSplineGroup();
    engine::Transform& refConnectionGroup();
    engine::Transform& lanesGroup();
    bool hasSplineGuideGroup() const { return m_SplineGuideGroup.Get() != nullptr; }
    bool hasSplineGroup() const { return m_SplineGroup.Get() != nullptr; }

    /// Every end names an alignment control point and lane control points, left to right.
    bool AreAllConnectionsSetup(bool logErrors);
    /// Every spline is named "Align..." or "Lane..." and no two share a name.
    bool AreSplineNamesUnique(bool logErrors);
    /// Both checks, always both run.
    virtual bool ValidateSetupForReference(bool logErrors);

    /// Draws the reference's splines only while selected.
    void FinaliseForReference();
    /// Makes this fresh copy the instance of `newOwner`: its splines become its own, guides and children marked
    /// as authoring-only go.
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
    bool CanConnectTo(const TrackRefBase& target) const { return CanConnectToType(target); }
    /// Whether this kind of reference accepts a neighbour of `other`'s kind; the base does not say.
    virtual bool CanConnectToType(const TrackRefBase& other) const;
    /// A new piece over this reference; the base cannot make one.
    virtual TrackBase* CreateTrackPiece();

    /// Resamples every spline this reference owns at once.
    void RefreshAllMySplines();

    // Authoring.
    /// A new root "name n" (n counting the references of kind T) with guide groups, one input, one output and
    /// the spline group.
    template <class T>
    static T& Create(std::string_view name);
    /// A new end at `index` (-1: at the end), renumbering after it.
    TrackRefConnectionPoint& AddConnectionPoint(TrackConnectionDirection direction, int32_t index);
    /// Destroys the end at `index` (-1: the last); nothing on an empty list.
    void RemoveConnectionPoint(TrackConnectionDirection direction, int32_t index);
    void UpdateConnectionPointIndexes(TrackConnectionDirection direction, int32_t startingIndex);
    /// Puts each end object on its alignment control point.
    void UpdateConnectionPointPositions();
    /// The end whose alignment or lane control point is `cp`, first control points searching the inputs and last
    /// ones the outputs; -1 for none.
    int32_t FindConnectionId(const engine::KitSplineControlPoint& cp) const;
    /// Splines rebuilt from the guide meshes of one type, under that type's spline group.
    std::vector<TrackRefSpline*> CreateSplinesFromGuides(SplineType type, bool flippedDirection, bool destroyExisting);
    /// One spline per guide mesh; end points closer than 0.1 are joined.
    static std::vector<TrackRefSpline*> CreateSplinesFromTriStrips(const std::vector<engine::MeshFilter*>& guides,
                                                                   bool flippedDirection, engine::Transform& under);
    void OrientSplineCPsToCurve();
    /// "Align I:A O:A", "Lane I:A0 O:A0" and so on, from the ends each spline serves.
    void NameSplines();
    /// 0 and 1 show control points and joints; 2 shows curves only while selected.
    void SetSplineVisibility(int32_t level);

private:
    engine::Transform& Group(engine::Ref<engine::Transform>& cached, engine::Transform& under, std::string_view path);

    engine::Ref<engine::Transform> m_SplineGuideGroup;
    engine::Ref<engine::Transform> m_AlignmentSplineGuideGroup;
    engine::Ref<engine::Transform> m_LaneSplineGuideGroup;
    engine::Ref<engine::Transform> m_SplineGroup;
    engine::Ref<engine::Transform> m_AlignmentSplineGroup;
    engine::Ref<engine::Transform> m_LaneSplineGroup;
    engine::Ref<engine::Transform> m_RefConnectionGroup;
    engine::Ref<engine::Transform> m_LanesGroup;
};

template <class T>
T& TrackRefBase::Create(std::string_view name) {
    std::vector<T*> existing;
    engine::World::Get().FindComponents(existing, true);
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create(std::string(name) + " " + std::to_string(existing.size() + 1));
    T& reference = *object->template AddComponent<T>();
    reference.laneSplineGuideGroup();
    reference.alignmentSplineGuideGroup();
    reference.AddConnectionPoint(TrackConnectionDirection::Input, -1);
    reference.AddConnectionPoint(TrackConnectionDirection::Output, -1);
    reference.splineGroup();
    return reference;
}

}  // namespace game
