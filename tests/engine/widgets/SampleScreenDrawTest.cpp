// Draws a sample screen through a real GL ES context at three window shapes and checks the picture: a sliced
// window, buttons, a clipped scrolling list, wrapped and outlined text and a radial fill. With RR_SHOT_DIR set it
// also writes the pictures there, to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetFixture.h"
#include "support/OffscreenContext.h"

using namespace engine;

namespace {

using test::OffscreenContext;

// The picture checks look for these colours again, so any two that one check must tell apart have
// to differ by more than the tolerance in Looks. Sand and row, for example, are 0.26 apart in
// blue.
constexpr glm::vec4 kSky{0.25f, 0.78f, 0.80f, 1};
constexpr glm::vec4 kSand{0.98f, 0.86f, 0.62f, 1};
constexpr glm::vec4 kAccent{1.0f, 0.45f, 0.12f, 1};
constexpr glm::vec4 kSlate{0.30f, 0.38f, 0.52f, 1};
constexpr glm::vec4 kRow{1.0f, 0.96f, 0.88f, 1};

// Sprites sit apart in the atlas, so that filtering at one's edge never reaches into its neighbour.
constexpr int kRingLeft = 72;

// Rounded shapes with a darker lower edge: the one window frame, button and row that every screen starts from.
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    // The width is the ring's left edge plus its 64 pixels: 72 + 64 = 136. The background is
    // transparent white rather than black, so that filtering at a white edge fades the alpha
    // without darkening the colour.
    auto image = std::make_shared<Image>(136, 64, glm::u8vec4(255, 255, 255, 0));
    auto rounded = [&](int left, int size, int radius, int lip) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Clamping the pixel's centre to the square between the corner circles' centres
                // gives the nearest point of that square, and pixels within the radius of it
                // belong to the shape. It needs size to be at least twice the radius, or the
                // clamp's bounds would cross.
                const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(radius),
                                            static_cast<float>(size - radius));
                const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(radius),
                                            static_cast<float>(size - radius));
                const float distance =
                    glm::length(glm::vec2(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy));
                // The half pixel makes the edge fade over one pixel. With radius 18, the pixel at
                // the middle of the left side is 17.5 away and gets 1; the corner pixel is about
                // 24.7 away and gets 0.
                const float coverage = std::clamp(static_cast<float>(radius) - distance + 0.5f, 0.0f, 1.0f);
                const uint8_t shade = y >= size - lip ? 190 : 255;  // rows count from the top
                image->Set(left + x, y, {shade, shade, shade, static_cast<uint8_t>(coverage * 255)});
            }
        }
    };
    rounded(0, 64, 18, 7);
    // A ring for radial fills.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float distance = glm::length(glm::vec2(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f));
            // Solid from 21 to 30.5 pixels out from the centre, fading to nothing at 20 and at
            // 31.5. At 20.5, for instance, the coverage is 0.5.
            const float coverage = std::clamp(std::min(31.5f - distance, distance - 20.0f), 0.0f, 1.0f);
            image->Set(kRingLeft + x, y, {255, 255, 255, static_cast<uint8_t>(coverage * 255)});
        }
    }
    auto atlas = std::make_shared<SpriteAtlas>(image);
    // The borders of 22 exceed both the corner radius of 18 and the lip of 7, so slicing stretches
    // just the plain middle and leaves corners and lip undistorted at any size.
    atlas->Add({.name = "Frame",
                .width = 64,
                .height = 64,
                .borderLeft = 22,
                .borderRight = 22,
                .borderTop = 22,
                .borderBottom = 22});
    atlas->Add({.name = "Ring", .x = kRingLeft, .width = 64, .height = 64});
    return atlas;
}

// The engine's systems, the renderer among them.

class SampleScreenDrawTest : public test::WidgetFixture {
protected:
    // Draw dereferences the RenderSystem it looks up in the world, so the world has to be built
    // with its systems.
    SampleScreenDrawTest() : WidgetFixture(test::TestWorld::WithSystems()) {}

