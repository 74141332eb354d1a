/*
 * Turns a stored argument into text by visiting its variant: numbers go to NumberFormat, a
 * date-time formats itself with the offset stored beside it, and the rest are written without
 * looking at the format.
 */
#include "engine/text/FormatArg.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/Utf8.h"

namespace engine {

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    struct Writer {
        std::string& out;
        std::string_view format;

        // The bit count lets hex show a negative number at its own width: an int8_t of -1 gives
        // FF.
        void operator()(const Integer& v) const { NumberFormat::AppendInteger(out, v.value, v.bits, format); }
        void operator()(const Unsigned& v) const { NumberFormat::AppendUnsigned(out, v.value, format); }
        void operator()(const Real& v) const { NumberFormat::AppendReal(out, v.value, v.isSingle, format); }
        void operator()(bool v) const { out += v ? "True" : "False"; }
        void operator()(char32_t v) const { Utf8::Append(out, v); }
        void operator()(const std::string& v) const { out += v; }
        void operator()(const Moment& v) const { out += v.time.ToString(format, v.utcOffset); }
    };
    std::visit(Writer{out, format}, m_Value);
}

}  // namespace engine
