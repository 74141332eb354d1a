#pragma once
#include <memory>

#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PushRegistration.h"
#include "engine/platform/SocialSignIn.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

/// One of each platform service, owned by the world; a test replaces any member with a fake.
struct PlatformServices {
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<PushRegistration> push;
    std::unique_ptr<GamesService> gamesService;
    std::unique_ptr<SocialSignIn> socialSignIn;
    std::unique_ptr<Adverts> adverts;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<UrlOpener> urlOpener;
    DeviceFacts device;

    /// The services of a desktop, with the device facts that the system tells.
    static PlatformServices Desktop();
};

}  // namespace engine
