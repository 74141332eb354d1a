#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class Widget;
class Transform;

/// Which way a bar fills as its value grows.
enum class ProgressFill : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value from 0 to 1 shown by a foreground widget over a background: a filled sprite takes the value as its fill,
/// any other widget is resized. The player can drag it when its object has a collider.
class ProgressBar : public Component, public PointerHandler {
    DESCRIBED(ProgressBar);

public:
    /// The bar whose change list is running, or none.
    static ProgressBar* Current() { return s_Current.Get(); }

    float GetValue() const { return m_Value; }
    /// Sets the value (in steps, when it has some) and runs the change list when it changed.
    void SetValue(float value);
    /// The same, without telling anyone: for the code that follows what the bar shows.
    void SetValueSilently(float value);
    int GetNumberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int steps) { m_NumberOfSteps = std::max(steps, 0); }
    float GetAlpha() const;
    /// The alpha of its widgets.
    void SetAlpha(float alpha);
    Widget* GetForeground() const;
    Widget* GetBackground() const;
    void SetWidgets(Ref<Widget> foreground, Ref<Widget> background);
    ProgressFill GetFillDirection() const { return m_FillDirection; }
    void SetFillDirection(ProgressFill direction);
    bool IsHorizontal() const {
        return m_FillDirection == ProgressFill::LeftToRight || m_FillDirection == ProgressFill::RightToLeft;
    }
    bool IsInverted() const {
        return m_FillDirection == ProgressFill::RightToLeft || m_FillDirection == ProgressFill::TopToBottom;
    }

    /// Authored: runs when the value changes.
    std::vector<BoundAction> onChange;
    /// For code: raised when the value changes, before the authored list.
    Event<> onValueChanged;

    /// Shows the value now.
    virtual void ForceUpdate();

    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(glm::vec2 delta) override;
    void OnStarted() override;

protected:
    /// The value under the pointer, or the value itself when there is nothing to measure against.
    virtual float ValueAtPointer() const;
    float Stepped(float value) const;

    Ref<Widget> m_Foreground;
    Ref<Widget> m_Background;
    Ref<Transform> m_Thumb;
    ProgressFill m_FillDirection = ProgressFill::LeftToRight;
    float m_Value = 1;
    int m_NumberOfSteps = 0;

private:
    static inline Ref<ProgressBar> s_Current;
};

}  // namespace engine
