#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ShuffleBag.h"
#include "core/singleton/SingletonComponent.h"
#include "run/audio/AudioPoolRandomClip.h"

namespace engine {
class Camera;
class Material;
class ParticleSystem;
class RenderTexture;
class SceneObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

namespace TamNetClient::Store::Core {
class StoreItem;
}

/// Builds and dresses the one character model of the scene: the rig under the player, its bones, the worn pieces,
/// headgear and board, the composed avatar texture, the animated face, footsteps, the menu shadow and the model's
/// place in UI windows. Also answers what the player owns and may wear, and converts older saves once.
class CharacterManager final : public SingletonComponent<CharacterManager> {
    DESCRIBED(CharacterManager);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    enum class eAvatar : int32_t { None = -1, Vrok = 0, Ferraz = 1, MonkeyKing = 2 };
    enum class eAvatarSegments : int32_t {
        FullVU = 0,
        Eyes = 1,
        Mouth = 2,
        FaceSkin = 3,
        Feet = 4,
        Legs = 5,
        Torso = 6,
        Headgear = 7,
        Accessory = 8,
        Hands = 9,
    };
    enum class eFaceRenderType : int32_t { None = 0, Texture = 1, Mesh = 2 };

    static constexpr int32_t kSegmentCount = 10;
    /// The first segment whose texture sits in the texture sets (entry 0 is the face skin).
    static constexpr int32_t kFirstTexturedSegment = static_cast<int32_t>(eAvatarSegments::FaceSkin);
    static constexpr int32_t kBonusCharacterItem = 490;
    static constexpr int32_t kOldSaveUnlockItem = 491;
    static constexpr int32_t kThirdCharacterItem = 492;
    static constexpr std::string_view m_OutfitPrefix = "Outfit_{0}_{1}";

    /// One playable character, authored in index order.
    struct CharacterData {
        DESCRIBED_RECORD(CharacterData);

    public:
        std::string m_Name;
        engine::Ref<engine::SceneObject> m_CharacterBase;
        engine::Ref<engine::SceneObject> m_AnimationManager;
        std::vector<std::shared_ptr<engine::Texture>> m_EyeTexture;
        std::vector<std::shared_ptr<engine::Texture>> m_MouthTexture;
        std::string m_DefaultSkateboard;
        std::string m_DefaultGear;
        /// Indexed by segment: FaceSkin names the face texture, Headgear the default hat.
        std::vector<std::string> m_DefaultOutfit;
        /// The wingsuit pieces from segment Feet on.
        std::vector<std::string> m_DefaultWingsuit;
        eFaceRenderType m_UpdatedFace = eFaceRenderType::None;
        engine::Ref<engine::SceneObject> m_UVRefrence;
        float m_EyesBlinkMin = 0.1f;  // seconds closed
        float m_EyesBlinkMax = 0.2f;
        float m_EyesOpenMin = 2;  // seconds open
        float m_EyesOpenMax = 5;
        float m_FoostepThreshold = 0.05f;  // metres above the floor
        AudioPoolRandomClip m_FootSound;
        engine::Ref<engine::SceneObject> m_HatRender;
        int32_t m_MaxTokens = 0;
        engine::Ref<engine::Transform> m_CharacterWindowPosition;
    };

    /// Where and how a UI window shows the model.
    struct WindowDisplayData {
        DESCRIBED_RECORD(WindowDisplayData);

    public:
        glm::vec2 m_FocalPoint{0};  // UI units
        float m_Scale = 0;          // metres pushed back along z
        float m_Rotation = 0;       // yaw, degrees
        const glm::vec2& FocalPoint() const { return m_FocalPoint; }
        float Scale() const { return m_Scale; }
        float Rotation() const { return m_Rotation; }
    };

    /// Indexed by character: the names in stored keys, thumbnails and resource paths.
    static constexpr std::array<std::string_view, 3> m_CharacterNames = {"Vrok", "Ferraz", "Monkey"};
    /// Indexed by character: the names in other subsystems' resource names.
    static constexpr std::array<std::string_view, 3> m_CharacterAssetNames = {"Vrok", "Fez", "Monkey"};
    static const std::array<std::string_view, 3>& CharacterNames() { return m_CharacterNames; }
    /// A character's index, as the save, the screens and the name list keep it.
    static constexpr int32_t Index(eAvatar avatar) { return static_cast<int32_t>(avatar); }
    /// The current character's index and name; Vrok's while the game has no manager.
    static int32_t CurrentIndex();
    static std::string_view CurrentName();
    static const std::array<std::string_view, 3>& CharacterAssetNames() { return m_CharacterAssetNames; }
    /// The name of a segment, which is also its resource folder and its outfit slot.
    static std::string_view SegmentName(eAvatarSegments segment);

