// Draws a bent, fogged, lit street through a real GL ES context (Mesa's software renderer behind SDL's offscreen
// video driver) and checks the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/resources/Resources.h"
#include "support/OffscreenContext.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180;

/// A column two metres high whose top half hangs on a second bone.
std::shared_ptr<Mesh> MakeColumn() {
    std::shared_ptr<Mesh> cube = test::MakeCube({0.9f, 0.4f, 0.1f, 1});
    std::vector<glm::vec3> vertices;
    std::vector<BoneWeight> weights;
    for (glm::vec3 v : cube->GetVertices()) {
        v = v * glm::vec3(0.6f, 2, 0.6f) + glm::vec3(0, 1, 0);
        vertices.push_back(v);
        BoneWeight weight;
        weight.bones = {static_cast<uint16_t>(v.y > 1 ? 1 : 0), 0, 0, 0};
        weights.push_back(weight);
    }
    auto mesh = std::make_shared<Mesh>(*cube);
    mesh->SetVertices(vertices);
    mesh->SetBoneWeights(weights);
    mesh->SetBindPoses({glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(0, -1, 0))});
    return mesh;
}

/// A batch over the pixels from `low` to `high`, in one colour, that spreads its texture over them once.
ScreenBatch Quad(glm::vec2 low, glm::vec2 high, glm::u8vec4 colour, int layer = 0) {
    ScreenBatch batch;
    batch.vertices = {{low, {0, 0}, colour},
                      {{high.x, low.y}, {1, 0}, colour},
                      {high, {1, 1}, colour},
                      {{low.x, high.y}, {0, 1}, colour}};
    batch.indices = {0, 1, 2, 0, 2, 3};
    batch.layer = layer;
    return batch;
}

/// A white batch over the whole picture that shows `texture` once.
ScreenBatch WholeScreen(std::shared_ptr<Texture> texture) {
    ScreenBatch batch = Quad({0, 0}, {kWidth, kHeight}, glm::u8vec4(255));
    batch.texture = std::move(texture);
    return batch;
}

glm::vec3 Rgb(const Texture& picture, int x, int y) {
    return glm::vec3(glm::vec4(picture.GetPixel(x, y))) / 255.0f;
}

/// A GL ES context and a world that draws into it; a test is skipped where no context can be had.
class OffscreenDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    }

    /// Draws `batch` over one frame and gives back the picture it made.
    std::shared_ptr<Texture> DrawFrame(const ScreenBatch& batch) {
        system.AddScreenBatch(batch);
        world.Step();
        return system.CaptureScreen();
    }

    /// Draws `batch`, the 2x1 `texture` over the whole picture, and checks its left and right halves; then turns the
    /// left texel red and checks that the left half draws red and the right half as before.
    void ExpectHalvesAndThenARedLeftHalf(const ScreenBatch& batch, Texture& texture, glm::vec3 left, glm::vec3 right) {
        std::shared_ptr<Texture> picture = DrawFrame(batch);
        EXPECT_LT(glm::distance(Rgb(*picture, kWidth / 4, kHeight / 2), left), 0.02f) << "the left texel";
        EXPECT_LT(glm::distance(Rgb(*picture, kWidth * 3 / 4, kHeight / 2), right), 0.02f) << "the right texel";

        texture.SetPixel(0, 0, {255, 0, 0, 255});
        texture.Apply();
        picture = DrawFrame(batch);
        EXPECT_LT(glm::distance(Rgb(*picture, kWidth / 4, kHeight / 2), glm::vec3(1, 0, 0)), 0.02f) << "red again";
        EXPECT_LT(glm::distance(Rgb(*picture, kWidth * 3 / 4, kHeight / 2), right), 0.02f) << "the right as before";
    }

    test::OffscreenContext context{kWidth, kHeight};
    test::TestWorld world = test::MakeDrawingWorld();
    RenderSystem& system = *world->GetSystem<RenderSystem>();
};

TEST_F(OffscreenDraw, ARenderTextureClearedBeforeTheContextKeepsItsColour) {
    auto target = std::make_shared<RenderTexture>(8, 8, 16);
    Camera& camera = world.Make<Camera>("Composer");
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({1, 1, 1, 1});
    camera.SetCullingMask(0);
    camera.SetTargetTexture(target);
    camera.Render();  // no context yet: the clear lands on the CPU copy

    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Texture read(8, 8);
    target->ReadPixels(read, 0, 0, 8, 8);
    EXPECT_EQ(read.GetPixel(3, 3), glm::u8vec4(255)) << "the texture the context makes starts white";
    system.DetachGraphics();
}

