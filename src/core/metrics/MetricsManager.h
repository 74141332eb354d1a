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

    /// Registers the scene's manager (making one if there is none) with the logging mode; nothing in the game calls it.
    static void Init(LoggingMode logMode);
    /// Adds an analytics module once, after `Init`; nothing in the game calls it.
    static void AddModule(std::shared_ptr<MetricsModule> module);
    static void LogEvent(std::string_view category, std::string_view name, const MetricsParams* params = nullptr) {}
    static void LogTransaction(std::string_view category, std::string_view productId, double price,
                               std::string_view currency, std::string_view receipt, std::string_view signature) {}
    /// Tells every module to dispose of itself.
    static void OnDispose();
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    static MetricsManager* Instance();
    static LoggingMode LogMode();
    static size_t ModuleCount();

    void OnApplicationPause(bool paused) override;

private:
    static void _InternalLog(std::string_view message, bool isError);
};

}  // namespace game
