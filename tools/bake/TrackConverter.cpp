/*
 * Bakes each theme's folder as one job: references, pieces, layers and other files first, then the
 * layer matrices, then an index of the theme's files. Claim groups the sources by theme and fills
 * m_ThemeFiles and m_CoreSources, which Dependencies and Bake read, so it has to run before them.
 * Bake works in rank order with the game's own classes, which need the resource manager and edit
 * mode that AuthoringScope sets up, and it stops at the first source with a fault.
 * FindReferenceField then links pieces and layers through the reference they share, which decides
 * the matrices.
 */
#include "bake/TrackConverter.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/ObjectFileReader.h"
#include "bake/Yaml.h"
#include "engine/log/Logger.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/resources/ResMan.h"
#include "spline/resources/ResourceManThemeData.h"
#include "track/layer/TrackLayer.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/StaticTrackRef.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefConnectionPoint.h"
#include "track/piece/TrackRefSpline.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"
#include "trackobjects/authoring/TrackObjectLayerViewFactory.h"

namespace bake {

namespace {
using engine::Json;

// The two longer suffixes below also end in this one, so a test for a reference or a layer has to
// come before a test for plain object files.
constexpr std::string_view kYaml = ".yaml";
constexpr std::string_view kReferenceSuffix = ".ref.yaml";
constexpr std::string_view kLayerSuffix = ".layer.yaml";
constexpr std::string_view kPieceFolder = "Pieces/";
constexpr std::string_view kLayerFolder = "Layers/";
constexpr const char* kIndex = "index";

/// The layer matrices: the folder of `Layers/` whose layers each indexes, and whether every theme has its own
/// (with the core theme's layers of that kind) or only the core theme has one.
struct MatrixKind {
    const char* folder;
    const char* file;
    bool themed;
};
// Claim and Bake both walk this table with the same themed test. A matrix that one skipped and the
// other did not would be listed without being written, or the reverse.
constexpr MatrixKind kMatrices[] = {
    {"Lane", "Matrices/LaneItems.matrix", false},
    {"Boost", "Matrices/Boost.matrix", false},
    {"Base", "Matrices/BaseMesh.matrix", true},
    {"Decoration", "Matrices/Decoration.matrix", true},
};

/// `Track/<Theme>/rest` split into the theme and the rest; none for anything else.
std::optional<std::pair<std::string, std::string>> SplitThemePath(const std::string& source) {
    const std::string prefix = std::string(TrackConverter::kFolder) + "/";
    if (!source.starts_with(prefix)) return std::nullopt;
    const size_t slash = source.find('/', prefix.size());
    // A file that lies directly in the track folder belongs to no theme. For
    // Track/City/Pieces/A.yaml the result is City and Pieces/A.yaml.
    if (slash == std::string::npos) return std::nullopt;
    return std::make_pair(source.substr(prefix.size(), slash - prefix.size()), source.substr(slash + 1));
}

/// The path inside its theme that a source is baked to.
std::string ThemeRelative(const std::string& source) {
    // Only the final .yaml is cut: Track/City/Layers/Lane/A.layer.yaml becomes
    // Layers/Lane/A.layer, and a file of another type keeps its whole name. A source outside the
    // themes keeps its folders.
    const auto split = SplitThemePath(source);
    std::string rest = split ? split->second : source;
    if (rest.ends_with(kYaml)) rest.resize(rest.size() - kYaml.size());
    return rest;
}

bool IsReference(const std::string& source) {
    return source.ends_with(kReferenceSuffix);
}
bool IsLayer(const std::string& source) {
    return source.ends_with(kLayerSuffix);
}
// Goes by folder, not by suffix, so a reference or layer kept under Pieces/ matches as well.
bool IsPiece(const std::string& source) {
    return source.ends_with(kYaml) && ThemeRelative(source).starts_with(kPieceFolder);
}

/// The order a theme is baked in: references before the pieces and layers on them, other object files (the
/// templates that layers show) before the layers, whose views measure them.
int BakeRank(const std::string& source) {
    // Asked first because IsPiece would also accept a reference that lies under Pieces/.
    if (IsReference(source)) return 0;
    if (IsPiece(source)) return 2;
    if (IsLayer(source)) return 3;
    return 1;
}

/// Where a piece or layer names its reference: the field `m_RefTrack` of the first component of the file's first
/// object that has one.
struct ReferenceField {
    std::string file;  ///< the reference's source, without the component
    Origin where;
};

// Reads the YAML alone and builds no objects, so it can be used on the core theme's sources while
// another theme bakes. A file without objects, components or the field gives none, and the callers
// decide whether that is a fault.
std::optional<ReferenceField> FindReferenceField(const std::string& source, BakeContext& context) {
    const YAML::Node document = Yaml::Parse(context.ReadSource(source), source);
    const YAML::Node objects = document["objects"];
    if (!objects || !objects.IsSequence() || objects.size() == 0) return std::nullopt;
    const YAML::Node components = objects[0]["components"];
    if (!components || !components.IsMap()) return std::nullopt;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (!it->second.IsMap()) continue;
        const YAML::Node field = it->second["m_RefTrack"];
        if (!field) continue;
        const std::string text = Yaml::Text(field, source, "a reference");
        // The component follows the last colon: Track/Core/Straight.ref.yaml:StaticTrackRef gives
        // Track/Core/Straight.ref.yaml. Pieces and layers are compared by this path, so it has to
        // be cut the same way for both.
        const size_t colon = text.rfind(':');
        return ReferenceField{colon == std::string::npos ? text : text.substr(0, colon), Yaml::At(field, source)};
    }
    return std::nullopt;
}

// A missing key gives the fallback. A value that is present but not a number becomes a BakeError
// at its own place in the file, since Bake catches BakeError and not the YAML library's
// exceptions.
float Number(const YAML::Node& map, const char* key, const std::string& source, float fallback) {
    const YAML::Node node = map[key];
    if (!node) return fallback;
    try {
        return node.as<float>();
    } catch (const YAML::Exception&) {
        throw BakeError(Yaml::At(node, source), fmt::format("{} is a number", key));
    }
}

engine::Ref<engine::SceneObject> Child(engine::Transform& parent, std::string_view name) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    object->SetParent(engine::Ref<engine::SceneObject>(&parent.GetSceneObject()), false);
    return object;
}

