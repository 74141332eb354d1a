/*
 * Feeds YAML model recipes through the baker and judges the .glb files it leaves by reading them
 * back with the engine's own loader, so recipe, baker and engine must all agree on axes, winding,
 * colours and bones. The tests of shapes, skins, faults and rebaking write a palette and small
 * recipes into a BakeTree of their own, bake, then check the report before they touch a mesh. The
 * last two tests bake the game's content from the folder in RR_SOURCE_DIR and draw it offscreen,
 * which needs a graphics context first, then a world with its systems, then AttachGraphics. They
 * also save their pictures when RR_PICTURES names a folder.
 */
#include "bake/ModelConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "tools/bake/BakeTree.h"

using engine::Mesh;
using test::BakeTree;

namespace {

// Red leaves out its alpha and Teal gives one as the last pair of digits, so both spellings are
// tried: Teal must arrive as (0, 128, 128, 128) / 255.
const char* const kPalette = R"(colors:
  Red: "#FF0000"
  Teal: "#00808080"
)";

// The path is relative to the baked output and ends in .glb, as in "Models/Post.glb", though the
// recipe it came from ends in .yaml.
std::shared_ptr<Mesh> LoadBakedMesh(const BakeTree& tree, const std::string& path) {
    return Mesh::FromGltf(tree.Read(path), path);
}

/// The volume inside a closed mesh, positive when every face winds as the engine draws a front face.
float Volume(const Mesh& mesh) {
    // Each triangle spans a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // Over a closed mesh the parts outside the surface cancel, so the sum doesn't depend on where
    // the mesh stands. With a hole in the mesh it would.
    const std::vector<glm::vec3>& v = mesh.GetVertices();
    // Summed in double because large terms of opposite sign cancel when a mesh lies far from the
    // origin.
    double volume = 0;
    for (const engine::SubMesh& subMesh : mesh.GetSubMeshes()) {
        for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const glm::vec3 a = v[subMesh.indices[i]], b = v[subMesh.indices[i + 1]], c = v[subMesh.indices[i + 2]];
            volume -= glm::dot(a, glm::cross(b, c)) / 6.0;  // the engine's front faces wind the other way round
        }
    }
    return static_cast<float>(volume);
}

// Covers the whole path for an unskinned model: two parts with their own placements, one coloured
// on the shape and one on the part, must end up in one mesh with the placements already applied to
// the vertices.
TEST(ModelConverter, PartsBecomeNodesThatTheEngineReadsWithPaletteColoursFacingOut) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    tree.Write("Models/Post.yaml", R"(budget: 100
parts:
  - name: Base
    position: [2, 0, 0]
    shapes:
      - box: {size: 1, bevel: 0.1}
        color: Red
  - name: Cap
    position: [0, 3, 0]
    rotation: [0, 0, 90]
    color: Teal
    shapes:
      - lathe: {profile: [[0, 0], [0.5, 0], [0.5, 1], [0, 1]], segments: 6}
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<Mesh> mesh = LoadBakedMesh(tree, "Models/Post.glb");
    // The checks below index submesh 0, so a wrong count has to stop the test here.
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u) << "parts without materials of their own draw as one";
    // The bevelled box has 6 faces and 12 edge strips of two triangles each and 8 single corner
    // triangles: 12 + 24 + 8 = 44. The lathe has 6 triangles in each end, where the profile
    // touches the axis, and 6 sides of two.
    EXPECT_EQ(mesh->GetTriangleCount(0), 44u + 6u + 12u + 6u) << "a bevelled box and a closed cylinder of six sides";
    // The parts' placements carry over in our frame: the box at +x, the cylinder lying along -x at y = 3.
    const glm::vec3 low = mesh->GetBoundsMin(), high = mesh->GetBoundsMax();
    // The box is centred on x = 2 with half a side of 0.5, which gives 2.5. The quarter turn about
    // z sends the cylinder's own +y to -x, so its height of 1 reaches x = -1.
    EXPECT_NEAR(high.x, 2.5f, 1e-5f);
    EXPECT_NEAR(low.x, -1.0f, 1e-5f);
    // The same turn sends the cylinder's own x to y. Its corners start on the z axis, so the
    // widest x is 0.5 · sin 60° = 0.433 rather than the full radius, and the top lies at about
    // 3.433.
    EXPECT_NEAR(high.y, 3 + 0.5f * std::sin(glm::radians(60.0f)), 1e-5f) << "a hexagon's corner is 60 degrees round";

    const std::vector<glm::vec4>& colors = mesh->GetColors();
    ASSERT_EQ(colors.size(), mesh->GetVertices().size());
    EXPECT_EQ(colors[mesh->GetSubMeshes()[0].indices[0]], glm::vec4(1, 0, 0, 1));
    // Triangles keep the order of the parts in the recipe, so index 44 · 3 = 132 is the first that
    // belongs to Cap.
    const uint32_t firstOfCylinder = mesh->GetSubMeshes()[0].indices[44 * 3];  // the box's 44 triangles come first
    EXPECT_NEAR(glm::distance(colors[firstOfCylinder], glm::vec4(0, 128, 128, 128) / 255.0f), 0, 1e-6f);

    // Flat faces whose winding agrees with their normals, as the engine reckons a front face.
    Mesh rebuilt(*mesh);
    // The copy's normals are worked out afresh from the winding, while the loaded mesh keeps those
    // the bake stored. They match at a vertex only if the faces that share it lie in one plane; a
    // vertex shared round a corner would get an averaged normal and fall below 0.999.
    rebuilt.RecalculateNormals();
    for (size_t i = 0; i < mesh->GetNormals().size(); ++i) {
        ASSERT_GT(glm::dot(rebuilt.GetNormals()[i], mesh->GetNormals()[i]), 0.999f) << "vertex " << i;
    }
}

