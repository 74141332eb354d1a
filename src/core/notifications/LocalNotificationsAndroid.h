#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

/// Calls into the maker's notification plug-in on Android; elsewhere, and until the host hands over its
/// activity, it does nothing.
class LocalNotificationsAndroid {
public:
    using Arg = std::variant<int32_t, bool, std::string>;
    /// Runs a static operation of the plug-in on the activity's UI thread, in posting order.
    using Activity = std::function<void(std::string_view methodName, const std::vector<Arg>& args)>;

    /// The Android host gives its current activity here.
    static void SetCurrentActivity(Activity activity);

    static void ScheduleNotification(int32_t ID, int32_t timeFromNowInMins, std::string_view body,
                                     std::string_view title, std::string_view sound);
    static void CancelNotification(int32_t ID, int32_t timeFromNowInMins, std::string_view body, std::string_view title,
                                   std::string_view sound);
    static void ShowToastNotification(std::string_view text, bool durationLong);
    /// Posts the call, preceded the first time by "SetMainActivity"; failures are logged as warnings.
    static void CallActivityFunction(std::string_view methodName, const std::vector<Arg>& args);
};

}  // namespace game
