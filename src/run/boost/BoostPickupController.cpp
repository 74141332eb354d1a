/*
 * Works out where a boosted flight starts and ends along the run, then keeps the track beneath it
 * in step. A pickup event reaches AddBoost, which sets the start and length and clears the
 * extension; TryCalculateBoostEnd then stretches the flight to a piece's end, and OnFrame retries
 * it until enough track is known. Only with the end decided can the landing point be cleared and
 * the landing pickups placed. Those pickups are pool tokens held in `activePickups`, and
 * SetPickupState gives them back whenever the InTrack state is left.
 */
#include "run/boost/BoostPickupController.h"

#include <algorithm>

#include "core/random/Random_Shuffle.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/ThemePoolGroup.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackConnectionPoint.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE_ENUM(BoostPickupController::PickupState, Done, PendingPlacement, InTrack);

DESCRIBE_NAMED(BoostPickupController::PickupPathPoolData, void, "BoostPickupController.PickupPathPoolData") {
    FIELD(pickups);
}

DESCRIBE(BoostPickupController, engine::Component) {
    FIELD(boostStartBufferTime);
    FIELD(approximateBoostFallTime);
    FIELD(landingSiteDestroyRangeAhead);
    FIELD(landingSiteDestroyRangeBehind);
    FIELD(boostPickups);
    METHOD(Reset);
    METHOD(InitPickupPathPool);
    METHOD(ShufflePickupPools);
    METHOD(ReturnActivePickups);
}

namespace {

/// The game's endless track controller, or none.
EndlessTrackController* Endless() {
    GameController* controller = GameController::Instance().Get();
    return controller != nullptr ? controller->endlessController.Get() : nullptr;
}

/// What the flight needs of the player.
struct PlayerFlight {
    bool exists = false;
    bool tutorial = false;
    float unscaledDistance = 0;  // metres
    float rocketBoostSpeed = 0;  // metres per second
    float boostStartBaseVelocity = 0;
    float skyCoinsHeight = 0;  // metres
    glm::vec3 position{0};
};

// Takes a snapshot of the player's values, all zero or false with no player. Without a model
// transform the position falls back to the interpolated lane position.
PlayerFlight CurrentPlayerFlight() {
    const VrokController* player = VrokController::Instance().Get();
    if (!player) return {};
    const engine::Transform* vrok = player->m_VrokTransform.Get();
    return {.exists = true,
            .tutorial = player->m_TutorialState,
            .unscaledDistance = player->m_DistanceUnscaled,
            .rocketBoostSpeed = player->m_RocketBoostSpeed,
            .boostStartBaseVelocity = player->m_BoostStartBaseVelocity,
            .skyCoinsHeight = player->m_SkyCoins_Height,
            .position = vrok ? vrok->GetPosition() : player->m_InterpolatedLanePosition};
}

/// The flight's unscaled length for a start boost of `seconds`.
float StartBoostLength(float seconds) {
    float length = 0;
    if (VrokController* player = VrokController::Instance().Get())
        player->CalculateStartBoostDistances(seconds, length);
    return length;
}

/// The rocket's window: where it starts and how long it is, both unscaled.
void SkyCoinDistances(float seconds, float bufferTime, float& start, float& length) {
    // Both outputs are preset, so without a player the window is empty and begins at 0.
    start = CurrentPlayerFlight().unscaledDistance;
    length = 0;
    if (VrokController* player = VrokController::Instance().Get()) {
        player->CalculateSkyCoinDistances(seconds, bufferTime, start, length);
    }
}

}  // namespace

// Rebuilds the pool from scratch. A kind without a model is logged and left out, so the pool may
// end up shorter than the data, or empty.
void BoostPickupController::PickupPathPool::SetPickups(const PickupPathPoolData& data) {
    pool.clear();
    const PickupManager* manager = PickupManager::Instance().Get();
    for (ePickups kind : data.pickups) {
        const Pickup* definition = manager != nullptr ? manager->GetPickup(kind) : nullptr;
        const std::string modelPath = definition != nullptr ? definition->m_PlaceholderPickupData.modelPath : "";
        if (modelPath.empty()) {
            engine::Log::Error("BoostPickupController requires pickups with models! {} did not have a model",
                               engine::EnumToString(kind));
            continue;
        }
        pool.push_back(modelPath);
    }
    Shuffle();
}

std::string BoostPickupController::PickupPathPool::GetNextPickupPath() {
    if (pool.empty()) return {};
    // The position moves before the read, so a freshly shuffled pool of three hands out indices 1,
    // 2, 0 and then 1 again. The empty test above also prevents a modulo by zero.
    poolPos = (poolPos + 1) % static_cast<int32_t>(pool.size());
    return pool[static_cast<size_t>(poolPos)];
}

