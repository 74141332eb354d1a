/*
 * Builds the playable character model, dresses it and keeps the record of what is worn. Creating a
 * character clones its model, resolves its bones by name, then feeds stored or requested item
 * names through ChangeItem, which splits them into clothing pieces, a skateboard or a camera
 * filter. Clothing textures go into per-segment materials, which an otherwise disabled camera
 * draws into one render texture shared by the clothing meshes through the avatar material. The
 * worn slots, the texture lists and the map of clothing objects must stay in step, because each
 * change uses the old texture's name to find the piece to destroy. Bones have to be resolved
 * before dressing, and an old model removed before a new one is created.
 */
#include "run/characters/CharacterManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/device/PerformanceDetector.h"
#include "core/save/SaveStore.h"
#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/animation/Animation.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/powers/OutfitItem.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/animation/AnimationManager.h"
#include "run/camera/CameraFilterManager.h"
#include "run/characters/CharacterManagerPlayer.h"
#include "run/flow/GameController.h"

namespace game {

DESCRIBE_ENUM(CharacterManager::eAvatar, None, Vrok, Ferraz, MonkeyKing);
DESCRIBE_ENUM(CharacterManager::eAvatarSegments, FullVU, Eyes, Mouth, FaceSkin, Feet, Legs, Torso, Headgear, Accessory,
              Hands);
DESCRIBE_ENUM(CharacterManager::eFaceRenderType, None, Texture, Mesh);

DESCRIBE_NAMED(CharacterManager::CharacterData, void, "CharacterManager.CharacterData") {
    FIELD(m_Name);
    FIELD(m_CharacterBase);
    FIELD(m_AnimationManager);
    FIELD(m_EyeTexture);
    FIELD(m_MouthTexture);
    FIELD(m_DefaultSkateboard);
    FIELD(m_DefaultGear);
    FIELD(m_DefaultOutfit);
    FIELD(m_DefaultWingsuit);
    FIELD(m_UpdatedFace);
    FIELD(m_UVRefrence);
    FIELD(m_EyesBlinkMin);
    FIELD(m_EyesBlinkMax);
    FIELD(m_EyesOpenMin);
    FIELD(m_EyesOpenMax);
    FIELD(m_FoostepThreshold);
    FIELD(m_FootSound);
    FIELD(m_HatRender);
    FIELD(m_MaxTokens);
    FIELD(m_CharacterWindowPosition);
}

DESCRIBE_NAMED(CharacterManager::WindowDisplayData, void, "CharacterManager.WindowDisplayData") {
    FIELD(m_FocalPoint);
    FIELD(m_Scale);
    FIELD(m_Rotation);
}

DESCRIBE(CharacterManager, engine::Component) {
    FIELD(m_CharacterList);
    FIELD(m_EffectGrind);
    FIELD(m_EffectGrindBone);
    FIELD(m_SkateboardBoardBone);
    FIELD(m_SkateboardWheelBone);
    FIELD(m_MeshBone);
    FIELD(m_FaceBone);
    FIELD(m_HeadBone);
    FIELD(m_RootBone);
    FIELD(m_HipBone);
    FIELD(m_LeftFootBone);
    FIELD(m_RightFootBone);
    FIELD(m_AvatarCamera);
    FIELD(m_SegmentMaterial);
    FIELD(m_AvatarMaterial);
    FIELD(m_SkateboardMaterial);
    FIELD(m_AvatarTextures);
    FIELD(m_WingsuitTextures);
    FIELD(m_Floor);
    FIELD(m_DefaultFilter);
    FIELD(m_StoreRenderAvatar);
    METHOD(TwitchInvoke);
    METHOD(ResetCharacter);
    METHOD(ReloadCharacter);
    METHOD(RefreshCharacter);
    METHOD(RefreshSkateboard);
    METHOD(ResetFace);
    METHOD(Begin_Twitch);
    METHOD(End_Twitch);
}

namespace {
constexpr std::string_view kOutfitCharacterKey = "Outfit_Character";
constexpr std::string_view kFilterKey = "Outfit_Filter";
constexpr std::string_view kTextureExtension = ".png";
constexpr std::string_view kTemplateExtension = ".json";
constexpr std::string_view kSquashStretchRoot = "SquashStretchRoot";
constexpr std::string_view kTrailNode = "TrailNode";
constexpr std::string_view kAdditiveColour = "_BKAddativeColor";
constexpr int32_t kFaceChangesToggleSlot = 12;
constexpr int32_t kEnabledHatMinWidth = 64;  // pixels; a narrower headgear texture has no hat
// Texture lists start at FaceSkin, segment 3, which LoadFaceSkin puts in entry 0. Headgear is
// segment 7, so its entry is 7 - 3 = 4. It has to move if the segment order changes.
constexpr size_t kHeadgearTextureEntry = 4;

// Indexed by the value of eAvatarSegments, so the order must match the enum. The same strings
// serve as worn slot names, as parts of save keys and as folder names in resource paths, so a
// changed spelling loses stored choices and no longer finds the files.
constexpr std::array<std::string_view, CharacterManager::kSegmentCount> kSegmentNames = {
    "FullVU", "Eyes", "Mouth", "FaceSkin", "Feet", "Legs", "Torso", "Headgear", "Accessory", "Hands"};

// Turns a slot name back into its segment by position in kSegmentNames. "Torso" gives 6, while
// "Gear", "Skateboard" and "Filter" are no segments and give nullopt, which _ChangeItem reports as
// an error.
std::optional<CharacterManager::eAvatarSegments> SegmentOfSlot(std::string_view slot) {
    for (size_t i = 0; i < kSegmentNames.size(); ++i) {
        if (kSegmentNames[i] == slot) return static_cast<CharacterManager::eAvatarSegments>(i);
    }
    return std::nullopt;
}

engine::Resources& Resources() {
    return engine::World::Get().GetResources();
}

engine::Ref<engine::SceneObject> LoadTemplate(std::string_view path) {
    return Resources().LoadTemplate(fmt::format("{}{}", path, kTemplateExtension));
}

/// A copy of a template under `parent` with a reset local pose.
engine::Ref<engine::SceneObject> Attach(std::string_view path, engine::Transform& parent) {
    engine::Ref<engine::SceneObject> source = LoadTemplate(path);
    // A template that does not load gives an empty handle, which callers test before they use the
    // piece. The clone is what gets parented and reset, so the loaded template keeps its own
    // state.
    if (!source) return {};
    engine::Ref<engine::SceneObject> copy = source->Clone();
    copy->GetTransform().SetParent(&parent, false);
    copy->GetTransform().ResetLocal();
    return copy;
}

// Also empties the caller's handle, so that later tests such as the one on m_Skateboard_WheelsGO
// see nothing there. An empty handle is accepted, which lets callers tear down without checking
// first.
void DestroyObject(engine::Ref<engine::SceneObject>& object) {
    if (object) engine::SceneObject::Destroy(object);
    object = {};
}

// Depth-first search that tests the node itself before its children, so the first match in
// hierarchy order wins when a name occurs twice. An empty name gives null, which makes a bone
// field left blank in the data mean "no such bone".
engine::Transform* FindBone(engine::Transform& model, std::string_view name) {
    if (name.empty()) return nullptr;
    if (model.GetSceneObject().GetName() == name) return &model;
    for (size_t i = 0; i < model.GetChildCount(); ++i) {
        if (engine::Transform* found = FindBone(model.GetChild(i), name)) return found;
    }
    return nullptr;
}

// Lists a parent before its children and siblings in child order. That order matters: without an
// OutfitItem the result becomes the bone list itself, and mesh bone indices count into it.
void CollectTransforms(engine::Transform& root, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(&root);
    for (size_t i = 0; i < root.GetChildCount(); ++i) CollectTransforms(root.GetChild(i), out);
}

// Grows the list on demand, and the entries skipped over stay null. Readers of the texture lists
// therefore have to accept null entries.
void SetTextureEntry(std::vector<std::shared_ptr<engine::Texture>>& textures, size_t entry,
                     std::shared_ptr<engine::Texture> texture) {
    if (textures.size() <= entry) textures.resize(entry + 1);
    textures[entry] = std::move(texture);
}
}  // namespace

// There is no range check: the segment must be one of the named values, as it indexes the array
// directly.
std::string_view CharacterManager::SegmentName(eAvatarSegments segment) {
    return kSegmentNames[static_cast<size_t>(segment)];
}

CharacterManager::CharacterManager()
    : m_OutfitTwitchAnimations(std::make_shared<std::vector<std::string>>(
          std::vector<std::string>{"Twitch01", "Twitch03", "Twitch02", "Twitch04"})) {}

void CharacterManager::OnCreated() {
    SingletonComponent::OnCreated();
    // The six slots exist from the first: a model built before this component starts records what it wears.
    ClearCharacterItems();
}

// The side length follows the device tier: 256 for LOW, 1024 for HIGH and 512 for everything else.
// That last case includes UNKNOWN, which is what remains when no detector exists yet.
std::shared_ptr<engine::RenderTexture> CharacterManager::MakeTierTexture(std::string_view name) const {
    using Level = PerformanceDetector::PerformanceLevel;
    Level level = Level::UNKNOWN;
    if (PerformanceDetector* detector = PerformanceDetector::Instance().Get()) level = detector->performanceLevel();
    const int size = level == Level::LOW ? 256 : level == Level::HIGH ? 1024 : 512;
    auto texture = std::make_shared<engine::RenderTexture>(size, size, 16);
    texture->SetName(std::string(name));
    texture->Create();
    return texture;
}

void CharacterManager::OnStarted() {
    m_RenderTexture = MakeTierTexture("Avatar Render Texture");
    if (m_AvatarMaterial) m_AvatarMaterial->SetMainTexture(m_RenderTexture);
    if (engine::Camera* camera = m_AvatarCamera.Get()) {
        // The camera stays disabled between uses; RenderAvatar enables it for one explicit draw
        // into this texture.
        camera->SetEnabled(false);
        camera->SetTargetTexture(m_RenderTexture);
    }
    // The loading may finish, and dress the first model, before this component starts: keep that dressing.
    if (!m_Model) {
        m_ClothingObject.clear();
        ClearCharacterItems();
    }
    Wispcat::AddToggle(kFaceChangesToggleSlot, "Face Changes", m_FaceChangeEnabled,
                       [this](bool state) { m_FaceChangeEnabled = state; });
    m_CharacterIndex = LoadSelectedCharacterIndex();
    // Runs after the slots may have been cleared above, otherwise the filter recorded here would
    // be blanked again.
    LoadFilter();
    if (DailyEventManager* events = DailyEventManager::Instance().Get()) {
        events->OnEventEnded.Add(
            [self = engine::Ref<CharacterManager>(this)](const std::shared_ptr<DailyEvent>& ended) {
                CharacterManager* manager = self.Get();
                if (!manager || !ended) return;
                if (ended->type == eDailyEventType::TemporaryItem || ended->type == eDailyEventType::ItemTrial) {
                    manager->DailyEventEndedCallback();
                }
            });
    }
}

// Dresses the runner again only if CheckCharacterClothing answers true. RefreshCharacter does not
// cover the board, hence the separate LoadSkateboard.
void CharacterManager::DailyEventEndedCallback() {
    if (!CheckCharacterClothing()) return;
    RefreshCharacter();
    LoadSkateboard();
}

int32_t CharacterManager::LoadSelectedCharacterIndex() {
    SaveStore::Set(kOutfitCharacterKey, 0);
    return 0;
}

// Rebuilds the six slots with empty names. SetWornItem can fill only slots that exist, and the
// emptied names make the next _ChangeItem for the same piece load it again instead of returning
// early as already worn.
void CharacterManager::ClearCharacterItems() {
    m_CurrentOutfit.clear();
    for (eAvatarSegments segment :
         {eAvatarSegments::Feet, eAvatarSegments::Headgear, eAvatarSegments::Legs, eAvatarSegments::Torso}) {
        m_CurrentOutfit.emplace_back(std::string(SegmentName(segment)), std::string());
    }
    m_CurrentOutfit.emplace_back("Skateboard", std::string());
    m_CurrentOutfit.emplace_back("Filter", std::string());
}

// Returns a view into the stored string, which is valid only until that slot is changed or the
// list is cleared. An unknown slot looks the same as an empty one.
std::string_view CharacterManager::WornItem(std::string_view slot) const {
    for (const auto& [name, item] : m_CurrentOutfit) {
        if (name == slot) return item;
    }
    return {};
}

// A slot missing from the list is ignored without a message; new slots are added in
// ClearCharacterItems.
void CharacterManager::SetWornItem(std::string_view slot, std::string_view name) {
    for (auto& [slotName, item] : m_CurrentOutfit) {
        if (slotName == slot) {
            item = std::string(name);
            return;
        }
    }
}

// Usable from code that has no manager at hand: without an instance it answers with the index of
// Vrok, and CurrentName falls back in the same way.
int32_t CharacterManager::CurrentIndex() {
    const CharacterManager* characters = Instance().Get();
    return characters ? characters->CharacterIndex() : Index(eAvatar::Vrok);
}

std::string_view CharacterManager::CurrentName() {
    const CharacterManager* characters = Instance().Get();
    return characters ? characters->CharacterName() : CharacterNames()[Index(eAvatar::Vrok)];
}

// An index outside the name table gives an empty name. Save keys are built from this name, while
// resource paths use m_Name of the character data.
std::string_view CharacterManager::CharacterName() const {
    if (m_CharacterIndex < 0 || m_CharacterIndex >= static_cast<int32_t>(CharacterNames().size())) return {};
    return CharacterNames()[static_cast<size_t>(m_CharacterIndex)];
}

std::string CharacterManager::TokenGraphicName() const {
    return fmt::format("Icon_Chip_{}", CharacterName());
}

int32_t CharacterManager::MaxTokens() const {
    return m_CurrentCharacter ? m_CurrentCharacter->m_MaxTokens : 0;
}

std::shared_ptr<engine::Texture> CharacterManager::LoadTextureResource(std::string_view path,
                                                                       std::shared_ptr<engine::Texture> texture,
                                                                       bool unload) {
    // A texture is reused when the path ends with its name, for example "face/A" with a texture
    // named "A". The test for an empty name is needed because every string ends with the empty
    // string, so a nameless texture would match any path.
    if (texture && !texture->GetName().empty() && path.ends_with(texture->GetName())) return texture;
    // Dropping our hold unloads it; a material that still shows it keeps it alive.
    if (unload) texture.reset();
    return Resources().Load<engine::Texture>(fmt::format("{}{}", path, kTextureExtension));
}

// Keeps an existing model of the same index together with its present clothing. For another index
// the old model is taken down first; with no model at all one is built even if the index is
// unchanged.
void CharacterManager::InitCharacter(int32_t characterIndex, bool user) {
    if (m_Model) {
        if (characterIndex == m_CharacterIndex) return;
        RemoveCharacter();
    }
    CreateCharacter(characterIndex, user);
}

// Builds the model, rig, animation and face for one entry of the character list. Callers remove
// the old model beforehand, since m_Model is simply overwritten here. An index out of range is
// logged and leaves the current state as it was. With `user` true the saved outfit and board are
// put on; with false the model stays undressed for LoadCharacter to fill.
void CharacterManager::CreateCharacter(int32_t characterIndex, bool user) {
    if (characterIndex < 0 || characterIndex >= static_cast<int32_t>(m_CharacterList.size())) {
        engine::Log::Error("[CharacterManager] no character {0} in the character list", characterIndex);
        return;
    }
    m_CharacterIndex = characterIndex;
    // Points into m_CharacterList, so the list must not grow or be replaced while a character is
    // in use.
    m_CurrentCharacter = &m_CharacterList[static_cast<size_t>(characterIndex)];
    CheckCharacterClothing();

    const CharacterData& character = *m_CurrentCharacter;
    engine::Transform& parent = CharacterManagerPlayer::ModelParent(*this);
    if (character.m_CharacterBase) {
        m_Model = character.m_CharacterBase->Clone();
        m_Model->GetTransform().SetParent(&parent, false);
        m_Model->GetTransform().ResetLocal();
    }
    if (!m_Model) {
        engine::Log::Error("[CharacterManager] {0} has no model", character.m_Name);
        return;
    }
    engine::Transform& model = m_Model->GetTransform();
    engine::Transform* rigRoot = FindBone(model, kSquashStretchRoot);
    // Cleared even when the model has no rig root, so that no transform of an earlier model stays
    // in the list.
    m_RigTransforms.clear();
    if (rigRoot) CollectTransforms(*rigRoot, m_RigTransforms);
    CharacterManagerPlayer::SetModel(*this, &model, rigRoot);

    // Has to precede any dressing: clothing is parented to the mesh bone and skinned to the root
    // bone, both of which are found here.
    FindBones(model);

    // A model that names its clothing's bones binds them by name; one that does not binds the whole rig in order.
    if (const engine::Ref<OutfitItem> outfit = model.GetSceneObject().GetComponent<OutfitItem>()) {
        m_BoneList.clear();
        for (const std::string& name : outfit->bones) {
            const auto found = std::find_if(m_RigTransforms.begin(), m_RigTransforms.end(),
                                            [&](const engine::Ref<engine::Transform>& bone) {
                                                return bone && bone->GetSceneObject().GetName() == name;
                                            });
            // A name that is not found still takes an empty place, because meshes refer to bones
            // by index. With A, B and C asked for and B absent, the list is A, none, C, and C
            // keeps index 2.
            m_BoneList.push_back(found != m_RigTransforms.end() ? *found : engine::Ref<engine::Transform>());
        }
    } else {
        m_BoneList = m_RigTransforms;
    }

    // The one grind effect is moved from model to model. RemoveCharacter takes it back out before
    // it destroys the model, otherwise it would be destroyed along with the bone it hangs from.
    if (!m_EffectGrindBone.empty()) {
        if (engine::Transform* bone = FindBone(model, m_EffectGrindBone); bone && m_EffectGrind) {
            m_EffectGrind->SetParent(bone, false);
        }
    }

    if (character.m_AnimationManager) {
        m_AnimationManagerObject = character.m_AnimationManager->Clone();
        m_AnimationManagerObject->GetTransform().SetParent(&CharacterManagerPlayer::AnimationParent(*this), false);
        AnimationManager* animations = m_AnimationManagerObject->FindComponent<AnimationManager>();
        if (animations) {
            // The manager gets the model's Animation before PreLoadAnimation is called, so there
            // is something to load into.
            animations->SetAnimation(engine::Ref<engine::Animation>(
                model.GetSceneObject().FindComponentInChildren<engine::Animation>(true)));
            animations->PreLoadAnimation();
        }
        CharacterManagerPlayer::SetAnimationManager(*this, animations);
    }

    LoadFaceSkin();
    m_Blink = false;
    m_BlinkTimer = engine::Random::Global().Range(character.m_EyesOpenMin, character.m_EyesOpenMax);

    m_HeadMeshes.clear();
    if (character.m_UpdatedFace == eFaceRenderType::Mesh) {
        for (size_t i = 0; i < character.m_MouthTexture.size(); ++i) {
            // One entry per mouth texture, so both lists share an index: three textures look for
            // Head1, Head2 and Head3. A head that is absent is kept as an empty entry rather than
            // skipped, which would shift the ones after it.
            engine::Transform* head =
                m_MeshTransform ? FindBone(*m_MeshTransform, fmt::format("Head{}", i + 1)) : nullptr;
            m_HeadMeshes.emplace_back(head ? &head->GetSceneObject() : nullptr);
        }
    }
    m_OldMouthIndex = 0;
    m_ShadowBone = m_HipBoneTransform;
    ResetShadow();

    if (user) {
        RefreshCharacter();
        LoadSkateboard();
    }
}

// Looks up each configured bone in the new model and replaces the handles of the previous one. A
// name that is blank or not found gives an empty handle, and the code that attaches parts tests
// for that. m_CurrentCharacter must be set before the call.
void CharacterManager::FindBones(engine::Transform& model) {
    const auto bone = [&model](std::string_view name) { return engine::Ref<engine::Transform>(FindBone(model, name)); };
    m_HeadBoneTransform = bone(m_HeadBone);
    // Emptied first, as the lookup below is skipped for characters whose face does not change; the
    // old model's bone would otherwise remain.
    m_FaceBoneTransform = {};
    if (m_CurrentCharacter->m_UpdatedFace != eFaceRenderType::None) {
        m_FaceBoneTransform = bone(m_FaceBone);
        // So that the first check sees a change.
        m_OldFaceBoneScale = glm::vec3(10);
        if (m_FaceBoneTransform) DetectFaceChange();
    }
    m_RootBoneTransform = bone(m_RootBone);
    m_MeshTransform = bone(m_MeshBone);
    m_SkateboardBoardTransform = bone(m_SkateboardBoardBone);
    m_SkateboardWheelTransform = bone(m_SkateboardWheelBone);
    m_LeftFootBoneTransform = bone(m_LeftFootBone);
    m_RightFootBoneTransform = bone(m_RightFootBone);
    m_HipBoneTransform = bone(m_HipBone);
    // The wheel bone's object stands for the whole board on the player's side; a model without
    // that bone passes null.
    CharacterManagerPlayer::SetSkateboardRoot(
        *this, m_SkateboardWheelTransform ? &m_SkateboardWheelTransform->GetSceneObject() : nullptr);
}

// Loads the default face and puts it in entry 0 of both texture lists, so switching to the
// wingsuit and back keeps the same face. A default outfit with three entries or fewer has none at
// FaceSkin, index 3, and nothing is changed. Needs m_CurrentCharacter to be set.
void CharacterManager::LoadFaceSkin() {
    const CharacterData& character = *m_CurrentCharacter;
    const size_t faceEntry = static_cast<size_t>(eAvatarSegments::FaceSkin);
    if (character.m_DefaultOutfit.size() <= faceEntry) return;
    const std::string path =
        fmt::format("Characters/{}/face/{}", character.m_Name, character.m_DefaultOutfit[faceEntry]);
    std::shared_ptr<engine::Material> material =
        faceEntry < m_SegmentMaterial.size() ? m_SegmentMaterial[faceEntry] : nullptr;
    std::shared_ptr<engine::Texture> face =
        LoadTextureResource(path, material ? material->GetMainTexture() : nullptr, true);
    if (material) material->SetMainTexture(face);
    SetTextureEntry(m_AvatarTextures, 0, face);
    SetTextureEntry(m_WingsuitTextures, 0, face);
}

// Takes down clothing, animation object and model, in that order, then empties the worn slots so
// the next model is dressed from scratch. Does nothing while there is no model. The character
// index and m_CurrentCharacter are kept, which lets ReloadCharacter build the same character
// again.
void CharacterManager::RemoveCharacter() {
    if (!m_Model) return;
    for (std::shared_ptr<engine::Texture>& texture : m_AvatarTextures) {
        if (!texture) continue;
        m_HeadMeshes.clear();
        // Copied before the texture is released, because the name is the key to the clothing
        // object. _ChangeItem gives texture and map entry the same name; the face texture normally
        // has no such object and is just dropped.
        const std::string name = texture->GetName();
        texture.reset();
        if (auto it = m_ClothingObject.find(name); it != m_ClothingObject.end()) {
            DestroyObject(it->second);
            m_ClothingObject.erase(it);
        }
    }
    if (m_EffectGrind) m_EffectGrind->SetParent(&CharacterManagerPlayer::ModelParent(*this), false);
    DestroyObject(m_AnimationManagerObject);
    DestroyObject(m_Model);
    // The board parts and the trail die with the model; their handles then test as none.
    CharacterManagerPlayer::SetModel(*this, nullptr, nullptr);
    ClearCharacterItems();
}

void CharacterManager::ResetCharacter() {
    // The player's own choice comes back, whichever character a popup showed.
    int32_t selected = 0;
    SaveStore::Get(kOutfitCharacterKey, selected);
    if (selected < 0 || selected >= static_cast<int32_t>(m_CharacterList.size())) selected = 0;
    RemoveCharacter();
    CreateCharacter(selected, true);
}

void CharacterManager::ReloadCharacter() {
    AccountConversion();
    // One model at a time: a model built earlier would stay beside the new one, which would find its pieces worn.
    RemoveCharacter();
    CreateCharacter(m_CharacterIndex, true);
}

// Shows a given character in given items. The names go straight to ChangeItem, bypassing
// StoredChoice, so they are neither read from nor written to the save. An empty argument means the
// character's own default for that slot.
void CharacterManager::LoadCharacter(int32_t avatar, std::string_view gear, std::string_view headgear,
                                     std::string_view skateboard) {
    InitCharacter(avatar, false);
    if (!m_CurrentCharacter) return;
    const CharacterData& character = *m_CurrentCharacter;
    const size_t headgearSlot = static_cast<size_t>(eAvatarSegments::Headgear);
    const std::string_view defaultHat = headgearSlot < character.m_DefaultOutfit.size()
                                            ? std::string_view(character.m_DefaultOutfit[headgearSlot])
                                            : "";
    ChangeItem("Gear", gear.empty() ? std::string_view(character.m_DefaultGear) : gear);
    ChangeItem("Headgear", headgear.empty() ? defaultHat : headgear);
    ChangeItem("Skateboard", skateboard.empty() ? std::string_view(character.m_DefaultSkateboard) : skateboard);
    LoadWingsuit();
    // Registered once the clothing and board are in place, so the power manager receives the
    // finished slot list and not a half-changed one.
    if (OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) powers->RegisterOutfit(m_CurrentOutfit);
}

// Returns the saved value or, on first use, saves the fallback and returns that. From then on the
// stored name counts, even if the default in the character data changes later. A stored empty
// string is a value too and does not trigger the fallback.
std::string CharacterManager::StoredChoice(std::string_view key, std::string_view fallback) {
    std::string value;
    if (!SaveStore::Get(key, value)) {
        value = std::string(fallback);
        SaveStore::Set(key, value);
    }
    return value;
}

void CharacterManager::LoadGear() {
    if (!m_CurrentCharacter) return;
    const std::string key = fmt::format("Outfit_{}_Gear", CharacterName());
    ChangeItem("Gear", StoredChoice(key, m_CurrentCharacter->m_DefaultGear));
}

// Each character keeps its own choice per segment, under a key such as "Outfit_X_Headgear" for a
// character named X. The default outfit is indexed by segment value, so Headgear reads entry 7; a
// shorter list gives an empty default.
void CharacterManager::LoadItem(eAvatarSegments segment) {
    if (!m_CurrentCharacter) return;
    const size_t entry = static_cast<size_t>(segment);
    const std::string_view fallback = entry < m_CurrentCharacter->m_DefaultOutfit.size()
                                          ? std::string_view(m_CurrentCharacter->m_DefaultOutfit[entry])
                                          : "";
    const std::string key = fmt::format("Outfit_{}_{}", CharacterName(), SegmentName(segment));
    ChangeItem(SegmentName(segment), StoredChoice(key, fallback));
}

void CharacterManager::LoadSkateboard() {
    if (!m_CurrentCharacter) return;
    const std::string key = fmt::format("Outfit_{}_Skateboard", CharacterName());
    ChangeItem("Skateboard", StoredChoice(key, m_CurrentCharacter->m_DefaultSkateboard));
}

// The filter key holds no character name, so one choice serves every character. No current
// character is needed either, which is why OnStarted can call this before a model exists.
void CharacterManager::LoadFilter() {
    ChangeItem("Filter", StoredChoice(kFilterKey, m_DefaultFilter));
}

// Applies the saved gear and headgear again. Pieces already worn cost little, as _ChangeItem
// returns early for them. The skateboard is not included, so callers that need it also call
// LoadSkateboard.
void CharacterManager::RefreshCharacter() {
    LoadGear();
    LoadItem(eAvatarSegments::Headgear);
    LoadWingsuit();
    if (OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) powers->RegisterOutfit(m_CurrentOutfit);
}

// Entry point for item changes by category. A gear name stands for three pieces: "Hero" becomes
// "Hero_Torso", "Hero_Legs" and "Hero_Feet". A torso name is treated as naming its whole set, so
// "Hero_Torso" is cut back to "Hero" by removing the six characters of "_Torso", and the legs and
// feet change with it. Nothing here writes to the save.
void CharacterManager::ChangeItem(std::string_view category, std::string_view itemName) {
    std::string name(itemName);
    if (category == "Torso") {
        if (const size_t at = name.find("_Torso"); at != std::string::npos) name.erase(at, 6);
        category = "Gear";
    }
    if (category == "Gear") {
        // The default replaces the requested gear only if its own pieces exist; if neither set is
        // complete, the requested name goes through unchanged.
        if (m_CurrentCharacter && !HoldsGear(name) && HoldsGear(m_CurrentCharacter->m_DefaultGear)) {
            // Named by a save of a newer build, a damaged one or a server's catalogue: without its pieces the
            // runner would wear nothing. The stored choice is kept for a build that has them.
            engine::Log::Warning("[CharacterManager] this build holds no gear {0}; {1} is worn instead", name,
                                 m_CurrentCharacter->m_DefaultGear);
            name = m_CurrentCharacter->m_DefaultGear;
        }
        _ChangeItem("Torso", name + "_Torso");
        _ChangeItem("Legs", name + "_Legs");
        _ChangeItem("Feet", name + "_Feet");
    } else if (category == "Skateboard") {
        _ChangeSkateboard(name);
    } else if (category == "Filter") {
        _ChangeFilter(name);
    } else {
        _ChangeItem(category, name);
    }
}

// Gear counts as held only if the templates of all three pieces exist. For "Hero" and Legs the
// path is "Characters/<character>/Legs/Hero_Legs.json". The textures are not checked.
bool CharacterManager::HoldsGear(std::string_view gear) const {
    if (!m_CurrentCharacter) return false;
    for (const std::string_view piece : {"Torso", "Legs", "Feet"}) {
        const std::string path =
            fmt::format("Characters/{0}/{1}/{2}_{1}{3}", m_CurrentCharacter->m_Name, piece, gear, kTemplateExtension);
        if (!Resources().Exists(path)) return false;
    }
    return true;
}

// Swaps one clothing piece: records the name, destroys the old piece, loads the new texture and
// skins the new mesh to the rig. A name already in the slot returns at once, so a model built
// later gets its pieces only if the slots were emptied first. Without a current character just the
// slot is recorded.
void CharacterManager::_ChangeItem(std::string_view category, std::string_view name) {
    if (WornItem(category) == name) return;
    const std::optional<eAvatarSegments> segment = SegmentOfSlot(category);
    // Segments before the first textured one are refused, because subtracting it below would give
    // a negative entry.
    if (!segment || static_cast<int32_t>(*segment) < kFirstTexturedSegment) {
        engine::Log::Error("[CharacterManager] no outfit slot {0}", category);
        return;
    }
    SetWornItem(category, name);
    const size_t entry = static_cast<size_t>(static_cast<int32_t>(*segment) - kFirstTexturedSegment);
    if (m_AvatarTextures.size() <= entry) m_AvatarTextures.resize(entry + 1);
    // A reference into the list, so the resize has to come before it. At this point it still holds
    // the old texture, whose name is the key of the piece to remove.
    std::shared_ptr<engine::Texture>& current = m_AvatarTextures[entry];
    if (current) {
        const std::string oldName = current->GetName();
        if (oldName == name) return;
        if (auto it = m_ClothingObject.find(oldName); it != m_ClothingObject.end()) {
            DestroyObject(it->second);
            m_ClothingObject.erase(it);
        }
    }
    if (!m_CurrentCharacter) return;
    const std::string path = fmt::format("Characters/{}/{}/{}", m_CurrentCharacter->m_Name, category, name);
    std::shared_ptr<engine::Texture> texture = LoadTextureResource(path + "_Col", current, true);
    // The piece's name is given to its texture, so that the next change knows what is worn.
    if (texture) texture->SetName(std::string(name));
    current = texture;

    // Without a mesh bone there is no place for the piece; the texture is still loaded and reaches
    // the materials through WingSuit below.
    if (m_MeshTransform) {
        if (engine::Ref<engine::SceneObject> piece = Attach(path, *m_MeshTransform)) {
            piece->SetName(std::string(name));
            m_ClothingObject[std::string(name)] = piece;
            std::vector<engine::SkinnedMeshRenderer*> renderers;
            piece->GetComponentsInChildren(renderers, true);
            for (engine::SkinnedMeshRenderer* renderer : renderers) {
                // The piece follows the body's animation because its renderers use the model's own
                // bones. They share m_AvatarMaterial, whose texture is the one RenderAvatar draws,
                // so a single material covers the clothing.
                renderer->SetRootBone(m_RootBoneTransform);
                renderer->SetSharedMaterial(m_AvatarMaterial);
                renderer->SetBones(m_BoneList);
            }
        }
    }
    // Called with the present mode, so flying or running stays as it is while the materials pick
    // up the new texture and the avatar is marked for drawing.
    WingSuit(m_Wingsuit);
}

// Loads textures only: in flight the same meshes are worn with other colours. Piece i belongs to
// segment 4 + i and goes to entry i + 1. For i = 2 that is Torso, segment 6, entry 3, the same
// entry _ChangeItem uses for it (6 - 3), so the two lists can be swapped.
void CharacterManager::LoadWingsuit() {
    if (!m_CurrentCharacter) return;
    const std::vector<std::string>& pieces = m_CurrentCharacter->m_DefaultWingsuit;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int32_t segment = static_cast<int32_t>(eAvatarSegments::Feet) + static_cast<int32_t>(i);
        if (segment >= kSegmentCount) break;
        const std::string path = fmt::format("Characters/{}/{}/{}_Col", m_CurrentCharacter->m_Name,
                                             kSegmentNames[static_cast<size_t>(segment)], pieces[i]);
        const size_t entry = i + 1;
        std::shared_ptr<engine::Texture> current =
            entry < m_WingsuitTextures.size() ? m_WingsuitTextures[entry] : nullptr;
        std::shared_ptr<engine::Texture> texture = LoadTextureResource(path, current, true);
        if (texture) texture->SetName(pieces[i]);
        SetTextureEntry(m_WingsuitTextures, entry, texture);
    }
}

