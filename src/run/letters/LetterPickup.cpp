/*
 * Keeps one model per letter and shows the one that the daily word needs next. BuildLetters must
 * have filled the slots before OnEnabled asks LetterPickupManager for a letter. currentLetterId
 * records which model is on, with -1 for none, and the load messages use it to restore the models
 * after showing them all.
 */
#include "run/letters/LetterPickup.h"

#include <cctype>

#include <fmt/format.h>

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/letters/LetterPickupManager.h"

namespace game {

DESCRIBE(LetterPickup, PickupBase) {
    FIELD(letterModelRoot);
    METHOD(RunValidation);
}

int32_t LetterPickup::CharToLetterIndex(char c) {
    // The cast matters where char is signed, since toupper is undefined for most negative values.
    // 'c' gives 2, while '1' gives 49 - 65 = -16, which the callers reject.
    return std::toupper(static_cast<unsigned char>(c)) - 'A';
}

void LetterPickup::BuildLetters() {
    engine::Transform* root = letterModelRoot.Get();
    if (!root) return;
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        engine::SceneObject& child = root->GetChild(i).GetSceneObject();
        const std::string& name = child.GetName();
        if (name.empty()) continue;
        const int32_t index = CharToLetterIndex(name.back());
        if (index < 0 || index >= kLetterCount) continue;
        // If two children end in the same letter, the later one takes the slot and the earlier one
        // stays off.
        letters[static_cast<size_t>(index)] = &child;
        child.SetActive(false);
    }
}

void LetterPickup::ShowLetter(int32_t index, bool show) {
    if (index < 0 || index >= kLetterCount) return;
    if (engine::SceneObject* letter = letters[static_cast<size_t>(index)].Get()) letter->SetActive(show);
}

void LetterPickup::OnCreated() {
    PickupBase::OnCreated();
    BuildLetters();
}

void LetterPickup::OnEnabled() {
    PickupBase::OnEnabled();
    LetterPickupManager* manager = LetterPickupManager::Instance().Get();
    if (manager && manager->WordActive()) {
        SetLetter(manager->GetCurrentLetter());
    } else {
        DisableAllCharacters();
    }
}

void LetterPickup::SetLetter(char c) {
    // The old model goes off before its id is overwritten. The 0 that the manager returns for no
    // letter maps to -1, which ShowLetter ignores, so nothing is shown.
    ShowLetter(currentLetterId, false);
    const int32_t index = CharToLetterIndex(c);
    currentLetterId = index >= 0 && index < kLetterCount ? index : -1;
    ShowLetter(currentLetterId, true);
}

void LetterPickup::DisableAllCharacters() {
    currentLetterId = -1;
    for (int32_t i = 0; i < kLetterCount; ++i) ShowLetter(i, false);
}

void LetterPickup::OnWillPresentForLoad() {
    for (int32_t i = 0; i < kLetterCount; ++i) ShowLetter(i, true);
}

void LetterPickup::OnDidPresentForLoad() {
    // currentLetterId is -1 while the pools warm up, which leaves every model off.
    for (int32_t i = 0; i < kLetterCount; ++i) ShowLetter(i, i == currentLetterId);
}

void LetterPickup::RunValidation() {
    PickupBase::RunValidation();
    if (!letterModelRoot) throw ValidationException("LetterModelRoot is not set!", &GetSceneObject());
    int32_t built = 0;
    for (const auto& letter : letters) built += letter ? 1 : 0;
    // Before creation the array is not built yet; only a built one is checked.
    if (built == 0) return;
    if (letters.size() != kLetterCount) throw ValidationException("Expected 26 letters", &GetSceneObject());
    for (int32_t i = 0; i < kLetterCount; ++i) {
        if (letters[static_cast<size_t>(i)]) continue;
        throw ValidationException(fmt::format("Missing Letter: '{}'", static_cast<char>('A' + i)), &GetSceneObject());
    }
}

}  // namespace game