void BoostPickupController::PickupPathPool::Shuffle() {
    Random_Shuffle::Shuffle(pool);
    poolPos = 0;
}

// Listens for both flight pickups and for game state changes, then builds the path pools. Each of
// the two managers is optional here, and a missing one just means its events are not heard.
void BoostPickupController::OnStarted() {
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        pickups->AddPickupEventDelegate(ePickups::BoostStart, this, &BoostPickupController::OnPickupStateChanged);
        pickups->AddPickupEventDelegate(ePickups::Rocket, this, &BoostPickupController::OnPickupStateChanged);
    }
    if (GameController* controller = GameController::Instance().Get()) {
        controller->OnDidBeginState.Add(this, &BoostPickupController::OnGameStateBegan);
    }
    InitPickupPathPool();
}

void BoostPickupController::InitPickupPathPool() {
    activePickups.clear();
    activePickups.reserve(kMaxActivePickups);
    // Pool i belongs to entry i of `boostPickups`; GetNextPickupPath relies on this order to match
    // a pool to the boost's number.
    boostPickupPathPools.assign(boostPickups.size(), {});
    for (size_t i = 0; i < boostPickups.size(); ++i) boostPickupPathPools[i].SetPickups(boostPickups[i]);
    m_PickupState = PickupState::Done;
}

void BoostPickupController::ShufflePickupPools() {
    for (PickupPathPool& pool : boostPickupPathPools) pool.Shuffle();
}

// With three pools, counts 1, 2 and 3 give indices 0, 1 and 2, and count 4 gives 2 again. Each
// call also advances the chosen pool.
std::string BoostPickupController::GetNextPickupPath(int32_t boostCount) {
    // A fourth boost in a run has no set of its own: it reuses the last.
    const int32_t index = std::clamp(boostCount - 1, 0, static_cast<int32_t>(boostPickupPathPools.size()) - 1);
    if (index < 0) return {};
    return boostPickupPathPools[static_cast<size_t>(index)].GetNextPickupPath();
}

void BoostPickupController::OnPickupStateChanged(ePickups kind, bool began) {
    // The end of a pickup needs no handling here, because OnFrame asks the pickup manager each
    // frame whether a flight is running.
    if (began) AddBoost(kind);
}

void BoostPickupController::OnGameStateBegan(GameController::State previous, GameController::State next) {
    // Runs on leaving Endless for whatever state follows, death included, so the boost count
    // starts again from 0 even if the run is then continued.
    if (previous == GameController::State::Endless) Reset();
}

void BoostPickupController::Reset() {
    // Goes through SetPickupState so that pickups still on the track are returned to their pools.
    SetPickupState(PickupState::Done);
    ShufflePickupPools();
    m_StartDistanceUnscaled = 0;
    boostLength = 0;
    boostLengthExtension = 0;
    skyCoinCoolDown = 0;
    m_StartBoostCount = 0;
}

// Starts a new flight window, replacing one that is still running. The duration comes from the
// active handler's pickup with upgrades applied, and is 0 if no handler is active yet.
void BoostPickupController::AddBoost(ePickups kind) {
    PickupManager* pickups = PickupManager::Instance().Get();
    const auto handler = pickups ? pickups->GetActivePickupHandler(kind) : nullptr;
    const float total = handler && pickups ? pickups->GetUpgradedDuration(handler->Pickup()) : 0;
    // Zero marks the end as undecided. Without this, TryCalculateBoostEnd would return at once and
    // keep the previous flight's stretch.
    boostLengthExtension = 0;
    if (kind == ePickups::BoostStart) {
        ++m_StartBoostCount;
        boostLength = StartBoostLength(total);
        m_StartDistanceUnscaled = CurrentPlayerFlight().unscaledDistance;
        // Returns the pickups of an earlier boost if they are still on the track, then asks for a
        // new row. A rocket asks for none.
        SetPickupState(PickupState::PendingPlacement);
    } else if (kind == ePickups::Rocket) {
        SkyCoinDistances(total, boostStartBufferTime, m_StartDistanceUnscaled, boostLength);
    }
    // The first attempt can fail when the known track is too short; OnFrame then repeats it while
    // the flight lasts.
    TryCalculateBoostEnd();
}

