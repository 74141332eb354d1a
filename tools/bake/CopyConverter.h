#pragma once
#include "bake/Converter.h"

namespace bake {

/// Copies every file that no other converter takes (fonts, baked-elsewhere images) as it is. A source named
/// "X.system" holds the path of a file that a system package installs (a font for scripts ours lacks); that file
/// is copied to "X". A font described in JSON ({"file": ..., "fallback": ...}) is read back with the files it
/// names, so those are copied first.
class CopyConverter : public Converter {
public:
    const char* Name() const override { return "copy"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
