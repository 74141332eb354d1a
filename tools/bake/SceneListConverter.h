#pragma once
#include "bake/Converter.h"

namespace bake {

/// Bakes scenes.yaml, the scenes by build index (`scenes: [Scenes/Landing.yaml, ...]`), to scenes.json
/// ({"scenes": ["Scenes/Landing.json", ...]}), checking that each names an object file.
class SceneListConverter : public Converter {
public:
    static constexpr const char* kSource = "scenes.yaml";
    static constexpr const char* kOutput = "scenes.json";

    const char* Name() const override { return "scene list"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
