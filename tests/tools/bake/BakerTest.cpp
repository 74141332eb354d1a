/*
 * Runs the baker over small trees of YAML, text, JSON and font files, and once over the game's own
 * content, then checks the report, the files written and what the engine's loader makes of them.
 * Several tests bake the same tree more than once, changing sources in between, so their expected
 * counts depend on the order of the steps. Cases with faults look for part of a message and for
 * the absence of an output file.
 */
#include "bake/Baker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"
#include "tools/bake/BakeTree.h"

using namespace engine;
using test::BakeLabel;
using test::BakeProbe;
using test::BakeTree;

namespace {

// A window that screens start from, a button that they place, and a screen that does both.
void WriteMenu(const BakeTree& tree) {
    // The reference to Content is made here, in the base, so a screen that starts from this file
    // has to end up pointing at its own copy of Content.
    tree.Write("Templates/Window.yaml", R"(objects:
  - name: Window
    components:
      BakeProbe: {m_Count: 1, m_Target: Content}
    children:
      - name: Content
)");
    // Placed twice by the menu, which makes two objects named Icon there.
    tree.Write("Templates/Button.yaml", R"(objects:
  - name: Button
    components:
      BakeLabel: {m_Text: BUTTON}
    children:
      - name: Icon
        rotation: [0, 90, 0]
)");
    // Override keys are object paths inside the base, and the children given for Window/Content
    // are the ones that the references above them name. The path Play/Icon is needed because Quit
    // has an Icon too. Play changes its copy directly, while Quit reaches into its copy with an
    // override of its own, so both ways of altering a placed template are covered.
    tree.Write("Screens/Menu.yaml", R"(base: Templates/Window.yaml
override:
  Window:
    components:
      BakeProbe:
        m_Mood: Angry
        m_Targets: [Play, Play/Icon]
        m_Steps: [{m_Height: 2, m_Marker: Quit}]
        m_Prefab: Templates/Button.yaml
        m_Notes: Notes/menu.txt
  Window/Content:
    children:
      - base: Templates/Button.yaml
        name: Play
        position: [0, 10, 0]
        scale: 2
        components:
          BakeLabel: {m_Text: PLAY}
      - base: Templates/Button.yaml
        name: Quit
        override:
          Icon: {active: false}
)");
    tree.Write("Notes/menu.txt", "the main menu");
    tree.Write("Scenes/Landing.yaml", "objects:\n  - name: Landing\n");
    // The scene list is baked as well and depends on the files that it names, so a change to the
    // menu also reaches it.
    tree.Write("scenes.yaml", "scenes: [Scenes/Landing.yaml, Screens/Menu.yaml]\n");
}

TEST(Baker, BakesBasesTemplatesAndReferencesIntoFilesThatTheSceneLoaderReads) {
    BakeTree tree;
    WriteMenu(tree);
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    // Two templates, the menu, the note, the landing scene and the scene list.
    EXPECT_EQ(report.baked, 6);

    // Naming the folder here keeps the world from falling back to RR_CONTENT_DIR, so it reads what
    // was just baked.
    test::TestWorld world({.contentFolder = tree.Out().string()});
    SceneLoader loader(*world);
    std::vector<Ref<SceneObject>> roots;
    ASSERT_TRUE(loader.LoadFile("Screens/Menu.json", roots)) << loader.Errors();
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& window = *roots[0];
    SceneObject* content = window.FindChild("Content");
    ASSERT_NE(content, nullptr);
    SceneObject* play = content->FindChild("Play");
    SceneObject* quit = content->FindChild("Quit");
    // Checked before the references are compared, since a null Play would crash the lines that
    // follow.
    ASSERT_TRUE(play && quit);

    const auto* probe = window.FindComponent<BakeProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_Count, 1) << "kept from the base";
    EXPECT_EQ(probe->m_Mood, test::ProbeMood::Angry);
    EXPECT_EQ(probe->m_Target.Get(), &content->GetTransform()) << "a reference made in the base survives the copy";
    ASSERT_EQ(probe->m_Targets.size(), 2u);
    EXPECT_EQ(probe->m_Targets[0].Get(), play);
    // Play's own Icon, not the one of the same name below Quit.
    EXPECT_EQ(probe->m_Targets[1].Get(), play->FindChild("Icon"));
    ASSERT_EQ(probe->m_Steps.size(), 1u);
    EXPECT_EQ(probe->m_Steps[0].m_Marker.Get(), quit) << "a reference inside a nested record";
    ASSERT_TRUE(probe->m_Prefab);
    EXPECT_EQ(probe->m_Prefab->GetName(), "Button");
    // The field names a template file rather than an object of the screen, so it must hold the
    // template itself and not a placed copy.
    EXPECT_TRUE(probe->m_Prefab->IsTemplate());
    ASSERT_TRUE(probe->m_Notes);
    EXPECT_EQ(probe->m_Notes->Text(), "the main menu");

