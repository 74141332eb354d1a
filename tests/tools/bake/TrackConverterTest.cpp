/*
 * Writes a small tree of authored YAML track content, bakes it, and checks either the files that
 * come out or the faults that stop the bake. Small builders make the text of pieces and layers,
 * and both tests start from the same valid two-theme tree. The first test reads the baked indexes
 * as text, then loads matrices, a piece and a layer through a world whose content folder is the
 * bake's output. The second adds one bad file per case and expects a fault that names the place
 * and the problem, with no core index left behind.
 */
#include "bake/TrackConverter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "tools/bake/BakeTree.h"
#include "track/layer/TrackLayer.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/piece/StaticTrack.h"
#include "trackobjects/base/TrackObjectData.h"

using test::BakeTree;

namespace {

// A reference is written as the path of its file, a colon and a type name; the file here is the
// first one that WriteThemes writes.
constexpr const char* kStraight = "Track/Core/Refs/Straight.ref.yaml:StaticTrackRef";

// The doubled braces are fmt's escape for a single one, so StaticTrack gets a YAML map in braces
// on one line.
std::string Piece(const char* name, const char* reference, int categories) {
    return fmt::format(
        "objects:\n  - name: {}\n    components:\n      StaticTrack: {{m_RefTrack: {}, categories: {}}}\n", name,
        reference, categories);
}

/// A layer on a reference with one rock at `z` on the alignment spline, `x` to the side.
std::string Layer(const char* reference, float z, float x = 0, const char* extra = "") {
    return fmt::format(R"(objects:
  - name: Layer
    components:
      TrackLayer:
        m_RefTrack: {}
        configurations: [{{name: All, minSpeed: 0, maxSpeed: 100, mirrorable: false}}]{}
    children:
      - name: Track Objects
        children:
          - name: Rock
            position: [{}, 0, {}]
            components:
              TrackObjectData: {{m_ModelTemplatePath: Templates/Rock.model.template, m_SplineName: "Align I:A O:A"}}
)",
                       reference, extra, x, z);
}

/// Two themes: the core one with two references, a piece on each, a rock and layers of three kinds; the day with a
/// decoration layer of its own and its own rock.
void WriteThemes(const BakeTree& tree) {
    tree.Write("Track/Core/Refs/Straight.ref.yaml", "reference: {length: 60, lanes: 3, spacing: 3}\n");
    tree.Write("Track/Core/Refs/Bridge.ref.yaml", "reference: {length: 30}\n");
    tree.Write("Track/Core/Pieces/Street.template.yaml", Piece("Street", kStraight, 2));
    // The second reference needs a piece of its own, or the Deck layer below would fit no piece
    // and the bake would fail.
    tree.Write("Track/Core/Pieces/Bridge.template.yaml",
               Piece("Bridge", "Track/Core/Refs/Bridge.ref.yaml:StaticTrackRef", 4));
    const char* rock = "objects:\n  - name: Rock\n    components:\n      TrackObjectModel: {}\n";
    tree.Write("Track/Core/Templates/Rock.model.template.yaml", rock);
    tree.Write("Track/Day/Templates/Rock.model.template.yaml", rock);
    tree.Write("Track/Core/Layers/Base/Road.layer.yaml", Layer(kStraight, 20));
    tree.Write("Track/Core/Layers/Base/Deck.layer.yaml", Layer("Track/Core/Refs/Bridge.ref.yaml:StaticTrackRef", 5));
    tree.Write("Track/Core/Layers/Lane/Rocks.layer.yaml", Layer(kStraight, 40, 3, "\n        categoryFlags: 1"));
    tree.Write("Track/Day/Layers/Decoration/Town.layer.yaml", Layer(kStraight, 10, -12));
}

// Splits at each newline and keeps what follows the last one, even if it is empty: "a\nb" gives
// two lines, "a\nb\n" gives three, and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Gives null if the template does not load. The local Ref is gone by the time the caller uses the
// pointer, so the callers count on the object outliving it.
template <class T>
T* LoadRoot(engine::World& world, const std::string& path) {
    engine::Ref<engine::SceneObject> root = world.GetResources().LoadTemplate(path);
    return root.Get() ? root->GetComponent<T>().Get() : nullptr;
}

