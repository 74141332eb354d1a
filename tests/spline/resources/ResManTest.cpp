/*
 * Exercises the theme resource manager against a small content folder on disk. ThemeFolder writes
 * the indexes and files, the fixture loads both indexes, and its tests then ask for paths by theme
 * or by a context, which lists its strongest theme last. A path has to be in a theme's index
 * before it is loaded from there. The tests pin down which failures throw, which are logged and
 * which just answer false or empty. Index parsing, path names, contexts and attribute text are
 * tested without the fixture.
 */
#include "spline/resources/ResMan.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "core/CoreTest.h"
#include "engine/resources/Resource.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "spline/resources/ResManAsset.h"

namespace {

using game::ResourceMan::Context;
using game::ResourceMan::ResMan;
using game::ResourceMan::ThemeData;
using game::ResourceMan::ThemeView;

/// A content folder with two themes as the baker writes them: each folder holds its files and an "index".
class ThemeFolder {
public:
    // The process id keeps parallel processes out of each other's folder; within one process the
    // folder is removed before the next test writes it again.
    ThemeFolder() : m_Root(std::filesystem::temp_directory_path() / fmt::format("rr-themes-{}", ::getpid())) {
        Write("Core/index", "3\nModels/Rock.json\nModels/Coin.json\r\nText/Note.txt");
        Write("Core/Models/Rock.json", Template("Rock"));
        Write("Core/Models/Coin.json", Template("Coin"));
        Write("Core/Text/Note.txt", "core");
        // Lamp.json is listed here but never written, which gives the tests a path that is in the
        // index and absent on disk.
        Write("Night/index", "2\r\nModels/Rock.json\rModels/Lamp.json\n");
        Write("Night/Models/Rock.json", Template("NightRock"));
    }
    ~ThemeFolder() { std::filesystem::remove_all(m_Root); }

    std::string Path() const { return m_Root.string(); }

private:
    static std::string Template(std::string_view name) {
        return fmt::format(R"({{"objects": [{{"name": "{}"}}]}})", name);
    }
    void Write(const std::string& relative, std::string_view text) {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path m_Root;
};

// The text takes each theme in order followed by a semicolon, so Core and Night give
// "Core;Night;". The hashes come last because they are derived from that text.
Context MakeContext(std::vector<std::string> themes) {
    Context context;
    context.themeOrder = std::move(themes);
    for (const std::string& theme : context.themeOrder) context.toString += theme + ";";
    context.CreateHashes();
    return context;
}

class ResManTest : public ::testing::Test {
protected:
    ResManTest() {
        m_Manager.LoadThemeIndex("Core");
        m_Manager.LoadThemeIndex("Night");
    }

    // The order of these members matters: the world needs the folder's path when it is built, and
    // the log is taken from the world. Destruction runs backwards, so the folder is removed last.
    ThemeFolder m_Folder;
    test::TestWorld m_World{test::TestWorld::Options{.contentFolder = m_Folder.Path()}};
    CapturedLog& m_Log = m_World.Log();
    ResMan m_Manager{false};
};

TEST_F(ResManTest, ReadsIndexesWithAnyLineEnd) {
    EXPECT_EQ(m_Manager.GetListOfLoadedThemes(), (std::vector<std::string>{"Core", "Night"}));
    std::vector<std::string> files;
    ASSERT_TRUE(m_Manager.TryGetLoadedThemeFiles("Night", files));
    EXPECT_EQ(files, (std::vector<std::string>{"Models/Rock.json", "Models/Lamp.json"}));
    ASSERT_TRUE(m_Manager.TryGetLoadedThemeFiles("Core", files));
    EXPECT_EQ(files.size(), 3u);
    EXPECT_FALSE(m_Manager.TryGetLoadedThemeFiles("Day", files));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Log, "[ResMan] Initialised"));
}

