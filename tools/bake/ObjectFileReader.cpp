/*
 * Reads object YAML into trees of nodes, following bases from file to file and keeping the outcome
 * for each path, either the tree or the error that stopped it. Within one file the order matters:
 * the base's roots are copied, overrides change them, the file's own objects are added, and only
 * then are written reference paths turned into keys. A base therefore arrives with its references
 * already resolved, and copying it means giving out new keys and pointing the copied references at
 * them. Faults in the files are thrown as BakeError with the place to blame.
 */
#include "bake/ObjectFileReader.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/Converter.h"
#include "bake/FieldReader.h"
#include "bake/ObjectFileConverter.h"
#include "bake/Yaml.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Transform.h"

namespace bake {

namespace {
using engine::Json;

constexpr std::string_view kFileKeys[] = {"base", "override", "objects"};
// The keys that ApplyPatch applies. Objects and override entries share them, so a key added here
// must be handled there or it is accepted and ignored.
constexpr std::string_view kPatchKeys[] = {"name",     "active", "tag",        "layer",   "position",
                                           "rotation", "scale",  "components", "children"};
// Accepted on an object but not inside an override entry, so an override cannot put an object on
// another base or nest further overrides.
constexpr std::string_view kInstanceKeys[] = {"base", "override"};
constexpr std::string_view kEnabledKey = "enabled";
// Layers run from 0 to 31.
constexpr int64_t kLayerCount = 32;

template <size_t N>
bool Contains(const std::string_view (&keys)[N], std::string_view key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// "Menu/Play" gives "Menu" and "Play". The loop runs while start equals the size too, so "Menu/"
// gives "Menu" and an empty part, and an empty path gives one empty part. Object names are never
// empty, so an empty part matches no object.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A list must hold only numbers, and a lone number gives a list of one. Any other node gives an
// empty list instead of an error, which leaves it to the callers to refuse it by its size with a
// message about the form they expect.
std::vector<float> Numbers(const YAML::Node& node, const std::string& file, std::string_view what) {
    std::vector<float> numbers;
    if (node.IsSequence()) {
        for (const YAML::Node& element : node) {
            const Json value = Yaml::ToJson(element, file);
            if (!value.IsNumber()) throw BakeError(Yaml::At(element, file), fmt::format("{} takes numbers", what));
            numbers.push_back(static_cast<float>(value.AsDouble()));
        }
    } else if (const Json value = node.IsScalar() ? Yaml::ToJson(node, file) : Json(); value.IsNumber()) {
        numbers.push_back(static_cast<float>(value.AsDouble()));
    }
    return numbers;
}

glm::vec3 ReadPosition(const YAML::Node& node, const std::string& file) {
    const std::vector<float> xyz = Numbers(node, file, "position");
    if (xyz.size() != 3) throw BakeError(Yaml::At(node, file), "position is [x, y, z]");
    return {xyz[0], xyz[1], xyz[2]};
}

/// Three numbers are Euler angles in degrees (z, then x, then y); four are a quaternion [x, y, z, w].
glm::quat ReadRotation(const YAML::Node& node, const std::string& file) {
    const std::vector<float> values = Numbers(node, file, "rotation");
    // The count alone picks the form: [0, 90, 0] is read as angles, [0, 0, 0, 1] as a quaternion.
    if (values.size() == 3) return engine::Quaternions::Euler(values[0], values[1], values[2]);
    if (values.size() == 4) return engine::Quaternions::FromXyzw(values[0], values[1], values[2], values[3]);
    throw BakeError(Yaml::At(node, file), "rotation is [x, y, z] in degrees, or a quaternion [x, y, z, w]");
}

/// One number scales evenly.
glm::vec3 ReadScale(const YAML::Node& node, const std::string& file) {
    const std::vector<float> values = Numbers(node, file, "scale");
    // The sequence test tells 2 from [2]: the first scales all three axes by 2, the second is
    // refused as an incomplete list.
    if (values.size() == 1 && !node.IsSequence()) return glm::vec3(values[0]);
    if (values.size() == 3) return {values[0], values[1], values[2]};
    throw BakeError(Yaml::At(node, file), "scale is [x, y, z] or one number");
}

bool ReadBool(const YAML::Node& node, const std::string& file, std::string_view what) {
    const Json value = Yaml::ToJson(node, file);
    if (!value.IsBool()) throw BakeError(Yaml::At(node, file), fmt::format("{} is true or false", what));
    return value.AsBool();
}

// Visits a parent before its children. The visitor may change an object but must not add to or
// remove from the list being walked, as that would break the loop's iterators.
template <class F>
void ForEachObject(std::vector<ObjectNode>& objects, F&& visit) {
    for (ObjectNode& object : objects) {
        visit(object);
        ForEachObject(object.children, visit);
    }
}

/// Calls `visit` on every {"$ref": key} or {"$path": text} inside a value, with the value's place.
void ForEachReference(Json& value, const std::string& place,
                      const std::function<void(Json&, const std::string&)>& visit) {
    if (value.IsObject()) {
        // Only an object with this single member counts as a reference; with a second member it is
        // ordinary data and is searched inside. The visitor may replace the value, so the walk
        // returns at once and does not enter what it put there.
        if (value.Size() == 1 && (value.Contains("$ref") || value.Contains("$path"))) {
            visit(value, place);
            return;
        }
        for (auto& [key, member] : value.MutableObject())
            ForEachReference(member, fmt::format("{}.{}", place, key), visit);
    } else if (value.IsArray()) {
        Json::Array& elements = value.MutableArray();
        // Builds places in the form of FieldPlaces, so that they can be compared as text: in field
        // m_Path, element 2, member m_Height becomes ".m_Path[2].m_Height".
        for (size_t i = 0; i < elements.size(); ++i)
            ForEachReference(elements[i], fmt::format("{}[{}]", place, i), visit);
    }
}

void ForEachReference(ComponentNode& component, const std::function<void(Json&, const std::string&)>& visit) {
    // Starts from each field's value, so the table of fields itself is never taken for a
    // reference.
    for (auto& [name, value] : component.fields.MutableObject()) ForEachReference(value, "." + name, visit);
}

/// Finds a reference's target by the end of its path (a leading "/" anchors it at the roots), and a component on
/// it after ":" ("Menu/Play:Button", "Panel:Label#2").
class PathResolver {
public:
    // The entries point into the given trees, so no object may be added, removed or moved while
    // the resolver is in use.
    PathResolver(std::vector<ObjectNode>& roots, std::string file) : m_File(std::move(file)) {
        std::vector<std::string> path;
        Collect(roots, path);
    }

    // For "Menu/Play:Button", the path is "Menu/Play" and the selector "Button". An object at
    // Canvas/Menu/Play matches, as its last two names agree; "/Menu/Play" would not match it,
    // because an anchored path must have the full length. Exactly one object may match: none and
    // several are both errors. The last colon is the divider, which is unambiguous because names
    // hold no colon.
    uint64_t Resolve(const std::string& text, const Origin& origin) const {
        const size_t colon = text.rfind(':');
        const std::string objectPath = text.substr(0, colon);
        const bool anchored = objectPath.starts_with('/');
        const std::vector<std::string> wanted = SplitPath(anchored ? objectPath.substr(1) : objectPath);
        std::vector<const Entry*> matches;
        for (const Entry& entry : m_Entries) {
            // The length test also guards the comparison below, which reads as many names from the
            // entry as there are in `wanted`.
            if (entry.path.size() < wanted.size() || (anchored && entry.path.size() != wanted.size())) continue;
            // Compares from the last name backwards, so that "Play" finds an object at whatever
            // depth it stands.
            if (std::equal(wanted.rbegin(), wanted.rend(), entry.path.rbegin())) matches.push_back(&entry);
        }
        if (matches.empty()) throw BakeError(origin, fmt::format("no object \"{}\" in {}", objectPath, m_File));
        if (matches.size() > 1) {
            throw BakeError(origin, fmt::format("\"{}\" matches {} objects in {}; give more of its path", objectPath,
                                                matches.size(), m_File));
        }
        const ObjectNode& object = *matches.front()->object;
        if (colon == std::string::npos) return object.key;
        const std::string selector = text.substr(colon + 1);
        // "Label#2" asks for type Label with label "2". Plain "Label" asks for an empty label, so
        // it does not find a component that was written as "Label#2".
        const size_t hash = selector.find('#');
        const std::string type = selector.substr(0, hash);
        const std::string label = hash == std::string::npos ? std::string() : selector.substr(hash + 1);
        // Every object has its transform, which the loader finds from the object itself.
        if (type == engine::Transform::StaticType().Name() && label.empty()) return object.key;
        for (const ComponentNode& component : object.components) {
            if (component.type == type && component.label == label) return component.key;
        }
        throw BakeError(origin, fmt::format("\"{}\" has no component {}", objectPath, selector));
    }

private:
    // One object with the names from its root down to itself.
    struct Entry {
        std::vector<std::string> path;
        const ObjectNode* object;
    };

    // Uses `path` as a stack: an object's name is on it only while the object and its children are
    // collected, and each entry keeps its own copy.
    void Collect(std::vector<ObjectNode>& objects, std::vector<std::string>& path) {
        for (ObjectNode& object : objects) {
            path.push_back(object.name);
            m_Entries.push_back({path, &object});
            Collect(object.children, path);
            path.pop_back();
        }
    }

    std::string m_File;
    std::vector<Entry> m_Entries;
};

Origin PlaceOrigin(const ComponentNode& component, const std::string& place) {
    // The first match wins. This relies on ReadComponents putting the places of a later change
    // ahead of the inherited ones. A place that was not noted falls back to the line of the
    // component.
    for (const auto& [written, origin] : component.places) {
        if (written == place) return origin;
    }
    return component.origin;
}

// Replaces each {"$path": text} with {"$ref": key}, looking in the finished tree of this file.
// References that came with a base are already keys and are passed over, so they keep their target
// even when an override renames it.
void ResolvePaths(ObjectFile& file) {
    const PathResolver resolver(file.roots, file.path);
    ForEachObject(file.roots, [&](ObjectNode& object) {
        for (ComponentNode& component : object.components) {
            ForEachReference(component, [&](Json& value, const std::string& place) {
                const Json* path = value.Find("$path");
                if (!path) return;
                // Resolved before the assignment, since `path` points into the value being
                // replaced.
                const uint64_t key = resolver.Resolve(path->AsString(), PlaceOrigin(component, place));
                value = Json::MakeObject();
                value.Set("$ref", static_cast<int64_t>(key));
            });
        }
    });
}
}  // namespace

// What one file's reading gathers while its nodes are handed from method to method. A base is read
// with its own Reading, so its dependencies do not mix with those of the file that starts from it.
struct ObjectFileReader::Reading {
    std::string file;
    FieldReader fields;
    std::vector<std::string> dependencies;
};

// Each path is read at most once to an outcome. A file that failed throws its stored error again
// on every later call, so all files that start from it fail with the same message and place.
const ObjectFile& ObjectFileReader::Read(const std::string& path) {
    if (auto it = m_Files.find(path); it != m_Files.end()) {
        if (auto* error = std::get_if<BakeError>(&it->second)) throw *error;
        return std::get<ObjectFile>(it->second);
    }
    // A path still in the set means that the file is reached again from its own bases. ReadBase
    // normally notices this first, where it can name the line.
    if (!m_Reading.insert(path).second) throw BakeError({path, 0}, "starts from itself");
    ObjectFile file;
    file.path = path;
    try {
        ReadFile(path, file);
    } catch (const BakeError& error) {
        // The path must leave the set on failure too, or ReadBase would report a loop for a later
        // file that starts from this one, instead of the real error.
        m_Reading.erase(path);
        m_Files.emplace(path, error);
        throw;
    }
    m_Reading.erase(path);
    return std::get<ObjectFile>(m_Files.emplace(path, std::move(file)).first->second);
}

void ObjectFileReader::ReadFile(const std::string& path, ObjectFile& file) {
    const YAML::Node document = Yaml::Parse(m_Context.ReadSource(path), path);
    Reading reading{path, FieldReader(m_Context, path), {}};
    if (document.IsNull()) throw BakeError({path, 0}, "is empty; an object file has objects, or a base");
    if (!document.IsMap()) throw BakeError(Yaml::At(document, path), "an object file is a mapping");
    Yaml::CheckKeys(document, path);
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!Contains(kFileKeys, it->first.Scalar())) {
            throw BakeError(
                Yaml::At(it->first, path),
                fmt::format("unknown key \"{}\"; an object file has base, override and objects", it->first.Scalar()));
        }
    }
    // Only names the tree in messages about overrides; once there is a base, faults speak of that
    // file, where the missing or doubled object would be.
    std::string baseName = path;
    if (const YAML::Node base = document["base"]) {
        const ObjectFile& from = ReadBase(base, reading);
        for (const ObjectNode& root : from.roots) file.roots.push_back(Instantiate(root));
        baseName = from.path;
    }
    if (const YAML::Node overrides = document["override"]) {
        if (!document["base"]) throw BakeError(Yaml::At(overrides, path), "override needs a base to change");
        // At this level the paths start with a root's name, as in "Canvas/Menu". The file's own
        // objects are not there yet, so an override reaches only what came from the base.
        ApplyOverrides(file.roots, overrides, reading, baseName);
    }
    if (const YAML::Node objects = document["objects"]) {
        if (!objects.IsSequence()) throw BakeError(Yaml::At(objects, path), "objects is a list");
        for (const YAML::Node& object : objects) file.roots.push_back(ReadObject(object, reading));
    }
    // Must follow the base, the overrides and the objects: a path may name an object from each of
    // them, and the resolver's pointers need lists that no longer grow.
    ResolvePaths(file);
    file.dependencies = std::move(reading.dependencies);
    for (const std::string& named : reading.fields.NamedFiles()) file.dependencies.push_back(named);
    // std::unique drops only neighbours that are equal, so the list is sorted first. A template
    // instanced three times is then listed once.
    std::sort(file.dependencies.begin(), file.dependencies.end());
    file.dependencies.erase(std::unique(file.dependencies.begin(), file.dependencies.end()), file.dependencies.end());
}

