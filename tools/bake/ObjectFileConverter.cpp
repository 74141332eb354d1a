/*
 * Bakes each object YAML file to one JSON file. Claiming pairs a source with its output, the
 * reader supplies the trees with bases applied and references held as keys, and the writer turns
 * them into the loader's form with ids local to the document. The JSON is then loaded in the
 * bake's world, and a document that fails to load is reported instead of written. One reader
 * serves all jobs, so a file read for its dependencies or as a base is not read again when it is
 * baked.
 */
#include "bake/ObjectFileConverter.h"

#include <unordered_map>

#include <fmt/format.h>

#include "bake/BakeContext.h"
#include "bake/ObjectFileReader.h"
#include "bake/PlaceMap.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace bake {

namespace {
using engine::Json;

constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kBakedExtension = ".json";

// "Scenes/Park/Main.yaml" gives "Scenes". A path without a slash gives an empty string, which
// matches none of kFolders, so such a file stays unclaimed.
std::string TopFolder(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

Json Numbers(std::initializer_list<float> values) {
    Json out = Json::MakeArray();
    for (float value : values) out.Push(static_cast<double>(value));
    return out;
}

/// Writes a file's trees in the scene loader's form, numbering objects and components as it goes, and notes where
/// each place that the loader may name was written.
class Writer {
public:
    explicit Writer(PlaceMap& places) : m_Places(places) {}

    Json Write(const std::vector<ObjectNode>& roots) {
        // Every object and component gets its id before anything is written, because a reference
        // may point to an object that comes later in the document.
        for (const ObjectNode& root : roots) Number(root);
        Json objects = Json::MakeArray();
        for (const ObjectNode& root : roots) objects.Push(WriteObject(root, ""));
        Json document = Json::MakeObject();
        document.Set("objects", std::move(objects));
        return document;
    }

private:
    // Numbers depth first: the object, its components, then its children. A root with two
    // components and one child gets 1, then 2 and 3, and the child gets 4.
    void Number(const ObjectNode& object) {
        m_Ids[object.key] = ++m_LastId;
        for (const ComponentNode& component : object.components) m_Ids[component.key] = ++m_LastId;
        for (const ObjectNode& child : object.children) Number(child);
    }

    // Places are names joined by "/", such as "Menu/Play". Values that no file set are left out of
    // the JSON instead of being written with a default.
    Json WriteObject(const ObjectNode& object, const std::string& parentPlace) {
        const std::string place = parentPlace.empty() ? object.name : parentPlace + "/" + object.name;
        m_Places.Add(place, object.origin);
        Json out = Json::MakeObject();
        out.Set("name", object.name);
        out.Set("id", m_Ids.at(object.key));
        if (object.active) out.Set("active", *object.active);
        if (object.tag) out.Set("tag", *object.tag);
        if (object.layer) out.Set("layer", *object.layer);
        if (const auto& p = object.position) out.Set("position", Numbers({p->x, p->y, p->z}));
        if (const auto& r = object.rotation) out.Set("rotation", Numbers({r->x, r->y, r->z, r->w}));
        if (const auto& s = object.scale) out.Set("scale", Numbers({s->x, s->y, s->z}));
        Json components = Json::MakeArray();
        for (const ComponentNode& component : object.components) components.Push(WriteComponent(component, place));
        out.Set("components", std::move(components));
        Json children = Json::MakeArray();
        for (const ObjectNode& child : object.children) children.Push(WriteObject(child, place));
        out.Set("children", std::move(children));
        return out;
    }

    Json WriteComponent(const ComponentNode& component, const std::string& objectPlace) {
        // A field's place is built in three steps: "Menu/Play", then "Menu/Play.Button", then
        // "Menu/Play.Button.m_Speed", whose last part is the suffix the reader noted.
        const std::string place = objectPlace + "." + component.type;
        m_Places.Add(place, component.origin);
        for (const auto& [suffix, origin] : component.places) m_Places.Add(place + suffix, origin);
        Json out = Json::MakeObject();
        out.Set("type", component.type);
        out.Set("id", m_Ids.at(component.key));
        if (component.enabled) out.Set("enabled", *component.enabled);
        // Works on a copy, because the reader keeps the tree and other files may still start from
        // it; its references must stay keys.
        Json fields = component.fields;
        for (auto& [name, value] : fields.MutableObject()) ReplaceKeys(value);
        out.Set("fields", std::move(fields));
        return out;
    }

    // Turns {"$ref": 57} into {"ref": 4} when key 57 was numbered 4. An object with other members
    // beside "$ref" is taken as plain data and walked member by member.
    void ReplaceKeys(Json& value) const {
        if (value.IsObject()) {
            if (const Json* key = value.Find("$ref"); key && value.Size() == 1) {
                // The id is taken before the assignment, since `key` points into the value that is
                // about to be replaced.
                const int64_t id = m_Ids.at(static_cast<uint64_t>(key->AsInt()));
                value = Json::MakeObject();
                value.Set("ref", id);
                return;
            }
            for (auto& [name, member] : value.MutableObject()) ReplaceKeys(member);
        } else if (value.IsArray()) {
            for (Json& element : value.MutableArray()) ReplaceKeys(element);
        }
    }

    PlaceMap& m_Places;
    // From keys, unique in the whole bake, to ids, unique only in this document.
    std::unordered_map<uint64_t, int64_t> m_Ids;
    int64_t m_LastId = 0;
};
}  // namespace

// Both are defined here because the header only declares ObjectFileReader, and the unique_ptr
// needs the complete type to delete it.
ObjectFileConverter::ObjectFileConverter() = default;
ObjectFileConverter::~ObjectFileConverter() = default;

void ObjectFileConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    // The predicate also adds the job. std::erase_if calls it once for each path, so a claimed
    // file gets exactly one job: "Scenes/Main.yaml" leaves the list and bakes to
    // "Scenes/Main.json".
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.ends_with(kSourceExtension)) return false;
        const std::string top = TopFolder(path);
        if (std::find(std::begin(kFolders), std::end(kFolders), top) == std::end(kFolders)) return false;
        const std::string output = path.substr(0, path.size() - kSourceExtension.size()) + std::string(kBakedExtension);
        jobs.push_back({this, {path}, {output}});
        return true;
    });
}

