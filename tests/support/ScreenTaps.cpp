/*
 * Finds objects of a built interface by name or path, and plays touches on them through the
 * world's widget system. A touch goes from the object's world position to the root's units and on
 * to pixels, and each pointer event is followed by a world step so that it gets a frame of its
 * own. Pictures are taken one size at a time, each with its own GL context that the renderer is
 * attached to and detached from.
 */
#include "support/ScreenTaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "core/scene/Transform_FindInChildren.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"

namespace test {

engine::SceneObject* FindNamed(const engine::SceneObject& top, std::string_view name) {
    std::vector<engine::Transform*> all;
    top.GetComponentsInChildren(all, true);
    // Holds the first inactive match while the search goes on, since a showing object later in the
    // list wins over it. With no match at all the result is null.
    engine::SceneObject* hidden = nullptr;
    for (engine::Transform* transform : all) {
        if (transform->GetName() != name) continue;
        if (transform->GetSceneObject().IsActiveInHierarchy()) return &transform->GetSceneObject();
        if (!hidden) hidden = &transform->GetSceneObject();
    }
    return hidden;
}

engine::SceneObject* FindPath(const engine::SceneObject& top, std::string_view path) {
    // Without a slash this is npos, and substr(0, npos) takes the whole path as the name. "A/B/C"
    // splits into "A", searched for at any depth, and "B/C", looked up from there.
    const size_t slash = path.find('/');
    engine::Transform* first =
        game::Transform_FindInChildren::FindInChildren(top.GetTransform(), path.substr(0, slash));
    if (!first) return nullptr;
    // The npos test has to come before the substr: npos + 1 wraps to 0, which would look for the
    // whole path again below the object just found.
    return slash == std::string_view::npos ? &first->GetSceneObject()
                                           : first->GetSceneObject().Find(path.substr(slash + 1));
}

std::string LabelText(const engine::SceneObject* object) {
    const engine::Label* label = object ? object->FindComponent<engine::Label>() : nullptr;
    return label ? label->GetText() : std::string("(no label)");
}

void TapObject(TestWorld& world, const engine::UIRoot& root, const engine::SceneObject& object) {
    const glm::vec3 local = root.GetTransform().InverseTransformPoint(object.GetTransform().GetPosition());
    // Worked out once, so the release lands on the pressed pixel even if the object moves during
    // the frame between.
    const glm::vec2 pixel = root.UnitsToPixel(glm::vec2(local));
    engine::UISystem& widgets = engine::UISystem::Of(*world);
    widgets.PointerDown(0, pixel);
    world.Step();
    widgets.PointerUp(0, pixel);
    world.Step();
}

void DragObject(TestWorld& world, const engine::UIRoot& root, const engine::SceneObject& object, glm::vec2 units,
                int steps) {
    // The start is fixed before the press, so the path does not follow an object that moves along
    // with the finger.
    const glm::vec2 from(root.GetTransform().InverseTransformPoint(object.GetTransform().GetPosition()));
    engine::UISystem& widgets = engine::UISystem::Of(*world);
    widgets.PointerDown(0, root.UnitsToPixel(from));
    world.Step();
    // Counting from 1 to `steps` makes the first move leave the press point and the last one land
    // on the end: 80 units in 8 steps gives offsets of 10, 20, up to 80. With the press and the
    // release the drag takes steps + 2 frames.
    for (int i = 1; i <= steps; ++i) {
        widgets.PointerMove(0, root.UnitsToPixel(from + units * (static_cast<float>(i) / static_cast<float>(steps))));
        world.Step();
    }
    widgets.PointerUp(0, root.UnitsToPixel(from + units));
    world.Step();
}

void ShootScreen(TestWorld& world, std::string_view name, Draw draw, std::initializer_list<glm::ivec2> sizes) {
    const char* folder = std::getenv("RR_SHOT_DIR");
    if (!folder && draw == Draw::WhenAsked) return;
    engine::RenderSystem* renderer = world->GetSystem<engine::RenderSystem>();
    if (!renderer) return;
    for (glm::ivec2 pixels : sizes) {
        // Local to the loop body, so the context outlives the renderer's use of it and is gone
        // before the next size makes its own.
        OffscreenContext context(pixels.x, pixels.y);
        if (!context.Ok()) return;
        ASSERT_TRUE(renderer->AttachGraphics(pixels.x, pixels.y));
        world.Step(2);
        std::shared_ptr<engine::Texture> picture = renderer->CaptureScreen();
        // Detaching comes before the check on the picture, because a failed ASSERT returns at once
        // and would leave the renderer attached to a context that is being destroyed.
        renderer->DetachGraphics();
        ASSERT_NE(picture, nullptr) << name;
        // Reached with Draw::Always and no folder: the picture has been checked and there is
        // nowhere to write it.
        if (!folder) continue;
        const std::string file = sizes.size() == 1 ? fmt::format("{}/{}.png", folder, name)
                                                   : fmt::format("{}/{}-{}x{}.png", folder, name, pixels.x, pixels.y);
        std::ofstream(file, std::ios::binary) << picture->EncodeToPng();
    }
}

}  // namespace test
