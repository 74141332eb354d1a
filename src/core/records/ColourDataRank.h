#pragma once

#include "engine/math/Color.h"

namespace game {

/// The text and background colours of one leaderboard row.
struct ColourData {
    engine::Color FgColor = engine::Color::kWhite;
    engine::Color BgColor = engine::Color::kBlack;
};

/// A leaderboard's header colours and its alternating row colours.
struct ColourDataRank {
    ColourData Header;
    ColourData RowColour1;
    ColourData RowColour2;
};

}  // namespace game
