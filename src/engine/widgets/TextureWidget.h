#pragma once
#include <memory>

#include "engine/widgets/Widget.h"

namespace engine {

/// A whole image drawn over the widget, through a uv rectangle (x, y from the image's top-left, width, height)
/// that may reach past 1 to repeat the image.
class TextureWidget : public Widget {
    DESCRIBED(TextureWidget);

public:
    const std::shared_ptr<Image>& GetImage() const { return m_Image; }
    void SetImage(std::shared_ptr<Image> image);
    const glm::vec4& GetUvRect() const { return m_UvRect; }
    void SetUvRect(const glm::vec4& rect);
    /// The image's size.
    void MakePixelPerfect();

    const Image* GetMainImage() const override { return m_Image.get(); }

protected:
    void OnFill(WidgetGeometry& geometry) override;

    std::shared_ptr<Image> m_Image;
    glm::vec4 m_UvRect{0, 0, 1, 1};
};

}  // namespace engine
