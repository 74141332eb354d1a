#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Image;
class TextureWidget;
}  // namespace engine

namespace game {

class ClippedProgressBar;

/// The start-up cover: a picture, a hint drawn once per run of the app, and the bar that the game controller's
/// loading task fills.
class LoadingScreen final : public UISingletonScreen<LoadingScreen> {
    DESCRIBED(LoadingScreen);

public:
    static constexpr std::string_view kScreenName = "Loading";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnCreated() override;
    void OnStarted() override;

    /// Puts the bar at 0 at once.
    void ResetLoadingProgress();
    /// Moves the bar to `value` (0 to 1) at once; a value that goes back or past 1 is logged and still shown.
    void SetLoadingProgress(float value);
    /// The value that the bar shows.
    float DisplayedProgress() const;

    // Authored.
    engine::Ref<ClippedProgressBar> progressBar;
    /// Text keys of the hints to choose from.
    std::vector<std::string> hintIdentifiers;
    engine::Ref<engine::TextureWidget> m_ScreenTexture;
    std::shared_ptr<engine::Image> m_WorldScreen;

    /// The chosen hint, shown by a property binding on the screen.
    std::string bindedHint;
};

}  // namespace game