// Finds the file a `base` names and reads it, which may lead on to its own base. The name must
// belong to a job that bakes an object file; other sources are refused here, at the line that asks
// for them.
const ObjectFile& ObjectFileReader::ReadBase(const YAML::Node& node, Reading& reading) {
    const std::string base = Yaml::Text(node, reading.file, "base");
    const BakeJob* job = m_Context.JobOf(base);
    if (!ObjectFileConverter::Bakes(job)) {
        throw BakeError(Yaml::At(node, reading.file), fmt::format("no object file \"{}\" to start from", base));
    }
    // Checked before Read so that the error has a line. If A starts from B and B from A, reading A
    // leads to B, and the fault lands on the base line in B.
    if (m_Reading.contains(base)) {
        throw BakeError(Yaml::At(node, reading.file), fmt::format("{} starts from this file again", base));
    }
    reading.dependencies.push_back(base);
    return Read(base);
}

// Builds one object in a fixed order: a copy of the base's root or a new node, then the object's
// own keys, then its overrides. Keys are checked first, so a misspelt one is an error and not
// silently dropped.
ObjectNode ObjectFileReader::ReadObject(const YAML::Node& node, Reading& reading) {
    const std::string& file = reading.file;
    if (!node.IsMap()) throw BakeError(Yaml::At(node, file), "an object is a mapping with a name");
    Yaml::CheckKeys(node, file);
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it->first.Scalar();
        if (!Contains(kPatchKeys, key) && !Contains(kInstanceKeys, key)) {
            throw BakeError(Yaml::At(it->first, file), fmt::format("unknown object key \"{}\"", key));
        }
    }
    ObjectNode object;
    std::string baseName;
    if (const YAML::Node base = node["base"]) {
        const ObjectFile& from = ReadBase(base, reading);
        // The base's root becomes this object, so there must be exactly one; a file with none or
        // several can only be the base of a whole file.
        if (from.roots.size() != 1) {
            throw BakeError(
                Yaml::At(base, file),
                fmt::format("{} has {} root objects; an object can start only from one", from.path, from.roots.size()));
        }
        object = Instantiate(from.roots.front());
        // The instance is placed where it is written, while its inherited children and components
        // keep their places in the base's file.
        object.origin = Yaml::At(node, file);
        baseName = from.path;
    } else {
        // With a base the name may be left out, as it is inherited from the base's root.
        if (!node["name"]) throw BakeError(Yaml::At(node, file), "an object needs a name (or a base)");
        object.key = NextKey();
        object.origin = Yaml::At(node, file);
    }
    ApplyPatch(object, node, reading);
    if (const YAML::Node overrides = node["override"]) {
        if (baseName.empty()) throw BakeError(Yaml::At(overrides, file), "override needs a base to change");
        // The scope is the children, so paths here start below the object: "Title", not
        // "Panel/Title" for an instance named Panel. The object itself is changed by its own keys.
        // As those were applied first, children they added can be overridden as well.
        ApplyOverrides(object.children, overrides, reading, baseName);
    }
    return object;
}