// A target that a camera draws into on the graphics card keeps no copy on the CPU until it is read back.
TEST_F(OffscreenDraw, ARenderTextureMakesItsCpuTexelsOnlyWhenReadBack) {
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    EXPECT_FALSE(target->HoldsPixels());
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = world.Make<Camera>("Portrait");
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({1, 0, 0, 1});
    camera.SetCullingMask(0);
    camera.SetTargetTexture(target);
    camera.Render();
    EXPECT_FALSE(target->HoldsPixels()) << "drawn on the graphics card alone";

    Texture read(64, 64);
    target->ReadPixels(read, 0, 0, 64, 64);
    EXPECT_EQ(read.GetPixel(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_TRUE(target->HoldsPixels());
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, ARenderTextureFirstSampledInAPassLeavesThePassOnScreen) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 1, 1});
    // Two white unlit boxes side by side; the left one samples a render texture nothing has drawn into yet.
    auto sampled = std::make_shared<RenderTexture>(8, 8, 16);
    sampled->FillCpu({1, 1, 1, 1});
    auto textured = std::make_shared<Material>(Shader::Find("Unlit"));
    textured->SetMainTexture(sampled);
    auto plain = std::make_shared<Material>(Shader::Find("Unlit"));
    test::MakeRenderer({-1.5f, 0, 0}, test::MakeCube(), textured, "Sampled");
    test::MakeRenderer({1.5f, 0, 0}, test::MakeCube(), plain, "Plain");
    world.Step();
    std::shared_ptr<Texture> picture = system.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    const glm::vec3 white(1);
    EXPECT_GT(glm::dot(Rgb(*picture, kWidth * 35 / 100, kHeight / 2), white), 2.5f) << "the sampled box";
    EXPECT_GT(glm::dot(Rgb(*picture, kWidth * 65 / 100, kHeight / 2), white), 2.5f) << "the plain box";
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, TheWorldsLastPictureStaysWhileNoCameraDrawsIt) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    world.Step();
    EXPECT_EQ(glm::vec3(Rgb(*system.CaptureScreen(), kWidth / 2, kHeight / 2)), glm::vec3(0)) << "black at first";

    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 1, 1});
    world.Step();
    camera.GetSceneObject().SetActive(false);  // a menu over a frozen world
    world.Step(3);
    const glm::vec3 frozen = Rgb(*system.CaptureScreen(), kWidth / 2, kHeight / 2);
    EXPECT_GT(frozen.z, 0.9f) << "the camera's last picture is still there";
    EXPECT_LT(frozen.x + frozen.y, 0.1f);
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, EveryPassLinksItsProgramWhenFirstDrawn) {
    // The passes' programs wait for their first use, so only drawing with each shows that it links.
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.8f, 0.3f, 0.1f, 1});
    world.Step();
    const glm::vec3 plain = Rgb(*system.CaptureScreen(), kWidth / 3, kHeight / 3);
    for (const char* kind :
         {"ArcadeScreenFilter", "CellShadingFilter", "ColorTintFilter", "GreyscaleFilter", "HexMosaicFilter",
          "NightVisionFilter", "OilPaintFilter", "OldMovieFilter", "SepiaFilter", "Bloom", "BlurEffect"}) {
        SCOPED_TRACE(kind);
        Ref<Component> pass = camera.GetSceneObject().AddComponent(kind);
        ASSERT_TRUE(pass);
        world.Step();
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 0) << "a program that does not link is logged";
        if (std::string_view(kind) == "GreyscaleFilter" || std::string_view(kind) == "SepiaFilter") {
            const glm::vec3 drawn = Rgb(*system.CaptureScreen(), kWidth / 3, kHeight / 3);
            EXPECT_GT(glm::length(drawn - plain), 0.05f) << "the filter changed the picture";
        }
        Component::DestroyImmediate(pass);
    }
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, AWarmUpBetweenFramesLeavesTheFramesAfterItAsTheyWere) {
    // The warm-up draws with its programs in the frames a second later, into a target of its own.
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.2f, 0.6f, 0.4f, 1});
    world.Step();
    const std::shared_ptr<Texture> before = system.CaptureScreen();
    Shader::WarmupAllShaders();
    for (int frame = 0; frame < 70; ++frame) {
        SCOPED_TRACE(frame);
        world.Step();
        const std::shared_ptr<Texture> after = system.CaptureScreen();
        for (const glm::ivec2 at :
             {glm::ivec2(1, 1), glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(kWidth - 2, kHeight - 2)}) {
            EXPECT_EQ(after->GetPixel(at.x, at.y), before->GetPixel(at.x, at.y)) << at.x << ", " << at.y;
        }
    }
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0);
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, ARendererWithASkyMaterialPaintsTheWholeBackgroundUnfogged) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    WorldBendController& bend = world.Make<WorldBendController>("Bend");
    bend.SetFogActive(true);
    bend.SetFogColor({0.5f, 0.5f, 0.5f, 1});
    bend.SetFogStart(1);
    bend.SetFogEnd(2);

    Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({1, 0, 0, 1});
    auto sky = std::make_shared<Material>(Shader::Find("Sky"));
    sky->SetColor("_SkyTop", {0, 0, 1, 1});
    sky->SetColor("_SkyHorizon", {1, 0.5f, 0, 1});
    sky->SetColor("_SkyBottom", {0, 1, 0, 1});
    // A small card far ahead, well inside the fog: it only has to be seen for its sky to cover the view.
    test::MakeRenderer({0, 0, 50}, test::MakeCube(), sky, "Sky Card");
    world.Step();
    std::shared_ptr<Texture> picture = system.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    const glm::vec3 top = Rgb(*picture, kWidth / 2, kHeight - 2);  // rows count up from the bottom
    const glm::vec3 horizon = Rgb(*picture, 2, kHeight / 2);
    const glm::vec3 below = Rgb(*picture, kWidth / 2, 1);
    EXPECT_GT(top.z, top.x) << "blue toward the top, not the clear colour";
    EXPECT_NEAR(horizon.x, 1, 0.05f) << "the horizon's orange at the edge, away from the card";
    EXPECT_NEAR(horizon.y, 0.5f, 0.08f);
    EXPECT_GT(below.y, below.x) << "green below the horizon";
    EXPECT_GT(glm::distance(Rgb(*picture, kWidth / 2, kHeight / 2), glm::vec3(0.5f)), 0.2f) << "no fogged card";
    EXPECT_EQ(system.GetLastFrameStats().triangles, 0) << "the card itself is not drawn";
    system.DetachGraphics();
}

