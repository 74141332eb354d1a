#pragma once
#include <string_view>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// A place for watched values and traces while developing; the game's builds keep it quiet.
class DebugWatch final : public SingletonComponent<DebugWatch> {
    DESCRIBED(DebugWatch);

public:
    void AddWatch(std::string_view user, std::string_view message) {}
    void Trace(std::string_view user, std::string_view message) {}
    static void SpawnInstance() {}
};

}  // namespace game
