#pragma once
#include <array>
#include <string_view>

namespace engine {

/// The six quality levels, Fastest to Fantastic, with the level-of-detail bias and multisampling they bring.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr std::array<std::string_view, kLevelCount> kNames{"Fastest", "Fast",      "Simple",
                                                                      "Good",    "Beautiful", "Fantastic"};
    /// Samples per pixel at each level; 0 is off.
    static constexpr std::array<int, kLevelCount> kAntiAliasing{0, 0, 2, 2, 4, 4};

    /// The settings of the current world's renderer.
    static QualitySettings& Get();

    int GetQualityLevel() const { return m_Level; }
    /// Clamped to the levels that exist; also sets that level's multisampling.
    void SetQualityLevel(int level);
    std::string_view GetLevelName() const { return kNames[static_cast<size_t>(m_Level)]; }

    /// Multiplies the distances at which detail drops; 1 is as authored.
    float GetLodBias() const { return m_LodBias; }
    void SetLodBias(float bias) { m_LodBias = bias; }

    /// 0, 2, 4 or 8 samples per pixel.
    int GetAntiAliasing() const { return m_AntiAliasing; }
    void SetAntiAliasing(int samples);

private:
    // Until the game picks its level the screen is drawn without multisampling. The first screens are flat
    // pictures, and a software renderer builds its drawing code anew for each kind of target: drawing them
    // multisampled and then switching to the level that the game picks would build it all twice during the start.
    static constexpr int kStartLevel = 1;

    int m_Level = kStartLevel;
    float m_LodBias = 1;
    int m_AntiAliasing = kAntiAliasing[kStartLevel];
};

}  // namespace engine