    // Loaded on first use and shared from then on. A failed load is remembered too, and leaves the
    // pointer null.
    static std::shared_ptr<Font> BlackFont() {
        static std::shared_ptr<Font> font = [] {
            auto black = Font::FromFile("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf");
            if (black) black->SetFallback(Font::FromFile(kFallbackFont));
            return black;
        }();
        return font;
    }

    // Reads the atlas member, so Build must set it first. The art is white, so the given colour
    // shows unchanged, except on the lower lip, where it is darkened to 190/255.
    Sprite& Frame(std::string_view name, Ref<SceneObject> parent, glm::vec2 at, glm::ivec2 size, glm::vec4 colour,
                  int depth) {
        Sprite& sprite = Make<Sprite>(name, parent);
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName("Frame");
        sprite.SetSpriteType(SpriteType::Sliced);
        sprite.SetDimensions(size.x, size.y);
        sprite.SetColour(colour);
        sprite.SetDepth(depth);
        sprite.GetTransform().SetLocalPosition(glm::vec3(at, 0));
        return sprite;
    }

    Label& Text(std::string_view text, Ref<SceneObject> parent, glm::vec2 at, int size, bool title, int depth) {
        Label& label = Make<Label>("Label", parent);
        label.SetFont(title ? BlackFont() : BoldFont());
        label.SetFontSize(size);
        label.SetOverflow(LabelOverflow::ResizeFreely);
        label.SetText(text);
        label.SetDepth(depth);
        label.GetTransform().SetLocalPosition(glm::vec3(at, 0));
        return label;
    }

