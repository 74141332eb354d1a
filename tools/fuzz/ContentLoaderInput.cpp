/*
 * Runs the scene loader on arbitrary bytes in one world that is kept from input to input: bytes
 * that are not JSON or that the loader refuses end the call early, and loaded roots are destroyed
 * at once.
 */
#include "fuzz/ContentLoaderInput.h"

#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fuzz {

ContentLoaderInput::ContentLoaderInput(std::string contentFolder)
    : m_World(std::make_unique<engine::World>(
          engine::WorldOptions{.contentFolder = std::move(contentFolder), .seed = 1, .withSystems = false})) {}

// Defined here because the unique_ptr needs the complete World type to delete it.
ContentLoaderInput::~ContentLoaderInput() = default;

void ContentLoaderInput::Load(std::string_view bytes) {
    m_World->MakeCurrent();
    const std::optional<engine::Json> document = engine::Json::Parse(bytes);
    if (!document) return;
    engine::SceneLoader loader(*m_World);
    std::vector<engine::Ref<engine::SceneObject>> roots;
    if (!loader.LoadJson(*document, "fuzz.json", roots)) return;
    // Keeps the objects of one input from still being in the shared world when the next is loaded.
    for (engine::Ref<engine::SceneObject>& root : roots) engine::SceneObject::DestroyImmediate(root);
}

}  // namespace fuzz
