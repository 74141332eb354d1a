/*
 * Turns bound entries into calls and runs lists of them that may change while they run. Run copies
 * the list into the snapshot kept for its nesting depth and executes the copy entry by entry. What
 * an entry throws is counted and logged there, so the later ones still run. Only then are one-shot
 * entries taken off the live list, which Set, Add and Remove edit directly. An entry that holds a
 * function calls just that and ignores its target, method and parameters.
 */
#include "engine/widgets/BoundAction.h"

#include <algorithm>
#include <deque>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace engine {

namespace {

// The copies that running lists are taken into, one a nesting depth (an action may run another list). Each keeps
// its entries' storage from run to run, so running a list that was run before copies it without allocating.
struct Snapshots {
    // A deque, because adding a depth at its end leaves references to the existing ones valid: an
    // outer run keeps a pointer to its copy while a nested run adds another.
    std::deque<std::vector<BoundAction>> byDepth;
    size_t depth = 0;
};
WorldStatic<Snapshots> s_Snapshots;

// Takes the next depth's copy for the length of one run.
class SnapshotScope {
public:
    explicit SnapshotScope(const std::vector<BoundAction>& list) : m_Snapshots(*s_Snapshots) {
        if (m_Snapshots.byDepth.size() == m_Snapshots.depth) m_Snapshots.byDepth.emplace_back();
        m_Copy = &m_Snapshots.byDepth[m_Snapshots.depth++];
        // The copy grows but does not shrink. After a run of five entries, a run of two leaves
        // three old ones behind it, so m_Count, not the vector's size, ends the iteration.
        if (m_Copy->size() < list.size()) m_Copy->resize(list.size());
        std::copy(list.begin(), list.end(), m_Copy->begin());
        m_Count = list.size();
    }
    ~SnapshotScope() {
        // What code bound may hold resources; the copy lets them go at once.
        for (size_t i = 0; i < m_Count; ++i) (*m_Copy)[i].function.Reset();
        // Given back last: letting go of a function above may run a destructor that runs another
        // list, and that run must not take this copy.
        --m_Snapshots.depth;
    }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

    auto begin() const { return m_Copy->begin(); }
    auto end() const { return m_Copy->begin() + static_cast<std::ptrdiff_t>(m_Count); }

private:
    Snapshots& m_Snapshots;
    std::vector<BoundAction>* m_Copy = nullptr;
    size_t m_Count = 0;
};

// Entries with a function or with parameters match nothing, so Add appends them each time. A
// one-shot and a lasting entry for the same call count as different.
bool SameCall(const BoundAction& a, const BoundAction& b) {
    return !a.function && !b.function && a.parameters.empty() && b.parameters.empty() && a.oneShot == b.oneShot &&
           a.target == b.target && a.method == b.method;
}

}  // namespace

DESCRIBE_ENUM(ParameterKind, None, Number, Text, Bool, Object, Property);

DESCRIBE(ActionParameter, void) {
    FIELD(kind);
    FIELD(number);
    FIELD(text);
    FIELD(flag);
    FIELD(object);
    FIELD(property);
}

DESCRIBE(BoundAction, void) {
    FIELD(target);
    FIELD(method);
    FIELD(parameters);
    FIELD(oneShot);
}

Arg ActionParameter::ToArg() const {
    switch (kind) {
        case ParameterKind::None:
            return {};
        case ParameterKind::Number:
            return Arg(number);
        case ParameterKind::Text:
            return Arg(text);
        case ParameterKind::Bool:
            return Arg(flag);
        case ParameterKind::Object:
            return Arg(object);
        case ParameterKind::Property:
            return property.Get();
    }
    return {};
}

bool BoundAction::IsValid() const {
    if (function) return true;
    const Component* component = target.Get();
    return component && component->HasMethod(method);
}

bool BoundAction::Execute() const {
    if (function) {
        function();
        return true;
    }
    Component* component = target.Get();
    // A target that is gone is passed over without a log; a live target that lacks the operation
    // is logged below.
    if (!component) return false;
    // Only the first parameter is passed on; with none, the operation gets an empty Arg.
    const Arg argument = parameters.empty() ? Arg() : parameters.front().ToArg();
    if (!component->Call(method, argument)) {
        Log::Error("[Widgets] {} has no operation \"{}\" to call", component->GetType().Name(), method);
        return false;
    }
    return true;
}

void BoundAction::Run(std::vector<BoundAction>& list, const Ref<Component>& owner) {
    if (list.empty()) return;
    const SnapshotScope snapshot(list);
    bool anyOnce = false;
    for (const BoundAction& action : snapshot) {
        anyOnce = anyOnce || action.oneShot;
        try {
            action.Execute();
        } catch (const std::exception& error) {
            if (World* world = World::Current()) world->CountException();
            Log::Exception(error, fmt::format("bound action {}", action.method));
        } catch (...) {
            if (World* world = World::Current()) world->CountException();
            Log::UnknownException(fmt::format("bound action {}", action.method));
        }
    }
    // The list may have been destroyed together with its owner, so it is not touched again unless
    // the owner still lives. With a null owner, one-shot entries stay in the list.
    if (!anyOnce || !owner) return;
    for (const BoundAction& done : snapshot) {
        if (!done.oneShot) continue;
        // Searches the live list afresh, since an action may have edited it and old positions mean
        // nothing. Each one-shot that ran, even one that threw, takes out at most one entry; if it
        // was already removed, nothing is found.
        auto found = std::find_if(list.begin(), list.end(), [&done](const BoundAction& entry) {
            return entry.oneShot && entry.target == done.target && entry.method == done.method;
        });
        if (found != list.end()) list.erase(found);
    }
}

// The action comes by value, so one copied from an entry of this same list survives the clear.
void BoundAction::Set(std::vector<BoundAction>& list, BoundAction action) {
    list.clear();
    list.push_back(std::move(action));
}

void BoundAction::Add(std::vector<BoundAction>& list, BoundAction action) {
    if (std::any_of(list.begin(), list.end(), [&action](const BoundAction& entry) { return SameCall(entry, action); }))
        return;
    list.push_back(std::move(action));
}

// Parameters and oneShot are not compared, so one call takes out lasting and one-shot entries
// alike. Entries bound to a function stay.
bool BoundAction::Remove(std::vector<BoundAction>& list, const Ref<Component>& target, std::string_view method) {
    return std::erase_if(list, [&](const BoundAction& entry) {
               return !entry.function && entry.target == target && entry.method == method;
           }) > 0;
}

}  // namespace engine