// Triangle count and signed volume together pin a shape down: a missing or doubled face changes
// the count, and a shape turned inside out gives a negative volume.
TEST(ModelConverter, EveryShapeIsClosedAndFacesOutEvenWhenRepeatedOrMirrored) {
    struct Case {
        const char* name;
        // The text goes in after "- " at column eight of the recipe, so further lines of a shape
        // start with eight spaces to stay keys of the same list item.
        const char* shape;
        // Worked by hand. The bevel of 0.25 takes 0.25² / 2 · 0.5 from each of 12 edges and 5/6 of
        // 0.25³ from each of 8 corners, leaving about 0.708. A lathe of four segments and radius 1
        // is a square of area 2, not a circle. The loft is a prism of 4 plus a frustum, 2 · (4 + 2
        // + 1) / 3. Repeats scaled by 0.5 compound, each an eighth of the last.
        float volume;
        // A quad counts as two. The tube has 4 profile edges round 4 segments, 4 · 4 · 2 = 32, and
        // no caps because its profile closes on itself. The L has six corners, so each cap takes 4
        // triangles and the sides take 12. Copies multiply the count: a box mirrored across two
        // axes is 4 · 12 = 48.
        size_t triangles;
    };
    // A square of side 1 and an L of three such squares, for the outlines.
    const Case cases[] = {
        {"box", "box: {size: [2, 1, 1]}", 2, 12},
        {"bevelled box", "box: {size: 1, bevel: 0.25}", 1 - 12 * 0.03125f * 0.5f - 8 * 5.0f / 6 * 0.015625f, 44},
        {"lathe of a square profile", "lathe: {profile: [[0, 0], [1, 0], [1, 1], [0, 1]], segments: 4}", 2, 16},
        {"lathe written top down", "lathe: {profile: [[0, 1], [1, 1], [1, 0], [0, 0]], segments: 4}", 2, 16},
        {"lathe of a tube", "lathe: {profile: [[1, 0], [2, 0], [2, 1], [1, 1], [1, 0]], segments: 4}", 6, 32},
        {"concave extrusion", "extrusion: {outline: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], depth: 2}", 6,
         4 + 4 + 12},
        {"extrusion wound clockwise", "extrusion: {outline: [[0, 0], [0, 1], [1, 1], [1, 0]], depth: 1}", 1, 12},
        {"loft of a square",
         "loft: {outline: [[-1, -1], [1, -1], [1, 1], [-1, 1]], sections: [{position: [0, 0, 0]}, "
         "{position: [0, 0, 1]}, {position: [0, 0, 3], scale: 0.5}]}",
         4 + 2 * (4 + 2 + 1) / 3.0f, 16 + 4},
        {"repeated", "box: {size: 1}\n        repeat: {count: 3, position: [2, 0, 0]}", 3, 36},
        {"repeated round a pivot",
         "box: {size: 1}\n        position: [2, 0, 0]\n        repeat: {count: 4, rotation: "
         "[0, 90, 0], pivot: [0, 0, 0], scale: 0.5}",
         1 + 0.125f + 0.125f * 0.125f + 0.125f * 0.125f * 0.125f, 48},
        {"mirrored twice", "box: {size: 1}\n        position: [1, 1, 0]\n        mirror: [x, y]", 4, 48},
        {"scaled inside out", "box: {size: 1}\n        scale: [-1, 2, 1]", 2, 12},
    };
    // Each case has a tree of its own, so no output or bake record of one shape can stand in for
    // the next.
    for (const Case& c : cases) {
        BakeTree tree;
        tree.Write("Palette.yaml", kPalette);
        // Only the template is parsed for placeholders, so the braces within the shape's own text
        // pass through unchanged.
        tree.Write("Models/Shape.yaml", fmt::format(R"(budget: 100
parts:
  - name: Shape
    shapes:
      - {}
        color: Red
)",
                                                    c.shape));
        const bake::BakeReport report = tree.Bake();
        ASSERT_TRUE(report.Succeeded()) << c.name << "\n" << BakeTree::Faults(report);
        const std::shared_ptr<Mesh> mesh = LoadBakedMesh(tree, "Models/Shape.glb");
        EXPECT_EQ(mesh->GetTriangleCount(), c.triangles) << c.name;
        // The sign matters as much as the size. A scale of -1 along x flips the winding, so
        // "scaled inside out" would come to -2 if the triangles weren't turned back.
        EXPECT_NEAR(Volume(*mesh), c.volume, 1e-4f) << c.name;
    }
}

