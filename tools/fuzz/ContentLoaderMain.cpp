// The loader of scenes and templates under libFuzzer. RR_CONTENT_DIR names the baked content that fields naming
// assets load from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/ContentLoaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentLoaderInput loader(std::getenv("RR_CONTENT_DIR") ? std::getenv("RR_CONTENT_DIR") : "");
    loader.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