// Switches between running and flying looks, and is also used to apply the present look again
// after a change of clothing. The hat is always shown in flight. On the ground a headgear texture
// 32 pixels wide hides it, while one of 64, or none at all, leaves it visible.
void CharacterManager::WingSuit(bool state) {
    m_Wingsuit = state;
    bool showHat = true;
    if (!state && kHeadgearTextureEntry < m_AvatarTextures.size()) {
        const std::shared_ptr<engine::Texture>& headgear = m_AvatarTextures[kHeadgearTextureEntry];
        showHat = !(headgear && headgear->GetWidth() < kEnabledHatMinWidth);
    }
    if (m_CurrentCharacter) {
        if (engine::SceneObject* hat = m_CurrentCharacter->m_HatRender.Get()) hat->SetActive(showHat);
    }
    // The one model serves as the runner and as the flier: it moves to the layer that the main camera draws
    // while flying, and back, so that the boost's camera masks show it.
    if (m_Model) {
        const GameController::GameLayers layer =
            state ? GameController::GameLayers::Wingsuit : GameController::GameLayers::Vrok;
        Generic::ForceLayer(*m_Model, static_cast<int>(layer));
    }
    UpdatedTeuxtures(state ? m_WingsuitTextures : m_AvatarTextures);
}

// Entry i goes to segment material i + 3, so entry 4 sets the Headgear material, 7. Null entries
// are passed on and clear their material's texture, but materials beyond the end of the list keep
// what they had. The flag set at the end says that the render texture is out of date.
void CharacterManager::UpdatedTeuxtures(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
    for (size_t i = 0; i < textures.size(); ++i) {
        const size_t material = i + static_cast<size_t>(kFirstTexturedSegment);
        if (material < m_SegmentMaterial.size() && m_SegmentMaterial[material]) {
            m_SegmentMaterial[material]->SetMainTexture(textures[i]);
        }
    }
    m_RenderAvatar = true;
}

