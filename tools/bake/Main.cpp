#include <chrono>
#include <cstdio>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "bake/Baker.h"
#include "bake/Stamp.h"

// bake SOURCE_DIR OUT_DIR: turns content sources into the files the game loads, baking only what changed.
int main(int argc, char** argv) {
    CLI::App app("Turns the content folder into the folder that the game loads.");
    bake::BakeOptions options;
    app.add_option("source", options.sourceFolder, "the content sources")->required();
    app.add_option("out", options.outFolder, "where the baked files go")->required();
    app.add_flag("--force", options.force, "bake everything, changed or not");
    CLI11_PARSE(app, argc, argv);

    // A rebuilt baker may read content differently, so its own file's state is part of every stamp.
    options.bakerIdentity = bake::Stamp::FileState("/proc/self/exe");
    const auto start = std::chrono::steady_clock::now();
    const bake::BakeReport report = bake::Baker::Run(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& fault : report.faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (report.baked > 0 || report.failed > 0 || report.removed > 0) {
        fmt::print("bake: {} baked, {} up to date, {} failed, {} removed in {:.2f} s\n", report.baked, report.upToDate,
                   report.failed, report.removed, seconds);
    }
    return report.Succeeded() ? 0 : 1;
}
