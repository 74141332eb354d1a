/*
 * Reads and writes a component's member by its name through the reflection data. Methods are tried
 * before fields, and fields travel through Json, so that their own save and load code does the
 * conversion. Values pass as Arg, and ArgToText turns one into label text.
 */
#include "engine/widgets/PropertyReference.h"

#include <cmath>

#include "engine/json/Json.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/SaveContext.h"
#include "engine/scene/Component.h"

namespace engine {

DESCRIBE(PropertyReference, void) {
    FIELD(target);
    FIELD(name);
}

namespace {
Arg FromJson(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Bool:
            return Arg(value.AsBool());
        case Json::Kind::Int:
            return Arg(value.AsInt());
        case Json::Kind::Double:
            return Arg(value.AsDouble());
        case Json::Kind::String:
            return Arg(value.AsString());
        default:
            // Other kinds have no simple value and come back empty, which ArgToText shows as no
            // text.
            return {};
    }
}

Json ToJson(const Arg& value) {
    if (value.Type() == typeid(bool)) return Json(value.To<bool>());
    if (value.Type() == typeid(int64_t)) return Json(value.To<int64_t>());
    if (value.Type() == typeid(double)) return Json(value.To<double>());
    if (value.Type() == typeid(std::string)) return Json(value.To<std::string>());
    return {};
}
}  // namespace

bool PropertyReference::IsValid() const {
    const Component* component = target.Get();
    if (!component || name.empty()) return false;
    const TypeInfo& type = component->GetType();
    // A method counts here whatever its number of arguments, while Get needs none and Set needs
    // exactly one.
    return type.FindMethod(name) || type.FindField(name);
}

Arg PropertyReference::Get() const {
    Component* component = target.Get();
    if (!component || name.empty()) return {};
    const TypeInfo& type = component->GetType();
    // A method of this name that takes arguments is passed over, and a field of the same name can
    // still answer.
    if (const MethodInfo* method = type.FindMethod(name); method && method->arity == 0) {
        return method->invoke(component, {});
    }
    if (const FieldInfo* field = type.FindField(name)) {
        Json value;
        SaveContext context;
        field->save(component, value, context);
        return FromJson(value);
    }
    return {};
}

bool PropertyReference::Set(const Arg& value) const {
    Component* component = target.Get();
    if (!component || name.empty()) return false;
    const TypeInfo& type = component->GetType();
    // For the name "Value" this tries a one-argument Value, then SetValue, and then the field
    // below. A method that was invoked counts as success; a field reports whether its load failed.
    for (const std::string& candidate : {name, "Set" + name}) {
        if (const MethodInfo* method = type.FindMethod(candidate); method && method->arity == 1) {
            method->invoke(component, value);
            return true;
        }
    }
    if (const FieldInfo* field = type.FindField(name)) {
        LoadContext context("property");
        field->load(component, ToJson(value), context);
        return !context.Failed();
    }
    return false;
}

std::string PropertyReference::GetText() const {
    return ArgToText(Get());
}

std::string ArgToText(const Arg& value) {
    if (value.IsEmpty()) return {};
    if (value.Type() == typeid(bool)) return value.To<bool>() ? "True" : "False";
    if (value.Type() == typeid(int64_t)) return fmt::format("{}", value.To<int64_t>());
    if (value.Type() == typeid(double)) {
        const double number = value.To<double>();
        // Whole numbers print without a fraction, so 3.0 gives "3". The size limit keeps the cast
        // within int64_t.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15) {
            return fmt::format("{}", static_cast<int64_t>(number));
        }
        // Narrowing to float drops the noise of wider digits: 0.1f held as a double would
        // otherwise print as 0.10000000149011612.
        return fmt::format("{}", static_cast<float>(number));
    }
    if (value.Type() == typeid(std::string)) return value.To<std::string>();
    return {};
}

}  // namespace engine