// Something that moves over the held picture, drawn by a camera that only clears depth (a character on a page over
// a stopped run), is drawn on the picture each frame and leaves no trail behind it.
TEST_F(OffscreenDraw, WhatMovesOverTheHeldPictureLeavesNoTrail) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 1, 1});
    world.Step();
    camera.GetSceneObject().SetActive(false);

    Camera& over = test::MakeCamera({0, 0, -5}, "Over");
    over.SetClearFlags(CameraClearFlags::Depth);
    auto red = std::make_shared<Material>(Shader::Find("Unlit"));
    red->SetColor({1, 0, 0, 1});
    MeshRenderer& cube = test::MakeRenderer({-1.5f, 0, 0}, test::MakeCube(), red, "Mover");
    world.Step(2);
    const auto at = [this](float u) { return Rgb(*system.CaptureScreen(), static_cast<int>(kWidth * u), kHeight / 2); };
    EXPECT_GT(at(0.35f).x, 0.9f) << "the cube is drawn over the picture";
    cube.GetTransform().SetPosition({1.5f, 0, 0});
    world.Step(2);
    EXPECT_GT(at(0.65f).x, 0.9f);
    const glm::vec3 left = at(0.35f);
    EXPECT_LT(left.x, 0.1f) << "no trail where the cube was";
    EXPECT_GT(left.z, 0.9f) << "the held picture is there again";
    system.DetachGraphics();
}

