// The cast as the game shows them: each character's rig in its default outfit with its face frames on, posed by
// the shared clips. The checks are what a player would notice: a clip that moves a bone some rig lacks, a body
// sunk through the floor, a board under the feet of a runner (or none under a rider), a character too heavy to
// draw. With RR_PICTURES set it also draws a contact sheet of the cast in their main clips, from the front and the
// back, to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "bake/ModelRecipe.h"
#include "engine/animation/AnimationClip.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/powers/OutfitPowerManager.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"
#include "tools/bake/BakeTree.h"

using engine::Mesh;
using engine::Ref;
using engine::SceneObject;

namespace {

// Counts the rig's own mesh, the outfit and the face frames that Build puts on. Boards are hung on
// elsewhere and are not part of it. The limit itself still passes: 3000 is within the budget, 3001
// is not.
constexpr int kMostTriangles = 3000;  // one character, dressed, with its face on

// The names here are file names too: "Vrok" stands for the recipe Models/Vrok.yaml in the source
// and the mesh Models/Vrok.glb in the bake, and a piece is found the same way.
struct Character {
    const char* rig;
    // May be empty, as for a character whose own mesh is the whole of it. Dressed checks for that
    // before it takes the first piece.
    std::vector<const char*> pieces;  // an outfit; the open eyes and the grin go on too
    // When false, the face frames stay off, the grind and save-me tests pass the character by, and
    // the floor check looks at OnFoot_Cycle alone.
    bool playable = true;             // Morgwen only ever runs after the player
};

// The order matters. The face test takes place 0, and the board-power sheet and the face close-ups
// take places 0 to 2, which are three different rigs: Vrok, Ferraz and Monkey. Add new outfits
// after those. The place also picks the board in the contact sheet.
const std::vector<Character> kCast = {
    {"Vrok", {"Vrok_Hoodie_Torso", "Vrok_Hoodie_Legs", "Vrok_Hoodie_Feet", "Vrok_Hoodie_Headgear"}},
    {"Ferraz", {"Ferraz_Track_Torso", "Ferraz_Track_Legs", "Ferraz_Track_Feet", "Ferraz_Track_Headgear"}},
    {"Monkey", {"Monkey_Scarf_Torso", "Monkey_Scarf_Legs", "Monkey_Scarf_Feet", "Monkey_Scarf_Headgear"}},
    {"Vrok", {"Vrok_Varsity_Torso", "Vrok_Varsity_Legs", "Vrok_Varsity_Feet", "Vrok_Varsity_Headgear"}},
    {"Ferraz", {"Ferraz_Aviator_Torso", "Ferraz_Aviator_Legs", "Ferraz_Aviator_Feet", "Ferraz_Aviator_Headgear"}},
    {"Ferraz", {"Ferraz_Varsity_Torso", "Ferraz_Varsity_Legs", "Ferraz_Varsity_Feet", "Ferraz_Varsity_Headgear"}},
    {"Monkey", {"Monkey_Armour_Torso", "Monkey_Armour_Legs", "Monkey_Armour_Feet", "Monkey_Armour_Headgear"}},
    {"Monkey", {"Monkey_Temple_Torso", "Monkey_Temple_Legs", "Monkey_Temple_Feet", "Monkey_Temple_Headgear"}},
    {"Monkey", {"Monkey_Stage_Torso", "Monkey_Stage_Legs", "Monkey_Stage_Feet", "Monkey_Stage_Headgear"}},
    {"Vrok", {"Vrok_Racer_Torso", "Vrok_Racer_Legs", "Vrok_Racer_Feet", "Vrok_Racer_Headgear"}},
    {"Vrok", {"Vrok_Slicker_Torso", "Vrok_Slicker_Legs", "Vrok_Slicker_Feet", "Vrok_Slicker_Headgear"}},
    {"Ferraz", {"Ferraz_Chef_Torso", "Ferraz_Chef_Legs", "Ferraz_Chef_Feet", "Ferraz_Chef_Headgear"}},
    {"Ferraz",
     {"Ferraz_Conductor_Torso", "Ferraz_Conductor_Legs", "Ferraz_Conductor_Feet", "Ferraz_Conductor_Headgear"}},
    {"Ferraz", {"Wingsuit_Torso", "Wingsuit_Legs", "Ferraz_Track_Feet", "Ferraz_Track_Headgear"}},
    {"Morgwen", {}, false},
};
/// Who it is in which outfit, for a message: the rig and its first piece.
std::string Dressed(const Character& character) {
    // The empty check has to come first, as front() of an empty vector is undefined. The first
    // entry of the cast gives "Vrok in Vrok_Hoodie_Torso", Morgwen just the rig's name.
    return character.pieces.empty() ? character.rig : fmt::format("{} in {}", character.rig, character.pieces.front());
}

/// The face at rest: open eyes and the grin.
const std::vector<std::string> kRestingFace = {"Face_Eyes1", "Face_Mouth0"};

/// The board window's trick for each board power: "Board" and the power's name.
std::vector<std::string> BoardPowerClips() {
    using Power = game::OutfitPowerManager::eSkateboardPower;
    std::vector<std::string> names;
    // The names come from the enum's reflected values, so a power added to the enum is asked for
    // here at once, and the tests fail until its trick is listed and baked. A value named Magnet
    // would give "BoardMagnet".
    for (const engine::EnumInfo::Value& power : engine::GetEnumInfo<Power>()->Values()) {
        // None and __END are markers and not powers, so no trick is asked for them.
        if (power.value != static_cast<int64_t>(Power::None) && power.value != static_cast<int64_t>(Power::__END)) {
            names.push_back("Board" + power.name);
        }
    }
    return names;
}

/// Every name that the game asks the animation list for: each family's moves in a run, the half-pipe, the
/// changes between families, the menus' clips and the board window's tricks.
std::vector<std::string> ClipsTheGamePlays() {
    // These are names in the animation list, not clip files. The list says which file each one
    // plays, and two names may share a file.
    std::vector<std::string> names;
    // Four families by thirteen moves make 52 names, such as "OnFoot_SwitchL". A family needs an
    // entry for each move, even if it points to another family's clip.
    for (const char* family : {"OnFoot", "Board", "Grind", "Wingsuit"}) {
        for (const char* move : {"Cycle", "SwitchL", "SwitchR", "GlanceL", "GlanceR", "BounceL", "BounceR",
                                 "JumpAscending", "JumpDescending", "Duck", "Slam", "Hit", "TakeOff"}) {
            names.push_back(fmt::format("{}_{}", family, move));
        }
    }
    // The wingsuit is left out of this group, so no wall ride or landing clip is asked of it.
    for (const char* family : {"OnFoot", "Board", "Grind"}) {
        for (const char* move : {"WallRideCycleL", "WallRideCycleR", "JumpDescending_Out"}) {
            names.push_back(fmt::format("{}_{}", family, move));
        }
    }
    // These stand outside the family and move pattern, so they are written out whole.
    for (const char* name :
         {"Sliding_Cycle", "Transition_OnFootToBoard", "Transition_BoardToGrind", "Transition_GrindToBoard"}) {
        names.emplace_back(name);
    }
    // Written without the "Outfits_" that the list puts before them. The loop at the end adds it,
    // to the tricks as well.
    std::vector<std::string> menus = {"FrontEnd",
                                      "FrontEndTransitionIn",
                                      "FrontEndTransitionOut",
                                      "FrontEndPurchase",
                                      "FrontEndVariation01",
                                      "FrontEndVariation02",
                                      "FrontEndVariation03",
                                      "GameStart",
                                      "Idle",
                                      "Twitch01",
                                      "Twitch02",
                                      "Twitch03",
                                      "Twitch04",
                                      "SkateboardIn",
                                      "BoardCycle",
                                      "BoardTransitionIn",
                                      "BoardTransitionOut",
                                      "BoardSwitch01",
                                      "BoardSwitch02",
                                      "BoardSwitch03",
                                      "BoardTwitch01",
                                      "BoardTwitch02",
                                      "EndRun",
                                      "Highscore",
                                      "HighscoreIdle",
                                      "HighscoreTwitch"};
    // A trick is listed with the prefix, as "Outfits_BoardMagnet", while its baked clip is looked
    // up by the bare "BoardMagnet" in the other tests.
    std::ranges::copy(BoardPowerClips(), std::back_inserter(menus));
    for (const std::string& menu : menus) names.push_back("Outfits_" + menu);
    return names;
}

// An unset variable gives an empty path, which SetUp turns into a failure with a message.
std::filesystem::path SourceFolder() {
    const char* folder = std::getenv("RR_SOURCE_DIR");
    return folder ? std::filesystem::path(folder) / "content" : std::filesystem::path();
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as empty text
// and raises no error here, so the complaint comes from whoever parses it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A character as the game builds it: bone objects nested as the rig's recipe has them, and each piece a skinned
/// mesh bound to the bones of the same names.
struct Built {
    // The bones and the pieces all hang under this object. The test that called Build has to
    // destroy it before it builds the next character, or both would stand in the same world.
    Ref<SceneObject> root;
    // Plain pointers to components on the piece objects under the root, so they must not be used
    // once the root is destroyed.
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    // Summed over the renderers, from the baked meshes and not from the recipes.
    size_t triangles = 0;
};

/// The content baked once for every test here.
class CastContent : public testing::Test {
protected:
    // Baking is slow next to the checks, so it is done before the first test and shared. The tree
    // is made first because the baker writes into its output folder. Faults are kept as text, for
    // SetUp to report in each test.
    static void SetUpTestSuite() {
        s_Tree = new test::BakeTree();
        const bake::BakeReport report = bake::Baker::Run({SourceFolder(), s_Tree->Out()});
        s_Faults = test::BakeTree::Faults(report);
    }
    static void TearDownTestSuite() {
        delete s_Tree;
        s_Tree = nullptr;
    }
    // A fatal failure here makes the test framework leave out the test's body, so a broken bake
    // shows as its own fault list and not as a string of missing meshes and clips.
    void SetUp() override {
        ASSERT_FALSE(SourceFolder().empty()) << "the test runner names the source folder";
        ASSERT_TRUE(s_Faults.empty()) << s_Faults;
    }

    // Reads the baked mesh from the output tree, where Build reads the recipes from the source
    // folder. That way the tests look at what the baker really wrote.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& name) {
        const std::string path = fmt::format("Models/{}.glb", name);
        return Mesh::FromGltf(s_Tree->Read(path), path);
    }
    static std::shared_ptr<engine::AnimationClip> LoadClip(const std::filesystem::path& file) {
        return engine::AnimationClip::FromJson(ReadFile(file), file.string());
    }
    /// Every clip of the cast's rig: those whose channels start at its top bone.
    static std::map<std::string, std::shared_ptr<engine::AnimationClip>> CastClips() {
        // Keyed by the file's name without its extension, so Clips/Idle.json becomes "Idle". The
        // folder is read and parsed again on each call, so a test calls this once and keeps the
        // map.
        std::map<std::string, std::shared_ptr<engine::AnimationClip>> clips;
        for (const auto& entry : std::filesystem::directory_iterator(s_Tree->Out() / "Clips")) {
            if (entry.path().extension() != ".json") continue;
            std::shared_ptr<engine::AnimationClip> clip = LoadClip(entry.path());
            const auto& channels = clip->GetChannels();
            // Only the first channel is looked at. A clip with no channels, or one that starts on
            // another object's bone, is left out, and a test that asks for it by name then reports
            // it as missing.
            if (!channels.empty() && channels.front().path.starts_with("SquashStretchRoot")) {
                clips[entry.path().stem().string()] = clip;
            }
        }
        return clips;
    }

    // Works in two steps. The rig's recipe becomes a tree of bone objects under a new root, then
    // each model becomes a skinned mesh whose bones are looked up in that tree by name. No clip is
    // applied, so the character comes back in its rest pose.
    static Built Build(const Character& character, const std::vector<std::string>& face) {
        const std::filesystem::path source = SourceFolder();
        // Lets a recipe draw on other recipes: the reader asks for them by a path relative to the
        // content folder.
        const bake::ModelRecipe::RecipeSource recipes = [&](const std::string& path) -> std::optional<std::string> {
            return ReadFile(source / path);
        };
        const std::string rigPath = fmt::format("Models/{}.yaml", character.rig);
        const bake::Model rig = bake::ModelRecipe::Read(ReadFile(source / rigPath), rigPath, nullptr, recipes);
        Built built;
        built.root = SceneObject::Create(character.rig);
        std::map<std::string, Ref<engine::Transform>> bones;
        std::vector<Ref<SceneObject>> objects;
        for (const bake::ModelBone& bone : rig.m_Bones) {
            // A parent has to stand before its children in the recipe's list, because `objects` is
            // indexed while it is still being filled. Parent -1 hangs the bone on the root; parent
            // 0 finds objects[0], made on the first round.
            Ref<SceneObject> parent = bone.parent < 0 ? built.root : objects[static_cast<size_t>(bone.parent)];
            Ref<SceneObject> object = SceneObject::Create(bone.name, parent);
            // The recipe's values go in as local ones, relative to the parent bone, so the parent
            // must already be set.
            object->GetTransform().SetLocalPosition(bone.position);
            object->GetTransform().SetLocalRotation(bone.rotation);
            object->GetTransform().SetLocalScale(bone.scale);
            objects.push_back(object);
            // Pieces find their bones by name alone, so a name has to be unique within a rig.
            bones[bone.name] = &object->GetTransform();
        }
        // The rig goes first as a model of its own, since it has a mesh too. The first character
        // with a resting face thus gets seven renderers: the rig, four pieces and two face frames.
        std::vector<std::string> pieces{character.rig};
        pieces.insert(pieces.end(), character.pieces.begin(), character.pieces.end());
        pieces.insert(pieces.end(), face.begin(), face.end());
        for (const std::string& piece : pieces) {
            const std::string path = fmt::format("Models/{}.yaml", piece);
            // The recipe is read for its bone list only; the triangles come from the baked mesh
            // below.
            const bake::Model model = bake::ModelRecipe::Read(ReadFile(source / path), path, nullptr, recipes);
            Ref<SceneObject> object = SceneObject::Create(piece, built.root);
            engine::SkinnedMeshRenderer& renderer = *object->AddComponent<engine::SkinnedMeshRenderer>();
            std::shared_ptr<Mesh> mesh = LoadMesh(piece);
            std::vector<Ref<engine::Transform>> bound;
            // Keeps the order of the piece's own bone list and not the rig's. Skinned vertices
            // name their bones by place in a list, so another order would tie them to the wrong
            // bones.
            for (const bake::ModelBone& bone : model.m_Bones) {
                // An EXPECT and not an ASSERT, because a fatal check can't be used in a function
                // that returns a value.
                EXPECT_TRUE(bones.contains(bone.name)) << piece << " binds to " << bone.name;
                bound.push_back(bones[bone.name]);
            }
            renderer.SetSharedMesh(mesh);
            renderer.SetBones(std::move(bound));
            renderer.SetRootBone(&built.root->GetTransform());
            renderer.SetUpdateWhenOffscreen(true);
            // One material for each submesh. The vector repeats a single pointer, so the submeshes
            // of a piece share one plain material.
            renderer.SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                mesh->GetSubMeshCount(), std::make_shared<engine::Material>()));
            built.renderers.push_back(&renderer);
            built.triangles += mesh->GetTriangleCount();
        }
        return built;
    }

    // Shared by the whole suite and written only in its set-up and tear-down. The tests just read
    // from it.
    static inline test::BakeTree* s_Tree = nullptr;
    static inline std::string s_Faults;
};