// The fall is part of the target, so it is the touchdown that meets the piece's end. With a start
// of 1000, a length of 400, 40 m/s and a 1.5 second fall, the outro is 60 and the target 1460. A
// piece ending at 1500 gives an extension of 40: the boost ends at 1440, and the 60 m fall
// finishes at 1500.
bool BoostPickupController::TryCalculateBoostEnd() {
    // A decided end is final for this flight. Working it out again would add handler time a second
    // time.
    if (isBoostEndDecided()) return true;
    const PlayerFlight player = CurrentPlayerFlight();
    PickupManager* pickups = PickupManager::Instance().Get();
    const bool rocket = pickups && pickups->Boosting();
    const float v = rocket ? player.rocketBoostSpeed : player.boostStartBaseVelocity;
    // Set before the search, because ClearLaneItemsUnderFlight uses it even while no end has been
    // found.
    boostOutroLength = v * approximateBoostFallTime;
    const float target = m_StartDistanceUnscaled + boostLength + boostOutroLength;

    float extension = 0;
    std::string nodeName;
    if (!FindExtension(target, extension, nodeName)) return false;
    boostLengthExtension = extension;
    // With no speed the stretch costs no time; dividing would give NaN.
    const float seconds = v > 0 ? extension / v : 0;
    engine::Log::Info(
        "[StartBoost] Extended to end of TrackNode: {0} by {1} unscaledMeters and {2} seconds of boost "
        "pickup",
        nodeName, extension, seconds);
    // The pickup has to last as long as the stretched window. In the example above, 40 m at 40 m/s
    // adds 1 second.
    if (pickups) {
        if (auto handler = pickups->GetActivePickupHandler(rocket ? ePickups::Rocket : ePickups::BoostStart)) {
            handler->AddTime(seconds);
        }
    }
    return true;
}

// Adds up piece lengths until an end lies at or beyond the target. The outputs are written only on
// success.
bool BoostPickupController::FindExtension(float target, float& extension, std::string& nodeName) const {
    const PlayerFlight player = CurrentPlayerFlight();
    const EndlessTrackController* endless = Endless();
    TrackNode* node = endless != nullptr ? endless->currentNode() : nullptr;
    float d = player.unscaledDistance;
    if (node) {
        // The run distance at the start of the node under the player.
        d -= node->GetApproximateDistanceFromTravelInTrack(node->GetApproximateTravelInTrack(player.position));
        for (TrackNode* walk = node; walk; walk = walk->GetAnyChildNode()) {
            d += walk->GetApproxLength();
            if (d >= target) {
                extension = d - target;
                nodeName = walk->GetName();
                return true;
            }
        }
    }
    if (endless == nullptr) return false;
    // The queue carries on from where the built chain ended, so `d` must not be reset between the
    // two loops. Without a current node it counts from the player's own distance.
    for (int32_t i = 0; i < endless->trackQueueCount(); ++i) {
        const float length = endless->trackQueue[i].approxLength;
        // An entry without a positive length stops the search, since the ends after it could not
        // be placed. A later frame tries again.
        if (length <= 0) return false;
        d += length;
        if (d >= target) {
            extension = d - target;
            nodeName = "(Queued)";
            return true;
        }
    }
    return false;
}

bool BoostPickupController::FindLandingPoint(TrackPoint& point) const {
    const EndlessTrackController* endless = Endless();
    return endless != nullptr && endless->FindDistanceInTrack(endDistanceUnscaled(), point.node, point.tf);
}

void BoostPickupController::ClearLaneItemsUnderFlight(float playerDistance) {
    EndlessTrackController* endless = Endless();
    if (endless == nullptr) return;
    // The third argument is measured from the player and turns negative once they are well past
    // the start. For a start of 1000, an extended length of 440, an outro of 60 and a player at
    // 1200, the arguments are 440 + 60 - 80 = 420 and 1000 - 1200 + 80 = -120.
    endless->DestroyLaneItems(boostLengthExtended() + boostOutroLength - kBoostDestroyLaneItemDistance, 0,
                              m_StartDistanceUnscaled - playerDistance + kBoostDestroyLaneItemDistance,
                              TrackNodeLayerMgr::DestroyType::UnderBoost, TrackLayer::RangeType::Partial);
    const float toLanding = endDistanceUnscaled() - playerDistance;
    // Before the end is decided, the computed end lacks its extension and would clear the wrong
    // spot.
    if (!isBoostEndDecided() || toLanding > kLandingClearRange) return;
    // Adding the outro moves the centre from the boost's end to the touchdown. With an end at
    // 1440, an outro of 60 and a player at 1320, that is 120 + 60 = 180 m ahead.
    endless->DestroyLaneItems(landingSiteDestroyRangeAhead, landingSiteDestroyRangeBehind, toLanding + boostOutroLength,
                              TrackNodeLayerMgr::DestroyType::BoostLandingPoint, TrackLayer::RangeType::Partial);
}

