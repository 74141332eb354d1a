/*
 * Steps a chain of nested coroutines by descending to the innermost one; when that ends, its
 * parent resumes within the same call.
 */
#include "engine/time/Task.h"

namespace engine {

bool Task::Step(Handle handle) {
    promise_type& promise = handle.promise();
    for (;;) {
        if (promise.inner) {
            if (Step(promise.inner)) return true;
            promise.inner.destroy();
            // Cleared so that the promise's destructor does not destroy the frame again.
            promise.inner = {};
        }
        handle.resume();
        if (promise.error) std::rethrow_exception(std::exchange(promise.error, {}));
        if (handle.done()) return false;
        // An inner task here was just yielded, so loop to start it now.
        if (!promise.inner) return true;
    }
}

bool Task::MoveNext() {
    if (IsDone()) return false;
    return Step(m_Handle);
}

Wait Task::Current() const {
    if (!m_Handle) return {};
    Handle handle = m_Handle;
    while (handle.promise().inner) handle = handle.promise().inner;
    return handle.promise().wait;
}

}  // namespace engine