/// The lowest point of the dressed character, as skinned now.
float Lowest(const Built& built) {
    // Starts far above any character, so the first vertex replaces it. It is what comes back if
    // there are no renderers.
    float lowest = 1e9f;
    for (engine::SkinnedMeshRenderer* renderer : built.renderers) {
        // Skins again on each call, so the pose must be sampled before Lowest is called, and the
        // answer holds for that pose only.
        renderer->Skin();
        for (const glm::vec3& v : renderer->GetSkinnedVertices()) {
            // Skinned vertices are relative to the renderer's skin origin, so its height is added
            // back to compare pieces with each other and with the floor at 0.
            lowest = std::min(lowest, v.y + renderer->GetSkinOrigin().y);
        }
    }
    return lowest;
}

// Looks at the rest pose as Build leaves it, with no clip sampled. The checks don't stop the loop,
// so one run names each outfit that breaks a limit.
TEST_F(CastContent, EveryCharacterIsDressedWithinItsBudget) {
    test::TestWorld world;
    for (const Character& character : kCast) {
        const Built built = Build(character, character.playable ? kRestingFace : std::vector<std::string>());
        EXPECT_LE(built.triangles, static_cast<size_t>(kMostTriangles)) << Dressed(character);
        // The lower limit catches an outfit whose pieces baked to almost nothing, which the upper
        // limit alone would let through.
        EXPECT_GT(built.triangles, 600u) << Dressed(character) << " is more than a few boxes";
        // Standing at rest, the soles are on the floor.
        EXPECT_NEAR(Lowest(built), 0, 0.04f) << Dressed(character);
        SceneObject::DestroyImmediate(built.root);
    }
}

