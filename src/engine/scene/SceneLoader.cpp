/*
 * Reads scene objects from JSON and writes them back. Loading builds objects, components and
 * fields in one walk over the document, then runs the fix-ups and, if no error was recorded,
 * AfterLoad. Errors gather in the LoadContext instead of ending the walk, so one load can report
 * several; a single one is enough to have the new roots destroyed and none handed to the caller.
 * Saving walks the trees twice, first to give out ids and then to write, because a reference needs
 * the id of its target.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/log/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Any other key is an error that fails the load, so a key that LoadObject learns to read must be
// added here as well.
constexpr std::string_view kObjectKeys[] = {"name",     "id",       "active", "tag",        "layer",
                                            "position", "rotation", "scale",  "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled", "fields"};

template <size_t N>
bool Known(std::string_view key, const std::string_view (&keys)[N]) {
    for (std::string_view known : keys) {
        if (known == key) return true;
    }
    return false;
}
}  // namespace

// On failure m_Errors holds the reason. A missing file is only logged, while a file that does not
// parse or does not load is also reported as damaged.
bool SceneLoader::LoadFile(std::string_view path, std::vector<Ref<SceneObject>>& roots) {
    std::optional<std::string> text = m_World.GetResources().ReadFile(path);
    if (!text) {
        m_Errors = fmt::format("{}: no such content file", path);
        Log::Error("{}", m_Errors);
        return false;
    }
    std::optional<Json> document = Json::Parse(*text);
    if (!document) {
        m_Errors = fmt::format("{}: not valid JSON", path);
        Log::Error("{}", m_Errors);
        m_World.GetResources().ReportDamaged(path, "not valid JSON");
        return false;
    }
    // LoadJson has already logged its errors, so they are only passed on here.
    if (!LoadJson(*document, path, roots)) {
        m_World.GetResources().ReportDamaged(path, m_Errors);
        return false;
    }
    return true;
}

bool SceneLoader::LoadJson(const Json& document, std::string_view file, std::vector<Ref<SceneObject>>& roots) {
    // A Referent takes its slot in the current table, so this loader's world has to be current
    // while objects are made. Both returns put the previous world back; if there was none, this
    // one stays current.
    World* previous = World::Current();
    m_World.MakeCurrent();
    LoadContext context{std::string(file), &m_World.GetResources()};
    std::vector<SceneObject*> made;
    std::vector<SceneObject*> madeRoots;
    const Json* objects = document.Find("objects");
    if (!objects || !objects->IsArray()) {
        context.Error("expected {\"objects\": [...]}");
    } else {
        for (size_t i = 0; i < objects->Size(); ++i) {
            if (SceneObject* root = LoadObject((*objects)[i], context, nullptr, made)) madeRoots.push_back(root);
        }
    }
    // Runs when the whole document has been walked and its ids are registered, and before Failed()
    // is asked, so that an error recorded by a fix-up counts too.
    context.RunFixUps();
    if (!context.Failed()) {
        // `made` holds children as well as roots, each parent ahead of its children, so AfterLoad
        // runs in that order.
        for (SceneObject* object : made) {
            for (const auto& component : object->m_Components) component->GetType().AfterLoad(component.get());
        }
    }
    if (context.Failed()) {
        m_Errors = context.ErrorText();
        Log::Error("{}", m_Errors);
        // Takes down the newest root first. This must come before the previous world is restored,
        // because ~Referent gives its slot back to the table that is current at that moment.
        for (auto it = madeRoots.rbegin(); it != madeRoots.rend(); ++it) m_World.DestroyNow(**it);
        if (previous) previous->MakeCurrent();
        return false;
    }
    m_Errors.clear();
    // Appends, so roots that the caller's list already holds stay in it.
    for (SceneObject* root : madeRoots) roots.emplace_back(root);
    if (previous) previous->MakeCurrent();
    return true;
}

// Builds one object, then its components, then its children by recursion. An entry that is not a
// JSON object gives null; after other errors the walk goes on, so a returned object may be
// incomplete and counts only once LoadJson has found no failure.
SceneObject* SceneLoader::LoadObject(const Json& in, LoadContext& context, SceneObject* parent,
                                     std::vector<SceneObject*>& made) {
    if (!in.IsObject()) {
        context.Error("expected an object");
        return nullptr;
    }
    const std::string& name = in["name"].AsString();
    // Places nest with the scopes below: the object's name, then the component type and the field,
    // each with a dot in front.
    LoadContext::Place place(context, name.empty() ? "(unnamed)" : name);
    for (const auto& [key, value] : in.AsObject()) {
        if (!Known(key, kObjectKeys)) context.Error(fmt::format("unknown object key \"{}\"", key));
    }
    SceneObject* object = m_World.NewObject(name);
    made.push_back(object);
    if (parent) {
        object->m_Parent = parent;
        parent->m_Children.push_back(object);
    } else {
        // Keeps the root from running while its tree is built. The loader neither clears the flag
        // nor refreshes activity, so roots are handed over still marked.
        object->m_Template = true;
        m_World.AddRoot(object);
    }
    if (const Json* id = in.Find("id")) context.AddLocal(id->AsInt(), object->GetHandle());
    object->m_ActiveSelf = in["active"].AsBool(true);
    if (const Json* tag = in.Find("tag")) object->m_Tag = tag->AsString();
    const int64_t layer = in["layer"].AsInt(0);
    // 0 and 31 pass, 32 is an error. The value is stored even then, since the recorded error makes
    // LoadJson discard the object.
    if (layer < 0 || layer > 31) context.Error(fmt::format("layer {} is outside 0 to 31", layer));
    object->m_Layer = static_cast<int>(layer);

    // Defaults for absent keys: the origin, no rotation (glm takes w first) and a scale of 1.
    glm::vec3 position(0), scale(1);
    glm::quat rotation(1, 0, 0, 0);
    if (const Json* value = in.Find("position")) FieldTraits<glm::vec3>::Load(position, *value, context);
    if (const Json* value = in.Find("rotation")) FieldTraits<glm::quat>::Load(rotation, *value, context);
    if (const Json* value = in.Find("scale")) FieldTraits<glm::vec3>::Load(scale, *value, context);
    // A rotation in the file need not have unit length: w = 2 with x, y and z at 0 becomes w = 1.
    object->m_Transform->SetLocalPose(position, glm::normalize(rotation), scale);

    for (const Json& entry : in["components"].AsArray()) {
        const std::string& typeName = entry["type"].AsString();
        LoadContext::Place componentPlace(context, "." + typeName);
        for (const auto& [key, value] : entry.AsObject()) {
            if (!Known(key, kComponentKeys)) context.Error(fmt::format("unknown component key \"{}\"", key));
        }
        const TypeInfo* type = TypeInfo::Find(typeName);
        // The type must exist, be a component and be creatable. A bad entry is skipped, so that
        // the remaining ones are still checked.
        if (!type || !type->IsComponent() || !type->CanCreate()) {
            context.Error(fmt::format("unknown component type \"{}\"", typeName));
            continue;
        }
        Component* component = nullptr;
        // An object has its Transform from the start, so an entry of that type sets the fields of
        // the existing one instead of adding a second.
        if (type == &Transform::StaticType()) {
            component = object->m_Transform;
        } else {
            component = static_cast<Component*>(type->CreateRaw());
            component->m_Object = object;
            component->m_Sequence = m_World.m_NextSequence++;
            object->m_Components.emplace_back(component);
        }
        if (const Json* id = entry.Find("id")) context.AddLocal(id->AsInt(), component->GetHandle());
        component->m_Enabled = entry["enabled"].AsBool(true);
        for (const auto& [fieldName, value] : entry["fields"].AsObject()) {
            const FieldInfo* field = type->FindField(fieldName);
            if (!field) {
                context.Error(fmt::format("{} has no field \"{}\"", typeName, fieldName));
                continue;
            }
            LoadContext::Place fieldPlace(context, "." + fieldName);
            field->load(component, value, context);
        }
    }
    // The result can be ignored, because a child links itself to its parent and adds itself to
    // `made`.
    for (const Json& child : in["children"].AsArray()) LoadObject(child, context, object, made);
    return object;
}

namespace {
// Gives ids to the object, then its components, then its children. The Transform shares its
// object's id, as it gets no entry of its own in the file. An object with two further components
// and one bare child thus takes four ids.
void AssignIds(const SceneObject& object, SaveContext& context) {
    context.Alias(object.GetTransform().GetHandle(), context.AddLocal(object.GetHandle()));
    for (const auto& component : object.GetComponents()) {
        if (component.get() != &object.GetTransform()) context.AddLocal(component->GetHandle());
    }
    for (const SceneObject* child : object.GetChildren()) AssignIds(*child, context);
}

// Writes one object and, by recursion, its children. AssignIds must have covered the tree first,
// since LocalId is asked for each object and component written.
Json SaveObject(const SceneObject& object, SaveContext& context, bool root) {
    Json out = Json::MakeObject();
    out.Set("name", object.GetName());
    out.Set("id", context.LocalId(object.GetHandle()));
    // `active`, `layer` and, further down, `enabled` are written only when they differ from what
    // LoadObject takes for an absent key: true, 0 and true. The two sides must change together.
    if (!object.IsActiveSelf()) out.Set("active", false);
    if (object.GetTag() != "Untagged") out.Set("tag", object.GetTag());
    if (object.GetLayer() != 0) out.Set("layer", object.GetLayer());
    const Transform& transform = object.GetTransform();
    Json value;
    // A root is written without its parent, so it gets its world pose: local x = 2 under an
    // unrotated, unscaled parent at x = 5 is saved as 7. Children keep their local pose, and scale
    // is local for both.
    FieldTraits<glm::vec3>::Save(root ? transform.GetPosition() : transform.GetLocalPosition(), value, context);
    out.Set("position", value);
    FieldTraits<glm::quat>::Save(root ? transform.GetRotation() : transform.GetLocalRotation(), value, context);
    out.Set("rotation", value);
    FieldTraits<glm::vec3>::Save(transform.GetLocalScale(), value, context);
    out.Set("scale", value);
    Json components = Json::MakeArray();
    for (const auto& component : object.GetComponents()) {
        // The pose is already in the object's own keys, and LoadObject reads it from there.
        if (component.get() == &transform) continue;
        Json entry = Json::MakeObject();
        entry.Set("type", component->GetType().Name());
        entry.Set("id", context.LocalId(component->GetHandle()));
        if (!component->IsEnabled()) entry.Set("enabled", false);
        Json fields = Json::MakeObject();
        // Described fields are written whatever their value, unlike the object keys that are left
        // out at their default.
        component->GetType().ForEachField([&](const FieldInfo& field) {
            Json fieldValue;
            field.save(component.get(), fieldValue, context);
            fields.Set(field.name, std::move(fieldValue));
        });
        entry.Set("fields", std::move(fields));
        components.Push(std::move(entry));
    }
    out.Set("components", std::move(components));
    Json children = Json::MakeArray();
    for (const SceneObject* child : object.GetChildren()) children.Push(SaveObject(*child, context, false));
    out.Set("children", std::move(children));
    return out;
}
}  // namespace

// One context serves all the roots, and ids are given out for all of them before any is written,
// so a field in the first tree can refer to an object in the last.
Json SceneLoader::Save(const std::vector<const SceneObject*>& roots) {
    SaveContext context;
    for (const SceneObject* root : roots) AssignIds(*root, context);
    Json document = Json::MakeObject();
    Json objects = Json::MakeArray();
    for (const SceneObject* root : roots) objects.Push(SaveObject(*root, context, true));
    document.Set("objects", std::move(objects));
    return document;
}

}  // namespace engine