// Hips stands at y = 1 and Spine a further metre up at y = 2, turned 90° about y. Chest is placed
// in the space of Spine, so its centre (1, 0.5, 0) lands at (0, 2.5, -1) in the mesh.
TEST(ModelConverter, ASkinBindsEachPartWholeToItsBone) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    tree.Write("Models/Stack.yaml", R"(budget: 50
skin:
  mesh: Body
  bones:
    - name: Hips
      position: [0, 1, 0]
      children:
        - name: Spine
          position: [0, 1, 0]
          rotation: [0, 90, 0]
parts:
  - name: Pelvis
    bone: Hips
    shapes: [{box: {size: 1}, color: Red}]
  - name: Chest
    bone: Spine
    position: [1, 0.5, 0]
    shapes: [{box: {size: 1}, color: Teal}]
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<Mesh> mesh = LoadBakedMesh(tree, "Models/Stack.glb");
    ASSERT_TRUE(mesh->IsSkinned());
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u) << "one mesh, drawn with one material";
    // Bones are numbered parent first, Hips 0 and Spine 1, and the loop uses those numbers as
    // indices.
    ASSERT_EQ(mesh->GetBindPoses().size(), 2u);
    // A part sits on its bone: the chest is a metre along the spine's turned x, which is our -z.
    const glm::vec3 spine(0, 2, 0);
    for (size_t i = 0; i < mesh->GetVertices().size(); ++i) {
        const engine::BoneWeight& weight = mesh->GetBoneWeights()[i];
        // Exact equality holds because a part follows a single bone with the full weight; nothing
        // is blended or normalised.
        EXPECT_EQ(weight.weights[0], 1.0f);
        const glm::vec3 v = mesh->GetVertices()[i];
        const uint16_t bone = weight.bones[0];
        // Pelvis fills y from 0.5 to 1.5 and Chest from 2 to 3, so any height between them tells
        // the two apart; 1.75 is the middle of the gap.
        EXPECT_EQ(bone, v.y > 1.75f ? 1 : 0) << "vertex " << i;
        if (bone == 1) EXPECT_NEAR(v.z, -1.0f, 0.5f + 1e-5f);
        // The bind pose takes the vertex into its bone's space.
        const glm::vec3 local = glm::vec3(mesh->GetBindPoses()[bone] * glm::vec4(v, 1));
        // In bone space each part's centre is the position its recipe gives, and a corner of a
        // unit cube is √3 / 2 ≈ 0.866 from the centre, just inside 0.87.
        EXPECT_LE(glm::length(local - (bone == 1 ? glm::vec3(1, 0.5f, 0) : glm::vec3(0))), 0.87f) << "vertex " << i;
    }
    // Inverting a bind pose gives the bone's placement in the mesh, and column 3 of that matrix is
    // its origin.
    EXPECT_NEAR(glm::distance(glm::vec3(glm::inverse(mesh->GetBindPoses()[1])[3]), spine), 0, 1e-5f);
}

// Rig owns the bones and Hat borrows them by naming the recipe. That makes Rig an input of Hat as
// well, which the baker has to remember when it decides what is out of date.
TEST(ModelConverter, APieceTakesTheBonesOfItsRigAndBakesAgainWhenTheRigChanges) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    const std::string rig = R"(budget: 20
skin:
  bones:
    - name: Hips
      position: [0, 1, 0]
      children: [{name: Head, position: [0, 1, 0], children: [{name: Face, scale: [1, 0.1, 0.2]}]}]
