// The reply reader under libFuzzer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ReplyReaderInput.h"

// The reader is static, so one instance serves every input and anything it keeps carries over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ReplyReaderInput reader;
    reader.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