// The sky is shaded after the opaque items, where they left the depth clear; what blends goes over it. Drawn to
// the screen with and without multisampling, and into targets with and without a depth buffer.
TEST_F(OffscreenDraw, TheSkyShowsOnlyWhereNothingOpaqueStandsAndUnderWhatBlends) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    RenderSettings& look = RenderSettings::Get();
    look.m_SkyTopColor = look.m_SkyHorizonColor = look.m_SkyBottomColor = {0, 0, 1, 1};
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::Skybox);
    auto red = std::make_shared<Material>(Shader::Find("Unlit"));
    red->SetColor({1, 0, 0, 1});
    auto glass = std::make_shared<Material>(Shader::Find("Transparent"));
    glass->SetColor({1, 1, 1, 0.5f});
    test::MakeRenderer({-1.5f, 0, 0}, test::MakeCube(), red, "Box");
    test::MakeRenderer({1.5f, 0, 0}, test::MakeCube(), glass, "Glass");

    const auto check = [](const Texture& picture, const std::string& where) {
        const int width = picture.GetWidth(), height = picture.GetHeight();
        EXPECT_LT(glm::distance(Rgb(picture, width * 35 / 100, height / 2), glm::vec3(1, 0, 0)), 0.05f)
            << where << ": the box stands in front of the sky";
        EXPECT_LT(glm::distance(Rgb(picture, width * 65 / 100, height / 2), glm::vec3(0.5f, 0.5f, 1)), 0.05f)
            << where << ": the glass blends over the sky";
        EXPECT_LT(glm::distance(Rgb(picture, 2, height - 2), glm::vec3(0, 0, 1)), 0.05f) << where << ": the sky";
    };
    for (int level : {1, 4}) {
        system.Quality().SetQualityLevel(level);
        world.Step(2);
        EXPECT_EQ(system.GetScreenSamples() > 0, level == 4) << "multisampled at " << system.Quality().GetLevelName();
        check(*system.CaptureScreen(), std::string(system.Quality().GetLevelName()));
    }
    for (int depthBits : {0, 16}) {
        auto target = std::make_shared<RenderTexture>(kWidth / 2, kHeight / 2, depthBits);
        camera.SetTargetTexture(target);
        world.Step();
        check(*target->ToTexture(), "a target with " + std::to_string(depthBits) + " depth bits");
    }
    system.DetachGraphics();
}

// A white texture that holds only coverage (a font's atlas) goes to the card as one byte a texel; it must still
// draw as white with that alpha, and as colour again once its texels gain some.
TEST_F(OffscreenDraw, ACoverageTextureDrawsAsWhiteWithItsAlphaAndTakesColourLater) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto glyphs = std::make_shared<Texture>(2, 1);
    glyphs->SetPixels({{255, 255, 255, 255}, {255, 255, 255, 128}});
    glyphs->SetMipMaps(false);
    glyphs->SetFilterMode(FilterMode::Point);
    ScreenBatch batch = WholeScreen(glyphs);
    batch.blend = BlendMode::Alpha;
    ExpectHalvesAndThenARedLeftHalf(batch, *glyphs, glm::vec3(1), glm::vec3(0.5f));  // full coverage, then half
    system.DetachGraphics();
}

// A texture of nothing but opaque white draws as the white texel, whatever its sampling; once a texel takes a colour
// it is a texture of its own again.
TEST_F(OffscreenDraw, AnOpaqueWhiteTextureDrawsWhiteAndTakesColourLater) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto tint = std::make_shared<Texture>(2, 1);
    tint->SetPixels({glm::u8vec4(255), glm::u8vec4(255)});
    tint->SetFilterMode(FilterMode::Point);
    const ScreenBatch batch = WholeScreen(tint);
    ExpectHalvesAndThenARedLeftHalf(batch, *tint, glm::vec3(1), glm::vec3(1));
    system.DetachGraphics();
}

// The smaller levels of a texture go up with it: a checker of red and blue drawn a whole texture to a pixel comes out
// as their average, not black (a texture missing its levels) nor a pattern of one colour or the other.
TEST_F(OffscreenDraw, AMipmappedTextureDrawnSmallShowsTheAverageOfItsTexels) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto checker = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
    }
    ASSERT_TRUE(checker->HasMipMaps());
    ScreenBatch batch;
    const glm::u8vec4 white(255);
    const float w = kWidth, h = kHeight;
    batch.vertices = {
        {{0, 0}, {0, 0}, white}, {{w, 0}, {w, 0}, white}, {{w, h}, {w, h}, white}, {{0, h}, {0, h}, white}};
    batch.indices = {0, 1, 2, 0, 2, 3};
    batch.texture = checker;
    std::shared_ptr<Texture> picture = DrawFrame(batch);
    for (const glm::ivec2 at : {glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(17, 9), glm::ivec2(kWidth - 3, 40)}) {
        EXPECT_LT(glm::distance(Rgb(*picture, at.x, at.y), glm::vec3(0.5f, 0, 0.5f)), 0.02f) << at.x << ", " << at.y;
    }
    system.DetachGraphics();
}

