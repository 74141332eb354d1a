#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace fuzz {

/// Feeds bytes to the loader of scenes and templates, as a content file of the game, and frees whatever it made.
/// A file that the loader refuses is fine; a crash or an error thrown out of it is a fault.
class ContentLoaderInput {
public:
    /// Makes a world of its own; fields that name assets load them from `contentFolder` (none when empty).
    explicit ContentLoaderInput(std::string contentFolder);
    ~ContentLoaderInput();
    ContentLoaderInput(const ContentLoaderInput&) = delete;
    ContentLoaderInput& operator=(const ContentLoaderInput&) = delete;

    void Load(std::string_view bytes);

private:
    std::unique_ptr<engine::World> m_World;
};

}  // namespace fuzz
