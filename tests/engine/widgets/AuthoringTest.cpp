/*
 * Loads a whole screen from JSON, clones it into the interface and follows one tap through the
 * actions bound in the content. The tap reaches the button, whose list calls the menu's Greeter
 * and starts the fade; when the fade ends, its own list calls the Greeter on the button's object.
 * The template must stay untouched, because references inside a clone have to point at the clone's
 * own components.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class Greeter final : public Component {
    DESCRIBED(Greeter);

public:
    void Greet(std::string_view name) { greeted.emplace_back(name); }
    std::vector<std::string> greeted;
};
// Describing the method is what lets content call it by the name "Greet"; a method left out here
// could not be bound from JSON.
DESCRIBE(Greeter, Component) {
    METHOD(Greet);
}

class AuthoringTest : public test::WidgetFixture {};

// A screen as content describes it: a panel, a button whose click calls an operation of another component by
// name with an argument, and a fade whose end hides the panel.
constexpr const char* kScreen = R"({"objects": [{"name": "Menu", "id": 1,
    "components": [{"type": "Panel", "id": 2, "fields": {"m_Depth": 3, "m_Clipping": "SoftClip",
                                                         "m_BaseClipRegion": [0, 0, 600, 400]}},
                   {"type": "Greeter", "id": 3},
                   {"type": "TweenAlpha", "id": 4, "enabled": false,
                    "fields": {"from": 1, "to": 0, "m_Duration": 0.2,
                               "onFinished": [{"target": {"ref": 5}, "method": "Greet",
                                               "parameters": [{"kind": "Text", "text": "faded"}]}]}}],
    "children": [{"name": "Play", "id": 6, "position": [0, -100, 0],
        "components": [{"type": "Sprite", "id": 7, "fields": {"m_Width": 240, "m_Height": 80, "m_Colour": [1, 0.5, 0, 1]}},
                       {"type": "BoxCollider2D", "id": 8, "fields": {"m_Size": [240, 80]}},
                       {"type": "Button", "id": 9, "fields": {"onClick": [
                           {"target": {"ref": 3}, "method": "Greet", "parameters": [{"kind": "Text", "text": "Vrok"}]},
                           {"target": {"ref": 4}, "method": "PlayForward"}]}},
                       {"type": "Greeter", "id": 5}]}]}]})";

TEST_F(AuthoringTest, AScreenFromContentDrawsAndItsBoundActionsRun) {
    std::optional<Json> document = Json::Parse(kScreen);
    ASSERT_TRUE(document);
    SceneLoader loader(*world);
    std::vector<Ref<SceneObject>> templates;
    ASSERT_TRUE(loader.LoadJson(*document, "Menu.json", templates)) << loader.Errors();
    // The loader yields templates, so the test works on a copy under the interface root. The fade
    // names component 5 before that component appears in the document, so this also covers forward
    // references.
    Ref<SceneObject> menu = templates[0]->Clone(root);
    world.Step();

    auto* panelOfMenu = menu->FindComponent<Panel>();
    ASSERT_NE(panelOfMenu, nullptr);
    EXPECT_EQ(panelOfMenu->GetDepth(), 3);
    auto* button = menu->Find("Play")->FindComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClick.size(), 2u);

    // The button sits 100 below the centre, with a collider of 240 x 80 around it.
    Tap({0, -100});
    EXPECT_EQ(menu->FindComponent<Greeter>()->greeted, std::vector<std::string>{"Vrok"}) << "the copy's own greeter";
    EXPECT_TRUE(templates[0]->FindComponent<Greeter>()->greeted.empty());
    // Longer than the fade's 0.2 seconds, so it has finished. The fade is disabled in the content
    // and runs because the click's second action started it.
    world.StepSeconds(0.5f);
    EXPECT_EQ(menu->Find("Play")->FindComponent<Greeter>()->greeted, std::vector<std::string>{"faded"});
    EXPECT_FLOAT_EQ(panelOfMenu->GetAlpha(), 0);

    const Json saved = SceneLoader::Save({menu.Get()});
    // The search text has no spaces, so it also depends on Dump writing compact JSON.
    EXPECT_NE(saved.Dump().find("\"method\":\"Greet\""), std::string::npos) << "click lists save as they load";
}

}  // namespace
