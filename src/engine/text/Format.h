#pragma once
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"
#include "engine/text/FormatError.h"

namespace engine {

/// Fills a pattern read at run time, such as a localised text: each `{index[,width][:format]}` is replaced by
/// that argument. A positive width pads on the left and a negative one on the right, counted in characters; the
/// format is a number format (see `NumberFormat`) or a date-time format. `{{` and `}}` write braces. Arguments
/// that the pattern does not name are ignored. A malformed pattern, or an index past the arguments, throws
/// `FormatError`. The result never depends on the process locale.
std::string Format(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&> && ...)
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return Format(pattern, std::span<const FormatArg>(list));
}

}  // namespace engine
