/*
 * These tests run performance detection against JSON tables, most of them written inline and one
 * read from disk, and check the resulting tier, quality, LOD bias, frame rate and stored settings.
 * The fixture pins the device facts in its constructor, so a filter's answer is known in advance.
 * `Detect` then builds a detector with a fixed fallback, hands it the table, starts it and steps
 * the world until it completes. Settings belong to the world, so a second detection in the same
 * test sees what the first one stored. Tests that detect repeatedly destroy the earlier detector's
 * object before making the next.
 */
#include "core/device/PerformanceDetector.h"

#include "core/CoreTest.h"
#include "core/device/PerformanceThreshold.h"
#include "core/wispcat/Wispcat.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using game::PerformanceDetector;
using Level = PerformanceDetector::PerformanceLevel;

class PerformanceDetectorTest : public test::CoreTest {
protected:
    // The filters in the tables below are written against these values, so changing one changes
    // which entries match: the board name, the 1920x1080 screen and the eight processors are each
    // named by a filter.
    PerformanceDetectorTest() {
        engine::DeviceFacts& facts = world->GetPlatform().device;
        facts.boardName = "msm8996";
        facts.screenWidth = 1920;
        facts.screenHeight = 1080;
        facts.processorCount = 8;
    }

    /// Runs detection over `table` (none for no table) and steps until it completes.
    PerformanceDetector& Detect(const char* table, int frames = 5) {
        PerformanceDetector& detector = world.Make<PerformanceDetector>("Detector");
        // In order: tier, quality level, LOD bias, frame rate. No inline table passed to this
        // helper sets any of these same values, so reading one back proves that no entry supplied
        // that setting.
        detector.fallbackSetting = {Level::LOW, 1, 0.5f, 30};
        if (table) detector._config = std::make_shared<engine::TextAsset>(table);
        detector.calculatePerformanceLevel();
        // With `frames` at 0 the loop never runs, so the detector must already be complete when
        // `calculatePerformanceLevel` returns. The loop can also run out before completion, which
        // is why callers check `isComplete()` themselves.
        for (int i = 0; i < frames && !detector.isComplete(); ++i) world.Step();
        return detector;
    }

    // Bound before the constructor body runs; the world it refers to belongs to the base class and
    // so already exists.
    engine::Settings& stored = world->GetSettings();
};

// An empty `specs` object asks for nothing, so the entry matches whatever the device is. Passing 0
// frames proves that such a table needs no waiting.
TEST_F(PerformanceDetectorTest, TheLeastTableCompletesWithoutWaitingAFrame) {
    PerformanceDetector& detector = Detect(
        R"({"d":[{"filters":[{"specs":{}}],"settings":{"PERFORMANCE_LEVEL":"HIGH","TARGET_FRAMERATE":60,"QUALITY_LEVEL":5,"LOD_BIAS":1}}]})",
        0);
    ASSERT_TRUE(detector.isComplete());
    EXPECT_EQ(detector.performanceLevel(), Level::HIGH);
    EXPECT_EQ(detector.qualityLevel(), 5);
    EXPECT_EQ(detector.lodBias(), 1.0f) << "an integer bias reads as a number";
    EXPECT_EQ(detector.targetFPS(), 60);
    // The rate must reach the engine's clock as well as the detector's own result.
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(stored.GetText("PERFORMANCE_LEVEL"), "HIGH");
    EXPECT_EQ(stored.GetInt("YearClass"), 2016) << "the desktop's answer is stored";
    EXPECT_FALSE(stored.IsDirty()) << "completion saves";
    // The table is let go once detection is complete, so a later run would need it set again.
    EXPECT_EQ(detector._config, nullptr);
}

// Builds its own world instead of using the fixture, because it needs the engine systems switched
// on to have a `RenderSystem` to ask.
TEST(PerformanceDetectorEngine, TheTiersQualityAndBiasReachTheRenderer) {
    test::TestWorld::Options options;
    options.withSystems = true;
    test::TestWorld world(options);
    PerformanceDetector& detector = world.Make<PerformanceDetector>("Detector");
    detector._config = std::make_shared<engine::TextAsset>(
        R"({"d":[{"filters":[{"specs":{}}],"settings":{"QUALITY_LEVEL":1,"LOD_BIAS":0.25}}]})");
    detector.calculatePerformanceLevel();
    for (int i = 0; i < 5 && !detector.isComplete(); ++i) world.Step();
    ASSERT_TRUE(detector.isComplete());
    const engine::QualitySettings& quality = world->GetSystem<engine::RenderSystem>()->Quality();
    EXPECT_EQ(quality.GetQualityLevel(), 1);
    EXPECT_EQ(quality.GetLodBias(), 0.25f);
}

