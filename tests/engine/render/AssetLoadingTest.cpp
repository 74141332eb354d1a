/*
 * Runs models, images and materials through the loaders, first from bytes in memory and then from
 * a temporary content folder. Mesh::FromGltf and Texture::FromImage throw a std::runtime_error
 * that names the file, while Resources::Load turns a bad file into a null pointer and lets the
 * game run on. A small glTF text serves as the good model, and Replace derives broken variants
 * from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

/// One triangle in the xy plane facing +z (glTF's frame), positions then indices then normals.
const std::string kTriangleGltf = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": 80, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAgD8AAAAAAAAAAAAAgD8="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                  {"buffer": 0, "byteOffset": 44, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC3"}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 2}, "indices": 1}]}],
  "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
  "scenes": [{"nodes": [0]}],
  "scene": 0
})";

// Changes the first match. The text to replace must occur, because find would otherwise give npos
// and std::string::replace would throw std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(AssetLoading, ReadsGltfIntoOurFrame) {
    std::shared_ptr<Mesh> mesh = Mesh::FromGltf(kTriangleGltf, "Models/Tri.gltf");
    EXPECT_EQ(mesh->GetName(), "Tri");
    ASSERT_EQ(mesh->GetVertices().size(), 3u);
    // x is mirrored into the left-handed frame; the node's translation is baked in.
    EXPECT_EQ(mesh->GetVertices()[1], glm::vec3(-1, 0, 2));
    EXPECT_EQ(mesh->GetNormals()[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(mesh->GetSubMeshes().at(0).indices, (std::vector<uint32_t>{0, 1, 2}));
    // Mirroring swaps the ends of the x range: the accessor's 0 to 1 becomes -1 to 0, while z
    // moves from 0 to 2.
    EXPECT_EQ(mesh->GetBoundsMin(), glm::vec3(-1, 0, 2));
    EXPECT_EQ(mesh->GetBoundsMax(), glm::vec3(0, 1, 2));
    EXPECT_TRUE(mesh->GetColors().empty());

    // Our winding agrees with the normals that glTF gave.
    Mesh copy(*mesh);
    copy.RecalculateNormals();
    EXPECT_NEAR(glm::distance(copy.GetNormals()[0], glm::vec3(0, 0, 1)), 0, 1e-6f);
}

TEST(AssetLoading, MalformedModelsAndImagesNameTheFile) {
    // Each entry breaks one thing. The binary header announces 255 bytes in a string of 12, whose
    // length is passed because it holds zero bytes. The shifted index accessor needs 2 + 3 * 2 = 8
    // bytes of a 6-byte view. A buffer of 20 bytes cannot hold the first view of 36.
    const std::vector<std::pair<const char*, std::string>> models{
        {"not JSON", "{ this is not a model"},
        {"truncated binary", std::string("glTF\x02\0\0\0\xff\0\0\0", 12)},
        {"index past the vertices", Replace(kTriangleGltf, "\"count\": 3, \"type\": \"SCALAR\"",
                                            "\"count\": 3, \"type\": \"SCALAR\", \"byteOffset\": 2")},
        {"buffer too short", Replace(kTriangleGltf, "\"byteLength\": 80", "\"byteLength\": 20")},
        {"external buffer", Replace(kTriangleGltf, "data:application/octet-stream;base64,", "../../etc/")},
    };
    for (const auto& [what, bytes] : models) {
        try {
            Mesh::FromGltf(bytes, "Models/Broken.glb");
            // ADD_FAILURE records the miss without throwing, so the remaining models are still
            // tried.
            ADD_FAILURE() << "accepted a model with " << what;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("Models/Broken.glb"), std::string::npos) << what;
        }
    }
    Texture image(2, 1);
    image.SetPixel(1, 0, {10, 20, 30, 255});
    const std::string png = image.EncodeToPng();
    // Half a PNG, the signature of another format and no bytes at all.
    for (const std::string& bytes : {png.substr(0, png.size() / 2), std::string("GIF89a"), std::string()}) {
        EXPECT_THROW(
            {
                try {
                    Texture::FromImage(bytes, "Icons/Broken.png");
                } catch (const std::runtime_error& error) {
                    EXPECT_NE(std::string(error.what()).find("Icons/Broken.png"), std::string::npos);
                    // Rethrown so that EXPECT_THROW sees it; the inner catch exists to look at the
                    // message.
                    throw;
                }
            },
            std::runtime_error);
    }
}

TEST(AssetLoading, ImagesRoundTripThroughPngWithRowsFromTheBottom) {
    Texture image(3, 2);
    // The two marked pixels lie in opposite corners, so a flip of rows or columns on the way would
    // show.
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(2, 1, {0, 0, 255, 128});
    std::shared_ptr<Texture> back = Texture::FromImage(image.EncodeToPng(), "Icons/Dot.png");
    EXPECT_EQ(back->GetName(), "Dot");
    ASSERT_EQ(back->GetWidth(), 3);
    EXPECT_EQ(back->GetPixels(), image.GetPixels());

    // LoadImage reports failure by its result instead of throwing, and leaves the texture empty
    // and fit for another try.
    Texture downloaded;
    EXPECT_FALSE(downloaded.LoadImage("<html>not found</html>"));
    EXPECT_EQ(downloaded.GetWidth(), 0);
    EXPECT_TRUE(downloaded.LoadImage(image.EncodeToPng()));
    EXPECT_EQ(downloaded.GetPixel(2, 1), glm::u8vec4(0, 0, 255, 128));
}

TEST(AssetLoading, ABadFileGivesNoAssetAndTheGameGoesOn) {
    // The process id keeps test runs that overlap out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("rr-render-{}", ::getpid());
    std::filesystem::create_directories(folder / "Models");
    std::ofstream(folder / "Models" / "Tri.gltf") << kTriangleGltf;
    std::ofstream(folder / "Models" / "Broken.glb") << "glTF garbage";
    std::ofstream(folder / "Models" / "Paint.json") << R"({"shader": "Lit", "texture": "Models/Missing.png"})";

    test::TestWorld::Options options;
    options.contentFolder = folder.string();
    test::TestWorld world(options);
    Resources& resources = world->GetResources();
    EXPECT_EQ(resources.Load<Mesh>("Models/Broken.glb"), nullptr);
    std::shared_ptr<Mesh> good = resources.Load<Mesh>("Models/Tri.gltf");
    ASSERT_NE(good, nullptr);
    // The same pointer comes back, so a second load shares the first mesh.
    EXPECT_EQ(resources.Load<Mesh>("Models/Tri.gltf"), good);
    for (const char* spelling : {"./Models/Tri.gltf", "Models//Tri.gltf", "Models\\Tri.gltf"}) {
        EXPECT_EQ(resources.Load<Mesh>(spelling), good) << spelling << " is the same file, loaded once";
    }
    // A path with .. is refused even where it would resolve to a file inside the folder.
    EXPECT_EQ(resources.Load<Mesh>("Models/../Models/Tri.gltf"), nullptr) << "still refused";
    std::shared_ptr<Material> paint = resources.Load<Material>("Models/Paint.json");
    ASSERT_NE(paint, nullptr) << "a missing texture leaves the material without one";
    EXPECT_EQ(paint->GetMainTexture(), nullptr);
    // A frame still runs after the failed loads.
    world.Step();
    std::filesystem::remove_all(folder);
}

}  // namespace
