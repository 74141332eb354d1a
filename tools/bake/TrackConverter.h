#pragma once
#include <map>
#include <string>
#include <vector>

#include "bake/ObjectFileConverter.h"

namespace bake {

/// Bakes the track's themes: each folder `Track/<Theme>/` becomes the folder `<Theme>/` that the resource manager
/// loads, with its index (a count line, then every file the theme holds) and its layer matrices. References
/// (`*.ref.yaml`) are made from their shape; pieces, layers and the templates their objects show are object files.
/// Pieces are tied to their reference, and layers are refreshed by their own authoring views in edit mode, so
/// that what the run reads (spline distances, pooling ranges) is derived by the code that owns it.
class TrackConverter : public ObjectFileConverter {
public:
    static constexpr const char* kFolder = "Track";
    /// The theme that holds every piece and reference, and the lane-item and boost matrices.
    static constexpr const char* kCoreTheme = "Core";

    const char* Name() const override { return "track"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
    std::string OutputOf(const BakeJob& job, const std::string& source) const override;

    /// Where a source of a theme folder is baked: `Track/Day/Layers/Road.layer.yaml` -> `Day/Layers/Road.layer`.
    static std::string OutputPath(const std::string& source);

private:
    /// Every file a theme holds, relative to its folder, as its index lists them.
    std::map<std::string, std::vector<std::string>> m_ThemeFiles;
    /// The sources of the core theme, which every theme's matrices also read.
    std::vector<std::string> m_CoreSources;
};

}  // namespace bake
