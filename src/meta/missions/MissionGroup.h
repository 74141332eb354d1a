#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class JSONBuilder;
class Mission;

/// Three missions: the top one takes progress, the other two wait behind it.
class MissionGroup {
public:
    static constexpr int32_t MISSIONS_PER_GROUP = 3;
    static constexpr int32_t kVersion = 1;

    std::shared_ptr<Mission> TopMission() const { return m_missions[0]; }
    /// Resets the mission, moves the queue up and puts it last. Nothing for none.
    void PushMission(std::shared_ptr<Mission> mission);
    /// The first slot's mission of that name, in any position, or none.
    std::shared_ptr<Mission> GetMission(std::string_view name) const;
    std::array<std::string, MISSIONS_PER_GROUP> GetGroupIDs() const;
    /// Unfinished one-run missions start again from 0.
    void ResetSessionProgress();

    void ToJSON(JSONBuilder& json) const;
    /// Takes each stored mission's record out of the manager's pool and restores its progress; a name no longer
    /// authored leaves its slot empty. False for text that is not a stored group.
    bool FromJSON(std::string_view text);
    /// Fills every empty slot with a fresh draw.
    void PopulateNulls();

    std::string m_debugName;
    std::array<std::shared_ptr<Mission>, MISSIONS_PER_GROUP> m_missions;
};

}  // namespace game
