/*
 * Shows a word as a row of letter tiles, each with an uncollected and a collected label, and
 * lights the collected ones in turn. SetWord builds the tiles and only flags the layout; the next
 * OnFrame starts TableTask, which positions the table and, for an animated word, starts
 * LetterTask. The stored callback runs when the replay finishes or when ForceAnimationEnd cuts it
 * short. A word set without animation is lit at once and its tasks do not run the callback.
 */
#include "meta/dailyword/DailyWordDisplay.h"

#include "core/scene/Generic.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextCase.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/Widget.h"

namespace game {

DESCRIBE(DailyWordDisplay, engine::Component) {
    FIELD(m_Table);
    FIELD(m_LetterTemplate);
    FIELD(m_RegionWidget);
    METHOD(ForceAnimationEnd);
    METHOD(RepositionTable);
}

namespace {
constexpr std::string_view kUncollected = "Uncollected";
constexpr std::string_view kCollected = "Collected";
constexpr int kSmallestFontSize = 2;

// Gives null both when the child is missing and when it carries no label.
engine::Label* ChildLabel(engine::SceneObject& letter, std::string_view name) {
    engine::SceneObject* child = letter.FindChild(name);
    return child ? child->GetComponent<engine::Label>().Get() : nullptr;
}
}  // namespace

float DailyWordDisplay::Padding() const {
    const engine::Table* table = m_Table.Get();
    return table ? table->GetPadding().x : 0;
}

engine::Widget* DailyWordDisplay::Region() {
    if (engine::Widget* region = m_RegionWidget.Get()) return region;
    // Without a region set in the scene, the widget on this object limits the width; this may be
    // null as well.
    return GetSceneObject().GetComponent<engine::Widget>().Get();
}

void DailyWordDisplay::SetWord(std::string_view word, int collected, bool animate, float delay, Callback callback) {
    engine::Table* table = m_Table.Get();
    engine::SceneObject* letterTemplate = m_LetterTemplate.Get();
    // Returns before anything is touched: the old word stays, and the new callback is neither
    // stored nor called.
    if (word.empty() || !table || !letterTemplate) return;
    m_AnimationCallback = std::move(callback);
    // The old letters are about to go: nothing may point at them.
    m_CollectedList.clear();
    m_AllLabels.clear();
    // Decoded to code points so that a letter such as "É", two bytes in UTF-8, gets one tile. The
    // same count sets the columns, which keeps the word in a single row.
    const std::u32string letters = engine::Utf8::Decode(engine::TextCase::ToUpper(word));
    Generic::DestroyChildren(&table->GetTransform());
    table->SetColumns(static_cast<int>(letters.size()));

    const float padding = Padding();
    float width = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string text = engine::Utf8::Encode(letters[i]);
        engine::Ref<engine::SceneObject> letter =
            letterTemplate->Clone(engine::Ref<engine::SceneObject>(&table->GetSceneObject()));
        Generic::ObjectAttach(letter->GetTransform(), table->GetTransform());
        // The template is inactive once the first word has been built, so each copy is switched on
        // itself.
        letter->SetActive(true);
        letter->SetName(text);
        engine::Label* uncollected = ChildLabel(*letter, kUncollected);
        engine::Label* collectedLabel = ChildLabel(*letter, kCollected);
        // Skipping before the list is touched keeps m_AllLabels in strict pairs, uncollected then
        // collected, which the width count below relies on.
        if (!uncollected || !collectedLabel) continue;
        uncollected->SetText(text);
        collectedLabel->SetText(text);
        uncollected->GetSceneObject().SetActive(true);
        m_AllLabels.emplace_back(uncollected);
        m_AllLabels.emplace_back(collectedLabel);
        width += static_cast<float>(collectedLabel->GetWidth());
        if (i + 1 < letters.size()) width += padding;

        // Progress is a count from the left: with 3 collected in a five-letter word, indexes 0 to
        // 2 are lit.
        const bool lit = static_cast<int>(i) < collected;
        if (animate) {
            collectedLabel->GetSceneObject().SetActive(false);
            // Lit letters start hidden and are queued in reading order for LetterTask; the others
            // stay hidden and never enter the queue.
            if (lit) m_CollectedList.emplace_back(collectedLabel);
        } else {
            collectedLabel->GetSceneObject().SetActive(lit);
            collectedLabel->GetTransform().SetLocalScale(glm::vec3(1));
        }
    }
    letterTemplate->SetActive(false);