parts:
  - {name: Body, bone: Hips, shapes: [{box: {size: 1}, color: Red}]}
)";
    tree.Write("Models/Rig.yaml", rig);
    // Head isn't declared here; the name is looked up among the bones of Rig.
    tree.Write("Models/Hat.yaml", R"(budget: 20
skin: {mesh: Hat, bones: Models/Rig.yaml}
parts:
  - {name: Crown, bone: Head, position: [0, 0.5, 0], shapes: [{box: {size: 0.5}, color: Teal}]}
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    const std::shared_ptr<Mesh> body = LoadBakedMesh(tree, "Models/Rig.glb");
    const std::shared_ptr<Mesh> hat = LoadBakedMesh(tree, "Models/Hat.glb");
    ASSERT_EQ(hat->GetBindPoses().size(), 3u) << "the rig's bones, in its order";
    for (size_t i = 0; i < 3; ++i) {
        // Compared exactly: a piece can share the rig's skeleton at run time only if index i means
        // the same bone with the same rest pose in both meshes.
        EXPECT_EQ(hat->GetBindPoses()[i], body->GetBindPoses()[i]) << "bone " << i;
    }
    // The crown sits on the head, two metres up, and only the head moves it.
    for (size_t i = 0; i < hat->GetVertices().size(); ++i) {
        // Head is the second bone of the rig, index 1. The crown's centre is at 1 + 1 + 0.5 = 2.5,
        // with 0.25 to either side.
        EXPECT_EQ(hat->GetBoneWeights()[i].bones[0], 1) << "vertex " << i;
        EXPECT_NEAR(hat->GetVertices()[i].y, 2.5f, 0.25f + 1e-5f) << "vertex " << i;
    }
    // A bone's rest scale is its own: the face's squash reaches its bind pose and nothing else.
    EXPECT_NEAR(glm::inverse(body->GetBindPoses()[2])[2][2], 0.2f, 1e-6f);
    // Face is a child of Head, and its scale mustn't leak up to the parent. The diagonal entries
    // can be read directly as scales because no bone of this rig is turned.
    EXPECT_NEAR(glm::inverse(body->GetBindPoses()[1])[1][1], 1, 1e-6f);

    // The added line is a YAML comment, so no bone really moves. The changed text alone makes Rig
    // stale, and Hat follows though its own file is untouched.
    tree.Write("Models/Rig.yaml", rig + "# moved\n");
    EXPECT_EQ(tree.Bake().baked, 2) << "the rig and the piece on it";

    tree.Write("Models/Cap.yaml",
               "budget: 20\nskin: {bones: Models/Rg.yaml}\nparts:\n"
               "  - {name: A, bone: Head, shapes: [{box: {size: 1}, color: Red}]}\n");
    tree.Write("Models/Sock.yaml",
               "budget: 20\nskin: {bones: Models/Crate.yaml}\nparts:\n"
               "  - {name: A, bone: Head, shapes: [{box: {size: 1}, color: Red}]}\n");
    tree.Write("Models/Crate.yaml", "budget: 20\nparts:\n  - {name: A, shapes: [{box: {size: 1}, color: Red}]}\n");
    const bake::BakeReport bad = tree.Bake();
    EXPECT_NE(BakeTree::Faults(bad).find("Models/Cap.yaml:2: no model recipe \"Models/Rg.yaml\" to take the bones of"),
              std::string::npos)
        << BakeTree::Faults(bad);
    EXPECT_NE(BakeTree::Faults(bad).find("Models/Sock.yaml:2: Models/Crate.yaml has no bones of its own to give"),
              std::string::npos)
        << BakeTree::Faults(bad);
}

