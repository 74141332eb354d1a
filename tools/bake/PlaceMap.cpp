#include "bake/PlaceMap.h"

#include "bake/BakeContext.h"

namespace bake {

namespace {
bool EndsPlace(char next) {
    return next == ':' || next == '.' || next == '[' || next == '/';
}
}  // namespace

void PlaceMap::Report(const std::string& errors, BakeContext& context) const {
    const std::string prefix = m_File + ": ";
    size_t start = 0;
    while (start < errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        std::string_view line(errors.data() + start, end - start);
        start = end + 1;
        if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
        const Origin* best = nullptr;
        size_t bestLength = 0;
        for (const auto& [place, origin] : m_Origins) {
            if (place.size() <= bestLength || !line.starts_with(place)) continue;
            // "Menu/Play" must not claim a line about "Menu/Player", so the place has to fill the
            // line or be followed by a separator.
            if (line.size() > place.size() && !EndsPlace(line[place.size()])) continue;
            best = &origin;
            bestLength = place.size();
        }
        context.Fault(best ? *best : Origin{m_File, 0}, line);
    }
}

}  // namespace bake