// The table the game ships: a software renderer (and a game with no context, which must play as it does) is rated
// below the top tier, at a quality without multisampling; any other graphics device at the top, with it.
TEST_F(PerformanceDetectorTest, TheShippedTableRatesSoftwareRenderersBelowTheTop) {
    const char* source = std::getenv("RR_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "RR_SOURCE_DIR names no source tree";
    std::ifstream file(std::string(source) + "/content/Settings/DeviceTable.json");
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty text. Without this stop, every case below would
    // run on the fallback and fail for a misleading reason.
    ASSERT_FALSE(table.empty());
    const struct {
        const char* gpu;
        Level level;
        bool multisampled;
    } cases[] = {
        {"", Level::MEDIUM, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Level::MEDIUM, false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Level::HIGH, true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Level::HIGH, true},
    };
    for (const auto& device : cases) {
        // Must be set before `Detect`, which starts the detection itself.
        world->GetPlatform().device.gpuName = device.gpu;
        PerformanceDetector& detector = Detect(table.c_str());
        ASSERT_TRUE(detector.isComplete()) << device.gpu;
        EXPECT_EQ(detector.performanceLevel(), device.level) << device.gpu;
        // The quality level is an index into the sample table. `at` throws on a level outside it
        // instead of reading past the end.
        const int samples = engine::QualitySettings::kAntiAliasing.at(static_cast<size_t>(detector.qualityLevel()));
        EXPECT_EQ(samples > 0, device.multisampled) << device.gpu;
        EXPECT_EQ(detector.targetFPS(), 60) << device.gpu;
        // Removed at once, not at the end of the frame, so the next case starts without this
        // detector.
        engine::SceneObject::DestroyImmediate(&detector.GetSceneObject());
    }
}

// No table, valid JSON without the `d` list, and text that is not JSON must all end the same way:
// complete with no frame stepped, on the fallback tier and rate.
TEST_F(PerformanceDetectorTest, NoTableOrNoListCompletesWithTheFallback) {
    // The cast gives the list a single element type; a bare `nullptr` beside string literals would
    // not compile.
    for (const char* table : {static_cast<const char*>(nullptr), R"({"x":[]})", "not json"}) {
        PerformanceDetector& detector = Detect(table, 0);
        EXPECT_TRUE(detector.isComplete()) << (table ? table : "none");
        EXPECT_EQ(detector.performanceLevel(), Level::LOW);
        EXPECT_EQ(detector.targetFPS(), 30);
        engine::SceneObject::DestroyImmediate(&detector.GetSceneObject());
    }
}

// Each setting comes from the first matching entry that gives it. The first entry has no filters
// and is passed over, so quality is not 4. The second matches the board and sets 3. The third
// matches anything, but quality is already settled, so it adds only the tier. No entry gives a
// bias, so 0.5 stays and is stored.
TEST_F(PerformanceDetectorTest, UnfixedSettingsKeepTheirFallback) {
    PerformanceDetector& detector = Detect(R"({"d":[
        {"settings":{"QUALITY_LEVEL":4}},
        {"filters":[{"devices":["MSM8996"]}],"settings":{"QUALITY_LEVEL":3}},
        {"filters":[{"specs":{}}],"settings":{"QUALITY_LEVEL":2,"PERFORMANCE_LEVEL":"MEDIUM"}}]})");
    ASSERT_TRUE(detector.isComplete());
    EXPECT_EQ(detector.qualityLevel(), 3) << "board names match ignoring case; the first source wins";
    EXPECT_EQ(detector.performanceLevel(), Level::MEDIUM);
    EXPECT_EQ(detector.lodBias(), 0.5f);
    EXPECT_EQ(stored.GetFloat("LOD_BIAS"), 0.5f);
}

// Entry by entry: the first fails on 1081 rows, so the rate is not 10; the second fails on 1921
// columns, so the bias stays. The third matches the fallback tier LOW and raises it to HIGH, which
// the later entries then see. The fourth asks for year 2017 and fails against 2016; the fifth
// matches and sets 45.
TEST_F(PerformanceDetectorTest, RequirementsAreTestedInOrderAndAFailureEndsTheEntry) {
    PerformanceDetector& detector = Detect(R"({"d":[
        {"filters":[{"specs":{"SCREEN_RESOLUTION":"1920x1081"}},{"devices":["msm8996"]}],"settings":{"TARGET_FRAMERATE":10}},
        {"filters":[{"specs":{"SCREEN_RESOLUTION":"1921x1080"}}],"settings":{"LOD_BIAS":2}},
        {"filters":[{"specs":{"PERFORMANCE_LEVEL":"LOW","SCREEN_RESOLUTION":"1920x1080","PROCESSOR_COUNT":8}}],
         "settings":{"PERFORMANCE_LEVEL":"HIGH"}},
        {"filters":[{"specs":{"PERFORMANCE_LEVEL":"HIGH","ANDROID_YEAR_CLASS":2017}}],"settings":{"QUALITY_LEVEL":5}},
        {"filters":[{"specs":{"PERFORMANCE_LEVEL":"HIGH","ANDROID_YEAR_CLASS":2016}}],"settings":{"TARGET_FRAMERATE":45}}]})");
    EXPECT_EQ(detector.performanceLevel(), Level::HIGH) << "tested against the fallback tier";
    EXPECT_EQ(detector.targetFPS(), 45) << "the later devices filter of a failed entry is not tried";
    EXPECT_EQ(detector.qualityLevel(), 1);
    EXPECT_EQ(detector.lodBias(), 0.5f) << "a screen one pixel narrower fails the resolution";
}

