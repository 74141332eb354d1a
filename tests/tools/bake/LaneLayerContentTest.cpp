#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>
#include <glm/gtc/quaternion.hpp>

#include "bake/Yaml.h"
#include "engine/json/Json.h"
#include "engine/scene/SceneLoader.h"
#include "run/player/VrokController.h"
#include "support/TestWorld.h"

// Every configuration of every lane-item layer, run by a runner who can change lanes, jump and duck with the
// player's own timings and body: from each lane, at each speed the configuration is offered for, some way through
// must exist. The obstacles are read by shape, from the boxes of their collision templates.

namespace {

using engine::Json;
namespace fs = std::filesystem;

constexpr int kLanes = 3;
/// The shortest straight piece that the layers are laid on, metres.
constexpr float kPieceLength = 90;
/// A runner free to act this far into a piece must be free again this far into the next: an action begun near a
/// piece's end may finish in the next piece, whose layers keep clear of it. Metres.
constexpr float kLead = 5;
/// The course is walked in steps of this, metres.
constexpr float kStep = 0.25f;
/// Slack around every box, metres: a runner is never asked to be exact to the frame.
constexpr float kSlack = 0.25f;
/// The jump arc is sampled this often, seconds.
constexpr float kArcStep = 1.0f / 120;
/// A box lower than this can be jumped by any runner, metres.
constexpr float kJumpClearance = 2;
/// Physics layers: the floor that is ridden, and the two that hurt.
constexpr int kTrackLayer = 10;
constexpr int kObstacleLayers[] = {8, 11};
/// Tags that never stop a runner.
const std::set<std::string> kHarmlessTags = {"ObstacleGrindRail", "ObstacleNoKill"};

fs::path ContentFolder() {
    const char* folder = std::getenv("RR_SOURCE_DIR");
    return folder ? fs::path(folder) / "content" : fs::path();
}

Json ReadYaml(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return bake::Yaml::ToJson(bake::Yaml::Parse(text, path.string()), path.string());
}

float Number(const Json& value, float fallback = 0) {
    return value.IsNumber() ? static_cast<float>(value.AsDouble()) : fallback;
}

glm::vec3 Vector(const Json* value, glm::vec3 fallback = glm::vec3(0)) {
    if (!value || !value->IsArray()) return fallback;
    glm::vec3 out = fallback;
    for (size_t i = 0; i < std::min<size_t>(3, value->Size()); ++i) out[static_cast<int>(i)] = Number(value->At(i));
    return out;
}

/// The runner, as the player's component describes it.
struct Runner {
    float laneWidth = 0;
    float laneChangeSeconds = 0;  // the slower of the ground changes
    float duckSeconds = 0;
    float feetToBottom = 0;  // the body's lowest point above the feet
    float standingTop = 0;
    float duckingTop = 0;
    float reach = 0;   // the body's depth ahead of and behind its centre
    float stepUp = 0;  // how far above its feet the floor sweep finds a floor to stand on
    float minSpeed = 0;
    float maxSpeed = 0;
    game::VrokController* controller = nullptr;

