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
        EXPECT_EQ(field->recordType ? &field->recordType() : nullptr, c.record) << c.field;
    }
}

}  // namespace
