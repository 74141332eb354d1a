/*
 * Covers the path of a metric from the static MetricsManager through registered modules to an
 * analytics service. The manager exists only after Init; before that, events are dropped silently,
 * while adding a module logs an error. Modules receive the application's pause signal through the
 * manager, and each carries a category filter that callers can ask about. The engine module is
 * driven directly against a recording service, which shows what reaches the platform and what is
 * turned away with a log line.
 */
#include "core/metrics/MetricsManager.h"

#include "core/metrics/EngineAnalyticsModule.h"
#include "core/metrics/GoogleAnalyticsModule.h"
#include "engine/platform/PlatformServices.h"

#include "core/CoreTest.h"

namespace {

using game::MetricsManager;

// Counts the pause signals that reach a module. The argument is ignored, so a resume would count
// as well as a pause.
class CountingModule : public game::MetricsModule {
public:
    void ApplicationPaused(bool paused) override { ++m_Pauses; }
    std::string_view Name() const override { return "CountingModule"; }
    int m_Pauses = 0;
};

using MetricsManagerTest = test::CoreTest;

TEST_F(MetricsManagerTest, EventsGoNowhereAndLogNothing) {
    // Init hasn't been called in this test, so there is no manager to take the event or the
    // transaction, and neither call complains.
    MetricsManager::LogEvent("GamePlay", "Death");
    MetricsManager::LogTransaction("Economy", "pack", 0.99, "GBP", "", "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MetricsManagerTest, ModulesNeedInitAndRegisterOnce) {
    auto module = std::make_shared<CountingModule>();
    // Refused because Init hasn't run. The module isn't remembered for later either: it has to be
    // added again below, and the count is then 1.
    MetricsManager::AddModule(module);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Metrics] Must call Init"));
    MetricsManager::Init(MetricsManager::LoggingMode::Verbose);
    ASSERT_NE(MetricsManager::Instance(), nullptr);
    MetricsManager::AddModule(module);
    MetricsManager::AddModule(module);
    EXPECT_EQ(MetricsManager::ModuleCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Module already added to the MetricsManager: CountingModule"));
    // A second Init is reported as an error and isn't a way to change the logging mode.
    MetricsManager::Init(MetricsManager::LoggingMode::Silent);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Already initialized"));

    world->SendApplicationPause(true);
    // One signal gives one call, although the module was offered three times; a duplicate
    // registration would make this 2.
    EXPECT_EQ(module->m_Pauses, 1);
}

TEST_F(MetricsManagerTest, AModuleWithoutAFilterAcceptsNoCategory) {
    CountingModule module;
    EXPECT_FALSE(module.CanLogEventCategory("Misc"));
    module.SetCategoryFilter({"Misc"});
    EXPECT_TRUE(module.CanLogEventCategory("Misc"));
    // Categories are compared with case, so "misc" doesn't match "Misc".
    EXPECT_FALSE(module.CanLogEventCategory("misc"));
}

}  // namespace

namespace {

/// Keeps the events and purchases it is given.
class RecordingAnalytics : public engine::Analytics {
public:
    engine::AnalyticsResult CustomEvent(std::string_view category, std::string_view name,
                                        const engine::AnalyticsParameters& parameters) override {
        // Events and transactions share one list, so a test sees their relative order as well as
        // their content.
        events.emplace_back(name);
        lastParameters = parameters;
        return engine::AnalyticsResult::Recorded;
    }
    engine::AnalyticsResult Transaction(std::string_view productId, double price, std::string_view currency,
                                        std::string_view receipt, std::string_view signature) override {
        // The receipt and signature are left out of the recorded text, so the tests don't check
        // them.
        events.push_back(fmt::format("{} {} {}", productId, price, currency));
        return engine::AnalyticsResult::Recorded;
    }
    std::vector<std::string> events;
    engine::AnalyticsParameters lastParameters;
};

TEST_F(MetricsManagerTest, EngineModuleForwardsSmallEventsAndSaysWhyOthersAreNot) {
    auto analytics = std::make_unique<RecordingAnalytics>();
    // The reference is taken before ownership moves to the platform services, and is valid as long
    // as the platform keeps this object.
    RecordingAnalytics& recorded = *analytics;
    world->GetPlatform().analytics = std::move(analytics);
    game::EngineAnalyticsModule module;

    // Ten parameters are the most that an event may carry. The first map sits on the limit and is
    // forwarded; adding "k10" makes eleven, and that event is refused.
    game::MetricsParams ten;
    for (int i = 0; i < 10; ++i) ten[fmt::format("k{}", i)] = "v";
    module.LogEvent("Misc", "Ten", &ten);
    game::MetricsParams eleven = ten;
    eleven["k10"] = "v";
    module.LogEvent("Misc", "Eleven", &eleven);
    module.LogEvent("Misc", "Bare", nullptr);
    module.LogTransaction("Economy", "pack", 0.99, "GBP", "receipt", "signature");

    // No category filter is set on this module, yet "Ten" is forwarded: LogEvent itself doesn't
    // demand one. The parameter count below is still 10, since neither refused event reached the
    // service.
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"Ten", "pack 0.99 GBP"}));
    EXPECT_EQ(recorded.lastParameters.size(), 10u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[Metrics] Event 'Eleven' was not recorded: more than 10"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[Metrics] Event 'Bare' was not recorded: it has no parameters"));
}

TEST(GoogleAnalyticsModuleTest, NamesItsKeysAndFiltersByCategory) {
    game::GoogleAnalyticsModule module;
    EXPECT_EQ(game::GoogleAnalyticsModule::INIT_PARAM_KEY, "GoogleAnalyticsID");
    EXPECT_FALSE(module.CanLogEventCategory("Misc"));
    module.SetCategoryFilter({"Misc"});
    EXPECT_TRUE(module.CanLogEventCategory("Misc"));
    EXPECT_FALSE(module.CanLogEventCategory("misc"));
}

}  // namespace
