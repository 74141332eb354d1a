/*
 * Puts together the services of a desktop: each service pointer gets its desktop implementation,
 * and the device record is filled from the system. The caller receives sole ownership of them all.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/DesktopAdverts.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopGamesService.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopPushRegistration.h"
#include "engine/platform/DesktopSocialSignIn.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/SystemFacts.h"

namespace engine {

PlatformServices PlatformServices::Desktop() {
    PlatformServices services;
    services.notifications = std::make_unique<DesktopNotifications>();
    services.push = std::make_unique<DesktopPushRegistration>();
    services.gamesService = std::make_unique<DesktopGamesService>();
    services.socialSignIn = std::make_unique<DesktopSocialSignIn>();
    services.adverts = std::make_unique<DesktopAdverts>();
    services.analytics = std::make_unique<DesktopAnalytics>();
    services.urlOpener = std::make_unique<DesktopUrlOpener>();
    // A snapshot taken during this call: a network that comes up later does not change
    // device.internet by itself. Fields that Gather does not set, such as the screen size, keep
    // their defaults.
    services.device = SystemFacts::Gather();
    return services;
}

}  // namespace engine