TEST_F(OffscreenDraw, BentFoggedLitStreet) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));

    RenderSettings& look = RenderSettings::Get();
    look.m_SkyTopColor = {0.1f, 0.5f, 0.8f, 1};
    look.m_SkyHorizonColor = {0.9f, 0.8f, 0.6f, 1};
    WorldBendController& bend = world.Make<WorldBendController>("Bend");
    bend.SetBendY(-12);
    bend.SetFogActive(true);
    bend.SetFogColor({0.9f, 0.8f, 0.6f, 1});
    bend.SetFogStart(30);
    bend.SetFogEnd(160);
    Shader::SetGlobalColor("VCW_FOG2_COLOR", {0.8f, 0.6f, 0.7f, 1});
    Shader::SetGlobalFloat("VCW_FOG2_DENSITY", 0.5f);
    Shader::SetGlobalFloat("VCW_FOG2_START", 120);
    Shader::SetGlobalFloat("VCW_FOG2_END", 200);

    Camera& camera = test::MakeCamera({0, 3, -6});
    camera.SetClearFlags(CameraClearFlags::Skybox);
    camera.SetFarClipPlane(400);
    camera.GetTransform().SetRotation(glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0)));

    auto lit = std::make_shared<Material>();
    auto road = std::make_shared<Material>();
    road->SetColor({0.55f, 0.5f, 0.45f, 1});
    MeshRenderer& ground = test::MakeRenderer({0, -0.5f, 150}, test::MakeCube(), road, "Road");
    ground.GetTransform().SetLocalScale({8, 1, 320});
    auto block = test::MakeCube({0.2f, 0.7f, 0.6f, 1});
    for (int i = 0; i < 24; ++i) {
        test::MakeRenderer({i % 2 ? 5.0f : -5.0f, 1.5f, 6.0f + i * 8}, block, lit, "Block")
            .GetTransform()
            .SetLocalScale({2, 3, 2});
    }
    auto black = std::make_shared<Material>(Shader::Find("Unlit"));
    black->SetColor({0, 0, 0, 1});
    test::MakeRenderer({-3, 4, 70}, test::MakeCube(), black, "Pillar").GetTransform().SetLocalScale({2, 8, 2});
    Ref<SceneObject> rig = SceneObject::Create("Rig");
    Ref<SceneObject> hip = SceneObject::Create("Hip", rig);
    Ref<SceneObject> top = SceneObject::Create("Top", hip);
    top->GetTransform().SetLocalPosition({0, 1, 0});
    top->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1)));
    rig->GetTransform().SetPosition({0, 0, 4});
    SkinnedMeshRenderer& skinned = *rig->AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(MakeColumn());
    skinned.SetBones({&hip->GetTransform(), &top->GetTransform()});
    auto rim = std::make_shared<Material>();
    rim->SetColor("_RimColor", {1, 1, 1, 0.8f});
    skinned.SetSharedMaterial(rim);

    // Sparks: a small additive fountain beside the road, in front of the blocks.
    Ref<SceneObject> sparksObject = SceneObject::Create("Sparks");
    sparksObject->GetTransform().SetPosition({1.5f, 0.5f, 3});
    ParticleSystem& sparks = *sparksObject->AddComponent<ParticleSystem>();
    auto glow = std::make_shared<Material>(Shader::Find("Additive"));
    glow->SetColor({1, 0.9f, 0.4f, 1});
    sparksObject->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(glow);
    sparks.SetRandomSeed(7);
    sparks.SetShape(ParticleShape::Sphere);
    sparks.SetShapeRadius(0.3f);
    sparks.SetStartSpeed({0.1f, 0.3f});
    sparks.SetStartLifetime({2, 2});
    sparks.SetStartSize({0.3f, 0.5f});
    sparks.SetEmissionRate(200);

    // A screen batch: a white square in the bottom left corner.
    ScreenBatch square;
    square.vertices = {{{4, 4}, {0, 0}, {255, 255, 255, 255}},
                       {{24, 4}, {1, 0}, {255, 255, 255, 255}},
                       {{24, 24}, {1, 1}, {255, 255, 255, 255}},
                       {{4, 24}, {0, 1}, {255, 255, 255, 255}}};
    square.indices = {0, 1, 2, 0, 2, 3};
    world.Step(19);  // the sparks fill out; screen batches last one frame, so the square goes in last
    system.AddScreenBatch(square);
    world.Step();
    std::shared_ptr<Texture> picture = system.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    if (const char* folder = std::getenv("RR_PICTURES")) {
        std::ofstream(std::string(folder) + "/bent-fogged-street.png", std::ios::binary) << picture->EncodeToPng();
    }

    const glm::vec3 skyTop = Rgb(*picture, kWidth / 2, kHeight - 2);
    EXPECT_GT(skyTop.z, skyTop.x) << "the zenith is blue";
    EXPECT_EQ(picture->GetPixel(10, 10), glm::u8vec4(255, 255, 255, 255)) << "the screen pass draws on top";
    // The near block on the left is lit and clearly coloured; the far road melts into the fog.
    const glm::vec3 farRoad = Rgb(*picture, kWidth / 2, kHeight / 2 + 8);
    EXPECT_LT(glm::distance(farRoad, glm::vec3(0.9f, 0.8f, 0.6f)), 0.25f);
    const glm::vec3 nearRoad = Rgb(*picture, kWidth / 2, 3);
    EXPECT_GT(glm::distance(nearRoad, glm::vec3(0.9f, 0.8f, 0.6f)), 0.1f);
    EXPECT_GT(system.GetLastFrameStats().drawCalls, 2);
    EXPECT_LT(system.GetLastFrameStats().drawCalls, 10) << "the blocks are instanced";

    // The sparks brighten their spot; without them it is darker.
    const glm::vec3 sparkSpot = camera.WorldToScreenPoint({1.5f, 0.5f, 3});
    const glm::vec3 withSparks = Rgb(*picture, static_cast<int>(sparkSpot.x), static_cast<int>(sparkSpot.y));
    sparksObject->SetActive(false);
    world.Step();
    const glm::vec3 withoutSparks =
        Rgb(*system.CaptureScreen(), static_cast<int>(sparkSpot.x), static_cast<int>(sparkSpot.y));
    EXPECT_GT(glm::length(withSparks), glm::length(withoutSparks) + 0.1f) << "the particles are drawn";

    // The bend pulls the far pillar down: without it, its top stands higher on the screen.
    const int column = static_cast<int>(camera.WorldToScreenPoint({-3, 4, 70}).x);
    auto pillarTop = [&](const Texture& shot) {
        for (int y = kHeight - 1; y >= 0; --y) {
            if (glm::length(Rgb(shot, column, y)) < 0.5f) return y;
        }
        return -1;
    };
    const int bentTop = pillarTop(*picture);
    bend.SetBendDisabled(true);
    world.Step();
    const int flatTop = pillarTop(*system.CaptureScreen());
    EXPECT_GT(bentTop, 0);
    EXPECT_LT(bentTop, flatTop);
    system.DetachGraphics();
}

}  // namespace