// Lays three control points at z 0, half the length and the full length, all at the same x. The
// first and last are the ends that the connection points name later.
game::TrackRefSpline& MakeSpline(engine::Transform& group, game::TrackRefBase& owner, float x, float length) {
    game::TrackRefSpline& spline = game::TrackRefSpline::Create();
    spline.owner = engine::Ref<game::TrackRefBase>(&owner);
    spline.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&group.GetSceneObject()), false);
    for (float z : {0.0f, length * 0.5f, length}) {
        engine::Ref<engine::SceneObject> point = Child(spline.GetTransform(), "CP");
        point->AddComponent<engine::KitSplineControlPoint>();
        point->GetTransform().SetLocalPosition(engine::Vector3(x, 0, z));
    }
    // Refreshed once, after all three points are in place.
    spline.RefreshImmediately();
    return spline;
}

/// A straight reference along +z from local z 0: an alignment spline in the middle, lanes side by side, and one
/// input and one output that name the ends of each. A dynamic one is bent to its pieces' paths.
Json MakeStraightReference(const std::string& source, BakeContext& context) {
    const YAML::Node document = Yaml::Parse(context.ReadSource(source), source);
    Yaml::CheckKeys(document, source);
    const YAML::Node shape = document["reference"];
    // The size test also refuses a second top-level key beside reference.
    if (!shape || !shape.IsMap() || document.size() != 1) {
        throw BakeError(Yaml::At(document, source), "a reference file holds one mapping, reference");
    }
    // Number falls back silently when a key is missing, so a misspelt spacing would pass as the
    // default of 3 if unknown keys were not refused here.
    for (auto it = shape.begin(); it != shape.end(); ++it) {
        const std::string key = it->first.Scalar();
        if (key != "length" && key != "lanes" && key != "spacing" && key != "dynamic") {
            throw BakeError(Yaml::At(it->first, source),
                            fmt::format("unknown key \"{}\"; a reference has length, lanes, spacing and dynamic", key));
        }
    }
    // The fallback of 0 fails the check below, which makes length the one key that has to be
    // given.
    const float length = Number(shape, "length", source, 0);
    const float spacing = Number(shape, "spacing", source, 3);
    const int lanes = static_cast<int>(Number(shape, "lanes", source, 3));
    if (length <= 0) throw BakeError(Yaml::At(shape, source), "reference.length must be more than 0");
    if (lanes < 1 || lanes > 8) throw BakeError(Yaml::At(shape, source), "reference.lanes is 1 to 8");

    bool dynamic = false;
    if (const YAML::Node node = shape["dynamic"]) {
        // Only the plain words true and false are accepted; other YAML spellings such as yes or
        // True are errors.
        if (!node.IsScalar() || (node.Scalar() != "true" && node.Scalar() != "false")) {
            throw BakeError(Yaml::At(node, source), "reference.dynamic is true or false");
        }
        dynamic = node.Scalar() == "true";
    }
    // A dynamic reference is laid along each piece's own path; a static one is the piece's shape as it stands.
    game::TrackRefBase& reference = dynamic ? static_cast<game::TrackRefBase&>(game::DynamicTrackRef::Create())
                                            : static_cast<game::TrackRefBase&>(game::StaticTrackRef::Create());
    engine::Ref<engine::SceneObject> root(&reference.GetSceneObject());
    root->SetName(game::ResourceMan::ResMan::PrettyAssetName(ThemeRelative(source)));
    game::TrackRefSpline& align = MakeSpline(reference.alignmentSplineGroup(), reference, 0, length);
    std::vector<game::TrackRefSpline*> laneSplines;
    for (int lane = 0; lane < lanes; ++lane) {
        // Centres the lanes on x 0. Three lanes with a spacing of 3 lie at -3, 0 and 3; two lie at
        // -1.5 and 1.5.
        const float x = (static_cast<float>(lane) - static_cast<float>(lanes - 1) * 0.5f) * spacing;
        laneSplines.push_back(&MakeSpline(reference.laneSplineGroup(), reference, x, length));
    }
    for (auto direction : {game::TrackConnectionDirection::Input, game::TrackConnectionDirection::Output}) {
        const bool input = direction == game::TrackConnectionDirection::Input;
        // A new reference comes with one connection point at each end.
        auto& points = reference.GetConnections(direction);
        if (points.empty() || points.front().Get() == nullptr) {
            throw BakeError({source, 0}, "a new reference has no connection point to fill");
        }
        game::TrackRefConnectionPoint& point = *points.front();
        point.GetTransform().SetLocalPosition(engine::Vector3(0, 0, input ? 0 : length));
        // The input takes the first control point of a spline, at z 0, and the output the last, at
        // the full length. This matches where the connection point itself was just placed.
        const auto endOf = [input](game::TrackRefSpline& spline) {
            return engine::Ref<engine::KitSplineControlPoint>(input ? spline.GetFirstControlPoint()
                                                                    : spline.GetLastControlPoint());
        };
        point.alignmentSplineCP = endOf(align);
        // Emptied first, so that the list holds one end per lane, in the order the lanes were
        // made.
        point.laneCPs.clear();
        for (game::TrackRefSpline* lane : laneSplines) point.laneCPs.push_back(endOf(*lane));
    }
    // Comes after the splines and both connection points are complete, and the set-up check
    // follows it.
    reference.NameSplines();
    const bool valid = reference.ValidateSetupForReference(true);
    // The result of the check is kept until the object has been saved and destroyed, so a
    // reference that fails it does not stay behind in the world for the files baked after it.
    Json saved = engine::SceneLoader::Save({root.Get()});
    engine::SceneObject::DestroyImmediate(root);
    if (!valid) throw BakeError({source, 0}, "the reference fails its own set-up check");
    return saved;
}