    CharacterManager();
    void OnCreated() override;
    void OnStarted() override;
    void OnFrameEnd() override;

    // Building and dressing.
    void InitCharacter(int32_t characterIndex, bool user);
    void CreateCharacter(int32_t characterIndex, bool user);
    void RemoveCharacter();
    /// Builds the selected character again in its stored look, after a popup showed another.
    void ResetCharacter();
    void ReloadCharacter();
    /// Builds a character in the given look (empty names mean its defaults), its stored choices left alone.
    void LoadCharacter(int32_t avatar, std::string_view gear, std::string_view headgear, std::string_view skateboard);
    void RefreshCharacter();
    void RefreshSkateboard() { LoadSkateboard(); }
    void RefreshFilter() { LoadFilter(); }
    /// Wears an item in a slot ("Gear", "Torso", "Legs", "Feet", "Headgear", "Skateboard", "Filter") without
    /// storing the choice.
    void ChangeItem(std::string_view category, std::string_view itemName);
    void ChangeSkateboardUpgrade(std::string_view name, bool upgrade);
    void AttachSkateboardTrail(engine::Ref<engine::SceneObject> particleSystem);
    void RemoveSkateboardTrail();
    void WingSuit(bool state);
    void CharacterAdditiveColour(const glm::vec4& color);

    // Face and idle.
    void ResetFace();
    void ChangeFace(const glm::vec3& scale);
    void Begin_Twitch();
    void End_Twitch();
    void TwitchInvoke();

    // Windows and popups.
    void DisplayCharacterWindow(const glm::vec2& focalPosition, float size, float rotation);
    void DisplayCharacterWindow(const WindowDisplayData& displayData);
    void DisplayCharacterPosition(const glm::vec2& focalPosition, float size, float rotation);
    void DisplayCharacterPosition(const WindowDisplayData& displayData);
    void StopDisplayCharacterWindow();
    void ResetShadow();
    std::shared_ptr<engine::RenderTexture> OpenCharacterRenderWindow(const glm::vec2& focalPos);
    void CloseCharacterRenderWindow();
    void RenderAvatar();
    void StoreRenderTexture() { m_StoreRenderAvatar = true; }

    // Queries.
    std::string_view CharacterName() const;
    std::string TokenGraphicName() const;
    int32_t MaxTokens() const;
    int32_t CharacterIndex() const { return m_CharacterIndex; }
    /// Slot and worn item, in the order the slots were made.
    using OutfitSlots = std::vector<std::pair<std::string, std::string>>;
    const OutfitSlots& CurrentOutfit() const { return m_CurrentOutfit; }
    /// The item worn in a slot; empty for an unknown slot.
    std::string_view WornItem(std::string_view slot) const;
    bool IsCamraWindowActive() const { return m_CharacterWindowActive; }
    engine::Ref<engine::Transform> SkateboardWheelTransform() const { return m_SkateboardWheelTransform; }
    engine::Ref<engine::Transform> HipBoneTransform() const { return m_HipBoneTransform; }
    const CharacterData* CurrentCharacter() const { return m_CurrentCharacter; }

    /// Reuses `texture` when the path ends with its name; else drops it (when `unload`) and loads the path.
    static std::shared_ptr<engine::Texture> LoadTextureResource(std::string_view path,
                                                                std::shared_ptr<engine::Texture> texture, bool unload);

    // Ownership, unlocks and save conversion.
    bool TryConvertToAvatar(int32_t characterIndex, int32_t& avatar) const;
    bool IsCharacterEnabled(int32_t characterIndex) const;
    static bool IsCharacterUnlocked(int32_t characterId);
    static bool IsBonusCharacterUnlocked();
    static void SetBonusCharacterUnlocked();
    const StoreItem* GetCharacterItem(int32_t characterId) const;
    int32_t GetCharacterTokens(std::string_view characterName = {}) const;
    std::vector<const StoreItem*> GetRemainingTokenUnlocksOrdered() const;
    const StoreItem* GetNextTokenUnlock(int32_t avatar) const;
    void CheckForTokenUnlocks();
    int32_t FindOwnedSkateboardCount() const;
    std::vector<std::string> FindFullOwnedOutfits(int32_t avatar, int32_t minOutfitSize, bool includeFree) const;
    static bool CheckHidden(const StoreItem& item);
    static bool CheckGift(const StoreItem& item);
    bool CheckCharacterClothing();
    void AccountConversion();

