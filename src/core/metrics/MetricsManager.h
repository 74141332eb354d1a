#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/metrics/MetricsModule.h"
#include "engine/scene/Component.h"

namespace game {

/// The analytics facade. Events are accepted and go nowhere: the game registers no module, so nothing leaves
/// the device. Set-up and modules work for a build that wants them.
class MetricsManager final : public engine::Component {
    DESCRIBED(MetricsManager);

public:
    enum class LoggingMode { Verbose, ErrorsOnly, Silent };

    static void Init(LoggingMode lLogMode);
    static void AddModule(std::shared_ptr<MetricsModule> lModule);
    static void LogEvent(std::string_view lCategory, std::string_view lName, const MetricsParams* lParams = nullptr) {}
    static void LogTransaction(std::string_view lCategory, std::string_view lProductId, double lPrice,
                               std::string_view lCurrency, std::string_view lReceipt, std::string_view lSignature) {}
    static void OnDispose();
    static void Log(std::string_view lMessage);
    static void LogError(std::string_view lMessage);

    static MetricsManager* Instance();
    static LoggingMode LogMode();
    static size_t ModuleCount();

    void OnApplicationPause(bool paused) override;

private:
    static void _InternalLog(std::string_view lMessage, bool lIsError);
};

}  // namespace game