/// A piece is tied to its reference as the editor leaves it: connection points filled, and marked initialised so
/// that start-up keeps its path.
bool FinishPiece(const std::string& source, std::vector<engine::Ref<engine::SceneObject>>& roots) {
    // Runs as the finish step of BakeObjectFile, on the objects made from the file. The track
    // piece component has to sit on the first of them; one further down is not looked for.
    game::TrackBase* piece = roots.empty() ? nullptr : roots.front()->GetComponent<game::TrackBase>().Get();
    if (piece == nullptr) throw BakeError({source, 0}, "a piece's first object needs a track piece component");
    if (!piece->HasReference()) throw BakeError({source, 0}, "the piece needs m_RefTrack, its reference");
    // Hands the piece the reference it already has, for the sake of what the setter does with it.
    // The check above makes sure that there is one.
    piece->SetReference(piece->reference());
    piece->initialized = true;
    return true;
}

/// A layer's objects get the authoring view of their kind, which snaps each to its spline and measures its
/// pooling range.
bool FinishLayer(const std::string& source, std::vector<engine::Ref<engine::SceneObject>>& roots) {
    game::TrackLayer* layer = roots.empty() ? nullptr : roots.front()->GetComponent<game::TrackLayer>().Get();
    if (layer == nullptr) throw BakeError({source, 0}, "a layer's first object needs a TrackLayer");
    game::TrackRefBase* reference = layer->refTrack();
    if (reference == nullptr) throw BakeError({source, 0}, "the layer needs m_RefTrack, the reference it is laid on");
    layer->SetRefTrack(reference);
    // Read again because the setter can leave the layer without a reference when it does not
    // accept the one given.
    if (layer->refTrack() == nullptr) throw BakeError({source, 0}, "the layer's reference fails its set-up check");
    std::vector<game::ITrackObjectData*> objects;
    layer->trackObjects().GetSceneObject().GetComponentsInChildren(objects, true);
    for (game::ITrackObjectData* data : objects) {
        engine::SceneObject& holder = data->GetDataObject();
        std::vector<game::ITrackObjectLayerView*> views;
        holder.GetComponentsInChildren(views, true);
        // An object whose file already brought a view keeps it and gets no second one.
        if (!views.empty()) continue;
        try {
            // The factory reports trouble as a std::logic_error. Turned into a BakeError that
            // names the object, it becomes a fault of this source instead of leaving Bake.
            game::TrackObjectLayerViewFactory::Instance().AddViewForData(holder.GetTransform(), *data);
        } catch (const std::logic_error& error) {
            throw BakeError({source, 0}, fmt::format("{}: {}", holder.GetName(), error.what()));
        }
    }
    // Comes after the loop, so that the refresh finds a view on every object.
    layer->RefreshDataImmediately();
    return true;
}