// Unlike a reference, an override path is followed from the top of the scope, one name at a level,
// and must be given in full. Entries are applied one after another, so when one renames an object,
// the entries after it must use the new name.
void ObjectFileReader::ApplyOverrides(std::vector<ObjectNode>& scope, const YAML::Node& overrides, Reading& reading,
                                      const std::string& scopeName) {
    const std::string& file = reading.file;
    if (!overrides.IsMap()) throw BakeError(Yaml::At(overrides, file), "override maps object paths to changes");
    Yaml::CheckKeys(overrides, file);
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& path = it->first.Scalar();
        // Searched anew for each entry, because a patch can add children, which may move the nodes
        // of that list in memory.
        std::vector<ObjectNode>* level = &scope;
        ObjectNode* target = nullptr;
        for (const std::string& name : SplitPath(path)) {
            ObjectNode* match = nullptr;
            for (ObjectNode& candidate : *level) {
                if (candidate.name != name) continue;
                // The search goes on after the first match to find a second one. Sibling names
                // need not be unique in general, only where an override path passes through them.
                if (match) {
                    throw BakeError(Yaml::At(it->first, file),
                                    fmt::format("override of \"{}\": {} has two objects named \"{}\" there", path,
                                                scopeName, name));
                }
                match = &candidate;
            }
            target = match;
            // Leaving the loop with no target makes the check below report the whole path, not
            // just the name that was missing.
            if (!target) break;
            level = &target->children;
        }
        if (!target) {
            throw BakeError(Yaml::At(it->first, file),
                            fmt::format("override of \"{}\": {} has no such object", path, scopeName));
        }
        const YAML::Node patch = it->second;
        if (!patch.IsMap()) throw BakeError(Yaml::At(patch, file), "an override is a mapping of changes");
        Yaml::CheckKeys(patch, file);
        for (auto key = patch.begin(); key != patch.end(); ++key) {
            if (!Contains(kPatchKeys, key->first.Scalar())) {
                throw BakeError(Yaml::At(key->first, file),
                                fmt::format("unknown key \"{}\" in an override", key->first.Scalar()));
            }
        }
        ApplyPatch(*target, patch, reading);
    }
}

