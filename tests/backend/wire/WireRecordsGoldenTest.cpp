// Every wire class, filled in field by field, against the text it wrote when this test was recorded: the server
// and the stored replies rely on those bytes (keys, their order, number forms, nulls, nesting). With
// RR_UPDATE_GOLDEN=1 set, the test writes the file afresh instead; a change to it is a change of the protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/wire/TamNetClientTools.h"
#include "backend/wire/TamNetObjectCreator.h"
#include "backend/wire/TamNetSerialisable.h"
#include "engine/json/Json.h"
#include "engine/reflect/TypeInfo.h"

using namespace game::TamNetClient;

namespace {

using Factory = std::function<WireRef<TamNetObject>()>;

// Every described wire class that can be made, by its wire name: the replies, errors and records that the
// registry creates, and the requests.
std::map<std::string, Factory> WireClasses() {
    std::map<std::string, Factory> classes;
    for (const engine::TypeInfo* type : engine::TypeInfo::All()) {
        if (!type->IsA<TamNetObject>() || !type->CanCreate()) continue;
        classes.emplace(type->Name(),
                        [type] { return WireRef<TamNetObject>(static_cast<TamNetObject*>(type->CreateRaw())); });
    }
    return classes;
}

// Sets every field to a value of its own, unlike its default: numbers count up, texts name their key, arrays hold
// two values and a null where they can, and nested records are the first and the last registered class (by name)
// that fits, filled in the same way down to a fixed depth.
class Filler final : public WireFields {
public:
    explicit Filler(int depth = 0) : m_Depth(depth) {}

    void Field(std::string_view, int32_t& value) override { value = -100 - Next(); }
    void Field(std::string_view, int64_t& value) override { value = 1'700'000'000'000 + Next(); }
    void Field(std::string_view, bool& value) override { value = true; }
    void Field(std::string_view, double& value) override { value = 0.125 * Next(); }
    void Field(std::string_view key, WireString& value) override { value = Text(key); }
    void Field(std::string_view key, WireArray<WireString>& value) override {
        value = std::vector<WireString>{Text(key), std::nullopt, ""};
    }
    void Field(std::string_view, WireArray<int32_t>& value) override { value = std::vector<int32_t>{Next(), -7}; }
    void Field(std::string_view, WireArray<int64_t>& value) override {
        value = std::vector<int64_t>{int64_t{1} << 40, Next()};
    }
    void Field(std::string_view, WireMap& value) override {
        value = engine::Json::Parse(R"({"on": true, "list": [1, "two", 0.5, null], "nested": {"n": -3}})")->AsObject();
    }

protected:
    void Record(std::string_view, WireRef<TamNetObject>& value, TypeCheck isExpected) override {
        const std::vector<std::string_view> fitting = Fitting(isExpected);
        value = m_Depth < kMaxDepth && !fitting.empty() ? Filled(fitting.front()) : nullptr;
    }
    void Records(std::string_view, WireArray<WireRef<TamNetObject>>& value, TypeCheck isExpected) override {
        const std::vector<std::string_view> fitting = Fitting(isExpected);
        value.emplace();
        if (m_Depth < kMaxDepth && !fitting.empty()) {
            value->push_back(Filled(fitting.front()));
            value->push_back(Filled(fitting.back()));
        }
        value->push_back(nullptr);
    }

private:
    static constexpr int kMaxDepth = 3;

    int Next() { return ++m_Count; }
    std::string Text(std::string_view key) { return std::string(key) + " \"" + std::to_string(Next()) + "\"\\"; }

    static std::vector<std::string_view> Fitting(TypeCheck isExpected) {
        std::vector<std::string_view> names(TamNetObjectCreator::RegisteredNames().begin(),
                                            TamNetObjectCreator::RegisteredNames().end());
        std::ranges::sort(names);
        std::erase_if(names,
                      [&](std::string_view name) { return !isExpected(*TamNetObjectCreator::CreateObject(name)); });
        return names;
    }

    WireRef<TamNetObject> Filled(std::string_view name) const {
        WireRef<TamNetObject> object = TamNetObjectCreator::CreateObject(name);
        Filler nested(m_Depth + 1);
        object->VisitFields(nested);
        return object;
    }

    int m_Depth;
    int m_Count = 0;
};

std::string GoldenPath() {
    const char* source = std::getenv("RR_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/backend/wire/WireRecords.golden.json";
}

std::map<std::string, std::string> FilledTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& [name, make] : WireClasses()) {
        WireRef<TamNetObject> object = make();
        Filler filler;
        object->VisitFields(filler);
        texts.emplace(name, object->Serialise());
    }
    return texts;
}

}  // namespace

TEST(WireRecordsGoldenTest, EveryWireClassFilledInWritesTheRecordedTextAndReadsItBack) {
    const std::map<std::string, std::string> texts = FilledTexts();
    ASSERT_GT(texts.size(), 150u);

    if (std::getenv("RR_UPDATE_GOLDEN")) {
        engine::Json golden = engine::Json::MakeObject();
        for (const auto& [name, text] : texts) golden.Set(name, text);
        std::ofstream(GoldenPath(), std::ios::binary) << golden.DumpPretty() << '\n';
        GTEST_SKIP() << "wrote " << GoldenPath();
    }

    std::ifstream file(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(file) << GoldenPath();
    std::stringstream content;
    content << file.rdbuf();
    const std::optional<engine::Json> golden = engine::Json::Parse(content.str());
    ASSERT_TRUE(golden && golden->IsObject());

    std::vector<std::string> recorded;
    for (const auto& [name, text] : golden->AsObject()) recorded.push_back(name);
    std::vector<std::string> present(texts.size());
    std::ranges::transform(texts, present.begin(), [](const auto& entry) { return entry.first; });
    EXPECT_EQ(present, recorded) << "the same wire classes, by name";

    const std::map<std::string, Factory> classes = WireClasses();
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text, (*golden)[name].AsString());

        // Read back into a fresh object of the same class, it writes the same text again; a reply class also
        // comes back as itself through the registry.
        const engine::Json parsed = *engine::Json::Parse(text);
        WireRef<TamNetObject> back = classes.at(name)();
        back->Deserialise(parsed);
        EXPECT_EQ(back->Serialise(), text);
        if (TamNetObjectCreator::CreateObject(name)) {
            WireRef<TamNetObject> created = TamNetClientTools::ConvertObject(parsed);
            ASSERT_TRUE(created);
            EXPECT_EQ(created->Serialise(), text);
        }
    }
}
