#include "ui/toasts/ToastMessageData.h"

#include "backend/store/StoreMessages.h"
#include "engine/audio/AudioClip.h"
#include "store/core/StoreFrontExtensions.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "ui/toasts/ToastManager.h"

namespace game {

ToastMessageData::ToastMessageData() {
    if (const ToastManager* manager = ToastManager::Instance().Get()) {
        rewardSoundIn = manager->m_toastIn;
        rewardSoundOut = manager->m_toastOut;
    }
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateMessage(
    std::string_view pMessage, std::string_view pRewardSprite, std::string_view pRewardTexturePath,
    std::shared_ptr<engine::AudioClip> pSoundClip, engine::Callback<> pOnComplete, int32_t pTotal, int32_t pAmount) {
    auto data = std::make_shared<ToastMessageData>();
    data->message = std::string(pMessage);
    data->rewardSprite = std::string(pRewardSprite);
    data->rewardTexturePath = std::string(pRewardTexturePath);
    if (pSoundClip) data->rewardSoundIn = std::move(pSoundClip);
    data->onComplete = std::move(pOnComplete);
    data->total = pTotal;
    data->amount = pAmount;
    return data;
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateDailyWord(std::string_view pCodeWord,
                                                                    std::string_view pRawWord,
                                                                    engine::Callback<> pOnComplete,
                                                                    std::shared_ptr<engine::AudioClip> pSound) {
    auto data = std::make_shared<ToastMessageData>();
    data->layout = LayoutType::Daily;
    data->message = std::string(pCodeWord);
    data->rewardDesc = std::string(pRawWord);
    data->rewardSoundIn = std::move(pSound);
    data->onComplete = std::move(pOnComplete);
    return data;
}

std::shared_ptr<ToastMessageData> ToastMessageData::CreateStoreItem(std::string_view pMessage,
                                                                    const TamNetClient::Store::Core::StoreItem& pItem,
                                                                    engine::Callback<> pOnComplete) {
    auto data = std::make_shared<ToastMessageData>();
    data->message = std::string(pMessage);
    data->onComplete = std::move(pOnComplete);
    // A clothing item shows its thumbnail for a random enabled character instead of its icon.
    const StoreManager* store = StoreManager::Instance().Get();
    const auto front = store ? store->FindStoreFront(pItem.ItemId) : nullptr;
    if (front && StoreFrontExtensions::IsClothing(*front)) {
        if (const auto character = StoreItemExtensions::GetRandomCharacter(pItem, false)) {
            data->rewardTexturePath = StoreItemExtensions::GetClothingItemTexturePath(pItem, *character);
            return data;
        }
    }
    data->rewardSprite = StoreItemExtensions::GetGenericItemSpriteName(pItem);
    return data;
}

}  // namespace game
