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

    virtual void Init(const std::map<std::string, std::string>& lInitParams) {}
    virtual void ApplicationPaused(bool lPausedState) {}
    virtual void LogEvent(std::string_view lCategory, std::string_view lName, const MetricsParams* lParams) {}
    virtual void LogTransaction(std::string_view lCategory, std::string_view lProductId, double lPrice,
                                std::string_view lCurrency, std::string_view lReceipt, std::string_view lSignature) {}
    virtual void Dispose() {}
    /// The class name, for the facade's messages.
    virtual std::string_view Name() const { return "MetricsModule"; }

    void SetCategoryFilter(std::vector<std::string> lFilterList) { m_FilterList = std::move(lFilterList); }
    /// False without a filter list; otherwise whether the list holds the category.
    bool CanLogEventCategory(std::string_view lEventCategory) const;

protected:
    std::optional<std::vector<std::string>> m_FilterList;
};

}  // namespace game
