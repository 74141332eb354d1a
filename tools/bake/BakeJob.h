#pragma once
#include <string>
#include <vector>

namespace bake {

class Converter;

/// One unit of baking: the source files that one converter reads together, and the files it writes.
struct BakeJob {
    Converter* converter = nullptr;
    std::vector<std::string> sources;  ///< relative to the content folder; the first names the job
    std::vector<std::string> outputs;  ///< relative to the out folder; the first is what a reference to a source gets
};

}  // namespace bake
