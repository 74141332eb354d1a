#pragma once
#include <functional>
#include <string>

#include "bake/Converter.h"
#include "engine/json/Json.h"

namespace YAML {
class Node;
}

namespace bake {

/// Bakes every other YAML file (strings, catalogue, missions, prize tables) to the same data in JSON, exactly:
/// whole numbers stay whole, text stays text. The owner of a kind of file adds its own checks with `AddCheck`.
class DataFileConverter : public Converter {
public:
    /// Checks one file's data; throws BakeError (or reports to the context) on a fault. `source` gives the lines.
    using Check = std::function<void(const engine::Json& data, const YAML::Node& source, const std::string& file,
                                     BakeContext& context)>;

    /// Runs `check` on each data file whose path starts with `prefix` ("Strings/", "catalogue.yaml"). Done once,
    /// at start-up, by a static initialiser next to the check.
    static void AddCheck(std::string prefix, Check check);

    const char* Name() const override { return "data"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
