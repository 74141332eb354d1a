#pragma once
#include "engine/scene/Ref.h"
#include "spline/pool/IAssetFactory.h"

namespace game {

/// Makes every instance as a copy of one reference object (a loaded template, or a component on one).
class DefaultAssetFactory final : public IAssetFactory {
public:
    explicit DefaultAssetFactory(engine::Ref<engine::Referent> reference) : m_Reference(reference) {}

    /// A reference that has been destroyed throws `engine::DeadRefError`.
    std::unique_ptr<AssetToken> Create(IAssetPool* pool, int32_t instance) override;

    engine::Ref<engine::Referent> reference() const { return m_Reference; }

private:
    engine::Ref<engine::Referent> m_Reference;
};

}  // namespace game
