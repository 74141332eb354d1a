#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
class Transform;
}  // namespace engine

namespace game {

/// Small helpers shared by the maker's games: vectors by component, screen conversions, hexadecimal colours,
/// debug lines, text casing, hashing, XOR scrambling, file and resource text, images and quality levels.
namespace BKUtils {

/// The device's locale as "pt_BR"; "" when unknown.
std::string GetLanguageCode();
/// A new 24-bit copy of the whole render texture, without mipmaps.
std::shared_ptr<engine::Texture> RenderTextureToTexture2D(engine::RenderTexture& source);

/// A cached 1x1 white texture, made again when it has gone.
std::shared_ptr<engine::Texture> pixel();

void DrawLine(const glm::vec3& start, const glm::vec3& line, const engine::Color& colour);
/// Two lines through the centre along the rotated x and z axes, reaching size / 2 each way.
void DrawCross(const glm::vec3& centre, float size, const engine::Color& colour,
               const glm::quat& rotation = glm::quat(1, 0, 0, 0));
/// Three lines through the centre along the world's axes.
void DrawFullCross(const glm::vec3& centre, float size, const engine::Color& colour);
/// Up in green, forward in blue and right in red from the transform's position.
void DrawAxis(const engine::Transform& transform, float size);
void DrawAxis(const glm::vec3& position, const glm::vec3& up, const glm::vec3& right, const glm::vec3& forward,
              float size);
/// Lines between successive points, and from the first to the last with `closePath`; nothing below 2 points.
void DrawPath(std::span<const glm::vec3> points, const engine::Color& colour, bool closePath);
void DrawPath(std::span<const engine::Transform* const> transforms, const engine::Color& colour, bool closePath);
/// A closed path of `detail` points on the rotated horizontal plane.
void DrawCircle(const glm::vec3& centre, float radius, int detail, const engine::Color& colour,
                const glm::quat& rotation = glm::quat(1, 0, 0, 0));
/// The ellipse through p1 and p2 of half-height `height` towards `up`: the half above the chord in cyan, the
/// half below in red, the chord in black, and a cross at each end.
void DrawEllipse(const glm::vec3& p1, const glm::vec3& p2, float height, const glm::vec3& up);
void DrawBounds(const engine::Bounds& box, const engine::Color& colour);

/// Viewport units (0 to 1) to screen pixels and back.
engine::Rect ViewportRectToScreenRect(const engine::Rect& rect);
glm::vec2 ScreenToViewport(const glm::vec3& point);
glm::vec2 ViewportToScreen(const glm::vec3& point);

template <class V>
V ComponentClamp(const V& value, const V& min, const V& max) {
    return glm::clamp(value, min, max);
}
template <class V>
V ComponentDivision(const V& lhs, const V& rhs) {
    return lhs / rhs;
}
template <class V>
V ComponentMultiplication(const V& a, const V& b) {
    return a * b;
}
inline glm::vec2 ToVector2(const glm::vec3& v) {
    return {v.x, v.y};
}
inline glm::vec2 ToVector2(const glm::vec4& v) {
    return {v.x, v.y};
}
inline glm::vec3 ToVector3(const glm::vec2& v) {
    return {v.x, v.y, 0};
}
inline glm::vec3 ToVector3(const glm::vec4& v) {
    return {v.x, v.y, v.z};
}
template <class V>
bool IsVectorNaN(const V& v) {
    return glm::any(glm::isnan(v));
}
template <class V>
bool IsVectorInfinity(const V& v) {
    return glm::any(glm::isinf(v));
}
/// Whether every component is exactly zero.
template <class V>
bool IsVectorZero(const V& v) {
    return glm::all(glm::equal(v, V(0)));
}
/// Each component in -1 ... 1 from the engine's random state; not normalised.
glm::vec2 RandomUnitVect2();
glm::vec3 RandomUnitVect3();
glm::vec4 RandomUnitVect4();

/// "ArrayData: (a, b, c)" to the engine log.
template <class Range>
void LogArray(const Range& array) {
    engine::Log::Info("ArrayData: ({})", fmt::join(array, ", "));
}
/// One log line with "[key, value]" for each entry on a line of its own.
template <class K, class V, class... Rest>
void LogDictionary(const std::map<K, V, Rest...>& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary) fmt::format_to(std::back_inserter(text), "[{}, {}]\n", key, value);
    engine::Log::Info("{}", text);
}

bool ColourCompare(const engine::Color& c1, const engine::Color& c2, bool includeAlpha);
engine::Color InvertColour(const engine::Color& colour);

/// Writes the texture to `filePath` as PNG, replacing the file; throws std::runtime_error when it cannot.
void SaveImage(const engine::Texture& texture, const std::string& filePath);
void SaveImage(engine::RenderTexture& texture, const std::string& filePath);
/// Every pass of the material over the whole screen.
void DrawFullScreenQuad(const engine::Material& material);

/// "RRGGBB", "RGB" and the forms with alpha last, after any number of "#"; throws std::invalid_argument for
/// another length or a character that is not a hexadecimal digit.
engine::Color RGBAHexToColor(std::string_view text);
/// The same with alpha first.
engine::Color ARGBHexToColor(std::string_view text);
/// A small square of the colour in the bottom left corner of the debug GUI.
void SAGIT(const engine::Color& colour);

/// The whole file as text; "" and a log line when it is missing or unreadable.
std::string ReadTextFile(const std::string& fileName);
/// The app store whose pages `OpenAppStore` opens.
inline constexpr std::string_view kAppStoreHost = "https://itunes.apple.com";
/// Opens the app store's page for the app in the browser.
void OpenAppStore(std::string_view appId);

/// Every UTF-16 unit XOR the key, cut to 16 bits; the result may hold lone surrogates.
std::u16string XORString(std::u16string_view text, int32_t xorKey);
std::vector<uint8_t> XORBytes(std::span<const uint8_t> bytes, int32_t xorKey);
/// Scrambles the file in place; nothing when it does not exist.
void XORFile(const std::string& fileName, int32_t xorKey);
void XORFile(const std::string& sourceName, const std::string& targetName, int32_t xorKey);

/// MD5 of the text as ASCII (other characters read as "?"), in upper-case hexadecimal.
std::string HashString(std::string_view text);
/// MD5 of the file in lower-case hexadecimal; throws std::runtime_error when the file cannot be read.
std::string GenerateChecksum(const std::string& filePath);

/// A blank before every character after the first that upper-casing leaves alone: "My Game Mode 2".
std::string CamelCaseSplitToString(std::string_view text);
/// The text of a text resource, or none.
std::optional<std::string> LoadStringFromResource(std::string_view resourcePath);
/// Trimmed, lower-cased, then each sentence's first letter upper-cased.
std::string CapitalizeText(std::string_view text);
/// The first character upper-cased; a word of one character wholly.
std::string CapitalizeFirst(std::string_view word);
/// Each blank-separated word through `CapitalizeFirst`; inner runs of blanks are kept, leading ones dropped.
std::string CapitalizeNames(std::string_view text);
/// Selects the quality level of that name, ignoring case; nothing when none has it.
void SetQualityLevelByName(std::string_view name);

}  // namespace BKUtils

}  // namespace game
