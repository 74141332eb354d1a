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

/// The bytes of any content file, as text or data.
class TextAsset final : public Resource {
public:
    explicit TextAsset(std::string bytes) : m_Bytes(std::move(bytes)) {}
    const std::string& Text() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

}  // namespace engine