void CharacterManager::DestroyBoard() {
    DestroyObject(m_Skateboard_WheelsGO);
    DestroyObject(m_Skateboard_BoardGO);
    DestroyObject(m_Skateboard_TrailGO);
    CharacterManagerPlayer::SetTrailEmitter(*this, nullptr);
}

// Wheels and board texture are replaced only when the name changes. The upgrade, board mesh and
// trail are handled on every call, so a different upgrade answer for the same board still takes
// effect.
void CharacterManager::_ChangeSkateboard(std::string_view name) {
    if (WornItem("Skateboard") != name) {
        SetWornItem("Skateboard", name);
        // Also removes the old trail, which matters because AttachSkateboardTrail leaves the
        // present one alone when the new board has none.
        if (m_Skateboard_WheelsGO) DestroyBoard();
        if (m_SkateboardMaterial) {
            m_SkateboardMaterial->SetMainTexture(LoadTextureResource(fmt::format("Skateboard/{}_Col", name),
                                                                     m_SkateboardMaterial->GetMainTexture(), true));
        }
        if (engine::Transform* wheelBone = m_SkateboardWheelTransform.Get()) {
            m_Skateboard_WheelsGO = Attach(fmt::format("Skateboard/{}_Wheels", name), *wheelBone);
            if (m_Skateboard_WheelsGO) MakeSkateboardWeighted(*m_Skateboard_WheelsGO, *wheelBone);
        }
    }
    OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const bool upgrade = powers && powers->RegisterSkateboard(name);
    ChangeSkateboardUpgrade(name, upgrade);
    AttachSkateboardTrail(powers ? powers->SkateboardTrail() : engine::Ref<engine::SceneObject>());
}

