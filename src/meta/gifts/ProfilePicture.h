#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/time/Task.h"

namespace engine {
class Image;
}

namespace game {

/// The download of a friend's picture for the gift rows and pages. The picture is kept as an opaque copy named
/// "ProfilePic_" and the friend's name; the downloaded image itself is dropped at once.
class ProfilePicture {
public:
    /// Gets the picture handed over, once; nothing on an error or with no address.
    using Keep = std::function<void(std::shared_ptr<engine::Image> picture)>;

    /// A task to run on the owner, so that it stops with it. `keep` should hold the owner weakly.
    static engine::Task Download(std::string url, std::string displayName, Keep keep);

    /// The opaque copy of decoded image bytes; none for bytes that are no image.
    static std::shared_ptr<engine::Image> MakePicture(const std::string& bytes);
};

}  // namespace game
