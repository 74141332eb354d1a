#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/ContentLoaderInput.h"
#include "fuzz/ReplyReaderInput.h"

namespace fs = std::filesystem;

namespace {

/// Every file of a folder beside this test, and of the fuzzer's seeds, as (name, bytes).
std::vector<std::pair<std::string, std::string>> Inputs(const std::vector<fs::path>& folders) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            inputs.emplace_back(file.path().filename().string(), bytes.str());
        }
    }
    return inputs;
}

fs::path SourceDir() {
    const char* source = std::getenv("RR_SOURCE_DIR");
    return source ? fs::path(source) : fs::path();
}

}  // namespace

// Replies that once broke the reader, or that push it to its limits (nesting, more elements than requests), are
// read or refused without a crash and without any error but the reader's own.
TEST(FuzzRegressionTest, RepliesThatOnceBrokeTheReaderAreReadOrRefused) {
    const auto inputs = Inputs({SourceDir() / "tests/tools/fuzz/replies", SourceDir() / "tools/fuzz/seeds/reply"});
    ASSERT_GE(inputs.size(), 4u);
    fuzz::ReplyReaderInput reader;
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(reader.Read(bytes));
    }
}

// Content files that once broke the loader are loaded or refused, and whatever they made is freed.
TEST(FuzzRegressionTest, ContentThatOnceBrokeTheLoaderIsLoadedOrRefused) {
    const auto inputs = Inputs({SourceDir() / "tests/tools/fuzz/content"});
    ASSERT_FALSE(inputs.empty());
    const char* content = std::getenv("RR_CONTENT_DIR");
    fuzz::ContentLoaderInput loader(content ? content : "");
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(loader.Load(bytes));
    }
}
