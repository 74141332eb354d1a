/*
 * Checks the life of the anonymous identifier: generated on first read, confirmed, replaced by the
 * server, and swapped on social login and logout. The manager is called through static functions
 * and keeps the identifier and its provisional mark in the world's settings, so the tests prepare
 * and inspect it there.
 */
#include "core/identity/AnonymousIdentifierManager.h"

#include "core/CoreTest.h"
#include "engine/settings/Settings.h"

namespace {

using game::AnonymousIdentifierManager;

class AnonymousIdentifierManagerTest : public test::CoreTest {
protected:
    engine::Settings& settings = world->GetSettings();
};

TEST_F(AnonymousIdentifierManagerTest, FirstReadGeneratesAProvisionalIdentifierOnce) {
    const std::string first = AnonymousIdentifierManager::AnonymousIdentifier();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find('='), std::string::npos);
    // The identifier is written to settings during the read itself, which is why the second read
    // below returns the same one.
    EXPECT_EQ(settings.GetText("AnonymousIdentifier"), first);
    EXPECT_TRUE(AnonymousIdentifierManager::AnonymousIdentifierIsProvisional());
    EXPECT_FALSE(settings.IsDirty()) << "saved at once";
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier(), first);
    // Unlike a read, this call makes a new identifier even when one is already stored.
    EXPECT_NE(AnonymousIdentifierManager::GenerateNewAnonymousIdentifier(), first);
}

TEST_F(AnonymousIdentifierManagerTest, AStoredIdentifierIsKept) {
    settings.SetText("AnonymousIdentifier", "kept");
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier(), "kept");
    // Only the identifier was stored. With no provisional mark beside it, it counts as confirmed.
    EXPECT_FALSE(AnonymousIdentifierManager::AnonymousIdentifierIsProvisional());
}

TEST_F(AnonymousIdentifierManagerTest, AStoredEmptyIdentifierCountsAsMissing) {
    settings.SetText("AnonymousIdentifier", "");
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier().size(), 40u);
    // The mark is stored as text, "true" or "false", not as a number.
    EXPECT_EQ(settings.GetText("AnonymousIdentifierIsProvisional"), "true");
}

TEST_F(AnonymousIdentifierManagerTest, ConfirmingAndServerIdentifiers) {
    const std::string generated = AnonymousIdentifierManager::AnonymousIdentifier();
    // Confirming changes only the mark; the identifier itself must stay the same.
    AnonymousIdentifierManager::ConfirmProvisionalIdentifier();
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier(), generated);
    EXPECT_EQ(settings.GetText("AnonymousIdentifierIsProvisional"), "false");

    AnonymousIdentifierManager::GenerateNewAnonymousIdentifier();
    // The server's identifier replaces the generated one in settings, clears the provisional mark
    // and logs that a clash must have been detected.
    AnonymousIdentifierManager::OnNewIdentifierProvidedByServer("from-server");
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier(), "from-server");
    EXPECT_EQ(settings.GetText("AnonymousIdentifier"), "from-server");
    EXPECT_FALSE(AnonymousIdentifierManager::AnonymousIdentifierIsProvisional());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "clash must have been detected"));
}

TEST_F(AnonymousIdentifierManagerTest, SocialLoginCompletesWhetherOrNotTheIdentifierChanges) {
    // This overload sets the identifier, so that the first login below finds it already in place.
    AnonymousIdentifierManager::AnonymousIdentifier("same");
    int completions = 0;
    AnonymousIdentifierManager::OnSocialNetworkLogin("same", [&] { ++completions; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "already in place, no session refresh required!"));
    AnonymousIdentifierManager::OnSocialNetworkLogin("social", [&] { ++completions; });
    // No frame is stepped, so both callbacks must have run before their login calls returned. A
    // caller waiting on completion would hang if the unchanged case skipped it.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(AnonymousIdentifierManager::AnonymousIdentifier(), "social");
    // After logout the social identifier must no longer be in use, and the one that takes its
    // place is provisional again.
    AnonymousIdentifierManager::OnSocialNetworkLogout();
    EXPECT_NE(AnonymousIdentifierManager::AnonymousIdentifier(), "social");
    EXPECT_TRUE(AnonymousIdentifierManager::AnonymousIdentifierIsProvisional());
}

}  // namespace
