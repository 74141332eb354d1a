#pragma once
#include "bake/Converter.h"

namespace bake {

/// Copies every file that no other converter takes (fonts, baked-elsewhere images) as it is. A source named
/// "X.system" holds the path of a file that a system package installs (a font for scripts ours lacks); that file
/// is copied to "X".
class CopyConverter : public Converter {
public:
    const char* Name() const override { return "copy"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