    /// Height above take-off by distance travelled, at `speed`.
    std::vector<glm::vec2> JumpArc(float speed) const {
        float peak = 0;
        std::vector<glm::vec2> arc;
        for (const glm::vec3& point : controller->CalculateApproxLocalJumpPositions(
                 kArcStep, speed, game::VrokController::eJumpType::Standard, true, peak)) {
            arc.emplace_back(point.z, point.y);
        }
        return arc;
    }
};

Runner ReadRunner(game::VrokController& controller) {
    const Json saved = engine::SceneLoader::Save({&controller.GetSceneObject()});
    const Json* fields = nullptr;
    for (const Json& component : saved["objects"].At(0)["components"].AsArray()) {
        if (component["type"].AsString() == "VrokController") fields = &component["fields"];
    }
    EXPECT_NE(fields, nullptr);
    const Json& f = *fields;
    Runner runner;
    runner.controller = &controller;
    runner.laneWidth = Number(f["m_LaneWidth"]);
    runner.laneChangeSeconds =
        std::max(Number(f["m_SwitchLaneSpeedGroundMin"]), Number(f["m_SwitchLaneSpeedGroundMax"]));
    runner.duckSeconds = Number(f["m_DuckingTime"]);
    const float radius = Number(f["m_CC_Radius"]);
    runner.feetToBottom = Vector(f.Find("m_CC_RootPos")).y - radius;
    runner.standingTop = Vector(f.Find("m_CC_StandPos")).y + radius;
    runner.duckingTop = Vector(f.Find("m_CC_DuckPos")).y + radius;
    runner.reach = radius + Number(f["m_CC_Distance"]);
    // The sweep starts two of its sphere's radii above the feet (more at speed; the least is taken).
    runner.stepUp = 2 * Number(f["m_WalkableSphereRadius"]);
    runner.minSpeed = Number(f["m_MinVelocity"]);
    runner.maxSpeed = Number(f["m_MaxVelocity"]);
    return runner;
}

/// A box that hurts, in the layer's space: along the track from z0 to z1, from bottom to top.
struct Block {
    float z0, z1, bottom, top;
};
/// A surface to ride, rising from y0 at z0 to y1 at z1.
struct Floor {
    float z0, z1, y0, y1;
    float HeightAt(float z) const { return z1 > z0 ? y0 + (y1 - y0) * (z - z0) / (z1 - z0) : y1; }
};

/// One configuration's obstacles, lane by lane.
struct Course {
    std::array<std::vector<Block>, kLanes> blocks;
    std::array<std::vector<Floor>, kLanes> floors;
    std::vector<std::string> faults;  // content that cannot be read

    const Floor* FloorAt(int lane, float z) const {
        for (const Floor& floor : floors[static_cast<size_t>(lane)]) {
            if (z >= floor.z0 && z <= floor.z1) return &floor;
        }
        return nullptr;
    }
    /// Whether a block in `lane` between z0 and z1 can be neither jumped nor ducked: it stands from below a ducking
    /// runner's head to above a barrier's top.
    bool HitsWall(int lane, float z0, float z1, float duckingTop, float jumpClearance) const {
        for (const Block& block : blocks[static_cast<size_t>(lane)]) {
            if (z1 > block.z0 && z0 < block.z1 && block.bottom < duckingTop && block.top > jumpClearance) return true;
        }
        return false;
    }
    /// Whether a body from `bottom` to `top` over the track from z0 to z1 in `lane` touches a block.
    bool Hits(int lane, float z0, float z1, float bottom, float top) const {
        for (const Block& block : blocks[static_cast<size_t>(lane)]) {
            if (z1 > block.z0 - kSlack && z0 < block.z1 + kSlack && top > block.bottom && bottom < block.top) {
                return true;
            }
        }
        return false;
    }
};

/// Reads the boxes of collision templates, by their source path.
class Templates {
public:
    explicit Templates(fs::path folder) : m_Folder(std::move(folder)) {}

    struct Box {
        glm::vec3 position;  // the box's centre in the template
        glm::vec3 size;
        glm::quat rotation;
        int layer = 0;
        std::string tag;
    };

    const std::vector<Box>& Boxes(const std::string& path) {
        if (auto found = m_Boxes.find(path); found != m_Boxes.end()) return found->second;
        std::vector<Box>& boxes = m_Boxes[path];
        const fs::path file = m_Folder / "Track/Core" / (path + ".yaml");
        if (!fs::exists(file)) return boxes;
        const Json document = ReadYaml(file);
        for (const Json& root : document["objects"].AsArray())
            Collect(root, glm::vec3(0), glm::quat(1, 0, 0, 0), boxes);
        return boxes;
    }

private:
    static void Collect(const Json& object, glm::vec3 parentPosition, glm::quat parentRotation, std::vector<Box>& out) {
        const glm::vec3 euler = Vector(object.Find("rotation"));
        // Applied z, then x, then y, as object files say.
        const glm::quat local = glm::angleAxis(glm::radians(euler.y), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(euler.x), glm::vec3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(euler.z), glm::vec3(0, 0, 1));
        const glm::vec3 position = parentPosition + parentRotation * Vector(object.Find("position"));
        const glm::quat rotation = parentRotation * local;
        if (const Json* components = object.Find("components")) {
            if (const Json* box = components->Find("BoxCollider")) {
                out.push_back({position + rotation * Vector(box->Find("m_Center")), Vector(box->Find("m_Size")),
                               rotation, static_cast<int>(object["layer"].AsInt()), object["tag"].AsString()});
            }
        }
        for (const Json& child : object["children"].AsArray()) Collect(child, position, rotation, out);
    }

