// rumblerun: the game in a desktop window.
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "backend/session/NetworkInitialiser.h"
#include "engine/scene/World.h"
#include "engine/settings/InstanceLock.h"
#include "engine/settings/Settings.h"
#include "engine/window/Application.h"
#include "engine/window/ContentFolder.h"
#include "engine/window/RenderPresenter.h"
#include "engine/window/Window.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "rumblerun: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.options) {
        std::fputs(line.text.c_str(), line.textIsError ? stderr : stdout);
        if (line.textIsError) std::fputc('\n', stderr);
        return line.exitCode;
    }
    const app::LaunchOptions& options = *line.options;

    std::string error;
    const auto content =
        engine::ContentFolder::Locate(options.contentFolder, engine::ContentFolder::ExecutablePath(), error);
    if (!content) return Fail(error + "; bake it with `make`, or give one with --content DIR");
    const auto scenes = engine::ContentFolder::ReadSceneList(*content, error);
    if (!scenes) return Fail(error);

    const std::filesystem::path saveFolder =
        options.saveFolder.empty() ? engine::Settings::DefaultFolder() : options.saveFolder;
    auto lock = std::make_unique<engine::InstanceLock>(saveFolder);
    if (!lock->IsHeld()) return Fail(lock->Error());

    // The world is made while the window opens: loading the GL driver takes a good part of the start, and neither
    // what the world opens (the save, the log, the sound device, the network) nor the objects of the start's scenes
    // need anything of the window. The scenes are only made there; their hooks run on this thread, in the frames
    // that load them.
    engine::WorldOptions worldOptions;
    worldOptions.contentFolder = content->string();
    worldOptions.saveFolder = saveFolder.string();
    worldOptions.logToStandardError = true;
    std::future<std::unique_ptr<engine::World>> making =
        std::async(std::launch::async, [&worldOptions, &scenes = *scenes] {
            auto made = std::make_unique<engine::World>(std::move(worldOptions));
            made->SetSceneList(scenes);
            for (int index = 0; index < static_cast<int>(scenes.size()); ++index) made->PreloadScene(index);
            made->LoadScene(0);
            return made;
        });

    engine::WindowOptions windowOptions;
    windowOptions.width = options.size.x;
    windowOptions.height = options.size.y;
    windowOptions.fullscreen = options.fullscreen;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    std::unique_ptr<engine::World> world = making.get();
    if (!window) return Fail(error + "; to run without a display, set SDL_VIDEODRIVER=offscreen");
    world->MakeCurrent();
    world->GetSettings().KeepLock(std::move(lock));
    if (!options.backend.empty() && !game::Network::NetworkInitialiser::UseBackendAddress(options.backend)) {
        return Fail("--backend wants HOST:PORT, not \"" + options.backend + "\"");
    }

    std::unique_ptr<engine::RenderPresenter> presenter = engine::RenderPresenter::Attach(*world, window->PixelSize());
    engine::Application application(*world, *window, presenter.get());
    const int exitCode = application.Run();
    // The world goes before the window, so that whatever it drew with can be freed while the context exists.
    presenter.reset();
    world.reset();
    window.reset();
    return exitCode;
}
