#pragma once
#include <string>
#include <string_view>

#include "bake/BakeError.h"
#include "engine/json/Json.h"

namespace YAML {
class Node;
}

namespace bake {

/// Reads content YAML as it means: plain scalars are typed by YAML 1.2's core rules (so `no` stays text and `3`
/// stays a whole number), quoted ones are always text, and a key given twice is a fault.
class Yaml {
public:
    /// Parses a file's text; a syntax fault names its line.
    static YAML::Node Parse(const std::string& text, const std::string& file);

    /// The exact JSON form of a node: whole numbers stay whole, and nothing JSON cannot hold is let through.
    static engine::Json ToJson(const YAML::Node& node, const std::string& file);

    /// The 1-based line a node starts on.
    static int Line(const YAML::Node& node);
    static Origin At(const YAML::Node& node, const std::string& file) { return {file, Line(node)}; }

    /// The text of a scalar; a fault naming `what` when the node is anything else.
    static std::string Text(const YAML::Node& node, const std::string& file, std::string_view what);

    /// Stops on a mapping that has a key twice, or a key that is not plain text.
    static void CheckKeys(const YAML::Node& map, const std::string& file);
};

}  // namespace bake