// Changes only what the patch mentions, so whatever a base set stays in force otherwise. Position,
// rotation and scale are replaced whole, components are merged by type and label, and children are
// added to those already there.
void ObjectFileReader::ApplyPatch(ObjectNode& object, const YAML::Node& patch, Reading& reading) {
    const std::string& file = reading.file;
    if (const YAML::Node name = patch["name"]) {
        object.name = Yaml::Text(name, file, "name");
        // "/" and ":" build reference paths ("Panel/Glow:Lantern"), so a name holds neither.
        if (object.name.empty() || object.name.find_first_of("/:") != std::string::npos) {
            throw BakeError(Yaml::At(name, file), "a name is not empty and holds no \"/\" or \":\"");
        }
    }
    if (const YAML::Node active = patch["active"]) object.active = ReadBool(active, file, "active");
    if (const YAML::Node tag = patch["tag"]) object.tag = Yaml::Text(tag, file, "tag");
    if (const YAML::Node layer = patch["layer"]) {
        const Json value = Yaml::ToJson(layer, file);
        // IsInt comes first, so AsInt is asked only of a whole number. 31 passes; 32, -1 and 1.5
        // do not.
        if (!value.IsInt() || value.AsInt() < 0 || value.AsInt() >= kLayerCount) {
            throw BakeError(Yaml::At(layer, file),
                            fmt::format("layer is a whole number from 0 to {}", kLayerCount - 1));
        }
        object.layer = value.AsInt();
    }
    if (const YAML::Node position = patch["position"]) object.position = ReadPosition(position, file);
    if (const YAML::Node rotation = patch["rotation"]) object.rotation = ReadRotation(rotation, file);
    if (const YAML::Node scale = patch["scale"]) object.scale = ReadScale(scale, file);
    if (const YAML::Node components = patch["components"]) ReadComponents(object, components, reading);
    if (const YAML::Node children = patch["children"]) {
        if (!children.IsSequence()) throw BakeError(Yaml::At(children, file), "children is a list of objects");
        // A child is always added, even when an inherited one has the same name. To change an
        // inherited child, use an override.
        for (const YAML::Node& child : children) object.children.push_back(ReadObject(child, reading));
    }
}

