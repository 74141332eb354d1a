#pragma once
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "ui/manager/UI.h"
#include "ui/screens/UIScreen.h"

namespace game {

/// A screen of which the game has one: `T::Instance()` finds it under the UI root's parent on first use, inactive
/// objects included, so a screen is found before its object was ever enabled. `Base` is `UIScreen` or one of the
/// described screen kinds built on it (`EndFlowPage`, `MultiChildMenu`).
template <class T, class Base = UIScreen>
class UISingletonScreen : public Base {
public:
    /// The one screen of type T, or none when the scene has none.
    static engine::Ref<T> Instance();

    /// Caches this screen as the instance unless another is cached already, which only logs a warning.
    void OnCreated() override;

protected:
    engine::Ref<engine::SceneObject> m_SceneObject;
    engine::Ref<engine::Transform> m_Transform;

private:
    static inline engine::WorldStatic<engine::Ref<T>> m_Instance;
};

template <class T, class Base>
engine::Ref<T> UISingletonScreen<T, Base>::Instance() {
    if (*m_Instance) return *m_Instance;
    std::vector<T*> found;
    if (UI* ui = UI::Instance().Get()) {
        ui->FindUnderUIRoot(found);
    } else if (engine::World* world = engine::World::Current()) {
        for (engine::SceneObject* root : world->GetRoots()) root->GetComponentsInChildren(found, true);
    }
    if (!found.empty()) *m_Instance = engine::Ref<T>(found.front());
    return *m_Instance;
}

template <class T, class Base>
void UISingletonScreen<T, Base>::OnCreated() {
    Base::OnCreated();
    T* cached = m_Instance->Get();
    if (cached && cached != this) {
        engine::Log::Warning("[Singleton] {} is already defined", this->GetType().Name());
        return;
    }
    *m_Instance = engine::Ref<T>(static_cast<T*>(this));
    m_Transform = engine::Ref<engine::Transform>(&this->GetTransform());
    m_SceneObject = engine::Ref<engine::SceneObject>(&this->GetSceneObject());
    this->GetSceneObject().GetRoot().DontDestroyOnLoad();  // the engine keeps whole root trees
}

}  // namespace game