// Night stands last and so wins for Rock.json. Coin.json is not in its index, so the search falls
// back to Core.
TEST_F(ResManTest, TheStrongestThemeThatListsAPathLoadsIt) {
    const Context context = MakeContext({"Core", "Night"});
    engine::Ref<engine::SceneObject> rock;
    ASSERT_TRUE(m_Manager.TryLoadObjectWithContext<engine::SceneObject>(context, "Models/Rock.json", rock));
    EXPECT_EQ(rock->GetName(), "NightRock");
    EXPECT_EQ(m_Manager.LoadObjectWithContext<engine::SceneObject>(context, "Models/Coin.json")->GetName(), "Coin");
    EXPECT_EQ(m_Manager.LoadObjectWithTheme<engine::TextAsset>("Core", "Text/Note.txt")->Text(), "core");
    EXPECT_EQ(m_Manager.contextStackCount(), 0u) << "the one-off context is popped";

    engine::Ref<engine::SceneObject> none;
    EXPECT_FALSE(m_Manager.TryLoadObjectWithContext<engine::SceneObject>(context, "Models/Cone.json", none));
    EXPECT_FALSE(none);
    EXPECT_FALSE(m_Manager.TryLoadObjectWithTheme<engine::SceneObject>("Day", "Models/Rock.json", none))
        << "a theme not loaded answers false quietly";
    EXPECT_FALSE(m_Manager.TryLoadObjectWithTheme<engine::SceneObject>("Core", "", none));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ResManTest, ContextStackMustBeUsedInPairs) {
    EXPECT_THROW(m_Manager.LoadObject<engine::SceneObject>("Models/Rock.json"), std::logic_error);
    EXPECT_THROW(m_Manager.currentContext(), std::logic_error);
    EXPECT_THROW(m_Manager.PopThemeContext(), std::logic_error);
    const Context context = MakeContext({"Core"});
    m_Manager.PushThemeContext(context);
    // The stack refers to the caller's own object and holds no copy, so a context has to outlive
    // the time it is pushed.
    EXPECT_EQ(&m_Manager.currentContext(), &context) << "held by identity";
    EXPECT_EQ(m_Manager.LoadObject<engine::SceneObject>("Models/Rock.json")->GetName(), "Rock");
    m_Manager.PopThemeContext();
    EXPECT_THROW(m_Manager.LoadObjectWithContext<engine::SceneObject>(context, "/Models/Rock.json"),
                 std::invalid_argument);
    EXPECT_EQ(m_Manager.contextStackCount(), 0u) << "popped although the load threw";
}

// An unlisted path merely yields an empty result, but a listed one that cannot be loaded throws,
// because the index promised it.
TEST_F(ResManTest, ListedButMissingAndSlashedPathsThrow) {
    try {
        m_Manager.LoadObjectWithTheme<engine::SceneObject>("Night", "Models/Lamp.json");
        FAIL() << "listed but absent";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Asset was in ResMan file list, but returned null when loaded:Models/Lamp.json in theme:Night. "
                     "Possibly expected type:SceneObject does not exist on object");
    }
    try {
        m_Manager.LoadObjectWithTheme<engine::SceneObject>("Core", "/Models/Rock.json");
        FAIL() << "a leading slash";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Res man paths cannot start with '/' as it takes too long to sort. Strip folder slashes earlier. "
                     "Path: /Models/Rock.json");
    }
}

// Themes are asked from last to first, and the index alone decides: Lamp.json counts as present
// although no such file exists. Note.txt is not in Night, so the search reaches Bridge, logs one
// error and goes on to Core.
TEST_F(ResManTest, HasFileSearchesTheContextAndLogsThemesNotLoaded) {
    const Context context = MakeContext({"Core", "Bridge", "Night"});
    EXPECT_TRUE(m_Manager.HasFile(context, "Models/Lamp.json"));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0) << "Night answers before Bridge is reached";
    EXPECT_TRUE(m_Manager.HasFile(context, "Text/Note.txt"));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "[ResMan] Theme is not loaded: Bridge"));
    EXPECT_FALSE(m_Manager.HasFile(context, "Models/Cone.json"));
    EXPECT_FALSE(m_Manager.HasFile(Context{}, "Models/Rock.json"));

    EXPECT_TRUE(m_Manager.HasFile("Core", "Models/Coin.json"));
    EXPECT_FALSE(m_Manager.HasFile("Night", "Models/Coin.json"));
    try {
        // Asking for one theme by name is stricter than searching a context: a theme that is not
        // loaded throws here instead of being logged and passed over.
        m_Manager.HasFile("Bridge", "Models/Coin.json");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "[ResMan] Theme: Bridge has not been loaded when checking for file at path: Models/Coin.json");
    }
}

