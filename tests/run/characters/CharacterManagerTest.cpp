/*
 * Drives a character manager through building, dressing, swapping and unlocking characters, with a
 * rig and textures made in memory instead of baked content. The fixture fills the manager while
 * its object is inactive, then activates it and steps the world once; each test then calls the
 * manager directly and compares its public fields. Choices travel through the save store under
 * keys such as "Outfit_Vrok_Gear", so a test often sets a key, calls the manager and reads the key
 * back. The user store has to exist before the manager, and a test that looks up bones has to
 * build a character first.
 */
#include "run/characters/CharacterManager.h"

#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/powers/OutfitItem.h"
#include "support/TestWorld.h"

namespace {

using game::CharacterManager;
using game::SaveStore::Get;
using game::SaveStore::Set;

// The name is how the face test tells which frame a material shows. The width matters to the hat
// test alone; the texture is square.
std::shared_ptr<engine::Texture> NamedTexture(std::string name, int width = 128) {
    auto texture = std::make_shared<engine::Texture>(width, width);
    texture->SetName(std::move(name));
    return texture;
}

/// A character manager with one character whose rig is built in memory: a root, "SquashStretchRoot" below it and
/// the named bones below that. The face has three eye frames and two mouth frames.
class CharacterManagerTest : public ::testing::Test {
protected:
    CharacterManagerTest() {
        world.Make<game::User>("Store");
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Characters");
        // Kept inactive until the fields below are filled, so that the manager does not wake with
        // unnamed bones and an empty character list.
        object->SetActive(false);
        manager = object->AddComponent<CharacterManager>().Get();
        manager->m_HeadBone = "Head";
        manager->m_FaceBone = "Face";
        manager->m_MeshBone = "Mesh";
        manager->m_RootBone = "Root";
        manager->m_HipBone = "Hip";
        manager->m_SkateboardWheelBone = "Wheels";
        manager->m_SkateboardBoardBone = "Board";
        manager->m_LeftFootBone = "FootL";
        manager->m_RightFootBone = "FootR";
        // One material per segment, because the face test indexes this list with eAvatarSegments
        // values.
        for (int i = 0; i < CharacterManager::kSegmentCount; ++i) {
            manager->m_SegmentMaterial.push_back(std::make_shared<engine::Material>());
        }

        CharacterManager::CharacterData vrok;
        vrok.m_Name = "Vrok";
        vrok.m_CharacterBase = MakeRig();
        vrok.m_DefaultGear = "Vrok_Hoodie";
        vrok.m_DefaultSkateboard = "Skateboard_Basic";
        // The outfit is indexed by segment, so it gets its full length before the headgear entry
        // is written by index.
        vrok.m_DefaultOutfit.assign(CharacterManager::kSegmentCount, "");
        vrok.m_DefaultOutfit[static_cast<size_t>(CharacterManager::eAvatarSegments::Headgear)] = "Vrok_Hoodie_Headgear";
        vrok.m_UpdatedFace = CharacterManager::eFaceRenderType::Texture;
        // Frame order matters: ResetFace goes back to eye frame 1 and mouth frame 0, which are
        // "Eyes1" and "Mouth0" here.
        vrok.m_EyeTexture = {NamedTexture("EyesClosed"), NamedTexture("Eyes1"), NamedTexture("Eyes2")};
        vrok.m_MouthTexture = {NamedTexture("Mouth0"), NamedTexture("Mouth1")};
        vrok.m_HatRender = engine::SceneObject::Create("Hat");
        manager->m_CharacterList.push_back(vrok);
        object->SetActive(true);
        world.Step();
    }

    // Returns the template that characters are built from. It outlives the models: a test can
    // remove or reload a model and build from the same base again. The template stays inactive
    // itself.
    engine::Ref<engine::SceneObject> MakeRig() {
        engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("VrokRig");
        root->SetActive(false);
        engine::Ref<engine::SceneObject> squash = engine::SceneObject::Create("SquashStretchRoot");
        squash->GetTransform().SetParent(&root->GetTransform(), false);
        // These names must match the bone names given to the manager in the constructor. Nine
        // bones and "SquashStretchRoot" make the ten rig transforms that the building test counts;
        // the outer root is not one of them.
        for (const char* bone : {"Root", "Hip", "Head", "Face", "Mesh", "Wheels", "Board", "FootL", "FootR"}) {
            engine::Ref<engine::SceneObject> child = engine::SceneObject::Create(bone);
            child->GetTransform().SetParent(&squash->GetTransform(), false);
        }
        return root;
    }

