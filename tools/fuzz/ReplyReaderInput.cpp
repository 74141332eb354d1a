#include "fuzz/ReplyReaderInput.h"

#include <string>

#include "backend/session/SessionMessages.h"
#include "backend/transport/EncryptedTamNetter.h"
#include "backend/transport/TamNetRandom.h"
#include "backend/transport/TamNetWWWSpool.h"
#include "backend/wire/TamNetReadError.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fuzz {

namespace {
/// The requests of a batch: replies match them by position, so their number bounds what is read.
constexpr int kBatchSize = 3;
constexpr std::string_view kScrambled = "OBFUSC ";
}  // namespace

/// The game's sender with its reading of replies in reach.
class ReplyReaderInput::OpenSender : public game::EncryptedTamNetter {
public:
    OpenSender() : EncryptedTamNetter({}) {}
    using EncryptedTamNetter::HandleResponses;
};

ReplyReaderInput::ReplyReaderInput()
    : m_World(std::make_unique<engine::World>(engine::WorldOptions{.seed = 1, .withSystems = false})) {
    engine::SceneObject::Create("Spool")->AddComponent<game::TamNetWWWSpool>();
    m_Sender = std::make_unique<OpenSender>();
}

ReplyReaderInput::~ReplyReaderInput() {
    m_Sender.reset();
    m_World.reset();
}

void ReplyReaderInput::Read(std::string_view bytes) {
    m_World->MakeCurrent();
    engine::HttpResponse reply;
    reply.status = 200;
    if (bytes.starts_with(kScrambled)) {
        const size_t end = bytes.find('\n');
        const std::string_view key = bytes.substr(
            kScrambled.size(), end == std::string_view::npos ? std::string_view::npos : end - kScrambled.size());
        reply.headers.emplace_back("OBFUSC", std::string(key));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    reply.body.assign(bytes);

    game::BasicTamNetter::RequestList batch;
    for (int i = 0; i < kBatchSize; ++i)
        batch.push_back(std::make_shared<game::TamNetClient::Vantor::LoadBalancing::GetServerList>());
    // Both refusals are the answers the reader owes bad input, so there is nothing to do with them here.
    // NOLINTBEGIN(bugprone-empty-catch)
    try {
        m_Sender->HandleResponses(reply, batch, m_Sender->defaultOptions);
        m_Sender->HandleCallbacks(batch);
    } catch (const game::TamNetClient::TamNetReadError&) {
        // Refused as malformed: the game's spool logs it and the batch gets no completion.
    } catch (const game::TamNetRandom::SeedNotAcceptableException&) {
        // A scrambled reply under a key that is no key is refused the same way.
    }
    // NOLINTEND(bugprone-empty-catch)
}

}  // namespace fuzz
