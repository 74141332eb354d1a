#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/wire/TamNetReadError.h"
#include "backend/wire/TamNetSerialisable.h"

namespace game::TamNetClient {

/// Base of replies and errors.
class TamNetResponse : public TamNetObject {};

/// Every error reply of the backend, in place of the normal reply; `message` is the backend's text.
class TamNetError : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.TamNetError")
public:
    void VisitFields(WireFields& fields) override;

    WireString message;
};

/// A request that a caller builds, fills and hands to a sender. None of its three fields goes on the wire.
class TamNetRequest : public TamNetObject {
public:
    /// Called with the request once its reply or error is known. Gets the request as an argument, so that it
    /// need not capture it (a request that holds itself is never freed).
    using CompleteCallback = std::function<void(const std::shared_ptr<TamNetRequest>& request)>;

    /// The reply as a T; a reply of another class, or none, throws TamNetReadError. Replies match requests only
    /// by position, so a completion that relies on its class checks it.
    template <class T>
    std::shared_ptr<T> ResponseAs() const {
        std::shared_ptr<T> reply = std::dynamic_pointer_cast<T>(tamnetResponse);
        if (!reply) {
            const std::string_view got = tamnetResponse ? tamnetResponse->WireName() : std::string_view("no reply");
            throw TamNetReadError("[TamNet] " + std::string(WireName()) + " was answered with " + std::string(got) +
                                  ", not " + std::string(T::kWireName) + ".");
        }
        return reply;
    }

    std::shared_ptr<TamNetResponse> tamnetResponse;
    std::shared_ptr<TamNetError> tamnetError;
    CompleteCallback tamnetRequestCompleteCallback;
};

/// The session that an authenticated sender puts into its headers.
class TamNetSession : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.TamNetSession")
public:
    void VisitFields(WireFields& fields) override;

    WireString SessionId;
    WireString SessionHandler;
};

/// The request needs a new session: it is held back, a sign-in follows, and it is sent again.
class SessionAuthenticationError : public TamNetError {
    TAMNET_WIRE("TamNetClient.SessionAuthenticationError")
};

/// The backend is closed for maintenance.
class DownForMaintenanceError : public TamNetError {
    TAMNET_WIRE("TamNetClient.DownForMaintenanceError")
public:
    void VisitFields(WireFields& fields) override;

    int64_t utcBackOnlineAt = 0;  ///< UTC stamp; the game does not read it
};

/// Made by the client for a failed HTTP exchange when the send asks for it; `message` is the HTTP error text.
/// Never registered: no backend reply can be one. One instance serves the whole failed batch.
class TamnetNetworkAccessError : public TamNetError {};

/// The reply of requests that return nothing.
class VoidResponse : public TamNetResponse {
    TAMNET_WIRE("TamNetClient.VoidResponse")
};

}  // namespace game::TamNetClient
