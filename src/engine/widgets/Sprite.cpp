/*
 * Turns one named region of an atlas image into textured quads for a widget. Setters store a value
 * and mark the widget changed only when it differs. OnFill looks the sprite up, converts its pixel
 * rectangle to uv, applies the flip by swapping uv edges, and hands over to the code for the
 * chosen type. Partial fills are worked out in fractions of the rectangle from 0 to 1, and one
 * mapping turns a fraction into both position and uv, so the picture is cropped and not squeezed.
 */
#include "engine/widgets/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteAtlas.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE_ENUM(SpriteType, Simple, Sliced, Filled);
DESCRIBE_ENUM(SpriteFlip, Nothing, Horizontally, Vertically, Both);
DESCRIBE_ENUM(FillDirection, Horizontal, Vertical, Radial90, Radial180, Radial360);

DESCRIBE(Sprite, Widget) {
    FIELD(m_Atlas);
    FIELD(m_SpriteName);
    FIELD(m_Type);
    FIELD(m_Flip);
    FIELD(m_FillDirection);
    FIELD(m_FillAmount);
    FIELD(m_InvertFill);
    FIELD(m_FillCenter);
    METHOD(MakePixelPerfect);
}

namespace {
// A point of the sprite's rectangle as a fraction of it: (0, 0) bottom-left.
using Fraction = glm::vec2;

// One quarter of a radial fill: the part of the box (corner `center`, spanned by `start` and `end`) swept clockwise
// from the `start` side by `amount` of a right angle. Up to four points, as fractions of the whole rectangle.
std::array<Fraction, 4> RadialQuarter(Fraction center, Fraction start, Fraction end, float amount) {
    // The clamp lets callers pass the raw remainder of a larger fill: 2.4 counts as one full
    // quarter.
    const float angle = std::clamp(amount, 0.0f, 1.0f) * glm::half_pi<float>();
    const Fraction far = center + start + end;
    // Up to 45 degrees the sweep line meets the side that runs from the start point to the far
    // corner, tan(angle) of the way along. At amount 0.25 the angle is 22.5 degrees and the hit
    // lies about 0.41 along it. The area is a triangle, so the hit point is repeated to fill four
    // vertices.
    if (angle <= glm::quarter_pi<float>()) {
        const Fraction hit = center + start + end * std::tan(angle);
        return {center, center + start, hit, hit};
    }
    // Past 45 degrees the line meets the side between the far corner and the end point, so the
    // angle is measured back from the end. At amount 1 the tangent is 0 and the hit is the end
    // point itself, which gives the whole box.
    const Fraction hit = center + end + start * std::tan(glm::half_pi<float>() - angle);
    return {center, center + start, far, hit};
}
}  // namespace

void Sprite::SetAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    // Pointers are compared, so sprites added to the atlas already in use do not mark the widget
    // changed here.
    if (atlas == m_Atlas) return;
    m_Atlas = std::move(atlas);
    MarkAsChanged();
}

void Sprite::SetSpriteName(std::string_view name) {
    if (name == m_SpriteName) return;
    m_SpriteName = name;
    MarkAsChanged();
}

// Looked up by name on each call, so a changed atlas or name needs no cached pointer to be
// refreshed. Null without an atlas.
const SpriteData* Sprite::GetSpriteData() const {
    return m_Atlas ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
}

void Sprite::SetSpriteType(SpriteType type) {
    if (type == m_Type) return;
    m_Type = type;
    MarkAsChanged();
}

void Sprite::SetFlip(SpriteFlip flip) {
    if (flip == m_Flip) return;
    m_Flip = flip;
    MarkAsChanged();
}

void Sprite::SetFillDirection(FillDirection direction) {
    if (direction == m_FillDirection) return;
    m_FillDirection = direction;
    MarkAsChanged();
}

void Sprite::SetFillAmount(float amount) {
    // NaN and both infinities become 0. A NaN would pass through clamp and never compare equal to
    // the stored amount, so each call would mark a change.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    MarkAsChanged();
}

void Sprite::SetInvertFill(bool invert) {
    if (invert == m_InvertFill) return;
    m_InvertFill = invert;
    MarkAsChanged();
}

void Sprite::SetFillCenter(bool fill) {
    if (fill == m_FillCenter) return;
    m_FillCenter = fill;
    MarkAsChanged();
}

