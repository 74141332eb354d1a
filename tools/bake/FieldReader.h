#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "bake/ObjectFile.h"
#include "engine/reflect/TypeInfo.h"

namespace YAML {
class Node;
}

namespace bake {

class BakeContext;

/// Reads the fields of a described type from YAML. It checks every field name against the type's description and
/// turns what only the baker can resolve into the baked form: a reference written as a path becomes
/// {"$path": text} for the object file to resolve, a template named by its file becomes {"asset": baked path}, and
/// an asset's source path becomes its baked path. Everything else is checked when the baked file is loaded back.
class FieldReader {
public:
    FieldReader(BakeContext& context, std::string file) : m_Context(context), m_File(std::move(file)) {}

    /// Reads each entry of `map` as a field of `type` into `fields` (replacing one of the same name), noting where
    /// each value was written. Keys in `skip` belong to the caller.
    void ReadFields(const engine::TypeInfo& type, const YAML::Node& map, engine::Json& fields, FieldPlaces& places,
                    std::initializer_list<std::string_view> skip = {});

    /// The content files the values named, for the bake's order.
    const std::vector<std::string>& NamedFiles() const { return m_NamedFiles; }

private:
    struct Shape {
        engine::FieldKind kind;
        engine::FieldKind elementKind;
        const engine::TypeInfo* record;
    };

    engine::Json ReadValue(const Shape& shape, const YAML::Node& node, const std::string& place, FieldPlaces& places);
    engine::Json ReadRecord(const engine::TypeInfo& base, const YAML::Node& node, const std::string& place,
                            FieldPlaces& places);
    engine::Json ReadReference(const YAML::Node& node);
    engine::Json ReadAsset(const YAML::Node& node);

    BakeContext& m_Context;
    std::string m_File;
    std::vector<std::string> m_NamedFiles;
};

}  // namespace bake