    fs::path m_Folder;
    std::map<std::string, std::vector<Box>> m_Boxes;
};

/// A placed object of a layer: its data component, with the fields of the stamp it starts from.
struct Placed {
    std::string type;
    Json fields;
    glm::vec3 position{0};
};

std::vector<Placed> ReadObjects(const Json& layerRoot, const fs::path& content) {
    std::vector<Placed> placed;
    const Json* holder = nullptr;
    for (const Json& child : layerRoot["children"].AsArray()) {
        if (child["name"].AsString() == "Track Objects") holder = &child;
    }
    if (!holder) return placed;
    for (const Json& object : (*holder)["children"].AsArray()) {
        Placed item;
        Json components = Json::MakeObject();
        if (const Json* base = object.Find("base")) {
            const Json stamp = ReadYaml(content / base->AsString());
            components = stamp["objects"].At(0)["components"];
        }
        if (const Json* own = object.Find("components")) {
            for (const auto& [type, fields] : own->AsObject()) {
                Json merged = components.Contains(type) ? components[type] : Json::MakeObject();
                for (const auto& [name, value] : fields.AsObject()) merged.Set(name, value);
                components.Set(type, merged);
            }
        }
        for (const auto& [type, fields] : components.AsObject()) {
            item.type = type;
            item.fields = fields;
        }
        item.position = Vector(object.Find("position"));
        placed.push_back(std::move(item));
    }
    return placed;
}

uint32_t ActiveConfigs(const Placed& item) {
    const Json* mask = item.fields.Find(item.type == "ScatterSplineData" ? "_activeConfigs" : "m_ActiveConfigs");
    return mask ? static_cast<uint32_t>(mask->AsInt()) : ~0u;
}

/// Lays one collision template into the course at `origin`, stretched along the track by `stretch`.
void Lay(Course& course, Templates& templates, const std::string& collision, const Runner& runner, glm::vec3 origin,
         float stretch) {
    const std::vector<Templates::Box>& boxes = templates.Boxes(collision);
    if (boxes.empty()) {
        course.faults.push_back("no boxes in " + collision);
        return;
    }
    for (const Templates::Box& box : boxes) {
        const float x = origin.x + box.position.x;
        const int lane = static_cast<int>(std::lround(x / runner.laneWidth)) + 1;
        if (lane < 0 || lane >= kLanes) continue;
        // The z and y extents of the rotated box, and the line along its top face.
        glm::vec3 low(1e9f), high(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const glm::vec3 p = box.position + box.rotation * (sign * box.size * 0.5f);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const auto along = [&](float z) { return origin.z + z * stretch; };
        if (box.layer == kTrackLayer) {
            const glm::vec3 back = box.position + box.rotation * glm::vec3(0, box.size.y * 0.5f, -box.size.z * 0.5f);
            const glm::vec3 front = box.position + box.rotation * glm::vec3(0, box.size.y * 0.5f, box.size.z * 0.5f);
            course.floors[static_cast<size_t>(lane)].push_back(
                {along(back.z), along(front.z), origin.y + back.y, origin.y + front.y});
        } else if (std::ranges::find(kObstacleLayers, box.layer) != std::end(kObstacleLayers) &&
                   !kHarmlessTags.contains(box.tag)) {
            course.blocks[static_cast<size_t>(lane)].push_back(
                {along(low.z), along(high.z), origin.y + low.y, origin.y + high.y});
        }
    }
}

/// The course of configuration `config`: every object active in it that can stop a runner.
Course BuildCourse(const std::vector<Placed>& objects, int config, Templates& templates, const Runner& runner) {
    Course course;
    for (const Placed& item : objects) {
        if ((ActiveConfigs(item) & (1u << config)) == 0) continue;
        const float speedFactor = Number(item.fields["speedFactor"], -0.8f);
        if (item.type == "TrainDataV2") {
            // A walker's collision lies still at its meeting point, stretched by 1 / (1 - speed factor).
            const float stretch = 1 / (1 - speedFactor);
            float z = 0;
            for (const Json& carriage : item.fields["carriageData"].AsArray()) {
                const std::string collision = carriage["carriageCollision"].AsString();
                Lay(course, templates, collision, runner, item.position + glm::vec3(0, 0, z * stretch), stretch);
                const Json collisionFile = ReadYaml(ContentFolder() / "Track/Core" / (collision + ".yaml"));
                z += Number(collisionFile["objects"].At(0)["components"]["TrainCarriageCollision"]["carriageLength"]);
            }
        } else if (item.type == "SidePopperData") {
            for (const Json& carriage : item.fields["carriages"].AsArray()) {
                Lay(course, templates, carriage["collision"].AsString(), runner, item.position, 1);
            }
        } else if (const Json* collision = item.fields.Find("m_CollisionTemplatePath")) {
            const float stretch = item.type == "LaneWalkerDataV2" ? 1 / (1 - speedFactor) : 1;
            Lay(course, templates, collision->AsString(), runner, item.position, stretch);
        }
    }
    return course;
}

/// Where a runner can be between actions: a lane, a step along the course, and whether on a ridden floor.
struct State {
    int lane;
    int step;
    bool raised;
    auto operator<=>(const State&) const = default;
};

/// Finds whether a runner at `speed` gets from `startLane` at the lead to the end of the piece, free to act.
class Search {
public:
    Search(const Course& course, const Runner& runner, float speed)
        : m_Course(course), m_Runner(runner), m_Speed(speed), m_Arc(runner.JumpArc(speed)) {}

    bool Survives(int startLane) {
        std::vector<State> open{{startLane, Step(kLead), false}};
        std::set<State> seen(open.begin(), open.end());
        while (!open.empty()) {
            const State state = open.back();
            open.pop_back();
            if (Z(state.step) >= kPieceLength + kLead) {
                if (!state.raised) return true;
                continue;
            }
            for (const std::optional<State>& next :
                 {Run(state), Jump(state), Duck(state), Change(state, -1), Change(state, 1)}) {
                if (next && seen.insert(*next).second) open.push_back(*next);
            }
        }
        return false;
    }

private:
    static float Z(int step) { return static_cast<float>(step) * kStep; }
    static int Step(float z) { return static_cast<int>(std::ceil(z / kStep - 1e-4f)); }

    /// The feet's height at `z` in `lane`: on the floor ridden, else the ground.
    float Feet(int lane, float z, bool raised) const {
        const Floor* floor = raised ? m_Course.FloorAt(lane, z) : nullptr;
        return floor ? floor->HeightAt(z) : 0;
    }
    /// Whether a body with its feet at `feet` is clear at `z` in `lane`.
    bool Clear(int lane, float z, float feet, bool ducking) const {
        const float top = feet + (ducking ? m_Runner.duckingTop : m_Runner.standingTop);
        return !m_Course.Hits(lane, z - m_Runner.reach, z + m_Runner.reach, feet + m_Runner.feetToBottom, top);
    }
    /// A runner stays on a floor it rides while the floor lasts, and steps onto one no higher than its step.
    bool Raised(int lane, float z, bool raised, float feet = 0) const {
        const Floor* floor = m_Course.FloorAt(lane, z);
        if (!floor) return false;
        return raised || floor->HeightAt(z) <= feet + m_Runner.stepUp;
    }

    std::optional<State> Run(State state) const {
        const float z = Z(state.step + 1);
        const bool raised = Raised(state.lane, z, state.raised);
        if (!Clear(state.lane, z, Feet(state.lane, z, raised), false)) return std::nullopt;
        return State{state.lane, state.step + 1, raised};
    }

    std::optional<State> Duck(State state) const {
        const int steps = Step(m_Speed * m_Runner.duckSeconds);
        bool raised = state.raised;
        for (int i = 1; i <= steps; ++i) {
            const float z = Z(state.step + i);
            raised = Raised(state.lane, z, raised);
            if (!Clear(state.lane, z, Feet(state.lane, z, raised), true)) return std::nullopt;
        }
        return State{state.lane, state.step + steps, raised};
    }

    std::optional<State> Jump(State state) const {
        const float start = Z(state.step);
        const float base = Feet(state.lane, start, state.raised);
        for (const glm::vec2& point : m_Arc) {
            if (!Clear(state.lane, start + point.x, base + point.y, false)) return std::nullopt;
        }
        const float end = start + m_Arc.back().x;
        // It lands on whatever floor lies under it within a step of the height it took off from.
        const Floor* floor = m_Course.FloorAt(state.lane, end);
        const bool raised = Raised(state.lane, end, false, base);
        if (!Clear(state.lane, end, raised ? floor->HeightAt(end) : 0, false)) return std::nullopt;
        return State{state.lane, Step(end), raised};
    }

    /// A change of lane: the body sweeps both lanes until it has left the first.
    std::optional<State> Change(State state, int side) const {
        const int target = state.lane + side;
        if (target < 0 || target >= kLanes) return std::nullopt;
        const int steps = Step(m_Speed * m_Runner.laneChangeSeconds);
        const float start = Z(state.step);
        const float height = Feet(state.lane, start, state.raised);
        for (int i = 1; i <= steps; ++i) {
            const float z = Z(state.step + i);
            const Floor* own = state.raised ? m_Course.FloorAt(state.lane, z) : nullptr;
            const float feet = own ? own->HeightAt(z) : (state.raised ? 0 : height);
            if (!Clear(state.lane, z, feet, false) || !Clear(target, z, feet, false)) return std::nullopt;
        }
        const float end = Z(state.step + steps);
        return State{target, state.step + steps, Raised(target, end, false, state.raised ? height : 0)};
    }

    const Course& m_Course;
    const Runner& m_Runner;
    float m_Speed;
    std::vector<glm::vec2> m_Arc;
};

/// A lane-item layer as authored: its name, its configurations' speed bands and its objects.
struct Layer {
    std::string name;
    std::vector<std::tuple<std::string, float, float>> configurations;
    std::vector<Placed> objects;
    uint32_t categories = 0;
};

std::vector<Layer> ReadLaneLayers() {
    std::vector<Layer> layers;
    const fs::path content = ContentFolder();
    const fs::path folder = content / "Track/Core/Layers/Lane";
    if (!fs::is_directory(folder)) return layers;
    std::vector<fs::path> files;
    // The tutorial's lessons, in their own folder, respawn the runner instead of ending the run.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(".layer.yaml")) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const Json root = ReadYaml(file)["objects"].At(0);
        Layer layer;
        layer.name = file.filename().string();
        const Json& data = root["components"]["TrackLayer"];
        layer.categories = static_cast<uint32_t>(data["categoryFlags"].AsInt());
        for (const Json& config : data["configurations"].AsArray()) {
            layer.configurations.emplace_back(config["name"].AsString(), Number(config["minSpeed"]),
                                              Number(config["maxSpeed"]));
        }
        layer.objects = ReadObjects(root, content);
        layers.push_back(std::move(layer));
    }
    return layers;
}

class LaneLayerContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (ContentFolder().empty()) GTEST_SKIP() << "RR_SOURCE_DIR is not set";
        layers = ReadLaneLayers();
        runner = ReadRunner(world.Make<game::VrokController>("Player"));
    }

    test::TestWorld world;
    std::vector<Layer> layers;
    Runner runner;
};

