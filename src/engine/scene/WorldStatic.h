#pragma once
#include <utility>

#include "engine/scene/World.h"

namespace engine {

/// A process-wide value that belongs to the current world: it goes back to its initial value when that world is
/// destroyed, so a new world (a restarted game, the next test) starts clean. Main thread only.
template <class T>
class WorldStatic {
public:
    explicit WorldStatic(T initial = T()) : m_Initial(initial), m_Value(std::move(initial)) {}

    /// The value; the first use in a world arranges its reset at that world's teardown.
    T& Get() {
        if (!m_Armed) {
            if (World* world = World::Current()) {
                world->AtTeardown([this] { Reset(); });
                m_Armed = true;
            }
        }
        return m_Value;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

    void Reset() {
        m_Value = m_Initial;
        m_Armed = false;
    }

private:
    T m_Initial;
    T m_Value;
    bool m_Armed = false;
};

}  // namespace engine