// Each key is a type with an optional label, such as "Label#2". If the object already has that
// pair, inherited or not, the fields are read onto it and its key stays, so references to it still
// hold. Otherwise a new component is added at the end.
void ObjectFileReader::ReadComponents(ObjectNode& object, const YAML::Node& components, Reading& reading) {
    const std::string& file = reading.file;
    if (!components.IsMap()) {
        throw BakeError(Yaml::At(components, file), "components map each type to its fields: {Type: {m_Field: 1}}");
    }
    Yaml::CheckKeys(components, file);
    for (auto it = components.begin(); it != components.end(); ++it) {
        const std::string& key = it->first.Scalar();
        const size_t hash = key.find('#');
        const std::string typeName = key.substr(0, hash);
        const std::string label = hash == std::string::npos ? std::string() : key.substr(hash + 1);
        const engine::TypeInfo* type = engine::TypeInfo::Find(typeName);
        // The type must be registered, be a component and be one that can be created; failing any
        // of these gives the same message.
        if (!type || !type->IsComponent() || !type->CanCreate()) {
            throw BakeError(Yaml::At(it->first, file), fmt::format("unknown component type \"{}\"", typeName));
        }
        auto existing = std::find_if(object.components.begin(), object.components.end(),
                                     [&](const ComponentNode& c) { return c.type == typeName && c.label == label; });
        if (existing == object.components.end()) {
            ComponentNode added;
            added.type = typeName;
            added.label = label;
            added.origin = Yaml::At(it->first, file);
            added.key = NextKey();
            object.components.push_back(std::move(added));
            // push_back may move the list and leaves the old iterator invalid, so it is set again
            // to the new last element.
            existing = object.components.end() - 1;
        }
        const YAML::Node fields = it->second;
        // Only a mapping can hold the enabled key, so the lookup waits for this test; a node of
        // another shape goes on to ReadFields as it is.
        if (fields.IsMap()) {
            if (const YAML::Node enabled = fields[std::string(kEnabledKey)]) {
                existing->enabled = ReadBool(enabled, file, kEnabledKey);
            }
        }
        // Places of an override go first, so that a fault in the value now in force names the line that set it.
        FieldPlaces places;
        reading.fields.ReadFields(*type, fields, existing->fields, places, {kEnabledKey});
        existing->places.insert(existing->places.begin(), places.begin(), places.end());
    }
}