namespace {

constexpr int kMenuLayer = 5;
constexpr int kStageLayer = 3;

}  // namespace

// The vertex shader poses what the CPU's bake poses, whatever the mesh's weights: one bone or blended, a bone the
// rig lacks (its vertices stay as bound), a weight on a bone past the bind poses, or no weights at all.
TEST_F(OffscreenDraw, TheGraphicsCardPosesASkinnedMeshAsTheCpuBakesIt) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& camera = test::MakeCamera({0, 1.2f, -3});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto lit = std::make_shared<Material>();
    lit->SetColor("_RimColor", {1, 1, 1, 0.8f});
    world.Step();
    const std::shared_ptr<Texture> empty = system.CaptureScreen();

    const auto weighted = [](const std::function<void(const glm::vec3&, BoneWeight&)>& weigh) {
        std::shared_ptr<Mesh> mesh = MakeColumn();
        std::vector<BoneWeight> weights = mesh->GetBoneWeights();
        for (size_t v = 0; v < weights.size(); ++v) weigh(mesh->GetVertices()[v], weights[v]);
        mesh->SetBoneWeights(weights);
        return mesh;
    };
    std::shared_ptr<Mesh> unweighted = MakeColumn();
    unweighted->SetBoneWeights({});
    const struct {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        bool withTop;
    } cases[] = {
        {"each vertex on one bone", MakeColumn(), true},
        {"blended weights", weighted([](const glm::vec3& v, BoneWeight& w) {
             w.bones = {0, 1, 0, 0};
             w.weights = {1 - v.y / 2, v.y / 2, 0, 0};
         }),
         true},
        {"a bone the rig lacks", MakeColumn(), false},
        {"a weight on a bone past the bind poses", weighted([](const glm::vec3& v, BoneWeight& w) {
             w.bones = {static_cast<uint16_t>(v.y > 1 ? 7 : 0), 1, 0, 0};
             w.weights = {v.y > 1 ? 1.0f : 0.6f, v.y > 1 ? 0.0f : 0.4f, 0, 0};
         }),
         true},
        {"no weights", unweighted, true},
    };
    for (const auto& [what, mesh, withTop] : cases) {
        SCOPED_TRACE(what);
        Ref<SceneObject> rig = SceneObject::Create("Rig");
        rig->GetTransform().SetPositionAndRotation({0.3f, 0, 1},
                                                   glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        Ref<SceneObject> hip = SceneObject::Create("Hip", rig);
        Ref<SceneObject> top = SceneObject::Create("Top", hip);
        top->GetTransform().SetLocalPosition({0, 1, 0});
        top->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1)));
        SkinnedMeshRenderer& skinned = *rig->AddComponent<SkinnedMeshRenderer>();
        skinned.SetSharedMesh(mesh);
        std::vector<Ref<Transform>> bones{&hip->GetTransform()};
        if (withTop) bones.emplace_back(&top->GetTransform());
        skinned.SetBones(bones);
        skinned.SetSharedMaterial(lit);
        world.Step();
        const std::shared_ptr<Texture> posed = system.CaptureScreen();
        EXPECT_EQ(skinned.GetSkinVersion(), 0u) << "the CPU posed nothing";

        auto baked = std::make_shared<Mesh>();
        skinned.BakeMesh(*baked);
        MeshRenderer& still = test::MakeRenderer(rig->GetTransform().GetPosition(), baked, lit, "Baked");
        still.GetTransform().SetRotation(rig->GetTransform().GetRotation());
        skinned.SetEnabled(false);
        world.Step();
        const std::shared_ptr<Texture> bakedPicture = system.CaptureScreen();

        int drawn = 0, differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (posed->GetPixel(x, y) != empty->GetPixel(x, y)) ++drawn;
                const glm::ivec4 difference =
                    glm::abs(glm::ivec4(posed->GetPixel(x, y)) - glm::ivec4(bakedPicture->GetPixel(x, y)));
                if (std::max({difference.x, difference.y, difference.z}) > 6) ++differing;
            }
        }
        EXPECT_GT(drawn, kWidth * kHeight / 50) << "the column is on the screen";
        EXPECT_LE(differing, drawn / 100) << "only a few pixels along the edges may differ";
        SceneObject::DestroyImmediate(rig);
        SceneObject::DestroyImmediate(Ref<SceneObject>(&still.GetSceneObject()));
    }
    system.DetachGraphics();
}

