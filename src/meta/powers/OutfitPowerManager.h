#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class ePickups : int32_t;
class HUDEndlessPage;

/// What the worn outfit and the ridden board do to a run: longer timed pickups, a longer manual, a shorter chase,
/// bonus points, and the board's own effects. The character manager registers what is worn and ridden; the run
/// asks. Nothing is stored: the powers come from the owned items each time.
class OutfitPowerManager final : public SingletonComponent<OutfitPowerManager> {
    DESCRIBED(OutfitPowerManager);

public:
    enum class eOutfitPower : int32_t {
        None = 0,
        MagnetTimer = 1,
        DoubleJumpTimer = 2,
        ScoreMultiplierTimer = 3,
        CoinMultiplierTimer = 4,
        WingSuitTimer = 5,
        SkateboardTimer = 6,
        ManualTimer = 7,
        MorgwenTimer = 8,
        PointsDistance = 9,
        PointsDuckJump = 10,
        SkateboardCooldownTimer = 11,
    };
    enum class eSkateboardPower : int32_t {
        None = 0,
        TrailEffect = 1,
        Magnet = 2,
        Invincibility = 3,
        ComboMultiplier = 4,
        GrindRecharging = 5,
        MorgwenTimer = 6,
        JumpHeight = 7,
        SpeedBoost = 8,
        CoinMultiplier = 9,
        Teleport = 10,
        __END = 11,
    };

    /// An outfit piece's power: the store item that grants it (a headgear's "_Upgrade1" item), the kind, and a
    /// percent or points.
    struct OutfitPower {
        DESCRIBED_RECORD(OutfitPower);

    public:
        OutfitPower() = default;
        explicit OutfitPower(std::string name) : m_Name(std::move(name)) {}
        /// The kind and value of another, without its name.
        static OutfitPower CopyOf(const OutfitPower& other);

        std::string m_Name;
        eOutfitPower m_PowerType = eOutfitPower::None;
        int32_t m_Value = 0;
    };

    /// A board upgrade level's power: "{board}_Upgrade{level}".
    struct SkateboardPower {
        DESCRIBED_RECORD(SkateboardPower);

    public:
        SkateboardPower() = default;
        SkateboardPower(std::string name, int32_t upgrade) : m_Name(std::move(name)), m_Upgrade(upgrade) {}
        /// Everything of another but its name.
        static SkateboardPower CopyOf(const SkateboardPower& other);

        std::string m_Name;
        eSkateboardPower m_PowerType = eSkateboardPower::None;
        int32_t m_Value = 0;
        float m_ValueFloat = 0;
        int32_t m_Upgrade = 0;
        engine::Ref<engine::SceneObject> m_Particles;
    };

    /// Slot name and worn item name, in the outfit's order.
    using Outfit = std::vector<std::pair<std::string, std::string>>;

    void OnStarted() override;

    /// Sums the powers of the owned pieces worn.
    void RegisterOutfit(const Outfit& outfit);
    /// Takes the powers of the board's active upgrade levels; true when more than one level is active.
    bool RegisterSkateboard(std::string_view board);

    const OutfitPower* GetPower(std::string_view name) const;
    const SkateboardPower* GetSkateboardPower(std::string_view name) const;

    /// 1 + percent / 100 of the outfit power that lengthens that pickup; 1 for other kinds.
    float PickupPower(ePickups kind) const;
    float ManualPower() const;
    float MorgwenPower() const;
    float SkateboardCooldownPower() const;
    /// Bonus points flown to the HUD for distance, and for small obstacles jumped or ducked.
    void DistancePower();
    void DuckJunmpPower();
    engine::Ref<engine::SceneObject> SkateboardTrail() const;
    bool SkateboardPowerActive(eSkateboardPower power) const;
    int32_t SkateboardPowerValue(eSkateboardPower power) const;

    std::vector<OutfitPower> m_OutfitPowers;
    std::vector<SkateboardPower> m_SkateboardPowers;

private:
    static constexpr size_t kOutfitPowerCount = 12;
    static constexpr size_t kSkateboardPowerCount = static_cast<size_t>(eSkateboardPower::__END);

    const OutfitPower* Current(eOutfitPower power) const;
    float Factor(eOutfitPower power, float sign) const;
    void SpawnBonus(eOutfitPower power);

    std::array<std::optional<OutfitPower>, kOutfitPowerCount> m_CurrentPowers;
    std::array<const SkateboardPower*, kSkateboardPowerCount> m_CurrentSkateboardPower{};
    engine::Ref<HUDEndlessPage> m_HUDEndlessPage;
};

}  // namespace game
