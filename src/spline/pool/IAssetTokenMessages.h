#pragma once

namespace game {

/// Implemented by components on pooled objects that reset themselves when the object is reused.
class IAssetTokenMessages {
public:
    virtual ~IAssetTokenMessages() = default;
    virtual void OnTakenFromPool() = 0;
    virtual void OnReturnToPool() = 0;
};

}  // namespace game
