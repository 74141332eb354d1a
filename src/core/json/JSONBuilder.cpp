/*
 * Builds JSON text in a single string, with one stack of counters for open objects and another for
 * open arrays. Each AppendValue runs BeginValue, WriteKey, the value's text and EndValue, so
 * commas follow from the counters and not from the text. Array elements work the same way between
 * BeginArrayElement and EndArrayElement.
 */
#include "core/json/JSONBuilder.h"

#include <stdexcept>

#include <fmt/format.h>

namespace game {

namespace {
// Space reserved up front, not a limit on nesting: the stacks grow beyond it.
constexpr size_t kStackCapacity = 16;

/// General format with seven significant digits, trailing zeros dropped, locale-free: 1.5, 100, 1E+07, 1E-05.
void AppendNumber(std::string& out, float value) {
    fmt::format_to(std::back_inserter(out), "{:.7G}", value);
}
}  // namespace

JSONBuilder::JSONBuilder(int32_t stringBufferSize) {
    objectCounterStack.reserve(kStackCapacity);
    arrayElementCounterStack.reserve(kStackCapacity);
    // A negative size is raised to 0, since as size_t it would become a huge number and make
    // reserve throw.
    pStr.reserve(static_cast<size_t>(std::max(stringBufferSize, 0)));
}

void JSONBuilder::Clear() {
    pStr.clear();
    objectCounterStack.clear();
}

// The reference points into the vector, so it must not be kept across a push or pop.
int32_t& JSONBuilder::Innermost(std::vector<int32_t>& stack, const char* what) {
    if (stack.empty()) throw std::out_of_range(fmt::format("JSONBuilder: no {} is open", what));
    return stack.back();
}

void JSONBuilder::BeginObject() {
    pStr += '{';
    objectCounterStack.push_back(0);
}

void JSONBuilder::BeginNamedObject(std::string_view objectName) {
    WriteKey(objectName);
    pStr += '{';
    objectCounterStack.push_back(0);
}

void JSONBuilder::EndObject() {
    // Checked before the bracket is written, so an unmatched call throws and leaves the text
    // unchanged.
    Innermost(objectCounterStack, "object");
    pStr += '}';
    objectCounterStack.pop_back();
}

void JSONBuilder::BeginValue() {
    if (Innermost(objectCounterStack, "object") > 0) pStr += ',';
}

void JSONBuilder::EndValue() {
    ++Innermost(objectCounterStack, "object");
}

void JSONBuilder::WriteKey(std::string_view key) {
    pStr += '"';
    pStr += key;
    pStr += "\":";
}

void JSONBuilder::AppendValue(std::string_view key, std::string_view value) {
    BeginValue();
    WriteKey(key);
    pStr += '"';
    pStr += value;
    pStr += '"';
    EndValue();
}

// A string literal converts to bool more readily than to string_view, so without the header's
// const char* overload it would end up here.
void JSONBuilder::AppendValue(std::string_view key, bool value) {
    BeginValue();
    WriteKey(key);
    pStr += value ? "true" : "false";
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view key, int32_t value) {
    BeginValue();
    WriteKey(key);
    fmt::format_to(std::back_inserter(pStr), "{}", value);
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view key, float value) {
    BeginValue();
    WriteKey(key);
    const size_t start = pStr.size();
    AppendNumber(pStr, value);
    // The search begins at the number, so a point or an E in the key does not count. 100 becomes
    // 100.0, while 1.5 and 1E+07 stay as they are.
    if (pStr.find_first_of(".E", start) == std::string::npos) pStr += ".0";
    EndValue();
}

// Written as a plain array without the array counters. Its numbers get no ".0", so (1, 2.5, 0)
// gives [1,2.5,0].
void JSONBuilder::AppendValue(std::string_view key, const glm::vec3& value) {
    BeginValue();
    WriteKey(key);
    pStr += '[';
    AppendNumber(pStr, value.x);
    pStr += ',';
    AppendNumber(pStr, value.y);
    pStr += ',';
    AppendNumber(pStr, value.z);
    pStr += ']';
    EndValue();
}

// The comma before the key comes from the enclosing object's counter, which rises only in
// EndArray.
void JSONBuilder::BeginArray(std::string_view key) {
    BeginValue();
    WriteKey(key);
    pStr += '[';
    arrayElementCounterStack.push_back(0);
}

void JSONBuilder::EndArray() {
    // Both checks come before the bracket, so misuse leaves the text as it was.
    Innermost(arrayElementCounterStack, "array");
    // Objects opened inside elements must be closed by now, or the array would be counted in the
    // wrong object.
    int32_t& members = Innermost(objectCounterStack, "object");
    pStr += ']';
    ++members;
    arrayElementCounterStack.pop_back();
}

void JSONBuilder::BeginArrayElement() {
    // The first element finds 0 and writes nothing; the second finds 1 and writes the comma,
    // provided EndArrayElement ran in between.
    if (Innermost(arrayElementCounterStack, "array") > 0) pStr += ',';
}

void JSONBuilder::EndArrayElement() {
    ++Innermost(arrayElementCounterStack, "array");
}

}  // namespace game
