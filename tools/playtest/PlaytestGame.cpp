/*
 * Holds the factory in a function's static, built on first use, so that registering works even
 * during static initialisation.
 */
#include "playtest/PlaytestGame.h"

namespace playtest {

namespace {
PlaytestGame::Factory& Registered() {
    static PlaytestGame::Factory factory;
    return factory;
}
}  // namespace

void PlaytestGame::Register(Factory factory) {
    Registered() = std::move(factory);
}

std::unique_ptr<PlaytestGame> PlaytestGame::Make() {
    return Registered() ? Registered()() : nullptr;
}

}  // namespace playtest
