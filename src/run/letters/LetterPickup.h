#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/Ref.h"
#include "run/pickups/PickupBase.h"
#include "track/builder/ILoadPresentMessages.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// A letter of the daily word on the track: shows the next letter that the word needs.
class LetterPickup final : public PickupBase, public ILoadPresentMessages {
    DESCRIBED(LetterPickup);

public:
    static constexpr int32_t kLetterCount = 26;

    void OnCreated() override;
    void OnEnabled() override;
    /// Throws when the letter models are not all there.
    void RunValidation() override;

    /// Every letter is drawn once while the pools warm up; afterwards only the one in use stays on.
    void OnWillPresentForLoad() override;
    void OnDidPresentForLoad() override;

    /// Shows the model of `c` alone.
    void SetLetter(char c);
    void DisableAllCharacters();
    /// 0 for A to 25 for Z, any case; outside that range for anything else.
    static int32_t CharToLetterIndex(char c);

    engine::Ref<engine::Transform> letterModelRoot;
    std::array<engine::Ref<engine::SceneObject>, kLetterCount> letters;
    int32_t currentLetterId = -1;

private:
    /// Each child of the root goes to the slot of the last character of its name.
    void BuildLetters();
    void ShowLetter(int32_t index, bool show);
};

}  // namespace game
