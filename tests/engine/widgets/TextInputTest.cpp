/*
 * Checks widgets that turn values into something visible: a text input with its label, a property
 * binding and a progress bar. Typed characters go through the UI to the selected input, are held
 * to its filter, validation and limit, and then reach the label, which also shows a caret while
 * the input has focus. The binding and progress bar tests share the fixture's panel but leave the
 * input alone.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/PropertyBinding.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class TextInputTest : public test::WidgetFixture {
protected:
    TextInputTest() {
        Sprite& field = MakeTouchable("Field", {0, 0}, {300, 60});
        label = &Make<Label>("Text", field.GetSceneObject());
        label->SetFont(BoldFont());
        input = field.GetSceneObject().AddComponent<TextInput>().Get();
        input->SetLabel(Ref<Label>(label));
    }
    Label* label = nullptr;
    TextInput* input = nullptr;
};

TEST_F(TextInputTest, ATapFocusesItAndTypedTextGoesInAtTheCursor) {
    int changes = 0;
    int lost = 0;
    input->onChange.emplace_back(Callback<>([&changes] { ++changes; }));
    input->onFocusLost.emplace_back(Callback<>([&lost] { ++lost; }));
    Tap({0, 0});
    EXPECT_TRUE(input->IsSelected());
    ui->TypeText("Vrk");
    ui->PressKey(EditKey::Left);
    ui->TypeText("o");
    world.Step();
    EXPECT_EQ(input->GetValue(), "Vrok");
    // The caret is part of the label's text and not of the value. Left moved it between r and k,
    // which is where the o went in.
    EXPECT_EQ(label->GetText(), "Vro|k") << "the caret shows where typing goes";
    // Counted per TypeText call, not per character, and moving the cursor adds nothing.
    EXPECT_EQ(changes, 2);
    ui->PressKey(EditKey::End);
    ui->PressKey(EditKey::Backspace);
    world.Step();
    EXPECT_EQ(input->GetValue(), "Vro");

    Tap({500, 0});
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(label->GetText(), "Vro");
}

TEST_F(TextInputTest, TheFilterLimitAndValidationDecideWhatGoesIn) {
    input->SetCharacterLimit(4);
    input->SetCharacterFilter([](std::string_view, int, char32_t c) { return c == 'x' ? char32_t{0} : c; });
    input->SetSelected(true);
    ui->TypeText("axbxcdef");
    world.Step();
    // The filter's zero drops a character before it uses up the limit: with each x gone, a, b, c
    // and d fill the four places and e and f are refused.
    EXPECT_EQ(input->GetValue(), "abcd");

    input->SetValue("");
    input->SetValidation(InputValidation::Integer);
    ui->TypeText("-1a2-");
    world.Step();
    // A minus is accepted at the start but not later, so the letter and the trailing minus fall
    // away.
    EXPECT_EQ(input->GetValue(), "-12");
    input->SetValidation(InputValidation::None);
    input->SetCharacterLimit(0);
    input->SetSelected(false);
    input->SetValue("[FF0000]");
    EXPECT_EQ(label->GetProcessedText(), "[FF0000]") << "typed markup is shown, not read";
}

// A value to bind: a score that the game changes.
class Score final : public Component {
    DESCRIBED(Score);

public:
    int GetPoints() const { return points; }
    // The test writes this directly, with no signal to anyone, so the binding has to notice a
    // change by reading the getter.
    int points = 0;
};
// Makes the getter available under the name that the binding is given as text.
DESCRIBE(Score, Component) {
    METHOD(GetPoints);
}

TEST_F(TextInputTest, ABindingShowsAPropertyAndRebuildsOnlyWhenItChanges) {
    Score& score = world.Make<Score>("Score");
    Label& shown = Make<Label>("Shown");
    shown.SetFont(BoldFont());
    auto& binding = *shown.GetSceneObject().AddComponent<PropertyBinding>();
    binding.SetSource({.target = Ref<Component>(&score), .name = "GetPoints"});
    world.Step();
    EXPECT_EQ(shown.GetText(), "0");
    const uint64_t rebuilds = panel->RebuildCount();
    world.Step(5);
    EXPECT_EQ(panel->RebuildCount(), rebuilds);
    score.points = 1250;
    world.Step();
    EXPECT_EQ(shown.GetText(), "1250");
    EXPECT_EQ(panel->RebuildCount(), rebuilds + 1);
}

TEST_F(TextInputTest, AProgressBarFillsItsForegroundAndReportsChanges) {
    auto barObject = SceneObject::Create("Bar", panelObject);
    Widget& background = *SceneObject::Create("Background", barObject)->AddComponent<Widget>();
    background.SetDimensions(200, 20);
    Sprite& fill = *SceneObject::Create("Fill", barObject)->AddComponent<Sprite>();
    fill.SetAtlas(atlas);
    fill.SetSpriteName("Dot");
    fill.SetSpriteType(SpriteType::Filled);
    ProgressBar& bar = *barObject->AddComponent<ProgressBar>();
    bar.SetWidgets(Ref<Widget>(&fill), Ref<Widget>(&background));
    int changes = 0;
    bar.onChange.emplace_back(Callback<>([&changes] { ++changes; }));
    bar.SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.25f);
    EXPECT_EQ(changes, 1);
    bar.SetValue(7);
    EXPECT_FLOAT_EQ(bar.GetValue(), 1) << "clamped";
    bar.SetNumberOfSteps(5);
    bar.SetValue(0.3f);
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1, and 0.3 goes to the nearest.
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.25f);

    // A plain foreground is resized from the start edge.
    Widget& plain = *SceneObject::Create("Plain", barObject)->AddComponent<Widget>();
    bar.SetWidgets(Ref<Widget>(&plain), Ref<Widget>(&background));
    // The current value is applied as soon as the widgets are set: 0.25 * 200 = 50.
    EXPECT_EQ(plain.GetWidth(), 50);
    EXPECT_NEAR(plain.GetWorldCorners()[0].x, background.GetWorldCorners()[0].x, 1e-5f);
}

}  // namespace
