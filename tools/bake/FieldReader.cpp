/*
 * Walks a YAML mapping beside the description of an engine type and builds the JSON fields for it.
 * ReadFields looks up each key and hands its value to ReadValue, which picks a reader by the
 * field's kind and comes back to ReadFields through ReadRecord for nested records. On the way down
 * each value's place, such as ".items[2].count", is recorded with its position in the source, so
 * that a later fault can be traced to it. References and assets also add to m_NamedFiles, which
 * grows over the reader's whole life and may hold duplicates.
 */
#include "bake/FieldReader.h"

#include <algorithm>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/Converter.h"
#include "bake/ObjectFileConverter.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
using engine::FieldKind;
using engine::Json;

constexpr std::string_view kObjectFileExtension = ".yaml";
constexpr std::string_view kTypeKey = "$type";

/// Splits "Templates/Coin.yaml:Spinner" into the file and the component type; none when it names no file.
std::optional<std::pair<std::string, std::string>> SplitTemplateReference(const std::string& text) {
    // The last colon divides the text. Without one the component is empty, and text whose file
    // part does not end in ".yaml" counts as an object path, even if it has a colon.
    const size_t colon = text.rfind(':');
    const std::string file = colon == std::string::npos ? text : text.substr(0, colon);
    if (!file.ends_with(kObjectFileExtension)) return std::nullopt;
    return std::make_pair(file, colon == std::string::npos ? std::string() : text.substr(colon + 1));
}
}  // namespace

void FieldReader::ReadFields(const engine::TypeInfo& type, const YAML::Node& map, Json& fields, FieldPlaces& places,
                             std::initializer_list<std::string_view> skip) {
    // A mapping left empty in YAML reads as null and means no fields, not a fault.
    if (map.IsNull()) return;
    if (!map.IsMap())
        throw BakeError(Yaml::At(map, m_File), fmt::format("the fields of {} are a mapping", type.Name()));
    Yaml::CheckKeys(map, m_File);
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string& name = it->first.Scalar();
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        const engine::FieldInfo* field = type.FindField(name);
        if (!field) {
            throw BakeError(Yaml::At(it->first, m_File), fmt::format("{} has no field \"{}\"", type.Name(), name));
        }
        const std::string place = "." + name;
        // Noted before the value is read, so an outer place comes ahead of the places inside it.
        places.emplace_back(place, Yaml::At(it->first, m_File));
        // recordType is a function that yields the description, and is unset for fields without a
        // record; for a list it describes the elements.
        const Shape shape{field->kind, field->elementKind, field->recordType ? &field->recordType() : nullptr};
        fields.Set(name, ReadValue(shape, it->second, place, places));
    }
}

Json FieldReader::ReadValue(const Shape& shape, const YAML::Node& node, const std::string& place, FieldPlaces& places) {
    switch (shape.kind) {
        case FieldKind::Ref:
            return ReadReference(node);
        case FieldKind::Asset:
            return ReadAsset(node);
        case FieldKind::Record:
            // A record not written as a mapping falls through to the plain conversion below.
            if (shape.record && node.IsMap()) return ReadRecord(*shape.record, node, place, places);
            break;
        case FieldKind::List:
            if (node.IsSequence()) {
                Json list = Json::MakeArray();
                // Only one level of element kind is known, so the elements of a list inside a list
                // are read as Other and converted plainly.
                const Shape element{shape.elementKind, FieldKind::Other, shape.record};
                for (size_t i = 0; i < node.size(); ++i) {
                    const std::string elementPlace = fmt::format("{}[{}]", place, i);
                    places.emplace_back(elementPlace, Yaml::At(node[i], m_File));
                    list.Push(ReadValue(element, node[i], elementPlace, places));
                }
                return list;
            }
            break;
        default:
            break;
    }
    // What is left is checked by the field's own loader when the baked file is read back.
    return Yaml::ToJson(node, m_File);
}

Json FieldReader::ReadRecord(const engine::TypeInfo& base, const YAML::Node& node, const std::string& place,
                             FieldPlaces& places) {
    const engine::TypeInfo* type = &base;
    Json out = Json::MakeObject();
    // "$type" selects a more specific type than the field declares. It must derive from the
    // declared one and be creatable, and its own fields then become valid keys here.
    if (const YAML::Node named = node[std::string(kTypeKey)]) {
        const std::string name = Yaml::Text(named, m_File, kTypeKey);
        type = engine::TypeInfo::Find(name);
        if (!type || !type->IsA(base) || !type->CanCreate()) {
            throw BakeError(Yaml::At(named, m_File), fmt::format("unknown type \"{}\" for a {}", name, base.Name()));
        }
        out.Set(kTypeKey, name);
    }
    Json fields = Json::MakeObject();
    // ReadFields writes places relative to the record, so they are gathered apart and prefixed
    // afterwards: ".count" inside ".items[2]" becomes ".items[2].count".
    FieldPlaces nested;
    ReadFields(*type, node, fields, nested, {kTypeKey});
    for (auto& [name, value] : fields.MutableObject()) out.Set(name, std::move(value));
    for (auto& [suffix, origin] : nested) places.emplace_back(place + suffix, std::move(origin));
    return out;
}

Json FieldReader::ReadReference(const YAML::Node& node) {
    if (node.IsNull()) return Json();
    if (!node.IsScalar()) {
        throw BakeError(Yaml::At(node, m_File),
                        "a reference is the path of an object in this file, or the file of a template");
    }
    const std::string& text = node.Scalar();
    auto templateReference = SplitTemplateReference(text);
    if (!templateReference) {
        Json path = Json::MakeObject();
        path.Set("$path", text);
        return path;
    }
    const auto& [file, component] = *templateReference;
    const BakeJob* job = m_Context.JobOf(file);
    // The lookup's result is dereferenced below with no test of its own, so this check has to turn
    // down a file without a job.
    if (!ObjectFileConverter::Bakes(job)) {
        throw BakeError(Yaml::At(node, m_File), fmt::format("no template file \"{}\"", file));
    }
    if (!component.empty() && !engine::TypeInfo::Find(component)) {
        throw BakeError(Yaml::At(node, m_File), fmt::format("unknown component type \"{}\"", component));
    }
    // Recorded only after both checks pass, so the list holds no template that was refused.
    m_NamedFiles.push_back(file);
    Json asset = Json::MakeObject();
    asset.Set("asset", job->converter->OutputOf(*job, file));
    if (!component.empty()) asset.Set("component", component);
    return asset;
}

Json FieldReader::ReadAsset(const YAML::Node& node) {
    if (node.IsNull()) return Json();
    const std::string path = Yaml::Text(node, m_File, "an asset path");
    const std::string output = m_Context.OutputFor(path);
    if (output.empty()) throw BakeError(Yaml::At(node, m_File), fmt::format("no content file \"{}\"", path));
    // An output can be known for a path that no job bakes; such a path is used but gives the bake
    // order nothing to wait for.
    if (m_Context.JobOf(path)) m_NamedFiles.push_back(path);
    return output;
}

}  // namespace bake
