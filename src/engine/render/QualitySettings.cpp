/*
 * Keeps level and sample count within supported values; SetQualityLevel overwrites the count, so
 * call SetAntiAliasing after it.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

QualitySettings& QualitySettings::Get() {
    return RenderSystem::Get().Quality();
}

void QualitySettings::SetQualityLevel(int level) {
    m_Level = std::clamp(level, 0, kLevelCount - 1);
    m_AntiAliasing = kAntiAliasing[static_cast<size_t>(m_Level)];
}

void QualitySettings::SetAntiAliasing(int samples) {
    // Rounds down: 6 gives 4, 1 gives 0.
    m_AntiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

}  // namespace engine
