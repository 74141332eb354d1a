/*
 * Rasterises SVG text into straight-alpha RGBA pixels, with an optional nine-slice border. The
 * text is parsed twice: a short GLib pass looks at the root element for its name and the border
 * attribute, then librsvg draws the document onto a Cairo surface. The pixels are converted from
 * Cairo's format, and the border is checked last, once the image size is known. The C handles have
 * no destructors, so each error path releases what it holds before it throws.
 */
#include "bake/SvgImage.h"

#include <cmath>
#include <sstream>

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "bake/BakeError.h"

namespace bake {

namespace {
// Checked after rounding up and before the surface is made; at the limit, the RGBA buffer takes
// 4096 x 4096 x 4 bytes, or 64 MiB.
constexpr int kLargestSide = 4096;  // pixels
constexpr const char* kBorderAttribute = "data-nine-slice";

/// What the root element says beyond the drawing.
struct RootAttributes {
    bool isSvg = false;
    std::optional<std::string> border;
};

void OnStartElement(GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
                    gpointer data, GError** error) {
    auto& root = *static_cast<RootAttributes*>(data);
    // Compares the name as written, so a root with a namespace prefix, such as "svg:svg", does not
    // count.
    root.isSvg = std::string_view(element) == "svg";
    for (int i = 0; names[i]; ++i) {
        // Copies the value into the string, because GLib owns these arrays only for the length of
        // the callback.
        if (std::string_view(names[i]) == kBorderAttribute) root.border = values[i];
    }
    // Only the root matters; stopping here also spares the parser the drawing's own content.
    g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "read the root");
}

RootAttributes ReadRoot(const std::string& text) {
    RootAttributes root;
    GMarkupParser parser{};
    parser.start_element = OnStartElement;
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags{}, &root, nullptr);
    GError* error = nullptr;
    g_markup_parse_context_parse(context, text.data(), static_cast<gssize>(text.size()), &error);
    // An error is expected here even for a good file, since the callback raises one to stop the
    // parse. Text that breaks before any element leaves isSvg false, which Render reports.
    if (error) g_error_free(error);
    g_markup_parse_context_free(context);
    return root;
}

std::array<int, 4> ParseBorder(const std::string& text, int width, int height, const std::string& file) {
    std::istringstream in(text);
    std::vector<int> values;
    for (int value = 0; in >> value;) values.push_back(value);
    // The loop ends at the first thing that is not an integer. If that was not the end of the
    // text, as in "4 px", eof() is false and the value is refused; three numbers fail on the
    // count.
    if (!in.eof() || (values.size() != 1 && values.size() != 4)) {
        throw BakeError({file, 0}, fmt::format("{} is one number or four (left top right bottom), not \"{}\"",
                                               kBorderAttribute, text));
    }
    std::array<int, 4> border{};
    for (size_t i = 0; i < 4; ++i) border[i] = values[values.size() == 1 ? 0 : i];
    for (int side : border) {
        if (side < 0) throw BakeError({file, 0}, fmt::format("{} cannot be negative", kBorderAttribute));
    }
    // Left and right are 0 and 2, top and bottom 1 and 3. A border of 12 on a 24-pixel side is
    // refused because 12 + 12 leaves nothing; 25 pixels would leave a middle of one.
    if (border[0] + border[2] >= width || border[1] + border[3] >= height) {
        throw BakeError({file, 0}, fmt::format("{} \"{}\" leaves no middle in a {}x{} image", kBorderAttribute, text,
                                               width, height));
    }
    return border;
}

// Divides the alpha back out, rounding to nearest: channel 64 at alpha 128 gives (64 x 255 + 64) /
// 128 = 128. Zero alpha has no colour to recover and would divide by zero; the clamp keeps a
// channel above its alpha from wrapping.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    return alpha == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}
}  // namespace

SvgImage SvgImage::Render(const std::string& text, const std::string& file) {
    const RootAttributes root = ReadRoot(text);
    if (!root.isSvg) throw BakeError({file, 0}, "is not an SVG: its root element is not <svg>");

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unreadable";
        if (error) g_error_free(error);
        throw BakeError({file, 0}, fmt::format("is not a valid SVG: {}", message));
    }
    gdouble width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        g_object_unref(handle);
        throw BakeError({file, 0}, "needs a width and height in pixels on its <svg>");
    }
    SvgImage image;
    // Rounds up so that a fractional size loses no edge: 31.2 becomes 32 pixels.
    image.width = static_cast<int>(std::ceil(width));
    image.height = static_cast<int>(std::ceil(height));
    if (image.width <= 0 || image.height <= 0 || image.width > kLargestSide || image.height > kLargestSide) {
        g_object_unref(handle);
        throw BakeError({file, 0}, fmt::format("is {}x{}; a sprite is 1 to {} pixels a side", image.width, image.height,
                                               kLargestSide));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cairo = cairo_create(surface);
    // The viewport keeps the unrounded size, so the drawing is not stretched to fill the last,
    // partly covered pixel.
    const RsvgRectangle viewport{0, 0, width, height};
    const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    g_object_unref(handle);
    if (!drawn) {
        std::string message = error ? error->message : "cannot be drawn";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw BakeError({file, 0}, fmt::format("cannot be drawn: {}", message));
    }
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied ARGB in native-endian words.
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed width x 4, so rows are found through it and not by
    // counting pixels.
    const int stride = cairo_image_surface_get_stride(surface);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t alpha = argb >> 24;
            uint8_t* out = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            out[0] = Unpremultiply((argb >> 16) & 0xff, alpha);
            out[1] = Unpremultiply((argb >> 8) & 0xff, alpha);
            out[2] = Unpremultiply(argb & 0xff, alpha);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    cairo_surface_destroy(surface);
    // ParseBorder may throw, so it runs after the surface has been released.
    if (root.border) image.border = ParseBorder(*root.border, image.width, image.height, file);
    return image;
}

}  // namespace bake
