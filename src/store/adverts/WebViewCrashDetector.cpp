/*
 * Finds out after a restart whether a web view check ended badly, using two saved values: a flag
 * that is raised while a check runs, and the index of the last check begun. A check is due while
 * the local index is below the server's. beginCheck has to run before setCheckFlag, because
 * setCheckFlag brings the local index level and the check then no longer counts as due.
 */
#include "store/adverts/WebViewCrashDetector.h"

#include <algorithm>

#include "core/save/SaveWrite.h"
#include "engine/log/Log.h"
#include "engine/text/TextCase.h"

namespace game::Brackwell::Adverts {

DESCRIBE(WebViewCrashDetector, engine::Component) {}

void WebViewCrashDetector::OnStarted() {
    int32_t local = -1;
    if (!SaveStore::Get(LOCAL_TRIGGER_INDEX_KEY, local)) local = -1;
    _localTriggerIndex = local;
    engine::Log::Info("WebViewCrashDetector: LocalTriggerIndex is {}", _localTriggerIndex);
    bool checking = false;
    if (!SaveStore::Get(CHECK_FLAG_KEY, checking)) {
        engine::Log::Info(
            "WebViewCrashDetector: Check flag was never set. Must be a clean install/data clear/update from 1.02");
    } else if (checking) {
        engine::Log::Info(
            "WebViewCrashDetector: Check flag is still set. Crash detected. Hold on to your hats! She's going down!");
        _whitelistActive = true;
    } else {
        engine::Log::Info(
            "WebViewCrashDetector: Check flag is deactivated. A crash did not occur during a previous check.");
        _whitelistActive = false;
    }
}

void WebViewCrashDetector::setWhitelist(std::string_view serverFlag) {
    std::vector<std::string> names;
    size_t start = serverFlag.find('|');
    while (start != std::string_view::npos) {
        // "x|Foo|Bar" gives foo and bar. A text without "|" stores an empty list, which differs
        // from having no list: with the whitelist active it turns every provider away.
        const size_t next = serverFlag.find('|', start + 1);
        names.push_back(engine::TextCase::ToLower(serverFlag.substr(start + 1, next - start - 1)));
        start = next;
    }
    _whiteList = std::move(names);
}

void WebViewCrashDetector::setServerTriggerIndex(int32_t index) {
    if (index == 0) {
        _serverTriggerIndex = 0;
        _localTriggerIndex = 0;
        _isDisabledByServer = true;
        SaveWrite::Set(CHECK_FLAG_KEY, false);
        return;
    }
    _serverTriggerIndex = index;
    // With 2 stored locally, an index of 3 lifts the whitelist and makes a new check due; an index
    // of 2 leaves a whitelist in force.
    if (_localTriggerIndex < index) {
        _whitelistActive = false;
        SaveWrite::Set(CHECK_FLAG_KEY, false);
    }
}

void WebViewCrashDetector::beginCheck() {
    if (CheckDue()) StartTask(ClearCheckFlagLater(), "ClearCheckFlagLater");
}

engine::Task WebViewCrashDetector::ClearCheckFlagLater() {
    co_yield engine::WaitSeconds(CHECK_DELAY_SECONDS);
    SaveWrite::Set(CHECK_FLAG_KEY, false);
}

void WebViewCrashDetector::setCheckFlag() {
    if (!CheckDue()) return;
    _localTriggerIndex = _serverTriggerIndex;
    SaveWrite::Set(LOCAL_TRIGGER_INDEX_KEY, _localTriggerIndex);
    SaveWrite::Set(CHECK_FLAG_KEY, true);
}

bool WebViewCrashDetector::isWhitelisted(std::string_view providerName) const {
    if (_isDisabledByServer || !_whitelistActive || !_whiteList) return DEFAULT_WHITELIST_RESPONSE;
    const std::string name = engine::TextCase::ToLower(providerName);
    return std::find(_whiteList->begin(), _whiteList->end(), name) != _whiteList->end();
}

}  // namespace game::Brackwell::Adverts
