#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Task.h"

namespace engine {
class Image;
class TextureWidget;
}  // namespace engine

namespace game {

/// The download of a friend's picture for the gift rows and pages. The picture is kept as an opaque copy named
/// "ProfilePic_" and the friend's name; the downloaded image itself is dropped at once.
class ProfilePicture {
public:
    /// Gets the picture handed over, once; nothing on an error or with no address.
    using Keep = std::function<void(std::shared_ptr<engine::Image> picture)>;

    /// A task to run on the owner, so that it stops with it. `keep` should hold the owner weakly.
    static engine::Task Download(std::string url, std::string displayName, Keep keep);

    /// Downloads into `texture`, the picture kept in the owner's `kept` field; nothing once the owner is gone.
    template <class Owner>
    static engine::Task DownloadInto(Owner& owner, std::shared_ptr<engine::Image> Owner::* kept, std::string url,
                                     std::string displayName, engine::Ref<engine::TextureWidget> texture) {
        const engine::Ref<Owner> self(owner);
        return Download(std::move(url), std::move(displayName),
                        [self, kept, texture](std::shared_ptr<engine::Image> picture) {
                            Owner* alive = self.Get();
                            if (!alive) return;
                            alive->*kept = picture;
                            Show(texture, std::move(picture));
                        });
    }

    /// The opaque copy of decoded image bytes; none for bytes that are no image.
    static std::shared_ptr<engine::Image> MakePicture(const std::string& bytes);

private:
    static void Show(const engine::Ref<engine::TextureWidget>& texture, std::shared_ptr<engine::Image> picture);
};

}  // namespace game
