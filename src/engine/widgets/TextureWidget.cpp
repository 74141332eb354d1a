/*
 * Draws one image as a single quad over the widget, sampled through a uv rectangle. The setters
 * mark the widget as changed only when the value differs, and without an image nothing is drawn.
 */
#include "engine/widgets/TextureWidget.h"

#include "engine/widgets/Image.h"

namespace engine {

DESCRIBE(TextureWidget, Widget) {
    FIELD(m_Image);
    FIELD(m_UvRect);
    METHOD(MakePixelPerfect);
}

void TextureWidget::SetImage(std::shared_ptr<Image> image) {
    if (image == m_Image) return;
    m_Image = std::move(image);
    MarkAsChanged();
}

void TextureWidget::SetUvRect(const glm::vec4& rect) {
    if (rect == m_UvRect) return;
    m_UvRect = rect;
    MarkAsChanged();
}

void TextureWidget::MakePixelPerfect() {
    if (m_Image) SetDimensions(m_Image->Width(), m_Image->Height());
}

void TextureWidget::OnFill(WidgetGeometry& geometry) {
    if (!m_Image) return;
    const glm::vec4 rect = GetDrawingDimensions();
    // A uv rectangle reaching past the image tiles it.
    if (m_UvRect.x < 0 || m_UvRect.y < 0 || m_UvRect.x + m_UvRect.z > 1 || m_UvRect.y + m_UvRect.w > 1) {
        m_Image->SetRepeat(true);
    }
    geometry.UseImage(m_Image.get());
    // The v values are swapped: the first corner takes y + height and the opposite one y, so the
    // default rectangle gives (0, 1) and (1, 0).
    geometry.AddQuad({rect.x, rect.y}, {rect.z, rect.w}, {m_UvRect.x, m_UvRect.y + m_UvRect.w},
                     {m_UvRect.x + m_UvRect.z, m_UvRect.y}, m_Colour);
}

}  // namespace engine
