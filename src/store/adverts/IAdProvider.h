#pragma once
#include <map>
#include <string>

#include "store/adverts/AdvertDisplayResult.h"
#include "store/adverts/BKAdSector.h"

namespace game::Brackwell::Adverts {

/// An advert network as the advert manager sees it: it says whether an advert of a kind is loaded, shows it and
/// reports exactly one result on the main thread.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    /// Called once after creation with the network's start-up data.
    virtual void init(const std::map<std::string, std::string>& data) = 0;
    /// Compared lower-cased with the names of the priority list.
    virtual std::string getName() const = 0;
    /// An advert of that kind is loaded and can show now.
    virtual bool isAvailable(BKAdSector::AdType type) const = 0;
    virtual void showAd(BKAdSector::AdType type, AdvertDisplayCallback callback) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

}  // namespace game::Brackwell::Adverts
