/*
 * Keeps an image's texels on the CPU and lets them go when they can be had again. UploadDone frees
 * the texels of a texture that has a file, and the next read goes through Restore, which decodes
 * the file once more. A write goes through Keep, which restores first and then drops the link to
 * the file, so written texels are not lost. With a texel source set, Texels asks that source
 * instead of m_Pixels. m_Released marks texels that are wanted but not held, and m_Version counts
 * changes.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Must equal sizeof(glm::u8vec4): the copy from the decoder and the PNG row stride both count on
// it.
constexpr int kChannels = 4;
// Far beyond any texture of the game; guards the size arithmetic against hostile headers.
constexpr int kMaxSide = 16384;

}  // namespace

Texture::Texture(int width, int height) {
    Resize(width, height);
}

Texture::~Texture() = default;

// Atomic, so textures made on several threads get different ids. Temporaries such as the one in
// Restore use one up too, which leaves gaps.
uint32_t Texture::NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

void Texture::SetFilterMode(FilterMode filter) {
    m_Filter = filter;
    // Sampling settings share the version with the texels, so changing one counts as a change just
    // as Apply does.
    ++m_Version;
}

void Texture::SetWrapMode(TextureWrapMode wrap) {
    m_Wrap = wrap;
    ++m_Version;
}

void Texture::SetMipMaps(bool mipMaps) {
    m_MipMaps = mipMaps;
    ++m_Version;
}

const std::vector<glm::u8vec4>& Texture::GetPixels() const {
    Restore();
    return m_Pixels;
}

std::vector<glm::u8vec4>& Texture::MutablePixels() {
    Keep();
    return m_Pixels;
}

void Texture::Keep() {
    // Before the file name is cleared: without a name, Restore would fill a released texture with
    // transparent black.
    Restore();
    m_File.clear();
}

void Texture::UploadDone() const {
    if (m_Source) {
        if (m_SourceUploaded) m_SourceUploaded();
        return;
    }
    // Without a file the CPU texels are the only copy, so they stay.
    if (m_File.empty() || m_Released) return;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<glm::u8vec4>().swap(m_Pixels);
    m_Released = true;
}

void Texture::Restore() const {
    if (!m_Released) return;
    m_Released = false;
    // No file means the texels were never made, as after ResizeWithoutTexels.
    if (m_File.empty()) {
        m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), glm::u8vec4(0));
        return;
    }
    std::ifstream in(m_File, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Decodes into a second texture, because LoadImage calls Resize, which would clear this one's
    // file name and raise its version. The size must still match, since m_Width and m_Height stay
    // as they are.
    Texture read;
    if (in && read.LoadImage(bytes.str()) && read.m_Width == m_Width && read.m_Height == m_Height) {
        m_Pixels = std::move(read.m_Pixels);
        return;
    }
    Log::Error("[Render] the image \"{}\" can no longer be read: its texture is blank", m_File);
    // The file name is kept, so after the next UploadDone a later read tries the file again.
    m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), glm::u8vec4(0));
}

void Texture::SetPixels(std::vector<glm::u8vec4> pixels) {
    // Also brings released texels back, so that the size check compares with the full count and
    // not with an empty vector.
    Keep();
    if (pixels.size() != m_Pixels.size()) {
        throw std::invalid_argument(
            fmt::format("{} texels given for a {}x{} texture", pixels.size(), m_Width, m_Height));
    }
    m_Pixels = std::move(pixels);
}

void Texture::SetTexelSource(int width, int height, TexelSource source, std::function<void()> uploaded) {
    // Clamps where Resize throws: a width of 20000 becomes 16384 and -5 becomes 0.
    m_Width = std::clamp(width, 0, kMaxSide);
    m_Height = std::clamp(height, 0, kMaxSide);
    std::vector<glm::u8vec4>().swap(m_Pixels);
    m_Released = false;
    m_File.clear();
    m_Source = std::move(source);
    m_SourceUploaded = std::move(uploaded);
    ++m_Version;
}

Texture::TexelBytes Texture::Texels() const {
    if (!m_Source) {
        const std::vector<glm::u8vec4>& pixels = GetPixels();
        // The span points into m_Pixels and holds only until those texels are replaced or let go.
        return {{reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * sizeof(glm::u8vec4)}};
    }
    TexelBytes texels = m_Source();
    const size_t wanted =
        static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * (texels.coverage ? 1 : kChannels);
    // For 4x2 texels a colour source must give 32 bytes and a coverage 8. Extra bytes are cut off;
    // 30 bytes of colour give an empty span.
    texels.bytes = texels.bytes.size() >= wanted ? texels.bytes.first(wanted) : std::span<const uint8_t>();
    return texels;
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {0, 0, 0, 0};
    return GetPixels()[static_cast<size_t>(y) * m_Width + x];
}

void Texture::SetPixel(int x, int y, glm::u8vec4 color) {
    // Checked before MutablePixels, so a write outside the image neither reads the file again nor
    // cuts the link to it.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    MutablePixels()[static_cast<size_t>(y) * m_Width + x] = color;
}

void Texture::Resize(int width, int height) {
    CheckSize(width, height);
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<size_t>(width) * height, glm::u8vec4(0));
    m_Released = false;
    m_File.clear();
    m_Source = nullptr;
    m_SourceUploaded = nullptr;
    ++m_Version;
}

void Texture::ResizeWithoutTexels(int width, int height) {
    // Checked first, so a bad size throws before Resize(0, 0) has dropped the old contents.
    CheckSize(width, height);
    Resize(0, 0);
    m_Width = width;
    m_Height = height;
    m_Released = true;
}

void Texture::CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument(fmt::format("a texture cannot be {}x{}", width, height));
    }
}

bool Texture::LoadImage(const std::string& bytes) {
    int width = 0, height = 0, channels = 0;
    // stb_image takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) return false;
    // Reads the size from the header before anything is decoded. At the limit, 16384 x 16384 x 4
    // is 2^30 bytes, which still fits an int.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Images store rows from the top; ours run from the bottom.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* texels =
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, kChannels);
    if (!texels) return false;
    // Only after decoding has succeeded, so a failure leaves the texture as it was. Resize also
    // clears the file name, which is why FromFile sets it after loading.
    Resize(width, height);
    std::memcpy(m_Pixels.data(), texels, m_Pixels.size() * kChannels);
    stbi_image_free(texels);
    return true;
}

std::string Texture::EncodeToPng() const {
    std::string out;
    auto write = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    stbi_flip_vertically_on_write(1);
    if (m_Width > 0 && m_Height > 0) {
        stbi_write_png_to_func(write, &out, m_Width, m_Height, kChannels, GetPixels().data(), m_Width * kChannels);
    }
    // The flip is a global setting of stb_image_write, so it is put back for other writers. An
    // empty texture encodes to an empty string.
    stbi_flip_vertically_on_write(0);
    return out;
}

std::shared_ptr<Texture> Texture::FromImage(const std::string& bytes, const std::string& path) {
    auto texture = std::make_shared<Texture>();
    if (!texture->LoadImage(bytes)) {
        throw std::runtime_error(fmt::format("malformed image \"{}\": {}", path,
                                             stbi_failure_reason() ? stbi_failure_reason() : "not a PNG or JPEG"));
    }
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The name is the file name without its last extension: "ui/star.big.png" gives "star.big". A
    // dot in a folder does not count, so "art.v2/star" gives "star".
    texture->SetName(path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start));
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& bytes, const std::string& path, const std::string& file) {
    std::shared_ptr<Texture> texture = FromImage(bytes, path);
    texture->m_File = file;
    return texture;
}

// The variable exists only so that its initialiser registers the loader during static
// initialisation.
[[maybe_unused]] static const bool kRegistered = [] {
    Resources::RegisterFileLoader<Texture>(&Texture::FromFile);
    return true;
}();

}  // namespace engine
