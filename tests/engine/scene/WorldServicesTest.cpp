/*
 * Checks that a test world brings its own log and HTTP service, and that a world's settings reach
 * the save folder when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/settings/Settings.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(WorldServices, TheLogAndHttpOfATestWorldAreItsOwn) {
    test::TestWorld world;
    Log::Warning("careful: {}", 3);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "careful: 3"));

    world.Http().QueueOk("http://127.0.0.1:1/api", "{}");
    std::string body;
    HttpRequest request;
    request.url = "http://127.0.0.1:1/api";
    // The callback writes to body by reference, so body has to outlive the Step that delivers the
    // reply.
    world->GetHttp().Send(request, [&](const HttpResponse& response) { body = response.Text(); });
    EXPECT_TRUE(body.empty()) << "replies come with the frames, never inside Send";
    world.Step();
    EXPECT_EQ(body, "{}");
}

TEST(WorldServices, EndingAWorldCommitsItsSettings) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rr-world-services-test";
    std::filesystem::remove_all(folder);
    {
        WorldOptions options;
        options.saveFolder = folder.string();
        World world(std::move(options));
        // Nothing commits explicitly: the closing brace destroys the world, which must write Coins
        // before the second world opens the same folder.
        world.GetSettings().SetInt("Coins", 12);
    }
    {
        WorldOptions options;
        options.saveFolder = folder.string();
        World world(std::move(options));
        EXPECT_EQ(world.GetSettings().GetInt("Coins"), 12);
        EXPECT_TRUE(std::filesystem::exists(folder / "game.log"));
    }
    std::filesystem::remove_all(folder);
}
