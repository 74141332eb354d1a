#pragma once
#include <string>

namespace engine {

/// How the device reaches the internet.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

/// What the game may ask about the device. A plain record: the platform fills it at start-up, the window adds the
/// screen and the graphics, and tests write what they need.
struct DeviceFacts {
    std::string platform;         ///< "Linux", "Android"
    std::string model;            ///< the maker's name for the device
    std::string operatingSystem;  ///< name and version
    std::string boardName;
    std::string processorType;
    int processorCount = 0;
    int memoryMiB = 0;
    std::string gpuName;
    std::string gpuVendor;
    std::string graphicsApi;         ///< "OpenGLES3"; empty without a context
    std::string graphicsApiVersion;  ///< the driver's version text
    int shaderLevel = 0;             ///< shader model times ten
    int graphicsMemoryMiB = 0;
    int screenWidth = 0;  ///< pixels
    int screenHeight = 0;
    float dpi = 0;
    std::string languageCode;  ///< "pt_BR"; empty when unknown
    int apiLevel = 0;          ///< the platform's API level; 0 where it has none
    bool lowRam = false;
    Reachability internet = Reachability::NotReachable;
    std::string appVersion;
    std::string buildType;
};

}  // namespace engine
