#pragma once
#include "bake/Converter.h"

namespace bake {

/// Bakes picture recipes, `Thumbnails/*.yaml` and `Characters/<name>/Thumbnails/*.yaml`, into the square PNG
/// beside them (`Thumbnails/SkateboardFlame.png`) that the menus show for a catalogue item. A recipe names the
/// models drawn together, and how the camera is turned:
///
///     models: [Models/SkateboardFlame_Upgrade0.yaml, Models/SkateboardFlame_Wheels.yaml]
///     rig: Models/Ferraz.yaml   # optional: skinned pieces sit on this rig's bones, found by name
///     turn: 30                  # optional degrees about the vertical (default 20)
///     tilt: 25                  # optional degrees of looking down (default 10)
class ThumbnailConverter : public Converter {
public:
    static constexpr int kSize = 128;

    const char* Name() const override { return "thumbnail"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
