#pragma once
#include <string>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// Posts the build number and configuration on the debug console's Application pages when the game starts.
class TesselLog final : public SingletonComponent<TesselLog> {
    DESCRIBED(TesselLog);

public:
    /// The text resource that holds {"buildNumber": ...}.
    static constexpr std::string_view kBuildInformationPath = "buildInformation";

    void OnStarted() override;
    /// "/" and the configuration name, or "" without one.
    std::string GetBuildConfig() const;

    /// The build number shown; replaced from the build information when that has one.
    std::string m_Version;

private:
    void ReadBuildInformation();

    std::string m_BuildConfig;
};

}  // namespace game
