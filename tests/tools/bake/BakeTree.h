#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bake/Baker.h"
#include "engine/resources/Resource.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace test {

/// A content folder and an out folder in a fresh temporary directory, removed afterwards.
class BakeTree {
public:
    BakeTree();
    ~BakeTree();
    BakeTree(const BakeTree&) = delete;
    BakeTree& operator=(const BakeTree&) = delete;

    const std::filesystem::path& Source() const { return m_Source; }
    const std::filesystem::path& Out() const { return m_Out; }

    /// Writes a source file, making its folders.
    void Write(const std::string& path, const std::string& text) const;
    void Remove(const std::string& path) const;
    /// The text of a baked file; empty when there is none.
    std::string Read(const std::string& path) const;
    bool Baked(const std::string& path) const { return std::filesystem::exists(m_Out / path); }

    bake::BakeReport Bake(const std::string& identity = "test baker") const;
    /// All faults of a report, one per line, for messages.
    static std::string Faults(const bake::BakeReport& report);

private:
    std::filesystem::path m_Root;
    std::filesystem::path m_Source;
    std::filesystem::path m_Out;
};

enum class ProbeMood { Calm, Angry };

/// A nested record with a reference in it.
struct ProbeStep {
    DESCRIBED_RECORD(ProbeStep);

public:
    float m_Height = 0;
    engine::Ref<engine::SceneObject> m_Marker;
};

/// A component with a field of every kind the baker treats apart.
class BakeProbe : public engine::Component {
    DESCRIBED(BakeProbe);

public:
    int m_Count = 0;
    float m_Speed = 0;
    ProbeMood m_Mood = ProbeMood::Calm;
    engine::Ref<engine::Transform> m_Target;
    engine::Ref<engine::SceneObject> m_Prefab;
    std::vector<engine::Ref<engine::SceneObject>> m_Targets;
    std::vector<ProbeStep> m_Steps;
    std::shared_ptr<engine::TextAsset> m_Notes;
};

/// A second component type, for templates and component references.
class BakeLabel : public engine::Component {
    DESCRIBED(BakeLabel);

public:
    std::string m_Text;
};

}  // namespace test
