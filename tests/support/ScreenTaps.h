#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
class UIRoot;
}  // namespace engine

namespace test {

class TestWorld;

/// The first showing object of that name below `top`, else the first hidden one.
engine::SceneObject* FindNamed(const engine::SceneObject& top, std::string_view name);

/// `first/rest`: the object at `rest` below the first object named `first`, at any depth below `top`.
engine::SceneObject* FindPath(const engine::SceneObject& top, std::string_view path);

/// The text of the object's label, or "(no label)".
std::string LabelText(const engine::SceneObject* object);

/// Presses and releases over the middle of the object, a frame each, as a finger on the screen would.
void TapObject(TestWorld& world, const engine::UIRoot& root, const engine::SceneObject& object);

/// Presses over the middle of the object, moves by `units` (screen units) over `steps` frames and releases there,
/// as a finger swiping would.
void DragObject(TestWorld& world, const engine::UIRoot& root, const engine::SceneObject& object, glm::vec2 units,
                int steps = 8);

/// Where the pictures of screens go: only when RR_SHOT_DIR asks, or drawn always (the picture is checked) and
/// written when asked.
enum class Draw { WhenAsked, Always };

/// Draws the screen at each size and writes `name.png` (one size) or `name-WxH.png` (several) to RR_SHOT_DIR.
/// Without a GL ES context it draws nothing.
void ShootScreen(TestWorld& world, std::string_view name, Draw draw,
                 std::initializer_list<glm::ivec2> sizes = {{1280, 720}});

/// The three shapes of window the screens are looked at in: 16:9, 4:3 and 21:9.
inline constexpr std::initializer_list<glm::ivec2> kThreeShapes = {{1280, 720}, {960, 720}, {1680, 720}};

}  // namespace test
