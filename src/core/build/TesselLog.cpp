/*
 * At start, reads the build number from a JSON text resource and posts it with the configuration
 * on two debug console pages. The read has to come first because it sets the m_Version that is
 * posted. When it fails it logs an error and leaves m_Version as it was, and both pages are still
 * posted.
 */
#include "core/build/TesselLog.h"

#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"

namespace game {

DESCRIBE(TesselLog, engine::Component) {
    FIELD(m_Version);
}

namespace {
constexpr int32_t kBuildPage = 0;
constexpr int32_t kConfigPage = 1;
}  // namespace

void TesselLog::OnStarted() {
    ReadBuildInformation();
    // Posted as they stand: a brace in a build number is only text.
    Wispcat::ApplicationData(kBuildPage, "Build Number: " + m_Version);
    Wispcat::ApplicationData(kConfigPage, "Config: " + GetBuildConfig());
}

void TesselLog::ReadBuildInformation() {
    engine::Resources& resources = engine::World::Get().GetResources();
    if (!resources.Exists(kBuildInformationPath)) {
        engine::Log::Error("[Application] buildInformation text asset missing. No build numbers available");
        return;
    }
    const auto text = resources.Load<engine::TextAsset>(kBuildInformationPath);
    // Text that did not load, text that does not parse and a missing key all end in the same error
    // below.
    const std::optional<engine::Json> info = text ? engine::Json::Parse(text->Text()) : std::nullopt;
    const engine::Json* number = info ? info->Find("buildNumber") : nullptr;
    if (!number) {
        engine::Log::Error("[Application] buildInformation does not contain 'buildNumber' entry");
        return;
    }
    // The entry may be quoted or a bare number: "42" and 42 both give the text 42.
    m_Version = number->IsString() ? number->AsString() : number->Dump();
}

std::string TesselLog::GetBuildConfig() const {
    return m_BuildConfig.empty() ? std::string() : "/" + m_BuildConfig;
}

}  // namespace game
