#include "core/utils/BKUtils.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "engine/crypto/Crypto.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/math/Random.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Gizmos.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "engine/text/CharClass.h"
#include "engine/text/Strings.h"
#include "engine/text/TextCase.h"
#include "engine/text/Utf8.h"

namespace game::BKUtils {

namespace {
engine::WorldStatic<std::shared_ptr<engine::Texture>> _pixel;

constexpr int kEllipseSamples = 50;
constexpr float kEllipseCrossSize = 0.2f;
constexpr uint8_t kOpaque = 255;

/// Draws with the colour, leaving the gizmo colour as it was.
class GizmoColour {
public:
    explicit GizmoColour(const engine::Color& colour) : m_Previous(engine::Gizmos::GetColor()) {
        engine::Gizmos::SetColor({colour.r, colour.g, colour.b, colour.a});
    }
    ~GizmoColour() { engine::Gizmos::SetColor(m_Previous); }
    GizmoColour(const GizmoColour&) = delete;
    GizmoColour& operator=(const GizmoColour&) = delete;

private:
    glm::vec4 m_Previous;
};

void Line(const glm::vec3& from, const glm::vec3& to, const engine::Color& colour) {
    if (!engine::RenderSystem::Find()) return;  // nothing collects debug lines
    const GizmoColour scope(colour);
    engine::Gizmos::DrawLine(from, to);
}

glm::vec2 ScreenSize() {
    if (const engine::RenderSystem* render = engine::RenderSystem::Find()) return render->GetScreenSize();
    const engine::DeviceFacts& device = engine::World::Get().GetPlatform().device;
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

float RandomUnit() {
    return 2 * engine::Random::Global().Value() - 1;
}

/// The file's bytes, or none when it does not exist; throws when it exists and cannot be read.
std::optional<std::string> ReadBytes(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Could not open file: " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) throw std::runtime_error("Could not read file: " + path);
    return std::move(bytes).str();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("Could not write file: " + path);
}

std::string XorText(std::string_view bytes, int32_t xorKey) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::vector<uint8_t> scrambled = XORBytes(std::span(data, bytes.size()), xorKey);
    return {scrambled.begin(), scrambled.end()};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal digit", c));
}

/// The three or four bytes of a 3, 4, 6 or 8 digit colour in text order; a one-digit channel is that digit twice.
std::vector<int> HexBytes(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t length = text.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) {
        throw std::invalid_argument(
            "Provided hex string did not match any valid length, hex strings must be either 3,4,6 or 8 digits long "
            "not including the optional # prefix");
    }
    std::vector<int> bytes;
    const size_t perChannel = length <= 4 ? 1 : 2;
    for (size_t i = 0; i < length; i += perChannel) {
        const int high = HexDigit(text[i]);
        bytes.push_back(perChannel == 1 ? high * 17 : high * 16 + HexDigit(text[i + 1]));
    }
    return bytes;
}

engine::Color FromBytes(int r, int g, int b, int a) {
    constexpr float kByte = 255;
    return {static_cast<float>(r) / kByte, static_cast<float>(g) / kByte, static_cast<float>(b) / kByte,
            static_cast<float>(a) / kByte};
}

char32_t Upper(char32_t c) {
    return engine::TextCase::ToUpper(c);
}

bool IsBlank(char32_t c) {
    return engine::CharClass::IsWhiteSpace(c);
}
}  // namespace

std::string GetLanguageCode() {
    return engine::World::Get().GetPlatform().device.languageCode;
}

std::shared_ptr<engine::Texture> RenderTextureToTexture2D(engine::RenderTexture& source) {
    // Targets are read directly, so there is no active target to switch and restore.
    auto texture = std::make_shared<engine::Texture>(source.GetWidth(), source.GetHeight());
    texture->SetMipMaps(false);
    source.ReadPixels(*texture, 0, 0, source.GetWidth(), source.GetHeight());
    for (glm::u8vec4& texel : texture->MutablePixels()) texel.w = kOpaque;  // 24-bit: no alpha
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> pixel() {
    std::shared_ptr<engine::Texture>& cached = *_pixel;
    if (!cached) {
        cached = std::make_shared<engine::Texture>(1, 1);
        cached->SetPixel(0, 0, glm::u8vec4(kOpaque));
        cached->Apply();
    }
    return cached;
}

void DrawLine(const glm::vec3& start, const glm::vec3& line, const engine::Color& colour) {
    Line(start, start + line, colour);
}

void DrawCross(const glm::vec3& centre, float size, const engine::Color& colour, const glm::quat& rotation) {
    const glm::vec3 across = rotation * glm::vec3(size * 0.5f, 0, 0);
    const glm::vec3 along = rotation * glm::vec3(0, 0, size * 0.5f);
    Line(centre - across, centre + across, colour);
    Line(centre - along, centre + along, colour);
}

void DrawFullCross(const glm::vec3& centre, float size, const engine::Color& colour) {
    const float half = size * 0.5f;
    for (const glm::vec3 axis : {glm::vec3(half, 0, 0), glm::vec3(0, 0, half), glm::vec3(0, half, 0)}) {
        Line(centre - axis, centre + axis, colour);
    }
}

void DrawAxis(const engine::Transform& transform, float size) {
    DrawAxis(transform.GetPosition(), transform.Up(), transform.Right(), transform.Forward(), size);
}

void DrawAxis(const glm::vec3& position, const glm::vec3& up, const glm::vec3& right, const glm::vec3& forward,
              float size) {
    Line(position, position + up * size, engine::Color::kGreen);
    Line(position, position + forward * size, engine::Color::kBlue);
    Line(position, position + right * size, engine::Color::kRed);
}

void DrawPath(std::span<const glm::vec3> points, const engine::Color& colour, bool closePath) {
    if (points.size() < 2) return;
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], colour);
    if (closePath) Line(points.front(), points.back(), colour);
}