/// The errors that the game's code logs while one file bakes: each is a fault of that file.
class ErrorCapture {
public:
    // The listener holds a pointer to this object. That is why the destructor removes it and
    // copying is deleted: a copy would remove the same listener while the first still counted on
    // it.
    explicit ErrorCapture(engine::Logger& logger)
        : m_Logger(logger), m_Id(logger.AddListener([this](const engine::LogEntry& entry) {
              if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception) {
                  m_Errors.push_back(entry.text);
              }
          })) {}
    ~ErrorCapture() { m_Logger.RemoveListener(m_Id); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    /// What was logged since the last call.
    std::vector<std::string> Take() { return std::exchange(m_Errors, {}); }

private:
    engine::Logger& m_Logger;
    engine::Logger::ListenerId m_Id;
    std::vector<std::string> m_Errors;
};

/// Registers the bake's own resource manager over the themes' listed files, and the edit mode the authoring views
/// run in, for one theme's bake.
class AuthoringScope {
public:
    // Lives as long as one call of Bake. The destructor also runs when Bake returns early on a
    // fault or an exception passes through, so edit mode and the manager do not leak into the next
    // job.
    AuthoringScope(engine::World& world, const std::map<std::string, std::vector<std::string>>& themes,
                   const std::string& theme)
        : m_World(world) {
        auto manager = std::make_shared<game::ResourceMan::ResMan>(false, false);
        for (const std::string& name : {std::string(TrackConverter::kCoreTheme), theme}) {
            // When the theme being baked is the core theme itself, the second round finds it
            // loaded and skips it.
            if (manager->FindTheme(name) != nullptr) continue;
            game::ResourceMan::ThemeData data;
            // A theme without listed files is still loaded, only empty.
            if (auto files = themes.find(name); files != themes.end()) data.files = files->second;
            manager->LoadThemeFromData(name, data);
        }
        // The manager becomes the shared instance only once both themes are in it.
        game::ResourceMan::ResMan::Instance(std::move(manager));
        m_World.MakeCurrent();
        m_World.SetEditing(true);
    }
    ~AuthoringScope() {
        m_World.SetEditing(false);
        game::ResourceMan::ResMan::Instance(nullptr);
    }
    AuthoringScope(const AuthoringScope&) = delete;
    AuthoringScope& operator=(const AuthoringScope&) = delete;

private:
    engine::World& m_World;
};
}  // namespace

std::string TrackConverter::OutputPath(const std::string& source) {
    const auto split = SplitThemePath(source);
    // Track/City/Pieces/A.yaml is written to City/Pieces/A: the track folder and the .yaml go, the
    // theme stays in front.
    return split ? split->first + "/" + ThemeRelative(source) : source;
}

