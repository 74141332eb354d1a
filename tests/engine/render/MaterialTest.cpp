/*
 * Checks how materials are shared, copied, read and loaded. Renderers hold a shared material until
 * GetMaterial is called, which gives that renderer a copy of its own; GetSharedMaterial hands out
 * what the renderer holds and copies nothing. Properties are kept by name, with defaults for names
 * that were not set, and FromJson throws on malformed input.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderTestScene.h"

using namespace engine;

namespace {

TEST(Material, RenderersShareUntilOneAsksForItsOwnCopy) {
    test::TestWorld world = test::MakeDrawingWorld();
    auto shared = std::make_shared<Material>();
    shared->SetName("Paint");
    auto cube = test::MakeCube();
    MeshRenderer& a = test::MakeRenderer({0, 0, 5}, cube, shared);
    MeshRenderer& b = test::MakeRenderer({1, 0, 5}, cube, shared);

    // The first call makes the copy and puts it in place of the shared material in this renderer.
    std::shared_ptr<Material> own = a.GetMaterial();
    own->SetColor({1, 0, 0, 1});

    EXPECT_NE(own, shared);
    EXPECT_EQ(a.GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(own->GetName(), "Paint (Instance)");
    EXPECT_EQ(shared->GetColor(), glm::vec4(1));
    EXPECT_EQ(b.GetSharedMaterial(), shared);
    EXPECT_EQ(b.GetSharedMaterial()->GetColor(), glm::vec4(1));

    shared->SetFloat("_Glow", 2);
    EXPECT_FLOAT_EQ(b.GetSharedMaterial()->GetFloat("_Glow"), 2);
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 0) << "a copy does not follow later changes to the original";

    a.SetSharedMaterial(shared);
    // Asked before GetMaterial, which would put a new copy in its place.
    EXPECT_EQ(a.GetSharedMaterial(), shared);
    EXPECT_NE(a.GetMaterial(), shared) << "sharing again, a new copy is made on request";
}

TEST(Material, PropertiesByNameAndDefaults) {
    Material material(Shader::Find("Additive"));
    EXPECT_EQ(material.GetShader().GetName(), "Additive");
    EXPECT_EQ(material.GetRenderQueue(), Shader::kTransparentQueue);
    EXPECT_EQ(material.GetColor(), glm::vec4(1));
    // A colour that was not set reads as zero, unlike the main colour, which starts white, and
    // reading it does not add the property.
    EXPECT_EQ(material.GetColor("_BKAddativeColor"), glm::vec4(0));
    EXPECT_FALSE(material.HasProperty("_BKAddativeColor"));

    material.SetColor("_BKAddativeColor", {0.5f, 0.25f, 0, 1});
    material.SetVector("_Wind", {1, 2, 3, 4});
    material.SetRenderQueue(3100);
    auto texture = std::make_shared<Texture>(2, 2);
    material.SetMainTexture(texture);

    // The constant and the name reach the same property.
    EXPECT_EQ(material.GetColor(ShaderProperty::kAdditiveColor), glm::vec4(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(material.GetVector("_Wind"), glm::vec4(1, 2, 3, 4));
    // A queue set on the material takes precedence over the one from its shader.
    EXPECT_EQ(material.GetRenderQueue(), 3100);
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    // Without a shader the material falls back to Lit.
    EXPECT_EQ(Material(nullptr).GetShader().GetName(), "Lit");
}

TEST(Material, TextureOffsetsByNameReachTheMainTextureOrAVectorOfTheirOwn) {
    Material material(nullptr);
    material.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    material.SetTextureOffset("_BumpMap", {0.75f, 0});
    EXPECT_EQ(material.GetMainTextureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(material.GetTextureOffset("_BumpMap"), glm::vec2(0.75f, 0));
    // An offset for a name other than _MainTex is kept as a vector under the name plus _Offset,
    // with z and w zero.
    EXPECT_EQ(material.GetVector("_BumpMap_Offset"), glm::vec4(0.75f, 0, 0, 0));
    EXPECT_EQ(material.GetTextureOffset("_DetailTex"), glm::vec2(0));
}

TEST(Material, LoadsFromJsonAndRefusesMalformedFiles) {
    auto material = Material::FromJson(
        R"({"shader": "Transparent", "color": [1, 0.5, 0, 0.5], "queue": 3200, "textureScale": [2, 3],
            "floats": {"_Emission": 0.5}, "colors": {"_RimColor": [1, 1, 1, 0.4]}})",
        "Materials/Glass.json");
    EXPECT_EQ(material->GetShader().GetName(), "Transparent");
    EXPECT_EQ(material->GetColor(), glm::vec4(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(material->GetRenderQueue(), 3200);
    EXPECT_EQ(material->GetMainTextureScale(), glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(material->GetFloat("_Emission"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetColor("_RimColor").w, 0.4f);

    // In turn: unfinished JSON, a root that is not an object, an unknown shader, text among the
    // numbers, a fractional queue, an unknown key and a float given as text.
    for (const char* bad : {"{", "[]", R"({"shader": "Chrome"})", R"({"color": [1, "red", 0]})", R"({"queue": 1.5})",
                            R"({"colour": [1, 1, 1]})", R"({"floats": {"_A": "x"}})"}) {
        try {
            Material::FromJson(bad, "Materials/Broken.json");
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("Materials/Broken.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