    EXPECT_EQ(play->FindComponent<BakeLabel>()->m_Text, "PLAY");
    // Quit sets no text and keeps the template's, which also shows that Play's override did not
    // leak into the other copy.
    EXPECT_EQ(quit->FindComponent<BakeLabel>()->m_Text, "BUTTON");
    EXPECT_EQ(play->GetTransform().GetLocalPosition(), glm::vec3(0, 10, 0));
    EXPECT_EQ(play->GetTransform().GetLocalScale(), glm::vec3(2));
    EXPECT_TRUE(play->FindChild("Icon")->IsActiveSelf());
    EXPECT_FALSE(quit->FindChild("Icon")->IsActiveSelf());
    const glm::quat turned = play->FindChild("Icon")->GetTransform().GetLocalRotation();
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
    // near -1; the absolute value accepts both.
    EXPECT_GT(std::abs(glm::dot(turned, Quaternions::Euler(0, 90, 0))), Quaternions::kSameRotationDot);

    // Comparing parsed values ignores spacing. The paths in the list must have changed from .yaml
    // to .json, since the loader is given them as they stand.
    EXPECT_EQ(Json::Parse(tree.Read("scenes.json")),
              Json::Parse(R"({"scenes": ["Scenes/Landing.json", "Screens/Menu.json"]})"));
    EXPECT_EQ(tree.Read("Notes/menu.txt"), "the main menu");
}

TEST(Baker, TheGamesOwnContentBakesAndEverySceneInItsListLoads) {
    const char* sourceFolder = std::getenv("RR_SOURCE_DIR");
    // Has to stop the test here: building a path from a null pointer is undefined.
    ASSERT_NE(sourceFolder, nullptr) << "the test runner names the source folder";
    // Only the out folder of this tree is used; the sources come from the game's content folder.
    const BakeTree tree;
    const bake::BakeReport report = bake::Baker::Run({std::filesystem::path(sourceFolder) / "content", tree.Out()});
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    test::TestWorld world({.contentFolder = tree.Out().string()});
    const std::optional<Json> list = Json::Parse(tree.Read("scenes.json"));
    ASSERT_TRUE(list);
    ASSERT_GE((*list)["scenes"].Size(), 2u);
    for (const Json& scene : (*list)["scenes"].AsArray()) {
        // A new loader for each scene keeps the errors of one from showing up in the message of
        // the next.
        SceneLoader loader(*world);
        std::vector<Ref<SceneObject>> roots;
        EXPECT_TRUE(loader.LoadFile(scene.AsString(), roots)) << loader.Errors();
        EXPECT_FALSE(roots.empty()) << scene.AsString();
    }
}

