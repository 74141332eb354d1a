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

    /// A message, or a progress bar when `total` is above 0; without a sound the manager's default comes in.
    static std::shared_ptr<ToastMessageData> CreateMessage(std::string_view message, std::string_view rewardSprite,
                                                           std::string_view rewardTexturePath,
                                                           std::shared_ptr<engine::AudioClip> soundClip,
                                                           engine::Callback<> onComplete, int32_t total,
                                                           int32_t amount);
    /// The daily word: `codeWord` as shown, `rawWord` in plain letters. Without a sound it comes in silently.
    static std::shared_ptr<ToastMessageData> CreateDailyWord(std::string_view codeWord, std::string_view rawWord,
                                                             engine::Callback<> onComplete,
                                                             std::shared_ptr<engine::AudioClip> sound);
    /// A store item bought or unlocked, shown with its picture.
    static std::shared_ptr<ToastMessageData> CreateStoreItem(std::string_view message,
                                                             const TamNetClient::Store::Core::StoreItem& item,
                                                             engine::Callback<> onComplete);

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