// Rebuilds the board mesh from "<name>_Upgrade1" or "<name>_Upgrade0". The old board goes first,
// even when the model has no board bone or the template does not load, so a failed change leaves
// no board rather than the wrong one.
void CharacterManager::ChangeSkateboardUpgrade(std::string_view name, bool upgrade) {
    DestroyObject(m_Skateboard_BoardGO);
    engine::Transform* boardBone = m_SkateboardBoardTransform.Get();
    if (!boardBone) return;
    m_Skateboard_BoardGO = Attach(fmt::format("Skateboard/{}_Upgrade{}", name, upgrade ? 1 : 0), *boardBone);
    if (!m_Skateboard_BoardGO) return;
    MakeSkateboardWeighted(*m_Skateboard_BoardGO, *boardBone);
    engine::SceneObject* trailNode = m_Skateboard_BoardGO->FindChild(kTrailNode);
    // The trail node is a child of the board just built, so it has to be handed over again after
    // each rebuild. A board without such a node passes null.
    CharacterManagerPlayer::SetSkateboard(*this, trailNode);
}

// Turns a rigid part into a skinned one bound to a single bone. The mesh is copied, so the source
// mesh is not altered. One identity bind pose goes with the one bone, which fits because Attach
// has reset the part's pose under that bone. A part without a mesh is left as it is.
void CharacterManager::MakeSkateboardWeighted(engine::SceneObject& part, engine::Transform& bone) {
    engine::MeshFilter* filter = part.FindComponent<engine::MeshFilter>();
    engine::MeshRenderer* plain = part.FindComponent<engine::MeshRenderer>();
    if (!filter || !filter->GetSharedMesh()) return;
    const engine::Mesh& source = *filter->GetSharedMesh();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(source.GetVertices());
    mesh->SetUvs(source.GetUvs());
    mesh->SetColors(source.GetColors());
    mesh->SetSubMeshes(source.GetSubMeshes());
    mesh->SetBindPoses({glm::mat4(1)});
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(source.GetVertices().size()));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Only now may the filter go: `source` refers to the mesh it holds, and the copying above
    // reads from it. The plain renderer is removed too, or the part would be drawn by both
    // renderers.
    engine::Component::DestroyImmediate(engine::Ref<engine::Component>(filter));
    if (plain) engine::Component::DestroyImmediate(engine::Ref<engine::Component>(plain));

    engine::Ref<engine::SkinnedMeshRenderer> skinned = part.AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    skinned->SetReceiveShadows(false);
    skinned->SetUpdateWhenOffscreen(true);
    skinned->SetRootBone(m_RootBoneTransform);
    skinned->SetSharedMaterial(m_SkateboardMaterial);
    skinned->SetBones({engine::Ref<engine::Transform>(&bone)});
}