// Each recipe holds a single mistake and must give a single fault, so one error may not set off a
// chain of others. No .glb may be left behind either.
TEST(ModelConverter, FaultsNameTheFileAndLine) {
    struct Case {
        const char* name;
        std::string recipe;
        const char* expected;
    };
    const std::string box = "    shapes:\n      - box: {size: 1}\n        color: Red\n";
    const Case cases[] = {
        {"colour not in the palette",
         "budget: 20\nparts:\n  - name: A\n    shapes:\n      - box: {size: 1}\n"
         "        color: Rde\n",
         "Models/Bad.yaml:6: no colour \"Rde\" in the palette"},
        {"over budget", "budget: 11\nparts:\n  - name: A\n" + box,
         "Models/Bad.yaml:1: 12 triangles, over the budget of 11"},
        {"no budget", "parts:\n  - name: A\n" + box, "Models/Bad.yaml:1: a model recipe needs \"budget\""},
        {"misspelt key", "budget: 20\nparts:\n  - name: A\n    positon: [1, 0, 0]\n" + box,
         "Models/Bad.yaml:4: unknown key \"positon\" in a part"},
        {"two shapes in one",
         "budget: 20\nparts:\n  - name: A\n    shapes:\n      - box: {size: 1}\n"
         "        lathe: {profile: [[0, 0], [1, 1]]}\n        color: Red\n",
         "Models/Bad.yaml:6: a shape is a box or a lathe"},
        {"bevel too large",
         "budget: 90\nparts:\n  - name: A\n    shapes:\n      - box: {size: 1, bevel: 0.5}\n"
         "        color: Red\n",
         "Models/Bad.yaml:5: a bevel must be less than half"},
        {"a part twice", "budget: 90\nparts:\n  - name: A\n" + box + "  - name: A\n" + box,
         "Models/Bad.yaml:7: a second part named \"A\""},
        {"unknown bone", "budget: 20\nskin:\n  bones: [{name: Hips}]\nparts:\n  - name: A\n    bone: Hip\n" + box,
         "Models/Bad.yaml:6: no bone \"Hip\" in the skin"},
        {"bad mirror", "budget: 90\nparts:\n  - name: A\n" + box + "        mirror: w\n",
         "Models/Bad.yaml:7: mirror across x, y or z, not \"w\""},
    };
    for (const Case& c : cases) {
        BakeTree tree;
        tree.Write("Palette.yaml", kPalette);
        tree.Write("Models/Bad.yaml", c.recipe);
        const bake::BakeReport report = tree.Bake();
        // Stops the test on any other count, since faults[0] is read next.
        ASSERT_EQ(report.faults.size(), 1u) << c.name << "\n" << BakeTree::Faults(report);
        EXPECT_NE(report.faults[0].find(c.expected), std::string::npos) << c.name << "\n" << report.faults[0];
        EXPECT_FALSE(tree.Baked("Models/Bad.glb")) << c.name;
    }

    BakeTree tree;
    // Four digits fit neither of the forms that kPalette uses, six or eight.
    tree.Write("Palette.yaml", "colors:\n  Red: \"#FF00\"\n");
    tree.Write("Models/Good.yaml", "budget: 20\nparts:\n  - name: A\n" + box);
    const bake::BakeReport report = tree.Bake();
    ASSERT_EQ(report.faults.size(), 1u) << BakeTree::Faults(report);
    EXPECT_NE(report.faults[0].find("Palette.yaml:2: \"#FF00\" is not a colour"), std::string::npos)
        << report.faults[0];
    // Two failures but one fault: the model can't bake without its palette, yet only the palette's
    // own line is reported, so the reader is sent to the cause.
    EXPECT_EQ(report.failed, 2) << "the palette, and the model that paints from it";
}

// Follows the baked count through four bakes of one tree: all new, nothing changed, one recipe
// changed, palette changed.
TEST(ModelConverter, AModelBakesAgainOnlyWhenItsRecipeOrThePaletteChanged) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    const std::string recipe = "budget: 20\nparts:\n  - name: A\n    shapes: [{box: {size: 1}, color: Red}]\n";
    tree.Write("Models/One.yaml", recipe);
    tree.Write("Models/Two.yaml", recipe);
    ASSERT_TRUE(tree.Bake().Succeeded());
    // A second run straight after the first finds everything up to date.
    EXPECT_EQ(tree.Bake().baked, 0);

    tree.Write("Models/Two.yaml", recipe + "# with a note\n");
    bake::BakeReport report = tree.Bake();
    EXPECT_EQ(report.baked, 1);

    tree.Write("Palette.yaml", "colors:\n  Red: \"#EE0000\"\n  Teal: \"#008080\"\n");
    report = tree.Bake();
    // The palette counts as a baked item itself, hence three and not two.
    EXPECT_EQ(report.baked, 3) << "the palette and both models";
    // The recipe of One never changed, so its new red, 238 / 255 ≈ 0.933, can have come only from
    // the palette.
    EXPECT_NEAR(LoadBakedMesh(tree, "Models/One.glb")->GetColors()[0].x, 0xEE / 255.0f, 1e-6f);
}

