// The game's server as a play of the real game meets it, on the loopback address: it signs the game in, answers
// the load-balancing poll with itself and its clock, and the bulletins request with the bulletins of a file; every
// other request is refused with an error, as by a server that offers nothing more. The file may also give a
// request's answer, lies and all, or have a request wait for ever. It prints its address ("127.0.0.1:PORT") on a
// line of its own and serves until it is stopped; each request's class goes to standard error.
//
//   play_server FILE.json
//
// FILE.json: {"dateTime": EPOCH_MILLISECONDS, "bulletins": [BULLETIN, ...], "answers": {REQUEST: REPLY, ...},
// "stalls": [REQUEST, ...]}, each bulletin and reply in the wire form that the game reads, with its "$classname";
// REQUEST is the "$classname" of a request. "answers" and "stalls" may be left out.
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/json/Json.h"

namespace {

constexpr std::string_view kSessionId = "SID-play-0001";

struct Served {
    std::string endpoint;
    int64_t dateTime = 0;
    std::string bulletins;  // the JSON text of the list
    engine::Json answers;   // request class -> the reply given to it
    engine::Json stalls;    // request classes that are never answered
};

/// A stalled request holds its connection this long: longer than the game waits for any reply.
constexpr auto kStall = std::chrono::minutes(10);

bool Stalls(const engine::Json& request, const Served& served) {
    const engine::Json* type = request.Find("$classname");
    if (!type || !served.stalls.IsArray()) return false;
    for (const engine::Json& name : served.stalls.AsArray()) {
        if (name.IsString() && name.AsString() == type->AsString()) return true;
    }
    return false;
}

std::string Answer(const engine::Json& request, const Served& served) {
    const engine::Json* type = request.Find("$classname");
    const std::string name = type ? type->AsString() : std::string();
    std::cerr << "play_server: " << name << '\n';
    if (const engine::Json* answer = served.answers.Find(name)) return answer->Dump();
    if (name == "TamNetClient.Session.Simple.SimpleSignIn") {
        return R"({"$classname": "TamNetClient.Session.Simple.SimpleSignInResponse", "SessionId": ")" +
               std::string(kSessionId) + R"(", "SessionHandler": "play"})";
    }
    if (name == "TamNetClient.Vantor.LoadBalancing.GetServerList") {
        return R"({"$classname": "TamNetClient.Vantor.LoadBalancing.GetServerListResponse", "serverList": [")" +
               served.endpoint + R"("], "dateTime": )" + std::to_string(served.dateTime) + "}";
    }
    if (name == "TamNetClient.Bulletin.Core.GetActiveBulletins") {
        return R"({"$classname": "TamNetClient.Bulletin.Core.GetActiveBulletinsResponse", "Bulletins": )" +
               served.bulletins + "}";
    }
    return R"({"$classname": "TamNetClient.TamNetError", "message": "not served here: )" + name + R"("})";
}

std::optional<Served> ReadFile(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<engine::Json> root = engine::Json::Parse(text.str());
    if (!root || !root->IsObject()) return std::nullopt;
    const engine::Json* clock = root->Find("dateTime");
    const engine::Json* bulletins = root->Find("bulletins");
    const engine::Json* answers = root->Find("answers");
    const engine::Json* stalls = root->Find("stalls");
    if (!clock || !clock->IsInt() || !bulletins || !bulletins->IsArray()) return std::nullopt;
    if ((answers && !answers->IsObject()) || (stalls && !stalls->IsArray())) return std::nullopt;
    return Served{{},
                  clock->AsInt(),
                  bulletins->Dump(),
                  answers ? *answers : engine::Json(engine::Json::Object{}),
                  stalls ? *stalls : engine::Json(engine::Json::Array{})};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: play_server FILE.json\n";
        return 2;
    }
    std::optional<Served> served = ReadFile(argv[1]);
    if (!served) {
        std::cerr << "play_server: " << argv[1]
                  << " is not {\"dateTime\": N, \"bulletins\": [...], \"answers\": {...}, \"stalls\": [...]}\n";
        return 2;
    }
    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::cerr << "play_server: no port to listen on\n";
        return 1;
    }
    served->endpoint = "127.0.0.1:" + std::to_string(port);
    server.Get(R"(/required-client-version/.*)",
               [](const httplib::Request&, httplib::Response& reply) { reply.set_content("1.0", "text/plain"); });
    server.Post("/api", [&served](const httplib::Request& request, httplib::Response& reply) {
        const std::optional<engine::Json> batch = engine::Json::Parse(request.body);
        const engine::Json* requests = batch ? batch->Find("r") : nullptr;
        if (!requests || !requests->IsArray()) {
            reply.status = 400;
            return;
        }
        std::string answers;
        for (const engine::Json& element : requests->AsArray()) {
            if (Stalls(element, *served)) std::this_thread::sleep_for(kStall);
            if (!answers.empty()) answers += ", ";
            answers += Answer(element, *served);
        }
        reply.set_content("{\"r\": [" + answers + "]}", "application/json");
    });
    // Flushed at once: whoever started the server reads the address before it serves.
    std::cout << served->endpoint << '\n' << std::flush;
    return server.listen_after_bind() ? 0 : 1;
}
