#include "core/json/JSONBuilder.h"

#include <stdexcept>

#include <fmt/format.h>

namespace game {

namespace {
constexpr size_t kStackCapacity = 16;

/// General format with seven significant digits, trailing zeros dropped, locale-free: 1.5, 100, 1E+07, 1E-05.
void AppendNumber(std::string& out, float value) {
    fmt::format_to(std::back_inserter(out), "{:.7G}", value);
}
}  // namespace

JSONBuilder::JSONBuilder(int32_t pStringBufferSize) {
    objectCounterStack.reserve(kStackCapacity);
    arrayElementCounterStack.reserve(kStackCapacity);
    pStr.reserve(static_cast<size_t>(std::max(pStringBufferSize, 0)));
}

void JSONBuilder::Clear() {
    pStr.clear();
    objectCounterStack.clear();
}

int32_t& JSONBuilder::Innermost(std::vector<int32_t>& stack, const char* what) {
    if (stack.empty()) throw std::out_of_range(fmt::format("JSONBuilder: no {} is open", what));
    return stack.back();
}

void JSONBuilder::BeginObject() {
    pStr += '{';
    objectCounterStack.push_back(0);
}

void JSONBuilder::BeginNamedObject(std::string_view pObjectName) {
    WriteKey(pObjectName);
    pStr += '{';
    objectCounterStack.push_back(0);
}

void JSONBuilder::EndObject() {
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

void JSONBuilder::AppendValue(std::string_view pKey, std::string_view pValue) {
    BeginValue();
    WriteKey(pKey);
    pStr += '"';
    pStr += pValue;
    pStr += '"';
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view pKey, bool pValue) {
    BeginValue();
    WriteKey(pKey);
    pStr += pValue ? "true" : "false";
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view pKey, int32_t pValue) {
    BeginValue();
    WriteKey(pKey);
    fmt::format_to(std::back_inserter(pStr), "{}", pValue);
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view pKey, float pValue) {
    BeginValue();
    WriteKey(pKey);
    const size_t start = pStr.size();
    AppendNumber(pStr, pValue);
    if (pStr.find_first_of(".E", start) == std::string::npos) pStr += ".0";
    EndValue();
}

void JSONBuilder::AppendValue(std::string_view pKey, const glm::vec3& pValue) {
    BeginValue();
    WriteKey(pKey);
    pStr += '[';
    AppendNumber(pStr, pValue.x);
    pStr += ',';
    AppendNumber(pStr, pValue.y);
    pStr += ',';
    AppendNumber(pStr, pValue.z);
    pStr += ']';
    EndValue();
}

void JSONBuilder::BeginArray(std::string_view pKey) {
    BeginValue();
    WriteKey(pKey);
    pStr += '[';
    arrayElementCounterStack.push_back(0);
}

void JSONBuilder::EndArray() {
    Innermost(arrayElementCounterStack, "array");
    pStr += ']';
    EndValue();
    arrayElementCounterStack.pop_back();
}

void JSONBuilder::BeginArrayElement() {
    if (Innermost(arrayElementCounterStack, "array") > 0) pStr += ',';
}

void JSONBuilder::EndArrayElement() {
    ++Innermost(arrayElementCounterStack, "array");
}

}  // namespace game