// Clones the given effect, so the one held by the power manager is not moved. An empty handle
// returns before the removal and keeps the present trail.
void CharacterManager::AttachSkateboardTrail(engine::Ref<engine::SceneObject> particleSystem) {
    if (!particleSystem) return;
    RemoveSkateboardTrail();
    m_Skateboard_TrailGO = particleSystem->Clone();
    m_Skateboard_TrailGO->GetTransform().SetParent(&CharacterManagerPlayer::ModelParent(*this), false);
    CharacterManagerPlayer::SetTrailEmitter(*this, m_Skateboard_TrailGO.Get());
}

// The player's emitter is set to null together with the destruction, so it does not keep pointing
// at the old trail.
void CharacterManager::RemoveSkateboardTrail() {
    DestroyObject(m_Skateboard_TrailGO);
    CharacterManagerPlayer::SetTrailEmitter(*this, nullptr);
}

// Unlike clothing, there is no check for an unchanged name: the filter is attached again on each
// call. Without a filter manager the name is just recorded.
void CharacterManager::_ChangeFilter(std::string_view name) {
    SetWornItem("Filter", name);
    if (CameraFilterManager* filters = CameraFilterManager::Instance().Get()) filters->AttachFilter(std::string(name));
}

// Clothing and board have separate materials, so both are set to tint the runner and the board
// alike.
void CharacterManager::CharacterAdditiveColour(const glm::vec4& color) {
    if (m_AvatarMaterial) m_AvatarMaterial->SetColor(kAdditiveColour, color);
    if (m_SkateboardMaterial) m_SkateboardMaterial->SetColor(kAdditiveColour, color);
}

// Composes the segment textures into the avatar texture. The character's layout object is active
// just for this one draw and hidden again afterwards. The old contents can be discarded because
// the picture is drawn anew, and the flag is lowered first, as this draw answers the request.
void CharacterManager::RenderAvatar() {
    m_RenderAvatar = false;
    if (m_RenderTexture) m_RenderTexture->DiscardContents();
    engine::SceneObject* layout = m_CurrentCharacter ? m_CurrentCharacter->m_UVRefrence.Get() : nullptr;
    if (layout) layout->SetActive(true);
    if (engine::Camera* camera = m_AvatarCamera.Get()) {
        camera->SetEnabled(true);
        camera->Render();
        camera->SetEnabled(false);
    }
    if (layout) layout->SetActive(false);
}

}  // namespace game
