// Draws a sample window made of the shared pieces that every screen starts from (button, round button, window
// frame, rows, counter, icons), from the baked content, and checks their colours against the palette. With
// RR_SHOT_DIR set it writes the pictures there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UIRoot.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Entries must be arrays of four numbers, red to alpha, on a scale of 0 to 1 to match the pixel
// values divided by 255 below.
glm::vec4 PaletteColour(const Json& palette, std::string_view name) {
    const Json& value = palette[std::string(name)];
    return {value[0].AsDouble(), value[1].AsDouble(), value[2].AsDouble(), value[3].AsDouble()};
}

class SharedPiecesDrawTest : public ::testing::Test {
protected:
    SharedPiecesDrawTest() : world(test::TestWorld::WithSystems()) {}

    /// A copy of a baked template under `parent`, at `at`.
    Ref<SceneObject> Place(std::string_view path, Ref<SceneObject> parent, glm::vec2 at) {
        // Only the clone is moved and edited, so a template placed several times, such as the row,
        // starts out the same each time. A template that does not load gives an empty Ref.
        Ref<SceneObject> source = world->GetResources().LoadTemplate(path);
        if (!source) return {};
        Ref<SceneObject> copy = source->Clone(parent);
        copy->GetTransform().SetLocalPosition(glm::vec3(at, 0));
        return copy;
    }

    // The child must exist and carry a Label, because neither lookup is checked.
    static void SetText(SceneObject& object, std::string_view child, std::string_view text) {
        object.Find(child)->FindComponent<Label>()->SetText(text);
    }

    test::TestWorld world;
};

TEST_F(SharedPiecesDrawTest, ASampleWindowOfTheSharedPiecesReadsInThePalettesColours) {
    // The palette also serves as the sign that baked content is present; without it the test is
    // skipped, not failed.
    std::optional<std::string> paletteText = world->GetResources().ReadFile("UI/Palette.json");
    if (!paletteText) GTEST_SKIP() << "no baked content";
    const Json palette = *Json::Parse(*paletteText);

    Camera& camera = *SceneObject::Create("Camera")->AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    const glm::vec4 sky = PaletteColour(palette, "Sky");
    // The alpha is forced to 1, whatever the palette holds for it.
    camera.SetBackgroundColor({sky.x, sky.y, sky.z, 1});
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    Ref<SceneObject> screen = SceneObject::Create("Sample", root);
    screen->AddComponent<Panel>();

    Ref<SceneObject> window = Place("Templates/UI/Window.json", screen, {0, -20});
    ASSERT_TRUE(window);
    SetText(*window, "Title", "SETTINGS");
    Ref<SceneObject> content(window->Find("Content"));
    const char* rows[][2] = {{"Music", "ON"}, {"Sound effects", "ON"}, {"Language", "English"}};
    for (int i = 0; i < 3; ++i) {
        // The rows sit at y 120, 20 and -80 within the content.
        Ref<SceneObject> row = Place("Templates/UI/Row.json", content, {0, 120.0f - 100.0f * static_cast<float>(i)});
        SetText(*row, "Text", rows[i][0]);
        SetText(*row, "Value", rows[i][1]);
        Sprite& icon = *row->Find("Icon")->FindComponent<Sprite>();
        icon.SetSpriteName(i == 2 ? "ButtonIcon_Settings" : "Icon_Graphic_Gem");
        if (i == 2) icon.SetColour(PaletteColour(palette, "Ink"));  // button icons are white
    }
    Place("Templates/UI/Button.json", window, {170, -206});
    Ref<SceneObject> back = Place("Templates/UI/Button.json", window, {-170, -206});
    SetText(*back, "Label", "BACK");
    // The first button keeps its template's colour, which is checked as Accent below; this one is
    // recoloured to tell the two apart.
    back->FindComponent<Sprite>()->SetColour(PaletteColour(palette, "Secondary"));
    Ref<SceneObject> close = Place("Templates/UI/RoundButton.json", window, {380, 250});
    close->Find("Icon")->FindComponent<Sprite>()->SetSpriteName("ButtonIcon_Close");
    Ref<SceneObject> coins = Place("Templates/UI/Counter.json", screen, {0, 0});
    SetText(*coins, "Value", "12,480");
    // All four edges are tied to the root's top right corner, giving a box 240 wide and 64 high
    // with a margin of 20. It therefore follows the corner as the window width changes.
    coins->FindComponent<Sprite>()->SetAnchor(Ref<Transform>(&root->GetTransform()), 1, -260, 1, -84, 1, -20, 1, -20);

    RenderSystem& renderer = *world->GetSystem<RenderSystem>();
    // Only the width varies. The height stays at 720 so that one screen unit is one pixel, which
    // the sampling below relies on.
    for (glm::ivec2 pixels : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(1680, 720)}) {
        test::OffscreenContext context(pixels.x, pixels.y);
        if (!context.Ok()) GTEST_SKIP() << "no GL ES context";
        ASSERT_TRUE(renderer.AttachGraphics(pixels.x, pixels.y));
        world.Step(2);
        std::shared_ptr<Texture> picture = renderer.CaptureScreen();
        // Graphics are detached before the assertion, which can leave the test early, so the
        // renderer is never still attached when the context goes out of scope. The picture is read
        // after this point.
        renderer.DetachGraphics();
        ASSERT_NE(picture, nullptr);
        if (const char* folder = std::getenv("RR_SHOT_DIR")) {
            std::ofstream(fmt::format("{}/ui-pieces-{}x{}.png", folder, pixels.x, pixels.y), std::ios::binary)
                << picture->EncodeToPng();
        }
        SCOPED_TRACE(pixels.x);
        const glm::vec2 middle = glm::vec2(pixels) * 0.5f;
        // Units are measured from the centre and added straight to pixels, with no flip, as both
        // count upwards. A channel may differ by less than 0.08, about 20 steps of 255.
        auto looks = [&](glm::vec2 units, std::string_view colour) {
            const glm::vec2 at = middle + units;
            const glm::vec3 seen =
                glm::vec3(glm::vec4(picture->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)))) / 255.0f;
            return glm::all(
                glm::lessThan(glm::abs(seen - glm::vec3(PaletteColour(palette, colour))), glm::vec3(0.08f)));
        };
        // The window at (0, -20) and the button at (170, -206) put the button's centre at (170,
        // -226), so this samples 80 units to its right. The other button mirrors it.
        EXPECT_TRUE(looks({250, -226}, "Accent")) << "the main action";
        EXPECT_TRUE(looks({-250, -226}, "Secondary")) << "the other button";
        EXPECT_TRUE(looks({-340, 190}, "Sand")) << "the window frame";
        EXPECT_TRUE(looks({100, -90}, "Cream")) << "a row";
        // Six pixels inside the right edge, so the sample moves with the width: x is 634 from the
        // centre at 1280.
        EXPECT_TRUE(looks({static_cast<float>(pixels.x) * 0.5f - 6, 0}, "Sky")) << "the backdrop at the edge";
    }
}

}  // namespace
