/*
 * Hands the stored reference to `AssetToken::InstantiateFromReference`, dereferencing it anew on
 * every creation.
 */
#include "spline/pool/DefaultAssetFactory.h"

#include "spline/pool/AssetToken.h"

namespace game {

std::unique_ptr<AssetToken> DefaultAssetFactory::Create(IAssetPool* pool, int32_t instance) {
    return AssetToken::InstantiateFromReference(pool, *m_Reference, instance);
}

}  // namespace game
