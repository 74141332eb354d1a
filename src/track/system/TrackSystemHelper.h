#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/WorldStatic.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class ITrackObjectTrackView;
enum class eCollisionCutsceneType : int32_t;

/// Geometry constants of a track, the naming rules of track-object templates, and checks of authored content.
class TrackSystemHelper {
public:
    /// Metres between neighbouring lanes.
    static constexpr float kTypicalLaneWidth = 3.0f;
    static constexpr int kMaxLanes = 5;
    /// Metres.
    static constexpr float kTypicalTrackWidth = 15.0f;
    static constexpr std::string_view kTemplateExtension = ".template";
    static constexpr std::string_view kModelTemplateExtension = ".model.template";
    static constexpr std::string_view kCollisionTemplateExtension = ".collision.template";
    /// Numbered variations 0 to 9 of one template share a pool.
    static constexpr int kMaxModelVariations = 10;

    /// Partners at 2k and 2k + 1; a whole word comes before its letter so that it is tried first.
    static constexpr std::array<std::string_view, 8> kMirrorMap{"Left", "Right", "left", "right",
                                                                "LEFT", "RIGHT", "L",    "R"};

    /// Set: the gizmos of track-object views and layer views draw nothing.
    static engine::WorldStatic<bool> hideTrackGizmos;

    /// The collision template beside a model template: the model ending and any variation digit dropped.
    /// No path gives none; an empty path still gets the collision ending.
    static std::optional<std::string> ConvertModelToCollisionPath(std::optional<std::string_view> modelPath);
    /// `directory` keeps the last "/"; without one it is empty.
    static void SplitFileDirectory(std::string_view path, std::string& directory, std::string& file);
    /// The file name with Left/Right tokens swapped; false only for an empty path.
    static bool TryMirrorAssetPath(std::string_view originalPath, std::string& mirroredPath);
    static bool IsMirrorMapOrdered();

    /// Index of the digit of the last ".N." group, or -1.
    static int GetAssetPathVariationPos(std::string_view modelPath);
    /// The variation 0 to 9, or -1 for a path without one.
    static int GetAssetPathVariation(std::string_view modelPath);
    /// The path with its variation digit replaced; false (and the path unchanged) without one.
    static bool SetAssetPathVariation(std::string_view srcResManPath, int variation, std::string& destResManPath);

    static engine::SceneObject* TryGetTemplate(engine::SceneObject* sceneObject) { return sceneObject; }
    /// The object's name for messages, or empty for none.
    static std::string TryGetTemplatePath(const engine::SceneObject* sceneObject);

    /// The crash cut-scene kind of the track-object collision at or above the collider; false (None) without one.
    static bool TryGetCutsceneType(const engine::Collider* collider, eCollisionCutsceneType& cutsceneType);
    /// A detached copy of the view that owns the collider's collision, posed so that its cut-scene marker lies on
    /// the target pose; null when the collision has no cut-scene.
    static ITrackObjectTrackView* TryCreateCutsceneObject(const engine::Collider* collider,
                                                          const engine::Vector3& targetWorldPos,
                                                          const engine::Quaternion& targetWorldRotation,
                                                          eCollisionCutsceneType& cutsceneType);

    /// Runs the checks of every validatable component of the objects (on copies when `instantiateFirst`) and logs
    /// the failures; the summary is skipped when `quiet` and all passed. Returns the number of failures.
    static int ValidateObjects(const std::vector<engine::SceneObject*>& objects, bool instantiateFirst, bool quiet);
    /// The same over every file of the loaded themes (or of `theme`) whose path starts with `pathPrefix`.
    static int ValidateResManResources(std::string_view pathPrefix, std::string_view theme);

    /// An editor label; nothing in the game.
    static void DrawHandle(const engine::Matrix4&, bool, const engine::Vector3&, std::string_view) {}
};

}  // namespace game
