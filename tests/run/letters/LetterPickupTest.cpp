/*
 * Checks that a letter pickup shows the model of one chosen letter, shows all of them while it is
 * presented for loading, and reports a model that is absent. Make builds the hierarchy and wakes
 * the pickup, and the tests then call its methods directly and count the active models. The
 * current letter id links these calls: it survives the loading pass and decides what is shown
 * afterwards.
 */
#include "run/letters/LetterPickup.h"

#include <gtest/gtest.h>

#include "core/validation/ValidationException.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using game::LetterPickup;

/// A letter pickup whose root holds a model per letter, named "Letter_A" to "Letter_Z" (one may be left out).
class LetterPickupTest : public ::testing::Test {
protected:
    // The default of 0 matches no letter, so all 26 models are made.
    LetterPickup& Make(char skipped = 0) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Letter");
        // The object stays inactive until the model root is assigned, so the pickup becomes active
        // with its letters already in place.
        object->SetActive(false);
        engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Letters");
        root->GetTransform().SetParent(&object->GetTransform(), false);
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (c == skipped) continue;
            engine::Ref<engine::SceneObject> letter = engine::SceneObject::Create(std::string("Letter_") + c);
            letter->GetTransform().SetParent(&root->GetTransform(), false);
        }
        LetterPickup& pickup = *object->AddComponent<LetterPickup>();
        pickup.letterModelRoot = &root->GetTransform();
        object->SetActive(true);
        return pickup;
    }

    static int ShownCount(const LetterPickup& pickup) {
        int shown = 0;
        // An empty entry counts as not shown.
        for (const auto& letter : pickup.letters) shown += letter && letter->IsActiveSelf() ? 1 : 0;
        return shown;
    }

    test::TestWorld world;
};

TEST_F(LetterPickupTest, ShowsOneLetterByTheEndOfItsNameAndEveryLetterWhileThePoolsWarm) {
    LetterPickup& pickup = Make();
    EXPECT_EQ(ShownCount(pickup), 0) << "no word in play";
    // Case does not matter: 'k' gives index 10, counted from 'A' as 0, and 'V' gives 21.
    pickup.SetLetter('k');
    EXPECT_EQ(pickup.currentLetterId, 10);
    EXPECT_TRUE(pickup.letters[10]->IsActiveSelf());
    pickup.SetLetter('V');
    EXPECT_EQ(ShownCount(pickup), 1);

    pickup.OnWillPresentForLoad();
    EXPECT_EQ(ShownCount(pickup), 26);
    // The single letter comes back from the id, which the loading pass leaves at 21.
    pickup.OnDidPresentForLoad();
    EXPECT_EQ(ShownCount(pickup), 1);
    EXPECT_TRUE(pickup.letters[21]->IsActiveSelf());

    // Clearing the id to -1 matters as much as hiding the models, because the end of a loading
    // pass would otherwise bring the last letter back.
    pickup.DisableAllCharacters();
    EXPECT_EQ(pickup.currentLetterId, -1);
    pickup.OnDidPresentForLoad();
    EXPECT_EQ(ShownCount(pickup), 0);
}

TEST_F(LetterPickupTest, ValidationNamesTheMissingLetter) {
    LetterPickup& complete = Make();
    EXPECT_NO_THROW(complete.RunValidation());
    LetterPickup& missing = Make('Q');
    try {
        missing.RunValidation();
        FAIL() << "a missing letter must be reported";
    } catch (const game::ValidationException& error) {
        EXPECT_STREQ(error.what(), "Missing Letter: 'Q'");
    }
}

}  // namespace
