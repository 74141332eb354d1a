/*
 * Loads a described record from JSON, saves it and loads it again, to check the field traits of
 * colours, animation curves and gradients. Faults gather in the LoadContext instead of being
 * thrown, so a test asks the context after each load.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/reflect/Describe.h"

using namespace engine;

namespace {

struct Look {
    DESCRIBED_RECORD(Look);

public:
    Color m_Tint = Color{1, 1, 1, 1};
    AnimationCurve m_Fade;
    Gradient m_Sky;
};
DESCRIBE(Look, void) {
    FIELD(m_Tint);
    FIELD(m_Fade);
    FIELD(m_Sky);
}

// The text must parse, since the result is dereferenced at once.
Look LoadLook(std::string_view text, LoadContext& context) {
    Look look;
    FieldTraits<Look>::Load(look, *Json::Parse(text), context);
    return look;
}

TEST(MathFieldTraits, ColoursCurvesAndGradientsReadBackWhatWasWritten) {
    LoadContext context("Look.json");
    Look look = LoadLook(R"({"m_Tint": "#FF800080",
        "m_Fade": {"keys": [[0, 1], [1, 0, "-inf", 0]], "post": "Loop"},
        "m_Sky": {"colors": [[0, [0, 0, 1]], [1, "#FFFFFF"]], "alphas": [[0, 1]], "mode": "Fixed"}})",
                         context);
    ASSERT_FALSE(context.Failed()) << context.ErrorText();
    // #FF800080 reads as red, green, blue, alpha: green and alpha are 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(look.m_Tint.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(look.m_Tint.a, 128.0f / 255);
    EXPECT_EQ(look.m_Fade.Length(), 2);
    EXPECT_EQ(look.m_Fade.PostWrapMode(), WrapMode::Loop);
    // JSON has no number for infinity, so the tangent travels as the string "-inf".
    EXPECT_EQ(look.m_Fade[1].inTangent, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(look.m_Sky.GetMode(), Gradient::Mode::Fixed);

    Json saved;
    SaveContext save;
    FieldTraits<Look>::Save(look, saved, save);
    LoadContext again("Saved.json");
    Look copy = LoadLook(saved.Dump(), again);
    ASSERT_FALSE(again.Failed()) << again.ErrorText();
    EXPECT_EQ(copy.m_Fade, look.m_Fade);
    EXPECT_EQ(copy.m_Sky.ColorKeys().size(), 2u);
}

TEST(MathFieldTraits, BadValuesAreFaultsNotDefaults) {
    LoadContext context("Bad.json");
    LoadLook(R"({"m_Tint": "#12", "m_Fade": {"keys": [[0]]}, "m_Sky": {"mode": "Swirly"}})", context);
    // One fault per field: a colour with two digits, a key with a time but no value, an unknown
    // mode. The first does not stop the others from being read.
    EXPECT_EQ(context.Errors().size(), 3u) << context.ErrorText();
}

}  // namespace
