/*
 * Checks the banned-word filter and the page that uses it to accept a player's name. The helper
 * splits a text into entries, one per line, a few frames after its creation, and until then a
 * check throws. The page filters characters as they are typed, asks the helper when Enter is
 * pressed, and sends a name to the backend only if no banned word is found. The reply then decides
 * whether the name is kept, the page stays open or failure is reported through the callback given
 * to ShowMenu.
 */
#include "core/username/NaughtyListHelper.h"

#include <filesystem>
#include <fstream>

#include "backend/BackendWorld.h"
#include "core/CoreTest.h"
#include "core/save/User.h"
#include "core/username/UsernameEntryPage.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextInput.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::NaughtyListHelper;
using game::UsernameEntryPage;

using NaughtyListHelperTest = test::CoreTest;

// Hands the text to the helper directly, so a test needs neither a file nor a frame to load it.
NaughtyListHelper& Loaded(test::TestWorld& world, std::string_view text) {
    auto& helper = world.Make<NaughtyListHelper>("Naughty");
    helper._ProcessNaughtyList(text);
    return helper;
}

TEST_F(NaughtyListHelperTest, WordsMatchWholeOrAsSpaceSeparatedWords) {
    NaughtyListHelper& helper = Loaded(world, "bad\nvery rude\n");
    // Case and outer blanks do not count, and one banned word among others is enough. The answer
    // is the entry as it stands in the list, not as typed.
    for (const char* name : {"Bad", "  bad  ", "a BAD name", "very  Bad"}) {
        EXPECT_EQ(helper.CheckForNaughtyWords(name), "bad") << name;
    }
    EXPECT_EQ(helper.CheckForNaughtyWords("Very Rude"), "very rude");
    // "badge" contains a banned word but is not one, and "very rude man" splits into three words
    // of which none is an entry. The blank names must not match the list's own empty entry.
    for (const char* name : {"badge", "very rude man", "   ", ""}) {
        EXPECT_FALSE(helper.IsOnNaughtyList(name)) << '"' << name << '"';
    }
    EXPECT_EQ(helper.m_NaughtyList->size(), 3u) << "a final line feed adds an empty entry";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Naughty List reads 3 bad words longfrom (bad) to ()."));
}

TEST_F(NaughtyListHelperTest, EitherLineEndingGivesTheSameEntries) {
    const std::vector<std::string> unix = *Loaded(world, "one\ntwo").m_NaughtyList;
    // A carriage return left on the entry would give "one" an extra character, and a typed name
    // would no longer match it.
    EXPECT_EQ(*Loaded(world, "one\r\ntwo").m_NaughtyList, unix);
}

