/*
 * Starts, steps, resumes and stops the tasks that components own. StartTask runs the first step at
 * once; after each step StepTask records what the task waits for, and ResumeTasks steps the
 * entries whose wait is over. Stopping only marks an entry and frees its task: the entry itself
 * stays in m_Tasks until the sweep that ends ResumeTasks, so a step may stop tasks while the list
 * is being walked.
 */
#include "engine/log/Log.h"
#include "engine/scene/ReportException.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

TaskHandle World::StartTask(Component& owner, Task task, std::string_view name) {
    if (!owner.m_Object->m_ActiveInHierarchy) {
        Log::Warning("task {} not started: {} is inactive", name.empty() ? "(unnamed)" : name, owner.GetName());
        return {};
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->id = m_NextTaskId++;
    entry->owner = &owner;
    entry->alive = Ref<Component>(&owner);
    entry->name = name;
    entry->task = std::move(task);
    TaskEntry& ref = *entry;
    m_Tasks.push_back(std::move(entry));
    // Copied before the step, so the handle does not depend on the entry afterwards. A task that
    // ends in its first step still gives a handle, for which IsTaskRunning answers false.
    const uint64_t id = ref.id;
    // The first step runs now. The entry stays in place (tasks are held by pointer) even if this adds others.
    StepTask(ref);
    return TaskHandle{id};
}

bool World::StepTask(TaskEntry& entry) {
    entry.running = true;
    bool more = false;
    try {
        // If this throws, `more` stays false and the task ends below like one that ran out.
        more = entry.task.MoveNext();
    } catch (...) {
        // The step may have destroyed its own owner: only the Ref is asked about it.
        const Component* owner = entry.alive.Get();
        const std::string where = fmt::format("task {} of {}", entry.name.empty() ? "(unnamed)" : entry.name,
                                              owner ? owner->GetName() : std::string("a destroyed component"));
        ReportException(where, std::current_exception());
    }
    entry.running = false;
    // `stopped` may have been set during the step. The stop calls leave a running task alone, so
    // it is released here, once its step has returned.
    if (!more || entry.stopped) {
        entry.stopped = true;
        entry.task = Task();
        return false;
    }
    entry.yieldFrame = m_FrameCount;
    entry.yieldedAtEnd = m_InEndOfFrame;
    const Wait wait = entry.task.Current();
    if (std::holds_alternative<EndOfFrameWait>(wait)) {
        entry.kind = TaskEntry::Kind::EndOfFrame;
    } else if (auto* seconds = std::get_if<SecondsWait>(&wait)) {
        entry.kind = TaskEntry::Kind::Seconds;
        entry.resumeAt = m_Now + seconds->seconds;
    } else if (auto* real = std::get_if<RealSecondsWait>(&wait)) {
        entry.kind = TaskEntry::Kind::RealSeconds;
        entry.resumeReal = m_RealClock->Seconds() + real->seconds;
    } else {
        entry.kind = TaskEntry::Kind::NextFrame;
    }
    return true;
}

void World::ResumeTasks(bool endOfFrame) {
    // Index loop: tasks started during the pass are appended and wait for a later frame.
    const size_t count = m_Tasks.size();
    for (size_t i = 0; i < count && i < m_Tasks.size(); ++i) {
        TaskEntry& entry = *m_Tasks[i];
        if (entry.stopped) continue;
        const bool isEndOfFrame = entry.kind == TaskEntry::Kind::EndOfFrame;
        if (isEndOfFrame != endOfFrame) continue;
        if (isEndOfFrame) {
            // An end-of-frame wait started in this frame's end-of-frame pass resumes at the next one.
            if (entry.yieldFrame == m_FrameCount && entry.yieldedAtEnd) continue;
        } else if (entry.yieldFrame >= m_FrameCount) {
            // Even a wait of zero seconds costs a frame: a task that yielded in frame 10 is not
            // stepped again before frame 11.
            continue;
        }
        // A 0.5 s wait taken at m_Now 5.0 ends in the first pass at 5.5 or later; the next wait
        // counts from that pass's time, not from 5.5.
        if (entry.kind == TaskEntry::Kind::Seconds && m_Now < entry.resumeAt) continue;
        if (entry.kind == TaskEntry::Kind::RealSeconds && m_RealClock->Seconds() < entry.resumeReal) continue;
        StepTask(entry);
    }
    // An entry whose step is still on the call stack is kept, because StepTask goes on using it
    // after the step returns.
    std::erase_if(m_Tasks, [](const std::unique_ptr<TaskEntry>& entry) { return entry->stopped && !entry->running; });
}

void World::StopTask(uint64_t id) {
    for (auto& entry : m_Tasks) {
        if (entry->id != id || entry->stopped) continue;
        entry->stopped = true;
        // A task that stops itself is inside its own MoveNext, so destroying it here would pull
        // its state from under the running code.
        if (!entry->running) entry->task = Task();
    }
}

void World::StopTasks(const Component& owner, std::string_view name, bool allNames) {
    for (auto& entry : m_Tasks) {
        // Owners are compared by address alone. Without `allNames`, an empty name matches just the
        // unnamed tasks.
        if (entry->owner != &owner || entry->stopped) continue;
        if (!allNames && entry->name != name) continue;
        entry->stopped = true;
        if (!entry->running) entry->task = Task();
    }
}

bool World::IsTaskRunning(uint64_t id) const {
    for (const auto& entry : m_Tasks) {
        if (entry->id == id) return !entry->stopped;
    }
    return false;
}

}  // namespace engine