    void Build() {
        atlas = MakeAtlas();
        Ref<Transform> screen(&root->GetTransform());
        Sprite& sky = Frame("Sky", panelObject, {0, 0}, {100, 100}, kSky, -10);
        // The anchors reach 40 units past each side of the screen and replace the 100 by 100 size
        // given above. That overhang puts the rounded corners and the dark lip out of sight, which
        // the check at pixel (4, 4) relies on.
        sky.SetAnchor(screen, -40, -40, 40, 40);

        Sprite& window = Frame("Window", panelObject, {0, -10}, {760, 560}, kSand, 0);
        Label& title = Text("MISSIONS", window.GetSceneObject(), {0, 228}, 60, true, 5);
        title.SetEffect(LabelEffect::Outline, {0.45f, 0.2f, 0.1f, 1}, {2, 2});
        title.SetColour({1, 0.95f, 0.85f, 1});

        // The list: a clipped panel with a scroll view, scrolled part of the way down.
        auto listObject = SceneObject::Create("List", window.GetSceneObject());
        listObject->GetTransform().SetLocalPosition({-60, 20, 0});
        Panel& list = *listObject->AddComponent<Panel>();
        list.SetDepth(1);
        list.SetClipping(Clipping::SoftClip);
        list.SetClipSoftness({0, 8});
        // The window's centre is at y -10 and the list 20 above it, so on screen the clip covers x
        // -340 to 220 and y -140 to 160.
        list.SetBaseClipRegion({0, 0, 560, 300});
        listObject->AddComponent<ScrollView>()->SetMovement(ScrollMovement::Vertical);
        const char* missions[] = {"Collect 500 coins in one run", "Grind 200 metres of rail without falling off",
                                  "Jump over 30 trains",          "Dodge Morgwen three times in a single run",
                                  "Spell the daily word",         "Run 5 km on a skateboard"};
        for (int i = 0; i < 6; ++i) {
            // Rows are 92 apart and 84 high, which leaves gaps of 8. The added 40 is the scroll:
            // the first row's centre is at 170 and its top at 212, beyond the clip's edge at 150,
            // while the fifth row, from -240 to -156, lies wholly below it.
            Sprite& row = Frame(fmt::format("Row{}", i), listObject, {0, 130.0f - 92.0f * static_cast<float>(i) + 40},
                                {540, 84}, kRow, 0);
            Label& text = Make<Label>("Text", row.GetSceneObject());
            text.SetFont(BoldFont());
            text.SetFontSize(26);
            // With the pivot on the left, x -240 is where the text starts: 30 units inside the
            // row, whose left edge is at -270.
            text.SetPivot(Pivot::Left);
            text.SetOverflow(LabelOverflow::ResizeHeight);
            text.SetWidth(420);
            text.SetText(missions[i]);
            text.SetColour({0.35f, 0.22f, 0.16f, 1});
            text.SetDepth(2);
            text.GetTransform().SetLocalPosition({-240, 0, 0});
        }

        // A radial fill beside the list, with its figure.
        Sprite& ringBack = Make<Sprite>("RingBack", window.GetSceneObject());
        ringBack.SetAtlas(atlas);
        ringBack.SetSpriteName("Ring");
        ringBack.SetDimensions(120, 120);
        ringBack.SetColour({0.85f, 0.72f, 0.5f, 1});
        ringBack.SetDepth(1);
        ringBack.GetTransform().SetLocalPosition({290, 80, 0});
        Sprite& ring = Make<Sprite>("Ring", window.GetSceneObject());
        ring.SetAtlas(atlas);
        ring.SetSpriteName("Ring");
        ring.SetSpriteType(SpriteType::Filled);
        // The accent ring covers 70% of the paler one, which has the same place and size one depth
        // lower and shows through the remaining part.
        ring.SetFillAmount(0.7f);
        ring.SetDimensions(120, 120);
        ring.SetColour(kAccent);
        ring.SetDepth(2);
        ring.GetTransform().SetLocalPosition({290, 80, 0});
        Text("70%", window.GetSceneObject(), {290, 76}, 34, true, 3).SetColour({0.45f, 0.2f, 0.1f, 1});

        // Buttons along the bottom.
        for (auto [name, x, colour] : {std::tuple{"PLAY", 150.0f, kAccent}, std::tuple{"BACK", -150.0f, kSlate}}) {
            Sprite& button = Frame(name, window.GetSceneObject(), {x, -215}, {250, 84}, colour, 1);
            // Fitted to the sprite after Frame has given it its dimensions; before that the box
            // would not match the button.
            button.GetSceneObject().AddComponent<BoxCollider2D>()->FitTo(button);
            button.GetSceneObject().AddComponent<Button>();
            Label& label = Text(name, button.GetSceneObject(), {0, 2}, 40, true, 3);
            label.SetEffect(LabelEffect::Shadow, {0, 0, 0, 0.35f}, {0, 3});
        }

        // Wrapped, outlined text over the world, and a counter pinned to the screen's top-right corner.
        Label& hint = Make<Label>("Hint");
        hint.SetFont(BoldFont());
        hint.SetFontSize(24);
        hint.SetOverflow(LabelOverflow::ResizeHeight);
        hint.SetWidth(700);
        hint.SetText("Tip: swipe up to jump, down to duck. [FFD040]Grab every coin[-] you can!");
        hint.SetEffect(LabelEffect::Outline8, {0.1f, 0.1f, 0.2f, 1}, {2, 2});
        hint.SetDepth(20);
        // Each side is a fraction of the screen and an offset, in the order left, bottom, right,
        // top. Left and right are 350 either side of the middle, which agrees with the width of
        // 700 set above.
        hint.SetAnchor(screen, 0.5f, -350, 0, 8, 0.5f, 350, 0, 70);
        Sprite& counter = Frame("Coins", panelObject, {0, 0}, {220, 64}, kSlate, 20);
        // From 240 to 20 in from the right and from 84 to 20 down from the top: the same 220 by 64
        // as the size passed to Frame.
        counter.SetAnchor(screen, 1, -240, 1, -84, 1, -20, 1, -20);
        Text("12,480", counter.GetSceneObject(), {0, 0}, 34, true, 21);
    }

