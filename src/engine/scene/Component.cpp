/*
 * Gives a component its enabled state, tasks, calls by method name and destruction, mostly by
 * passing the request to the World of its object. m_Object must be set before these are used. A
 * delayed invoke is an ordinary task whose name starts with "invoke:", so cancelling or querying
 * one is a search by owner and name.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE(Component, void) {}

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_Object->GetTransform();
}

const std::string& Component::GetName() const {
    return m_Object->GetName();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    World& world = *m_Object->m_World;
    if (enabled) {
        // On an inactive object only the flag changes. On an active one, creation comes before
        // enabling.
        if (m_Object->m_ActiveInHierarchy) {
            world.CreateComponent(*this);
            world.EnableComponent(*this);
        }
    } else {
        world.DisableComponent(*this);
    }
}

// Reads m_EnabledCalled, not m_Enabled, so setting the flag on an inactive object is not enough.
bool Component::IsActiveAndEnabled() const {
    return m_EnabledCalled && m_Object->m_ActiveInHierarchy;
}

TaskHandle Component::StartTask(Task task, std::string_view name) {
    return m_Object->m_World->StartTask(*this, std::move(task), name);
}

void Component::StopTask(TaskHandle handle) {
    m_Object->m_World->StopTask(handle.id);
}

void Component::StopTask(std::string_view name) {
    m_Object->m_World->StopTasks(*this, name, false);
}

void Component::StopAllTasks() {
    m_Object->m_World->StopTasks(*this, {}, true);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
    return m_Object->m_World->IsTaskRunning(handle.id);
}

bool Component::HasMethod(std::string_view method) const {
    return GetType().FindMethod(method) != nullptr;
}

bool Component::Call(std::string_view method, const Arg& argument) {
    const MethodInfo* info = GetType().FindMethod(method);
    if (!info) return false;
    info->invoke(this, argument);
    return true;
}

namespace {
constexpr std::string_view kInvokePrefix = "invoke:";

// The parameters are taken by value because the coroutine outlives the call that started it. The
// Ref is resolved after the wait, so a component destroyed meanwhile is skipped. Zero or negative
// seconds skip the wait.
Task InvokeAfter(Ref<Component> self, std::string method, float seconds) {
    if (seconds > 0) co_yield WaitSeconds(seconds);
    if (Component* component = self.Get()) {
        if (!component->Call(method)) {
            Log::Error("Invoke: {} has no method {}", component->GetType().Name(), method);
        }
    }
}
}  // namespace

void Component::Invoke(std::string_view method, float seconds) {
    StartTask(InvokeAfter(Ref<Component>(this), std::string(method), seconds), std::string(kInvokePrefix) += method);
}

void Component::CancelInvoke(std::string_view method) {
    // The name is built as in Invoke: "Open" stops the task "invoke:Open".
    StopTask(std::string(kInvokePrefix) += method);
}

void Component::CancelInvoke() {
    for (const auto& entry : m_Object->m_World->m_Tasks) {
        if (entry->owner == this && entry->name.starts_with(kInvokePrefix)) m_Object->m_World->StopTask(entry->id);
    }
}

bool Component::IsInvoking(std::string_view method) const {
    const std::string name = std::string(kInvokePrefix) += method;
    for (const auto& entry : m_Object->m_World->m_Tasks) {
        // A stopped task can still be listed, so its flag is checked too.
        if (entry->owner == this && !entry->stopped && entry->name == name) return true;
    }
    return false;
}

// Queues the destruction, while DestroyImmediate carries it out within the call. Both do nothing
// for an empty Ref.
void Component::Destroy(Ref<Component> component) {
    if (Component* target = component.Get()) target->m_Object->m_World->QueueDestroy(*target);
}

void Component::DestroyImmediate(Ref<Component> component) {
    if (Component* target = component.Get()) target->m_Object->m_World->DestroyNow(*target);
}

}  // namespace engine
