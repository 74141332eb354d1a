#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/wire/TamNetReadError.h"
#include "backend/wire/TamNetSerialisable.h"

namespace game::TamNetClient {

/// Base of replies and errors.
class TamNetResponse : public TamNetObject {
    DESCRIBED(TamNetResponse);

protected:
    TamNetResponse() = default;
};

/// Every error reply of the backend, in place of the normal reply; `message` is the backend's text.
class TamNetError : public TamNetResponse {
    DESCRIBED(TamNetError);

public:
    WireString message;
};

/// A request that a caller builds, fills and hands to a sender. None of its three fields goes on the wire.
class TamNetRequest : public TamNetObject {
    DESCRIBED(TamNetRequest);

public:
    /// Called with the request once its reply or error is known. Gets the request as an argument, so that it
    /// need not capture it (a request that holds itself is never freed).
    using CompleteCallback = std::function<void(const std::shared_ptr<TamNetRequest>& request)>;
    /// What a completion that knows its reply's class does with the error that came instead: the backend's, or
    /// a failed exchange's when the send asked for one.
    using ErrorCallback = std::function<void(const std::shared_ptr<TamNetError>& error)>;
    /// What it does with the reply: a Reply, or none when the backend answered with another class.
    template <class Reply>
    using ReplyCallback = std::function<void(const std::shared_ptr<Reply>& reply)>;

    /// Sets the completion for a reply of class Reply, so that the error is looked at here, once: `onError` runs
    /// when an error came, `onReply` otherwise. An empty one does nothing for its outcome.
    template <class Reply>
    void OnComplete(ReplyCallback<Reply> onReply, ErrorCallback onError = {}) {
        tamnetRequestCompleteCallback = [onReply = std::move(onReply),
                                         onError = std::move(onError)](const std::shared_ptr<TamNetRequest>& request) {
            if (request->tamnetError) {
                if (onError) onError(request->tamnetError);
            } else if (onReply) {
                onReply(std::dynamic_pointer_cast<Reply>(request->tamnetResponse));
            }
        };
    }

    /// The reply as a T; a reply of another class, or none, throws TamNetReadError. Replies match requests only
    /// by position, so a completion that relies on its class checks it.
    template <class T>
    std::shared_ptr<T> ResponseAs() const {
        std::shared_ptr<T> reply = std::dynamic_pointer_cast<T>(tamnetResponse);
        if (!reply) {
            const std::string_view got = tamnetResponse ? tamnetResponse->WireName() : std::string_view("no reply");
            throw TamNetReadError("[TamNet] " + std::string(WireName()) + " was answered with " + std::string(got) +
                                  ", not " + T::StaticType().Name() + ".");
        }
        return reply;
    }

    std::shared_ptr<TamNetResponse> tamnetResponse;
    std::shared_ptr<TamNetError> tamnetError;
    CompleteCallback tamnetRequestCompleteCallback;

protected:
    TamNetRequest() = default;
};

/// The session that an authenticated sender puts into its headers.
class TamNetSession : public TamNetResponse {
    DESCRIBED(TamNetSession);

public:
    WireString SessionId;
    WireString SessionHandler;
};

/// The request needs a new session: it is held back, a sign-in follows, and it is sent again.
class SessionAuthenticationError : public TamNetError {
    DESCRIBED(SessionAuthenticationError);
};

/// The backend is closed for maintenance.
class DownForMaintenanceError : public TamNetError {
    DESCRIBED(DownForMaintenanceError);

public:
    int64_t utcBackOnlineAt = 0;  ///< UTC stamp; the game does not read it
};

/// Made by the client for a failed HTTP exchange when the send asks for it; `message` is the HTTP error text.
/// Not described, so never created from a reply, and written as the TamNetError it is. One instance serves the
/// whole failed batch.
class TamnetNetworkAccessError : public TamNetError {};

/// The reply of requests that return nothing.
class VoidResponse : public TamNetResponse {
    DESCRIBED(VoidResponse);
};

}  // namespace game::TamNetClient
