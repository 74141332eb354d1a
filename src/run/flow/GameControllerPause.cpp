/*
 * Turns the platform's pause and resume signals into at most one multicast per change, and freezes
 * a live run around them. OnApplicationPause compares the signal with m_Paused and raises the
 * callback; OnPause saves and freezes on a pause and brings up the pause menu on a resume. Both
 * directions of OnPause ask PauseFreezesRun, which reads the skip flag.
 */
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "ui/manager/UI.h"
#include "ui/screens/PauseMenu.h"

namespace game {

namespace {
engine::DateTime WallNow() {
    return engine::DateTime(engine::World::Get().GetWallClock().UtcTicks(), engine::DateTimeKind::Utc);
}

bool IsTakeoverAdActive() {
    const VrokAdverts* adverts = VrokAdverts::Instance().Get();
    return adverts && adverts->isTakeoverAdActive();
}
}  // namespace

void GameController::OnApplicationPause(bool paused) {
    if (!paused && IsTakeoverAdActive()) {
        m_SkipPauseOnNextResume = false;
        return;
    }
    engine::Log::Info("[GameController] OnApplicationPause {}", paused);
    if (paused != m_Paused) {
        engine::Log::Info("[GameController] pause flag changed");
        m_Paused = paused;
        if (!m_PauseCallback.IsEmpty()) {
            engine::Log::Info("[GameController] pause listener exists");
            m_PauseCallback.Raise(paused);
        }
    }
    // Cleared after the raise, so listeners of this resume still see the flag; it serves one
    // resume at most.
    if (!paused) m_SkipPauseOnNextResume = false;
}

bool GameController::PauseFreezesRun() const {
    if (m_SkipPauseOnNextResume || m_GameState != State::Endless) return false;
    const VrokController* player = VrokController::Instance().Get();
    // Without a player in the scene, an Endless run still counts as one to freeze.
    return !player || (player->VrokState() != VrokController::eState::Stopped &&
                       player->VrokState() != VrokController::eState::Damaged);
}

void GameController::OnPause(bool paused) {
    if (paused) {
        engine::Log::Info("[AdvertTest] System Paused");
        m_SystemTime = WallNow();
        // SaveStats writes even before a load, wiping the stored distances, so nothing is saved
        // while the state is still Null.
        if (m_GameState != State::Null) stats.SaveStats();
        if (PauseFreezesRun()) engine::Time::SetScale(0);
        if (UI* ui = UI::Instance().Get()) ui->DisplayPanel("Resume", false);
        return;
    }
    m_RunCount = 0;
    engine::Log::Info("[AdvertTest] System Resume Delay = {0} Minutes", (WallNow() - m_SystemTime).TotalMinutes());
    engine::Log::Info("[HACK]Skip flag state: {}", m_SkipPauseOnNextResume ? "True" : "False");
    if (PauseFreezesRun()) {
        // The pause menu's countdown brings the time scale back to 1.
        if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->ShowMenu();
        engine::Time::SetScale(0);
    }
}

}  // namespace game
