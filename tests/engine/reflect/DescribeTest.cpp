/*
 * Tests the descriptions that DESCRIBE and FIELD attach to types, in the ways they are used:
 * looking up a field's kind, visiting fields with a family's own visitor, and saving, loading and
 * cloning. Small types declared here supply one field of each sort under test.
 */
#include "engine/reflect/Describe.h"

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

struct ShapeStep {
    DESCRIBED_RECORD(ShapeStep);

public:
    float m_Height = 0;
};
DESCRIBE(ShapeStep, void) {
    FIELD(m_Height);
}

class ShapeHolder : public Component {
    DESCRIBED(ShapeHolder);

public:
    int m_Count = 0;
    std::vector<Ref<Transform>> m_Targets;
    std::vector<int> m_Numbers;
    ShapeStep m_Step;
    std::shared_ptr<ShapeStep> m_Shared;
    std::array<ShapeStep, 2> m_Pair;
};
DESCRIBE(ShapeHolder, Component) {
    FIELD(m_Count);
    FIELD(m_Targets);
    FIELD(m_Numbers);
    FIELD(m_Step);
    FIELD(m_Shared);
    FIELD(m_Pair);
}

// Tools read content without the C++ types: a field says what its list holds and which record it nests.
TEST(Describe, AFieldTellsTheKindOfItsElementsAndTheTypeOfItsRecord) {
    const TypeInfo& type = ShapeHolder::StaticType();
    struct Case {
        const char* field;
        FieldKind kind;
        FieldKind elementKind;
        const TypeInfo* record;
    };
    // Elements have a kind only in lists, so other fields say Other. A shared_ptr to a record
    // counts as the record itself, and a std::array as a list. The record type is given both for a
    // nested record and for a list of them.
    const Case cases[] = {
        {"m_Count", FieldKind::Int, FieldKind::Other, nullptr},
        {"m_Targets", FieldKind::List, FieldKind::Ref, nullptr},
        {"m_Numbers", FieldKind::List, FieldKind::Int, nullptr},
        {"m_Step", FieldKind::Record, FieldKind::Other, &ShapeStep::StaticType()},
        {"m_Shared", FieldKind::Record, FieldKind::Other, &ShapeStep::StaticType()},
        {"m_Pair", FieldKind::List, FieldKind::Record, &ShapeStep::StaticType()},
    };
    for (const Case& c : cases) {
        const FieldInfo* field = type.FindField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(field->kind, c.kind) << c.field;
        EXPECT_EQ(field->elementKind, c.elementKind) << c.field;
        // recordType is called to get the type and may be null, so it is tested first.
        EXPECT_EQ(field->recordType ? &field->recordType() : nullptr, c.record) << c.field;
    }
}

// A family with a form of its own (the backend's records) reads and writes the fields through its visitor.
struct NoteVisitor {
    std::vector<std::string> seen;
    // The overload is chosen by the field's C++ type, so each type used by a field in the family
    // needs one here.
    void Field(std::string_view name, int& value) { seen.push_back(fmt::format("{}={}", name, value)); }
    void Field(std::string_view name, std::optional<std::string>& value) {
        seen.push_back(fmt::format("{}={}", name, value.value_or("none")));
    }
};

class Note {
    DESCRIBED_ROOT(Note);

public:
    using FieldVisitor = NoteVisitor;
    int m_Page = 3;
};
DESCRIBE(Note, void) {
    FIELD(m_Page);
}

class Memo : public Note {
    DESCRIBED(Memo);

public:
    std::optional<std::string> m_Title;
};
DESCRIBE(Memo, Note) {
    FIELD(m_Title);
}

TEST(Describe, AFamilyVisitorSeesEveryFieldBasesFirstByItsType) {
    Memo memo;
    memo.m_Title = "plan";
    Note& note = memo;
    NoteVisitor visitor;
    // The reference is to Note, but GetType gives the type of the object itself, Memo, so m_Title
    // is visited too, after the base's m_Page.
    note.GetType().VisitFields(note, visitor);
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"m_Page=3", "m_Title=plan"}));
}

TEST(Describe, AnAbsentOptionalIsNullAndNullReadsBackAbsent) {
    Memo memo;
    Json out;
    SaveContext save;
    FieldTraits<Memo>::Save(memo, out, save);
    // An absent optional is written out as null, not left out, and the base's field comes first.
    EXPECT_EQ(out.Dump(), R"({"m_Page":3,"m_Title":null})");

    LoadContext load("memo");
    FieldTraits<Memo>::Load(memo, *Json::Parse(R"({"m_Title": "plan"})"), load);
    EXPECT_EQ(memo.m_Title, std::optional<std::string>("plan"));
    Memo copy;
    CloneContext clone;
    FieldTraits<Memo>::Clone(copy, memo, clone);
    EXPECT_EQ(copy.m_Title, memo.m_Title);

    // The title still holds "plan" here, so this shows that null clears a value already set.
    FieldTraits<Memo>::Load(memo, *Json::Parse(R"({"m_Title": null})"), load);
    EXPECT_EQ(memo.m_Title, std::nullopt);
    FieldTraits<Memo>::Load(memo, *Json::Parse(R"({"m_Title": 4})"), load);
    EXPECT_TRUE(load.Failed()) << "a value of the wrong kind is still a fault";
}

}  // namespace