    // Looks below the first rig transform, "SquashStretchRoot", so it finds bones of the model now
    // built and not those of the template. Null before a build or for an unknown name.
    engine::Transform* Bone(std::string_view name) const {
        return manager->m_RigTransforms.empty() ? nullptr : manager->m_RigTransforms.front()->Find(name);
    }

    test::TestWorld world;
    CharacterManager* manager = nullptr;
};

TEST_F(CharacterManagerTest, StartSelectsCharacterZeroAndMakesTheSixEmptySlotsInOrder) {
    Set("Outfit_Character", 2);
    // Called by hand after the key is set, to show that the start overwrites the stored 2 with 0.
    manager->OnStarted();
    // Starting from -1 shows that the value was really read, since a missing key would otherwise
    // look like character 0.
    int32_t selected = -1;
    Get("Outfit_Character", selected);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(manager->CharacterIndex(), 0);
    std::vector<std::string> slots;
    for (const auto& [slot, item] : manager->CurrentOutfit()) slots.push_back(slot);
    EXPECT_EQ(slots, (std::vector<std::string>{"Feet", "Headgear", "Legs", "Torso", "Skateboard", "Filter"}));
}

TEST_F(CharacterManagerTest, BuildingFindsTheRigAndBonesAndDressesFromTheStoredChoices) {
    // Differs from the default "Vrok_Hoodie", so the worn pieces below show that the stored choice
    // wins over the default.
    Set("Outfit_Vrok_Gear", std::string_view("Vrok_Racer"));
    manager->InitCharacter(0, true);
    ASSERT_EQ(manager->m_RigTransforms.size(), 10u);
    EXPECT_EQ(manager->m_RigTransforms.front()->GetSceneObject().GetName(), "SquashStretchRoot");
    EXPECT_EQ(manager->HipBoneTransform().Get(), Bone("Hip"));
    EXPECT_EQ(manager->SkateboardWheelTransform().Get(), Bone("Wheels"));
    EXPECT_EQ(manager->m_ShadowBone.Get(), Bone("Hip"));
    EXPECT_EQ(manager->CharacterName(), "Vrok");
    EXPECT_EQ(manager->TokenGraphicName(), "Icon_Chip_Vrok");

    // Gear is worn as its three pieces; the missing headgear choice is stored as the default.
    EXPECT_EQ(manager->WornItem("Torso"), "Vrok_Racer_Torso");
    EXPECT_EQ(manager->WornItem("Legs"), "Vrok_Racer_Legs");
    EXPECT_EQ(manager->WornItem("Feet"), "Vrok_Racer_Feet");
    EXPECT_EQ(manager->WornItem("Headgear"), "Vrok_Hoodie_Headgear");
    std::string stored;
    EXPECT_TRUE(Get("Outfit_Vrok_Headgear", stored));
    EXPECT_EQ(stored, "Vrok_Hoodie_Headgear");
    EXPECT_TRUE(Get("Outfit_Vrok_Skateboard", stored));
    EXPECT_EQ(stored, "Skateboard_Basic");

    // Wearing a torso piece wears its whole outfit.
    manager->ChangeItem("Torso", "Vrok_Hoodie_Torso");
    EXPECT_EQ(manager->WornItem("Feet"), "Vrok_Hoodie_Feet");

    // The same character again builds nothing; removing empties the slots.
    const engine::Transform* rig = manager->m_RigTransforms.front().Get();
    manager->InitCharacter(0, true);
    EXPECT_EQ(manager->m_RigTransforms.front().Get(), rig);
    manager->RemoveCharacter();
    EXPECT_EQ(manager->WornItem("Torso"), "");
}

TEST_F(CharacterManagerTest, ClothingBindsToTheBonesThatTheModelsListNamesInItsOrder) {
    // Without a list the clothing binds to the whole rig in order.
    manager->InitCharacter(0, false);
    EXPECT_EQ(manager->m_BoneList, manager->m_RigTransforms);
    // Needed before the next build: InitCharacter for the character already standing builds
    // nothing, so the new bone list would not be read.
    manager->RemoveCharacter();

    auto& bones = manager->m_CharacterList[0].m_CharacterBase->AddComponent<game::OutfitItem>()->bones;
    // "Tail" is not in the rig. Its place is kept as a null entry, so the result is Hip, null,
    // Root and later bones keep the index that the clothing expects.
    bones = {"Hip", "Tail", "Root"};
    manager->InitCharacter(0, false);
    ASSERT_EQ(manager->m_BoneList.size(), 3u);
    EXPECT_EQ(manager->m_BoneList[0].Get(), Bone("Hip"));
    EXPECT_EQ(manager->m_BoneList[1].Get(), nullptr);
    EXPECT_EQ(manager->m_BoneList[2].Get(), Bone("Root"));
}

TEST_F(CharacterManagerTest, AModelBuiltBeforeTheStartKeepsItsLookAndAReloadLeavesOneDressedModel) {
    // The load can finish, and dress the first model, before the manager's own start.
    manager->InitCharacter(0, true);
    manager->OnStarted();
    EXPECT_EQ(manager->WornItem("Torso"), "Vrok_Hoodie_Torso");
    EXPECT_EQ(manager->WornItem("Skateboard"), "Skateboard_Basic");

    // A copy of the reference, not a raw pointer, because it turns false once its transform is
    // destroyed. The step after the reload gives the old model a frame in which to go.
    const engine::Ref<engine::Transform> firstRig = manager->m_RigTransforms.front();
    manager->ReloadCharacter();
    world.Step();
    EXPECT_FALSE(firstRig) << "the first model is gone";
    ASSERT_FALSE(manager->m_RigTransforms.empty());
    EXPECT_TRUE(manager->m_RigTransforms.front());
    EXPECT_EQ(manager->WornItem("Torso"), "Vrok_Hoodie_Torso");
}

TEST_F(CharacterManagerTest, APopupsLookGivesWayToThePlayersOwnCharacterAndChoice) {
    // The copy shares the first character's references, so the new one gets a rig of its own. Its
    // default headgear and hat stay those of Vrok, which this test does not look at.
    CharacterManager::CharacterData ferraz = manager->m_CharacterList[0];
    ferraz.m_Name = "Ferraz";
    ferraz.m_CharacterBase = MakeRig();
    ferraz.m_DefaultGear = "Ferraz_Jacket";
    manager->m_CharacterList.push_back(ferraz);
    Set("Outfit_Character", 1);
    manager->InitCharacter(1, true);

    // A popup shows Vrok in an outfit on offer, then gives the model back.
    manager->LoadCharacter(0, "Vrok_Varsity", "", "");
    EXPECT_EQ(manager->CharacterIndex(), 0);
    manager->ResetCharacter();
    EXPECT_EQ(manager->CharacterIndex(), 1);
    EXPECT_EQ(manager->WornItem("Torso"), "Ferraz_Jacket_Torso");
    int32_t selected = -1;
    Get("Outfit_Character", selected);
    EXPECT_EQ(selected, 1) << "the player's choice is kept";

    // A stored choice that names no character builds the first one.
    Set("Outfit_Character", 7);
    manager->ResetCharacter();
    EXPECT_EQ(manager->CharacterIndex(), 0);
}

TEST_F(CharacterManagerTest, ANarrowHeadgearTextureHidesTheHatExceptInTheWingsuit) {
    manager->InitCharacter(0, false);
    // Index 4 is the headgear texture, so the list needs at least five entries. A width of 32
    // hides the hat and 64 shows it; the test does not fix where between them the limit lies.
    manager->m_AvatarTextures.resize(5);
    manager->m_AvatarTextures[4] = NamedTexture("Cap", 32);
    engine::SceneObject& hat = *manager->m_CharacterList[0].m_HatRender;
    manager->WingSuit(false);
    EXPECT_FALSE(hat.IsActiveSelf());
    manager->WingSuit(true);
    EXPECT_TRUE(hat.IsActiveSelf());
    manager->m_AvatarTextures[4] = NamedTexture("Crown", 64);
    manager->WingSuit(false);
    EXPECT_TRUE(hat.IsActiveSelf());
    EXPECT_TRUE(manager->m_RenderAvatar);
}

TEST_F(CharacterManagerTest, TheFaceBoneScaleSelectsFramesOnceItStopsChanging) {
    manager->InitCharacter(0, false);
    manager->m_BlinkTimer = 100;  // keep the eyes open
    engine::Transform& face = *manager->m_FaceBoneTransform;
    const auto& eyes = manager->m_SegmentMaterial[static_cast<size_t>(CharacterManager::eAvatarSegments::Eyes)];
    const auto& mouth = manager->m_SegmentMaterial[static_cast<size_t>(CharacterManager::eAvatarSegments::Mouth)];

    // This scale selects eye frame 2 and mouth frame 1. A step that sees a change only picks the
    // frames; the next step, with the scale at rest, puts them on the materials.
    face.SetLocalScale(glm::vec3(1, 0.2f, 0.3f));
    world.Step();  // the scale changed: frames chosen, nothing shown yet
    EXPECT_EQ(manager->m_EyeIndex, 2);
    EXPECT_EQ(manager->m_MouthIndex, 1);
    world.Step();
    EXPECT_EQ(eyes->GetMainTexture()->GetName(), "Eyes2");
    EXPECT_EQ(mouth->GetMainTexture()->GetName(), "Mouth1");
    EXPECT_EQ(manager->m_OldEyeIndex, 2);

    // A change of 0.005 counts as rest, so no new frame is picked and the index goes back to -1.
    face.SetLocalScale(glm::vec3(1, 0.2f, 0.305f));  // below the 0.01 threshold
    world.Step();
    EXPECT_EQ(manager->m_EyeIndex, -1);

    manager->ResetFace();
    EXPECT_EQ(eyes->GetMainTexture()->GetName(), "Eyes1");
    EXPECT_EQ(mouth->GetMainTexture()->GetName(), "Mouth0");
}

TEST_F(CharacterManagerTest, CharacterTwoNeedsItsItemAndTheBonusItemUnlocksCharacterZero) {
    EXPECT_TRUE(CharacterManager::IsCharacterUnlocked(1));
    EXPECT_FALSE(CharacterManager::IsCharacterUnlocked(0));
    EXPECT_FALSE(CharacterManager::IsCharacterUnlocked(2));
    CharacterManager::SetBonusCharacterUnlocked();
    EXPECT_TRUE(CharacterManager::IsCharacterUnlocked(0));
    game::User::Instance()->Purchase(CharacterManager::kThirdCharacterItem);
    EXPECT_TRUE(CharacterManager::IsCharacterUnlocked(2));

    int32_t avatar = -1;
    EXPECT_TRUE(manager->TryConvertToAvatar(2, avatar));
    EXPECT_EQ(avatar, 2);
    // There is no character 3. The call returns false and also writes 0, replacing the 2 left by
    // the call before.
    EXPECT_FALSE(manager->TryConvertToAvatar(3, avatar));
    EXPECT_EQ(avatar, 0);
}

TEST_F(CharacterManagerTest, TheConversionMovesOldOutfitKeysOnceAndGrantsTheOldUnlock) {
    // Three pieces of the same outfit collapse into one gear key: the slot suffix is dropped, and
    // "Ferraz_Scarf_Torso" becomes "Ferraz_Scarf".
    Set("Outfit_Ferraz_Torso", std::string_view("Ferraz_Scarf_Torso"));
    Set("Outfit_Ferraz_Legs", std::string_view("Ferraz_Scarf_Legs"));
    Set("Outfit_Ferraz_Feet", std::string_view("Ferraz_Scarf_Feet"));
    // The old flag becomes a purchase of kOldSaveUnlockItem, and the flag's key is removed.
    Set("UnlockedVrok", true);
    manager->AccountConversion();

    std::string gear;
    EXPECT_TRUE(Get("Outfit_Ferraz_Gear", gear));
    EXPECT_EQ(gear, "Ferraz_Scarf");
    EXPECT_FALSE(game::SaveStore::Has("Outfit_Ferraz_Torso"));
    EXPECT_FALSE(game::SaveStore::Has("Outfit_Ferraz_Legs"));
    EXPECT_FALSE(game::SaveStore::Has("UnlockedVrok"));
    EXPECT_TRUE(game::User::Instance()->CheckPurchase(CharacterManager::kOldSaveUnlockItem));
    int32_t version = 0;
    Get("AccountVersion", version);
    EXPECT_EQ(version, 1);

    // A converted save is left alone.
    Set("Outfit_Ferraz_Torso", std::string_view("Ferraz_Other_Torso"));
    manager->AccountConversion();
    EXPECT_TRUE(game::SaveStore::Has("Outfit_Ferraz_Torso"));
}

TEST_F(CharacterManagerTest, TokensAreReadPerCharacter) {
    Set("Tokens_Ferraz", 12);
    EXPECT_EQ(manager->GetCharacterTokens("Ferraz"), 12);
    // Nothing is stored for this name, so the count falls back to 0.
    EXPECT_EQ(manager->GetCharacterTokens("Monkey"), 0);
}

}  // namespace
