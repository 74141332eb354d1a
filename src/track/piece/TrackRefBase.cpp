#include "track/piece/TrackRefBase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackChildInfo.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(TrackRefBase, engine::Component) {
    FIELD(owner);
    FIELD(inputs);
    FIELD(outputs);
}

namespace {

void AddConnected(engine::KitSplineControlPoint* point, std::vector<TrackRefSpline*>& found,
                  const TrackRefBase* restrictTo) {
    if (point == nullptr) return;
    if (auto* spline = dynamic_cast<TrackRefSpline*>(point->GetSpline())) {
        spline->FindAllConnectedSplines(found, restrictTo);
    }
}

}  // namespace

std::vector<engine::Ref<TrackRefConnectionPoint>>& TrackRefBase::GetConnections(TrackConnectionDirection direction) {
    return direction == TrackConnectionDirection::Input ? inputs : outputs;
}

const std::vector<engine::Ref<TrackRefConnectionPoint>>& TrackRefBase::GetConnections(
    TrackConnectionDirection direction) const {
    return direction == TrackConnectionDirection::Input ? inputs : outputs;
}

TrackRefConnectionPoint& TrackRefBase::GetConnection(TrackConnectionDirection direction, int32_t id) const {
    const auto& list = GetConnections(direction);
    if (id < 0 || static_cast<size_t>(id) >= list.size() || list[static_cast<size_t>(id)].Get() == nullptr) {
        throw std::out_of_range("connection id outside the reference's ends");
    }
    return *list[static_cast<size_t>(id)].Get();
}

void TrackRefBase::FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis) {
    const TrackRefBase* restrictTo = restrictToThis ? this : nullptr;
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() != nullptr) AddConnected(point->alignmentSplineCP.Get(), found, restrictTo);
        }
    }
}

void TrackRefBase::FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis) {
    const TrackRefBase* restrictTo = restrictToThis ? this : nullptr;
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() == nullptr) continue;
            for (const auto& lane : point->laneCPs) AddConnected(lane.Get(), found, restrictTo);
        }
    }
}

void TrackRefBase::FindAllConnectedSplines(std::vector<TrackRefSpline*>& found, bool restrictToThis) {
    FindConnectedAlignmentSplines(found, restrictToThis);
    FindConnectedLaneSplines(found, restrictToThis);
}

bool TrackRefBase::AreAllConnectionsSetup(bool logErrors) {
    bool ok = true;
    const auto fail = [&](const std::string& what) {
        ok = false;
        if (logErrors) engine::Log::Error("[TrackBuilder] {}: {}", GetSceneObject().GetName(), what);
    };
    for (auto direction : {TrackConnectionDirection::Input, TrackConnectionDirection::Output}) {
        const auto& list = GetConnections(direction);
        for (size_t id = 0; id < list.size(); ++id) {
            const TrackRefConnectionPoint* point = list[id].Get();
            const std::string label =
                std::string(direction == TrackConnectionDirection::Input ? "input " : "output ") + std::to_string(id);
            if (point == nullptr) {
                fail(label + " is missing");
                continue;
            }
            if (point->direction != direction || point->connectionId != static_cast<int32_t>(id)) {
                fail(label + " has the wrong direction or id");
            }
            if (point->GetAlignment() == nullptr) fail(label + " has no alignment control point");
            for (size_t lane = 0; lane < point->laneCPs.size(); ++lane) {
                if (point->GetLane(static_cast<int32_t>(lane)) == nullptr) {
                    fail(label + " has no control point for lane " + std::to_string(lane));
                }
            }
        }
    }
    return ok;
}

bool TrackRefBase::AreSplineNamesUnique(bool logErrors) {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    bool ok = true;
    for (size_t i = 0; i < splines.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (splines[i]->GetSceneObject().GetName() != splines[j]->GetSceneObject().GetName()) continue;
            ok = false;
            if (logErrors) {
                engine::Log::Error("[TrackBuilder] {}: two splines are named {}", GetSceneObject().GetName(),
                                   splines[i]->GetSceneObject().GetName());
            }
            break;
        }
    }
    return ok;
}

