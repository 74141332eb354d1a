#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class SpriteAtlas;
}  // namespace engine

namespace game {

/// One prize table of the mystery boxes: categories drawn by weight, each holding prizes drawn by weight. Draws
/// walk categories and prizes in list order. Prizes are shared: a draw hands out the table's own record, which a
/// page may keep after the table was rebuilt.
struct MysteryBoxPrizeDistribution {
    DESCRIBED_RECORD(MysteryBoxPrizeDistribution);

public:
    /// Which jackpot a category is; at any time only one of the two kinds can be drawn.
    enum class eJackPotType : int32_t { None, NormalJackpot, DailyEventJackpot };

    struct MysteryBoxPrize {
        DESCRIBED_RECORD(MysteryBoxPrize);

    public:
        void SetSpriteName(std::string_view name) { m_atlasSprite = std::string(name); }

        std::string m_Id = "_Platform";
        std::shared_ptr<engine::SpriteAtlas> m_atlas;
        std::string m_atlasSprite;
        /// Shown when the prize is revealed.
        engine::Ref<engine::SceneObject> m_rewardModel;
        float probability = 0;  ///< weight within the category
        int32_t quantityMin = 0;
        int32_t quantityMax = 0;  ///< excluded from the draw unless equal to the minimum
        /// The quantity of this record's latest draw.
        int32_t quantityAwarded = 0;
    };

    struct Rarities {
        DESCRIBED_RECORD(Rarities);

    public:
        /// Whether a draw passes over this category now: one of the two jackpot kinds, by the daily event.
        bool ShouldBeIgnored() const;

        engine::Color m_CategoryColour;
        std::string m_Id = "_Platform";
        float probability = 0;  ///< weight within the table
        float prizePanelScale = 1;
        std::vector<std::shared_ptr<MysteryBoxPrize>> prizes;
        eJackPotType jackpotType = eJackPotType::None;
    };

    /// Whether a daily event of kind MysteryBoxBonus is current: its jackpot replaces the normal one.
    static bool BoxBonusEventCurrent();

    std::vector<std::shared_ptr<Rarities>> m_rarities;
};

}  // namespace game
