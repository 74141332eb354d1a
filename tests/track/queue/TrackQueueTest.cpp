/*
 * Exercises the fixed-capacity ring of track items purely through its public calls. Letters builds
 * a queue whose items carry one-letter paths and Order joins those paths from front to back, so a
 * reordering can be checked as a plain string. Addresses are compared as well, because references
 * handed out by the queue have to follow their item through moves and pops.
 */
#include "track/queue/TrackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Order(const game::TrackQueue& queue) {
    std::string text;
    for (int32_t i = 0; i < queue.count(); ++i) text += queue[i].trackTemplatePath;
    return text;
}

game::TrackQueue Letters(const char* letters) {
    // A capacity of 8 leaves room for seven items, so a longer string would throw here.
    game::TrackQueue queue(8);
    for (const char* c = letters; *c != 0; ++c) queue.PushBack().trackTemplatePath = std::string(1, *c);
    return queue;
}

TEST(TrackQueue, HoldsOneItemFewerThanItsCapacity) {
    game::TrackQueue queue(128);
    for (int i = 0; i < 127; ++i) queue.PushBack();
    // The explicit try block is needed to read the message, which EXPECT_THROW cannot compare.
    try {
        queue.PushBack();
        FAIL();
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "Max capacity reached");
    }
    EXPECT_THROW(queue.PushFront(), std::length_error);
    EXPECT_THROW(queue.Insert(0), std::length_error);
    // The three refused calls must not have changed the count.
    EXPECT_EQ(queue.count(), 127);
}

TEST(TrackQueue, PushingAtTheFrontWrapsTheRing) {
    game::TrackQueue queue(128);
    game::TrackQueueItem& item = queue.PushFront();
    // The start steps back from 0 to 127, so logical index 0 now lies in the last array slot.
    EXPECT_EQ(queue.pos(), 127);
    EXPECT_EQ(queue.GetArrayIndex(0), 127);
    EXPECT_EQ(&queue.PopFront(), &item);
    EXPECT_EQ(queue.pos(), 0);
}

TEST(TrackQueue, MovesAndInsertsKeepItemIdentity) {
    struct Case {
        int from, to;
        const char* expected;
    };
    // The target index counts after removal: taking A out of ABCD leaves BCD, and placing it at
    // index 2 gives BCAD.
    for (const Case& c : {Case{0, 2, "BCAD"}, Case{3, 1, "ADBC"}, Case{2, 2, "ABCD"}}) {
        game::TrackQueue queue = Letters("ABCD");
        game::TrackQueueItem* moved = &queue[c.from];
        queue.Move(c.from, c.to);
        EXPECT_EQ(Order(queue), c.expected);
        EXPECT_EQ(&queue[c.to], moved);
    }

    game::TrackQueue queue = Letters("ABC");
    game::TrackQueueItem& x = queue.Insert(1);
    // An inserted item arrives reset to -1, ready to be filled in.
    EXPECT_EQ(x.speed, -1);
    EXPECT_EQ(x.approxLength, -1);
    x.trackTemplatePath = "X";
    EXPECT_EQ(Order(queue), "AXBC");
    queue.Swap(0, 3);
    EXPECT_EQ(Order(queue), "CXBA");

    // A popped item stays usable until the next push reuses it.
    game::TrackQueueItem& back = queue.PopBack();
    EXPECT_EQ(back.trackTemplatePath, "A");
    // The push hands back the same object, and only then is its path "A" cleared.
    EXPECT_EQ(&queue.PushBack(), &back);
    EXPECT_EQ(back.trackTemplatePath, "");
}

TEST(TrackQueue, MisuseThrowsWithItsMessage) {
    game::TrackQueue queue = Letters("AB");
    // Turns a thrown message into a string; a call that does not throw yields "no throw" and fails
    // the comparison.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no throw");
    };
    EXPECT_EQ(message([&] { queue[-1]; }), "pElementIndex can't be negative");
    EXPECT_EQ(message([&] { queue.Swap(0, 2); }), "ElementIndex 2 is greater than TrackQueue Count 2");
    EXPECT_EQ(message([&] { queue.Move(5, 0); }), "ElementIndex 5 is greater than TrackQueue Count 2");
    queue.Clear();
    EXPECT_EQ(message([&] { queue.PeekBack(); }), "Cannot peek with a count of 0");
    EXPECT_EQ(message([&] { queue.PopFront(); }), "Cannot pop with a count of 0");
}

TEST(TrackQueue, ClearResetsEveryItem) {
    game::TrackQueue fresh(4);
    EXPECT_EQ(fresh.PushBack().approxLength, -1);

    game::TrackQueue queue = Letters("ABC");
    queue[1].speed = 20;
    queue[1].approxLength = 40;
    // Popping moves the start off slot 0, so the later check of pos shows that Clear rewinds it.
    queue.PopFront();
    queue.Clear();
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(queue.pos(), 0);
    queue.setCount(3);  // the raw items behind the count
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(queue[i].speed, -1);
        EXPECT_EQ(queue[i].approxLength, -1);
        EXPECT_EQ(queue[i].trackTemplatePath, "");
    }
    // A plain default item holds 0, so the -1 above comes from the queue's own reset.
    EXPECT_EQ(game::TrackQueueItem().approxLength, 0);
}

}  // namespace
