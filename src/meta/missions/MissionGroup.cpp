/*
 * Holds a queue of three missions and converts it to and from JSON. Slot 0 is the mission in play,
 * and PushMission advances the queue. Loading draws the records from the manager's pool by name
 * and lays the stored progress over them; PopulateNulls can then fill the slots that found no
 * record.
 */
#include "meta/missions/MissionGroup.h"

#include <utility>

#include "core/json/JSONBuilder.h"
#include "engine/json/Json.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionManager.h"

namespace game {

void MissionGroup::PushMission(std::shared_ptr<Mission> mission) {
    if (!mission) return;
    // Wipes the newcomer's old progress, so a completed mission can be queued again.
    mission->ResetMission();
    // The moves must run front to back: [A, B, C] with D pushed becomes [B, C, D], and the group
    // lets go of A.
    m_missions[0] = std::move(m_missions[1]);
    m_missions[1] = std::move(m_missions[2]);
    m_missions[2] = std::move(mission);
}

std::shared_ptr<Mission> MissionGroup::GetMission(std::string_view name) const {
    for (const auto& mission : m_missions) {
        if (mission && mission->m_Name == name) return mission;
    }
    return nullptr;
}

// An empty slot yields an empty name at its own index, so positions still match m_missions.
std::array<std::string, MissionGroup::MISSIONS_PER_GROUP> MissionGroup::GetGroupIDs() const {
    std::array<std::string, MISSIONS_PER_GROUP> names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (m_missions[i]) names[i] = m_missions[i]->m_Name;
    }
    return names;
}

void MissionGroup::ResetSessionProgress() {
    for (const auto& mission : m_missions) {
        // Missions that span several runs keep their counters, and completed ones are left alone.
        if (mission && mission->m_MissionLength == Mission::EMissionLength::k_oneSession && !mission->IsComplete()) {
            mission->m_Counter = 0;
        }
    }
}

void MissionGroup::ToJSON(JSONBuilder& json) const {
    json.BeginObject();
    json.AppendValue("kVersion", kVersion);
    json.AppendValue("m_debugName", m_debugName);
    json.BeginArray("m_missions");
    for (const auto& mission : m_missions) {
        json.BeginArrayElement();
        // An empty slot still opens and closes its element.
        if (mission) mission->ParametersToJSON(json);
        json.EndArrayElement();
    }
    json.EndArray();
    json.EndObject();
}

// Both shape checks come before the first write, so rejected text leaves the group unchanged.
bool MissionGroup::FromJSON(std::string_view text) {
    const std::optional<engine::Json> stored = engine::Json::Parse(text);
    if (!stored || !stored->IsObject()) return false;
    const engine::Json* missions = stored->Find("m_missions");
    if (!missions || !missions->IsArray()) return false;
    m_debugName = (*stored)["m_debugName"].AsString();
    auto manager = MissionManager::Instance();
    size_t slot = 0;
    for (const engine::Json& entry : missions->AsArray()) {
        // The group keeps three slots whatever the stored list's length.
        if (slot >= m_missions.size()) break;
        // Without a manager the slot is emptied, as it is for an unknown name, and the result is
        // still true.
        std::shared_ptr<Mission> mission = manager ? manager->GetMissionFromPool(entry["m_Name"].AsString()) : nullptr;
        if (mission) mission->RestoreFromJSON(entry);
        m_missions[slot++] = std::move(mission);
    }
    return true;
}

void MissionGroup::PopulateNulls() {
    auto manager = MissionManager::Instance();
    if (!manager) return;
    for (auto& mission : m_missions) {
        if (mission) continue;
        mission = manager->PopRandomPooledMission(0);
        // A pooled record may carry earlier progress, so it starts from zero here.
        if (mission) mission->ResetMission();
    }
}

}  // namespace game