/// Draws a model of the game's own content from three quarters in front, as a player would first see it.
std::shared_ptr<engine::Texture> Picture(engine::RenderSystem& system, const std::shared_ptr<Mesh>& mesh) {
    const glm::vec3 low = mesh->GetBoundsMin(), high = mesh->GetBoundsMax();
    const glm::vec3 centre = (low + high) * 0.5f;
    const float size = glm::length(high - low);
    engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    // The fill value is made once, so all submeshes share one default material and the vertex
    // colours carry the look.
    const std::vector<std::shared_ptr<engine::Material>> materials(mesh->GetSubMeshCount(),
                                                                   std::make_shared<engine::Material>());
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Camera");
    engine::Camera& camera = *eye->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.25f, 0.62f, 0.85f, 1});
    // The clip planes follow the model's size, so that a mouth is drawn as well as a mesa.
    camera.SetNearClipPlane(size * 0.05f);
    // The camera stands about 1.25 · 1.1 = 1.38 diagonals from the centre, and the model reaches
    // half a diagonal at most from there. It therefore lies between 0.87 and 1.88 diagonals away,
    // well inside the planes at 0.05 and 10.
    camera.SetFarClipPlane(size * 10);
    // Negative z, because the fronts of the models face -z.
    eye->GetTransform().SetPosition(centre + glm::vec3(0.6f, 0.45f, -1.0f) * size * 1.1f);
    eye->GetTransform().LookAt(centre);
    engine::World::Current()->Step(0.02f);
    std::shared_ptr<engine::Texture> picture = system.CaptureScreen();
    // Both go at once, so that neither this model nor this camera is still in the world when the
    // next picture is taken.
    engine::SceneObject::DestroyImmediate(model);
    engine::SceneObject::DestroyImmediate(eye);
    return picture;
}

/// Every model of the game's content, as the bake leaves it, by its path under Models/.
std::vector<std::string> GameModels(const BakeTree& tree) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = tree.Out() / "Models";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".glb") paths.push_back(entry.path().lexically_relative(tree.Out()).string());
    }
    // A directory is walked in no particular order; sorting gives each model a steady place on the
    // contact sheet.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ModelConverter, EveryGameModelFacesOutAndDrawsInTheMiddleOfItsPicture) {
    const char* sourceFolder = std::getenv("RR_SOURCE_DIR");
    ASSERT_NE(sourceFolder, nullptr) << "the test runner names the source folder";
    const BakeTree tree;
    // Reads the real content but writes into the tree's own output folder, so the game's baked
    // files aren't touched.
    const bake::BakeReport report = bake::Baker::Run({std::filesystem::path(sourceFolder) / "content", tree.Out()});
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    const std::vector<std::string> models = GameModels(tree);
    ASSERT_FALSE(models.empty());

    constexpr int kSide = 192;
    // Declared before the world and so destroyed after it. A machine without a context skips the
    // rest, but the bake above has been checked by then.
    test::OffscreenContext context(kSide, kSide);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    test::TestWorld::Options options;
    options.withSystems = true;
    test::TestWorld world(options);
    engine::RenderSystem& system = *world->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(system.AttachGraphics(kSide, kSide));
    // Multisampled, as a graphics card draws them: the thinnest models (a string of lamps) are a pixel or two wide.
    system.Quality().SetQualityLevel(3);
    // With RR_PICTURES set, every picture is also written into one contact sheet, in path order, row by row.
    constexpr int kColumns = 10;
    // Rounds up, so a part-filled last row still gets its space: 23 models need (23 + 9) / 10 = 3
    // rows.
    const int rows = (static_cast<int>(models.size()) + kColumns - 1) / kColumns;
    engine::Texture sheet(kColumns * kSide, rows * kSide);
    for (size_t index = 0; index < models.size(); ++index) {
        const std::string& path = models[index];
        const std::shared_ptr<Mesh> mesh = LoadBakedMesh(tree, path);
        EXPECT_EQ(mesh->GetColors().size(), mesh->GetVertices().size()) << path;
        EXPECT_GT(Volume(*mesh), 0) << path << " has faces turned inwards";
        const std::shared_ptr<engine::Texture> picture = Picture(system, mesh);
        ASSERT_NE(picture, nullptr);
        // The model is drawn in the middle of the frame, in colours unlike the sky behind it (a lamp post is thin).
        const glm::u8vec4 sky = picture->GetPixel(0, 0);
        int covered = 0;
        // Samples every fourth pixel of the middle half, from 48 to 140 each way, which makes 24 ·
        // 24 = 576 samples. At least 13 must differ from the sky, about 2 in 100, so a thin post
        // still passes.
        for (int y = kSide / 4; y < kSide * 3 / 4; y += 4) {
            for (int x = kSide / 4; x < kSide * 3 / 4; x += 4) {
                // Widened to signed integers first, since a difference of unsigned bytes would
                // wrap round below zero.
                const glm::ivec4 difference = glm::abs(glm::ivec4(picture->GetPixel(x, y)) - glm::ivec4(sky));
                if (difference.x + difference.y + difference.z > 60) ++covered;
            }
        }
        EXPECT_GT(covered, 12) << path << " is missing from its picture";
        // Pictures are stored bottom row first: the first row of the sheet goes at its top.
        const int left = static_cast<int>(index % kColumns) * kSide;
        // This is the lowest y of the cell, as y counts upwards. With three rows, model 12 goes to
        // column 2 of the second row: left = 384 and top = (3 - 1 - 1) · 192 = 192.
        const int top = (rows - 1 - static_cast<int>(index / kColumns)) * kSide;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) sheet.SetPixel(left + x, top + y, picture->GetPixel(x, y));
        }
    }
    if (const char* folder = std::getenv("RR_PICTURES")) {
        std::ofstream(fmt::format("{}/models.png", folder), std::ios::binary) << sheet.EncodeToPng();
    }
    system.DetachGraphics();
}

