/*
 * Fills the start-up cover: the picture goes in on creation, the hint is picked on start, and the
 * bar follows the values handed to SetLoadingProgress. Progress is checked against what the bar
 * shows now, and a missing bar counts as 0.
 */
#include "ui/screens/LoadingScreen.h"

#include <fmt/format.h>

#include "core/wispcat/DebugUtil.h"
#include "engine/math/Random.h"
#include "engine/widgets/Image.h"  // IWYU pragma: keep: the type of a described field
#include "engine/widgets/TextureWidget.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(LoadingScreen, UIScreen) {
    FIELD(progressBar);
    FIELD(hintIdentifiers);
    FIELD(m_ScreenTexture);
    FIELD(m_WorldScreen);
    FIELD(bindedHint);
    METHOD(ResetLoadingProgress);
    METHOD(SetLoadingProgress);
}

void LoadingScreen::OnCreated() {
    UISingletonScreen::OnCreated();
    if (engine::TextureWidget* picture = m_ScreenTexture.Get()) picture->SetImage(m_WorldScreen);
}

void LoadingScreen::OnStarted() {
    UISingletonScreen::OnStarted();
    // An index needs at least one key to point at, so an empty list leaves `bindedHint` as it was.
    if (hintIdentifiers.empty()) return;
    const int index = engine::Random::Global().Range(0, static_cast<int>(hintIdentifiers.size()));
    bindedHint = LocalisationManager::Text("Hint_Prefix") + " " +
                 LocalisationManager::Text(hintIdentifiers[static_cast<size_t>(index)]);
}

void LoadingScreen::ResetLoadingProgress() {
    if (ClippedProgressBar* bar = progressBar.Get()) {
        bar->SetValue(0, 0);
        bar->ForceAnimationEnd();
    }
}

float LoadingScreen::DisplayedProgress() const {
    const ClippedProgressBar* bar = progressBar.Get();
    return bar ? bar->value() : 0;
}

void LoadingScreen::SetLoadingProgress(float value) {
    const float shown = DisplayedProgress();
    // With 0.6 on show, 0.4 is logged and 0.6 again is not. Two calls within one frame are both
    // compared with the same shown value, so 0.5 followed by 0.4 while the bar still shows 0.3
    // logs nothing.
    if (value < shown) {
        DebugUtil::LogError(
            fmt::format("Did not expect loading progress to go in reverse! Is the calculation for "
                        "loading progress going wrong at progress:{} attempted to assign progress:{}",
                        shown, value));
    }
    if (value > 1) {
        DebugUtil::LogError(
            fmt::format("Did not expect a loading progress value above 1! Is the calculation for "
                        "loading progress wrong at progress:{} attempted to assign progress:{}",
                        shown, value));
    }
    // The bar clamps the value and shows it at its next frame; the test above compares with what it shows now.
    if (ClippedProgressBar* bar = progressBar.Get()) bar->SetValue(value, 0);
}

}  // namespace game