TEST_F(LaneLayerContent, ThereAreEnoughLayersAndTheirSpeedsCoverThePlayers) {
    int ordinary = 0;
    for (const Layer& layer : layers) {
        if ((layer.categories & (8u | 0x10000u | 0x80000u)) == 0) ++ordinary;
        // Every speed the player runs at has a configuration.
        for (float speed = runner.minSpeed; speed <= runner.maxSpeed; speed += 0.5f) {
            EXPECT_TRUE(std::ranges::any_of(
                layer.configurations,
                [speed](const auto& config) { return std::get<1>(config) <= speed && speed <= std::get<2>(config); }))
                << layer.name << " has nothing for " << speed << " m/s";
        }
    }
    EXPECT_GE(ordinary, 30);
}

TEST_F(LaneLayerContent, EveryKindOfTrackObjectIsPlaced) {
    std::set<std::string> kinds;
    for (const Layer& layer : layers) {
        for (const Placed& item : layer.objects) kinds.insert(item.type);
    }
    for (const char* kind :
         {"TrackObjectData", "BreakableObjectData", "GrindObjectData", "TriggerObjectData", "RespawnTriggerData",
          "DeformableObjData", "LaneWalkerDataV2", "TrainDataV2", "SidePopperData", "PickupPathData", "JumpPathData",
          "PlaceholderPickupData", "ScatterSplineData"}) {
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    }
}

