#pragma once
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"

namespace game {

/// The base of every manager of the game: T registers itself as `T::Instance()` when it is created. It never
/// searches the scene and never creates a component, so the game scene holds one of each manager.
/// Derived types DESCRIBE themselves with `engine::Component` as their described base.
template <class T>
class SingletonComponent : public engine::Component {
public:
    /// The registered component, or none; empty once it has been destroyed.
    static engine::Ref<T> Instance() { return m_Instance; }
    /// Returns `Instance()`; the path is kept for callers that name a template.
    static engine::Ref<T> GetInstanceOrTemplate(std::string_view templatePath) { return m_Instance; }

    static const std::string& TemplatePath() { return *m_TemplatePath; }
    static void SetTemplatePath(std::string_view path) { *m_TemplatePath = std::string(path); }

    /// Registers this component unless another of type T is registered and alive. Managers with creation work of
    /// their own call this first; it tells them nothing, so their work runs either way.
    void OnCreated() override {
        T* registered = m_Instance.Get();
        if (registered && registered != this) {
            engine::Log::Warning("[Singleton] {} is already defined; this one is not registered", GetType().Name());
            return;
        }
        m_Instance = engine::Ref<T>(static_cast<T*>(this));
        m_Transform = engine::Ref<engine::Transform>(&GetTransform());
        m_SceneObject = engine::Ref<engine::SceneObject>(&GetSceneObject());
        GetSceneObject().GetRoot().DontDestroyOnLoad();  // the engine keeps whole root trees
    }

protected:
    engine::Ref<engine::SceneObject> m_SceneObject;
    engine::Ref<engine::Transform> m_Transform;

private:
    // A Ref goes empty with its world, so only the path needs resetting.
    static inline engine::Ref<T> m_Instance;
    static inline engine::WorldStatic<std::string> m_TemplatePath;
};

}  // namespace game