// Tries each clip on each character, at nine times through the clip. The clips are shared between
// rigs of different build, so a pose that suits one can still put another through the floor.
TEST_F(CastContent, EveryClipMovesEveryRigAndKeepsTheBoardWhereItBelongs) {
    test::TestWorld world;
    const auto clips = CastClips();
    // Without this, an empty map would let the loops below pass without checking a thing.
    ASSERT_GT(clips.size(), 15u);
    const std::vector<std::string> powerClips = BoardPowerClips();
    for (const Character& character : kCast) {
        // Built without a face, as nothing here looks at it.
        Built built = Build(character, {});
        // This bone's x scale tells whether the board is shown, so the test can judge it without a
        // board mesh.
        engine::Transform* wheels =
            engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Board/Axles/Wheels");
        ASSERT_NE(wheels, nullptr) << Dressed(character);
        for (const auto& [name, clip] : clips) {
            // The two bones whose positions clips move must be placed by every clip, or one clip's lift or board
            // height would carry over into the next.
            int placed = 0;
            // A channel names its bone by a path from the root. Each path must be found in this
            // rig, or that part of the clip would move nothing on it.
            for (const engine::AnimationChannel& channel : clip->GetChannels()) {
                EXPECT_NE(engine::AnimationClip::FindTarget(*built.root, channel.path), nullptr)
                    << name << " moves " << channel.path << ", which " << Dressed(character) << " lacks";
                // Turning a bone suits any rig, but its position holds the rig's own proportions.
                // A clip that set a limb's position would give one character another's limb
                // length.
                if (channel.property == engine::AnimatedProperty::Position) {
                    EXPECT_TRUE(channel.path == "SquashStretchRoot" || channel.path == "SquashStretchRoot/Board")
                        << name << " moves " << channel.path << ", whose place is each rig's own";
                    // A key that came later would leave the start of the clip without a place of
                    // its own.
                    EXPECT_EQ(channel.times.front(), 0) << name << " places " << channel.path << " late";
                    ++placed;
                }
            }
            // Counts position channels: one for the rig's top bone and one for the board.
            EXPECT_EQ(placed, 2) << name << " places the rig and the board";
            // Sorted by name. Clips in neither group, such as GameStart or
            // Transition_OnFootToBoard, may show or hide the board as they go, so only their floor
            // height is checked.
            const bool onBoard = name.starts_with("Board_") || name.starts_with("Grind_") || name == "BoardCycle" ||
                                 name.starts_with("BoardSwitch") || name.starts_with("BoardTwitch") ||
                                 name.starts_with("Transition_GrindTo") || name.starts_with("Transition_BoardTo") ||
                                 std::ranges::find(powerClips, name) != powerClips.end();
            // These test the start of the name, so "Twitch01" counts as on foot while
            // "BoardTwitch01" does not, and no clip falls into both groups.
            const bool onFoot = name.starts_with("OnFoot") || name.starts_with("Wingsuit") || name == "Idle" ||
                                name.starts_with("FrontEnd") || name.starts_with("Twitch");
            // Nine samples, both ends included: a clip of 2 s is looked at every 0.25 s. A fault
            // between two samples can slip by.
            for (int step = 0; step <= 8; ++step) {
                const float time = clip->GetLength() * static_cast<float>(step) / 8;
                clip->SampleAnimation(*built.root, time);
                // Nothing sinks through the floor, not even in a tumble (a little squash of a sole aside).
                if (character.playable || name == "OnFoot_Cycle") {
                    EXPECT_GT(Lowest(built), -0.06f) << Dressed(character) << ", " << name << " at " << time << " s";
                }
                // Read after sampling, as the clip sets it. The limit is the one the contact sheet
                // shows the board by: 0.1 exactly counts as shown.
                const float shown = wheels->GetLocalScale().x;
                if (onBoard) EXPECT_GE(shown, 0.1f) << name << " rides a board at " << time << " s";
                if (onFoot) EXPECT_LT(shown, 0.1f) << name << " runs without one at " << time << " s";
            }
        }
        SceneObject::DestroyImmediate(built.root);
    }
}

