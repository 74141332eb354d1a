/*
 * Checks Event, a list of handlers raised in the order they joined, and Callback, which holds a
 * single one. Handlers are either free functions, removed by the number Add returned, or methods
 * bound to a component, removed by object and method. A raise works on the handlers present when
 * it began, so they may change the list while running. The allocation counter shows that joining
 * and leaving do not copy the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Listener : public Component {
    DESCRIBED(Listener);

public:
    void OnValue(int value) { m_Seen.push_back(value); }
    std::vector<int> m_Seen;
};
DESCRIBE(Listener, Component) {}

TEST(Event, RaisesInOrderOverASnapshot) {
    Event<int> event;
    std::vector<int> order;
    // Declared ahead and captured by reference, because the first handler needs the number that
    // the later Add returns.
    uint64_t second = 0;
    event.Add([&](int v) {
        order.push_back(1);
        event.Remove(second);                         // removing a later one: it still runs this time
        event.Add([&](int) { order.push_back(3); });  // adding: runs from the next raise on
    });
    second = event.Add([&](int v) { order.push_back(2); });
    event.Raise(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    // The first handler adds another one in this raise too, but that one waits for a third raise,
    // so 3 appears once.
    event.Raise(0);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Event, MemberHandlersAreRemovedByObjectAndMethodAndDieWithTheirObject) {
    test::TestWorld world;
    auto& a = world.Make<Listener>("A");
    auto& b = world.Make<Listener>("B");
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Raise(1);
    event.Remove(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(a.m_Seen, (std::vector<int>{1}));
    EXPECT_EQ(b.m_Seen, (std::vector<int>{1, 2}));

    SceneObject::DestroyImmediate(&b.GetSceneObject());
    event.Raise(3);  // b is gone: nothing runs, nothing throws
}

TEST(Event, HandlersOfDestroyedObjectsAreDroppedWhenOthersJoin) {
    test::TestWorld world;
    Event<int> event;
    for (int i = 0; i < 100; ++i) {
        Listener& listener = world.Make<Listener>();
        event.Add(&listener, &Listener::OnValue);
        engine::SceneObject::DestroyImmediate(&listener.GetSceneObject());
    }
    // Joining clears out the handlers of destroyed objects. The last listener dies after the last
    // join, so its handler may still be there, hence one and not zero.
    EXPECT_LE(event.Count(), 1u);
}

TEST(Event, JoiningAndLeavingOutsideARaiseCopiesNoHandler) {
    test::TestWorld world;
    Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 50; ++i) {
        listeners.push_back(&world.Make<Listener>());
        event.Add(listeners.back(), &Listener::OnValue);
    }
    int64_t before = AllocationCounter::ThisThreadCount();
    event.Remove(listeners[10], &Listener::OnValue);
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0) << "a leave copies nothing";
    before = AllocationCounter::ThisThreadCount();
    event.Add(listeners[10], &Listener::OnValue);
    EXPECT_LE(AllocationCounter::ThisThreadCount() - before, 1) << "a join stores its own handler and no other";
    // The listener that left and joined again must get the value once like the others, neither
    // lost nor doubled.
    event.Raise(7);
    for (const Listener* listener : listeners) EXPECT_EQ(listener->m_Seen, (std::vector<int>{7}));
}

TEST(Event, AThrowingHandlerDoesNotStopTheOthersAndIsCounted) {
    test::TestWorld world;
    Event<> event;
    int ran = 0;
    event.Add([] { throw std::runtime_error("handler failed on purpose"); });
    event.Add([&] { ++ran; });
    event.Raise();
    EXPECT_EQ(ran, 1);
    // The exception does not come out of Raise; it shows up in the world's count instead.
    EXPECT_EQ(world->ExceptionCount(), 1);
}

TEST(Callback, MayReplaceItselfWhileItRuns) {
    Callback<int> callback;
    std::vector<int> seen;
    callback = [&](int v) {
        seen.push_back(v);
        // Assigns over the very function that is running. The new one answers from the next call
        // on, so 1 gives 1 and 2 from the old function, and 2 gives 20 from the new.
        callback = [&](int w) { seen.push_back(w * 10); };
        seen.push_back(v + 1);  // still running the first one, whose captures are alive
    };
    callback(1);
    callback(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20}));
}

}  // namespace
