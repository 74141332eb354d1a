#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Describe.h"

namespace game::ResourceMan {

/// A theme context: an ordered list of theme names in which a later theme overrides an earlier one, so that a
/// night theme replaces a handful of day assets and inherits the rest. Authored; `toString` identifies it.
/// Containers hold contexts by identity (pointer): two contexts with equal lists are still two contexts, and
/// `Equals` is the one comparison by content.
class Context {
    DESCRIBED_RECORD(Context);

public:
    /// First the base theme, last the strongest override.
    std::vector<std::string> themeOrder;
    /// The text form, written by the authoring tools: equal for equal orders, different for different ones.
    std::string toString;
    /// Hash of `toString`; computed after loading, never stored.
    int32_t toStringHash = 0;

    int32_t count() const { return static_cast<int32_t>(themeOrder.size()); }
    /// The name at `index`; out of range throws `std::out_of_range`.
    const std::string& Item(int32_t index) const;

    /// Present, with an equal hash and an equal text.
    bool Equals(const Context* other) const;

    void OnAfterLoad() { CreateHashes(); }
    void OnBeforeSave() {}
    void CreateHashes() { toStringHash = Hash(toString); }

    /// The hash that `toStringHash` holds: 32-bit FNV-1a of the text.
    static int32_t Hash(std::string_view text);
};

}  // namespace game::ResourceMan
