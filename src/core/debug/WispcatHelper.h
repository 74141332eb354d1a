/*
 * Holds two separate series of numbers, one for console functions and one for check boxes, so the
 * same number may stand in both: 0 opens each series. Code that adds a function and code that
 * later removes it meet through the number, which is why both use these names and not literals.
 * Being inline constants, they can be included in many source files without duplicate definitions.
 */
#pragma once
#include <cstdint>

namespace game {

/// The game's numbering of the debug console's function and check-box slots. Unlisted check boxes 6, 7 and 9
/// are unused; numbers that nothing registers are reserved.
namespace WispcatHelper {

// The function numbers run from 0 to 24 without a gap, each used once. A removal passes only the
// number, so two functions must not share one.
inline constexpr int32_t FuncId_Optimisation = 0;
inline constexpr int32_t FuncId_Toggle1390Build = 1;
inline constexpr int32_t FuncId_EndlessOverview = 2;
inline constexpr int32_t FuncId_DifficultyInfo = 3;
inline constexpr int32_t FuncId_CameraFXDebug = 4;
inline constexpr int32_t FuncId_InstantiateTester = 5;
inline constexpr int32_t FuncId_AdMobVideo = 6;
inline constexpr int32_t FuncId_AdMobInterstitial = 7;
// The pickup functions are not one block: 8 to 13 stand here and 23 further down, so a loop over
// this range would miss the last.
inline constexpr int32_t FuncId_Pickup_CoinJump = 8;
inline constexpr int32_t FuncId_Pickup_DoubleJump = 9;
inline constexpr int32_t FuncId_Pickup_RocketBoost = 10;
inline constexpr int32_t FuncId_Pickup_Magnet = 11;
inline constexpr int32_t FuncId_Pickup_MysteryBox = 12;
inline constexpr int32_t FuncId_Pickup_Letter = 13;
inline constexpr int32_t FuncId_ToggleDebugStart = 14;
inline constexpr int32_t FuncId_ToggleGameOverview = 15;
inline constexpr int32_t FuncId_KnockerLeft = 16;
inline constexpr int32_t FuncId_KnockerRight = 17;
inline constexpr int32_t FuncId_DailyEventDebugWindow = 18;
inline constexpr int32_t FuncId_ShowRateMe = 19;
inline constexpr int32_t FuncId_AddTokens = 20;
inline constexpr int32_t FuncId_CompleteWeeklyHunt = 21;
inline constexpr int32_t FuncId_ToggleMessagemanagerMenu = 22;
inline constexpr int32_t FuncId_Pickup_GiftBox = 23;
inline constexpr int32_t FuncId_UnlockVrok = 24;

inline constexpr int32_t ToggleId_Invincibility = 0;
inline constexpr int32_t ToggleId_Advance = 1;
inline constexpr int32_t ToggleId_TopSpeed = 2;
inline constexpr int32_t ToggleId_DebugControls = 3;
inline constexpr int32_t ToggleId_SlideRunning = 4;
inline constexpr int32_t ToggleId_Lod = 5;
// The check-box numbers jump from 5 to 8 and then to 10, so they cannot serve as a dense index.
inline constexpr int32_t ToggleId_VideoRecorder = 8;
inline constexpr int32_t ToggleId_SFX = 10;
inline constexpr int32_t ToggleId_UI = 11;
inline constexpr int32_t ToggleId_FaceChanges = 12;
inline constexpr int32_t ToggleId_LaneItems = 13;
inline constexpr int32_t ToggleId_Decorations = 14;
inline constexpr int32_t ToggleId_BaseMesh = 15;
inline constexpr int32_t ToggleId_EndlessHUD = 16;
inline constexpr int32_t ToggleId_LocalNotificationTest = 17;

}  // namespace WispcatHelper

}  // namespace game
