/*
 * Keeps a stack of idle, ready-built track nodes for one track template. Initialise records the
 * template entry, WarmPools loads the template and builds nodes until the capacity is idle, and
 * after that nodes are taken from and returned to the end of the list, so the last one returned is
 * the next one taken.
 */
#include "track/node/TrackNodePool.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/YieldTimer.h"
#include "spline/resources/ResMan.h"
#include "track/builder/TrackBuilder.h"

namespace game {

DESCRIBE(TrackNodePool, engine::Component) {
    FIELD(parentBuilder);
    FIELD(trackTemplateInfo);
    FIELD(trackTemplate);
    FIELD(available);
    FIELD(approxTrackLength);
    FIELD(playCount);
}

void TrackNodePool::Initialise(TrackBuilder* builder, const TrackTemplateInfo& entry) {
    parentBuilder = engine::Ref<TrackBuilder>(builder);
    trackTemplateInfo = entry;
    // A negative count is raised to 0, since the cast would otherwise turn it into a huge size.
    available.reserve(static_cast<size_t>(std::max(entry.instances, 0)));
}

// Without a template it logs and ends with no nodes added. Only idle nodes count towards the
// capacity.
engine::Task TrackNodePool::WarmPools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    const ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    if (manager != nullptr) {
        trackTemplate = manager->LoadObjectWithTheme<TrackBase>(kCoreTheme, trackTemplateInfo.trackTemplatePath);
    }
    if (trackTemplate.Get() == nullptr) {
        engine::Log::Error("Cannot find track template at: {}", trackTemplateInfo.trackTemplatePath);
        co_return;
    }
    const size_t start = available.size();
    const size_t wanted = static_cast<size_t>(std::max(capacity(), 0));
    size_t built = 0;
    while (available.size() < wanted) {
        TrackNode& node = BuildTrackInstance(*trackTemplate, static_cast<int32_t>(available.size()) + 1);
        available.push_back(engine::Ref<TrackNode>(&node));
        approxTrackLength = node.GetApproxLength();
        // Four missing nodes report 0, 0.25, 0.5 and 0.75; 1 is not reported.
        node.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&GetSceneObject()), false);
        // The share of the nodes finished before this one: 0 for the first.
        if (progress) progress(static_cast<float>(built) / static_cast<float>(wanted - start));
        // Without a timer the whole pool is built in one go.
        if (timer) co_await timer->WaitIfSpent();
        ++built;
    }
}

TrackNode& TrackNodePool::Peek() const {
    if (available.empty() || available.back().Get() == nullptr) {
        throw std::out_of_range("TrackNodePool.Peek on a pool without idle nodes");
    }
    return *available.back().Get();
}

// Peek throws on an empty pool before anything is removed, so a failed take leaves the list
// unchanged.
TrackNode& TrackNodePool::TakeFromPool() {
    TrackNode& node = Peek();
    available.pop_back();
    node.OnTrackTakenFromPool();
    return node;
}

// Layers are cleared first, handing their views back before the node is deactivated. Joins to
// other nodes are not undone here; Disconnect does that.
void TrackNodePool::ReturnToPool(TrackNode& node) {
    node.OnTrackReturnToToPool();
    node.GetSceneObject().SetActive(false);
    node.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&GetSceneObject()), true);
    available.push_back(engine::Ref<TrackNode>(&node));
}

// The template must carry a TrackBase, as its clone's component is dereferenced unchecked.
TrackNode& TrackNodePool::BuildTrackInstance(TrackBase& templatePiece, int32_t number) {
    const std::string name = templatePiece.GetSceneObject().GetName() + " " + std::to_string(number);
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    TrackNode& node = *object->AddComponent<TrackNode>();
    engine::Ref<engine::SceneObject> clone = templatePiece.GetSceneObject().Clone();
    clone->SetName(name);
    node.Initialise(parentBuilder.Get(), *this, *clone->FindComponent<TrackBase>());
    return node;
}

}  // namespace game
