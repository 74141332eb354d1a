#pragma once
#include <string>
#include <unordered_map>

#include "bake/BakeError.h"

namespace bake {

class BakeContext;

/// Leads the faults that the engine's loaders report by place ("Menu/Play.Button.m_Label: expected text") back to
/// the file and line that wrote the value.
class PlaceMap {
public:
    /// `file` is the name the loader was given for the baked document.
    explicit PlaceMap(std::string file) : m_File(std::move(file)) {}

    /// Notes where a place was written. The first note of a place stands.
    void Add(const std::string& place, const Origin& origin) { m_Origins.emplace(place, origin); }

    /// Reports each line of a loader's faults at the origin of the longest place it names.
    void Report(const std::string& errors, BakeContext& context) const;

private:
    std::string m_File;
    std::unordered_map<std::string, Origin> m_Origins;
};

}  // namespace bake