TEST(NaughtyListLoadingTest, LoadsFromTheStreamingFolderAFrameLaterOrThrowsWithoutIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("rr-naughty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / NaughtyListHelper::kListFile) << "bad\r\nworse\r\n";
    {
        test::TestWorld::Options options;
        options.contentFolder = folder.string();
        // This world lives in the inner scope, so it is gone before its content folder is removed.
        test::TestWorld content(options);
        auto& helper = content.Make<NaughtyListHelper>("Naughty");
        // The list is not there in the frame of creation. A check made too early throws, so it
        // cannot be taken for a pass.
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
    // EXPECT_THROW would check only the type, and the message matters here too. The failure line
    // is reached only if the check returns.
    try {
        helper.CheckForNaughtyWords("anyone");
        ADD_FAILURE() << "checked without a list";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "NaughtyList does not exist, something has gone terribly wrong here.");
    }
}

/// The page with its widgets, on the backend client over the scripted transport.
class UsernameEntryPageTest : public ::testing::Test {
protected:
    UsernameEntryPageTest() {
        b.monitor->SetEnabled(false);  // the link's polls stay out of the exchanges
        NaughtyListHelper& helper = b.world.Make<NaughtyListHelper>("Naughty");
        Ref<SceneObject> object = SceneObject::Create("EnterName");
        // The object stays inactive until the widgets and sounds are set, so the page does not
        // become active half wired.
        object->SetActive(false);
        m_Page = object->AddComponent<UsernameEntryPage>().Get();
        m_Page->m_InputText = object->AddComponent<engine::TextInput>();
        m_Page->m_NameLabel = SceneObject::Create("Typed", Ref<SceneObject>(object))->AddComponent<engine::Label>();
        m_Page->m_InputText->SetLabel(m_Page->m_NameLabel);
        m_Page->m_ConfirmButtonSound = object->AddComponent<engine::ButtonSound>();
        m_Page->m_ConfirmSound = "Sounds/Confirm.yaml";
        m_Page->m_GemSound = "Sounds/Gem.yaml";
        object->SetActive(true);
        // These frames let the helper finish its own loading, so that it cannot replace the list
        // set on the next line.
        b.world.Step(2);
        helper._ProcessNaughtyList("bad");  // in place of the shipped list
        // Answers are collected in order; an empty list means that the page has not reported yet.
        m_Page->ShowMenu([this](bool accepted) { m_Answers.push_back(accepted); });
    }

    // Insert passes through the page's character filter, so the field may end up with less than
    // the given text.
    void Type(std::string_view text) {
        m_Page->m_InputText->SetSelected(true);
        m_Page->m_InputText->Insert(text);
        m_Page->m_InputText->SetSelected(false);
    }
    // The field is cleared first because typing adds to it. The reply is set up before Enter is
    // pressed, and the ten frames let the exchange finish.
    void Send(std::string_view name, const std::string& reply) {
        m_Page->m_InputText->SetValue("");
        Type(name);
        b.Answer({reply});
        m_Page->EnterPressed();
        b.world.Step(10);
    }
    bool Logged(std::string_view text) const { return b.world.Log().Contains(engine::LogLevel::Log, text); }

    test::BackendWorld b;
    UsernameEntryPage* m_Page = nullptr;
    std::vector<bool> m_Answers;
};

// The class name in a reply selects its kind. The page treats the three kinds differently: a
// success, a taken name and any other error.
const std::string kAccepted = R"({"$classname": "TamNetClient.NonSocialNetwork.SignIn.ConnectNonSocialResponse"})";
const std::string kTaken =
    R"({"$classname": "TamNetClient.NonSocialNetwork.SignIn.UserNameAlreadyExists", "message": ": taken"})";
const std::string kBroken = R"({"$classname": "TamNetClient.TamNetError", "message": ": offline"})";

TEST_F(UsernameEntryPageTest, TheFilterTakesWordCharactersAndSpacesOnly) {
    // Letters of several scripts, digits, the underscore and the blank come back unchanged. A
    // refused character comes back as zero and is left out, so "Zoë!@ 7" becomes "Zoë 7".
    for (const char32_t c : {U'a', U'é', U'7', U'_', U' ', U'ж', U'名'})
        EXPECT_EQ(UsernameEntryPage::_OnValidate("", 0, c), c);
    for (const char32_t c : {U'!', U'@', U'.', U'-'}) EXPECT_EQ(UsernameEntryPage::_OnValidate("", 0, c), U'\0');
    Type("Zoë!@ 7");
    EXPECT_EQ(m_Page->m_InputText->GetValue(), "Zoë 7") << "the input uses the filter";
}

TEST_F(UsernameEntryPageTest, ABannedNameIsRefusedAndACleanOneSentWithTheIdentifier) {
    Type("so bad");
    // Setting up the page may already have posted something, so the test compares counts and does
    // not expect zero.
    const size_t posts = b.Posts().size();
    m_Page->EnterPressed();
    EXPECT_TRUE(Logged("Naughty check result: bad"));
    EXPECT_TRUE(Logged("Bad words are bad."));
    EXPECT_EQ(b.Posts().size(), posts) << "nothing is sent";

    Send("Runner", kAccepted);
    ASSERT_GT(b.Posts().size(), posts);
    const std::string body = b.Posts().back().body;
    EXPECT_NE(body.find("ConnectNonSocial"), std::string::npos) << body;
    EXPECT_NE(body.find("\"Runner\""), std::string::npos) << body;
    EXPECT_NE(body.find(test::BackendWorld::kIdentifier), std::string::npos) << body;
    EXPECT_EQ(UsernameEntryPage::Username(), "Runner");
    EXPECT_EQ(m_Answers, std::vector<bool>{true});
}

TEST_F(UsernameEntryPageTest, ATakenNameKeepsThePageOpenAndAnotherErrorReportsFailure) {
    // A taken name brings no answer, which leaves the player free to try another one. The other
    // error below answers false. Neither sets the username.
    Send("Runner", kTaken);
    EXPECT_FALSE(UsernameEntryPage::Username());
    EXPECT_TRUE(m_Answers.empty());
    // The reply's message brings its own colon, so it follows the word "account" directly.
    EXPECT_TRUE(Logged("[Tamnet]Error associating username with account: taken"));

    Send("Runner", kBroken);
    EXPECT_FALSE(UsernameEntryPage::Username());
    EXPECT_EQ(m_Answers, std::vector<bool>{false});

    EXPECT_FALSE(UsernameEntryPage::HasRenamedBefore());
    // With an argument the call stores the mark; without one it reads it.
    UsernameEntryPage::HasRenamedBefore(true);
    EXPECT_TRUE(UsernameEntryPage::HasRenamedBefore());
}

TEST_F(UsernameEntryPageTest, APaidRenameConfirmsWithTheGemSoundAndFocusLossMovesTheCursor) {
    m_Page->SetConfirmSoundType(UsernameEntryPage::SoundType::Gem);
    EXPECT_EQ(m_Page->m_ConfirmButtonSound->GetSound(), "Sounds/Gem.yaml");
    m_Page->SetConfirmSoundType(UsernameEntryPage::SoundType::Regular);
    EXPECT_EQ(m_Page->m_ConfirmButtonSound->GetSound(), "Sounds/Confirm.yaml");

    Type("Zoë");
    m_Page->Deselected();
    // Losing focus puts the cursor at the length less one. "Zoë" has three characters, though four
    // bytes in UTF-8, so the result of 2 shows that characters are counted.
    EXPECT_EQ(m_Page->m_InputText->GetCursor(), 2);
    EXPECT_TRUE(Logged("Deselected, setting carret location 2"));
}

}  // namespace
