#pragma once
#include <any>
#include <memory>

#include "ui/messages/MessageManager.h"

namespace game {

/// A popup that the popup queue shows: a screen (or a component on a panel) that prepares itself from a queued
/// request and has the last word on whether it is ready. The screen's active flag, which the interface also
/// names, is the screen's own `IsScreenActive`.
class IMessage {
public:
    virtual ~IMessage() = default;

    /// Called for every accepted request of the popup's type, a duplicate and an empty re-queue included.
    virtual void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) = 0;
    /// Asked once the queue's own rules have passed.
    virtual bool ReadyToDisplayMessage() = 0;
    /// Called just before the queue shows the popup.
    virtual void OnMessageManagerWillShow() = 0;
    /// A sample payload for the debug window; none by default.
    virtual void OnTestMessage(std::any& messageData) { messageData.reset(); }
};

}  // namespace game
