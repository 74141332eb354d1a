/*
 * Attaches eight filters by name to one camera and checks that each fills a PostPass with its own
 * program, hands its strength on as the first parameter, and asks for no pass at strength zero.
 */
#include <gtest/gtest.h>

#include "engine/render/effects/StrengthFilter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(StrengthFilter, EachKindAddsItsOwnProgramAtItsStrengthAndNoneAtZero) {
    test::TestWorld world;
    const std::pair<const char*, PostProgram> kinds[] = {
        {"ArcadeScreenFilter", PostProgram::ArcadeScreen}, {"CellShadingFilter", PostProgram::CellShading},
        {"GreyscaleFilter", PostProgram::Greyscale},       {"HexMosaicFilter", PostProgram::HexMosaic},
        {"NightVisionFilter", PostProgram::NightVision},   {"OilPaintFilter", PostProgram::OilPaint},
        {"OldMovieFilter", PostProgram::OldMovie},         {"SepiaFilter", PostProgram::Sepia},
    };
    Ref<SceneObject> camera = SceneObject::Create("Camera");
    for (const auto& [name, program] : kinds) {
        SCOPED_TRACE(name);
        // The cast gives null for a component of another type, so the check below stops the test
        // before the pointer is used.
        auto* filter = dynamic_cast<StrengthFilter*>(camera->AddComponent(name).Get());
        ASSERT_NE(filter, nullptr);
        // Made anew for each filter, so a program left by the one before cannot satisfy the check.
        PostPass pass;
        EXPECT_TRUE(filter->GetPass(pass)) << "full strength when made";
        EXPECT_EQ(pass.program, program);
        filter->SetStrength(0.25f);
        filter->GetPass(pass);
        EXPECT_EQ(pass.params, glm::vec4(0.25f, 0, 0, 0));
        filter->SetStrength(0);
        EXPECT_FALSE(filter->GetPass(pass));
    }
}

}  // namespace
