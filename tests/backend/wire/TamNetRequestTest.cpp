/*
 * Completes sign-in requests by hand, with no transport, to check how a typed completion tells a
 * reply from an error. The request's own callback reads the stored reply and error and picks which
 * function to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/session/SessionMessages.h"
#include "backend/wire/TamNetCore.h"

using namespace game::TamNetClient;

namespace {

using Session::Simple::SimpleSignIn;
using Session::Simple::SimpleSignInResponse;

// What a typed completion saw: "reply", "other class" (a reply of another class, given as none) or the error's
// message.
std::string Outcome(const std::shared_ptr<TamNetResponse>& response, const std::shared_ptr<TamNetError>& error) {
    auto request = std::make_shared<SimpleSignIn>();
    // Stays "nothing" if neither function is called.
    std::string seen = "nothing";
    request->OnComplete<SimpleSignInResponse>(
        [&seen](const std::shared_ptr<SimpleSignInResponse>& reply) { seen = reply ? "reply" : "other class"; },
        [&seen](const std::shared_ptr<TamNetError>& failure) { seen = failure->message.value_or(""); });
    // Both fields must be set before the callback runs, since it is handed just the request and
    // finds the result there.
    request->tamnetResponse = response;
    request->tamnetError = error;
    request->tamnetRequestCompleteCallback(request);
    return seen;
}

}  // namespace

TEST(TamNetRequestTest, ATypedCompletionGetsTheReplyAsItsClassOrTheError) {
    auto refused = std::make_shared<SessionAuthenticationError>();
    refused->message = "expired";
    EXPECT_EQ(Outcome(std::make_shared<SimpleSignInResponse>(), nullptr), "reply");
    // A reply of the wrong class still reaches the reply function, as null, so reply functions
    // must check for null.
    EXPECT_EQ(Outcome(std::make_shared<VoidResponse>(), nullptr), "other class");
    EXPECT_EQ(Outcome(nullptr, refused), "expired");

    // Without an error callback an error completes nothing.
    auto request = std::make_shared<SimpleSignIn>();
    bool replied = false;
    request->OnComplete<SimpleSignInResponse>([&replied](const auto&) { replied = true; });
    request->tamnetError = refused;
    request->tamnetRequestCompleteCallback(request);
    EXPECT_FALSE(replied);
}
