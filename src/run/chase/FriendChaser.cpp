/*
 * Compares the run's current value with the friend on top of a stack and raises show, hide and
 * passed events as that changes. UpdateProgress drives everything: it picks the value, handles the
 * top friend and asks for more when the stack is empty. Replies come back through
 * _OnGetFriendChaseStreamComplete, which refills the stack or disables the chase; no code here
 * enables it again.
 */
#include "run/chase/FriendChaser.h"

#include "backend/friends/FriendMessages.h"
#include "backend/session/ConnectivityMonitor.h"
#include "backend/transport/BasicTamNetter.h"
#include "engine/log/Log.h"

namespace game {

using TamNetClient::Rumblerun2::FriendChase::GetFriendChaseStream;
using TamNetClient::Rumblerun2::FriendChase::GetFriendChaseStreamResponse;

// Handles at most one friend per call. If the value jumps from 90 to 250 with friends at 100 and
// 200, the first is passed in this call and the second in the next.
void FriendChaser::UpdateProgress(int32_t score, int32_t coins, int32_t distance) {
    if (m_FriendChaserDisabled) return;
    switch (m_LeaderboardType) {
        case LeaderboardType::BestDistance:
            m_CurrentValue = distance;
            break;
        case LeaderboardType::BestScore:
            m_CurrentValue = score;
            break;
        case LeaderboardType::BestCoins:
            m_CurrentValue = coins;
            break;
    }
    if (!m_FriendChaseScores.empty()) {
        const std::shared_ptr<FriendChaseScore> top = m_FriendChaseScores.top();
        if (m_CurrentValue < top->Score) {
            // 64 bits: the challenger's window is the largest int.
            if (int64_t{top->Score} - m_ScoreMaximumTrail < m_CurrentValue) {
                // Raised before the flag is set, so a listener that calls DisplayableFriendChase
                // from here still gets none and should use the argument.
                if (!m_CurrentlyDisplayingFriendChase) OnShouldShowFriendChase.Raise(top);
                m_CurrentlyDisplayingFriendChase = true;
            } else {
                if (m_CurrentlyDisplayingFriendChase) OnShouldHideFriendChase.Raise();
                m_CurrentlyDisplayingFriendChase = false;
            }
            return;
        }
        m_FriendChaseScores.pop();
        // Set before the event, so listeners can already read LastFriendBeaten.
        m_LastBeaten = top;
        OnPassedFriend.Raise(top);
        m_CurrentlyDisplayingFriendChase = false;
        OnShouldHideFriendChase.Raise();
    }
    if (m_FriendChaseScores.empty()) {
        m_CurrentlyDisplayingFriendChase = false;
        // Runs on every update while the stack is empty; the in-progress flag keeps that to one
        // request at a time. An override may fill the stack at once, and that friend is then shown
        // on the next update.
        _FetchNextFriends(m_CurrentValue);
        OnShouldHideFriendChase.Raise();
    }
}

std::shared_ptr<FriendChaser::FriendChaseScore> FriendChaser::DisplayableFriendChase() const {
    if (!m_CurrentlyDisplayingFriendChase || m_FriendChaseScores.empty()) return nullptr;
    return m_FriendChaseScores.top();
}

int64_t FriendChaser::DisplayableScoreDifference() const {
    if (!m_CurrentlyDisplayingFriendChase || m_FriendChaseScores.empty()) return 0;
    // Widened before subtracting so that extreme values cannot overflow; a friend at 500 against a
    // value of 450 gives 50.
    return int64_t{m_FriendChaseScores.top()->Score} - m_CurrentValue;
}

void FriendChaser::_FetchNextFriends(int32_t currentValue) {
    if (m_IsFetchInProgress || m_FriendChaserDisabled) return;
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& link = ConnectivityMonitor::Primary();
    // Returns before the in-progress flag is set, so a missing connection is retried on a later
    // update rather than ending the chase.
    if (!link || !link->TamNetter) return;
    m_IsFetchInProgress = true;
    auto request = std::make_shared<GetFriendChaseStream>(currentValue, kFriendBuffer);
    // The request holds no ownership, so a reply for a chaser that has been released is dropped.
    // This needs the chaser to be held by a shared pointer, or the weak pointer is empty from the
    // start.
    const std::weak_ptr<FriendChaser> weak = weak_from_this();
    // An error and a reply of another kind both end the chase.
    const auto complete = [weak](const std::shared_ptr<GetFriendChaseStreamResponse>& reply) {
        if (std::shared_ptr<FriendChaser> chaser = weak.lock()) chaser->_OnGetFriendChaseStreamComplete(reply);
    };
    request->OnComplete<GetFriendChaseStreamResponse>(
        complete, [complete](const std::shared_ptr<TamNetClient::TamNetError>&) { complete(nullptr); });
    link->TamNetter->Send(request);
}

void FriendChaser::_OnGetFriendChaseStreamComplete(const std::shared_ptr<GetFriendChaseStreamResponse>& reply) {
    if (!reply) {
        m_IsFetchInProgress = false;
        m_FriendChaserDisabled = true;
        OnShouldHideFriendChase.Raise();
        return;
    }
    if (!reply->FriendChaseScores || reply->FriendChaseScores->empty()) {
        m_FriendChaserDisabled = true;
        OnShouldHideFriendChase.Raise();
    }
    if (!m_FriendChaseScores.empty()) {
        engine::Log::Error("[FriendChaser] m_FriendChaseScores must be empty before filling from server.");
    }
    if (reply->FriendChaseScores) {
        for (const auto& score : *reply->FriendChaseScores) {
            // The last entry pushed ends on top, so the reply has to list the nearest friend last.
            // Null entries are left out because UpdateProgress reads the top without a check.
            if (score) m_FriendChaseScores.push(score);
        }
    }
    // After a reply arrives, LastFriendBeaten gives none until another friend is passed.
    m_LastBeaten = nullptr;
    m_IsFetchInProgress = false;
}

}  // namespace game
