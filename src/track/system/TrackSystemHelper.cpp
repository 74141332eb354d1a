/*
 * Helps the track system in three ways: it rewrites asset paths as text, finds or clones cutscene
 * objects starting from a collider, and validates scene objects. The variation methods share one
 * search for the digit in a path. The cutscene methods climb from the collider to the nearest
 * ancestor with the component they need. Both validation runs collect failures first, then log
 * them with one summary and return the number of failures.
 */
#include "track/system/TrackSystemHelper.h"

#include <cctype>
#include <exception>
#include <utility>

#include "core/geometry/Matrix44_GetRotation.h"
#include "core/validation/ValidationException.h"
#include "core/validation/ValidationUtility.h"
#include "engine/log/Log.h"
#include "engine/math/Matrices.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "spline/resources/ResMan.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectCollision.h"

namespace game {

engine::WorldStatic<bool> TrackSystemHelper::hideTrackGizmos{false};

namespace {

bool IsLetter(char c) {
    // The cast is needed because std::isalpha is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Starts at the object itself and climbs the parents, so the nearest match wins; null when the
// chain ends without one.
template <class T>
T* FindInSelfOrAncestors(engine::SceneObject* object) {
    for (; object != nullptr; object = object->GetParent()) {
        if (T* found = object->FindComponent<T>()) return found;
    }
    return nullptr;
}

bool HasValidatables(const engine::SceneObject& object) {
    std::vector<ValidationUtility::IValidatable*> found;
    object.GetComponentsInChildren(found, true);
    return !found.empty();
}

struct Failure {
    std::string message;
    engine::Ref<engine::SceneObject> object;
};

// Runs every check of the tree; each failure is kept with the object that was listed.
void RunChecks(engine::SceneObject& tree, engine::SceneObject& listed, std::vector<Failure>& failures) {
    std::vector<ValidationUtility::IValidatable*> checks;
    tree.GetComponentsInChildren(checks, true);
    for (ValidationUtility::IValidatable* check : checks) {
        // The try sits inside the loop so that one failing check does not stop the ones after it.
        // One object can therefore add several failures.
        try {
            check->RunValidation();
        } catch (const std::exception& error) {
            failures.push_back({error.what(), engine::Ref<engine::SceneObject>(&listed)});
        }
    }
}

void LogFailures(const std::vector<Failure>& failures) {
    for (const Failure& failure : failures) {
        engine::Log::Error("[Validation] Failed: {} ({})", failure.message,
                           TrackSystemHelper::TryGetTemplatePath(failure.object.Get()));
    }
}

}  // namespace

// Cuts the model extension if present, then a one-digit variation, then adds the collision
// extension: "rock.2" plus the model extension becomes "rock" plus the collision extension. A
// longer number such as "rock.12" is kept, since the character before its last digit is not a dot.
// No path in gives no path out.
std::optional<std::string> TrackSystemHelper::ConvertModelToCollisionPath(std::optional<std::string_view> modelPath) {
    if (!modelPath) return std::nullopt;
    std::string path(*modelPath);
    if (path.ends_with(kModelTemplateExtension)) path.resize(path.size() - kModelTemplateExtension.size());
    if (path.size() >= 2 && IsDigit(path.back()) && path[path.size() - 2] == '.') path.resize(path.size() - 2);
    path += kCollisionTemplateExtension;
    return path;
}

// The slash stays with the directory, so the two parts joined give the path again: "a/b/c.x"
// splits into "a/b/" and "c.x". `path` must not view either output string, because `directory` is
// written before the file name is read from it.
void TrackSystemHelper::SplitFileDirectory(std::string_view path, std::string& directory, std::string& file) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        directory.clear();
        file.assign(path);
        return;
    }
    directory.assign(path.substr(0, slash + 1));
    file.assign(path.substr(slash + 1));
}

// Swaps left and right tokens in the file name only; the directory is kept as it is. True means
// the path was not empty, not that a token was found: a name without tokens comes back unchanged.
bool TrackSystemHelper::TryMirrorAssetPath(std::string_view originalPath, std::string& mirroredPath) {
    if (originalPath.empty()) {
        mirroredPath.assign(originalPath);
        return false;
    }
    std::string directory;
    std::string file;
    SplitFileDirectory(originalPath, directory, file);
    std::string mirrored;
    size_t at = 0;
    while (at < file.size()) {
        bool matched = false;
        // Tokens count only as whole words, with no letter on either side. A token "Left" would
        // match in "Left_01" but not in "LeftOver". The test reads the source name, so text
        // already swapped has no influence.
        const bool letterBefore = at > 0 && IsLetter(file[at - 1]);
        for (size_t k = 0; k < kMirrorMap.size() && !letterBefore; ++k) {
            const std::string_view token = kMirrorMap[k];
            if (file.compare(at, token.size(), token) != 0) continue;
            const size_t after = at + token.size();
            if (after < file.size() && IsLetter(file[after])) continue;
            // Partners sit next to each other in the map, and flipping the lowest bit of the index
            // finds the other one: 4 gives 5 and 5 gives 4. Scanning resumes after the token, so a
            // swapped word is not swapped back.
            mirrored += kMirrorMap[k ^ 1u];
            at = after;
            matched = true;
            break;
        }
        if (!matched) mirrored += file[at++];
    }
    mirroredPath = directory + mirrored;
    return true;
}

