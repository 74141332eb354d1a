#include <gtest/gtest.h>

#include "backend/session/UIConnectivityBridge.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "ui/UIFixture.h"

namespace {

class UIConnectivityBridgeTest : public test::UIFixture {};

// The online-only buttons follow the link: their touch colliders go off when it goes down and on when it comes up;
// a name without a managed button is logged and the rest are still switched.
TEST_F(UIConnectivityBridgeTest, OnlineOnlyButtonsFollowTheLinkAndAnUnknownNameIsSkipped) {
    engine::Ref<engine::SceneObject> panel = MakePanel("Menu");
    engine::Button& shop = MakeButton("ManagedButton Shop", panel, {0, 0});
    CreateManager();
    auto& bridge = *engine::SceneObject::Create("Bridge", scene)->AddComponent<game::UIConnectivityBridge>();
    bridge.OnlineOnlyButtons = {"ManagedButton Gone", "ManagedButton Shop"};
    engine::BoxCollider2D* collider = shop.GetSceneObject().FindComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);

    bridge.EnableAllButtons(false);
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_TRUE(shop.GetSceneObject().IsActiveSelf()) << "an active button is active again afterwards";
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error,
        "[Connectivity] Error while attempting to disable button. No such Managed button 'ManagedButton Gone'."));
    bridge.EnableAllButtons(true);
    EXPECT_TRUE(collider->IsEnabled());
}

}  // namespace
