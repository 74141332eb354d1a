/*
 * Checks how scenes are read from JSON, written back, and swapped while the world runs. Loadable
 * has a field of each kind the loader must handle, SceneSwitcher asks for the next scene from
 * inside a frame, and the two diaries note which hooks ran. Tests that need real files write them
 * to a temporary folder, which becomes the world's content folder and is removed after the world
 * has ended. A scene that cannot be loaded leaves nothing half made, and the current one stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry };
// The names given here are the spellings used in the files: "Angry" is read as Mood::Angry, and
// "Sleepy" is refused.
DESCRIBE_ENUM(Mood, Calm, Angry);

class Loadable : public Component {
    DESCRIBED(Loadable);

public:
    int m_Count = 0;
    Mood m_Mood = Mood::Calm;
    glm::vec3 m_Offset{0};
    Ref<Transform> m_Target;
    // A reference to a component other than a transform, which is written with its type name when
    // it points into a template.
    Ref<Loadable> m_Peer;
    std::vector<std::string> m_Names;
};
DESCRIBE(Loadable, Component) {
    FIELD(m_Count);
    FIELD(m_Mood);
    FIELD(m_Offset);
    FIELD(m_Target);
    FIELD(m_Peer);
    FIELD(m_Names);
}

/// Asks for the next scene in its first frame, as the landing scene does.
class SceneSwitcher : public Component {
    DESCRIBED(SceneSwitcher);

public:
    void OnFrame() override {
        // Asks once, because the old scene has this one frame more and a second request would
        // start the load again.
        if (!m_Asked) World::Get().LoadScene("Next.json");
        m_Asked = true;
    }

private:
    bool m_Asked = false;
};
DESCRIBE(SceneSwitcher, Component) {}

/// Writes down its created and started hooks as they come.
class HookDiary : public Component {
    DESCRIBED(HookDiary);

public:
    // Static, so one list gathers the hooks of all diaries and outlives a world. A test has to
    // clear it before it counts on what it holds.
    static inline std::vector<std::string> s_Entries;
    void OnCreated() override { s_Entries.push_back(GetSceneObject().GetName() + " created"); }
    void OnStarted() override { s_Entries.push_back(GetSceneObject().GetName() + " started"); }
};
DESCRIBE(HookDiary, Component) {}

/// Writes down whose frame hook ran, in the order they run.
class FrameDiary : public Component {
    DESCRIBED(FrameDiary);

public:
    static inline std::vector<std::string> s_Entries;
    void OnFrame() override { s_Entries.push_back(GetSceneObject().GetName()); }
};
DESCRIBE(FrameDiary, Component) {}

// Text that does not parse fails the test but still gives back an empty Json, so the caller can go
// on without touching an empty optional.
Json Parse(std::string_view text) {
    std::optional<Json> json = Json::Parse(text);
    EXPECT_TRUE(json) << text;
    return json.value_or(Json());
}

TEST(SceneLoader, ReadsObjectsComponentsFieldsAndReferencesAndWritesThemBack) {
    test::TestWorld world;
    // The component refers to id 3 before the child with that id appears, so references can be
    // filled in only when the objects are known.
    const Json document = Parse(R"({"objects": [{"name": "Root", "id": 1, "position": [1, 2, 3],
        "components": [{"type": "Loadable", "id": 2, "fields": {"m_Count": 4, "m_Mood": "Angry",
            "m_Offset": [0, 1, 0], "m_Target": {"ref": 3}, "m_Names": ["a", "b"]}}],
        "children": [{"name": "Child", "id": 3, "active": false, "tag": "Player", "layer": 8}]}]})");
    SceneLoader loader(*world);
    std::vector<Ref<SceneObject>> roots;
    ASSERT_TRUE(loader.LoadJson(document, "Test.json", roots)) << loader.Errors();
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& root = *roots[0];
    // What the loader hands back are templates, not objects at work in the world.
    EXPECT_TRUE(root.IsTemplate());
    auto* loadable = root.FindComponent<Loadable>();
    ASSERT_NE(loadable, nullptr);
    EXPECT_EQ(loadable->m_Count, 4);
    EXPECT_EQ(loadable->m_Mood, Mood::Angry);
    // Id 3 belongs to the child object while the field wants a Transform, so the loader supplies
    // that object's transform.
    EXPECT_EQ(loadable->m_Target.Get(), &root.FindChild("Child")->GetTransform());
    EXPECT_EQ(loadable->m_Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(root.FindChild("Child")->GetLayer(), 8);

    const Json saved = SceneLoader::Save({&root});
    std::vector<Ref<SceneObject>> again;
    ASSERT_TRUE(loader.LoadJson(saved, "Saved.json", again)) << loader.Errors();
    // Compares the saved form with the saved form of what was read from it, so anything lost or
    // changed on the way in or out shows up.
    EXPECT_EQ(SceneLoader::Save({again[0].Get()}), saved);
}

TEST(SceneLoader, WritesAComponentOfATemplateAsTheTemplateAndItsType) {
    // The process id in the name keeps test runs that go on side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Lamp.json") << R"({"objects": [{"name": "Lamp", "components": [{"type": "Loadable"}]}]})";
    {
        test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
        Ref<SceneObject> lamp = world->GetResources().LoadTemplate("Lamp.json");
        ASSERT_TRUE(lamp);
        Loadable& user = *SceneObject::Create("User")->AddComponent<Loadable>();
        user.m_Peer = lamp->GetComponent<Loadable>();
        user.m_Target = Ref<Transform>(&lamp->GetTransform());
        const Json saved = SceneLoader::Save({&user.GetSceneObject()});
        const Json& fields = *saved.Find("objects")->AsArray()[0].Find("components")->AsArray()[0].Find("fields");
        // The component is found by its type inside the template file. The transform below needs
        // no type, as the file name is enough.
        EXPECT_EQ(fields.Find("m_Peer")->Dump(), R"({"asset":"Lamp.json","component":"Loadable"})");
        EXPECT_EQ(fields.Find("m_Target")->Dump(), R"({"asset":"Lamp.json"})");

        SceneLoader loader(*world);
        std::vector<Ref<SceneObject>> again;
        ASSERT_TRUE(loader.LoadJson(saved, "User.json", again)) << loader.Errors();
        // The same component as in the template already loaded, not a second copy of it.
        EXPECT_EQ(again[0]->GetComponent<Loadable>()->m_Peer.Get(), lamp->GetComponent<Loadable>().Get());
    }
    std::filesystem::remove_all(folder);
}

TEST(SceneLoader, NamesTheFileAndThePlaceOfEveryFaultAndMakesNothing) {
    test::TestWorld world;
    const size_t before = world->LiveReferents();
    // Four faults in one component and an unknown type beside it. The loader must go on after each
    // of them, as the messages of all five are looked for below.
    const Json document = Parse(R"({"objects": [{"name": "Root", "components": [
        {"type": "Loadable", "fields": {"m_Count": "three", "m_Colour": 1, "m_Mood": "Sleepy",
                                        "m_Target": {"ref": 99}}},
        {"type": "NoSuchThing"}]}]})");
    SceneLoader loader(*world);
    std::vector<Ref<SceneObject>> roots;
    EXPECT_FALSE(loader.LoadJson(document, "Broken.json", roots));
    EXPECT_TRUE(roots.empty());
    // The objects made before the faults were found are gone again, Root among them.
    EXPECT_EQ(world->LiveReferents(), before);
    const std::string& errors = loader.Errors();
    for (const char* expected :
         {"Broken.json: Root.Loadable.m_Count: expected a whole number", "Loadable has no field \"m_Colour\"",
          "Root.Loadable.m_Mood: unknown value", "Root.Loadable.m_Target: no object or component has id 99",
          "unknown component type \"NoSuchThing\""}) {
        EXPECT_NE(errors.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << errors;
    }
}

// The frame that asks for the next scene is still drawn and shown with the old one, so that a splash stays on the
// screen while the next scene loads; the new scene is in place for the frame after.
TEST(SceneLoader, TheNextSceneArrivesAfterTheFrameThatAskedForIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-next-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Next.json") << R"({"objects": [{"name": "Arrived"}]})";
    {
        test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
        Ref<SceneObject> splash = SceneObject::Create("Splash");
        splash->AddComponent<SceneSwitcher>();
        // The switcher asks during this frame, and the change waits for the next step.
        world.Step();
        EXPECT_TRUE(splash) << "the old scene is shown once more";
        EXPECT_EQ(world->FindObject("Arrived"), nullptr);
        world.Step();
        EXPECT_FALSE(splash);
        EXPECT_NE(world->FindObject("Arrived"), nullptr);
    }
    std::filesystem::remove_all(folder);
}

// A scene made ahead (while the window opens) is the same scene, only sooner: nothing of it is in the world or runs
// until it is loaded, and then it arrives as any scene does, without its file being read again.
TEST(SceneLoader, APreloadedSceneWaitsOutsideTheWorldAndArrivesWhenLoaded) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-preload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Next.json")
        << R"({"objects": [{"name": "Arrived", "components": [{"type": "HookDiary"}]}]})";
    std::ofstream(folder / "Garbled.json") << R"({"objects": [{"name": "Half", "compo)";
    // The list is static and may hold entries from an earlier test in the same process.
    HookDiary::s_Entries.clear();
    {
        test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
        Ref<SceneObject> splash = SceneObject::Create("Splash");
        splash->AddComponent<SceneSwitcher>();
        world->PreloadScene("Next.json");
        // With the file gone, the scene can arrive only from what was made ahead.
        std::filesystem::remove(folder / "Next.json");
        // The one root is Splash; the preloaded objects are not counted or found by name.
        EXPECT_EQ(world->GetRoots().size(), 1u);
        EXPECT_EQ(world->FindObject("Arrived"), nullptr);
        world.Step();
        EXPECT_TRUE(splash);
        EXPECT_TRUE(HookDiary::s_Entries.empty()) << "nothing of a preloaded scene runs before it is loaded";
        world.Step();
        EXPECT_FALSE(splash);
        EXPECT_NE(world->FindObject("Arrived"), nullptr);
        // Both hooks run in the step that brings the scene in, created before started.
        EXPECT_EQ(HookDiary::s_Entries, (std::vector<std::string>{"Arrived created", "Arrived started"}));
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 0) << "the file was not read again";

        // This file breaks off in the middle of a name. Preloading it does no harm by itself, and
        // the load that follows logs the error and keeps the scene.
        world->PreloadScene("Garbled.json");
        world->LoadScene("Garbled.json");
        world.Step();
        EXPECT_NE(world->FindObject("Arrived"), nullptr) << "a scene that could not be made leaves this one in place";
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "scene Garbled.json could not be loaded"));
    }
    std::filesystem::remove_all(folder);
}

// Hooks run in the order their components joined the world. A scene made ahead joins when it is loaded, as one
// read from its file then does: an object made in the meantime that outlives scene loads runs its hooks before the
// scene's either way.
TEST(SceneLoader, APreloadedSceneTakesItsHookOrderWhenItIsLoaded) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-preload-order-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Next.json") << R"({"objects": [
        {"name": "First", "components": [{"type": "FrameDiary"}],
         "children": [{"name": "Child", "components": [{"type": "FrameDiary"}]}]},
        {"name": "Second", "components": [{"type": "FrameDiary"}]}]})";
    // Plays the same story in a fresh world with and without preloading, and returns the names
    // noted in one frame.
    const auto frameOrder = [&](bool preloaded) {
        test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
        if (preloaded) world->PreloadScene("Next.json");
        // Made after the preload but before the load, so an order fixed at preloading would put
        // First ahead of Keeper.
        Ref<SceneObject> keeper = SceneObject::Create("Keeper");
        // Without this the keeper would go with the old scene and never meet the new one.
        keeper->DontDestroyOnLoad();
        keeper->AddComponent<FrameDiary>();
        world->LoadScene("Next.json");
        // Two frames bring the scene in and let it settle. What they noted is then cleared, so the
        // list holds exactly one frame.
        world.Step(2);
        FrameDiary::s_Entries.clear();
        world.Step();
        return FrameDiary::s_Entries;
    };
    const std::vector<std::string> expected{"Keeper", "First", "Child", "Second"};
    EXPECT_EQ(frameOrder(false), expected);
    EXPECT_EQ(frameOrder(true), expected) << "preloading leaves the order of hooks as it was";
    std::filesystem::remove_all(folder);
}

TEST(SceneLoader, ASceneThatCannotLoadLeavesTheCurrentOneInPlace) {
    test::TestWorld world;
    Ref<SceneObject> standing = SceneObject::Create("Standing");
    // The request itself does not fail; the missing file is found and logged during the step.
    world->LoadScene("Scenes/NoSuchScene.json");
    world.Step();
    EXPECT_TRUE(standing);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "NoSuchScene"));
}

// A content file that is there but cannot be read is damage the game cannot play around: the first one is named
// for the player. A file that is not there at all is only missing, as before.
TEST(SceneLoader, AFileThatIsThereButUnreadableIsReportedAsDamage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-damaged-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // One file is cut off and is not valid JSON. The other is valid JSON but names a component
    // type that does not exist, and this counts as damage too.
    std::ofstream(folder / "Garbled.json") << R"({"objects": [{"name": "Half", "compo)";
    std::ofstream(folder / "Unknown.template") << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
    {
        test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
        Resources& resources = world->GetResources();
        // Missing files come first, while no damage has been recorded, so the empty text below
        // shows that neither the template nor the scene left a mark.
        EXPECT_FALSE(resources.LoadTemplate("Missing.template"));
        world->LoadScene("Missing.json");
        world.Step();
        EXPECT_EQ(resources.Damage(), "") << "missing is not damaged";

        EXPECT_FALSE(resources.LoadTemplate("Unknown.template"));
        EXPECT_NE(resources.Damage().find("The game's file Unknown.template is damaged"), std::string::npos)
            << resources.Damage();
        // A second damaged file, met after Unknown.template. The recorded text must still be about
        // the first, so Garbled is not found in it.
        world->LoadScene("Garbled.json");
        world.Step();
        EXPECT_EQ(resources.Damage().find("Garbled"), std::string::npos) << "the first damage is the one told";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
