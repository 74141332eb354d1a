// The widget kit's costs: a 300-widget screen that has not changed, and one label changing on it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAtlas.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"

using namespace engine;

namespace {

// OneLabelChanging reads panels 0, 1 and 2 by index, so this must not drop below three.
constexpr int kPanels = 3;
constexpr int kRowsPerPanel = 25;  // each row: a sliced background, an icon, a button sprite and a label

// Holds the world together with raw pointers to components built for it, which nothing here frees.
// Both vectors are filled in creation order, panel by panel, and OneLabelChanging picks its panels
// and its label by relying on that order.
struct Screen {
    std::unique_ptr<World> world;
    std::vector<Panel*> panels;
    std::vector<Label*> labels;
    // Grows by four per row, so 3 panels * 25 rows * 4 = 300; the panels, colliders and Button
    // components are not counted.
    int widgets = 0;
};

// Builds the same screen for each benchmark, with one atlas and one font shared by all its
// widgets. The steps at the end run before the caller starts timing, so first-frame work stays out
// of the results.
Screen MakeScreen() {
    Screen screen;
    screen.world = std::make_unique<World>(WorldOptions{.withSystems = true});
    auto atlas = std::make_shared<SpriteAtlas>(std::make_shared<Image>(256, 256, glm::u8vec4(255)));
    // Borders of 16 on each side of a 64 by 64 region leave a 32 by 32 centre for the sliced
    // sprites.
    atlas->Add({.name = "Row",
                .width = 64,
                .height = 64,
                .borderLeft = 16,
                .borderRight = 16,
                .borderTop = 16,
                .borderBottom = 16});
    atlas->Add({.name = "Icon", .x = 64, .width = 32, .height = 32});
    auto font = Font::FromFile("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf");
    auto root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    for (int p = 0; p < kPanels; ++p) {
        auto panelObject = SceneObject::Create(fmt::format("Panel{}", p), root);
        // Puts the three panels at x = -400, 0 and 400.
        panelObject->GetTransform().SetLocalPosition({-400.0f + 400.0f * static_cast<float>(p), 0, 0});
        Panel& panel = *panelObject->AddComponent<Panel>();
        panel.SetClipping(Clipping::SoftClip);
        panel.SetBaseClipRegion({0, 0, 380, 700});
        screen.panels.push_back(&panel);
        for (int r = 0; r < kRowsPerPanel; ++r) {
            auto row = SceneObject::Create(fmt::format("Row{}", r), panelObject);
            // Rows sit 28 units apart, from y = 330 for row 0 down to 330 - 28 * 24 = -342 for row
            // 24. Backgrounds are 26 high, which leaves a gap of 2.
            row->GetTransform().SetLocalPosition({0, 330.0f - 28.0f * static_cast<float>(r), 0});
            Sprite& background = *row->AddComponent<Sprite>();
            background.SetAtlas(atlas);
            background.SetSpriteName("Row");
            background.SetSpriteType(SpriteType::Sliced);
            background.SetDimensions(360, 26);
            auto icon = SceneObject::Create("Icon", row);
            icon->GetTransform().SetLocalPosition({-160, 0, 0});
            Sprite& iconSprite = *icon->AddComponent<Sprite>();
            iconSprite.SetAtlas(atlas);
            iconSprite.SetSpriteName("Icon");
            iconSprite.SetDimensions(20, 20);
            iconSprite.SetDepth(1);
            auto buttonObject = SceneObject::Create("Button", row);
            buttonObject->GetTransform().SetLocalPosition({140, 0, 0});
            Sprite& buttonSprite = *buttonObject->AddComponent<Sprite>();
            buttonSprite.SetAtlas(atlas);
            buttonSprite.SetSpriteName("Row");
            buttonSprite.SetSpriteType(SpriteType::Sliced);
            buttonSprite.SetDimensions(60, 20);
            buttonSprite.SetDepth(1);
            // Fitted after SetDimensions, so that the sprite already has its 60 by 20 size.
            buttonObject->AddComponent<BoxCollider2D>()->FitTo(buttonSprite);
            buttonObject->AddComponent<Button>();
            auto text = SceneObject::Create("Label", row);
            Label& label = *text->AddComponent<Label>();
            label.SetFont(font);
            label.SetFontSize(18);
            label.SetOverflow(LabelOverflow::ResizeFreely);
            // Numbers run on across panels, so no two labels start with the same text: panel 2,
            // row 3 gives 2 * 25 + 3, "Mission 53".
            label.SetText(fmt::format("Mission {}", p * kRowsPerPanel + r));
            label.SetDepth(2);
            screen.labels.push_back(&label);
            screen.widgets += 4;
        }
    }
    // Everything built, rasterised and settled.
    for (int i = 0; i < 3; ++i) screen.world->Step(1.0f / 60);
    return screen;
}

void UnchangedScreen(benchmark::State& state) {
    Screen screen = MakeScreen();
    UISystem& ui = UISystem::Of(*screen.world);
    // Read after MakeScreen, so the allocations of building the screen are not charged to the
    // frames.
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) ui.BuildDrawList();
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
    state.counters["widgets"] = screen.widgets;
    // The size of the draw list left by the last iteration, not an average.
    state.counters["draw_calls"] = static_cast<double>(ui.GetDrawList().Calls().size());
}

// Times a full world step instead of BuildDrawList alone, so the cost of the rest of the frame is
// included.
void UnchangedScreenWholeFrame(benchmark::State& state) {
    Screen screen = MakeScreen();
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) screen.world->Step(1.0f / 60);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}

// Changes one label per iteration and compares the panels' rebuild counters before and after, to
// show whether the work stays inside the label's own panel.
void OneLabelChanging(benchmark::State& state) {
    Screen screen = MakeScreen();
    UISystem& ui = UISystem::Of(*screen.world);
    uint64_t otherRebuilds = 0;
    uint64_t ownRebuilds = 0;
    int value = 0;
    for (auto _ : state) {
        // RebuildCount keeps growing over the panel's life, so both readings are taken before the
        // text changes and subtracted after the draw list is built.
        const uint64_t others = screen.panels[1]->RebuildCount() + screen.panels[2]->RebuildCount();
        const uint64_t own = screen.panels[0]->RebuildCount();
        // Label 3 is row 3 of panel 0, since the first 25 labels belong to that panel. Consecutive
        // values always differ, even at the wrap from 999 to 0, so each iteration really changes
        // the text.
        screen.labels[3]->SetText(fmt::format("{}", value++ % 1000));
        ui.BuildDrawList();
        otherRebuilds += screen.panels[1]->RebuildCount() + screen.panels[2]->RebuildCount() - others;
        ownRebuilds += screen.panels[0]->RebuildCount() - own;
    }
    state.counters["own_panel_rebuilds"] = static_cast<double>(ownRebuilds) / static_cast<double>(state.iterations());
    // A plain total, unlike the per-iteration figure above, so even a single stray rebuild in a
    // long run stays visible.
    state.counters["other_panel_rebuilds"] = static_cast<double>(otherRebuilds);
}

}  // namespace

BENCHMARK(UnchangedScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedScreenWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneLabelChanging)->Unit(benchmark::kMicrosecond);