TEST(Baker, AnUnchangedTreeBakesNothingAndAChangeBakesWhatReadsIt) {
    BakeTree tree;
    WriteMenu(tree);
    ASSERT_TRUE(tree.Bake().Succeeded());

    bake::BakeReport again = tree.Bake();
    // Same sources and same baker identity, so all six files count as up to date.
    EXPECT_EQ(again.baked, 0);
    EXPECT_EQ(again.upToDate, 6);

    // Drops the icon's rotation as well as changing the text. Only files that read this template,
    // directly or through another file, should bake again.
    tree.Write("Templates/Button.yaml", R"(objects:
  - name: Button
    components:
      BakeLabel: {m_Text: PRESS}
    children: [{name: Icon}]
)");
    again = tree.Bake();
    ASSERT_TRUE(again.Succeeded()) << BakeTree::Faults(again);
    EXPECT_EQ(again.baked, 3) << "the button, the menu that places it, and the scene list that names the menu";
    // The new text can only arrive through Quit, because Play overrides its label with PLAY.
    EXPECT_NE(tree.Read("Screens/Menu.json").find("PRESS"), std::string::npos);

    // The note and the reference to it go together: a menu that still named the deleted note would
    // point at a missing file.
    tree.Remove("Notes/menu.txt");
    tree.Write("Screens/Menu.yaml", "objects:\n  - name: Menu\n");
    again = tree.Bake();
    ASSERT_TRUE(again.Succeeded()) << BakeTree::Faults(again);
    EXPECT_EQ(again.baked, 2) << "the menu and the scene list";
    // The output of a deleted source is cleared by the bake itself, and counted apart from the
    // files baked.
    EXPECT_EQ(again.removed, 1);
    EXPECT_FALSE(tree.Baked("Notes/menu.txt"));

    // The five files left after the note is gone. A different identity makes all of them bake
    // again although no source has changed.
    EXPECT_EQ(tree.Bake("a rebuilt baker").baked, 5) << "new code may read the same content differently";

    tree.Write("Notes/extra.txt", "gone soon");
    ASSERT_TRUE(tree.Bake("a rebuilt baker").Succeeded());
    tree.Remove("Notes/extra.txt");
    // The identity changes in the same step as the deletion, so the record of what earlier bakes
    // wrote has to outlive the change of baker; otherwise the orphaned output would stay.
    again = tree.Bake("rebuilt again");
    EXPECT_EQ(again.removed, 1) << "a new baker still clears what a deleted source left";
    EXPECT_FALSE(tree.Baked("Notes/extra.txt"));
}

TEST(Baker, AFileWithAFaultLeavesNoStaleOutputAndBakesOnceMended) {
    BakeTree tree;
    WriteMenu(tree);
    ASSERT_TRUE(tree.Bake().Succeeded());

    // The component name is misspelt, so the template cannot bake. An earlier good bake has left
    // output for it and for the files that depend on it.
    tree.Write("Templates/Button.yaml", "objects:\n  - name: Button\n    components: {BakeLable: {}}\n");
    const bake::BakeReport broken = tree.Bake();
    EXPECT_FALSE(broken.Succeeded());
    EXPECT_EQ(broken.failed, 3) << "the button, and the menu and scene list that cannot bake without it";
    EXPECT_FALSE(tree.Baked("Templates/Button.json"));
    EXPECT_FALSE(tree.Baked("Screens/Menu.json"));
    // The window does not read the button, so its output survives the failed bake.
    EXPECT_TRUE(tree.Baked("Templates/Window.json"));

    // These are the very texts of the first bake, yet the outputs deleted meanwhile must come
    // back, so matching the last good content is not enough to skip a file.
    WriteMenu(tree);
    const bake::BakeReport mended = tree.Bake();
    EXPECT_TRUE(mended.Succeeded()) << BakeTree::Faults(mended);
    EXPECT_TRUE(tree.Baked("Screens/Menu.json"));
}

