#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "run/flow/GameController.h"
#include "run/pickups/ePickups.h"

namespace game {

class AssetToken;
class TrackNode;

/// Keeps the window on the track of a flight under the start boost or the rocket: where it starts, how long it
/// is, how far it is stretched so that the player lands at a piece boundary, and the fall after it. It clears the
/// lane items under the flight and around the landing point, and after a start boost places a row of pickups at
/// the landing point at sky-coin height. The track's streaming reads the window to show sky objects.
class BoostPickupController final : public SingletonComponent<BoostPickupController> {
    DESCRIBED(BoostPickupController);

public:
    enum class PickupState : int32_t { Done = 0, PendingPlacement = 1, InTrack = 2 };

    /// The pickup kinds whose models are placed after one start boost.
    struct PickupPathPoolData {
        DESCRIBED_RECORD(PickupPathPoolData);

    public:
        std::vector<ePickups> pickups;
    };

    /// Model paths handed out in shuffled order.
    class PickupPathPool {
    public:
        void SetPickups(const PickupPathPoolData& data);
        /// The next path, round and round; empty for an empty pool.
        std::string GetNextPickupPath();
        void Shuffle();

        std::vector<std::string> pool;
        int32_t poolPos = 0;
    };

    static constexpr int32_t kMaxBoosts = 3;
    static constexpr int32_t kMaxActivePickups = 3;
    /// Metres kept clear at the start and end of the flight window.
    static constexpr float kBoostDestroyLaneItemDistance = 80;
    /// Metres to the flight's end inside which the landing point is cleared.
    static constexpr float kLandingClearRange = 120;
    /// Seconds that sky objects stay visible after a rocket.
    static constexpr float kSkyCoinCoolDown = 3;

    void OnStarted() override;
    void OnFrame() override;

    float startDistanceUnscaled() const { return m_StartDistanceUnscaled; }
    void startDistanceUnscaled(float distance) { m_StartDistanceUnscaled = distance; }
    float endDistanceUnscaled() const { return m_StartDistanceUnscaled + boostLength + boostLengthExtension; }
    float boostLengthExtended() const { return boostLength + boostLengthExtension; }
    bool isBoostEndDecided() const { return boostLengthExtension != 0; }
    bool shouldShowSkyCoins() const { return skyCoinCoolDown > 0; }
    PickupState pickupState() const { return m_PickupState; }
    int32_t startBoostCount() const { return m_StartBoostCount; }

    void Reset();
    void AddBoost(ePickups kind);
    /// Whether the end of the flight is decided; stretches it to a piece's end once the chain reaches the target.
    bool TryCalculateBoostEnd();
    /// The next path of the pool of the run's `boostCount`-th start boost, counted from 1.
    std::string GetNextPickupPath(int32_t boostCount);
    void InitPickupPathPool();
    void ShufflePickupPools();
    void ReturnActivePickups();
    void SetPickupState(PickupState state);
    void UpdatePickupState();

    void OnPickupStateChanged(ePickups kind, bool began);
    void OnGameStateBegan(GameController::State previous, GameController::State next);

    float boostStartBufferTime = 0.5f;        // seconds
    float approximateBoostFallTime = 1.5f;    // seconds
    float landingSiteDestroyRangeAhead = 5;   // metres
    float landingSiteDestroyRangeBehind = 5;  // metres
    std::array<PickupPathPoolData, kMaxBoosts> boostPickups;
    float boostLength = 0;           // unscaled metres
    float boostLengthExtension = 0;  // unscaled metres; 0 while undecided
    float boostOutroLength = 0;      // unscaled metres
    float skyCoinCoolDown = 0;       // seconds

private:
    /// The node that holds the landing point, with the tf of the point on its lanes.
    struct TrackPoint {
        TrackNode* node = nullptr;
        float tf = 0;
    };

    /// The extension to the end of the first piece whose end reaches `target`, walking the built chain from the
    /// node under the player and then the queue; false while neither reaches it yet.
    bool FindExtension(float target, float& extension, std::string& nodeName) const;
    bool FindLandingPoint(TrackPoint& point) const;
    /// Clears the lane items under the flight, and around its landing once the landing is near and decided.
    void ClearLaneItemsUnderFlight(float playerDistance);
    void PlaceLandingPickups(const TrackPoint& point);

    float m_StartDistanceUnscaled = 0;
    PickupState m_PickupState = PickupState::Done;
    int32_t m_StartBoostCount = 0;
    std::vector<AssetToken*> activePickups;
    std::vector<PickupPathPool> boostPickupPathPools;
    std::array<int32_t, 3> pickupLaneIds_3Lanes{0, 1, 2};
    std::array<int32_t, 3> pickupLaneIds_5Lanes{1, 2, 3};
};

}  // namespace game
