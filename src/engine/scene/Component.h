#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Arg.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Referent.h"
#include "engine/time/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class World;

/// Names a task that a component started, so that it can be stopped.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

/// A piece of behaviour or data on a scene object. Subclasses override the hooks they need; a hook that a type
/// does not override costs it nothing.
class Component : public Referent {
    DESCRIBED(Component);

public:
    Component();
    ~Component() override;

    // Hooks, called by the engine. Each is caught on its own: an exception ends that one call.
    /// After the authored fields are set, at first activation; in a scene before any OnStarted.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Before the first OnFrame of the component.
    virtual void OnStarted() {}
    /// Every physics step of 0.02 s of scaled time.
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After every component's OnFrame.
    virtual void OnFrameEnd() {}
    virtual void OnDebugGui() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    /// On a camera, before it culls.
    virtual void OnPreCull() {}
    /// On a renderer's object, before a camera draws it.
    virtual void OnWillRenderObject() {}
    virtual void OnTriggerEnter(Ref<Collider> other) {}
    virtual void OnTriggerExit(Ref<Collider> other) {}
    /// When a solid contact begins: neither collider is a trigger and one of them is on a body.
    virtual void OnCollisionEnter(const Collision& collision) {}

    SceneObject& GetSceneObject() const { return *m_Object; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return m_Created; }

    template <class T>
    Ref<T> GetComponent() const;

    // Tasks. They belong to this component and die when its object is deactivated or it is destroyed.
    /// Runs the first step at once. On an inactive object it logs and does nothing.
    TaskHandle StartTask(Task task, std::string_view name = {});
    void StopTask(TaskHandle handle);
    /// Stops every task started with that name.
    void StopTask(std::string_view name);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    // Calls by name, through the type description: virtual, through base classes, no argument or one.
    /// Calls the named operation; false when this type has none of that name.
    bool Call(std::string_view method, const Arg& argument = {});
    bool HasMethod(std::string_view method) const;
    /// Calls the named operation after `seconds` of scaled game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    /// Destroys at the end of the frame.
    static void Destroy(Ref<Component> component);
    /// Destroys now.
    static void DestroyImmediate(Ref<Component> component);

private:
    friend class SceneObject;
    friend class World;
    friend class SceneCloner;
    friend class SceneLoader;

    SceneObject* m_Object = nullptr;
    uint64_t m_Sequence = 0;  // scene order: creation order within the world
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnabled ran and OnDisabled has not
    bool m_DestroyPending = false;
};

}  // namespace engine
