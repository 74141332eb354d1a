/*
 * Draws the endless track's debug window and lets its buttons change a few values of the running
 * game. OnDebugGui works from top to bottom: run distances and speeds, the next theme transition,
 * the current node with its two predecessors, then an optional list of what lies ahead.
 * DrawNodeBox prints one node, and LayerText turns one of its layers into a line of text. The
 * DebugWin flags decide which parts appear; the buttons that flip them come last, so a click shows
 * its effect on the next draw.
 */
#include <fmt/format.h>

#include "engine/debuggui/DebugGui.h"
#include "engine/reflect/Enum.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "spline/resources/ResMan.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/matrix/TrackLayerMeta.h"

namespace game {

namespace {

/// Queue items listed after the nodes ahead.
constexpr int32_t kQueueItemsShown = 5;

// Falls back to "None" for a layer without data, and separately for its configuration, so a layer
// with no configuration set prints its path followed by Config:None.
std::string LayerText(const TrackNodeLayerMgr& manager) {
    const TrackLayerMeta* meta = manager.meta();
    if (meta == nullptr) return "None";
    std::string config = "None";
    // An index of -1 means no configuration is set, and it must not reach GetConfiguration.
    if (manager.configIdx() != -1 && meta->layerTemplate != nullptr) {
        config = meta->layerTemplate->GetConfiguration(manager.configIdx()).name;
    }
    return fmt::format("{} Config:{}", ResourceMan::ResMan::PrettyAssetName(meta->layerPath), config);
}

const TrackNodeLayerMgr& Layer(const TrackNode& node, TrackNode::LayerMgrId id) {
    return node.GetLayerMgr(id);
}

}  // namespace

// Prints the title in either case, then the none text or the node's details. The null test comes
// before Indent, so the early return cannot leave the window indented.
void EndlessTrackController::DrawNodeBox(std::string_view title, const TrackNode* node, std::string_view none) const {
    engine::DebugGui::Label(title);
    if (node == nullptr) {
        engine::DebugGui::Label(none);
        return;
    }
    engine::DebugGui::Indent(10);
    const TrackNodeLayerMgr& laneItems = Layer(*node, TrackNode::LayerMgrId::LaneItem);
    engine::DebugGui::Label(fmt::format("Track Speed: {} ", node->speed));
    const TrackLayerMeta* meta = laneItems.meta();
    // A lane-item layer without data or template has no flags to read, so it shows as category
    // None.
    const LayerCategory categories =
        meta != nullptr && meta->layerTemplate != nullptr ? meta->layerTemplate->categoryFlags : LayerCategory::None;
    engine::DebugGui::Label("Categories: " + engine::EnumToString(categories));
    if (!debugProps().expanded) {
        engine::DebugGui::Label(LayerText(laneItems));
    } else {
        engine::DebugGui::Label("Track:      " + node->trackInstance->GetSceneObject().GetName());
        engine::DebugGui::Label("Theme:      " +
                                (node->themeContext() != nullptr ? node->themeContext()->toString : std::string()));
        engine::DebugGui::Label(LayerText(laneItems));
        engine::DebugGui::Label(LayerText(Layer(*node, TrackNode::LayerMgrId::Decoration)));
        engine::DebugGui::Label(LayerText(Layer(*node, TrackNode::LayerMgrId::BaseMesh)));
    }
    engine::DebugGui::Unindent(10);
}

// Leaves before BeginWindow when the window is hidden, which keeps BeginWindow and EndWindow
// paired. props is a reference, so the buttons change the stored flags themselves.
void EndlessTrackController::OnDebugGui() {
    DebugWin& props = debugProps();
    if (!props.show) return;
    engine::DebugGui::BeginWindow("EndlessTrackController", props.window);
    engine::DebugGui::Label(fmt::format("Zone: {}", zoneDimIdx));
    engine::DebugGui::Label(fmt::format("Distance: {}", runner.m_Distance));
    engine::DebugGui::Label(fmt::format("DistanceUnscaled: {}", runner.m_DistanceUnscaled));
    engine::DebugGui::Label(fmt::format("Base Speed: {}", runner.CurrentVelocity));
    // The speed the player drives at, which the boosts move away from the base.
    const VrokController* player = VrokController::Instance().Get();
    engine::DebugGui::Label(fmt::format("Modified Speed: {}", player != nullptr ? player->DrivingVelocity() : 0.0f));
    const TrackNode* current = currentNode();
    if (current != nullptr) {
        // Error is the node's speed minus the runner's base speed: 22.5 against 20.0 prints
        // Error:2.5, and a slower node gives a negative number.
        engine::DebugGui::Label(fmt::format("Current Node Speed: {:.1f} Error:{:.1f}", current->speed,
                                            current->speed - runner.CurrentVelocity));
    }
    if (GameController* game = GameController::Instance().Get()) {
        engine::DebugGui::Label(fmt::format("DistanceInVegasDay: {}", game->stats.vegasDayDistance));
        // This button writes to the running game's statistics, not to a copy kept for display.
        if (engine::DebugGui::Button("Reset Distance to VegasNight")) {
            game->stats.vegasDayDistance = intialTransitionDistance;
        }
    }
    // Peeking leaves the transition index alone, so drawing the window does not use up a
    // transition.
    const EndlessTransitionCriteria* next = PeekTransitionCriteria();
    engine::DebugGui::Label(fmt::format("NextTransition:{} Distance:{}",
                                        next != nullptr ? next->GetSceneObject().GetName() : std::string(),
                                        nextThemeTransitionDistance));

    if (current == nullptr) {
        engine::DebugGui::Label("Current Node:");
        engine::DebugGui::Label("(None)");
    } else {
        DrawNodeBox("Current Node:", current, "(None)");
        engine::DebugGui::Label("Theme: " +
                                (current->themeContext() != nullptr ? current->themeContext()->toString : "(None)"));
    }
    const TrackNode* previous = current != nullptr ? current->parentNode.Get() : nullptr;
    DrawNodeBox("Previous Node:", previous, "None");
    DrawNodeBox("PrevPrev Node:", previous != nullptr ? previous->parentNode.Get() : nullptr, "None");

    if (props.showQueue) {
        engine::DebugGui::Label("Ahead:");
        int32_t index = 0;
        // Follows one child per node, so where the track branches just one branch is listed.
        for (const TrackNode* node = current != nullptr ? current->GetAnyChildNode() : nullptr; node != nullptr;
             node = node->GetAnyChildNode()) {
            const TrackLayerMeta* meta = Layer(*node, TrackNode::LayerMgrId::LaneItem).meta();
            engine::DebugGui::Label(fmt::format("{} {}", index++, meta != nullptr ? meta->layerPath : "None"));
        }
        for (int32_t i = 0; i < trackQueue.count() && i <= kQueueItemsShown; ++i) {
            engine::DebugGui::Label(fmt::format("{} {}", i, trackQueue[i].laneitem));
        }
    }
    if (engine::DebugGui::Button("Toggle Queue")) props.showQueue = !props.showQueue;
    if (engine::DebugGui::Button("Toggle Expanded")) props.expanded = !props.expanded;
    if (engine::DebugGui::Button("Close")) props.show = false;
    engine::DebugGui::EndWindow();
}

}  // namespace game
