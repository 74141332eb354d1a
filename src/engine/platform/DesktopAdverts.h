#pragma once
#include "engine/platform/Adverts.h"

namespace engine {

/// A desktop shows no adverts: none is ever available, and showing one answers NotReady at once.
class DesktopAdverts : public Adverts {
public:
    static constexpr const char* kName = "desktop";

    void Init(const std::map<std::string, std::string>&) override {}
    std::string Name() const override { return kName; }
    bool IsAvailable(AdvertType) const override { return false; }
    void Show(AdvertType, ShowCallback onDone) override {
        if (onDone) onDone(AdvertResult::NotReady);
    }
    bool IsEnabled() const override { return m_Enabled; }
    void SetEnabled(bool enabled) override { m_Enabled = enabled; }

private:
    bool m_Enabled = true;
};

}  // namespace engine