// Takes every file inside a theme folder, whatever its type, and makes one job per theme. Themes
// come in name order from the map, and the files of each keep the order in which they were found.
void TrackConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    std::map<std::string, std::vector<std::string>> sources;
    std::erase_if(unclaimed, [&](const std::string& path) {
        const auto split = SplitThemePath(path);
        if (!split) return false;
        sources[split->first].push_back(path);
        return true;
    });
    // Kept apart because the jobs of the other themes need the core sources as well, for their
    // dependencies and their matrices.
    if (auto core = sources.find(kCoreTheme); core != sources.end()) m_CoreSources = core->second;
    for (auto& [theme, files] : sources) {
        // The index has to be the first output: Bake reads the theme's name from it and writes the
        // index there.
        BakeJob job{this, files, {theme + "/" + kIndex}};
        std::vector<std::string>& listed = m_ThemeFiles[theme];
        for (const std::string& file : files) {
            // The listed path is the output path without its theme, so the index and the outputs
            // have to grow together, here and for the matrices below.
            listed.push_back(ThemeRelative(file));
            job.outputs.push_back(OutputPath(file));
        }
        for (const MatrixKind& matrix : kMatrices) {
            if (!matrix.themed && theme != kCoreTheme) continue;
            listed.push_back(matrix.file);
            job.outputs.push_back(theme + "/" + matrix.file);
        }
        jobs.push_back(std::move(job));
    }
}

std::string TrackConverter::OutputOf(const BakeJob& job, const std::string& source) const {
    return OutputPath(source);
}

std::vector<std::string> TrackConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    // What the theme itself contains is baked within this job, in rank order, so it is not a
    // dependency.
    const std::set<std::string> own(job.sources.begin(), job.sources.end());
    std::set<std::string> dependencies;
    const auto add = [&](const std::string& file) {
        if (!own.contains(file)) dependencies.insert(file);
    };
    for (const std::string& source : job.sources) {
        // Only object files are read for dependencies. References are built from their own few
        // keys, and files of other types are copied as they are.
        if (!source.ends_with(kYaml) || IsReference(source)) continue;
        for (const std::string& file : Reader(context).Read(source).dependencies) add(file);
    }
    // A theme's matrices index the core theme's pieces and layers too.
    for (const std::string& file : m_CoreSources) add(file);
    return {dependencies.begin(), dependencies.end()};
}

