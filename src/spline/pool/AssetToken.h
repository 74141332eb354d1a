#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class IAssetPool;
class IAssetTokenMessages;

/// The handle of one pooled instance: where it goes back to, what it is, and the components that reset
/// themselves when it is taken and returned. Its pool owns it, at a fixed address, for the pool's whole life.
class AssetToken {
public:
    /// What a take records while the pool's lost-instance debugging is off.
    static constexpr std::string_view kNoTakeRecord = "Enable AssetPool.debugLostAssets for details";

    /// The scene object is the asset itself when it is one, the component's object when it is a component.
    AssetToken(IAssetPool* pool, engine::Ref<engine::Referent> asset, int32_t instance);
    AssetToken(IAssetPool* pool, int32_t instance, engine::Ref<engine::Referent> asset,
               engine::Ref<engine::SceneObject> sceneObject);
    AssetToken(const AssetToken&) = delete;
    AssetToken& operator=(const AssetToken&) = delete;

    /// Caches the transform and every `IAssetTokenMessages` component of the object and below, inactive included.
    void CaptureComponents();

    /// A copy of `reference` (a whole object, or a component's object with the same component of the copy as the
    /// asset) named after it and numbered `instance`, or from the shared counter when `instance` is -1.
    static std::unique_ptr<AssetToken> InstantiateFromReference(IAssetPool* pool, const engine::Referent& reference,
                                                                int32_t instance);
    static engine::Ref<engine::SceneObject> InstantiateTemplate(const engine::SceneObject& original);

    /// The asset as a T, or none when there is no asset; an asset that is not a T throws `std::bad_cast`.
    template <class T>
    T* GetAsset() const {
        engine::Referent* target = m_Asset.Get();
        if (!target) return nullptr;
        if (T* match = dynamic_cast<T*>(target)) return match;
        throw std::bad_cast();
    }
    /// The component T of the instance's object, looked up on every call; none without an object.
    template <class T>
    T* GetCachedComponent() const {
        engine::SceneObject* object = m_AssetSceneObject.Get();
        return object ? object->FindComponent<T>() : nullptr;
    }

    void OnTakenFromPool();
    void OnReturnToPool();
    /// Back to the source pool.
    void Return();
    /// Destroys the instance (its object, else the asset) and forgets it.
    void Destroy();

    IAssetPool* sourcePool() const { return m_SourcePool; }
    int32_t instance() const { return m_Instance; }
    engine::Referent* asset() const { return m_Asset.Get(); }
    engine::SceneObject* assetSceneObject() const { return m_AssetSceneObject.Get(); }
    engine::Transform* assetTransform() const { return m_AssetTransform.Get(); }
    const std::vector<engine::Ref<IAssetTokenMessages>>& messageTargets() const { return m_MessageTargets; }
    const std::string& debugTakenStackTrace() const { return m_DebugTakenStackTrace; }
    void debugTakenStackTrace(std::string_view trace) { m_DebugTakenStackTrace.assign(trace); }
    const std::string& name() const { return m_Name; }

    /// The counter that numbers instances made outside any pool; starts at 0 in each world.
    static int32_t globalInstances();

private:
    friend class AssetPool;

    IAssetPool* m_SourcePool = nullptr;
    int32_t m_Instance = -1;
    engine::Ref<engine::Referent> m_Asset;
    engine::Ref<engine::SceneObject> m_AssetSceneObject;
    engine::Ref<engine::Transform> m_AssetTransform;
    std::vector<engine::Ref<IAssetTokenMessages>> m_MessageTargets;
    std::string m_DebugTakenStackTrace;
    std::string m_Name;
    bool m_Free = false;  // parked in its pool; a shrink step never destroys a taken instance
};

}  // namespace game
