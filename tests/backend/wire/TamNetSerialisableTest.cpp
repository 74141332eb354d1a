/*
 * Checks the JSON text that wire objects write and how they read it back. Writing puts a
 * `$classname` tag first; reading a whole object uses that tag to create the right class, then
 * fills in its fields. The tests pin the exact text, the treatment of missing, null and mistyped
 * values, and the registry that links tags to classes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "backend/bulletins/GameBulletins.h"
#include "backend/challenges/ChallengeMessages.h"
#include "backend/configuration/ConfigurationMessages.h"
#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/session/SessionMessages.h"
#include "backend/wire/TamNetClientTools.h"
#include "backend/wire/TamNetCore.h"
#include "backend/wire/TamNetObjectCreator.h"
#include "backend/wire/TamNetReadError.h"
#include "backend/wire/WireText.h"
#include "engine/json/Json.h"

using namespace game::TamNetClient;

namespace {

// Reads as the transport would meet a reply: the tag in the text picks the class, and `T` is just
// what the caller expects. Gives null if the text is not JSON or the object is of another class,
// so callers check the result before using it.
template <class T>
std::shared_ptr<T> ReadBack(std::string_view text) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed) return nullptr;
    return std::dynamic_pointer_cast<T>(TamNetClientTools::ConvertObject(*parsed));
}

// Fills an object that already exists, so the text needs no tag. Text that is not JSON throws
// std::bad_optional_access from `value()`, which keeps a typing slip in a test from passing as a
// TamNetReadError.
template <class T>
void Read(T& object, std::string_view text) {
    object.Deserialise(engine::Json::Parse(text).value());
}

}  // namespace

TEST(TamNetSerialisableTest, WritesEntriesSeparatedByCommaCarriageReturnLineFeed) {
    // A class without fields writes its tag alone, with no comma after it.
    EXPECT_EQ(VoidResponse().Serialise(), "{\"$classname\": \"TamNetClient.VoidResponse\"}");

    DownForMaintenanceError error;
    error.message = "back \"soon\" \\ ok";
    // Too large for 32 bits, so the round trip also shows that the field keeps 64.
    error.utcBackOnlineAt = 1'700'000'000'000;
    EXPECT_EQ(error.Serialise(),
              "{\"$classname\": \"TamNetClient.DownForMaintenanceError\",\r\n"
              "\"message\": \"back \\\"soon\\\" \\\\ ok\",\r\n"
              "\"utcBackOnlineAt\": 1700000000000}");
    auto back = ReadBack<DownForMaintenanceError>(error.Serialise());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message, error.message);
    EXPECT_EQ(back->utcBackOnlineAt, error.utcBackOnlineAt);
}

TEST(TamNetSerialisableTest, NoneIsNullAndDiffersFromEmpty) {
    Session::Simple::SimpleSignInResponse reply;
    reply.SessionId = "";
    // A list that is set but has no elements must come out as [], while a field left unset comes
    // out as null. Reading has to keep the two apart.
    Vantor::LoadBalancing::GetServerListResponse servers;
    servers.serverList = std::vector<WireString>{};
    EXPECT_EQ(reply.Serialise(),
              "{\"$classname\": \"TamNetClient.Session.Simple.SimpleSignInResponse\",\r\n"
              "\"SessionId\": \"\",\r\n\"SessionHandler\": null,\r\n\"NewIdentifier\": null}");
    EXPECT_EQ(servers.Serialise(),
              "{\"$classname\": \"TamNetClient.Vantor.LoadBalancing.GetServerListResponse\",\r\n"
              "\"serverList\": [],\r\n\"dateTime\": 0}");

    auto readReply = ReadBack<Session::Simple::SimpleSignInResponse>(reply.Serialise());
    ASSERT_TRUE(readReply);
    EXPECT_EQ(readReply->SessionId, std::optional<std::string>(""));
    EXPECT_EQ(readReply->SessionHandler, std::nullopt);
    EXPECT_EQ(readReply->NewIdentifier, std::nullopt);
    auto readServers = ReadBack<Vantor::LoadBalancing::GetServerListResponse>(servers.Serialise());
    // Two things can be missing here, the object and the list inside it, and both must be there
    // before the list is used.
    ASSERT_TRUE(readServers && readServers->serverList);
    EXPECT_TRUE(readServers->serverList->empty());
}

TEST(TamNetSerialisableTest, NumbersFollowTheGeneralFormAndReadBackByTheirText) {
    // At most 15 significant digits are written. 123456789012345 has 15 and stays plain, while
    // 1e15 would need 16 and turns to exponent form. Small values turn between 0.0001 and 0.00001.
    // The sum 0.1 + 0.2 is slightly above 0.3 as a double, and the rounding hides that, so not
    // every double reads back bit for bit.
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.0, "2"},         {0.25, "0.25"},  {0.00001, "1E-05"},
                 {0.0001, "0.0001"}, {1e15, "1E+15"}, {123456789012345.0, "123456789012345"},
                 {0.1 + 0.2, "0.3"}, {-1.5, "-1.5"}};
    for (const auto& c : cases) {
        std::string text;
        // Appends to the text it is given, hence a new string for each case.
        ParseJSONValueElement(text, c.value);
        EXPECT_EQ(text, c.text);
    }

    // A cached probability written in exponent form must read back as the double it was.
    Rumblerun2::MysteryBox::MysteryBoxPrize prize;
    prize.probability = 0.00001;
    auto back = ReadBack<Rumblerun2::MysteryBox::MysteryBoxPrize>(prize.Serialise());
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->probability, 0.00001);

    // An integer still reads into a double field; a number with a point never into an integer field.
    Read(prize, R"({"probability": 1, "quantityMax": 4294967297})");
    EXPECT_EQ(prize.probability, 1.0);
    // 4294967297 is 2^32 + 1, so the low 32 bits are 1. An overflowing number is cut, not refused.
    EXPECT_EQ(prize.quantityMax, 1) << "32-bit fields keep the low 32 bits";
    // The way a number is written decides: 1E2 is a whole number, 100, yet its exponent form is
    // refused for an integer field. Null is refused there too, and a number is refused for a text
    // field.
    EXPECT_THROW(Read(prize, R"({"quantityMin": 2.5})"), TamNetReadError);
    EXPECT_THROW(Read(prize, R"({"quantityMin": 1E2})"), TamNetReadError);
    EXPECT_THROW(Read(prize, R"({"quantityMin": null})"), TamNetReadError);
    EXPECT_THROW(Read(prize, R"({"prizeName": 3})"), TamNetReadError);
}

TEST(TamNetSerialisableTest, MissingKeysGiveDefaultsOverConstructorValues) {
    AdPriority::AdPriority::GetAdPriorityResponse plan;
    // The constructor gives the lists and sets the version to -1. Reading an empty object must
    // replace these with null and 0, so a value from the constructor does not survive a reply that
    // leaves its key out.
    ASSERT_TRUE(plan.Sectors && plan.AllProviders);
    EXPECT_EQ(plan.DataVersion, -1);
    Read(plan, "{}");
    EXPECT_EQ(plan.DataVersion, 0);
    EXPECT_FALSE(plan.Sectors);
    EXPECT_FALSE(plan.AllProviders);

    CallToAction::CallToAction::SalesData sale;
    EXPECT_NE(sale.Serialise().find("\"additionalData\": \"\""), std::string::npos);
    // The constructor's text is written out above, but after a read without the key the field
    // holds none.
    Read(sale, "{}");
    EXPECT_EQ(sale.additionalData, std::nullopt);
}

TEST(TamNetSerialisableTest, MapValuesUseTheirOwnSeparatorsAndReadBackEqual) {
    GenericConfiguration::Core::GetGenericConfigurationResponse config;
    // A map takes mixed values: a bool, a list of several kinds and a map within the map. Its
    // entries are written with " : " and a bare comma, unlike the fields of a class, which use ":
    // " and a comma with a line break.
    Read(config, R"({"Elements": {"EarnCoinsEnabled": true, "Links": [1, "two", 0.5], "Nested": {"a": null}}})");
    const std::string text = config.Serialise();
    EXPECT_EQ(text,
              "{\"$classname\": \"TamNetClient.GenericConfiguration.Core.GetGenericConfigurationResponse\",\r\n"
              "\"Elements\": {\"EarnCoinsEnabled\" : true,\"Links\" : [1,\"two\",0.5],\"Nested\" : {\"a\" : null}}}");
    auto back = ReadBack<GenericConfiguration::Core::GetGenericConfigurationResponse>(text);
    ASSERT_TRUE(back);
    // Equal values show that nothing was lost, and equal text shows that a second writing changes
    // nothing.
    EXPECT_EQ(back->Elements, config.Elements);
    EXPECT_EQ(back->Serialise(), text);
}

TEST(TamNetSerialisableTest, NestedRecordsCarryTheirTagsAndComeBackAsTheirClasses) {
    using namespace Rumblerun2::Challenge;
    auto daily = std::make_shared<TamnetChallengeDaily>();
    daily->m_ChallengeID = 7;
    daily->m_Reward = std::make_shared<TamnetChallengeReward>();
    daily->m_Reward->m_RewardType = "Gems";
    auto event = std::make_shared<TamnetEventChallenge>();
    event->m_StartDate = "2015/07/01 18:30";
    ChallengeResponse list;
    // The list is declared with the base class but holds two derived classes and a null, so
    // reading must rely on the tag of each record and not on the declared type.
    list.m_Challenges = std::vector<WireRef<TamnetChallengeBasic>>{daily, event, nullptr};

    const std::string text = list.Serialise();
    // Looks for a piece of the text, from the tag to the nested reward. It fixes the order of the
    // fields, the defaults of unset ones, and that a nested record starts with a tag of its own.
    EXPECT_NE(text.find("{\"$classname\": \"TamNetClient.Rumblerun2.Challenge.TamnetChallengeDaily\",\r\n"
                        "\"m_ChallengeID\": 7,\r\n\"m_GoalType\": null,\r\n\"m_TargetValue\": 0,\r\n"
                        "\"m_IsComplete\": false,\r\n\"m_InSingleRun\": false,\r\n\"m_Character\": null,\r\n"
                        "\"m_Reward\": {\"$classname\": \"TamNetClient.Rumblerun2.Challenge.TamnetChallengeReward\""),
              std::string::npos);
    EXPECT_NE(text.find("\"m_BronzeReward\": null"), std::string::npos);

    auto back = ReadBack<ChallengeResponse>(text);
    ASSERT_TRUE(back && back->m_Challenges);
    ASSERT_EQ(back->m_Challenges->size(), 3u);
    // The casts succeed only if the tags brought back the derived classes.
    auto readDaily = std::dynamic_pointer_cast<TamnetChallengeDaily>((*back->m_Challenges)[0]);
    auto readEvent = std::dynamic_pointer_cast<TamnetEventChallenge>((*back->m_Challenges)[1]);
    ASSERT_TRUE(readDaily && readEvent);
    EXPECT_EQ(readDaily->m_Reward->m_RewardType, std::optional<std::string>("Gems"));
    EXPECT_EQ((*back->m_Challenges)[2], nullptr);
    // Dates travel as text and are parsed when asked for. The form is year/month/day hour:minute;
    // dashes or added seconds make the getter throw std::invalid_argument, so callers must be
    // ready for that.
    EXPECT_EQ(readEvent->GetStartTime(), engine::DateTime(2015, 7, 1, 18, 30));
    readEvent->m_EndDate = "2015-07-01 18:30";
    EXPECT_THROW(readEvent->GetEndTime(), std::invalid_argument);
    readEvent->m_EndDate = "2015/07/01 18:30:00";
    EXPECT_THROW(readEvent->GetEndTime(), std::invalid_argument);

    // A record of another class where a reward belongs is a read failure.
    TamnetChallengeDaily wrong;
    // The tag names a registered class, but one that is no reward. It is refused, not quietly
    // turned into null.
    EXPECT_THROW(Read(wrong, R"({"m_Reward": {"$classname": "TamNetClient.VoidResponse"}})"), TamNetReadError);
}

TEST(TamNetSerialisableTest, ArraysConvertElementByElement) {
    const auto values = [](std::string_view text) { return engine::Json::Parse(text).value(); };
    // Kept in a variable because ConvertArray is given a pointer into the parsed value, which must
    // outlive the call.
    const engine::Json mixed = values(R"([1, 2.5, "x", true])");
    // Elements that are not integers become 0 and keep their places: 2.5 gives 0, not 2. An
    // integer field of a class would throw on the same 2.5.
    EXPECT_EQ(TamNetClientTools::ConvertArray<int32_t>(&mixed.AsArray()), (std::vector<int32_t>{1, 0, 0, 0}));

    const engine::Json strings = values(R"(["a", null, 1])");
    // Caught by hand, since the message has to be compared as well as the type.
    try {
        TamNetClientTools::ConvertArray<WireString>(&strings.AsArray());
        ADD_FAILURE() << "an integer in an array of strings must fail";
    } catch (const TamNetReadError& error) {
        EXPECT_STREQ(error.what(), TamNetClientTools::kCastingError);
    }
    const engine::Json nullNumber = values("[1, null]");
    // Null is no integer either, but here it throws where the 32-bit array above puts 0 for a
    // mismatch.
    EXPECT_THROW(TamNetClientTools::ConvertArray<int64_t>(&nullNumber.AsArray()), TamNetReadError);
    // A null array gives none, not an empty vector.
    EXPECT_EQ(TamNetClientTools::ConvertArray<int32_t>(nullptr), std::nullopt);

    using Bulletin::Core::GetActiveBulletinsResponse;
    GetActiveBulletinsResponse bulletins;
    // An unknown class and a plain text each become a null element, so one bulletin that this
    // client does not know leaves the others readable. The list still has three elements, and code
    // that walks it must skip the nulls.
    Read(bulletins, R"({"Bulletins": [{"$classname": "TamNetClient.Unknown"}, "text",
                        {"$classname": "TamNetClient.Rumblerun2.Gifting.GiftBulletin", "Quantity": 3}]})");
    ASSERT_TRUE(bulletins.Bulletins);
    ASSERT_EQ(bulletins.Bulletins->size(), 3u);
    EXPECT_EQ((*bulletins.Bulletins)[0], nullptr);
    EXPECT_EQ((*bulletins.Bulletins)[1], nullptr);
    auto gift = std::dynamic_pointer_cast<Rumblerun2::Gifting::GiftBulletin>((*bulletins.Bulletins)[2]);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Quantity, 3);
    // The text has no Sender, so the nested record stays null.
    EXPECT_EQ(gift->Sender, nullptr);

    // These fail the whole read: a known class that is no bulletin, an object without a tag, a
    // number as an element, and text in place of the list.
    for (const char* bad :
         {R"({"Bulletins": [{"$classname": "TamNetClient.VoidResponse"}]})",
          R"({"Bulletins": [{"Identifier": "untagged"}]})", R"({"Bulletins": [5]})", R"({"Bulletins": "none"})"}) {
        EXPECT_THROW(Read(bulletins, bad), TamNetReadError) << bad;
    }
}

TEST(TamNetSerialisableTest, TheRegistryHoldsEveryReplyClassUnderTheNameItWrites) {
    const auto names = TamNetObjectCreator::RegisteredNames();
    // A set drops repeats, so equal sizes mean that no name is registered twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size()) << "each name once";
    for (std::string_view transport :
         {TamNetSession::StaticType().Name(), TamNetError::StaticType().Name(),
          SessionAuthenticationError::StaticType().Name(), DownForMaintenanceError::StaticType().Name(),
          VoidResponse::StaticType().Name()}) {
        EXPECT_NE(std::ranges::find(names, transport), names.end()) << "the transport reads " << transport;
    }
    // Each registered class is created with its defaults, written and read back. A class
    // registered under another's name fails the WireName check, and one whose writing and reading
    // disagree fails the comparison of texts. A newly registered class is covered without a change
    // here.
    for (std::string_view name : names) {
        WireRef<TamNetObject> object = TamNetObjectCreator::CreateObject(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->WireName(), name);
        const std::string text = object->Serialise();
        WireRef<TamNetObject> back = TamNetClientTools::ConvertObject(engine::Json::Parse(text).value());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->Serialise(), text) << name;
    }
    // Lookups that find nothing give null and do not throw: a request class, a name in the wrong
    // case, or no name at all.
    EXPECT_EQ(TamNetObjectCreator::CreateObject("TamNetClient.Session.Simple.SimpleSignIn"), nullptr)
        << "requests are not registered";
    EXPECT_EQ(TamNetObjectCreator::CreateObject("tamnetclient.voidresponse"), nullptr);
    EXPECT_EQ(TamNetObjectCreator::CreateObject(std::nullopt), nullptr);
    // A value that is not an object converts to null, but an object whose tag is not text is a
    // read failure.
    EXPECT_EQ(TamNetClientTools::ConvertObject(engine::Json("text")), nullptr);
    EXPECT_THROW(TamNetClientTools::ConvertObject(engine::Json::Parse(R"({"$classname": 4})").value()),
                 TamNetReadError);
}