TEST_F(LaneLayerContent, EveryConfigurationCanBeSurvivedFromEveryLaneAtEverySpeedItIsOfferedFor) {
    ASSERT_FALSE(layers.empty());
    Templates templates(ContentFolder());
    std::vector<std::string> unfair;
    for (const Layer& layer : layers) {
        for (size_t config = 0; config < layer.configurations.size(); ++config) {
            const auto& [name, minSpeed, maxSpeed] = layer.configurations[config];
            const Course course = BuildCourse(layer.objects, static_cast<int>(config), templates, runner);
            for (const std::string& fault : course.faults) ADD_FAILURE() << layer.name << ": " << fault;
            for (const auto& lane : course.blocks) {
                for (const Block& block : lane) {
                    EXPECT_TRUE(block.z0 >= kLead && block.z1 <= kPieceLength)
                        << layer.name << " " << name << ": a box from " << block.z0 << " to " << block.z1
                        << " m leaves the piece's clear ends";
                }
            }
            const float low = std::max(minSpeed, runner.minSpeed);
            const float high = std::min(maxSpeed, runner.maxSpeed);
            std::vector<float> speeds;
            for (float speed = low; speed < high; speed += 1) speeds.push_back(speed);
            speeds.push_back(high);
            for (int lane = 0; lane < kLanes; ++lane) {
                std::string failing;
                for (const float speed : speeds) {
                    if (!Search(course, runner, speed).Survives(lane)) failing += fmt::format(" {:g}", speed);
                }
                if (!failing.empty()) {
                    unfair.push_back(fmt::format("{} {} from lane {} at{} m/s", layer.name, name, lane, failing));
                }
            }
        }
    }
    std::string all;
    for (const std::string& line : unfair) all += "\n  " + line;
    EXPECT_TRUE(unfair.empty()) << unfair.size() << " ways in cannot be survived:" << all;
}