TEST(Baker, DataFilesKeepTheirValuesExactly) {
    BakeTree tree;
    // Each key tries one way in which a YAML reader may change a value: a whole number that turns
    // into a fraction or the reverse, a bare word taken for a boolean, a quoted digit taken for a
    // number.
    tree.Write("Strings/en.yaml", R"(title: RUMBLE RUN
count: 3
ratio: 0.5
big: 1e3
answer: no
quoted: '3'
flag: true
none: ~
list: [1, 2.0, "x"]
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    const std::optional<Json> data = Json::Parse(tree.Read("Strings/en.json"));
    ASSERT_TRUE(data);
    EXPECT_TRUE((*data)["count"].IsInt());
    EXPECT_TRUE((*data)["ratio"].IsDouble());
    // The exponent makes it a fraction type even though 1e3 is a whole number; 2.0 in the list
    // keeps its type in the same way.
    EXPECT_TRUE((*data)["big"].IsDouble());
    EXPECT_EQ((*data)["answer"].AsString(), "no") << "only true and false are booleans";
    EXPECT_EQ((*data)["quoted"].AsString(), "3");
    EXPECT_EQ((*data)["flag"], Json(true));
    EXPECT_TRUE((*data)["none"].IsNull());
    EXPECT_TRUE((*data)["list"][0].IsInt());
    EXPECT_TRUE((*data)["list"][1].IsDouble());
    // The dump opens with a brace and a quote at positions 0 and 1, so the first key starts at 2.
    EXPECT_EQ(data->Dump().find("title"), 2u) << "keys keep their order";
}

TEST(Baker, MaterialsStartFromABaseAndAreReadByTheMaterialLoader) {
    BakeTree tree;
    tree.Write("Materials/Toy.yaml", "color: [1, 1, 1]\nfloats: {_Glossiness: 0.2, _Rim: 1}\nqueue: 2000\n");
    tree.Write("Materials/Gold.yaml", "base: Materials/Toy.yaml\ncolor: [1, 0.8, 0, 1]\nfloats: {_Rim: 2}\n");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    // The colour is replaced as a whole and the floats are merged key by key: _Rim becomes 2,
    // _Glossiness keeps the base's 0.2, and the queue is inherited untouched.
    EXPECT_EQ(Json::Parse(tree.Read("Materials/Gold.json")),
              Json::Parse(R"({"color": [1, 0.8, 0, 1], "floats": {"_Glossiness": 0.2, "_Rim": 2}, "queue": 2000})"));

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"base: Materials/Toy.yaml\ncolor: [1, 0.8]\n", "Materials/Gold.yaml:2: color needs 3 or 4 numbers"},
        {"floats:\n  _Rim: 1\n  _Shine: bright\n", "Materials/Gold.yaml:3: _Shine needs a number"},
        {"texture: Textures/Nope.png\n", "Materials/Gold.yaml:1: no content file \"Textures/Nope.png\""},
        {"colour: [1, 1, 1]\n", "Materials/Gold.yaml:1: unknown material key \"colour\""},
    };
    for (const Case& c : cases) {
        // Overwrites the material in the same tree, so Toy.yaml stays there for the case that
        // starts from it.
        tree.Write("Materials/Gold.yaml", c.text);
        const bake::BakeReport broken = tree.Bake();
        EXPECT_NE(BakeTree::Faults(broken).find(c.expected), std::string::npos)
            << "expected \"" << c.expected << "\" in\n"
            << BakeTree::Faults(broken);
        // Before the first case there was a good Gold.json, so this also checks that a failed bake
        // takes the old output away.
        EXPECT_FALSE(tree.Baked("Materials/Gold.json"));
    }
}

