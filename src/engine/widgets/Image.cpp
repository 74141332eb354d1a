/*
 * Keeps an image's pixels in memory, as four channels or as one byte of coverage, and records
 * which rows change. An image read from a file can drop its pixels after upload, and Restore reads
 * them back when they are asked for. Writing goes through Keep, which restores the pixels and
 * forgets the file, so an edited image is never dropped. Each change gets a version number, and
 * ChangedSince turns the versions a reader has missed into a range of rows.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

// Static, so that another part of the engine may build the image library's functions into its own file too.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma clang diagnostic pop

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
constexpr int kChannels = 4;
// A larger image is refused rather than decoded: no atlas of ours comes near it.
constexpr int kLargestSide = 8192;

// Atomic, so images made on different threads get different ids. 0 is not handed out first:
// counting starts at 1.
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

[[maybe_unused]] const bool kRegistered = [] {
    Resources::RegisterFileLoader<Image>(&Image::FromFile);
    return true;
}();
}  // namespace

Image::Image(int width, int height, glm::u8vec4 fill, Format format)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)), m_Format(format), m_Id(NextId()) {
    m_Pixels.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) *
                    static_cast<size_t>(BytesPerPixel()));
    Fill(fill);
    // Whoever holds a version from before this point is told that the whole image changed.
    m_FirstKept = m_Version;
}

std::shared_ptr<Image> Image::Decode(const std::string& bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The decoder takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    // Reads the header alone, so an image that is too large is refused before memory is taken for
    // its pixels.
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) return nullptr;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, kChannels);
    if (!pixels) return nullptr;
    auto image = std::make_shared<Image>(width, height);
    std::copy_n(pixels, image->m_Pixels.size(), image->m_Pixels.begin());
    stbi_image_free(pixels);
    return image;
}

std::shared_ptr<Image> Image::FromFile(const std::string& bytes, const std::string&, const std::string& file) {
    std::shared_ptr<Image> image = Decode(bytes);
    // Only an image that knows its file can give up its pixels in UploadDone.
    if (image) image->m_File = file;
    return image;
}

const std::vector<uint8_t>& Image::Pixels() const {
    Restore();
    return m_Pixels;
}

// The caller reports what it wrote with Touch. Growing the image may move the buffer and leave
// this pointer dangling.
uint8_t* Image::MutablePixels() {
    Keep();
    return m_Pixels.data();
}

void Image::UploadDone() const {
    if (m_File.empty() || m_Released) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_Pixels);
    m_Released = true;
}

void Image::Restore() const {
    if (!m_Released) return;
    m_Released = false;
    std::ifstream in(m_File, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::shared_ptr<Image> read = in ? Decode(bytes.str()) : nullptr;
    // The file may have changed on disk, and pixels of another size would not match the width and
    // height used for indexing.
    if (read && read->m_Width == m_Width && read->m_Height == m_Height) {
        m_Pixels = std::move(read->m_Pixels);
        return;
    }
    Log::Error("[Widgets] the image \"{}\" can no longer be read: it draws blank", m_File);
    // A blank buffer of the full size keeps later indexing within bounds.
    m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * static_cast<size_t>(BytesPerPixel()),
                    0);
}

void Image::Keep() {
    // Restore needs the file name, so it runs before the name is cleared.
    Restore();
    m_File.clear();
}

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return glm::u8vec4(0);
    Restore();
    const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
    // Coverage reads as white with the stored byte as alpha.
    if (m_Format == Format::Coverage) return {255, 255, 255, m_Pixels[pixel]};
    const size_t at = pixel * kChannels;
    return {m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], m_Pixels[at + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
    FillPixels(pixel, pixel + 1, colour);
    Changed({y, y + 1});
}

// `first` and `end` count pixels, not bytes. It records no change; its callers do that.
void Image::FillPixels(size_t first, size_t end, glm::u8vec4 colour) {
    Keep();
    if (m_Format == Format::Coverage) {
        std::fill(m_Pixels.begin() + static_cast<std::ptrdiff_t>(first),
                  m_Pixels.begin() + static_cast<std::ptrdiff_t>(end), colour.w);
        return;
    }
    for (size_t at = first * kChannels; at < end * kChannels; at += kChannels) {
        for (int c = 0; c < kChannels; ++c) m_Pixels[at + c] = colour[c];
    }
}

void Image::Fill(glm::u8vec4 colour) {
    FillPixels(0, m_Pixels.size() / static_cast<size_t>(BytesPerPixel()), colour);
    Touch();
}

void Image::Grow(int height, glm::u8vec4 colour) {
    if (height <= m_Height) return;
    // The old pixel count comes from the buffer, which is empty while released. The width stays
    // the same, so the old rows keep their place.
    Keep();
    const size_t kept = m_Pixels.size() / static_cast<size_t>(BytesPerPixel());
    const size_t pixels = static_cast<size_t>(m_Width) * static_cast<size_t>(height);
    m_Pixels.resize(pixels * static_cast<size_t>(BytesPerPixel()));
    FillPixels(kept, pixels, colour);
    m_Height = height;
    Touch();
}

// The range is cut to the image: with 100 rows, 20 from row 90 become 90 to 100. An empty range
// still takes a version.
void Image::Touch(int first, int count) {
    const int from = std::clamp(first, 0, m_Height);
    Changed({from, std::clamp(first + std::max(count, 0), from, m_Height)});
}

// The last kChangesKept changes are held in a ring; a reader further behind gets every row.
// Otherwise the missed ranges merge into one span: at version 7, a reader at 5 joins changes 6 and
// 7, and rows 3 to 5 with 10 to 12 give 3 to 12.
Image::Rows Image::ChangedSince(uint32_t version) const {
    if (version >= m_Version) return {};
    if (version < m_FirstKept || m_Version - version > kChangesKept) return {0, m_Height};
    // Starts inside out, so the first real range sets both ends and no range at all is seen as
    // empty.
    Rows rows{m_Height, 0};
    for (uint32_t at = version + 1; at <= m_Version; ++at) {
        const Rows& change = m_Changes[at % kChangesKept];
        if (change.first >= change.end) continue;
        rows.first = std::min(rows.first, change.first);
        rows.end = std::max(rows.end, change.end);
    }
    return rows.first < rows.end ? rows : Rows{};
}

void Image::Changed(Rows rows) {
    // The version goes up first, so the range is stored under the new number, over the one
    // kChangesKept versions older.
    ++m_Version;
    m_Changes[m_Version % kChangesKept] = rows;
}

}  // namespace engine