TEST_F(LaneLayerContent, CoinLinesNeverRunThroughAWall) {
    Templates templates(ContentFolder());
    for (const Layer& layer : layers) {
        for (size_t config = 0; config < layer.configurations.size(); ++config) {
            const Course course = BuildCourse(layer.objects, static_cast<int>(config), templates, runner);
            for (const Placed& item : layer.objects) {
                if (item.type != "PickupPathData" || (ActiveConfigs(item) & (1u << config)) == 0) continue;
                if (item.fields.Contains("splineOffsetCurveX") || item.fields["skyPickup"].AsBool()) continue;
                const int lane = static_cast<int>(std::lround(item.position.x / runner.laneWidth)) + 1;
                const float length = Number(item.fields["zoneLength"], 10);
                // A coin line on a roof runs above the carriage's body; one on the ground must not meet a wall.
                const float above = item.position.y;
                EXPECT_FALSE(course.HitsWall(lane, item.position.z, item.position.z + length, above + runner.duckingTop,
                                             above + kJumpClearance))
                    << layer.name << " " << std::get<0>(layer.configurations[config]) << ": coins at z "
                    << item.position.z << " in lane " << lane;
            }
        }
    }
}

TEST_F(LaneLayerContent, ADuckBarStopsAStandingRunnerAndLetsADuckingOneThrough) {
    Templates templates(ContentFolder());
    // The bar itself: the gantry's other boxes are the duck view's triggers, which hurt no one.
    std::vector<Templates::Box> boxes;
    std::ranges::copy_if(templates.Boxes("Templates/Obstacles/BarrierHigh.collision.template"),
                         std::back_inserter(boxes), [](const Templates::Box& box) {
                             return std::ranges::find(kObstacleLayers, box.layer) != std::end(kObstacleLayers);
                         });
    ASSERT_EQ(boxes.size(), 1u);
    const float bottom = boxes[0].position.y - boxes[0].size.y / 2;
    EXPECT_LT(bottom, runner.standingTop) << "a standing runner runs under the bar";
    EXPECT_GT(bottom, runner.duckingTop) << "a ducking runner hits the bar";
}