TEST_F(ResManTest, ThemesLoadOnceAndAMissingIndexLeavesAnEmptyTheme) {
    try {
        m_Manager.LoadThemeIndex("Core");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "[ResMan] ThemeData already loaded for theme: Core");
    }
    // Day is registered even though its index is missing, so later questions about it answer false
    // or empty, where HasFile would throw for a theme that was never loaded.
    m_Manager.LoadThemeIndex("Day");
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "[ResMan] Theme not found:Day at:Day/index"));
    EXPECT_FALSE(m_Manager.HasFile("Day", "Models/Rock.json"));
    EXPECT_FALSE(m_Manager.LoadObjectWithTheme<engine::SceneObject>("Day", "Models/Rock.json"));

    // The bundle's first value is the name used in messages and its second the folder to read
    // from, so Packed serves Night's files under a theme name of its own.
    game::ResourceMan::AssetBundle bundle{"night-pack", "Night"};
    m_Manager.LoadThemeIndex("Packed", &bundle);
    EXPECT_EQ(m_Manager.LoadObjectWithTheme<engine::SceneObject>("Packed", "Models/Rock.json")->GetName(), "NightRock");
    game::ResourceMan::AssetBundle empty{"empty-pack", "Nowhere"};
    m_Manager.LoadThemeIndex("Lost", &empty);
    EXPECT_TRUE(
        m_Log.Contains(engine::LogLevel::Error, "[ResMan] Theme index Lost not found in assetbundle: empty-pack"));
}

// The inner block destroys the first world before the next one is made. The instance is reached
// through static calls, so one that outlived its world would leak into later tests.
TEST(ResManInstance, IsForgottenWithTheWorld) {
    {
        test::TestWorld world;
        EXPECT_FALSE(ResMan::hasInstance());
        ResMan::Instance(std::make_shared<ResMan>(false));
        EXPECT_TRUE(ResMan::hasInstance());
        EXPECT_TRUE(ResMan::Instance()->initialisedByGame());
    }
    test::TestWorld next;
    EXPECT_FALSE(ResMan::hasInstance());
}

// The count has to be a whole number of at least 0, but it does not limit the list: 3 followed by
// four lines gives four files. A line break at the end adds no entry, while an empty line before
// another does.
TEST(ThemeIndexParse, CountOnlySizesAndLinesAreKeptAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"3\na\nb\nc\nd", {"a", "b", "c", "d"}},
        {" 2 \n\nb\n", {"", "b"}},
        {"1\r\n a \r\n", {" a "}},
        {"0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ThemeData data;
        data.LoadFromString(c.text);
        EXPECT_EQ(data.files, c.files);
    }
    for (const char* bad : {"", "x\na", "-1\na", "2a\nb"}) {
        ThemeData data;
        EXPECT_THROW(data.LoadFromString(bad), std::invalid_argument) << bad;
    }
    // Parsing accepts a repeated path; it is the manager that refuses it when the theme is loaded.
    ThemeData twice;
    twice.LoadFromString("2\na\na");
    ResMan manager(false, false);
    EXPECT_THROW(manager.LoadThemeFromData("Twice", twice), std::invalid_argument);
}

// Only the last dot after the last slash starts an extension: Rock.0.json keeps its .0, and the
// dot in Models.v2 is left alone.
TEST(ResManNames, ExtensionsAndFileNames) {
    struct Case {
        const char* path;
        const char* extensionless;
        const char* pretty;
    };
    const Case cases[] = {
        {"Models/Rock.0.json", "Models/Rock.0", "Rock.0"},
        {"Models.v2/Rock", "Models.v2/Rock", "Rock"},
        {"Rock", "Rock", "Rock"},
        {"Rock.json", "Rock", "Rock"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThemeView::ExtensionlessPath(c.path), c.extensionless);
        EXPECT_EQ(ResMan::PrettyAssetName(c.path), c.pretty);
    }
}

// Contexts built separately are equal when their text is. Indexes are signed, so -1 is caught as
// well as 2, the first past the end of two themes.
TEST(ResManContext, EqualityIsByTextAndIndexingIsChecked) {
    const Context a = MakeContext({"Core", "Day"});
    Context b = MakeContext({"Core", "Day"});
    const Context c = MakeContext({"Core", "Night"});
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.toStringHash, Context::Hash(a.toString));
    EXPECT_EQ(a.Item(1), "Day");
    EXPECT_THROW(a.Item(2), std::out_of_range);
    EXPECT_THROW(a.Item(-1), std::out_of_range);
    EXPECT_EQ(Context{}.count(), 0);
}

// The include list is joined with a comma and a space, while the absent exclude list leaves its
// label with nothing after it.
TEST(ResManAssetText, JoinsTheListsThatArePresent) {
    game::ResourceMan::ResManAsset attribute{"Models/", ".json", std::vector<std::string>{"Core", "Day"}, std::nullopt};
    EXPECT_EQ(attribute.ToString(), "{prefix: Models/ suffix: .json includeThemes: Core, Day excludeThemes: }");
}

}  // namespace