// The interface is drawn at its camera's place in the depth order: a camera above it draws over it, clearing only
// depth, and one below it is covered. What no interface camera takes goes over everything.
TEST_F(OffscreenDraw, ACameraAboveTheInterfaceDrawsOverItAndOneBelowIsCovered) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& worldCamera = test::MakeCamera({0, 0, -5}, "World");
    worldCamera.SetDepth(-5);
    worldCamera.SetBackgroundColor({0, 0, 1, 1});
    worldCamera.SetCullingMask(1);
    Camera& menu = test::MakeCamera({0, 0, 0}, "Menu Interface");
    menu.SetDrawsInterface(true);
    menu.SetClearFlags(CameraClearFlags::Depth);
    menu.SetCullingMask(1u << kMenuLayer);
    Camera& stage = test::MakeCamera({0, 0, -2}, "Stage");
    stage.SetClearFlags(CameraClearFlags::Depth);
    stage.SetCullingMask(1u << kStageLayer);
    auto red = std::make_shared<Material>(Shader::Find("Unlit"));
    red->SetColor({1, 0, 0, 1});
    test::MakeRenderer({0, 0, 0}, test::MakeCube(), red, "Box").GetSceneObject().SetLayer(kStageLayer);

    // A full-screen green panel on the menu's layer, and a small white one that no interface camera takes.
    const float w = kWidth, h = kHeight;
    const ScreenBatch panel = Quad({0, 0}, {w, h}, {0, 255, 0, 255}, kMenuLayer);
    const ScreenBatch badge = Quad({w * 0.47f, h * 0.47f}, {w * 0.53f, h * 0.53f}, {255, 255, 255, 255}, 0);
    const auto frame = [&] {
        system.AddScreenBatch(panel);
        system.AddScreenBatch(badge);
        world.Step();
        return system.CaptureScreen();
    };
    const struct {
        float stageDepth;
        glm::vec3 box;
        const char* what;
    } cases[] = {{15, {1, 0, 0}, "a camera above the interface draws over it"},
                 {-2, {0, 1, 0}, "a camera below the interface is covered by it"}};
    for (const auto& each : cases) {
        for (int level : {1, 4}) {  // into the scene's target without and with multisampling
            system.Quality().SetQualityLevel(level);
            stage.SetDepth(each.stageDepth);
            std::shared_ptr<Texture> picture = frame();
            EXPECT_LT(glm::distance(Rgb(*picture, kWidth * 40 / 100, kHeight / 2), each.box), 0.05f) << each.what;
            EXPECT_LT(glm::distance(Rgb(*picture, 2, 2), glm::vec3(0, 1, 0)), 0.05f)
                << each.what << ": the panel stays around the box, and over the world";
            EXPECT_LT(glm::distance(Rgb(*picture, kWidth / 2, kHeight / 2), glm::vec3(1)), 0.05f)
                << each.what << ": what no interface camera takes is over everything";
        }
    }
    system.DetachGraphics();
}