TEST_F(LaneLayerContent, EverySlotCandidateNamesARationedKind) {
    // The game's rationed kinds, by model path: definitions flagged for rationing that carry a record.
    std::set<std::string> rationed;
    const Json scene = ReadYaml(ContentFolder() / "Scenes/Game.yaml");
    for (const Json& root : scene["objects"].AsArray()) {
        const Json* manager = root.Find("components") ? root["components"].Find("PickupManager") : nullptr;
        if (!manager) continue;
        for (const Json& pickup : (*manager)["m_Pickups"].AsArray()) {
            const Json* record = pickup.Find("m_PlaceholderPickupData");
            if (record && (pickup["m_Flags"].AsInt() & 1) != 0) rationed.insert((*record)["modelPath"].AsString());
        }
    }
    int slots = 0;
    for (const Layer& layer : layers) {
        for (const Placed& item : layer.objects) {
            if (item.type != "PlaceholderPickupData") continue;
            ++slots;
            for (const Json& candidate : item.fields["validPickupModels"].AsArray()) {
                EXPECT_TRUE(rationed.contains(candidate.AsString()))
                    << layer.name << ": " << candidate.AsString() << " is shown by no rationed kind";
            }
        }
    }
    EXPECT_GT(slots, 0);
}

}  // namespace

namespace {

/// Hand-made courses that show what the search allows: boxes across the given lanes, and who gets through.
TEST_F(LaneLayerContent, TheSearchPassesWhatCanBeJumpedOrDuckedAndStopsAtWallsAndLateChoices) {
    struct Row {
        std::vector<int> lanes;
        Block box;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        float speed;
        std::array<bool, kLanes> survives;
    };
    const Block wall{40, 41, 0, 4.2f};
    const Case cases[] = {
        {"a wall across the road", {{{0, 1, 2}, wall}}, 20, {false, false, false}},
        {"a barrier across the road is jumped", {{{0, 1, 2}, {40, 40.5f, 0, 1.2f}}}, 30, {true, true, true}},
        {"a low gantry across the road is ducked", {{{0, 1, 2}, {40, 40.5f, 0.8f, 4.5f}}}, 30, {true, true, true}},
        {"two walled lanes early: no time to cross two lanes", {{{0, 1}, {14, 15, 0, 4.2f}}}, 16, {false, true, true}},
        {"a wall where a jump over a barrier comes down",
         {{{0, 1, 2}, {40, 40.5f, 0, 1.2f}}, {{0, 1, 2}, {55, 56, 0, 4.2f}}},
         30,
         {false, false, false}},
    };
    for (const Case& c : cases) {
        Course course;
        for (const Row& row : c.rows) {
            for (int lane : row.lanes) course.blocks[static_cast<size_t>(lane)].push_back(row.box);
        }
        Search search(course, runner, c.speed);
        for (int lane = 0; lane < kLanes; ++lane) {
            EXPECT_EQ(search.Survives(lane), c.survives[static_cast<size_t>(lane)]) << c.what << ", lane " << lane;
        }
    }
}

}  // namespace
