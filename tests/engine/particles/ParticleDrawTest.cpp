// Draws particles and a debug window through a real GL ES context and checks the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/debuggui/DebugGui.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture.h"
#include "support/OffscreenContext.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 360;

/// A round spot, opaque in the middle and fading to nothing at the rim.
std::shared_ptr<Texture> MakeSoftDot() {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / float(kSize) * 2.0f - 1.0f);
            const float a = glm::clamp(1 - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<uint8_t>(a * a * 255)));
        }
    }
    texture->Apply();
    return texture;
}

ParticleSystem& MakeEffect(const char* name, const glm::vec3& position, const char* shader) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    ParticleSystem& system = *object->AddComponent<ParticleSystem>();
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetMainTexture(MakeSoftDot());
    object->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(material);
    system.SetRandomSeed(3);
    return system;
}

/// A small console window: a title box, a label, a button, a toggle and a plot.
class ConsoleWindow final : public Component {
    DESCRIBED(ConsoleWindow);

public:
    void OnDebugGui() override {
        DebugGui::BeginWindow("Console", m_Rect);
        DebugGui::Box("Debug console", {m_Rect.width - 16, 30});
        DebugGui::Label("FPS 60.0", {0.4f, 1, 0.4f, 1});
        DebugGui::Button("Take x1", {90, 28});
        DebugGui::SameLine();
        DebugGui::Toggle("Record", m_Record);
        const float samples[] = {0.2f, 0.5f, 0.3f, 0.9f, 0.6f, 0.4f, 0.8f, 0.7f};
        DebugGui::PlotBars("##frames", samples, 0, 1, {m_Rect.width - 16, 50});
        DebugGui::EndWindow();
    }

    Rect m_Rect{10, 10, 200, 170};
    bool m_Record = true;
};

DESCRIBE(ConsoleWindow, Component) {}

TEST(ParticleDraw, SparksDustAndADebugWindow) {
    test::OffscreenContext context(kWidth, kHeight);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    test::TestWorld world = test::MakeDrawingWorld();
    RenderSystem& render = *world->GetSystem<RenderSystem>();
    ASSERT_TRUE(render.AttachGraphics(kWidth, kHeight));
    RenderSettings::Get().m_SkyTopColor = {0.1f, 0.45f, 0.75f, 1};
    RenderSettings::Get().m_SkyHorizonColor = {0.85f, 0.75f, 0.6f, 1};

    Camera& camera = test::MakeCamera({0, 2, -8});
    camera.SetClearFlags(CameraClearFlags::Skybox);
    auto sand = std::make_shared<Material>();
    sand->SetColor({0.8f, 0.6f, 0.4f, 1});
    test::MakeRenderer({0, -0.5f, 10}, test::MakeCube(), sand, "Ground").GetTransform().SetLocalScale({30, 1, 40});

    // Sparks: a hot additive fountain that falls back and fades from yellow to red.
    ParticleSystem& sparks = MakeEffect("Sparks", {2.5f, 0, 2}, "Additive");
    sparks.SetShape(ParticleShape::Cone);
    sparks.SetShapeAngle(20);
    sparks.SetShapeRadius(0.1f);
    sparks.GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    sparks.SetStartSpeed({4, 6});
    sparks.SetStartLifetime({0.8f, 1.2f});
    sparks.SetStartSize({0.15f, 0.3f});
    sparks.SetGravityModifier(0.6f);
    sparks.SetEmissionRate(150);
    sparks.SetSimulationSpace(ParticleSimulationSpace::World);
    Gradient heat;
    heat.SetKeys({{Color(1, 0.9f, 0.3f), 0}, {Color(1, 0.3f, 0.1f), 1}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    sparks.SetColorOverLifetime(true, heat);

    // Dust: a soft alpha-blended puff on the ground that grows as it fades.
    ParticleSystem& dust = MakeEffect("Dust", {-2.5f, 0.3f, 2}, "Transparent");
    dust.SetShape(ParticleShape::Sphere);
    dust.SetShapeRadius(0.6f);
    dust.SetStartSpeed({0.2f, 0.6f});
    dust.SetStartLifetime({1.5f, 2.5f});
    dust.SetStartSize({1.2f, 2});
    dust.SetStartColor(Color(0.95f, 0.9f, 0.8f, 0.9f));
    dust.SetEmissionRate(30);
    dust.SetSizeOverLifetime(true, AnimationCurve::Linear(0, 0.6f, 1, 1.6f));
    Gradient fade;
    fade.SetKeys({}, {{1, 0}, {0, 1}});
    dust.SetColorOverLifetime(true, fade);

    world.Make<ConsoleWindow>("Console");
    world.StepSeconds(1.5f);
    std::shared_ptr<Texture> picture = render.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    if (const char* folder = std::getenv("RR_PICTURES")) {
        std::ofstream(std::string(folder) + "/particles-and-debug-window.png", std::ios::binary)
            << picture->EncodeToPng();
    }

    // Hot yellow pixels crowd where the sparks rise, and nowhere else: not in the sky, the sand or the dust.
    const auto at = [&](const glm::vec3& p) { return glm::vec3(glm::vec4(picture->GetPixel(int(p.x), int(p.y)))); };
    const auto hotPixels = [&](const glm::vec3& center) {
        int count = 0;
        for (int dy = -30; dy <= 30; ++dy) {
            for (int dx = -30; dx <= 30; ++dx) {
                const glm::vec3 c = at(center + glm::vec3(dx, dy, 0));
                count += c.x >= 254 && c.y > 200;  // only light added on top saturates red
            }
        }
        return count;
    };
    const glm::vec3 spark = camera.WorldToScreenPoint(sparks.GetTransform().GetPosition() + glm::vec3(0, 0.8f, 0));
    const glm::vec3 dustAt = camera.WorldToScreenPoint(dust.GetTransform().GetPosition());
    EXPECT_GT(hotPixels(spark), 300) << "the sparks glow";
    EXPECT_LT(hotPixels(glm::vec3(kWidth - spark.x, spark.y, 0)), 20);
    const glm::vec3 bareGround(dustAt.x - 80, dustAt.y, 0);
    EXPECT_GT(at(dustAt).z, at(bareGround).z + 30) << "pale dust over the sand";
    // The window sits at the top left, over the scene, in the GUI's dark colours.
    const glm::vec3 window = glm::vec3(glm::vec4(picture->GetPixel(200, kHeight - 170))) / 255.0f;
    EXPECT_LT(window.x + window.y + window.z, 0.6f);
    EXPECT_EQ(render.GetLastFrameStats().cameras, 1);
}

}  // namespace