// Copies a tree so that the same template can stand in a file many times with no key shared
// between the copies. It takes two passes, because a reference may point to an object later in the
// tree whose new key is not known yet. If an object with key 5 becomes 40, a {"$ref": 5} inside
// the copy becomes {"$ref": 40}, and the source is left unchanged.
ObjectNode ObjectFileReader::Instantiate(const ObjectNode& source) {
    ObjectNode copy = source;
    // From each key in the source to the one given to its copy, for objects and components alike.
    std::unordered_map<uint64_t, uint64_t> keys;
    std::function<void(ObjectNode&)> remember = [&](ObjectNode& object) {
        const uint64_t old = object.key;
        object.key = NextKey();
        keys[old] = object.key;
        for (ComponentNode& component : object.components) {
            const uint64_t oldComponent = component.key;
            component.key = NextKey();
            keys[oldComponent] = component.key;
        }
        for (ObjectNode& child : object.children) remember(child);
    };
    remember(copy);
    // The second pass, run when `keys` is complete. Paths were resolved when the source file was
    // read, so its references are already keys here.
    std::function<void(ObjectNode&)> remap = [&](ObjectNode& object) {
        for (ComponentNode& component : object.components) {
            ForEachReference(component, [&](Json& value, const std::string&) {
                if (const Json* key = value.Find("$ref")) {
                    auto it = keys.find(static_cast<uint64_t>(key->AsInt()));
                    if (it != keys.end()) value.Set("$ref", static_cast<int64_t>(it->second));
                }
            });
        }
        for (ObjectNode& child : object.children) remap(child);
    };
    remap(copy);
    return copy;
}

}  // namespace bake
