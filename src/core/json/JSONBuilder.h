#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

/// Writes compact JSON in one pass, putting "," before every member or element but the first. Keys and texts are
/// written as given, without escaping: callers pass no quote, backslash or control character. Misuse throws
/// std::out_of_range and leaves the text as far as it was written.
class JSONBuilder {
public:
    explicit JSONBuilder(int32_t stringBufferSize);

    /// Empties the text and the object stack.
    void Clear();
    const std::string& ToString() const { return pStr; }

    /// Objects are not counted as members of an enclosing object: they belong at the top or in an array element.
    void BeginObject();
    /// Writes "name":{ with no separator before it.
    void BeginNamedObject(std::string_view objectName);
    /// Writes }; the enclosing object's count stays as it was.
    void EndObject();
    /// "," when the innermost object has a member already.
    void BeginValue();
    /// Counts one more member of the innermost object.
    void EndValue();

    void AppendValue(std::string_view key, std::string_view value);
    void AppendValue(std::string_view key, const char* value) { AppendValue(key, std::string_view(value)); }
    void AppendValue(std::string_view key, bool value);
    void AppendValue(std::string_view key, int32_t value);
    /// Seven significant digits, with ".0" added to a number text without a point or an exponent.
    void AppendValue(std::string_view key, float value);
    void AppendValue(std::string_view key, const glm::vec3& value);

    /// An array counts as one member of the enclosing object.
    void BeginArray(std::string_view key);
    /// Writes ] and counts the array as a member.
    void EndArray();
    /// "," when the innermost array has an element already.
    void BeginArrayElement();
    /// Counts one more element of the innermost array.
    void EndArrayElement();

private:
    void WriteKey(std::string_view key);
    int32_t& Innermost(std::vector<int32_t>& stack, const char* what);

    std::vector<int32_t> objectCounterStack;
    std::vector<int32_t> arrayElementCounterStack;
    std::string pStr;
};

}  // namespace game
