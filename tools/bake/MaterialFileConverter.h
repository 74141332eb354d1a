#pragma once
#include <map>
#include <string>
#include <variant>

#include "bake/BakeError.h"
#include "bake/Converter.h"
#include "engine/json/Json.h"

namespace bake {

/// Bakes material files (the YAML in Materials) to the JSON that the engine's material loader reads. A material
/// may start from another (`base:`) and change it: a value replaces the base's, and the named floats, colours,
/// vectors and textures change one name at a time. Texture paths are checked and turned into baked paths, and the
/// result is loaded by the engine's own loader.
class MaterialFileConverter : public Converter {
public:
    /// The top folders whose YAML files are materials.
    static constexpr const char* kFolders[] = {"Materials"};

    const char* Name() const override { return "materials"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;

private:
    struct Material {
        engine::Json values = engine::Json::MakeObject();
        std::map<std::string, Origin> origins;  ///< each key, and each named value, where it was written
        std::vector<std::string> dependencies;
    };

    const Material& Read(const std::string& path, BakeContext& context);
    void ReadInto(const std::string& path, BakeContext& context, Material& material);

    std::map<std::string, std::variant<Material, BakeError>> m_Materials;
    std::vector<std::string> m_Reading;
};

}  // namespace bake