// The player controller lets the board's loops be heard by the wheel bone's roll: the rolling wheels while it stands
// upright, the grind while it is turned over, the trucks on the rail. A pose that met neither would play the loop
// at volume 0.
TEST_F(CastContent, TheGrindTurnsTheWheelBoneOverAndRidingKeepsItUpright) {
    test::TestWorld world;
    const auto clips = CastClips();
    // Gives the wheel bone's roll at nine times through a clip. If the clip or the bone is missing
    // it records the failure and returns an empty list, so callers must check before taking the
    // first or last roll.
    const auto rollsOf = [&clips](const Built& built, const std::string& name) {
        std::vector<float> rolls;
        const auto clip = clips.find(name);
        EXPECT_NE(clip, clips.end()) << name;
        if (clip == clips.end()) return rolls;
        const engine::Transform* wheels =
            engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Board/Axles/Wheels");
        EXPECT_NE(wheels, nullptr) << "the wheels turn over on the axles' bone";
        if (!wheels) return rolls;
        for (int step = 0; step <= 8; ++step) {
            clip->second->SampleAnimation(*built.root, clip->second->GetLength() * static_cast<float>(step) / 8);
            // Takes the world rotation, so a turn made by the board or the axles above the wheels
            // counts as well as the bone's own.
            rolls.push_back(engine::Quaternions::ToEuler(wheels->GetRotation()).z);
        }
        return rolls;
    };
    // An upright roll can lie on either side of the wrap at 360 degrees: 5 and 355 both pass, 10
    // and 350 do not. Comparing with 0 alone would refuse 355.
    const auto upright = [](float roll) { return roll < 10 || roll > 350; };
    // Within 10 degrees of upside down, with the limits left out. Nothing can be both upright and
    // over, and a board on its edge at 90 is neither.
    const auto over = [](float roll) { return roll > 170 && roll < 190; };
    for (const Character& character : kCast) {
        if (!character.playable) continue;
        Built built = Build(character, {});
        // An empty list runs no checks here, but rollsOf has already recorded why it is empty.
        for (float roll : rollsOf(built, "Grind_Cycle")) EXPECT_TRUE(over(roll)) << Dressed(character) << ": " << roll;
        for (float roll : rollsOf(built, "Board_Cycle"))
            EXPECT_TRUE(upright(roll)) << Dressed(character) << ": " << roll;
        // In a change only the ends are held to a side, since the board is turning in between.
        // They have to match the riding and grinding loops before and after.
        const std::vector<float> onto = rollsOf(built, "Transition_BoardToGrind");
        const std::vector<float> off = rollsOf(built, "Transition_GrindToBoard");
        // Has to come before front() and back(), which need at least one roll.
        ASSERT_FALSE(onto.empty() || off.empty());
        EXPECT_TRUE(upright(onto.front()) && over(onto.back())) << Dressed(character) << " dropping onto a rail";
        EXPECT_TRUE(over(off.front()) && upright(off.back())) << Dressed(character) << " leaving a rail";
        SceneObject::DestroyImmediate(built.root);
    }
}

