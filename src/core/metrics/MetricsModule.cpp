/*
 * Compares an event's category with the filter list exactly, case included; an empty list refuses
 * everything.
 */
#include "core/metrics/MetricsModule.h"

#include <algorithm>

namespace game {

bool MetricsModule::CanLogEventCategory(std::string_view eventCategory) const {
    return m_FilterList && std::ranges::find(*m_FilterList, eventCategory) != m_FilterList->end();
}

}  // namespace game