void Sprite::MakePixelPerfect() {
    // Without a sprite the widget keeps its present size.
    if (const SpriteData* sprite = GetSpriteData()) SetDimensions(sprite->width, sprite->height);
}

const Image* Sprite::GetMainImage() const {
    return m_Atlas ? m_Atlas->GetImage().get() : nullptr;
}

void Sprite::OnFill(WidgetGeometry& geometry) {
    const SpriteData* sprite = GetSpriteData();
    if (!sprite) {
        // A sprite with neither atlas nor name counts as not set up and stays silent. In the other
        // cases the message is keyed by atlas and name, so a fill that runs again does not flood
        // the log, while a different missing name is still reported.
        if (!m_SpriteName.empty() || m_Atlas) {
            const std::string atlas = m_Atlas ? m_Atlas->Path() : std::string("no atlas");
            if (UISystem::Get().ReportOnce(fmt::format("sprite {}:{}", atlas, m_SpriteName))) {
                Log::Error("[Widgets] {} has no sprite \"{}\" ({})", GetName(), m_SpriteName, atlas);
            }
        }
        return;
    }
    // A sprite was found, so m_Atlas cannot be null here.
    const Image& image = *m_Atlas->GetImage();
    // At least 1, so that an empty image does not divide by zero below. For a 256 pixel high
    // image, a sprite at y 2 with height 64 gets v = 66/256 at its bottom and 2/256 at its top.
    const float width = static_cast<float>(std::max(image.Width(), 1));
    const float height = static_cast<float>(std::max(image.Height(), 1));
    // uv of the bottom-left and top-right corners; rows count from the image's top.
    glm::vec4 uv(static_cast<float>(sprite->x) / width, static_cast<float>(sprite->y + sprite->height) / height,
                 static_cast<float>(sprite->x + sprite->width) / width, static_cast<float>(sprite->y) / height);
    // Swapping opposite uv edges mirrors the picture while the positions stay put. Both swaps the
    // two axes.
    if (m_Flip == SpriteFlip::Horizontally || m_Flip == SpriteFlip::Both) std::swap(uv.x, uv.z);
    if (m_Flip == SpriteFlip::Vertically || m_Flip == SpriteFlip::Both) std::swap(uv.y, uv.w);
    geometry.UseImage(&image);
    switch (m_Type) {
        case SpriteType::Simple: {
            // The rectangle holds left, bottom, right and top, in that order.
            const glm::vec4 rect = GetDrawingDimensions();
            geometry.AddQuad({rect.x, rect.y}, {rect.z, rect.w}, {uv.x, uv.y}, {uv.z, uv.w}, m_Colour);
            break;
        }
        case SpriteType::Sliced:
            FillSliced(geometry, *sprite, uv);
            break;
        case SpriteType::Filled:
            FillFilled(geometry, uv);
            break;
    }
}

// Cuts rectangle and uv at the same four lines per axis and emits up to nine quads. Corners keep
// their border size, edges stretch along one axis and the middle along both.
void Sprite::FillSliced(WidgetGeometry& geometry, const SpriteData& sprite, glm::vec4 uv) const {
    const glm::vec4 rect = GetDrawingDimensions();
    // Borders shrink evenly when the widget is smaller than they are.
    float left = static_cast<float>(sprite.borderLeft);
    float right = static_cast<float>(sprite.borderRight);
    float bottom = static_cast<float>(sprite.borderBottom);
    float top = static_cast<float>(sprite.borderTop);
    const float width = rect.z - rect.x;
    const float height = rect.w - rect.y;
    // Borders of 16 and 16 in a width of 24 are scaled by 0.75 to 12 each, which leaves no middle
    // column. The second test keeps the sum from being a zero divisor.
    if (left + right > width && left + right > 0) {
        const float scale = width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > height && bottom + top > 0) {
        const float scale = height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const float spriteWidth = static_cast<float>(std::max(sprite.width, 1));
    const float spriteHeight = static_cast<float>(std::max(sprite.height, 1));
    const float xs[4] = {rect.x, rect.x + left, rect.z - right, rect.z};
    const float ys[4] = {rect.y, rect.y + bottom, rect.w - top, rect.w};
    // The uv cuts use the unscaled borders: when the borders shrink on screen, their full picture
    // is still shown, only smaller. A 16 pixel border on a 64 pixel sprite cuts a quarter of the
    // way in.
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * static_cast<float>(sprite.borderLeft) / spriteWidth,
                         uv.z - (uv.z - uv.x) * static_cast<float>(sprite.borderRight) / spriteWidth, uv.z};
    const float vs[4] = {uv.y, uv.y + (uv.w - uv.y) * static_cast<float>(sprite.borderBottom) / spriteHeight,
                         uv.w - (uv.w - uv.y) * static_cast<float>(sprite.borderTop) / spriteHeight, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !m_FillCenter) continue;
            // Drops cells without area, such as the edge of a sprite with a zero border or a
            // middle squeezed out by the borders.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            geometry.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                             {us[column + 1], vs[row + 1]}, m_Colour);
        }
    }
}

