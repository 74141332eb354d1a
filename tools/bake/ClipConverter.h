#pragma once
#include "bake/Converter.h"

namespace bake {

/// Bakes clip recipes (`Clips/*.yaml`: key poses of a model's parts or bones, with a wrap mode and events) to the
/// engine's JSON clip form (`Clips/*.json`), then reads each back through the engine's clip reader. A clip names
/// its model, so that every part it moves is checked against it.
class ClipConverter : public Converter {
public:
    static constexpr const char* kFolder = "Clips/";

    const char* Name() const override { return "clips"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
