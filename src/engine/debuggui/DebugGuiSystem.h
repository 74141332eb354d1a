#pragma once
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/debuggui/DebugGuiInput.h"
#include "engine/debuggui/InputDebugGuiSource.h"
#include "engine/math/Rect.h"
#include "engine/render/ScreenBatch.h"
#include "engine/scene/WorldSystem.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class Texture;
class World;

/// Runs the debug GUI pass of each frame: after every OnFrameEnd and before the draw lists are built, it reads
/// the input, lets every component draw in OnDebugGui (World::SendDebugGui), and hands the windows to the
/// renderer as screen batches over everything else. Each world has a GUI context of its own.
class DebugGuiSystem final : public WorldSystem {
public:
    /// Runs in the render phase ahead of the render system, so the windows show in the frame that drew them.
    static constexpr int kOrder = 90;
    /// Above every widget panel.
    static constexpr int kScreenDepth = 1 << 24;
    /// Text height in units.
    static constexpr float kFontUnits = 16;

    explicit DebugGuiSystem(World& world);
    ~DebugGuiSystem() override;

    /// The current world's system, or null.
    static DebugGuiSystem* Find();

    void Render() override;
    int Order() const override { return kOrder; }

    float GetScale() const { return m_Scale; }
    void SetScale(float pixelsPerUnit);
    bool IsDrawing() const { return m_Drawing; }
    /// Begins the GUI's frame, once a pass: DebugGui's calls do, so that a pass in which nothing draws builds none.
    void OpenFrame();
    /// Whether the last pass built a frame (some hook drew).
    bool BuiltFrame() const { return m_FrameOpen; }
    /// The batches of the last pass.
    std::span<const ScreenBatch> GetBatches() const { return {m_Batches.data(), m_BatchCount}; }
    const std::shared_ptr<Texture>& GetFontTexture() const { return m_FontTexture; }

    /// An id for a texture drawn in this pass.
    void* TextureId(const std::shared_ptr<Texture>& texture);
    /// What DebugGui has opened and must close, innermost last.
    enum class Scope { Window, ScrollArea, Tree, Disabled, Color, Id };
    void Open(Scope scope) { m_Open.push_back(scope); }
    /// True when `scope` is the innermost open one, which is then closed; a stray End does nothing.
    bool Close(Scope scope);

    /// Where a window is to be drawn, as the caller knows it: set when it differs from where the GUI left it.
    bool TakeWindowRect(const std::string& id, const Rect& rect);
    void StoreWindowRect(const std::string& id, const Rect& rect) { m_WindowRects[id] = rect; }

private:
    void BuildFont();
    void FeedInput(float screenHeight);
    void Convert(const ImDrawData& data, float screenHeight);
    /// Ends whatever a hook left open (it threw, or forgot), so one fault never breaks the whole pass.
    void CloseAll();

    World& m_World;
    ImGuiContext* m_Context = nullptr;
    float m_Scale = 1;
    bool m_Drawing = false;
    bool m_FrameOpen = false;
    glm::vec2 m_Screen{0};  // in pixels, for this pass
    DebugGuiInput m_Input;
    InputDebugGuiSource m_EngineInput;  // when no other source is set
    std::shared_ptr<Texture> m_FontTexture;
    std::vector<std::shared_ptr<Texture>> m_Textures;  // of this pass; the font is first
    std::unordered_map<std::string, Rect> m_WindowRects;
    std::vector<Scope> m_Open;
    std::vector<ScreenBatch> m_Batches;
    size_t m_BatchCount = 0;
};

}  // namespace engine
