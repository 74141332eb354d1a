#pragma once
#include <string>
#include <string_view>

namespace game {

/// Account helpers that nothing in the game calls.
class AccountExtensions {
public:
    /// Whether `address` looks like an e-mail address, ignoring letter case.
    static bool IsValidEmailAddress(std::string_view address);
    /// A display name picked at random from a fixed list.
    static std::string RandomDisplayName();
};

}  // namespace game
