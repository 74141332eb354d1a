#pragma once
#include "bake/Converter.h"

namespace bake {

/// Copies every file that no other converter takes (fonts, baked-elsewhere images) as it is.
class CopyConverter : public Converter {
public:
    const char* Name() const override { return "copy"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
