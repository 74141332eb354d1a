/*
 * Checks that a download stores its answer for as long as someone holds it, and that letting go of
 * it early cancels its request. The test world's fake Http records the requests and hands out
 * queued replies when the world steps.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/net/HttpDownload.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kPicture = "https://pictures.example.com/ann.png";

TEST(HttpDownloadTest, TheAnswerLandsWhileTheDownloadLivesAndADroppedOneCancelsItsRequest) {
    test::TestWorld world;
    const std::shared_ptr<engine::HttpDownload> kept = engine::HttpDownload::Start(kPicture);
    ASSERT_EQ(world.Http().Requests().size(), 1u);
    EXPECT_EQ(world.Http().Requests()[0].request.url, kPicture);
    world.Http().QueueOk(kPicture, "picture");
    world.Step();
    ASSERT_TRUE(kept->response);
    EXPECT_EQ(kept->response->body, "picture");

    // The returned pointer is the only one the test holds, so the reset drops the download before
    // any reply has come.
    engine::HttpDownload::Start(kPicture).reset();
    ASSERT_EQ(world.Http().Requests().size(), 2u);
    EXPECT_TRUE(world.Http().Requests()[1].cancelled);
    EXPECT_FALSE(world.Http().Requests()[0].cancelled) << "an answered download has nothing to cancel";
    world.Http().QueueOk(kPicture, "late");
    world.Step();
    EXPECT_EQ(world->ExceptionCount(), 0);
}

}  // namespace
