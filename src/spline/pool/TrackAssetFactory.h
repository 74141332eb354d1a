#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "spline/pool/IAssetFactory.h"

namespace game {

/// Makes one pool's instances from a base asset and its numbered variants: each pass over the variants uses
/// every one once, in a shuffled order, and no variant comes twice in a row across two passes.
class TrackAssetFactory final : public IAssetFactory {
public:
    /// Shuffles the references once.
    explicit TrackAssetFactory(std::vector<engine::Ref<engine::Referent>> references);

    std::unique_ptr<AssetToken> Create(IAssetPool* pool, int32_t instance) override;

    int32_t referenceCount() const { return static_cast<int32_t>(m_References.size()); }
    /// The reference at a position of the current order.
    engine::Ref<engine::Referent> GetReference(int32_t index) const {
        return m_References.at(static_cast<size_t>(index));
    }
    /// The position used last; -1 before the first creation.
    int32_t pos() const { return m_Pos; }

private:
    std::vector<engine::Ref<engine::Referent>> m_References;
    int32_t m_Pos = -1;
};

}  // namespace game
