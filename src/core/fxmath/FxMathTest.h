#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

/// A development battery that measures the fixed-point library against floating-point maths: set `execute` and
/// the next frame runs every test once and logs one line for each.
class FxMathTest final : public engine::Component {
    DESCRIBED(FxMathTest);

public:
    /// One comparison: draws its inputs and gives the float reference and the fixed-point result as a real.
    struct Sample {
        float reference = 0;
        float result = 0;
    };
    using Draw = std::function<Sample()>;

    void OnFrame() override;
    /// Runs one test of `cycles` samples and logs its summary.
    static void RunTest(std::string_view name, int cycles, float epsilon, const Draw& draw);
    static void LogTestFail(std::string_view name, int count, int cycles, float error);

    bool execute = false;

private:
    static void RunAll();
};

}  // namespace game
