#pragma once
#include <memory>

#include "bake/Converter.h"

namespace bake {

class ObjectFileReader;

/// Bakes object files (the YAML in Scenes, Templates, Screens, Particles, Characters and Skateboard) to the JSON that
/// the scene loader reads, then loads the result in the bake's world, so that every value is checked by the code that
/// will read it.
class ObjectFileConverter : public Converter {
public:
    /// The top folders whose YAML files hold objects.
    static constexpr const char* kFolders[] = {"Scenes",    "Templates",  "Screens",
                                               "Particles", "Characters", "Skateboard"};

    ObjectFileConverter();
    ~ObjectFileConverter() override;

    /// Whether a job bakes an object file (so that its file may be a base, an instanced template or a scene).
    static bool Bakes(const BakeJob* job) { return job && dynamic_cast<const ObjectFileConverter*>(job->converter); }

    const char* Name() const override { return "objects"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;

private:
    ObjectFileReader& Reader(BakeContext& context);

    std::unique_ptr<ObjectFileReader> m_Reader;
};

}  // namespace bake
