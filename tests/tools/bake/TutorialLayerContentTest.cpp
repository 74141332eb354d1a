// The first run's lessons as authored: a crash in a lesson puts the runner back at its respawn point, so that point
// lies before the lesson's sign, and he reads the lesson again on his way back to the obstacles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "bake/Yaml.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

// The name serves the failure messages only; the checks compare `along`.
struct LessonObject {
    std::string name;
    float along = 0;  ///< metres into the piece
};

// The lists are filled independently, so an object with several of the components looked for
// stands in several lists.
struct LessonLayout {
    std::vector<LessonObject> respawns;
    std::vector<LessonObject> signs;
    std::vector<LessonObject> obstacles;
};

// Reads the third coordinate of the object's own position, without adding those of its parents. A
// position that is missing or does not have three entries counts as 0, the start of the piece.
float AlongPiece(const Json& object) {
    const Json* position = object.Find("position");
    return position && position->IsArray() && position->Size() == 3 ? static_cast<float>(position->At(2).AsDouble())
                                                                    : 0.0f;
}

// Walks the tree depth first and adds to `lesson`, so one layout gathers the objects of every
// level.
void CollectLessonObjects(const Json& objects, LessonLayout& lesson) {
    if (!objects.IsArray()) return;
    for (const Json& object : objects.AsArray()) {
        const Json* name = object.Find("name");
        const LessonObject placed{name && name->IsString() ? name->AsString() : std::string(), AlongPiece(object)};
        if (const Json* components = object.Find("components"); components && components->IsObject()) {
            if (components->Find("RespawnTriggerData")) lesson.respawns.push_back(placed);
            if (const Json* trigger = components->Find("TriggerObjectData")) {
                const Json* tag = trigger->Find("tag");
                // Other triggers may stand in a lesson; the tag is what makes one a sign.
                if (tag && tag->IsString() && tag->AsString() == "Trigger_Tutorial") lesson.signs.push_back(placed);
            }
            if (components->Find("TrackObjectData")) lesson.obstacles.push_back(placed);
        }
        // Done outside the components check, so that a plain grouping object still has its
        // children searched.
        if (const Json* children = object.Find("children")) CollectLessonObjects(*children, lesson);
    }
}

TEST(TutorialLayerContent, EveryLessonPutsACrashedRunnerBackBeforeItsSign) {
    const char* source = std::getenv("RR_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "no source tree";
    const fs::path folder = fs::path(source) / "content/Track/Core/Layers/Lane/Tutorial";
    ASSERT_TRUE(fs::is_directory(folder));
    int lessons = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The extension is what follows the last dot, so a name such as "A.layer.yaml" passes.
        if (entry.path().extension() != ".yaml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const Json layer = bake::Yaml::ToJson(bake::Yaml::Parse(text, entry.path().string()), entry.path().string());
        LessonLayout lesson;
        CollectLessonObjects(layer["objects"], lesson);
        // Without these two checks the loops below would have nothing to compare and a lesson with
        // no sign would pass.
        ASSERT_FALSE(lesson.signs.empty()) << "every lesson has its sign";
        ASSERT_FALSE(lesson.respawns.empty()) << "and its respawn point";
        for (const LessonObject& sign : lesson.signs) {
            for (const LessonObject& respawn : lesson.respawns) {
                // Strict on purpose of the rule: with a sign at 20, a respawn point at 20 fails
                // and one at 19 passes. Every pair is compared.
                EXPECT_LT(respawn.along, sign.along) << respawn.name << " lies past " << sign.name;
            }
            for (const LessonObject& obstacle : lesson.obstacles) {
                EXPECT_GT(obstacle.along, sign.along) << obstacle.name << " comes before the lesson that teaches it";
            }
        }
        ++lessons;
    }
    // Catches a folder that lost its lessons, which the loop alone would pass; adding a lesson
    // means raising this number.
    EXPECT_EQ(lessons, 5);
}

}  // namespace