bool TrackRefBase::ValidateSetupForReference(bool logErrors) {
    const bool connections = AreAllConnectionsSetup(logErrors);
    const bool names = AreSplineNamesUnique(logErrors);
    return connections && names;
}

void TrackRefBase::FinaliseForReference() {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) spline->SetShowCurveOnlyWhenSelected(true);
}

void TrackRefBase::FinaliseForInstance(TrackBase& newOwner) {
    // The copy's splines still name the copied reference, so gather them without the owner restriction.
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, false);
    for (TrackRefSpline* spline : splines) {
        if (spline->GetSceneObject().IsDescendantOf(GetSceneObject())) spline->owner = engine::Ref<TrackRefBase>(this);
    }
    std::vector<TrackChildInfo*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    // Held by reference: a marked object inside another marked one goes with its parent.
    std::vector<engine::Ref<TrackChildInfo>> marked(found.begin(), found.end());
    for (const auto& info : marked) {
        if (info.Get() != nullptr && info->ignore) {
            engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&info->GetSceneObject()));
        }
    }
    owner = engine::Ref<TrackBase>(&newOwner);
}

void TrackRefBase::ConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId,
                                   engine::KitSplineSync sync, engine::KitSplineHeading heading) {
    TrackRefConnectionPoint& output = GetConnection(TrackConnectionDirection::Output, outputId);
    TrackRefConnectionPoint& input = target.GetConnection(TrackConnectionDirection::Input, targetInputId);
    if (output.other.Get() != nullptr) Unlink(output);
    if (input.other.Get() != nullptr) Unlink(input);
    output.other = engine::Ref<TrackRefConnectionPoint>(&input);
    input.other = engine::Ref<TrackRefConnectionPoint>(&output);
    if (output.alignmentSplineCP.Get() != nullptr && input.alignmentSplineCP.Get() != nullptr) {
        output.alignmentSplineCP->ConnectTo(*input.alignmentSplineCP, sync, heading);
    }
    const size_t lanes = std::min(output.laneCPs.size(), input.laneCPs.size());
    for (size_t lane = 0; lane < lanes; ++lane) {
        if (output.laneCPs[lane].Get() == nullptr || input.laneCPs[lane].Get() == nullptr) continue;
        output.laneCPs[lane]->ConnectTo(*input.laneCPs[lane], sync, heading);
    }
}

void TrackRefBase::Unlink(TrackRefConnectionPoint& point) {
    TrackRefConnectionPoint* partner = point.other.Get();
    TrackRefConnectionPoint& output = point.direction == TrackConnectionDirection::Output ? point : *partner;
    if (output.alignmentSplineCP.Get() != nullptr) output.alignmentSplineCP->Disconnect();
    for (const auto& lane : output.laneCPs) {
        if (lane.Get() != nullptr) lane->Disconnect();
    }
    if (partner != nullptr) partner->other = {};
    point.other = {};
}

void TrackRefBase::DisconnectOutput(int32_t outputId) {
    TrackRefConnectionPoint& output = GetConnection(TrackConnectionDirection::Output, outputId);
    if (output.other.Get() != nullptr) Unlink(output);
}

void TrackRefBase::DisconnectAll() {
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() != nullptr && point->other.Get() != nullptr) Unlink(*point);
        }
    }
}

bool TrackRefBase::CanConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId) {
    if (!CanConnectToType(target) || !target.CanConnectToType(*this)) return false;
    return TrackRefConnectionPoint::AreConnectionsSymetrical(
        GetConnection(TrackConnectionDirection::Output, outputId),
        target.GetConnection(TrackConnectionDirection::Input, targetInputId));
}

bool TrackRefBase::CanConnectToType(const TrackRefBase&) const {
    throw std::logic_error("TrackRefBase.CanConnectToType is not implemented for this kind of reference");
}

TrackBase* TrackRefBase::CreateTrackPiece() {
    throw std::logic_error("TrackRefBase.CreateTrackPiece is not implemented for this kind of reference");
}

void TrackRefBase::RefreshAllMySplines() {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) spline->RefreshImmediately();
}

}  // namespace game
