#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/Rect.h"

namespace engine {
class Json;
class Panel;
}  // namespace engine

namespace game {

class IMessage;

/// Decides which popup (a promotion, a sale, a gift request, the rate prompt, a new-content notice) shows, when
/// and how often. Any part of the game asks for one by its message type; the queue shows at most one a frame, by
/// per-type rules: the screens it may appear on, play time and runs before the first showing, the time between
/// two showings, a delay, whether it may show before the first run since the app started, and a limit per visit
/// of the main menu. The server's configuration can replace the rules once.
class MessageManager final : public SingletonComponent<MessageManager> {
    DESCRIBED(MessageManager);

public:
    /// The rules of one message type. The list holds the records themselves; the server changes them in place.
    struct MessageTypePriority {
        DESCRIBED_RECORD(MessageTypePriority);

    public:
        std::string typeName;
        /// The screens (by `UIScreen::ScreenName`) the type may show on.
        std::vector<std::string> activeScreens;
        /// The popup's panel in the UI's registry.
        std::string panelName;
        float displayBlackout = 0;  ///< hours between two showings
        float showDelay = 0;        ///< seconds between choosing and showing
        /// Dropped when examined and not ready.
        bool removeIfNotReady = false;
        /// May show before the first run counted since the app started.
        bool allowOnFirstBoot = false;
        /// May show while the purchase tutorial is incomplete.
        bool allowBeforeTutorial = false;
        float firstShownHours = 0;  ///< after the game's first start on the device
        float firstShownRuns = 0;
        bool ignoredInChinaBuilds = false;  ///< from the server; changes nothing here

        std::string ToString() const { return "{MessageTypePriority:" + typeName + "}"; }
    };

    /// One request.
    struct MessageData {
        std::string messageTypeName;
        /// The type's panel, filled in once the message is active.
        std::string panelName;
        /// The caller's payload for the popup, or none.
        std::any messageData;
        /// The type's rules: looked up by exact name on first read and kept, so it outlives a replaced list.
        std::shared_ptr<MessageTypePriority> messagePriorityRef;

        /// `messagePriorityRef`, looked up on first need.
        const std::shared_ptr<MessageTypePriority>& PriorityRef();
        std::string ToString() const { return "{MessageData:" + messageTypeName + "}"; }
    };

    static constexpr std::string_view kStampPrefix = "MM_";
    static constexpr std::string_view kNumberOfRunsKey = "NumberOfRuns";
    static constexpr std::string_view kFirstPlayedDateKey = "FirstPlayedDate";
    static constexpr int kDebugConsoleSlot = 22;

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnDebugGui() override;

    /// Queues a request for a popup of that type, at most one a type; an unknown type is logged and dropped.
    void CreateMessage(std::string_view messageTypeName, std::any messageData = {});
    /// A new visit of the main menu: the per-visit count starts again, and the server's rules apply once known.
    void ResetTriggerEvent();
    /// Applies the server's "MessageManagement" value: the limit per visit and the type list in its order.
    void ApplyMessageManagement(const engine::Json& configuration);
    /// Counts a run towards the rules; the UI calls it as a run starts.
    void OnNewRunStarted();
    void UIPanelEnabled(engine::Panel* panel) {}
    /// The active popup's panel closing frees the queue for the next one.
    void UIPanelDisabled(engine::Panel* panel);
    /// The second half of a delayed show, run by name.
    void DelayedShowPanel(std::shared_ptr<MessageData> msg);
    const std::shared_ptr<MessageData>& GetActiveMessage() const { return _activeMessage; }
    /// The debug window's way past every rule.
    void TestMessage(std::string_view typeName);

    /// The type of that exact name, or none.
    std::shared_ptr<MessageTypePriority> LookupMessagePriority(std::string_view name) const;
    const std::vector<std::shared_ptr<MessageData>>& Queue() const { return _messageQueue; }
    int32_t CurrentTriggerCount() const { return m_CurrentTriggerCount; }

    // Authored; the server may replace both.
    std::vector<std::shared_ptr<MessageTypePriority>> MessageTypes;
    int32_t m_MaxTriggersPerScreen = 0;

    std::string debugPrioritisePanel;

private:
    /// The type whose name matches ignoring case, or none.
    std::shared_ptr<MessageTypePriority> _GetPriorityFromName(std::string_view name) const;
    bool ReadyToDisplayMessage(MessageData& message, const MessageTypePriority& type);
    void ShowScreen(std::string_view panelName, bool show);
    IMessage* GetMessageInterface(std::string_view panelName) const;
    /// Makes the message active and shows it, at once or after its delay.
    void Show(const std::shared_ptr<MessageData>& message, const MessageTypePriority& type);
    /// Shows the active message's popup now, stamps its type and counts it.
    void ShowNow(const MessageTypePriority& type);
    void RemoveQueued(const MessageData* message);
    /// Fills `types` (empty) with the types that this frame's scan goes through.
    void TypesToScan(std::vector<std::shared_ptr<MessageTypePriority>>& types);
    /// Goes through the queue for each type allowed on `screenName`, and shows the first message that is ready.
    void ScanQueue(const std::vector<std::shared_ptr<MessageTypePriority>>& types, const std::string& screenName,
                   bool purchaseTutorialComplete);
    static float GetAsFloat(const engine::Json& value, float fallback);

    static void DebugLog(std::string_view text);
    static void DebugLogWarning(std::string_view text);
    static void DebugLogError(std::string_view text);

    int32_t m_CurrentTriggerCount = 0;
    bool m_CheckedServerOverrides = false;
    int32_t m_MenuHits = 0;
    bool m_ShowDebugWindow = false;
    engine::Rect m_DebugWindow{20, 20, 320, 480};
    std::vector<std::shared_ptr<MessageData>> _messageQueue;
    std::shared_ptr<MessageData> _activeMessage;
    /// The storage of each frame's copy of the types, kept empty between frames.
    std::vector<std::shared_ptr<MessageTypePriority>> m_TypesScanned;
};

}  // namespace game
