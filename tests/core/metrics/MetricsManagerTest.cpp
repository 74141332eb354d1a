#include "core/metrics/MetricsManager.h"

#include "core/CoreTest.h"

namespace {

using game::MetricsManager;

class CountingModule : public game::MetricsModule {
public:
    void ApplicationPaused(bool paused) override { ++m_Pauses; }
    std::string_view Name() const override { return "CountingModule"; }
    int m_Pauses = 0;
};

using MetricsManagerTest = test::CoreTest;

TEST_F(MetricsManagerTest, EventsGoNowhereAndLogNothing) {
    MetricsManager::LogEvent("GamePlay", "Death");
    MetricsManager::LogTransaction("Economy", "pack", 0.99, "GBP", "", "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MetricsManagerTest, ModulesNeedInitAndRegisterOnce) {
    auto module = std::make_shared<CountingModule>();
    MetricsManager::AddModule(module);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Metrics] Must call Init"));
    MetricsManager::Init(MetricsManager::LoggingMode::Verbose);
    ASSERT_NE(MetricsManager::Instance(), nullptr);
    MetricsManager::AddModule(module);
    MetricsManager::AddModule(module);
    EXPECT_EQ(MetricsManager::ModuleCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Module already added to the MetricsManager: CountingModule"));
    MetricsManager::Init(MetricsManager::LoggingMode::Silent);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Already initialized"));

    world->SendApplicationPause(true);
    EXPECT_EQ(module->m_Pauses, 1);
}

TEST_F(MetricsManagerTest, AModuleWithoutAFilterAcceptsNoCategory) {
    CountingModule module;
    EXPECT_FALSE(module.CanLogEventCategory("Misc"));
    module.SetCategoryFilter({"Misc"});
    EXPECT_TRUE(module.CanLogEventCategory("Misc"));
    EXPECT_FALSE(module.CanLogEventCategory("misc"));
}

}  // namespace