// The mirror loop takes the first token that matches, so longer ones must come earlier; otherwise
// a short token that begins a longer one could win. Compares the first token of each pair with
// that of the next pair, which relies on both tokens of a pair being ordered alike.
bool TrackSystemHelper::IsMirrorMapOrdered() {
    for (size_t k = 0; k + 2 < kMirrorMap.size(); k += 2) {
        if (kMirrorMap[k].size() < kMirrorMap[k + 2].size()) return false;
    }
    return true;
}

// Searches from the end for a dot, one digit and a dot, and returns the index of the digit: in
// "a/b.3.x" that is 4. With several such groups the last one counts.
int TrackSystemHelper::GetAssetPathVariationPos(std::string_view modelPath) {
    // Keeps the unsigned subtraction below from wrapping and lets the loop start at 1 or higher.
    if (modelPath.size() < 4) return -1;
    // Index 0 is not tried, so the unsigned counter can stop at 0, and a path that starts with
    // ".3." has no variation there.
    for (size_t i = modelPath.size() - 3; i >= 1; --i) {
        if (modelPath[i] == '.' && IsDigit(modelPath[i + 1]) && modelPath[i + 2] == '.') {
            return static_cast<int>(i + 1);
        }
    }
    return -1;
}

int TrackSystemHelper::GetAssetPathVariation(std::string_view modelPath) {
    const int pos = GetAssetPathVariationPos(modelPath);
    return pos < 0 ? -1 : modelPath[static_cast<size_t>(pos)] - '0';
}

// Replaces the single digit: variation 7 turns "b.3.x" into "b.7.x". Keep `variation` within 0 to
// 9, since 12 would give "b.12.x", in which the search finds no variation any more. A path without
// one is copied unchanged and the result is false.
bool TrackSystemHelper::SetAssetPathVariation(std::string_view srcResManPath, int variation,
                                              std::string& destResManPath) {
    const int pos = GetAssetPathVariationPos(srcResManPath);
    if (pos < 0) {
        destResManPath.assign(srcResManPath);
        return false;
    }
    const auto at = static_cast<size_t>(pos);
    destResManPath = std::string(srcResManPath.substr(0, at)) + std::to_string(variation) +
                     std::string(srcResManPath.substr(at + 1));
    return true;
}

std::string TrackSystemHelper::TryGetTemplatePath(const engine::SceneObject* sceneObject) {
    return sceneObject != nullptr ? sceneObject->GetName() : std::string();
}

bool TrackSystemHelper::TryGetCutsceneType(const engine::Collider* collider, eCollisionCutsceneType& cutsceneType) {
    // Set before the first return, so the caller gets a defined value on failure too.
    cutsceneType = eCollisionCutsceneType::None;
    if (collider == nullptr) return false;
    const TrackObjectCollision* collision = FindInSelfOrAncestors<TrackObjectCollision>(&collider->GetSceneObject());
    if (collision == nullptr) return false;
    cutsceneType = collision->cutsceneInfo.type;
    // True says only that a collision component was found; its type may still be None.
    return true;
}

// Clones the track object that the collider belongs to and places the clone so that its cutscene
// marker lands on the target pose. Returns null when the collision, its type, the marker or the
// view is missing, and `cutsceneType` is then None.
ITrackObjectTrackView* TrackSystemHelper::TryCreateCutsceneObject(const engine::Collider* collider,
                                                                  const engine::Vector3& targetWorldPos,
                                                                  const engine::Quaternion& targetWorldRotation,
                                                                  eCollisionCutsceneType& cutsceneType) {
    cutsceneType = eCollisionCutsceneType::None;
    if (collider == nullptr) return nullptr;
    TrackObjectCollision* collision = FindInSelfOrAncestors<TrackObjectCollision>(&collider->GetSceneObject());
    if (collision == nullptr || collision->cutsceneInfo.type == eCollisionCutsceneType::None) return nullptr;
    const engine::Transform* marker = collision->cutsceneInfo.marker.Get();
    ITrackObjectTrackView* view = FindInSelfOrAncestors<ITrackObjectTrackView>(&collision->GetSceneObject());
    if (view == nullptr || marker == nullptr) return nullptr;
    engine::SceneObject& source = view->sceneObject();
    engine::Ref<engine::SceneObject> clone = source.Clone();
    ITrackObjectTrackView* cloneView = clone->FindComponent<ITrackObjectTrackView>();
    if (cloneView == nullptr) return nullptr;
    // Reported only once the clone has its view, so a type other than None goes with a non-null
    // result.
    cutsceneType = collision->cutsceneInfo.type;
    // Detached before it is posed, so that the original's parent no longer affects the clone.
    clone->GetTransform().SetParent(nullptr, true);
    // The marker's pose relative to the view is measured on the source. The wanted view pose P
    // must satisfy P * markerInView = target, hence the inverse below. With no rotation or scale,
    // a marker 2 ahead of the view and a target at 10 put the view at 8.
    const engine::Matrix4 markerInView = source.GetTransform().GetWorldToLocal() * marker->GetLocalToWorld();
    const engine::Matrix4 pose = engine::Matrices::TRS(targetWorldPos, targetWorldRotation, engine::Vector3(1)) *
                                 engine::Matrices::Inverse(markerInView);
    clone->GetTransform().SetPositionAndRotation(engine::Matrices::GetPosition(pose),
                                                 Matrix44_GetRotation::GetRotation(pose));
    return cloneView;
}

