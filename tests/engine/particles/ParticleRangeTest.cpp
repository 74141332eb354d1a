/*
 * Tests how ranges of numbers and colours are read from JSON, written back and drawn from.
 * StartValues is a described record that exists to put such fields through FieldTraits, the way a
 * described type loads and saves.
 */
#include "engine/particles/ParticleRange.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/reflect/Describe.h"

using namespace engine;

namespace {

struct StartValues {
    DESCRIBED_RECORD(StartValues);

public:
    ParticleRange m_Size{1};
    ParticleRange m_Speed{1};
    ParticleColorRange m_Color;
    ParticleColorRange m_Tint;
};
DESCRIBE(StartValues, void) {
    FIELD(m_Size);
    FIELD(m_Speed);
    FIELD(m_Color);
    FIELD(m_Tint);
}

TEST(ParticleRange, ReadsConstantsAndRangesAndRefusesAnythingElse) {
    LoadContext context("Sparks.json");
    StartValues values;
    FieldTraits<StartValues>::Load(values, *Json::Parse(R"({"m_Size": 0.5, "m_Speed": [2, 6], "m_Color": "#FF0000",
                                                    "m_Tint": {"min": [0, 0, 1, 1], "max": "#FFFFFF"}})"),
                                   context);
    ASSERT_FALSE(context.Failed()) << context.ErrorText();
    EXPECT_EQ(values.m_Size, ParticleRange(0.5f));
    EXPECT_EQ(values.m_Speed, ParticleRange(2, 6));
    // A single value gives a range whose two ends are the same, while an array of two or a min and
    // max object gives two different ends.
    EXPECT_EQ(values.m_Color, ParticleColorRange(Color::kRed));
    EXPECT_EQ(values.m_Tint, ParticleColorRange(Color::kBlue, Color::kWhite));

    Json saved;
    SaveContext saving;
    FieldTraits<StartValues>::Save(values, saved, saving);
    StartValues again;
    LoadContext reloading("Sparks.json");
    FieldTraits<StartValues>::Load(again, saved, reloading);
    // The fields with two different ends are compared, since they would show a save that kept only
    // one.
    EXPECT_EQ(again.m_Speed, values.m_Speed);
    EXPECT_EQ(again.m_Tint, values.m_Tint);

    // An array with one end, a value of the wrong type, and a min without its max.
    for (const char* bad : {R"({"m_Size": [1]})", R"({"m_Size": "big"})", R"({"m_Tint": {"min": [1, 1, 1, 1]}})"}) {
        LoadContext failing("Sparks.json");
        StartValues untouched;
        FieldTraits<StartValues>::Load(untouched, *Json::Parse(bad), failing);
        EXPECT_TRUE(failing.Failed()) << bad;
    }
}

TEST(ParticleRange, DrawsWithinItsEndsAndConstantsDrawNothing) {
    Random random(5);
    // Drawing from the generator would change its state, and with it every later value of a seeded
    // effect.
    const Random::State before = random.GetState();
    EXPECT_EQ(ParticleRange(3).Draw(random), 3);
    EXPECT_EQ(random.GetState(), before) << "a constant leaves the sequence alone";
    for (int i = 0; i < 100; ++i) {
        const float value = ParticleRange(-1, 2).Draw(random);
        EXPECT_GE(value, -1);
        EXPECT_LE(value, 2);
    }
}

}  // namespace
