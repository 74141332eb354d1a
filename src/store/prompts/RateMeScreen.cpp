/*
 * Handles the three answers to the rating prompt and the character shown beside it. Yes opens the
 * store page and finishes one frame later in WaitClose, while no and later finish at once. Yes and
 * no both set the stored flag through RateThisApp, and later leaves it alone so the prompt can
 * return. All three close through HideMenu, which also takes down the character window.
 */
#include "store/prompts/RateMeScreen.h"

#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "run/characters/CharacterManager.h"
#include "run/player/VrokController.h"
#include "store/prompts/RateThisApp.h"

namespace game {

DESCRIBE(RateMeScreen, UIScreen) {
    FIELD(m_RatingAppleAppStoreURL);
    FIELD(m_RatingGooglePlayURL);
    FIELD(m_RatingAmazonAppStoreURL);
    FIELD(m_RatingWindowsPhoneAppStoreURL);
    FIELD(m_RatingWindowsAppStoreURL);
    FIELD(m_FocalPosition);
    FIELD(m_FocalScale);
    FIELD(m_FocalRotation);
    METHOD(ChracterInvoke);
    METHOD(OpenAppStoreURL);
    METHOD(RateYesCallback);
    METHOD(WaitClose);
    METHOD(RateNoCallback);
    METHOD(RateLaterCallback);
}

namespace {
// The first two names are handed to the invoke helpers as text, so they must keep the spelling of
// the METHOD entries above.
constexpr std::string_view kCharacterInvoke = "ChracterInvoke";
constexpr std::string_view kWaitClose = "WaitClose";
constexpr std::string_view kIdleAnimation = "FrontEnd";
}  // namespace

void RateMeScreen::HideMenu() {
    // The pending call is cancelled first; otherwise ChracterInvoke could open the character
    // window again after it was stopped here.
    ExtensionMethods::CancelInvokeBK(*this, kCharacterInvoke);
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->StopDisplayCharacterWindow();
    if (VrokController* player = VrokController::Instance().Get()) player->PlayAnimationInstant(kIdleAnimation);
    UISingletonScreen::HideMenu();
}

void RateMeScreen::ChracterInvoke() {
    if (CharacterManager* characters = CharacterManager::Instance().Get()) {
        characters->DisplayCharacterWindow(m_FocalPosition, m_FocalScale, m_FocalRotation);
    }
    if (VrokController* player = VrokController::Instance().Get()) player->PlayAnimationInstant(kIdleAnimation);
}

void RateMeScreen::OpenAppStoreURL() {
    if (m_RatingGooglePlayURL.empty()) return;
    if (auto& opener = engine::World::Get().GetPlatform().urlOpener) opener->Open(m_RatingGooglePlayURL);
}

void RateMeScreen::RateYesCallback() {
    OpenAppStoreURL();
    // Closing, the metric and the stored answer all wait for WaitClose, so nothing is recorded as
    // rated in this call.
    ExtensionMethods::InvokeFrameBK(*this, kWaitClose, 1);
}

void RateMeScreen::WaitClose() {
    HideMenu();
    MetricsManager::LogEvent("Misc", "Rate_Yes");
    RateThisApp::UserHasRated();
}

void RateMeScreen::RateNoCallback() {
    HideMenu();
    RateThisApp::UserHasRated();
    MetricsManager::LogEvent("Misc", "Rate_No");
}

void RateMeScreen::RateLaterCallback() {
    HideMenu();
    MetricsManager::LogEvent("Misc", "Rate_Later");
}

}  // namespace game
