/*
 * Loads, saves and clones the fields of a described record through its TypeInfo, and translates
 * references between handles and JSON. The templates in FieldTraits.h call in here with untyped
 * pointers, and a field's own load, save or clone function may lead back here for nested records.
 * Problems in the input are reported to the LoadContext, and a record then goes on with its next
 * field. References by id are handed to the context as deferred work, since their target may come
 * later in the file.
 */
#include "engine/reflect/FieldTraits.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

void LoadRecordFields(const TypeInfo& type, void* object, const Json& in, LoadContext& context) {
    if (!ExpectKind(in, Json::Kind::Object, context, "an object of fields")) return;
    for (const auto& [name, value] : in.AsObject()) {
        if (name == "$type") continue;
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            context.Error(fmt::format("{} has no field \"{}\"", type.Name(), name));
            continue;
        }
        LoadContext::Place place(context, "." + name);
        field->load(object, value, context);
    }
    // Runs once every key has been handled, even when some were in error; fields the input does
    // not mention keep the values they had.
    type.AfterLoad(object);
}

void SaveRecordFields(const TypeInfo& type, const void* object, Json& out, SaveContext& context) {
    // An object that already holds keys is kept, so the "$type" written by the shared_ptr traits
    // stays in it.
    if (!out.IsObject()) out = Json::MakeObject();
    type.ForEachField([&](const FieldInfo& field) {
        Json value;
        field.save(object, value, context);
        out.Set(field.name, std::move(value));
    });
}

void CloneRecordFields(const TypeInfo& type, void* target, const void* source, CloneContext& context) {
    type.ForEachField([&](const FieldInfo& field) { field.clone(target, source, context); });
}

// A false result has already been reported, so callers just leave their value alone.
bool ExpectKind(const Json& in, Json::Kind kind, LoadContext& context, const char* what) {
    if (in.GetKind() == kind) return true;
    context.Error(fmt::format("expected {}, found {}", what, in.Dump()));
    return false;
}

bool ExpectNumber(const Json& in, LoadContext& context) {
    if (in.IsNumber()) return true;
    context.Error(fmt::format("expected a number, found {}", in.Dump()));
    return false;
}

void LoadRefHandle(const Json& in, LoadContext& context, std::function<void(Handle)> assign) {
    if (in.IsNull()) {
        assign({});
        return;
    }
    if (!in.IsObject()) {
        context.Error(fmt::format("expected a reference, found {}", in.Dump()));
        return;
    }
    const Json* asset = in.Find("asset");
    const Json* local = in.Find("ref");
    // With both keys present, the asset wins and the id is not looked at.
    if (asset) {
        Resources* resources = context.GetResources();
        Ref<SceneObject> root = resources ? resources->LoadTemplate(asset->AsString()) : Ref<SceneObject>();
        if (!root) {
            context.Error(fmt::format("missing template \"{}\"", asset->AsString()));
            return;
        }
        if (const Json* component = in.Find("component")) {
            const TypeInfo* type = TypeInfo::Find(component->AsString());
            Component* match = nullptr;
            for (const auto& candidate : root->GetComponents()) {
                // The first component of that type, or of one derived from it, is taken; an
                // unknown type name matches nothing and ends in the error below.
                if (type && candidate->GetType().IsA(*type)) {
                    match = candidate.get();
                    break;
                }
            }
            if (!match) {
                context.Error(fmt::format("template \"{}\" has no {}", asset->AsString(), component->AsString()));
                return;
            }
            assign(match->GetHandle());
            return;
        }
        assign(root.GetHandle());
        return;
    }
    if (!local || !local->IsInt()) {
        context.Error(fmt::format("expected {{\"ref\": id}} or {{\"asset\": path}}, found {}", in.Dump()));
        return;
    }
    const int64_t id = local->AsInt();
    // The lambda owns the id and assign but only refers to the context, which must therefore
    // outlive the deferred work.
    context.Defer([id, &context, assign = std::move(assign)] {
        Handle handle = context.FindLocal(id);
        if (handle.generation == 0) {
            context.Error(fmt::format("no object or component has id {}", id));
            return;
        }
        assign(handle);
    });
}

Handle FirstComponentWhere(Handle handle, bool (*test)(Referent*)) {
    ReferentTable* table = ReferentTable::Current();
    // Without a table, or when the handle is not a SceneObject's, the cast gives null and the
    // result is an empty handle.
    auto* object = dynamic_cast<SceneObject*>(table ? table->Resolve(handle) : nullptr);
    if (!object) return {};
    for (const auto& component : object->GetComponents()) {
        if (test(component.get())) return component->GetHandle();
    }
    return {};
}

Json SaveRefHandle(Handle handle, SaveContext& context) {
    if (handle.generation == 0) return Json();
    // An id of 0 means the target has none here, so the template forms are tried next.
    if (int64_t id = context.LocalId(handle)) {
        Json out = Json::MakeObject();
        out.Set("ref", id);
        return out;
    }
    std::string path = context.AssetPathOf(handle);
    if (!path.empty()) {
        Json out = Json::MakeObject();
        out.Set("asset", path);
        return out;
    }
    // A component on a template's root is named by the template and its type, as loading reads it.
    if (const Component* component = Ref<Component>::FromHandle(handle).Get()) {
        path = context.AssetPathOf(component->GetSceneObject().GetHandle());
        if (!path.empty()) {
            Json out = Json::MakeObject();
            out.Set("asset", path);
            // A transform is written as its object.
            if (!dynamic_cast<const Transform*>(component)) out.Set("component", component->GetType().Name());
            return out;
        }
    }
    // A target outside the saved tree that is no template: nothing in a file can name it.
    return Json();
}

}  // namespace engine::detail
