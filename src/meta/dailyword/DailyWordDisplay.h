#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"

namespace engine {
class Label;
class SceneObject;
class Table;
class Widget;
}  // namespace engine

namespace game {

/// A word of the daily challenge as a row of letters, the collected ones lit. Newly collected letters can be
/// revealed one after another; the row shrinks its font until it fits its region.
class DailyWordDisplay final : public engine::Component {
    DESCRIBED(DailyWordDisplay);

public:
    using Callback = std::function<void()>;

    void OnFrame() override;

    /// Rebuilds the row for `word` with its first `collected` letters lit, revealed one by one after `delay`
    /// seconds when animating; `callback` runs once the reveal ends. An empty word changes nothing.
    void SetWord(std::string_view word, int collected, bool animate, float delay, Callback callback);
    void SetWord(std::string_view word, int collected, float delay, Callback callback) {
        SetWord(word, collected, true, delay, std::move(callback));
    }
    void SetWord(std::string_view word, int collected, bool animate, float delay) {
        SetWord(word, collected, animate, delay, {});
    }
    /// Ends the reveal at once, every letter at its final look, and runs the callback.
    void ForceAnimationEnd();
    /// Lays the letters out again.
    void RepositionTable();

    bool IsAnimating() const { return m_Animated; }

    engine::Ref<engine::Table> m_Table;
    engine::Ref<engine::SceneObject> m_LetterTemplate;
    engine::Ref<engine::Widget> m_RegionWidget;

private:
    engine::Task TableTask();
    engine::Task LetterTask(float delay);
    /// The table's horizontal padding, in whole units.
    float Padding() const;
    engine::Widget* Region();

    std::vector<engine::Ref<engine::Label>> m_CollectedList;
    std::vector<engine::Ref<engine::Label>> m_AllLabels;
    Callback m_AnimationCallback;
    bool m_Animated = false;
    float m_AnimDelay = 0;
    bool m_NeedsUpdate = false;
};

}  // namespace game
