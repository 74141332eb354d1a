#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/Ref.h"

#include "bake/Converter.h"

namespace bake {

class ObjectFileReader;
}  // namespace bake

namespace engine {
class SceneObject;
}

namespace bake {

/// Bakes object files (the YAML in Scenes, Templates, Screens, Particles, Characters and Skateboard) to the JSON that
/// the scene loader reads, then loads the result in the bake's world, so that every value is checked by the code that
/// will read it.
class ObjectFileConverter : public Converter {
public:
    /// The top folders whose YAML files hold objects.
    static constexpr const char* kFolders[] = {"Scenes",     "Templates",  "Screens",   "Particles",
                                               "Characters", "Skateboard", "MysteryBox"};

    ObjectFileConverter();
    ~ObjectFileConverter() override;

    /// Whether a job bakes an object file (so that its file may be a base, an instanced template or a scene).
    static bool Bakes(const BakeJob* job) { return job && dynamic_cast<const ObjectFileConverter*>(job->converter); }

    const char* Name() const override { return "objects"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;

protected:
    /// Changes the loaded roots of an object file before it is written; true when it changed them, so that they
    /// are saved again in place of what was read.
    using Finish = std::function<bool(std::vector<engine::Ref<engine::SceneObject>>& roots)>;

    /// Reads an object file, writes it in the loader's form and loads it back in the bake's world; none, with the
    /// faults reported, when it does not load.
    std::optional<engine::Json> BakeObjectFile(const std::string& source, BakeContext& context,
                                               const Finish& finish = {});
    ObjectFileReader& Reader(BakeContext& context);

private:
    std::unique_ptr<ObjectFileReader> m_Reader;
};

}  // namespace bake