/// One thing of the street: a model, where it stands and how far it is turned about y.
struct PlacedModel {
    // The bare name, without the Models/ folder or the .glb ending, which are added when the mesh
    // is loaded.
    const char* model;
    glm::vec3 position;
    // In degrees, converted to radians where the object is placed.
    float turn = 0;
};

/// The zones that the street is drawn in.
enum class Zone { Day, Night, Bridge };

/// A stretch of the world as a runner sees it: six 30 m pieces of road dressed with the town on both sides (or the
/// bridge over the canyon), an obstacle of each kind, a train, coins and the scenery of three depths.
std::vector<PlacedModel> Street(Zone zone) {
    std::vector<PlacedModel> street;
    const bool night = zone == Zone::Night;
    if (zone == Zone::Bridge) {
        street.push_back({"BridgeEnd", {0, 0, 0}});
        for (int piece = 0; piece < 6; ++piece) street.push_back({"Bridge", {0, 0, 15 + piece * 30.0f}});
        for (int piece = 0; piece < 4; ++piece) street.push_back({"Canyon", {0, 0, piece * 60.0f}});
    }
    const char* shop = night ? "ShopNight" : "Shop";
    const char* hotel = night ? "HotelNight" : "Hotel";
    const char* saloon = night ? "SaloonNight" : "Saloon";
    const char* station = night ? "StationNight" : "Station";
    // The town is left out on the bridge by running the loop no times; what follows the loop is
    // common to all zones, apart from the sign or cactus.
    for (int piece = 0; piece < (zone == Zone::Bridge ? 0 : 6); ++piece) {
        const float z = piece * 30.0f;
        street.push_back({piece == 0 ? "RoadStart" : piece == 3 ? "RoadRails" : "RoadStraight", {0, 0, z}});
        // Fronts face -z; a quarter turn faces them to the road from either side.
        street.push_back({piece % 2 ? hotel : shop, {12.5f, 0, z + 6}, 90});
        street.push_back({piece % 3 == 1 ? station : saloon, {12.5f, 0, z + 20}, 90});
        // The opposite choice to the right-hand side, so that a shop faces a hotel across the
        // road.
        street.push_back({piece % 2 ? saloon : hotel, {-12.5f, 0, z + 7}, -90});
        street.push_back({shop, {-12.5f, 0, z + 21}, -90});
        street.push_back({"Palm", {10.5f, 0, z + 13}});
        street.push_back({piece % 2 ? "StreetLamp" : "Palm", {-10.5f, 0, z + 28}});
        // Strung over each piece at night, but only over the odd ones by day.
        if (night || piece % 2) street.push_back({"LampString", {0, 0, z + 14}});
    }
    if (zone != Zone::Bridge) street.push_back({night ? "NeonSign" : "Cactus", {10.2f, 0, 3}});
    street.push_back({"BarrierLow", {0, 0, 22}});
    street.push_back({"BarrierHigh", {-3, 0, 38}});
    street.push_back({"Block", {3, 0, 38}});
    street.push_back({"GrindRail", {-3, 0, 52}});
    // Ends near the carriage at z = 69 in the same lane. The obstacles stand in three lanes, at x
    // = -3, 0 and 3.
    street.push_back({"Ramp", {0, 0, 60}});
    street.push_back({"TrainCarriage", {0, 0, 69}});
    street.push_back({"TrainEngine", {3, 0, 84}});
    street.push_back({"TrainCarriage", {3, 0, 96}});
    street.push_back({"Crate", {-3, 0, 75}});
    for (int coin = 0; coin < 6; ++coin) street.push_back({"Coin", {-3, 0.6f, 8.0f + coin * 2.5f}, 0});
    street.push_back({"Magnet", {3, 0.8f, 28}, 0});
    street.push_back({"WaterTower", {34, 0, 90}, 20});
    street.push_back({"WaterTower", {-40, 0, 150}});
    street.push_back({"Rocks", {28, 0, 40}});
    street.push_back({"Mesa", {-120, 0, 260}, 20});
    street.push_back({"Butte", {90, 0, 300}});
    street.push_back({"Mesa", {160, 0, 420}, -30});
    // The farthest thing placed, still short of the fog's end at 750 and the camera's far plane at
    // 900.
    street.push_back({"MesaRange", {0, 0, 700}});
    return street;
}

