#pragma once
#include <string_view>

namespace game {

class AssetToken;
namespace ResourceMan {
class Context;
}

/// Hands out instances of themed assets by resource path, through the current theme context.
class IThemedAssetPool {
public:
    virtual ~IThemedAssetPool() = default;
    /// True when a theme of the context has a pool for the path; `token` is none when that pool is exhausted.
    virtual bool TryTake(std::string_view path, AssetToken*& token) = 0;
    /// The same, with failures logged instead of answered.
    virtual void Take(std::string_view path, AssetToken*& token) = 0;
    virtual const ResourceMan::Context& currentContext() const = 0;
};

}  // namespace game
