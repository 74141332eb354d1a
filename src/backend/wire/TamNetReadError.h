#pragma once
#include <stdexcept>

namespace game::TamNetClient {

/// A wire object that cannot be read: a value of the wrong kind, a record of the wrong class, an untagged object.
/// Raised to whoever asked for the read; a missing key is never one.
class TamNetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game::TamNetClient
