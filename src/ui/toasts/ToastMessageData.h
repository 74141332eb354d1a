#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"

namespace engine {
class AudioClip;
}

namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// One toast: a text with a picture, a progress bar, or the daily word's two lines, and what runs once it has
/// left the screen.
struct ToastMessageData {
    enum class LayoutType { Auto, Daily };

    /// Takes the toast manager's in and out sounds, when there is a manager.
    ToastMessageData();

    /// A message, or a progress bar when `pTotal` is above 0; without a sound the manager's default comes in.
    static std::shared_ptr<ToastMessageData> CreateMessage(std::string_view pMessage, std::string_view pRewardSprite,
                                                           std::string_view pRewardTexturePath,
                                                           std::shared_ptr<engine::AudioClip> pSoundClip,
                                                           engine::Callback<> pOnComplete, int32_t pTotal,
                                                           int32_t pAmount);
    /// The daily word: `pCodeWord` as shown, `pRawWord` in plain letters. Without a sound it comes in silently.
    static std::shared_ptr<ToastMessageData> CreateDailyWord(std::string_view pCodeWord, std::string_view pRawWord,
                                                             engine::Callback<> pOnComplete,
                                                             std::shared_ptr<engine::AudioClip> pSound);
    /// A store item bought or unlocked, shown with its picture.
    static std::shared_ptr<ToastMessageData> CreateStoreItem(std::string_view pMessage,
                                                             const TamNetClient::Store::Core::StoreItem& pItem,
                                                             engine::Callback<> pOnComplete);

    LayoutType layout = LayoutType::Auto;
    std::string message;     ///< the main text; Daily: the word as shown
    std::string rewardDesc;  ///< Daily: the word in plain letters
    std::string rewardSprite;
    std::string rewardTexturePath;
    int32_t total = 0;  ///< above 0 shows the progress bar, towards this goal
    int32_t amount = 0;
    std::shared_ptr<engine::AudioClip> rewardSoundIn;
    std::shared_ptr<engine::AudioClip> rewardSoundOut;
    engine::Callback<> onComplete;
};

}  // namespace game