// The save-me offer shows the runner in its character window while the player decides: standing on the floor of the
// stage, head up over the hips, however long the offer waits (a tumble's end left him lying in the air, upside down).
TEST_F(CastContent, TheSaveMeOffersClipKeepsTheRunnerOnHisFeet) {
    test::TestWorld world;
    // Follows the baked animation list to the clip, so the test still looks at the right one if
    // the offer is given another.
    const std::optional<engine::Json> scene = engine::Json::Parse(s_Tree->Read("Characters/Animations.json"));
    ASSERT_TRUE(scene);
    // Stays empty if the list has no such entry. The lookup below then finds nothing and stops the
    // test.
    std::string clipName;
    for (const engine::Json& object : (*scene)["objects"].AsArray()) {
        for (const engine::Json& component : object["components"].AsArray()) {
            if (component["type"].AsString() != "AnimationManager") continue;
            for (const engine::Json& item : component["fields"]["m_AnimationList"].AsArray()) {
                if (item["m_Name"].AsString() == "Outfits_EndRun") {
                    // The list holds a path to the clip. Its stem is the key that CastClips uses.
                    clipName = std::filesystem::path(item["m_Clip"].AsString()).stem().string();
                }
            }
        }
    }
    const auto clips = CastClips();
    const auto clip = clips.find(clipName);
    ASSERT_NE(clip, clips.end()) << "Outfits_EndRun plays a clip of the cast";
    for (const Character& character : kCast) {
        if (!character.playable) continue;
        Built built = Build(character, {});
        const engine::Transform* hips = engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Hips");
        const engine::Transform* head =
            engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Hips/Spine/Chest/Neck/Head");
        ASSERT_TRUE(hips && head);
        // Through the clip and well past its end, where a clip that plays once holds its last pose.
        for (int step = 0; step <= 10; ++step) {
            // Runs to one and a half times the length. For a clip of 2 s that is every 0.3 s up to
            // 3 s, and from step 7 on (2.1 s) the time is past the end.
            const float time = clip->second->GetLength() * 1.5f * static_cast<float>(step) / 10;
            clip->second->SampleAnimation(*built.root, time);
            // Compares world heights. Lying down brings the two close together and hanging upside
            // down makes the difference negative, so both fail.
            EXPECT_GT(head->GetPosition().y - hips->GetPosition().y, 0.4f)
                << Dressed(character) << " at " << time << " s: the head stands over the hips";
            // Catches a runner who floats. Sinking is the matter of the test that goes through
            // every clip.
            EXPECT_LT(Lowest(built), 0.1f) << Dressed(character) << " at " << time << " s: the feet are on the floor";
        }
        SceneObject::DestroyImmediate(built.root);
    }
}

