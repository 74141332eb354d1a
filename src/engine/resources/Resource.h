#pragma once
#include <string>

namespace engine {

/// An asset loaded by path: a mesh, a texture, a sound, a text. Held by shared_ptr; one object per path.
class Resource {
public:
    virtual ~Resource() = default;
    /// The path it was loaded from, relative to the content folder ("Characters/Vrok.glb").
    const std::string& Path() const { return m_Path; }

private:
    friend class Resources;
    std::string m_Path;
};

}  // namespace engine
