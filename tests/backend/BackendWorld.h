/*
 * Sets up a test scene in which the backend client talks to scripted HTTP replies. The constructor
 * brings the network up; a test then queues replies with Answer, lets the world step, and inspects
 * what was sent through Posts and Header. The strings and ServerList at the end are ready-made
 * elements for Answer, which wraps them in the reply envelope.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "core/save/User.h"
#include "engine/settings/Settings.h"
#include "support/TestWorld.h"

namespace test {

/// The game's backend client over the scripted transport: spool, monitor and save store in the scene, the network
/// started against "backend:5000" with a known provisional identifier, and the version query answered.
struct BackendWorld {
    // Host and port here and in kVersion must match the address given to UseBackendAddress, or the
    // scripted replies are queued for a URL that the client does not call.
    static constexpr const char* kApi = "http://backend:5000/api";
    static constexpr const char* kVersion = "http://backend:5000/required-client-version/android";
    static constexpr const char* kIdentifier = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNk";

    // The order matters: the identifier settings, the scene components and the version reply are
    // all in place before InitialiseNetwork runs, and the link and sender are fetched only after
    // it.
    explicit BackendWorld(TestWorld::Options options = {}) : world(options) {
        world->GetSettings().SetText("AnonymousIdentifier", kIdentifier);
        world->GetSettings().SetText("AnonymousIdentifierIsProvisional", "true");
        world.Make<game::TamNetWWWSpool>("Spool");
        monitor = &world.Make<game::ConnectivityMonitor>("Monitor");
        world.Make<game::User>("User");
        world.Http().QueueOk(kVersion, "1.0");
        game::Network::NetworkInitialiser::UseBackendAddress("backend:5000");
        game::Network::NetworkInitialiser::InitialiseNetwork();
        link = game::ConnectivityMonitor::Primary();
        sender = game::Network::NetworkInitialiser::GameTamNetter();
    }

    /// Answers the next POST with these reply elements.
    void Answer(std::initializer_list<std::string> elements) { world.Http().QueueOk(kApi, Reply(elements)); }

    // Joins the elements with commas: "a" and "b" give {"r": [a,b]}, and an empty list gives {"r":
    // []}. Nothing is quoted or escaped, so each element must already be valid JSON.
    static std::string Reply(std::initializer_list<std::string> elements) {
        std::string text = "{\"r\": [";
        bool first = true;
        for (const std::string& element : elements) {
            if (!first) text += ",";
            first = false;
            text += element;
        }
        return text + "]}";
    }

    /// Every POST started so far, in order.
    std::vector<engine::HttpRequest> Posts() const {
        std::vector<engine::HttpRequest> posts;
        for (const FakeHttp::Sent& sent : world.Http().Requests()) {
            // Requests of other methods are left out, so indexes into the result count POSTs only.
            // The entries are copies and stay valid as more requests are sent.
            if (sent.request.method == engine::HttpMethod::Post) posts.push_back(sent.request);
        }
        return posts;
    }

    static std::string Header(const engine::HttpRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.headers) {
            // The name must match in case as well. The first match wins, and an absent header
            // reads the same as an empty one.
            if (key == name) return value;
        }
        return {};
    }

    // Mutable so that the const Posts() can reach the transport. Declared first, it is built
    // before the other members and destroyed after them, which keeps the scene alive while the
    // link and sender are released.
    mutable TestWorld world;
    // Points at the component made in the scene; not owned.
    game::ConnectivityMonitor* monitor = nullptr;
    std::shared_ptr<game::ConnectivityMonitor::TamNetterLink> link;
    std::shared_ptr<game::AuthenticatedTamNetter> sender;
};

inline const std::string kSessionError =
    R"({"$classname": "TamNetClient.SessionAuthenticationError", "message": "no"})";
inline const std::string kVoid = R"({"$classname": "TamNetClient.VoidResponse"})";
inline const std::string kSignedIn =
    R"({"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse", "SessionId": "s1", "SessionHandler": "h1"})";

/// A poll reply naming `servers`, at `dateTime` epoch milliseconds.
inline std::string ServerList(const std::string& servers, int64_t dateTime) {
    // `servers` goes into the array as it is: comma-separated JSON objects, or an empty string for
    // an empty list.
    return R"({"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse", "serverList": [)" + servers +
           R"(], "dateTime": )" + std::to_string(dateTime) + "}";
}

}  // namespace test