// A stored year class is taken as it is, even though this device would answer 2016. The value -1
// stands for "not known" and makes the detector ask again.
TEST_F(PerformanceDetectorTest, AStoredYearClassIsUsedAndMinusOneAsksAgain) {
    stored.SetInt("YearClass", 2012);
    PerformanceDetector& cached = Detect(R"({"d":[]})", 1);
    EXPECT_EQ(cached.yearClass(), 2012);
    engine::SceneObject::DestroyImmediate(&cached.GetSceneObject());

    stored.SetInt("YearClass", -1);
    PerformanceDetector& asked = Detect(R"({"d":[]})");
    EXPECT_EQ(asked.yearClass(), 2016);
    // Text that is not a number gives -1, the same value that stands for an unknown class.
    asked.yearClassCalculated("not a year");
    EXPECT_EQ(asked.yearClass(), -1);
}

// Does not use `Detect`, because the child has to be attached before the calculation starts. No
// frame is stepped, so both effects must happen inside the call. With no table and an untouched
// fallback, the tier posted is UNKNOWN.
TEST_F(PerformanceDetectorTest, CompletionClearsChildrenAndPostsTheTier) {
    game::Wispcat& console = world.Make<game::Wispcat>("Console");
    PerformanceDetector& detector = world.Make<PerformanceDetector>("Detector");
    engine::SceneObject::Create("Leftover", &detector.GetSceneObject());
    detector.calculatePerformanceLevel();
    EXPECT_EQ(detector.GetSceneObject().GetChildCount(), 0u);
    EXPECT_EQ((*console.m_ApplicationList)[1]->back(), "Performance Level: UNKNOWN");
}

TEST_F(PerformanceDetectorTest, AnOffConsoleDoesNotStallCompletion) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Console");
    // Inactive while the component is added, so that its state is already Off when activation
    // wakes it.
    object->SetActive(false);
    object->AddComponent<game::Wispcat>()->m_State = game::Wispcat::eBehaviors::Off;
    object->SetActive(true);
    EXPECT_TRUE(Detect(nullptr, 0).isComplete());
}

TEST_F(PerformanceDetectorTest, ThresholdsRemoveObjectsBelowTheirTier) {
    // Sets the tier to MEDIUM first, since the thresholds made below compare against it as they
    // wake and start.
    Detect(R"({"d":[{"filters":[{"specs":{}}],"settings":{"PERFORMANCE_LEVEL":"MEDIUM"}}]})");
    // The object stays inactive until both fields are set; otherwise the component could wake with
    // its default minimum and mode.
    const auto make = [&](Level minimum, game::PerformanceThreshold::Mode mode) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Effect");
        object->SetActive(false);
        auto threshold = object->AddComponent<game::PerformanceThreshold>();
        threshold->_minimumLevel = minimum;
        threshold->_mode = mode;
        object->SetActive(true);
        return object;
    };
    using Mode = game::PerformanceThreshold::Mode;
    auto awake = make(Level::HIGH, Mode::DestroyOnAwake);
    auto unknown = make(Level::UNKNOWN, Mode::DestroyOnAwake);
    auto disabled = make(Level::HIGH, Mode::DisableOnStart);
    auto kept = make(Level::MEDIUM, Mode::DestroyOnStart);
    auto started = make(Level::HIGH, Mode::DestroyOnStart);
    // The modes that act on start need frames to pass. A reference to a destroyed object then
    // tests false, while the disabled one still exists and is only inactive. HIGH is above the
    // detected MEDIUM and is removed; an equal minimum is kept.
    world.Step(2);
    EXPECT_FALSE(awake);
    EXPECT_FALSE(started);
    EXPECT_FALSE(disabled->IsActiveSelf());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(unknown) << "a minimum of UNKNOWN never removes its object";
}

}  // namespace
