/*
 * Checks how theme data hands out its day and night contexts and their bridge variants by enum
 * value, gathers the theme names, rejects incomplete data and loads from authored JSON. Lookups
 * return pointers to the contexts inside the data object, so they hold only as long as that object
 * lives.
 */
#include "spline/theme/ThemeData.h"

#include <gtest/gtest.h>

#include "core/validation/ValidationException.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/FieldTraits.h"
#include "support/TestWorld.h"

namespace {

using game::ThemeEnum;

void Set(game::ResourceMan::Context& context, std::vector<std::string> themes) {
    context.themeOrder = std::move(themes);
}

// Names are collected in the order day, day bridge, night, night bridge, and a repeated name is
// dropped. Bridge therefore comes before Night, as it is first met in the second list.
TEST(ThemeDataTest, ContextsAndThemeNamesFollowTheFixedOrder) {
    game::ThemeData data;
    Set(data.day, {"Core", "Day"});
    Set(data.dayBridge, {"Core", "Day", "Bridge"});
    Set(data.night, {"Core", "Night"});
    Set(data.nightBridge, {"Core", "Night", "Bridge"});
    EXPECT_EQ(data.GetUniqueThemeNames(), (std::vector<std::string>{"Core", "Day", "Bridge", "Night"}));
    EXPECT_EQ(data.GetThemeContext(ThemeEnum::DayBridge), &data.dayBridge);
    EXPECT_EQ(data.GetThemeContext(ThemeEnum::NightBridge), &data.nightBridge);
    EXPECT_EQ(data.GetThemeContext(ThemeEnum::None), nullptr);
    const std::vector<const game::ResourceMan::Context*> contexts = {&data.day, &data.dayBridge, &data.night,
                                                                     &data.nightBridge};
    EXPECT_EQ(data.GetUniqueContexts(), contexts) << "equal lists in distinct objects are distinct contexts";
    EXPECT_EQ(engine::EnumToString(ThemeEnum::NightBridge), "NightBridge");
    EXPECT_NO_THROW(data.RunValidation());
}

TEST(ThemeDataTest, ValidationNamesTheFirstMissingLook) {
    game::ThemeData data;
    try {
        data.RunValidation();
        FAIL();
    } catch (const game::ValidationException& error) {
        EXPECT_STREQ(error.what(), "Day Theme Context hasn't been set.");
    }
    // With day filled in, night is the next one named, although dayBridge is still empty too.
    Set(data.day, {"Core"});
    try {
        data.RunValidation();
        FAIL();
    } catch (const game::ValidationException& error) {
        EXPECT_STREQ(error.what(), "Night Theme Context hasn't been set.");
    }
}

// The JSON carries the text but no hash, so loading has to work the hash out. The bridge contexts
// are left out, and that does not count as a load error.
TEST(ThemeDataTest, LoadsFromAuthoredJsonWithHashes) {
    test::TestWorld world;
    const std::optional<engine::Json> json = engine::Json::Parse(
        R"({"identifier": "Desert", "day": {"themeOrder": ["Core", "Day"], "toString": "Core;Day"},
            "night": {"themeOrder": ["Core", "Night"], "toString": "Core;Night"}, "introModel": "Intro/Town.json"})");
    game::ThemeData data;
    engine::LoadContext context("theme.json");
    ASSERT_TRUE(json);
    engine::detail::LoadRecordFields(game::ThemeData::StaticType(), &data, *json, context);
    EXPECT_FALSE(context.Failed()) << context.ErrorText();
    EXPECT_EQ(data.identifier, "Desert");
    EXPECT_EQ(data.night.Item(1), "Night");
    EXPECT_EQ(data.day.toStringHash, game::ResourceMan::Context::Hash("Core;Day"));
    EXPECT_EQ(data.introModel, "Intro/Town.json");
}

}  // namespace
