#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/Rect.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game::TamNetClient::Rumblerun2::DailyEventBulletins {
class DailyEventBulletin;
}
namespace game::ResourceMan {
class Context;
}

namespace game {

class DailyEvent;
class DailyEventPage;

/// Owns the current daily event and at most one waiting to start. Events change only outside a run, survive a
/// restart in the save store, and are announced as they begin and end; an expired event asks for new bulletins.
class DailyEventManager final : public SingletonComponent<DailyEventManager> {
    DESCRIBED(DailyEventManager);

public:
    using Bulletin = TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin;
    using EventPtr = std::shared_ptr<DailyEvent>;

    /// A wire bulletin that the development window can inject.
    struct DebugBulletin {
        DESCRIBED_RECORD(DebugBulletin);

    public:
        std::string debugName;
        std::string json;
    };

    static constexpr std::string_view kEventKey = "DailyEventManager Event";
    static constexpr std::string_view kSeenKey = "DailyEventManager Seen";
    static constexpr std::string_view kAccountVersionKey = "AccountVersion";
    /// Minutes that an injected debug bulletin runs unless told otherwise.
    static constexpr int32_t kDebugExpiryMinutes = 5;

    void OnStarted() override;
    void OnFrame() override;
    void OnDebugGui() override;

    /// Accepts a bulletin as the pending event, or logs why not.
    void OnBulletin(const std::shared_ptr<Bulletin>& bulletin, bool fromSave);
    void SetCurrentEvent(const EventPtr& event);
    /// Ends the current event; nothing without one.
    void EndEvent();
    void TriggerEndEvent();
    bool IsEndEventPending() const;
    void MarkBulletinAsSeen(const Bulletin& bulletin);
    void ResetSeen();
    /// Drops both stored keys for an account of version 0.
    void CheckForInvalidPrefs();

    EventPtr currentEvent;
    EventPtr pendingEvent;
    bool forceEndEvent = false;
    engine::Event<EventPtr> OnEventBegan;
    engine::Event<EventPtr> OnEventEnded;
    engine::Ref<DailyEventPage> page;

    // Authored.
    std::vector<DebugBulletin> debugBulletins;

private:
    void OnEndlessWillStart(const ResourceMan::Context* context);
    void RestoreStoredEvent();
    /// Injects a debug bulletin that ends `expiryMinutes` from now, on weekday `day`.
    void InjectDebugBulletin(const DebugBulletin& debug, int32_t expiryMinutes, int32_t day);

    /// The development window; nothing in the game opens it.
    bool m_ShowDebugWindow = false;
    engine::Rect m_DebugWindow{20, 20, 420, 360};
    int32_t m_DebugExpiryMinutes = kDebugExpiryMinutes;
    int32_t m_DebugDay = 0;
    int32_t m_DebugDayOffset = 0;
};

}  // namespace game