void DrawPath(std::span<const engine::Transform* const> transforms, const engine::Color& colour, bool closePath) {
    std::vector<glm::vec3> points;
    points.reserve(transforms.size());
    for (const engine::Transform* transform : transforms) points.push_back(transform->GetPosition());
    DrawPath(points, colour, closePath);
}

void DrawCircle(const glm::vec3& centre, float radius, int detail, const engine::Color& colour,
                const glm::quat& rotation) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < detail; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(detail);
        points.push_back(centre + rotation * glm::vec3(radius * std::cos(angle), 0, radius * std::sin(angle)));
    }
    DrawPath(points, colour, true);
}

void DrawEllipse(const glm::vec3& p1, const glm::vec3& p2, float height, const glm::vec3& up) {
    if (p1 == p2) return;
    const glm::vec3 centre = (p1 + p2) * 0.5f;
    const glm::vec3 major = p1 - centre;
    const glm::vec3 chord = glm::normalize(p2 - p1);
    const glm::vec3 across = up - chord * glm::dot(up, chord);
    const float acrossLength = glm::length(across);
    const glm::vec3 minor = acrossLength > 0 ? across / acrossLength * height : glm::vec3(0);
    std::vector<glm::vec3> points;
    for (int i = 0; i < kEllipseSamples; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kEllipseSamples;
        points.push_back(centre + major * std::cos(angle) + minor * std::sin(angle));
    }
    const size_t half = kEllipseSamples / 2;
    DrawPath(std::span(points).first(half), engine::Color::kCyan, false);
    DrawPath(std::span(points).subspan(half), engine::Color::kRed, false);
    Line(p1, p2, engine::Color::kBlack);
    DrawCross(p1, kEllipseCrossSize, engine::Color::kCyan);
    DrawCross(p2, kEllipseCrossSize, engine::Color::kRed);
}

void DrawBounds(const engine::Bounds& box, const engine::Color& colour) {
    if (!engine::RenderSystem::Find()) return;
    const GizmoColour scope(colour);
    engine::Gizmos::DrawWireCube(box.Center(), box.Size());
}

