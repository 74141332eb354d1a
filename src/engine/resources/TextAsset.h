#pragma once
#include <string>

#include "engine/resources/Resource.h"

namespace engine {

/// The bytes of any content file, as text or data.
class TextAsset final : public Resource {
public:
    explicit TextAsset(std::string bytes) : m_Bytes(std::move(bytes)) {}
    const std::string& Text() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

}  // namespace engine
