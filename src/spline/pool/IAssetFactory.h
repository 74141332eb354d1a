#pragma once
#include <cstdint>
#include <memory>

namespace game {

class AssetToken;
class IAssetPool;

/// Makes the instances of a pool.
class IAssetFactory {
public:
    virtual ~IAssetFactory() = default;
    /// A new token holding a fresh instance numbered `instance` for `pool`.
    virtual std::unique_ptr<AssetToken> Create(IAssetPool* pool, int32_t instance) = 0;
};

}  // namespace game
