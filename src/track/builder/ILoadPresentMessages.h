#pragma once

namespace game {

/// Told by the builder while it shows every pooled instance once before play, so that components can show all
/// their variants for that frame and set themselves back afterwards.
class ILoadPresentMessages {
public:
    virtual ~ILoadPresentMessages() = default;
    virtual void OnWillPresentForLoad() = 0;
    virtual void OnDidPresentForLoad() = 0;
};

}  // namespace game