// Null entries and objects without checks are skipped and not counted. The result counts failures,
// not objects: one object with three failing checks adds 3 to the result and 1 to `checked`.
int TrackSystemHelper::ValidateObjects(const std::vector<engine::SceneObject*>& objects, bool instantiateFirst,
                                       bool quiet) {
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    std::vector<Failure> failures;
    int checked = 0;
    for (engine::SceneObject* object : objects) {
        if (object == nullptr || !HasValidatables(*object)) continue;
        engine::Ref<engine::SceneObject> copy;
        if (instantiateFirst) copy = object->Clone();
        // Checks run on the copy if there is one, but failures name the listed object, which
        // outlives the copy destroyed below.
        RunChecks(copy.Get() != nullptr ? *copy : *object, *object, failures);
        ++checked;
        if (copy.Get() != nullptr) engine::SceneObject::DestroyImmediate(copy);
    }
    engine::World::Get().GetResources().UnloadUnused();
    LogFailures(failures);
    // `quiet` drops only the summary of a clean run; with any failure it is still logged.
    if (quiet && failures.empty()) return 0;
    const double seconds = engine::Time::RealtimeSinceStartupAsDouble() - start;
    const std::string summary = fmt::format(
        "[Validation] Complete in {:.2f} seconds. Exceptions raised: {} Objects "
        "checked: {} ",
        seconds, failures.size(), checked);
    if (failures.empty()) {
        engine::Log::Info("{}", summary);
    } else {
        engine::Log::Error("{}", summary);
    }
    return static_cast<int>(failures.size());
}

// Validates the files of the loaded themes, each on a temporary copy. An empty prefix or theme
// name means no filter. Without a resource manager nothing is checked and the result is 0.
int TrackSystemHelper::ValidateResManResources(std::string_view pathPrefix, std::string_view theme) {
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    std::vector<Failure> failures;
    int checked = 0;
    std::vector<std::string> themesChecked;
    ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    if (manager != nullptr) {
        for (const std::string& themeName : manager->GetListOfLoadedThemes()) {
            if (!theme.empty() && themeName != theme) continue;
            std::vector<std::string> paths;
            if (!manager->TryGetLoadedThemeFiles(themeName, paths)) continue;
            for (const std::string& path : paths) {
                // Entries without a dot anywhere in the path are passed over before anything is
                // loaded.
                if (path.find('.') == std::string::npos) continue;
                if (!pathPrefix.empty() && !path.starts_with(pathPrefix)) continue;
                engine::Ref<engine::SceneObject> loaded =
                    manager->LoadObjectWithTheme<engine::SceneObject>(themeName, path);
                if (loaded.Get() == nullptr || !HasValidatables(*loaded)) continue;
                try {
                    engine::Ref<engine::SceneObject> copy = loaded->Clone();
                    RunChecks(*copy, *loaded, failures);
                    engine::SceneObject::DestroyImmediate(copy);
                } catch (const ValidationException& error) {
                    failures.push_back({error.what(), loaded});
                }
                ++checked;
                // A theme is listed once, and only after one of its objects was checked; a theme
                // with nothing to validate does not appear in the summary.
                if (std::find(themesChecked.begin(), themesChecked.end(), themeName) == themesChecked.end()) {
                    themesChecked.push_back(themeName);
                }
            }
        }
    }
    engine::World::Get().GetResources().UnloadUnused();
    LogFailures(failures);
    std::string names;
    for (const std::string& name : themesChecked) names += name + ", ";
    std::string summary = fmt::format(
        "[Validation] {} in {:.2f} seconds. Exceptions raised: {} Objects checked: {} Themes Checked: ({}) {}",
        failures.empty() ? "Succeeded" : "Failed", engine::Time::RealtimeSinceStartupAsDouble() - start,
        failures.size(), checked, themesChecked.size(), names);
    if (!pathPrefix.empty()) summary += fmt::format(" Root: {}", pathPrefix);
    if (failures.empty()) {
        engine::Log::Info("{}", summary);
    } else {
        engine::Log::Error("{}", summary);
    }
    return static_cast<int>(failures.size());
}

}  // namespace game
