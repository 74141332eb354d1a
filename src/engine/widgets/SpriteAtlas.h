#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Resource.h"

namespace engine {

class Image;

/// One named picture of an atlas, in pixels of the atlas image (y from the top).
struct SpriteData {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Edges kept unstretched when the sprite is sliced.
    int borderLeft = 0;
    int borderRight = 0;
    int borderTop = 0;
    int borderBottom = 0;

    bool HasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
};

/// Named sprites on one image, as the baker writes them beside the PNG (pixels, y down from the top; the border
/// of a nine-slice sprite is left, top, right, bottom):
///
///     {"image": "Sprites/Hud.png", "width": 256, "height": 256,
///      "sprites": {"Button": {"rect": [2, 2, 64, 64], "border": [16, 16, 16, 16]}}}
class SpriteAtlas final : public Resource {
public:
    explicit SpriteAtlas(std::shared_ptr<Image> image) : m_Image(std::move(image)) {}

    /// Reads the baked JSON form, loading the image through the current resources. None for bad data.
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& text, const std::string& path);

    const std::shared_ptr<Image>& GetImage() const { return m_Image; }
    void Add(SpriteData sprite);
    /// The sprite of that name, or none.
    const SpriteData* GetSprite(std::string_view name) const;
    const std::vector<SpriteData>& Sprites() const { return m_Sprites; }

private:
    std::shared_ptr<Image> m_Image;
    std::vector<SpriteData> m_Sprites;
    std::unordered_map<std::string, size_t> m_ByName;
};

}  // namespace engine
