#pragma once
#include <memory>
#include <string_view>

namespace engine {
class World;
}

namespace fuzz {

/// Feeds bytes to the game's sender as the reply of a batch, the way a server's answer reaches it: unscrambled
/// when a first line "OBFUSC KEY" names a key, read into the batch's requests, then their completions run. A reply
/// that the reader refuses as malformed is fine; any other way out (a crash, another kind of error) is a fault.
class ReplyReaderInput {
public:
    /// Makes a world of its own, with the spool and the sender that the game has.
    ReplyReaderInput();
    ~ReplyReaderInput();
    ReplyReaderInput(const ReplyReaderInput&) = delete;
    ReplyReaderInput& operator=(const ReplyReaderInput&) = delete;

    void Read(std::string_view bytes);

private:
    class OpenSender;
    std::unique_ptr<engine::World> m_World;
    std::unique_ptr<OpenSender> m_Sender;
};

}  // namespace fuzz