void TrackConverter::Bake(const BakeJob& job, BakeContext& context) {
    // The first output is the theme's index, so City/index gives City.
    const std::string theme = job.outputs.front().substr(0, job.outputs.front().find('/'));
    engine::World& world = context.GetWorld();
    AuthoringScope scope(world, m_ThemeFiles, theme);

    std::vector<std::string> order;
    for (const std::string& source : job.sources) {
        if (SplitThemePath(source)) order.push_back(source);
    }
    // Stable, so that files of the same rank keep their listed order and the bake runs the same
    // way each time.
    std::stable_sort(order.begin(), order.end(),
                     [](const std::string& a, const std::string& b) { return BakeRank(a) < BakeRank(b); });
    ErrorCapture errors(world.GetLogger());
    for (const std::string& source : order) {
        // A fault can be recorded without an exception, so the count from before the file is
        // compared with the count after it.
        const size_t faults = context.FaultCount();
        // Throws away what was logged before this file, so that it is not blamed for it.
        errors.Take();
        try {
            if (IsReference(source)) {
                context.WriteOutput(OutputPath(source), MakeStraightReference(source, context).DumpPretty());
                continue;
            }
            if (!source.ends_with(kYaml)) {
                context.WriteOutput(OutputPath(source), context.ReadSource(source));
                continue;
            }
            // Stays empty for object files that are neither piece nor layer; those are baked
            // without a finishing step.
            Finish finish;
            if (IsPiece(source)) {
                finish = [&source](auto& roots) { return FinishPiece(source, roots); };
            } else if (IsLayer(source)) {
                finish = [&source](auto& roots) { return FinishLayer(source, roots); };
            }
            // No document means there is nothing to write.
            if (std::optional<Json> document = BakeObjectFile(source, context, finish)) {
                context.WriteOutput(OutputPath(source), document->DumpPretty());
            }
        } catch (const BakeError& error) {
            context.Fault(error.Where(), error.what());
        }
        // An error that the game logs while an object file bakes counts as a fault even if the
        // file produced a document.
        for (const std::string& error : errors.Take()) context.Fault({source, 0}, error);
        // Later files build on earlier ones, so going on would only repeat the same trouble. The
        // matrices and the index are not written either.
        if (context.FaultCount() > faults) return;
    }

    // Sets of pieces: one per reference, over the core theme's pieces in the order they are listed.
    struct PieceSet {
        std::string reference;
        game::TrackLayerMatrixData::TrackSetEntry entry;
    };
    std::vector<PieceSet> sets;
    // Themes other than the core one build their sets from the core theme's pieces as well, and
    // pieces of their own form no set here.
    const std::vector<std::string>& coreSources = theme == kCoreTheme ? job.sources : m_CoreSources;
    for (const std::string& source : coreSources) {
        if (!IsPiece(source)) continue;
        const std::optional<ReferenceField> field = FindReferenceField(source, context);
        if (!field) continue;
        // A plain search over a vector keeps the sets in the order their references first appear.
        // That order matters, since each layer's flags below are matched to the sets by position.
        auto set =
            std::find_if(sets.begin(), sets.end(), [&](const PieceSet& s) { return s.reference == field->file; });
        if (set == sets.end()) {
            sets.push_back({field->file, {game::ResourceMan::ResMan::PrettyAssetName(ThemeRelative(field->file)), {}}});
            // The push may have moved the vector's storage, so the iterator is taken anew.
            set = sets.end() - 1;
        }
        set->entry.tracks.push_back(ThemeRelative(source));
    }

    for (const MatrixKind& kind : kMatrices) {
        if (!kind.themed && theme != kCoreTheme) continue;
        engine::Ref<engine::SceneObject> root =
            engine::SceneObject::Create(game::ResourceMan::ResMan::PrettyAssetName(kind.file));
        auto& data = *root->AddComponent<game::TrackLayerMatrixData>();
        // Every matrix gets the same sets, in the same order as the flags of its layers.
        for (const PieceSet& set : sets) data.trackSets.push_back(set.entry);
        std::vector<const std::vector<std::string>*> folders = {&job.sources};
        // In a themed matrix the core theme's layers come before the theme's own.
        if (kind.themed && theme != kCoreTheme) folders.insert(folders.begin(), &coreSources);
        const std::string folder = std::string(kLayerFolder) + kind.folder + "/";
        for (const std::vector<std::string>* sources : folders) {
            for (const std::string& source : *sources) {
                if (!IsLayer(source) || !ThemeRelative(source).starts_with(folder)) continue;
                const std::optional<ReferenceField> field = FindReferenceField(source, context);
                if (!field) {
                    context.Fault({source, 0}, "the layer needs m_RefTrack, the reference it is laid on");
                    // The layer is left out but the loop goes on, so one bake reports every layer
                    // with this fault.
                    continue;
                }
                game::TrackLayerMatrixData::LayerEntry entry;
                entry.trackLayerPath = ThemeRelative(source);
                bool fits = false;
                for (const PieceSet& set : sets) {
                    // One flag for each set, true where the layer and the pieces share a
                    // reference. With sets for references A, B and C, a layer on B gets false,
                    // true, false.
                    entry.enabled.push_back(set.reference == field->file);
                    fits = fits || entry.enabled.back();
                }
                // With every flag false the layer could go with no piece, so it is reported where
                // it names its reference and left out.
                if (!fits) {
                    context.Fault(field->where,
                                  fmt::format("TrackLayer.m_RefTrack: the layer fits no piece: no piece of the {} "
                                              "theme stands on {}",
                                              kCoreTheme, field->file));
                    continue;
                }
                data.layers.push_back(std::move(entry));
            }
        }
        context.WriteOutput(theme + "/" + kind.file, engine::SceneLoader::Save({root.Get()}).DumpPretty());
        // Destroyed once saved, so that matrix objects do not pile up in the world.
        engine::SceneObject::DestroyImmediate(root);
    }

    // Claim filled this list, and at throws for a theme it has not seen.
    const std::vector<std::string>& listed = m_ThemeFiles.at(theme);
    // The index begins with the number of paths, then has one path on each line with no line break
    // at the end. Two files give 2, Pieces/A and Layers/Lane/B.layer on three lines.
    std::string index = std::to_string(listed.size());
    for (const std::string& path : listed) index += "\n" + path;
    context.WriteOutput(job.outputs.front(), index);
}

}  // namespace bake
