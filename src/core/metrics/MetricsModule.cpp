#include "core/metrics/MetricsModule.h"

#include <algorithm>

namespace game {

bool MetricsModule::CanLogEventCategory(std::string_view lEventCategory) const {
    return m_FilterList && std::ranges::find(*m_FilterList, lEventCategory) != m_FilterList->end();
}

}  // namespace game
