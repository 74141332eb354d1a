#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

class Resources;

/// Reading described values from JSON: where we are (for messages), deferred reference fix-ups, and assets.
class LoadContext {
public:
    explicit LoadContext(std::string file, Resources* resources = nullptr);

    const std::string& File() const { return m_File; }
    Resources* GetResources() const { return m_Resources; }

    /// Records a fault with the file and the place; loading goes on, so one pass reports every fault.
    void Error(std::string_view message);
    bool Failed() const { return !m_Errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_Errors; }
    /// Every fault, one per line.
    std::string ErrorText() const;

    /// Names the place being read ("Player/Camera.m_Target") for as long as the returned guard lives.
    class Place {
    public:
        Place(LoadContext& context, std::string_view name);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        LoadContext& m_Context;
        size_t m_Length;
    };
    const std::string& Where() const { return m_Where; }

    /// Objects and components of the file by their local id.
    void AddLocal(int64_t id, Handle handle) { m_Locals[id] = handle; }
    Handle FindLocal(int64_t id) const;
    /// Runs once every object of the file exists: where references inside the file are set.
    void Defer(std::function<void()> fixUp) { m_FixUps.push_back({std::move(fixUp), m_Where}); }
    void RunFixUps();

private:
    friend class Place;
    struct FixUp {
        std::function<void()> run;
        std::string where;
    };

    std::string m_File;
    std::string m_Where;
    Resources* m_Resources = nullptr;
    std::vector<std::string> m_Errors;
    std::unordered_map<int64_t, Handle> m_Locals;
    std::vector<FixUp> m_FixUps;
};

}  // namespace engine