TEST(TrackConverter, BakesThemeFoldersIntoIndexesMatricesAndPiecesReadyToRun) {
    const BakeTree tree;
    WriteThemes(tree);
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    // A count line, then every file of the theme by its path inside the theme, matrices included.
    const std::vector<std::string> core = Lines(tree.Read("Core/index"));
    ASSERT_FALSE(core.empty());
    // The count leaves out its own line, so an index of n files has n + 1 lines and no newline at
    // its end, which Lines would turn into one more entry.
    EXPECT_EQ(core[0], std::to_string(core.size() - 1));
    for (const char* file : {"Refs/Straight.ref", "Pieces/Street.template", "Templates/Rock.model.template",
                             "Layers/Lane/Rocks.layer", "Matrices/LaneItems.matrix", "Matrices/Boost.matrix",
                             "Matrices/BaseMesh.matrix", "Matrices/Decoration.matrix"}) {
        EXPECT_NE(std::find(core.begin(), core.end(), file), core.end()) << file;
        EXPECT_TRUE(tree.Baked(std::string("Core/") + file)) << file;
    }
    // Compared whole, so the order counts too: the authored files come first and the matrices
    // last. The day gets two matrices here where the core theme has four.
    EXPECT_EQ(Lines(tree.Read("Day/index")),
              (std::vector<std::string>{"4", "Layers/Decoration/Town.layer", "Templates/Rock.model.template",
                                        "Matrices/BaseMesh.matrix", "Matrices/Decoration.matrix"}));

    // Paths loaded from here on begin with the theme's folder, while the paths stored inside a
    // matrix are relative to a theme.
    test::TestWorld world({.contentFolder = tree.Out().string()});
    // One set of pieces per reference; each layer is on for the set of its own reference.
    auto* base = LoadRoot<game::TrackLayerMatrixData>(*world, "Day/Matrices/BaseMesh.matrix");
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->trackSets.size(), 2u);
    // The day has no pieces of its own, so both sets hold pieces of the core theme.
    EXPECT_EQ(base->trackSets[0].tracks, std::vector<std::string>{"Pieces/Bridge.template"});
    EXPECT_EQ(base->trackSets[1].tracks, std::vector<std::string>{"Pieces/Street.template"});
    ASSERT_EQ(base->layers.size(), 2u);  // the core theme's base layers serve the day
    EXPECT_EQ(base->layers[0].trackLayerPath, "Layers/Base/Deck.layer");
    // Entry i of `enabled` speaks for trackSets[i]. Deck is laid on the bridge reference, whose
    // piece is in set 0, and Road on the straight one in set 1, so the two rows mirror each other.
    EXPECT_EQ(base->layers[0].enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(base->layers[1].enabled, (std::vector<bool>{false, true}));
    auto* decoration = LoadRoot<game::TrackLayerMatrixData>(*world, "Day/Matrices/Decoration.matrix");
    ASSERT_NE(decoration, nullptr);
    ASSERT_EQ(decoration->layers.size(), 1u);
    EXPECT_EQ(decoration->layers[0].trackLayerPath, "Layers/Decoration/Town.layer");
    auto* lanes = LoadRoot<game::TrackLayerMatrixData>(*world, "Core/Matrices/LaneItems.matrix");
    ASSERT_NE(lanes, nullptr);
    ASSERT_EQ(lanes->layers.size(), 1u);
    // No layer of this kind was written, yet its matrix is baked and loads with an empty list.
    EXPECT_TRUE(LoadRoot<game::TrackLayerMatrixData>(*world, "Core/Matrices/Boost.matrix")->layers.empty());

    // The piece is tied to its reference and keeps its path on start.
    auto* piece = LoadRoot<game::StaticTrack>(*world, "Core/Pieces/Street.template");
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->initialized);
    ASSERT_NE(piece->reference(), nullptr);
    // The reference was written with three lanes, but they do not multiply its ends: it has one
    // input and one output.
    EXPECT_EQ(piece->reference()->inputs.size(), 1u);
    EXPECT_EQ(piece->reference()->outputs.size(), 1u);

    // The authoring view measured the rock from where it stands: its distance along the spline.
    auto* layer = LoadRoot<game::TrackLayer>(*world, "Core/Layers/Lane/Rocks.layer");
    ASSERT_NE(layer, nullptr);
    auto* rock = layer->trackObjects().GetSceneObject().FindComponentInChildren<game::TrackObjectData>(true);
    ASSERT_NE(rock, nullptr);
    // The rock stands 3 to the side, which must not count: the straight-line distance from the
    // origin would be about 40.11, outside the tolerance.
    EXPECT_NEAR(rock->layerSplineDist(), 40, 0.01f);
}

struct FaultCase {
    const char* name;
    const char* file;
    // Holds its own string because Layer returns a temporary; the other fields point at literals.
    std::string text;
    const char* where;    // file and line that the fault names
    const char* message;  // part of the fault's text
};

TEST(TrackConverter, BadTrackContentStopsTheBakeNamingFileLineAndField) {
    const std::vector<FaultCase> cases = {
        {"a layer on a reference that no piece stands on", "Track/Core/Layers/Base/Lost.layer.yaml",
         Layer("Track/Core/Refs/Spare.ref.yaml:StaticTrackRef", 5), "Track/Core/Layers/Base/Lost.layer.yaml:5",
         "TrackLayer.m_RefTrack: the layer fits no piece"},
        {"a misspelt field of a track object", "Track/Core/Layers/Base/Typo.layer.yaml",
         Layer(kStraight, 5, 0, "\n        configuratons: []"), "Track/Core/Layers/Base/Typo.layer.yaml:7",
         "TrackLayer has no field \"configuratons\""},
        {"an unknown key of a reference", "Track/Core/Refs/Odd.ref.yaml", "reference: {length: 30, lenes: 3}\n",
         "Track/Core/Refs/Odd.ref.yaml:1", "unknown key \"lenes\""},
    };
    for (const FaultCase& c : cases) {
        // A fresh tree for each case keeps one case's bad file, and any baked output, out of the
        // next.
        const BakeTree tree;
        WriteThemes(tree);
        // The reference exists but no piece uses it, so the first case fails for want of a piece
        // and not for a missing file.
        tree.Write("Track/Core/Refs/Spare.ref.yaml", "reference: {length: 30}\n");
        tree.Write(c.file, c.text);
        const bake::BakeReport report = tree.Bake();
        ASSERT_FALSE(report.Succeeded()) << c.name;
        const std::string faults = BakeTree::Faults(report);
        EXPECT_NE(faults.find(c.where), std::string::npos) << c.name << ": " << faults;
        EXPECT_NE(faults.find(c.message), std::string::npos) << c.name << ": " << faults;
        EXPECT_FALSE(tree.Baked("Core/index")) << c.name << ": a failed theme leaves no index";
    }
}

}  // namespace
