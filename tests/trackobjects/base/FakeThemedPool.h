/*
 * Stands in for the themed asset pool in tests: templates are registered under a path, each take
 * clones one and wraps it in a token, and two public counters let a test compare takes with
 * returns. Nothing is reused, so each successful take yields a new object.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/scene/SceneObject.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IAssetPool.h"
#include "spline/pool/IThemedAssetPool.h"
#include "spline/resources/ResourceManContext.h"

namespace test {

/// Hands out copies of templates registered by path, and counts what is taken and returned.
class FakeThemedPool final : public game::IThemedAssetPool, public game::IAssetPool {
public:
    void Register(std::string_view path, engine::SceneObject& original) {
        m_Templates.Add(std::string(path), engine::Ref<engine::SceneObject>(&original));
    }

    bool TryTake(std::string_view path, game::AssetToken*& token) override {
        // Cleared first, so a path that was never registered leaves null and not an old token.
        token = nullptr;
        const engine::Ref<engine::SceneObject>* original = m_Templates.Find(path);
        if (original == nullptr) return false;
        engine::Ref<engine::SceneObject> copy = (*original)->Clone();
        // The token's number is the list size before the push, so the first one gets 0.
        m_Tokens.push_back(std::make_unique<game::AssetToken>(this, engine::Ref<engine::Referent>(copy.Get()),
                                                              static_cast<int32_t>(m_Tokens.size())));
        token = m_Tokens.back().get();
        ++taken;
        return true;
    }
    // The result is dropped here, so callers notice a failure only by the null token.
    void Take(std::string_view path, game::AssetToken*& token) override { TryTake(path, token); }
    const game::ResourceMan::Context& currentContext() const override { return m_Context; }
    void Return(game::AssetToken& token) override {
        // The object is only switched off and its token stays in the list.
        if (engine::SceneObject* object = token.assetSceneObject()) object->SetActive(false);
        ++returned;
    }

    int taken = 0;
    int returned = 0;

private:
    engine::OrderedMap<std::string, engine::Ref<engine::SceneObject>> m_Templates;
    // Owns the tokens until the pool is destroyed. Each lives in its own allocation, so pointers
    // handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<game::AssetToken>> m_Tokens;
    game::ResourceMan::Context m_Context;
};

}  // namespace test
