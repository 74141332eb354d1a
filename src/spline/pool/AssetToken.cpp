/*
 * Ties one pooled instance to its pool and passes the pool's events on to the instance's
 * components. InstantiateFromReference clones a scene object, or the object that carries a given
 * component, and wraps the copy in a token. The constructor then collects the transform and the
 * message receivers once, so taking and returning need no search. Destroy ends the instance and
 * empties the references, after which the token counts as having no asset.
 */
#include "spline/pool/AssetToken.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/scene/SceneObject_GetInterfacesInChildren.h"
#include "engine/scene/WorldStatic.h"
#include "spline/pool/IAssetPool.h"
#include "spline/pool/IAssetTokenMessages.h"

namespace game {

namespace {

// Supplies numbers for copies created without an instance number of their own.
engine::WorldStatic<int32_t> s_GlobalInstances(0);

// Gives the object that carries the asset: the asset itself or a component's owner, and null for
// null or another type.
engine::SceneObject* ObjectOf(engine::Referent* asset) {
    if (auto* object = dynamic_cast<engine::SceneObject*>(asset)) return object;
    if (auto* component = dynamic_cast<engine::Component*>(asset)) return &component->GetSceneObject();
    return nullptr;
}

std::string NameOf(const engine::Referent* asset) {
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(asset)) return object->GetName();
    if (const auto* component = dynamic_cast<const engine::Component*>(asset)) return component->GetName();
    return {};
}

}  // namespace

AssetToken::AssetToken(IAssetPool* pool, engine::Ref<engine::Referent> asset, int32_t instance)
    : AssetToken(pool, instance, asset, engine::Ref<engine::SceneObject>(ObjectOf(asset.Get()))) {}

AssetToken::AssetToken(IAssetPool* pool, int32_t instance, engine::Ref<engine::Referent> asset,
                       engine::Ref<engine::SceneObject> sceneObject)
    : m_SourcePool(pool),
      m_Instance(instance),
      m_Asset(asset),
      m_AssetSceneObject(sceneObject),
      m_DebugTakenStackTrace(kNoTakeRecord),
      m_Name(NameOf(asset.Get())) {
    // Runs in the body because it reads m_AssetSceneObject, which the initialisers have set by
    // then.
    CaptureComponents();
}

// Collects from the object and its children as they are now; a receiver added later gets no
// messages unless this runs again.
void AssetToken::CaptureComponents() {
    m_MessageTargets.clear();
    m_AssetTransform.Reset();
    engine::SceneObject* object = m_AssetSceneObject.Get();
    if (!object) return;
    m_AssetTransform = engine::Ref<engine::Transform>(&object->GetTransform());
    for (IAssetTokenMessages* target :
         SceneObject_GetInterfacesInChildren::GetInterfacesInChildren<IAssetTokenMessages>(*object)) {
        m_MessageTargets.emplace_back(target);
    }
}

std::unique_ptr<AssetToken> AssetToken::InstantiateFromReference(IAssetPool* pool, const engine::Referent& reference,
                                                                 int32_t instance) {
    // An instance of -1 asks for the next number from the shared counter; another value is used as
    // given and leaves the counter alone.
    const int32_t number = instance == -1 ? s_GlobalInstances.Get()++ : instance;
    engine::Ref<engine::SceneObject> copy;
    engine::Ref<engine::Referent> asset;
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(&reference)) {
        copy = InstantiateTemplate(*object);
        asset = copy;
    } else if (const auto* component = dynamic_cast<const engine::Component*>(&reference)) {
        const engine::SceneObject& source = component->GetSceneObject();
        copy = InstantiateTemplate(source);
        // The copy's components stand in the same order as the source's.
        const auto& components = source.GetComponents();
        for (size_t i = 0; i < components.size(); ++i) {
            // Matched by address and not by type, because an object may carry several components
            // of one type.
            if (components[i].get() == component) asset = engine::Ref<engine::Referent>(copy->GetComponents()[i].get());
        }
    } else {
        throw std::invalid_argument("AssetToken: only scene objects and components can be instantiated");
    }
    // Named after the reference, with the number padded to four digits: "Rail" and 7 give "Rail
    // 0007".
    copy->SetName(fmt::format("{} {:04}", NameOf(&reference), number));
    return std::make_unique<AssetToken>(pool, asset, instance);
}

engine::Ref<engine::SceneObject> AssetToken::InstantiateTemplate(const engine::SceneObject& original) {
    return original.Clone();
}

void AssetToken::OnTakenFromPool() {
    for (const auto& target : m_MessageTargets) {
        // A receiver may have been destroyed since it was collected, so each reference is resolved
        // again before the call.
        if (IAssetTokenMessages* live = target.Get()) live->OnTakenFromPool();
    }
}

void AssetToken::OnReturnToPool() {
    for (const auto& target : m_MessageTargets) {
        if (IAssetTokenMessages* live = target.Get()) live->OnReturnToPool();
    }
}

void AssetToken::Return() {
    // Needs a token that was created with a pool, as the pointer is used directly.
    m_SourcePool->Return(*this);
}

void AssetToken::Destroy() {
    // The whole scene object goes, even when the asset is just one of its components. With the
    // references reset below, a second call finds no object and does nothing.
    if (engine::SceneObject* object = m_AssetSceneObject.Get()) engine::SceneObject::Destroy(object);
    m_Asset.Reset();
    m_AssetSceneObject.Reset();
    m_AssetTransform.Reset();
}

int32_t AssetToken::globalInstances() {
    return s_GlobalInstances.Get();
}

}  // namespace game
