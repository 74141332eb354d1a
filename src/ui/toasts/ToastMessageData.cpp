/*
 * Builds the records that ToastManager queues and Toaster displays. The factories start from the
 * constructor's default sounds and then fill in the text, picture and completion for their kind of
 * toast. Text is copied into the record, so the caller's views need to last only for the call.
 */
#include "ui/toasts/ToastMessageData.h"

#include "backend/store/StoreMessages.h"
#include "engine/audio/AudioClip.h"
#include "store/core/StoreFrontExtensions.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "ui/toasts/ToastManager.h"

namespace game {

// The sounds are read once, at construction. A record made while there is no manager keeps null
// sounds, which Toaster passes over in silence.
ToastMessageData::ToastMessageData() {
    if (const ToastManager* manager = ToastManager::Instance().Get()) {
        rewardSoundIn = manager->m_toastIn;
        rewardSoundOut = manager->m_toastOut;
    }
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateMessage(
    std::string_view message, std::string_view rewardSprite, std::string_view rewardTexturePath,
    std::shared_ptr<engine::AudioClip> soundClip, engine::Callback<> onComplete, int32_t total, int32_t amount) {
    auto data = std::make_shared<ToastMessageData>();
    data->message = std::string(message);
    data->rewardSprite = std::string(rewardSprite);
    data->rewardTexturePath = std::string(rewardTexturePath);
    // A null clip leaves the constructor's default in place, unlike in CreateDailyWord.
    if (soundClip) data->rewardSoundIn = std::move(soundClip);
    data->onComplete = std::move(onComplete);
    // These two numbers choose and fill the progress layout: an amount of 3 with a total of 10
    // reads "3/10", while a total of 0 gives the plain message.
    data->total = total;
    data->amount = amount;
    return data;
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateDailyWord(std::string_view codeWord, std::string_view rawWord,
                                                                    engine::Callback<> onComplete,
                                                                    std::shared_ptr<engine::AudioClip> sound) {
    auto data = std::make_shared<ToastMessageData>();
    data->layout = LayoutType::Daily;
    data->message = std::string(codeWord);
    data->rewardDesc = std::string(rawWord);
    // Assigned without a check, so a null sound removes the default. The out sound stays the
    // manager's.
    data->rewardSoundIn = std::move(sound);
    data->onComplete = std::move(onComplete);
    return data;
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateStoreItem(std::string_view message,
                                                                    const TamNetClient::Store::Core::StoreItem& item,
                                                                    engine::Callback<> onComplete) {
    auto data = std::make_shared<ToastMessageData>();
    data->message = std::string(message);
    data->onComplete = std::move(onComplete);
    // A clothing item shows its thumbnail for a random enabled character instead of its icon.
    const StoreManager* store = StoreManager::Instance().Get();
    // With no store manager, or no store front for the item, the item is treated as an ordinary
    // one and gets its icon.
    const auto front = store ? store->FindStoreFront(item.ItemId) : nullptr;
    if (front && StoreFrontExtensions::IsClothing(*front)) {
        if (const auto character = StoreItemExtensions::GetRandomCharacter(item, false)) {
            data->rewardTexturePath = StoreItemExtensions::GetClothingItemTexturePath(item, *character);
            // Returning here leaves rewardSprite empty, so the record names one picture. When no
            // character is found, control falls through to the icon.
            return data;
        }
    }
    data->rewardSprite = StoreItemExtensions::GetGenericItemSpriteName(item);
    return data;
}

}  // namespace game
