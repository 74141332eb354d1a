#pragma once
#include "bake/Converter.h"

namespace bake {

/// Bakes the SVG files of each folder into one atlas: `Sprites/Hud/*.svg` become `Sprites/Hud.png` and the index
/// `Sprites/Hud.json`, {"image": "Sprites/Hud.png", "width": w, "height": h, "sprites": {"heart": {"rect":
/// [x, y, w, h], "border": [left, top, right, bottom]}}}, with y down from the top and a border only for sprites that
/// give one.
class AtlasConverter : public Converter {
public:
    const char* Name() const override { return "atlas"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