TEST(ModelConverter, EachZoneDressedStaysWithinAFramesBudget) {
    const char* sourceFolder = std::getenv("RR_SOURCE_DIR");
    ASSERT_NE(sourceFolder, nullptr) << "the test runner names the source folder";
    const BakeTree tree;
    const bake::BakeReport report = bake::Baker::Run({std::filesystem::path(sourceFolder) / "content", tree.Out()});
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    constexpr int kWidth = 640, kHeight = 360;
    test::OffscreenContext context(kWidth, kHeight);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    test::TestWorld::Options options;
    options.withSystems = true;
    test::TestWorld world(options);
    engine::RenderSystem& system = *world->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(system.AttachGraphics(kWidth, kHeight));
    engine::RenderSettings& look = engine::RenderSettings::Get();
    // A copy, whereas look refers to the shared settings that the loop overwrites. It is put back
    // at the end so that the zones' colours don't reach other tests.
    const engine::RenderSettings before = look;
    for (const Zone zone : {Zone::Day, Zone::Night, Zone::Bridge}) {
        const bool night = zone == Zone::Night, dusk = zone == Zone::Bridge;
        const char* name = night ? "night" : dusk ? "bridge" : "day";
        look.m_Fog = true;
        look.m_FogStartDistance = 60;
        look.m_FogEndDistance = 750;
        look.m_FogColor = night  ? glm::vec4(0.2f, 0.18f, 0.42f, 1)
                          : dusk ? glm::vec4(0.98f, 0.66f, 0.5f, 1)
                                 : glm::vec4(0.95f, 0.82f, 0.7f, 1);
        look.m_SkyTopColor = night  ? glm::vec4(0.1f, 0.09f, 0.3f, 1)
                             : dusk ? glm::vec4(0.36f, 0.3f, 0.62f, 1)
                                    : glm::vec4(0.25f, 0.76f, 0.79f, 1);
        // Horizon and fog match, so distant scenery fades into the sky without an edge.
        look.m_SkyHorizonColor = look.m_FogColor;
        look.m_AmbientLight = night ? glm::vec4(0.35f, 0.32f, 0.55f, 1) : glm::vec4(0.2f, 0.2f, 0.2f, 1);
        look.m_SunColor = night ? glm::vec4(0.35f, 0.35f, 0.6f, 1) : glm::vec4(1.0f, 0.88f, 0.7f, 1);

        std::vector<engine::Ref<engine::SceneObject>> objects;
        size_t triangles = 0;
        for (const PlacedModel& placed : Street(zone)) {
            const std::shared_ptr<Mesh> mesh = LoadBakedMesh(tree, fmt::format("Models/{}.glb", placed.model));
            // Counted once for each placement, as each is drawn: six coins add a coin's triangles
            // six times.
            triangles += mesh->GetTriangleCount();
            engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(placed.model);
            object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
                std::vector<std::shared_ptr<engine::Material>>(mesh->GetSubMeshCount(),
                                                               std::make_shared<engine::Material>()));
            object->GetTransform().SetPositionAndRotation(placed.position,
                                                          glm::quat(glm::radians(glm::vec3(0, placed.turn, 0))));
            objects.push_back(object);
        }
        // Everything placed is in view or near it, so the whole stretch must fit what a frame may draw, with room
        // to spare for the cast, the sky and the effects.
        EXPECT_LT(triangles, 32000u) << name;
        // Street places 69 objects by day, 72 at night and 34 on the bridge, so there is room to
        // add to it.
        EXPECT_LT(objects.size(), 120u) << name;

        engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Camera");
        engine::Camera& camera = *eye->AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::Skybox);
        camera.SetFieldOfView(60);
        camera.SetFarClipPlane(900);
        eye->GetTransform().SetPosition({0, 5, -8});
        eye->GetTransform().LookAt({0, 1.5f, 30});
        engine::World::Current()->Step(0.02f);
        const std::shared_ptr<engine::Texture> picture = system.CaptureScreen();
        ASSERT_NE(picture, nullptr);
        if (const char* folder = std::getenv("RR_PICTURES")) {
            std::ofstream(fmt::format("{}/street-{}.png", folder, name), std::ios::binary) << picture->EncodeToPng();
        }
        engine::SceneObject::DestroyImmediate(eye);
        // Clears the street before the next zone is built, or its objects would show in that
        // picture too.
        for (engine::Ref<engine::SceneObject>& object : objects) engine::SceneObject::DestroyImmediate(object);
    }
    look = before;
    system.DetachGraphics();
}

}  // namespace
