#pragma once
#include <string_view>

#include "store/adverts/AdvertDisplayResult.h"

namespace game::Brackwell::Adverts {

/// What the game's advert facade asks of an advert manager, by sector name.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    /// Shows an advert of the sector; the callback (may be empty) hears one result.
    virtual void showAd(std::string_view sectorName, AdvertDisplayCallback callback) = 0;
    virtual bool isAdSectorAvailable(std::string_view sectorName) = 0;
    /// The application went to the background (true) or came back (false).
    virtual void handleActiveStateChange(bool paused) = 0;
};

}  // namespace game::Brackwell::Adverts