    engine::Widget* region = Region();
    // With no region the limit equals the word's own width, so the text is not shrunk.
    const float regionWidth = region ? static_cast<float>(region->GetWidth()) : width;
    // Each pass takes one size off both labels of a pair and measures again. Starting at size 5,
    // three passes reach the smallest size of 2; a fourth would change nothing and ends the loop
    // even if the word is still too wide.
    while (width > regionWidth) {
        bool shrunk = false;
        width = 0;
        for (const engine::Ref<engine::Label>& ref : m_AllLabels) {
            engine::Label* label = ref.Get();
            if (!label || label->GetFontSize() <= kSmallestFontSize) continue;
            label->SetFontSize(label->GetFontSize() - 1);
            shrunk = true;
        }
        // Steps by two to count one label per letter, since both labels of a pair hold the same
        // text.
        for (size_t i = 0; i < m_AllLabels.size(); i += 2) {
            if (engine::Label* label = m_AllLabels[i].Get()) width += static_cast<float>(label->GetWidth());
        }
        width += 2 * padding * static_cast<float>(letters.size() > 0 ? letters.size() - 1 : 0);
        if (!shrunk) break;  // no smaller font to go to
    }

    m_AnimDelay = delay;
    m_Animated = animate;
    // Several words set before the next frame share one layout, and the last one wins.
    m_NeedsUpdate = true;
}

void DailyWordDisplay::OnFrame() {
    if (!m_NeedsUpdate) return;
    m_NeedsUpdate = false;
    // Ends a replay still running for an earlier word, so that two replays never light letters
    // side by side.
    StopAllTasks();
    StartTask(TableTask());
}

void DailyWordDisplay::RepositionTable() {
    if (engine::Table* table = m_Table.Get()) {
        table->Reposition();
        table->RepositionLater();
    }
}

engine::Task DailyWordDisplay::TableTask() {
    co_yield engine::NextFrame;
    if (engine::Table* table = m_Table.Get()) {
        table->GetTransform().SetLocalPosition(glm::vec3(-Padding(), 0, 0));
        RepositionTable();
    }
    co_yield engine::NextFrame;
    // ForceAnimationEnd clears m_Animated, so the layout task it starts neither replays the
    // letters nor runs the callback a second time.
    if (m_Animated) StartTask(LetterTask(m_AnimDelay));
}

engine::Task DailyWordDisplay::LetterTask(float delay) {
    // Real seconds are used for both waits here.
    if (delay > 0) co_yield engine::WaitRealSeconds(delay);
    for (size_t i = 0; i < m_CollectedList.size(); ++i) {
        engine::Label* label = m_CollectedList[i].Get();
        if (!label) continue;
        engine::SceneObject& letter = label->GetSceneObject();
        letter.SetActive(true);
        float duration = 0;
        if (engine::TweenAlpha* alpha = letter.GetComponent<engine::TweenAlpha>().Get()) {
            alpha->SetDelay(0);
            alpha->ResetToBeginning();
            alpha->PlayForward();
        }
        if (engine::TweenScale* scale = letter.GetComponent<engine::TweenScale>().Get()) {
            scale->SetDelay(0);
            scale->ResetToBeginning();
            scale->PlayForward();
            // Only the scale tween sets the pace: the next letter waits until it is done, while a
            // letter without one is followed at once.
            duration = scale->GetDuration();
        }
        // The sound belongs to the letter tile, the parent of the label that has just been lit.
        if (engine::SceneObject* parent = letter.GetParent()) {
            if (engine::AudioSource* sound = parent->GetComponent<engine::AudioSource>().Get()) sound->Play();
        }
        if (duration > 0) co_yield engine::WaitRealSeconds(duration);
    }
    m_Animated = false;
    // Reached with an empty queue too, so a page waiting on the callback moves on when no letter
    // was collected.
    if (m_AnimationCallback) m_AnimationCallback();
}

void DailyWordDisplay::ForceAnimationEnd() {
    // Stops LetterTask before the callback is run below; otherwise its own ending would run it
    // again.
    StopAllTasks();
    for (const engine::Ref<engine::Label>& ref : m_CollectedList) {
        engine::Label* label = ref.Get();
        if (!label) continue;
        engine::SceneObject& letter = label->GetSceneObject();
        letter.SetActive(true);
        if (engine::TweenAlpha* alpha = letter.GetComponent<engine::TweenAlpha>().Get()) {
            // The tween is disabled before its end value is applied, so it cannot overwrite that
            // value on a later frame.
            alpha->SetEnabled(false);
            label->SetAlpha(alpha->to);
        }
        if (engine::TweenScale* scale = letter.GetComponent<engine::TweenScale>().Get()) {
            scale->SetEnabled(false);
            letter.GetTransform().SetLocalScale(scale->to);
        }
    }
    if (m_AnimationCallback) m_AnimationCallback();
    m_Animated = false;
    // Stopping the tasks may have cut off the layout as well, so it is started afresh.
    StartTask(TableTask());
}

}  // namespace game
