/*
 * Keeps one process-wide list of system factories, in the order they were registered.
 */
#include "engine/scene/WorldSystem.h"

namespace engine {

namespace {
std::vector<WorldSystem::Factory>& FactoryList() {
    // Built on the first call, so static initializers in other source files can register in
    // whatever order they run.
    static std::vector<WorldSystem::Factory> factories;
    return factories;
}
}  // namespace

void WorldSystem::Register(Factory factory) {
    FactoryList().push_back(std::move(factory));
}

const std::vector<WorldSystem::Factory>& WorldSystem::Factories() {
    return FactoryList();
}

}  // namespace engine
