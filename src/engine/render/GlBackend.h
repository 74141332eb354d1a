#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct DeviceFacts;

class DrawList;
class RenderTexture;
class Texture;
struct GizmoLine;
struct ScreenBatch;

/// Runs draw lists on the GL ES 3 context current on this thread. Cameras that draw to the screen draw into one
/// multisampled scene target, which is resolved to the window at the end of the frame; gizmos go on top, and the
/// screen batches either between cameras (into the scene target) or over the resolved picture.
class GlBackend {
public:
    /// Full-screen passes of one bloom: bright parts, two blurs, and adding them back.
    static constexpr int kBloomPasses = 4;
    /// Full-screen passes of one blur: across, then down.
    static constexpr int kBlurPasses = 2;

    /// Null, with the reason in `error`, when no usable context is current or a program does not compile.
    static std::unique_ptr<GlBackend> Create(std::string& error);
    ~GlBackend();

    void BeginFrame(const glm::vec2& screenSize, int samples);
    /// Called after `BeginFrame`: true when no camera clears the screen this frame. The first such frame keeps
    /// the world's last picture; each later one starts from it again. False lets it go.
    void HoldPicture(bool hold);
    void Execute(const DrawList& list, float seconds);
    /// Draws screen batches into the scene target now, under what the cameras after this point draw.
    void DrawInterface(const std::vector<const ScreenBatch*>& batches);
    /// Draws the gizmos and puts the scene target's picture in the window.
    void EndFrame(const std::vector<GizmoLine>* gizmos, const DrawList* gizmoView);
    /// Draws screen batches over the picture in the window, after `EndFrame`.
    void DrawOverScreen(const std::vector<const ScreenBatch*>& batches);
    void ReadBack(RenderTexture& texture);
    std::shared_ptr<Texture> CaptureScreen();
    void Warmup();
    /// The samples per pixel of the screen's picture, as the driver made its target (0: none).
    int SceneSamples() const;
    /// Writes what the context tells of the graphics device into `facts`.
    static void DescribeDevice(DeviceFacts& facts);

    struct State;

private:
    GlBackend();
    std::unique_ptr<State> m_State;
};

}  // namespace engine
