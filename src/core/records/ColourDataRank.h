#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Describe.h"

namespace game {

/// The text and background colours of one leaderboard row.
struct ColourData {
    DESCRIBED_RECORD(ColourData);

public:
    engine::Color FgColor = engine::Color::kWhite;
    engine::Color BgColor = engine::Color::kBlack;
};

/// A leaderboard's header colours and its alternating row colours, authored on the leaderboard screens.
struct ColourDataRank {
    DESCRIBED_RECORD(ColourDataRank);

public:
    ColourData Header;
    ColourData RowColour1;
    ColourData RowColour2;
};

}  // namespace game