// Checks two links in turn: the name stands in the baked list, and the file it points to is among
// the cast's clips.
TEST_F(CastContent, EveryClipThatTheGameAsksForIsListedAndBaked) {
    // A name missing from the list plays nothing: the character holds whatever it was doing.
    const std::optional<engine::Json> scene = engine::Json::Parse(s_Tree->Read("Characters/Animations.json"));
    ASSERT_TRUE(scene);
    // From the name the game asks for to the path of the clip it plays.
    std::map<std::string, std::string> listed;
    for (const engine::Json& object : (*scene)["objects"].AsArray()) {
        for (const engine::Json& component : object["components"].AsArray()) {
            if (component["type"].AsString() != "AnimationManager") continue;
            for (const engine::Json& item : component["fields"]["m_AnimationList"].AsArray()) {
                listed[item["m_Name"].AsString()] = item["m_Clip"].AsString();
            }
        }
    }
    const auto clips = CastClips();
    for (const std::string& name : ClipsTheGamePlays()) {
        const auto item = listed.find(name);
        if (item == listed.end()) {
            ADD_FAILURE() << name << " is not in the animation list";
            // Goes on to the next name, so one run reports the whole set of missing entries.
            continue;
        }
        const std::string clip = std::filesystem::path(item->second).stem().string();
        // Being in the map means that the file was baked and that its first channel starts at the
        // cast's top bone, so a clip made for some other object fails too.
        EXPECT_TRUE(clips.contains(clip))
            << name << " plays " << item->second << ", which is not a baked clip of the cast";
    }
}

TEST_F(CastContent, TheFaceFramesShowTheFrameThatTheFaceBoneNames) {
    // Frame = round(scale x 10) - 1: at rest the eyes are open (1) and the mouth grins (0).
    test::TestWorld world;
    // No clip is sampled, so the scales read below are the ones in the rig's recipe. Only the
    // first character's rig is looked at.
    Built built = Build(kCast[0], {});
    engine::Transform* face =
        engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Hips/Spine/Chest/Neck/Head/Face");
    ASSERT_NE(face, nullptr);
    // The z scale picks the eyes: 0.2 x 10 is 2, less 1 is frame 1.
    EXPECT_NEAR(face->GetLocalScale().z, 0.2f, 1e-6f);
    // The y scale picks the mouth: 0.1 x 10 is 1, less 1 is frame 0.
    EXPECT_NEAR(face->GetLocalScale().y, 0.1f, 1e-6f);
    // Three frames each for eyes and mouth, reached by scales of 0.1, 0.2 and 0.3.
    for (const char* frame : {"Face_Eyes0", "Face_Eyes1", "Face_Eyes2", "Face_Mouth0", "Face_Mouth1", "Face_Mouth2"}) {
        EXPECT_GT(LoadMesh(frame)->GetTriangleCount(), 0u) << frame;
    }
    SceneObject::DestroyImmediate(built.root);
}