// Each broken file stops the bake with its file, line and field.
TEST(Baker, AFaultNamesFileLineAndField) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown type", "Screens/Bad.yaml", "objects:\n  - name: Root\n    components:\n      BakeProbr: {}\n",
         "Screens/Bad.yaml:4: unknown component type \"BakeProbr\""},
        {"unknown field", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe:\n"
         "        m_Count: 2\n        m_Cuont: 1\n",
         "Screens/Bad.yaml:6: BakeProbe has no field \"m_Cuont\""},
        {"unknown field of a nested record", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe:\n        m_Steps:\n          - {m_Heigth: 1}\n",
         "Screens/Bad.yaml:6: ProbeStep has no field \"m_Heigth\""},
        {"unknown enum value", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe:\n        m_Mood: Angri\n",
         "Screens/Bad.yaml:5: Root.BakeProbe.m_Mood: unknown value \"Angri\""},
        {"a value of the wrong kind", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe: {m_Count: 1.5}\n",
         "Screens/Bad.yaml:4: Root.BakeProbe.m_Count: expected a whole number"},
        {"reference to no object", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe:\n        m_Target: Nowhere\n",
         "Screens/Bad.yaml:5: no object \"Nowhere\" in Screens/Bad.yaml"},
        {"reference to two objects", "Screens/Bad.yaml",
         "objects:\n  - name: A\n    children: [{name: Dot}]\n  - name: B\n    children: [{name: Dot}]\n"
         "  - name: Root\n    components: {BakeProbe: {m_Targets: [A, Dot]}}\n",
         "Screens/Bad.yaml:7: \"Dot\" matches 2 objects"},
        {"reference to a missing template", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components: {BakeProbe: {m_Prefab: Templates/Nope.yaml}}\n",
         "Screens/Bad.yaml:3: no template file \"Templates/Nope.yaml\""},
        {"reference to a missing component", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components: {BakeProbe: {m_Target: 'Root:BakeLabel'}}\n",
         "Screens/Bad.yaml:3: \"Root\" has no component BakeLabel"},
        {"missing base", "Screens/Bad.yaml", "objects:\n  - name: Root\n  - base: Templates/Nope.yaml\n",
         "Screens/Bad.yaml:3: no object file \"Templates/Nope.yaml\" to start from"},
        {"override of a missing object", "Screens/Bad.yaml",
         "base: Templates/Window.yaml\noverride:\n  Window/Contnet: {active: false}\n",
         "Screens/Bad.yaml:3: override of \"Window/Contnet\": Templates/Window.yaml has no such object"},
        {"misspelt object key", "Screens/Bad.yaml", "objects:\n  - name: Root\n    positon: [1, 2, 3]\n",
         "Screens/Bad.yaml:3: unknown object key \"positon\""},
        {"misspelt file key", "Screens/Bad.yaml", "object:\n  - name: Root\n",
         "Screens/Bad.yaml:1: unknown key \"object\""},
        {"a key given twice", "Screens/Bad.yaml",
         "objects:\n  - name: Root\n    components:\n      BakeProbe: {m_Count: 1, m_Count: 2}\n",
         "Screens/Bad.yaml:4: the key \"m_Count\" is given twice"},
        {"bad rotation", "Screens/Bad.yaml", "objects:\n  - name: Root\n    rotation: [0, 90]\n",
         "Screens/Bad.yaml:3: rotation is [x, y, z] in degrees"},
        {"a base that starts from this file", "Templates/Loop.yaml", "base: Templates/Loop.yaml\n",
         "Templates/Loop.yaml:1: Templates/Loop.yaml starts from this file again"},
        {"a scene that is no object file", "scenes.yaml", "scenes:\n  - Scenes/Nope.yaml\n",
         "scenes.yaml:2: no object file \"Scenes/Nope.yaml\""},
        {"a YAML syntax fault", "Strings/en.yaml", "title: [unclosed\nnext: 1\n", "Strings/en.yaml:"},
        {"a number too large to keep", "Strings/en.yaml", "a: 1\nb: 99999999999999999999\n",
         "Strings/en.yaml:2: 99999999999999999999 does not fit a 64-bit whole number"},
    };
    for (const Case& c : cases) {
        BakeTree tree;
        // The override case starts from this file and needs it to be good, so that the misspelt
        // path is the only fault.
        tree.Write("Templates/Window.yaml", "objects:\n  - name: Window\n    children: [{name: Content}]\n");
        tree.Write(c.file, c.text);
        const bake::BakeReport report = tree.Bake();
        // Ends the whole test at the first case that bakes without a fault, whereas the checks
        // below let the remaining cases run.
        ASSERT_FALSE(report.Succeeded()) << c.what;
        EXPECT_NE(BakeTree::Faults(report).find(c.expected), std::string::npos)
            << c.what << ": expected \"" << c.expected << "\" in\n"
            << BakeTree::Faults(report);
        // Swaps the last extension, so Screens/Bad.yaml is looked for as Screens/Bad.json.
        const std::string output = std::string(c.file).substr(0, std::string(c.file).rfind('.')) + ".json";
        EXPECT_FALSE(tree.Baked(output)) << c.what;
    }
}

}  // namespace

