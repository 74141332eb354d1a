/*
 * Deals out references in shuffled passes, with `m_Pos` marking the one used last.
 */
#include "spline/pool/TrackAssetFactory.h"

#include <stdexcept>
#include <utility>

#include "core/random/Random_Shuffle.h"
#include "spline/pool/AssetToken.h"

namespace game {

TrackAssetFactory::TrackAssetFactory(std::vector<engine::Ref<engine::Referent>> references)
    : m_References(std::move(references)) {
    Random_Shuffle::Shuffle(m_References);
}

std::unique_ptr<AssetToken> TrackAssetFactory::Create(IAssetPool* pool, int32_t instance) {
    if (m_References.empty()) throw std::logic_error("TrackAssetFactory: no reference to make an instance from");
    ++m_Pos;
    if (m_Pos >= referenceCount()) {
        if (m_References.size() >= 2) {
            // Copied because the shuffle moves the entries. If [A, B, C] is reshuffled to [C, A,
            // B], C would come twice running, so the ends swap to [B, A, C]. A lone reference
            // skips this and simply repeats.
            const engine::Ref<engine::Referent> usedLast = m_References.back();
            Random_Shuffle::Shuffle(m_References);
            if (m_References.front() == usedLast) std::swap(m_References.front(), m_References.back());
        }
        m_Pos = 0;
    }
    return AssetToken::InstantiateFromReference(pool, *m_References[static_cast<size_t>(m_Pos)], instance);
}

}  // namespace game
