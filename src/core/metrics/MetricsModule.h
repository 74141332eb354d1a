#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The parameters of an analytics event, by name.
using MetricsParams = std::map<std::string, std::string>;

/// One analytics service that the facade could feed; the base does nothing.
class MetricsModule {
public:
    virtual ~MetricsModule() = default;

    virtual void Init(const std::map<std::string, std::string>& initParams) {}
    virtual void ApplicationPaused(bool pausedState) {}
    virtual void LogEvent(std::string_view category, std::string_view name, const MetricsParams* params) {}
    virtual void LogTransaction(std::string_view category, std::string_view productId, double price,
                                std::string_view currency, std::string_view receipt, std::string_view signature) {}
    virtual void Dispose() {}
    /// The class name, for the facade's messages.
    virtual std::string_view Name() const { return "MetricsModule"; }

    void SetCategoryFilter(std::vector<std::string> filterList) { m_FilterList = std::move(filterList); }
    /// False without a filter list; otherwise whether the list holds the category.
    bool CanLogEventCategory(std::string_view eventCategory) const;

protected:
    std::optional<std::vector<std::string>> m_FilterList;
};

}  // namespace game
