#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "bake/ObjectFile.h"

namespace YAML {
class Node;
}

namespace bake {

class BakeContext;

/// Reads object files into trees. A file may start from another (`base:`) and change it (`override:`), an object
/// may start from a template, component types and field names are checked against their descriptions, and
/// references written as paths are resolved within the file that wrote them. Keeps what it read for the whole
/// bake, since many screens start from the same few templates.
class ObjectFileReader {
public:
    explicit ObjectFileReader(BakeContext& context) : m_Context(context) {}

    /// The file with its bases applied; a BakeError at the first fault, in it or in a file it starts from.
    const ObjectFile& Read(const std::string& path);

private:
    struct Reading;

    void ReadFile(const std::string& path, ObjectFile& file);
    ObjectNode ReadObject(const YAML::Node& node, Reading& reading);
    void ApplyPatch(ObjectNode& object, const YAML::Node& patch, Reading& reading);
    void ApplyOverrides(std::vector<ObjectNode>& scope, const YAML::Node& overrides, Reading& reading,
                        const std::string& scopeName);
    void ReadComponents(ObjectNode& object, const YAML::Node& components, Reading& reading);
    const ObjectFile& ReadBase(const YAML::Node& node, Reading& reading);
    ObjectNode Instantiate(const ObjectNode& source);
    uint64_t NextKey() { return ++m_LastKey; }

    BakeContext& m_Context;
    std::map<std::string, std::variant<ObjectFile, BakeError>> m_Files;
    std::set<std::string> m_Reading;  // files being read, to catch one that starts from itself
    uint64_t m_LastKey = 0;
};

}  // namespace bake