std::vector<std::string> ObjectFileConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    return Reader(context).Read(job.sources.front()).dependencies;
}

void ObjectFileConverter::Bake(const BakeJob& job, BakeContext& context) {
    if (std::optional<Json> document = BakeObjectFile(job.sources.front(), context)) {
        context.WriteOutput(job.outputs.front(), document->DumpPretty());
    }
}

std::optional<Json> ObjectFileConverter::BakeObjectFile(const std::string& source, BakeContext& context,
                                                        const Finish& finish) {
    const ObjectFile& file = Reader(context).Read(source);
    PlaceMap places(source);
    Json document = Writer(places).Write(file.roots);

    engine::World& world = context.GetWorld();
    world.MakeCurrent();
    engine::SceneLoader loader(world);
    std::vector<engine::Ref<engine::SceneObject>> roots;
    const bool loaded = loader.LoadJson(document, source, roots);
    // Removes the loaded roots from the world on each way out from here: a failed load, a throwing
    // `finish`, or a normal return. A root whose Ref is already empty is skipped.
    struct DestroyOnExit {
        std::vector<engine::Ref<engine::SceneObject>>& roots;
        ~DestroyOnExit() {
            for (engine::Ref<engine::SceneObject>& root : roots) {
                if (root.Get()) engine::SceneObject::DestroyImmediate(root);
            }
        }
    } destroy{roots};
    if (!loaded) {
        places.Report(loader.Errors(), context);
        return std::nullopt;
    }
    // An empty `finish` tests false, so a plain object file keeps the document the writer made.
    if (finish && finish(roots)) {
        std::vector<const engine::SceneObject*> saved;
        saved.reserve(roots.size());
        for (const engine::Ref<engine::SceneObject>& root : roots) saved.push_back(root.Get());
        document = engine::SceneLoader::Save(saved);
    }
    return document;
}

ObjectFileReader& ObjectFileConverter::Reader(BakeContext& context) {
    // Made on first use with that call's context; later calls return the same reader.
    if (!m_Reader) m_Reader = std::make_unique<ObjectFileReader>(context);
    return *m_Reader;
}

}  // namespace bake