    // Authored.
    std::vector<CharacterData> m_CharacterList;
    engine::Ref<engine::Transform> m_EffectGrind;
    std::string m_EffectGrindBone;
    std::string m_SkateboardBoardBone;
    std::string m_SkateboardWheelBone;
    std::string m_MeshBone;
    std::string m_FaceBone;
    std::string m_HeadBone;
    std::string m_RootBone;
    std::string m_HipBone;
    std::string m_LeftFootBone;
    std::string m_RightFootBone;
    engine::Ref<engine::Camera> m_AvatarCamera;
    std::vector<std::shared_ptr<engine::Material>> m_SegmentMaterial;
    std::shared_ptr<engine::Material> m_AvatarMaterial;
    std::shared_ptr<engine::Material> m_SkateboardMaterial;
    std::vector<std::shared_ptr<engine::Texture>> m_AvatarTextures;
    std::vector<std::shared_ptr<engine::Texture>> m_WingsuitTextures;
    engine::Ref<engine::Transform> m_Floor;
    std::string m_DefaultFilter;
    bool m_StoreRenderAvatar = false;

    // Run-time state.
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;
    std::shared_ptr<engine::RenderTexture> m_WindowRenderTexture;
    int32_t m_CharacterIndex = -1;
    const CharacterData* m_CurrentCharacter = nullptr;
    bool m_RenderAvatar = false;
    std::shared_ptr<engine::Texture> m_Texture;
    engine::Ref<engine::Transform> m_HeadBoneTransform;
    engine::Ref<engine::Transform> m_FaceBoneTransform;
    engine::Ref<engine::Transform> m_MeshTransform;
    engine::Ref<engine::Transform> m_SkateboardBoardTransform;
    engine::Ref<engine::Transform> m_SkateboardWheelTransform;
    engine::Ref<engine::Transform> m_RootBoneTransform;
    engine::Ref<engine::Transform> m_HipBoneTransform;
    engine::Ref<engine::Transform> m_LeftFootBoneTransform;
    engine::Ref<engine::Transform> m_RightFootBoneTransform;
    engine::Ref<engine::Transform> m_ShadowBone;
    glm::vec3 m_OldFaceBoneScale{0};
    bool m_Wingsuit = false;
    int32_t m_EyeIndex = -1;
    int32_t m_OldEyeIndex = -1;
    int32_t m_MouthIndex = -1;
    int32_t m_OldMouthIndex = -1;
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> m_ClothingObject;
    std::vector<engine::Ref<engine::Transform>> m_RigTransforms;
    std::vector<engine::Ref<engine::Transform>> m_BoneList;
    OutfitSlots m_CurrentOutfit;
    engine::Ref<engine::SceneObject> m_Skateboard_WheelsGO;
    engine::Ref<engine::SceneObject> m_Skateboard_BoardGO;
    engine::Ref<engine::SceneObject> m_Skateboard_TrailGO;
    bool m_Blink = false;
    float m_BlinkTimer = 0;  // seconds
    bool m_FaceChangeEnabled = true;
    bool m_SkateboardOn = true;
    bool m_LeftFootDown = false;
    bool m_RightFootDown = false;
    std::vector<engine::Ref<engine::SceneObject>> m_HeadMeshes;
    glm::vec3 m_ShadowPos{0};
    ShuffleBag<std::string> m_OutfitTwitchAnimations;
    glm::vec3 m_OldCharacterPos{0};
    glm::quat m_OldCharacterRot{1, 0, 0, 0};
    bool m_CharacterWindowActive = false;

private:
    engine::Ref<engine::SceneObject> m_Model;
    engine::Ref<engine::SceneObject> m_AnimationManagerObject;

    int32_t LoadSelectedCharacterIndex();
    void ClearCharacterItems();
    void FindBones(engine::Transform& model);
    void LoadFaceSkin();
    void LoadGear();
    void LoadItem(eAvatarSegments segment);
    void LoadSkateboard();
    void LoadFilter();
    void LoadWingsuit();
    /// Reads a stored choice, storing `fallback` first when there is none.
    std::string StoredChoice(std::string_view key, std::string_view fallback);
    void _ChangeItem(std::string_view category, std::string_view name);
    /// Whether the content holds the three pieces of the current character's gear of that name.
    bool HoldsGear(std::string_view gear) const;
    void _ChangeSkateboard(std::string_view name);
    void _ChangeFilter(std::string_view name);
    void UpdatedTeuxtures(const std::vector<std::shared_ptr<engine::Texture>>& textures);
    void MakeSkateboardWeighted(engine::SceneObject& part, engine::Transform& bone);
    void DestroyBoard();
    void DetectFaceChange();
    void ApplyBlink();
    void ShowEyeFrame(int32_t frame);
    void ShowMouthFrame(int32_t frame);
    void DoFootsteps();
    void UpdateBoardVisibility();
    void FollowShadow();
    void DailyEventEndedCallback();
    std::shared_ptr<engine::RenderTexture> MakeTierTexture(std::string_view name) const;
    void CheckItemConversion(std::string_view storeName);
    void SetWornItem(std::string_view slot, std::string_view name);
};

}  // namespace game