    // Needs a current GL context, which the caller must keep alive until this returns. The capture
    // has to come between the frames and the detach; the caller reads the picture's pixels after
    // the graphics are gone. Returns null if the renderer cannot attach.
    std::shared_ptr<Texture> Draw(glm::ivec2 pixels) {
        RenderSystem& renderer = *world->GetSystem<RenderSystem>();
        if (!renderer.AttachGraphics(pixels.x, pixels.y)) return nullptr;
        world.Step(2);
        auto picture = renderer.CaptureScreen();
        renderer.DetachGraphics();
        return picture;
    }

    static glm::vec3 Rgb(const Texture& picture, glm::vec2 pixel) {
        return glm::vec3(glm::vec4(picture.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)))) / 255.0f;
    }
    // Each channel may be off by just under 0.08, about 20 steps of 255, which leaves room for
    // blending and rounding.
    static bool Looks(const glm::vec3& seen, const glm::vec4& wanted) {
        return glm::all(glm::lessThan(glm::abs(seen - glm::vec3(wanted)), glm::vec3(0.08f)));
    }
};

TEST_F(SampleScreenDrawTest, ASampleScreenAtThreeWindowShapes) {
    Camera& camera = *SceneObject::Create("Camera")->AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    // Black matches none of the colours looked for, so a place where nothing was drawn fails its
    // check.
    camera.SetBackgroundColor({0, 0, 0, 1});
    Build();

    // The scene is built once and drawn at each shape in turn, so the anchored widgets have to
    // follow the new size.
    for (glm::ivec2 pixels : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
        OffscreenContext context(pixels.x, pixels.y);
        // The skip returns from the whole test, not just from this shape.
        if (!context.Ok()) GTEST_SKIP() << "no GL ES context";
        std::shared_ptr<Texture> picture = Draw(pixels);
        ASSERT_NE(picture, nullptr);
        SCOPED_TRACE(pixels.x);
        if (const char* folder = std::getenv("RR_SHOT_DIR")) {
            std::ofstream(fmt::format("{}/widgets-{}x{}.png", folder, pixels.x, pixels.y), std::ios::binary)
                << picture->EncodeToPng();
        }
        // The screen is 720 units high whatever its shape, and units count from its middle with y
        // upwards. At 2560 by 1080 the scale is 1.5, so (-60, -150) becomes pixel (1190, 315).
        const float scale = static_cast<float>(pixels.y) / 720;
        const glm::vec2 middle = glm::vec2(pixels) * 0.5f;
        auto at = [&](glm::vec2 units) { return middle + units * scale; };
        EXPECT_TRUE(Looks(Rgb(*picture, at({0, -10})), kRow)) << "a list row in the window's middle";
        EXPECT_TRUE(Looks(Rgb(*picture, at({-300, -225})), kAccent) || Looks(Rgb(*picture, at({150, -245})), kAccent))
            << "the play button";
        // Ten units below the clip's bottom edge at -140. The fifth row covers y -230 to -146 on
        // screen, so without clipping its colour would show here instead of the window's.
        EXPECT_TRUE(Looks(Rgb(*picture, at({-60, -150})), kSand)) << "rows below the list's clip are cut away";
        EXPECT_TRUE(Looks(Rgb(*picture, {4, 4}), kSky)) << "the sky reaches every corner";
        // 52 units down is the counter's middle height, and 40 in from the right is 20 inside its
        // edge, clear of the rounded corners.
        EXPECT_TRUE(
            Looks(Rgb(*picture, {static_cast<float>(pixels.x) - 40 * scale, static_cast<float>(pixels.y) - 52 * scale}),
                  kSlate))
            << "the counter stays in the top-right corner";
    }
}

}  // namespace
