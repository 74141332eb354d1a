#pragma once

namespace game {

class AssetToken;

/// Where a pooled instance goes back to.
class IAssetPool {
public:
    virtual ~IAssetPool() = default;
    /// Takes an instance back; its user hands each token back once, to the pool it came from.
    virtual void Return(AssetToken& token) = 0;
};

}  // namespace game