void BoostPickupController::OnFrame() {
    const GameController* controller = GameController::Instance().Get();
    if (!controller || controller->state() != GameController::State::Endless) return;
    const PlayerFlight player = CurrentPlayerFlight();
    if (player.tutorial) return;
    PickupManager* pickups = PickupManager::Instance().Get();
    const bool rocket = pickups && pickups->Boosting();
    const bool startBoost = pickups && pickups->IsPickupEnabled(ePickups::BoostStart);
    if (rocket || startBoost) {
        // Must come before the clearing, which reads the extension and outro length set here.
        TryCalculateBoostEnd();
        ClearLaneItemsUnderFlight(player.unscaledDistance);
    }
    if (rocket) {
        // Refilled in each frame of the rocket, so the countdown begins only when the rocket has
        // ended. Switching to Done also drops a landing row that was waiting or already placed.
        skyCoinCoolDown = kSkyCoinCoolDown;
        SetPickupState(PickupState::Done);
    } else {
        skyCoinCoolDown = std::max(0.0f, skyCoinCoolDown - engine::Time::Delta());
    }
    UpdatePickupState();
}

void BoostPickupController::ReturnActivePickups() {
    // Tokens go back in the reverse of the order they were taken, and the list is emptied so that
    // none is returned twice.
    for (auto it = activePickups.rbegin(); it != activePickups.rend(); ++it) {
        if (*it) (*it)->Return();
    }
    activePickups.clear();
}

void BoostPickupController::SetPickupState(PickupState state) {
    // Has to look at the old state before it is overwritten. Setting InTrack while already InTrack
    // would also return the pickups.
    if (m_PickupState == PickupState::InTrack) ReturnActivePickups();
    m_PickupState = state;
}

// Places a waiting row once the landing point lies on a built dynamic piece, and takes a placed
// row back once that point can no longer be found in the track.
void BoostPickupController::UpdatePickupState() {
    if (m_PickupState == PickupState::Done || !isBoostEndDecided()) return;
    TrackPoint point;
    const bool found = FindLandingPoint(point);
    if (m_PickupState == PickupState::PendingPlacement) {
        if (found && point.node && point.node->isDynamicTrack) PlaceLandingPickups(point);
    } else if (m_PickupState == PickupState::InTrack && !found) {
        SetPickupState(PickupState::Done);
    }
}

void BoostPickupController::PlaceLandingPickups(const TrackPoint& point) {
    TrackBase* piece = point.node->trackInstance.Get();
    TrackBuilder* builder = point.node->parentBuilder.Get();
    const ResourceMan::Context* context = point.node->themeContext();
    // These early returns leave the state at PendingPlacement, so the next frame tries again.
    if (!piece || piece->inputConnections.empty() || !builder || !builder->layerAssetPools || !context) return;
    TrackConnectionPoint* input = piece->inputConnections.front().Get();
    if (!input) return;
    // Three-lane pieces use every lane; others use lanes 1 to 3, the middle three of five. Lanes
    // that the piece lacks are skipped below.
    const auto& lanes = input->laneCount() == 3 ? pickupLaneIds_3Lanes : pickupLaneIds_5Lanes;
    const float height = CurrentPlayerFlight().skyCoinsHeight;
    for (int32_t lane : lanes) {
        if (lane >= input->laneCount()) continue;
        TrackRefSpline* laneSpline = input->GetLaneSpline(lane);
        const std::shared_ptr<IBakedSpline> spline = laneSpline ? laneSpline->GetCachedFromTrack() : nullptr;
        if (!spline) continue;
        const glm::vec3 p = spline->InterpolateFast(point.tf);
        const glm::quat q = spline->GetOrientationFast(point.tf);
        // Taking a path advances the pool, so a lane whose asset cannot be had still uses up its
        // path.
        const std::string path = GetNextPickupPath(m_StartBoostCount);
        AssetToken* token = nullptr;
        if (path.empty() || !builder->layerAssetPools->TryTakeWithContext(path, *context, token) || !token) continue;
        if (engine::Transform* placed = token->assetTransform()) {
            // The height is rotated with the lane, so on a tilted track the pickup is raised along
            // the lane's own up direction.
            placed->SetPositionAndRotation(p + q * glm::vec3(0, height, 0), q);
            placed->SetParent(&GetTransform());
        }
        if (engine::SceneObject* object = token->assetSceneObject()) object->SetActive(true);
        activePickups.push_back(token);
    }
    // Reached even if no lane received a pickup, so the row is attempted once per boost from here
    // on.
    m_PickupState = PickupState::InTrack;
}

}  // namespace game