TEST(Baker, ASystemFileIsCopiedUnderItsOwnNameAndAMissingOneStopsItsFile) {
    BakeTree tree;
    // Beside the content folder rather than in it, so the baker can reach the font only through
    // the path in the .system file. It still lies under the tree's root and is deleted with it.
    const std::filesystem::path packaged = tree.Out().parent_path() / "packaged-font.ttf";
    {
        std::ofstream file(packaged, std::ios::binary);
        // The length must be given: 6 letters, a zero byte and 8 more characters make 15, and
        // without it the string would end at the zero. The zero byte shows up a copy that treats
        // the font as text.
        file << std::string("glyphs\0and more", 15);
    }
    // The file holds just a path, and the line break after it must not become part of the name.
    tree.Write("Fonts/Other.ttf.system", packaged.string() + "\n");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    EXPECT_EQ(tree.Read("Fonts/Other.ttf"), std::string("glyphs\0and more", 15)) << "copied byte for byte";
    // The .system file is only an instruction; the output takes its name without that ending.
    EXPECT_FALSE(tree.Baked("Fonts/Other.ttf.system"));

    // The first bake has left a good copy, which must not outlive a source that can no longer be
    // read.
    tree.Write("Fonts/Other.ttf.system", "/no/such/package/font.ttf\n");
    const bake::BakeReport broken = tree.Bake();
    EXPECT_FALSE(broken.Succeeded());
    EXPECT_NE(BakeTree::Faults(broken).find(
                  "Fonts/Other.ttf.system:1: cannot read the system file \"/no/such/package/font.ttf\""),
              std::string::npos)
        << BakeTree::Faults(broken);
    EXPECT_FALSE(tree.Baked("Fonts/Other.ttf")) << "no stale copy is left";
}

// A label's font is a JSON chain of font files; the baker loads it back to check the label, so every file of the
// chain must be copied before the label's file bakes, in a bake from nothing too.
TEST(Baker, AFontChainIsCopiedBeforeTheLabelsThatNameIt) {
    BakeTree tree;
    // Both fonts are read from the machine's own font folders, so the test needs them installed at
    // these paths.
    tree.Write("Fonts/Face.otf.system", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf\n");
    tree.Write("Fonts/Other.ttf.system", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\n");
    tree.Write("Fonts/Other.json", R"({"file": "Fonts/Other.ttf"})");
    // The label names only this file, and the rest follows from it: Chain.json leads to Face.otf
    // and to Other.json, which leads to Other.ttf. All four must be in the out folder before the
    // title is checked.
    tree.Write("Fonts/Chain.json", R"({"file": "Fonts/Face.otf", "fallback": "Fonts/Other.json"})");
    tree.Write("Templates/Title.yaml",
               "objects:\n  - name: Title\n    components:\n"
               "      Label: {m_Font: Fonts/Chain.json, m_Text: Привет}\n");
    // The tree is new and this is its only bake, so no output of an earlier run can make up for a
    // wrong order.
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    EXPECT_TRUE(tree.Baked("Templates/Title.json"));
}
