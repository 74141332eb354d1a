#include "core/username/NaughtyListHelper.h"

#include <filesystem>
#include <fstream>

#include "core/CoreTest.h"
#include "core/save/User.h"
#include "core/username/UsernameEntryPage.h"

namespace {

using game::NaughtyListHelper;
using game::UsernameEntryPage;

using NaughtyListHelperTest = test::CoreTest;

NaughtyListHelper& Loaded(test::TestWorld& world, std::string_view text) {
    auto& helper = world.Make<NaughtyListHelper>("Naughty");
    helper._ProcessNaughtyList(text);
    return helper;
}

TEST_F(NaughtyListHelperTest, WordsMatchWholeOrAsSpaceSeparatedWords) {
    NaughtyListHelper& helper = Loaded(world, "bad\nvery rude\n");
    for (const char* name : {"Bad", "  bad  ", "a BAD name", "very  Bad"}) {
        EXPECT_EQ(helper.CheckForNaughtyWords(name), "bad") << name;
    }
    EXPECT_EQ(helper.CheckForNaughtyWords("Very Rude"), "very rude");
    for (const char* name : {"badge", "very rude man", "   ", ""}) {
        EXPECT_FALSE(helper.IsOnNaughtyList(name)) << '"' << name << '"';
    }
    EXPECT_EQ(helper.m_NaughtyList->size(), 3u) << "a final line feed adds an empty entry";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Naughty List reads 3 bad words longfrom (bad) to ()."));
}

TEST_F(NaughtyListHelperTest, EitherLineEndingGivesTheSameEntries) {
    const std::vector<std::string> unix = *Loaded(world, "one\ntwo").m_NaughtyList;
    EXPECT_EQ(*Loaded(world, "one\r\ntwo").m_NaughtyList, unix);
}

TEST(NaughtyListLoadingTest, LoadsFromTheStreamingFolderAFrameLaterOrThrowsWithoutIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("rr-naughty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / NaughtyListHelper::kListFile) << "bad\r\nworse\r\n";
    {
        test::TestWorld::Options options;
        options.contentFolder = folder.string();
        test::TestWorld content(options);
        auto& helper = content.Make<NaughtyListHelper>("Naughty");
        EXPECT_THROW(helper.CheckForNaughtyWords("bad"), std::logic_error);
        content.Step(2);
        EXPECT_TRUE(helper.IsOnNaughtyList("worse"));
    }
    std::filesystem::remove_all(folder);
}

TEST(NaughtyListLoadingTest, AMissingFileIsLoggedAndEveryCheckThrows) {
    test::TestWorld::Options options;
    options.contentFolder = "/nonexistent-rr-content";
    test::TestWorld empty(options);
    auto& helper = empty.Make<NaughtyListHelper>("Naughty");
    empty.Step(2);
    EXPECT_TRUE(empty.Log().Contains(engine::LogLevel::Error, "Error reading naughty list: "));
    try {
        helper.CheckForNaughtyWords("anyone");
        ADD_FAILURE() << "checked without a list";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "NaughtyList does not exist, something has gone terribly wrong here.");
    }
}

class UsernameEntryPageTest : public test::CoreTest {
protected:
    UsernameEntryPageTest() {
        world.Make<game::User>("User");
        Loaded(world, "bad");
        m_Page.ShowMenu([this](bool accepted) { m_Answers.push_back(accepted); });
    }

    UsernameEntryPage& m_Page = world.Make<UsernameEntryPage>("EnterName");
    std::vector<bool> m_Answers;
};

TEST_F(UsernameEntryPageTest, TheFilterTakesWordCharactersAndSpacesOnly) {
    for (const char32_t c : {U'a', U'é', U'7', U'_', U' ', U'ж', U'名'})
        EXPECT_EQ(UsernameEntryPage::_OnValidate("", 0, c), c);
    for (const char32_t c : {U'!', U'@', U'.', U'-'}) EXPECT_EQ(UsernameEntryPage::_OnValidate("", 0, c), U'\0');
}

TEST_F(UsernameEntryPageTest, ABannedNameIsRefusedAndTheRestSent) {
    m_Page.m_NameText = "so bad";
    m_Page.EnterPressed();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Naughty check result: bad"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Bad words are bad."));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Sending rename request"));

    m_Page.m_NameText = "Runner";
    m_Page.EnterPressed();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Sending rename request"));
}

TEST_F(UsernameEntryPageTest, RepliesStoreTheNameOrKeepThePageOpen) {
    m_Page.m_NameText = "Runner";
    m_Page.EnterPressed();
    m_Page._OnRenameReply({false, true, ": taken"});
    EXPECT_FALSE(UsernameEntryPage::Username());
    EXPECT_TRUE(m_Answers.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[Tamnet]Error associating username with account: taken"));

    m_Page._OnRenameReply({false, false, ": offline"});
    EXPECT_EQ(m_Answers, std::vector<bool>{false});

    m_Page._OnRenameReply({true, false, ""});
    EXPECT_EQ(UsernameEntryPage::Username(), "Runner");
    EXPECT_EQ(m_Answers, (std::vector<bool>{false, true}));

    EXPECT_FALSE(UsernameEntryPage::HasRenamedBefore());
    UsernameEntryPage::HasRenamedBefore(true);
    EXPECT_TRUE(UsernameEntryPage::HasRenamedBefore());
}

TEST_F(UsernameEntryPageTest, LosingFocusPutsTheCursorBeforeTheLastCharacter) {
    m_Page.m_InputText = "Zoë";
    m_Page.Deselected();
    EXPECT_EQ(m_Page.m_CaretPosition, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Deselected, setting carret location 2"));
}

}  // namespace