/// Draws the dressed cast in their main clips, front and back, into one sheet.
TEST_F(CastContent, ContactSheet) {
    // The pictures are for a person to look at, so an ordinary run skips this test.
    const char* folder = std::getenv("RR_PICTURES");
    if (!folder) GTEST_SKIP() << "RR_PICTURES names the folder for the pictures";
    // Side of one picture in pixels. The context, the captured screen and the sheet's grid all use
    // it.
    constexpr int kCell = 200;
    // A clip's file name and the time in seconds to show it at. Each pair becomes one column.
    const std::vector<std::pair<std::string, float>> poses = {
        {"Idle", 0.5f},
        {"OnFoot_Cycle", 0.1f},
        {"OnFoot_Cycle", 0.35f},
        {"OnFoot_JumpAscending", 0.2f},
        {"OnFoot_Duck", 0.3f},
        {"OnFoot_SwitchL", 0.15f},
        {"OnFoot_Hit", 0.45f},
        {"Board_Cycle", 0.3f},
        {"Board_JumpAscending", 0.2f},
        {"Grind_Cycle", 0.3f},
        {"Wingsuit_Cycle", 0.3f},
        {"GameStart", 1.0f},
        {"Dazed", 0.6f},
        {"Dazed", 1.8f},
    };
    // The board window's tricks, two key poses each.
    const std::vector<std::pair<std::string, float>> boardPowers = {
        {"BoardTrailEffect", 0.6f},     {"BoardTrailEffect", 1.8f},     {"BoardMagnet", 0.35f},
        {"BoardMagnet", 0.65f},         {"BoardInvincibility", 0.3f},   {"BoardInvincibility", 0.6f},
        {"BoardComboMultiplier", 0.3f}, {"BoardComboMultiplier", 0.8f}, {"BoardGrindRecharging", 0.35f},
        {"BoardGrindRecharging", 1.6f}, {"BoardMorgwenTimer", 0.4f},    {"BoardMorgwenTimer", 0.65f},
        {"BoardJumpHeight", 0.35f},     {"BoardJumpHeight", 0.78f},     {"BoardSpeedBoost", 0.35f},
        {"BoardSpeedBoost", 0.8f},      {"BoardCoinMultiplier", 0.3f},  {"BoardCoinMultiplier", 0.85f},
        {"BoardTeleport", 0.18f},       {"BoardTeleport", 0.6f},
    };
    // Declared before the world, so it is destroyed after it and the graphics context outlives
    // what uses it. A machine that can't provide one skips the test and doesn't fail it.
    test::OffscreenContext context(kCell, kCell);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    test::TestWorld::Options options;
    // The tests above pose and measure without the engine's systems. Drawing needs the render
    // system, so this world starts them.
    options.withSystems = true;
    test::TestWorld world(options);
    engine::RenderSystem& system = *world->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(system.AttachGraphics(kCell, kCell));
    const auto clips = CastClips();

    Ref<SceneObject> eye = SceneObject::Create("Camera");
    engine::Camera& camera = *eye->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.25f, 0.62f, 0.85f, 1});
    // Picked by the character's place in the cast, starting over after eight: Morgwen at place 14
    // gets number 6. The two repeated names keep the list at eight.
    const char* const boards[] = {"SkateboardClassic", "SkateboardFlame", "SkateboardNeon",  "SkateboardCactus",
                                  "SkateboardGold",    "SkateboardIce",   "SkateboardFlame", "SkateboardClassic"};
    // Draws the characters of `cast` (places in kCast) in `shown`, a row for each character and view.
    const auto drawSheet = [&](const std::vector<std::pair<std::string, float>>& shown, const std::vector<size_t>& cast,
                               int views, const std::string& file) {
        // The main sheet has 14 poses across and 15 characters in two views down, so 30 rows: 2800
        // by 6000 pixels.
        const int columns = static_cast<int>(shown.size());
        const int rows = static_cast<int>(cast.size()) * views;
        engine::Texture sheet(kCell * columns, kCell * rows);
        for (size_t r = 0; r < cast.size(); ++r) {
            const size_t c = cast[r];
            // Built once and posed again for each picture of this character.
            Built built = Build(kCast[c], kCast[c].playable ? kRestingFace : std::vector<std::string>());
            // The board goes on as the character code puts it: the deck on the board bone, the wheels on the wheel
            // bone, shown while the wheel bone's x scale is 0.1 or more.
            engine::Transform* wheelBone =
                engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Board/Axles/Wheels");
            std::vector<Ref<SceneObject>> board;
            // The parts are rigid meshes hung on a bone, so they follow it without skinning.
            // Hanging the wheels on their own bone lets them turn apart from the deck.
            for (const auto& [part, bone] : {std::pair{"_Upgrade0", "SquashStretchRoot/Board"},
                                             std::pair{"_Wheels", "SquashStretchRoot/Board/Axles/Wheels"}}) {
                // Joins the board and the part: place 0 loads "SkateboardClassic_Upgrade0" and
                // "SkateboardClassic_Wheels".
                std::shared_ptr<Mesh> mesh = LoadMesh(std::string(boards[c % std::size(boards)]) + part);
                Ref<SceneObject> object =
                    SceneObject::Create(part, &engine::AnimationClip::FindTarget(*built.root, bone)->GetSceneObject());
                object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
                object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
                    std::vector<std::shared_ptr<engine::Material>>(mesh->GetSubMeshCount(),
                                                                   std::make_shared<engine::Material>()));
                board.push_back(object);
            }
            for (int view = 0; view < views; ++view) {
                for (int column = 0; column < columns; ++column) {
                    const auto& [name, time] = shown[static_cast<size_t>(column)];
                    auto clip = clips.find(name);
                    ASSERT_NE(clip, clips.end()) << name;
                    clip->second->SampleAnimation(*built.root, time);
                    // Has to follow the sampling, which sets the scale. The test is made anew for
                    // each pose, as the same board is shown in one column and hidden in the next.
                    for (const Ref<SceneObject>& part : board) part->SetActive(wheelBone->GetLocalScale().x >= 0.1f);
                    // Framed on the hips, so a tumble or a slide stays in the picture.
                    const glm::vec3 hips =
                        engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Hips")->GetPosition();
                    // The hips count as at least 0.45 high, so the camera doesn't dip to the
                    // ground with a low pose. Hips at 0.3 give a centre at 0.65, hips at 0.9 one
                    // at 1.1.
                    const glm::vec3 centre(hips.x, std::max(hips.y, 0.45f) + 0.2f, hips.z);
                    // View 0 looks from the front and a little to the side, view 1 from behind.
                    const glm::vec3 from = view == 0 ? glm::vec3(1.1f, 0.45f, 2.1f) : glm::vec3(-1.2f, 0.5f, -2.0f);
                    eye->GetTransform().SetPosition(centre + from);
                    eye->GetTransform().LookAt(centre);
                    // Steps the world once the pose, the board and the camera are all set, so the
                    // capture that follows shows this pose and not the last one.
                    world->Step(0.02f);
                    std::shared_ptr<engine::Texture> picture = system.CaptureScreen();
                    ASSERT_NE(picture, nullptr);
                    // A character's views lie one under the other: with two views, character 3
                    // takes rows 6 and 7.
                    const int row = static_cast<int>(r) * views + view;
                    for (int y = 0; y < kCell; ++y) {
                        for (int x = 0; x < kCell; ++x) {
                            // Rows are counted from the top but pixels upwards, so the first row
                            // gets the highest y: of 30 rows, row 0 starts at y 5800 and row 29 at
                            // 0.
                            sheet.SetPixel(column * kCell + x, (rows - 1 - row) * kCell + y, picture->GetPixel(x, y));
                        }
                    }
                }
            }
            SceneObject::DestroyImmediate(built.root);
        }
        // The folder has to exist, as opening a file doesn't create it. Binary mode keeps the
        // PNG's bytes from being changed.
        std::ofstream(std::string(folder) + "/" + file, std::ios::binary) << sheet.EncodeToPng();
    };
    std::vector<size_t> everyone(kCast.size());
    for (size_t c = 0; c < kCast.size(); ++c) everyone[c] = c;
    drawSheet(poses, everyone, 2, "cast-contact-sheet.png");
    // One outfit of each playable rig is enough to judge the tricks: 20 poses by 6 rows.
    drawSheet(boardPowers, {0, 1, 2}, 2, "cast-board-powers.png");

    // The faces up close, each frame on each head: at rest, blinking with a shout, gleeful with gritted teeth.
    const std::vector<std::vector<std::string>> faces = {
        kRestingFace, {"Face_Eyes0", "Face_Mouth1"}, {"Face_Eyes2", "Face_Mouth2"}};
    // A column for each face and a row for each of the first three characters, 600 by 600 pixels.
    engine::Texture closeUps(kCell * static_cast<int>(faces.size()), kCell * 3);
    for (int c = 0; c < 3; ++c) {
        for (size_t f = 0; f < faces.size(); ++f) {
            // The face is chosen when the character is built, so each picture needs a new one. It
            // stays in its rest pose.
            Built built = Build(kCast[static_cast<size_t>(c)], faces[f]);
            // Aims a little above and in front of the head bone, at the face and not at the joint.
            const glm::vec3 head =
                engine::AnimationClip::FindTarget(*built.root, "SquashStretchRoot/Hips/Spine/Chest/Neck/Head")
                    ->GetPosition() +
                glm::vec3(0, 0.25f, 0.1f);
            eye->GetTransform().SetPosition(head + glm::vec3(0.35f, 0.1f, 1.1f));
            eye->GetTransform().LookAt(head);
            world->Step(0.02f);
            std::shared_ptr<engine::Texture> picture = system.CaptureScreen();
            ASSERT_NE(picture, nullptr);
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    // Turned over like the sheet above: the first character goes to the top row,
                    // from y 400.
                    closeUps.SetPixel(static_cast<int>(f) * kCell + x, (2 - c) * kCell + y, picture->GetPixel(x, y));
                }
            }
            SceneObject::DestroyImmediate(built.root);
        }
    }
    SceneObject::DestroyImmediate(eye);
    std::ofstream(std::string(folder) + "/cast-faces.png", std::ios::binary) << closeUps.EncodeToPng();
    // Done while the context is still alive, since that goes only at the end of the test.
    system.DetachGraphics();
}

}  // namespace
