#pragma once
#include <algorithm>
#include <typeindex>

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
class Widget;
class Panel;
class ScrollView;
}  // namespace engine

namespace game {

/// Helpers that several screens share: tween groups, widget depths, render layers, and values that ease towards a
/// target over a fixed time.
class UIUtil {
public:
    enum class EPageDirection { PageUp = 1, PageDown = -1 };

    /// A value shown on screen that runs from where it stands to a raised target over a fixed time of scaled
    /// game time. Each raise restarts the full duration from the value shown now.
    template <class T>
    class TimedScoreUpdate {
    public:
        TimedScoreUpdate(float duration, T currentScore) : _currentScore(currentScore), _timerDuration(duration) {}
        virtual ~TimedScoreUpdate() = default;

        bool IsComplete() const { return _timeRemain <= 0; }
        /// Shown, start and target values 0; a running animation keeps its remaining time.
        void Reset() { _currentScore = _startScore = _scoreTarget = T{}; }
        void SetCurrentScore(T current) { _currentScore = _startScore = _scoreTarget = current; }
        T GetCurrentValue() const { return _currentScore; }
        /// Advances one frame of scaled time.
        void Update(float deltaTime);
        virtual T Lerp(T start, T target, float time) const = 0;
        virtual void IncrementScore(T subScore) = 0;

    protected:
        T _currentScore;
        T _startScore{};
        T _scoreTarget{};
        float _timeRemain = 0;  // seconds; 0 or less is complete
        float _timerDuration;   // seconds
    };

    class TimedIntScoreUpdate final : public TimedScoreUpdate<int32_t> {
    public:
        using TimedScoreUpdate::TimedScoreUpdate;
        /// Blended in floating point, then truncated towards zero.
        int32_t Lerp(int32_t start, int32_t target, float time) const override;
        void IncrementScore(int32_t subScore) override;
    };

    class TimedFloatScoreUpdate final : public TimedScoreUpdate<float> {
    public:
        using TimedScoreUpdate::TimedScoreUpdate;
        float Lerp(float start, float target, float time) const override;
        void IncrementScore(float subScore) override;
    };

    /// Disables every tween on the active objects of the subtree, `obj` included.
    static void DisableAllTweens(engine::SceneObject& obj);
    /// Restarts forward every tween of the group on the active objects of the subtree, and disables the tweens
    /// of the same kind on the same object that belong to other groups.
    static void PlayTweenGroup(engine::SceneObject& obj, int group);
    /// Disables the tweens of kind `t` on `obj` itself whose group is not `group`.
    static void DisableAllTweensNotInGroupOfType(engine::SceneObject& obj, std::type_index t, int group);
    /// Puts a badge just above its nearest parent widget and renumbers the widgets below it.
    static void SetDepthFromParent(engine::Widget& badgeWidget, int depthOffset);
    /// Gives the children of `immediateParent` consecutive depths after `lastWidgetParent`, each widget's own
    /// children starting one above it.
    static void SetDepthFromParent(engine::Widget& lastWidgetParent, engine::Transform& immediateParent,
                                   int depthOffset);
    static void SetDepthRecursive(engine::Widget& root, int depth);
    static void SetLayerRecursive(engine::SceneObject& sceneObject, int layer);
    /// Adds `offset` to the depth of every panel on the active objects of the subtree.
    static void SetDepthRecursiveOnPanels(engine::Panel& panel, int offset);
};

template <class T>
void UIUtil::TimedScoreUpdate<T>::Update(float deltaTime) {
    if (_timeRemain <= 0) return;
    _timeRemain -= deltaTime;
    _currentScore = Lerp(_startScore, _scoreTarget, (_timerDuration - _timeRemain) / _timerDuration);
    if (_timeRemain <= 0) {
        _timeRemain = 0;
        _currentScore = _scoreTarget;
    }
}

}  // namespace game
