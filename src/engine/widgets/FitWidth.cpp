/*
 * Scales an object down from the scale it had when created, checking on every frame.
 */
#include "engine/widgets/FitWidth.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

DESCRIBE(FitWidth, Component) {
    FIELD(m_Width);
}

void FitWidth::SetWidth(float width) {
    m_Width = width;
    Apply();
}

void FitWidth::OnCreated() {
    m_AuthoredScale = GetTransform().GetLocalScale();
}

void FitWidth::OnEnabled() {
    Apply();
}

void FitWidth::OnFrame() {
    // The window may change shape at any time.
    Apply();
}

void FitWidth::Apply() {
    const UIRoot* root = UIRoot::Find(GetTransform());
    if (!root || m_Width <= 0) return;
    // With a width of 1280, a screen 960 units wide gives 0.75, and one of 1920 gives 1.5, cut to
    // 1.
    const float fit = std::min(1.0f, root->GetScreenSize().x / m_Width);
    // The scale is compared too, so one set by other code is replaced.
    if (fit == m_Fit && GetTransform().GetLocalScale() == m_AuthoredScale * fit) return;
    m_Fit = fit;
    GetTransform().SetLocalScale(m_AuthoredScale * fit);
}

}  // namespace engine