void Sprite::FillFilled(WidgetGeometry& geometry, glm::vec4 uv) const {
    if (m_FillAmount <= 0) return;
    const glm::vec4 rect = GetDrawingDimensions();
    auto vertexAt = [&](Fraction f) {
        // Mirrors the fraction before position and uv are derived from it, so the sweep turns the
        // other way but the picture itself is not mirrored. The comparison relies on the radial
        // values standing last in FillDirection; the two axis fills handle inversion themselves.
        if (m_InvertFill && m_FillDirection >= FillDirection::Radial90) f.x = 1 - f.x;
        WidgetVertex vertex;
        vertex.position = {rect.x + (rect.z - rect.x) * f.x, rect.y + (rect.w - rect.y) * f.y, 0};
        vertex.uv = {uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y};
        vertex.colour = m_Colour;
        return vertex;
    };
    auto addFractions = [&](const std::array<Fraction, 4>& f) {
        geometry.AddQuad(vertexAt(f[0]), vertexAt(f[1]), vertexAt(f[2]), vertexAt(f[3]));
    };
    const float amount = m_FillAmount;
    switch (m_FillDirection) {
        case FillDirection::Horizontal: {
            // Amount 0.25 covers x from 0 to 0.25, or from 0.75 to 1 when inverted.
            const float x0 = m_InvertFill ? 1 - amount : 0;
            const float x1 = m_InvertFill ? 1 : amount;
            addFractions({Fraction(x0, 0), Fraction(x0, 1), Fraction(x1, 1), Fraction(x1, 0)});
            break;
        }
        case FillDirection::Vertical: {
            const float y0 = m_InvertFill ? 1 - amount : 0;
            const float y1 = m_InvertFill ? 1 : amount;
            addFractions({Fraction(0, y0), Fraction(0, y1), Fraction(1, y1), Fraction(1, y0)});
            break;
        }
        case FillDirection::Radial90:
            addFractions(RadialQuarter({0, 0}, {0, 1}, {1, 0}, amount));
            break;
        case FillDirection::Radial180: {
            // Around the middle of the bottom edge, from the left side over the top to the right.
            const Fraction center(0.5f, 0);
            // Each half takes up to 0.5 of the amount. At 0.75 the left quarter gets 1.5, clamped
            // to full, and the right one gets 0.5.
            addFractions(RadialQuarter(center, {-0.5f, 0}, {0, 1}, amount * 2));
            if (amount > 0.5f) addFractions(RadialQuarter(center, {0, 1}, {0.5f, 0}, amount * 2 - 1));
            break;
        }
        case FillDirection::Radial360: {
            // Clockwise from twelve o'clock, a quarter at a time.
            const Fraction center(0.5f, 0.5f);
            // Offsets from the middle to the top, right, bottom and left. Quarter i sweeps from
            // side i to the next, and the modulo closes the circle.
            const Fraction sides[4] = {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}};
            for (int quarter = 0; quarter < 4; ++quarter) {
                // At amount 0.6 the parts are 2.4, 1.4 and 0.4: two full quarters and one of 0.4.
                // The fourth is negative and ends the loop.
                const float part = amount * 4 - static_cast<float>(quarter);
                if (part <= 0) break;
                addFractions(RadialQuarter(center, sides[quarter], sides[(quarter + 1) % 4], part));
            }
            break;
        }
    }
}

}  // namespace engine
