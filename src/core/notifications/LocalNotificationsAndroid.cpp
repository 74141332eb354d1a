/*
 * Turns notification requests into named calls with positional arguments and hands them to the
 * activity that the host supplied. Each public request goes through CallActivityFunction, which
 * checks the platform and the activity and sends the plug-in its activity before the first real
 * call. Nothing is returned, so callers cannot tell a dropped call from a posted one.
 */
#include "core/notifications/LocalNotificationsAndroid.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game {

namespace {
engine::WorldStatic<LocalNotificationsAndroid::Activity> _currentActivity;
engine::WorldStatic<bool> _mainActivitySet(false);

bool RunsOnAndroid() {
    return engine::World::Get().GetPlatform().device.platform == "Android";
}
}  // namespace

void LocalNotificationsAndroid::SetCurrentActivity(Activity activity) {
    *_currentActivity = std::move(activity);
}

void LocalNotificationsAndroid::ScheduleNotification(int32_t ID, int32_t timeFromNowInMins, std::string_view body,
                                                     std::string_view title, std::string_view sound) {
    // The views are copied into strings because the arguments must own their text: the call runs
    // on the UI thread, perhaps after the caller's text is gone.
    CallActivityFunction("ScheduleNotification",
                         {ID, timeFromNowInMins, std::string(title), std::string(body), std::string(sound)});
}

void LocalNotificationsAndroid::CancelNotification(int32_t ID, int32_t timeFromNowInMins, std::string_view body,
                                                   std::string_view title, std::string_view sound) {
    CallActivityFunction("CancelNotification",
                         {ID, timeFromNowInMins, std::string(body), std::string(title), std::string(sound)});
}

void LocalNotificationsAndroid::ShowToastNotification(std::string_view text, bool durationLong) {
    CallActivityFunction("ShowToastNotification", {std::string(text), durationLong});
}

void LocalNotificationsAndroid::CallActivityFunction(std::string_view methodName, const std::vector<Arg>& args) {
    if (!RunsOnAndroid()) return;
    try {
        const Activity& activity = *_currentActivity;
        if (!activity) return;
        // The plug-in gets its activity before any other operation; calls run in posting order, so
        // this one arrives first.
        if (!*_mainActivitySet) {
            engine::Log::Warning("Attempting to set main activity for AndroidNative Bridge");
            activity("SetMainActivity", {});
            *_mainActivitySet = true;
        }
        // If the set-up call above throws, this call is skipped and the flag stays false, so the
        // next request tries the set-up again.
        activity(methodName, args);
    } catch (const std::exception& error) {
        engine::Log::Warning("{}", error.what());
    }
}

}  // namespace game
