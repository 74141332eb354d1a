#pragma once
#include <string>

namespace game {

/// A lane-item name for test runs; nothing uses it.
struct TestLaneItem {
    std::string laneItem;
};

}  // namespace game
