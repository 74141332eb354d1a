#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

/// Kinds of advert, numbered as the advert priority list names them.
enum class AdvertType { Unknown, Interstitial, RewardedVideo, OfferWall };

/// How showing an advert ended.
enum class AdvertResult { Complete, Skipped, Failed, NotReady, Unknown };

/// An advert network.
class Adverts {
public:
    using ShowCallback = std::function<void(AdvertResult result)>;

    virtual ~Adverts() = default;
    virtual void Init(const std::map<std::string, std::string>& settings) = 0;
    /// The network's name, as the priority list spells it.
    virtual std::string Name() const = 0;
    /// Whether an advert of the type is loaded and can show now.
    virtual bool IsAvailable(AdvertType type) const = 0;
    /// Shows an advert; `onDone` runs exactly once with the result.
    virtual void Show(AdvertType type, ShowCallback onDone) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace engine