// While a camera above the interface draws over the live world, the interface goes into the world's picture; when
// the world's camera then stops, the picture held under the pages is the world's, without the interface.
TEST_F(OffscreenDraw, TheHeldPictureIsTheWorldsWithoutTheInterfaceThatWasDrawnIntoIt) {
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    Camera& worldCamera = test::MakeCamera({0, 0, -5}, "World");
    worldCamera.SetBackgroundColor({0, 0, 1, 1});
    worldCamera.SetCullingMask(1);
    Camera& menu = test::MakeCamera({0, 0, 0}, "Menu Interface");
    menu.SetDepth(1);
    menu.SetDrawsInterface(true);
    menu.SetClearFlags(CameraClearFlags::Depth);
    menu.SetCullingMask(1u << kMenuLayer);
    Camera& stage = test::MakeCamera({0, 0, -5}, "Stage");
    stage.SetDepth(15);
    stage.SetClearFlags(CameraClearFlags::Depth);
    stage.SetCullingMask(1u << kStageLayer);

    const ScreenBatch panel = Quad({0, 0}, {kWidth * 0.5f, static_cast<float>(kHeight)}, {0, 255, 0, 255}, kMenuLayer);
    system.AddScreenBatch(panel);
    world.Step();
    EXPECT_LT(glm::distance(Rgb(*system.CaptureScreen(), 2, 2), glm::vec3(0, 1, 0)), 0.05f) << "the panel shows";

    worldCamera.GetSceneObject().SetActive(false);  // a page over the stopped world, without the panel
    world.Step(2);
    const glm::vec3 held = Rgb(*system.CaptureScreen(), 2, 2);
    EXPECT_LT(glm::distance(held, glm::vec3(0, 0, 1)), 0.05f) << "the world's picture, not the panel frozen in it";
    system.DetachGraphics();
}

// A texture read from a content file lets its texels go once they are on the graphics card, and reads the file
// again for whoever wants them after: a read on the CPU, or another context to draw with.
TEST_F(OffscreenDraw, AFilesTextureLetsItsTexelsGoOnceUploadedAndReadsThemAgain) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "offscreen-file-texture";
    std::filesystem::create_directories(folder);
    Texture red(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) red.SetPixel(x, y, {255, 0, 0, 255});
    }
    std::ofstream(folder / "Red.png", std::ios::binary) << red.EncodeToPng();
    Resources resources(folder.string());
    const std::shared_ptr<Texture> texture = resources.Load<Texture>("Red.png");
    ASSERT_NE(texture, nullptr);
    texture->SetMipMaps(false);

    Camera& camera = test::MakeCamera({0, 0, -5});
    camera.SetBackgroundColor({0, 0, 0, 1});
    const ScreenBatch batch = WholeScreen(texture);
    const auto drawn = [&] { return Rgb(*DrawFrame(batch), kWidth / 2, kHeight / 2); };

    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    EXPECT_LT(glm::distance(drawn(), glm::vec3(1, 0, 0)), 0.02f);
    EXPECT_FALSE(texture->HoldsPixels()) << "the graphics card holds them";
    system.DetachGraphics();
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    EXPECT_LT(glm::distance(drawn(), glm::vec3(1, 0, 0)), 0.02f) << "read again for the new context";
    EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255, 0, 0, 255)) << "read again on the CPU";

    // Once written to, the texels are the texture's own and stay.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, {0, 0, 255, 255});
    }
    texture->Apply();
    EXPECT_LT(glm::distance(drawn(), glm::vec3(0, 0, 1)), 0.02f);
    EXPECT_TRUE(texture->HoldsPixels());
    system.DetachGraphics();
    std::filesystem::remove_all(folder);
}