engine::Rect ViewportRectToScreenRect(const engine::Rect& rect) {
    const glm::vec2 screen = ScreenSize();
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

glm::vec2 ScreenToViewport(const glm::vec3& point) {
    const glm::vec2 screen = ScreenSize();
    return {point.x / screen.x, point.y / screen.y};
}

glm::vec2 ViewportToScreen(const glm::vec3& point) {
    const glm::vec2 screen = ScreenSize();
    return {point.x * screen.x, point.y * screen.y};
}

glm::vec2 RandomUnitVect2() {
    const float x = RandomUnit();
    return {x, RandomUnit()};
}

glm::vec3 RandomUnitVect3() {
    const float x = RandomUnit();
    const float y = RandomUnit();
    return {x, y, RandomUnit()};
}

glm::vec4 RandomUnitVect4() {
    const float x = RandomUnit();
    const float y = RandomUnit();
    const float z = RandomUnit();
    return {x, y, z, RandomUnit()};
}

bool ColourCompare(const engine::Color& c1, const engine::Color& c2, bool includeAlpha) {
    return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b && (!includeAlpha || c1.a == c2.a);
}

engine::Color InvertColour(const engine::Color& colour) {
    return {1 - colour.r, 1 - colour.g, 1 - colour.b, colour.a};
}

void SaveImage(const engine::Texture& texture, const std::string& filePath) {
    WriteBytes(filePath, texture.EncodeToPng());
}

void SaveImage(engine::RenderTexture& texture, const std::string& filePath) {
    SaveImage(*RenderTextureToTexture2D(texture), filePath);
}

void DrawFullScreenQuad(const engine::Material& material) {
    // Our materials draw in one pass; the quad spans the screen with texture coordinates 0 to 1.
    if (engine::RenderSystem* render = engine::RenderSystem::Find()) render->DrawScreenQuad(material);
}

engine::Color RGBAHexToColor(std::string_view text) {
    const std::vector<int> b = HexBytes(text);
    return FromBytes(b[0], b[1], b[2], b.size() == 4 ? b[3] : kOpaque);
}

engine::Color ARGBHexToColor(std::string_view text) {
    const std::vector<int> b = HexBytes(text);
    if (b.size() == 3) return FromBytes(b[0], b[1], b[2], kOpaque);
    return FromBytes(b[1], b[2], b[3], b[0]);
}

void SAGIT(const engine::Color& colour) {
    // The label takes its colour directly, so the GUI's own colour is never changed.
    constexpr float kMarkSize = 15;
    const float bottom = engine::DebugGui::GetScreenSize().y - kMarkSize;
    engine::DebugGui::Label({0, bottom, kMarkSize, kMarkSize}, ".", {colour.r, colour.g, colour.b, colour.a});
}

std::string ReadTextFile(const std::string& fileName) {
    try {
        const std::optional<std::string> bytes = ReadBytes(fileName);
        if (bytes) return *bytes;
        engine::Log::Info("Filed to load file, unable to locate file: {}", fileName);
    } catch (const std::exception& error) {
        engine::Log::Info("{}", error.what());
    }
    return "";
}

void OpenAppStore(std::string_view appId) {
    engine::UrlOpener* opener = engine::World::Get().GetPlatform().urlOpener.get();
    if (!opener) return;
    opener->Open(fmt::format("{}/WebObjects/MZStore.woa/wa/viewSoftware?id={}&mt=8", kAppStoreHost, appId));
}

std::u16string XORString(std::u16string_view text, int32_t xorKey) {
    std::u16string scrambled(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) scrambled[i] = static_cast<char16_t>(text[i] ^ xorKey);
    return scrambled;
}

std::vector<uint8_t> XORBytes(std::span<const uint8_t> bytes, int32_t xorKey) {
    std::vector<uint8_t> scrambled(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) scrambled[i] = static_cast<uint8_t>(bytes[i] ^ xorKey);
    return scrambled;
}

void XORFile(const std::string& fileName, int32_t xorKey) {
    XORFile(fileName, fileName, xorKey);
}

void XORFile(const std::string& sourceName, const std::string& targetName, int32_t xorKey) {
    const std::optional<std::string> bytes = ReadBytes(sourceName);
    if (bytes) WriteBytes(targetName, XorText(*bytes, xorKey));
}

std::string HashString(std::string_view text) {
    std::string ascii;
    for (const char32_t c : engine::Utf8::Decode(text)) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return engine::Crypto::Md5Hex(ascii, true);
}

std::string GenerateChecksum(const std::string& filePath) {
    engine::Log::Info("Generating Checksum for file: {}", filePath);
    const std::optional<std::string> bytes = ReadBytes(filePath);
    if (!bytes) throw std::runtime_error("Could not find file: " + filePath);
    return engine::Crypto::Md5Hex(*bytes, false);
}

std::string CamelCaseSplitToString(std::string_view text) {
    const std::u32string characters = engine::Utf8::Decode(text);
    std::u32string split;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && Upper(characters[i]) == characters[i]) split.push_back(U' ');
        split.push_back(characters[i]);
    }
    return engine::Utf8::FromCodePoints(split);
}

std::optional<std::string> LoadStringFromResource(std::string_view resourcePath) {
    const auto text = engine::World::Get().GetResources().Load<engine::TextAsset>(resourcePath);
    if (!text) return std::nullopt;
    return text->Text();
}

std::string CapitalizeText(std::string_view text) {
    if (text.empty()) return "";
    std::u32string characters = engine::Utf8::Decode(engine::TextCase::ToLower(engine::Strings::Trim(text)));
    bool sentenceStart = true;
    for (char32_t& c : characters) {
        if (sentenceStart && !IsBlank(c)) {
            c = Upper(c);
            sentenceStart = false;
        }
        if (c == U'.') sentenceStart = true;
    }
    return engine::Utf8::FromCodePoints(characters);
}

std::string CapitalizeFirst(std::string_view word) {
    std::u32string characters = engine::Utf8::Decode(word);
    if (characters.size() < 2) return engine::TextCase::ToUpper(word);
    characters[0] = Upper(characters[0]);
    return engine::Utf8::FromCodePoints(characters);
}

std::string CapitalizeNames(std::string_view text) {
    std::string joined;
    for (const std::string& part : engine::Strings::Split(text, ' ')) {
        if (!joined.empty()) joined += ' ';
        joined += CapitalizeFirst(part);
    }
    return joined;
}

void SetQualityLevelByName(std::string_view name) {
    const auto& names = engine::QualitySettings::kNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (engine::TextCase::EqualsIgnoreCase(names[i], name)) {
            engine::QualitySettings::Get().SetQualityLevel(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace game::BKUtils
