/*
 * Runs one world's debug GUI pass on a private ImGui context and turns the result into screen
 * batches. Render makes that context current and calls the world's debug hooks; the first hook
 * that draws opens the ImGui frame, which feeds it size, time and input. Afterwards leftover
 * scopes are closed, Convert scales ImGui's top-down units to bottom-up pixels, and the batches go
 * to the renderer. Texture ids are positions in m_Textures, which Render cuts back to the font's
 * slot, so an id holds for one pass only.
 */
#include "engine/debuggui/DebugGuiSystem.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Initialising this constant is what registers the factory, before main as a rule; the value
// itself is not read.
[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<DebugGuiSystem>(world); });
    return true;
}();

/// The font is rasterised this many times finer than a unit, so it stays sharp on a scaled console.
constexpr float kFontOversample = 2;
/// The GUI needs a positive frame time even in a frame of none.
constexpr float kShortestFrame = 1e-4f;

// The constructor writes these numbers into io.KeyMap, so a DebugGuiKey's position in
// DebugGuiInput::keys is also its index in io.KeysDown. A new key needs a row here to reach ImGui.
constexpr std::pair<ImGuiKey_, DebugGuiKey> kKeys[] = {
    {ImGuiKey_Tab, DebugGuiKey::Tab},
    {ImGuiKey_LeftArrow, DebugGuiKey::Left},
    {ImGuiKey_RightArrow, DebugGuiKey::Right},
    {ImGuiKey_UpArrow, DebugGuiKey::Up},
    {ImGuiKey_DownArrow, DebugGuiKey::Down},
    {ImGuiKey_Home, DebugGuiKey::Home},
    {ImGuiKey_End, DebugGuiKey::End},
    {ImGuiKey_Delete, DebugGuiKey::Delete},
    {ImGuiKey_Backspace, DebugGuiKey::Backspace},
    {ImGuiKey_Enter, DebugGuiKey::Enter},
    {ImGuiKey_Escape, DebugGuiKey::Escape},
    {ImGuiKey_A, DebugGuiKey::A},
    {ImGuiKey_C, DebugGuiKey::C},
    {ImGuiKey_V, DebugGuiKey::V},
    {ImGuiKey_X, DebugGuiKey::X},
    {ImGuiKey_Z, DebugGuiKey::Z},
};

// Goes through ImGui's shift constants, so it follows whichever channel order ImGui was built
// with. With the default order 0xFF0000FF becomes red 255, green 0, blue 0, alpha 255.
glm::u8vec4 ToBytes(ImU32 color) {
    return {static_cast<uint8_t>(color >> IM_COL32_R_SHIFT), static_cast<uint8_t>(color >> IM_COL32_G_SHIFT),
            static_cast<uint8_t>(color >> IM_COL32_B_SHIFT), static_cast<uint8_t>(color >> IM_COL32_A_SHIFT)};
}

}  // namespace

DebugGuiSystem::DebugGuiSystem(World& world) : m_World(world) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // windows are placed by their callers; nothing is written to disk
    io.LogFilename = nullptr;
    io.BackendRendererName = "rumblerun";
    // Promises that the renderer honours a command's VtxOffset, which Convert does by adding it to
    // each vertex number. ImGui may then put more vertices in one list than a 16-bit index can
    // reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [imguiKey, key] : kKeys) io.KeyMap[imguiKey] = static_cast<int>(key);
    ImGui::StyleColorsDark();
    // CreateContext leaves the new context current when there was none, so the earlier one is put
    // back even if it is null.
    ImGui::SetCurrentContext(previous);
}

DebugGuiSystem::~DebugGuiSystem() {
    ImGui::DestroyContext(m_Context);
}

DebugGuiSystem* DebugGuiSystem::Find() {
    World* world = World::Current();
    return world ? world->GetSystem<DebugGuiSystem>() : nullptr;
}

void DebugGuiSystem::BuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.SizePixels = kFontUnits * kFontOversample;
    io.Fonts->AddFontDefault(&config);
    // The glyphs are rasterised at 16 * 2 = 32 and drawn at half size, so text still measures 16
    // units.
    io.FontGlobalScale = 1 / kFontOversample;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    m_FontTexture = std::make_shared<Texture>(width, height);
    m_FontTexture->SetName("Debug GUI font");
    m_FontTexture->SetMipMaps(false);
    m_FontTexture->SetWrapMode(TextureWrapMode::Clamp);
    // The atlas runs from the top down and textures from the bottom up; texture coordinates are flipped to match.
    std::vector<glm::u8vec4>& texels = m_FontTexture->MutablePixels();
    for (int row = 0; row < height; ++row) {
        // Row 0 of the atlas lands in the last texel row: with a height of 64, row 0 goes to 63
        // and row 63 to 0. Convert's 1 - uv.y relies on this.
        std::memcpy(&texels[static_cast<size_t>(height - 1 - row) * width],
                    pixels + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    m_FontTexture->Apply();
    // Frees ImGui's own copy of the pixels, so it must follow the copying loop.
    io.Fonts->ClearTexData();
    // The font takes position 0, the same number that SetTexID gives to ImGui's text commands.
    m_Textures.assign(1, m_FontTexture);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(uintptr_t{0}));
}

void DebugGuiSystem::SetScale(float pixelsPerUnit) {
    // The scale is a divisor in OpenFrame and FeedInput, so zero, negative, infinite and NaN
    // values are ignored and the old scale stays.
    if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) m_Scale = pixelsPerUnit;
}

void* DebugGuiSystem::TextureId(const std::shared_ptr<Texture>& texture) {
    // A texture asked for twice gets the same id, and the list keeps it alive until a later pass
    // drops it.
    auto it = std::find(m_Textures.begin(), m_Textures.end(), texture);
    if (it == m_Textures.end()) it = m_Textures.insert(m_Textures.end(), texture);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(it - m_Textures.begin()));
}

// Only compares: an unknown id or any differing field gives true, and nothing is stored until
// StoreWindowRect is called.
bool DebugGuiSystem::TakeWindowRect(const std::string& id, const Rect& rect) {
    auto it = m_WindowRects.find(id);
    return it == m_WindowRects.end() || it->second.x != rect.x || it->second.y != rect.y ||
           it->second.width != rect.width || it->second.height != rect.height;
}

// Drops the record only; the matching ImGui call is not made here.
bool DebugGuiSystem::Close(Scope scope) {
    if (m_Open.empty() || m_Open.back() != scope) return false;
    m_Open.pop_back();
    return true;
}

void DebugGuiSystem::CloseAll() {
    if (!m_Open.empty()) Log::Error("[DebugGui] {} scopes were left open by the GUI pass", m_Open.size());
    // Innermost first, because ImGui's own stacks must unwind in the reverse order of opening.
    while (!m_Open.empty()) {
        const Scope scope = m_Open.back();
        m_Open.pop_back();
        switch (scope) {
            case Scope::Window:
                ImGui::End();
                break;
            case Scope::ScrollArea:
                ImGui::EndChild();
                break;
            case Scope::Tree:
                ImGui::TreePop();
                break;
            case Scope::Disabled:
                ImGui::EndDisabled();
                break;
            case Scope::Color:
                ImGui::PopStyleColor();
                break;
            case Scope::Id:
                ImGui::PopID();
                break;
        }
    }
}

void DebugGuiSystem::FeedInput(float screenHeight) {
    // Starts from the defaults, so whatever a source leaves unset reads as not held, and the
    // pointer as absent.
    m_Input = DebugGuiInput();
    if (DebugGuiInputSource* source = m_World.GetService<DebugGuiInputSource>()) {
        source->Read(m_Input);
    } else if (m_World.GetService<Input>()) {
        m_EngineInput.Read(m_Input);
    }
    ImGuiIO& io = ImGui::GetIO();
    if (m_Input.pointer.x >= 0 && m_Input.pointer.y >= 0) {
        // With a screen 720 high and a scale of 2, the pointer (300, 200) becomes (150, 260): y is
        // flipped in pixels first, then divided.
        io.MousePos = ImVec2(m_Input.pointer.x / m_Scale, (screenHeight - m_Input.pointer.y) / m_Scale);
    } else {
        // ImGui's mark for no mouse; no window is hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    }
    for (size_t i = 0; i < m_Input.buttons.size(); ++i) io.MouseDown[i] = m_Input.buttons[i];
    io.MouseWheel = m_Input.wheel;
    for (size_t i = 0; i < m_Input.keys.size(); ++i) io.KeysDown[i] = m_Input.keys[i];
    io.KeyCtrl = m_Input.control;
    io.KeyShift = m_Input.shift;
    if (!m_Input.text.empty()) io.AddInputCharactersUTF8(m_Input.text.c_str());
}

void DebugGuiSystem::Render() {
    RenderSystem* render = m_World.GetSystem<RenderSystem>();
    m_Screen = render ? render->GetScreenSize() : RenderSystem::kDefaultScreenSize;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_Context);
    // Before the font exists this makes an empty slot 0, so other textures never get the font's
    // id.
    m_Textures.resize(1);
    m_BatchCount = 0;
    // Cleared here and not at the end of the pass, so BuiltFrame can still answer for the last
    // one.
    m_FrameOpen = false;

    // The GUI's frame is begun by the first call that draws (OpenFrame): while every debug window is shut, the
    // pass runs the hooks and nothing else.
    m_Drawing = true;
    m_World.SendDebugGui();
    if (m_FrameOpen) {
        // Scopes must be balanced before ImGui::Render ends the frame.
        CloseAll();
        ImGui::Render();
        Convert(*ImGui::GetDrawData(), m_Screen.y);
    }
    m_Drawing = false;
    ImGui::SetCurrentContext(previous);
    if (render) {
        for (size_t i = 0; i < m_BatchCount; ++i) render->AddScreenBatch(m_Batches[i]);
    }
}

void DebugGuiSystem::OpenFrame() {
    if (!m_Drawing || m_FrameOpen) return;
    m_FrameOpen = true;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(m_Screen.x / m_Scale, m_Screen.y / m_Scale);
    io.DeltaTime = std::max(m_World.UnscaledDelta(), kShortestFrame);
    FeedInput(m_Screen.y);
    // Made when a window first draws: a game whose debug windows stay shut never holds the font's atlas.
    if (!m_FontTexture) BuildFont();
    // Comes last: ImGui wants the display size, a positive time step, the input and a built font
    // atlas by now.
    ImGui::NewFrame();
}

void DebugGuiSystem::Convert(const ImDrawData& data, float screenHeight) {
    m_BatchCount = 0;
    const float scale = m_Scale;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& commands = *data.CmdLists[list];
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            const auto textureIndex = reinterpret_cast<uintptr_t>(command.TextureId);
            if (textureIndex >= m_Textures.size()) continue;
            // Batches are reused between passes along with their vertex and index storage; only
            // the first m_BatchCount belong to this one.
            if (m_Batches.size() <= m_BatchCount) m_Batches.emplace_back();
            ScreenBatch& batch = m_Batches[m_BatchCount++];
            batch.texture = m_Textures[textureIndex];
            batch.depth = kScreenDepth;
            batch.blend = BlendMode::Alpha;
            const ImVec4& clip = command.ClipRect;
            // ImGui gives left, top, right, bottom; the batch wants a bottom-left corner and a
            // size. With height 720 and scale 2, (10, 20, 110, 70) becomes x 20, y 580, width 200,
            // height 100.
            batch.clip = {clip.x * scale, screenHeight - clip.w * scale, (clip.z - clip.x) * scale,
                          (clip.w - clip.y) * scale};

            // Only the vertices that this command uses are copied, numbered from its lowest.
            const ImDrawIdx* indices = commands.IdxBuffer.Data + command.IdxOffset;
            // Indices 4 5 6 4 6 7 give low 4 and high 7: four vertices are copied and the indices
            // become 0 1 2 0 2 3.
            uint32_t low = UINT32_MAX, high = 0;
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                low = std::min<uint32_t>(low, indices[i]);
                high = std::max<uint32_t>(high, indices[i]);
            }
            batch.vertices.resize(high - low + 1);
            for (uint32_t v = low; v <= high; ++v) {
                const ImDrawVert& source = commands.VtxBuffer[static_cast<int>(command.VtxOffset + v)];
                ScreenVertex& target = batch.vertices[v - low];
                target.position = {source.pos.x * scale, screenHeight - source.pos.y * scale};
                target.uv = {source.uv.x, 1 - source.uv.y};
                target.color = ToBytes(source.col);
            }
            batch.indices.resize(command.ElemCount);
            for (unsigned i = 0; i < command.ElemCount; ++i) batch.indices[i] = indices[i] - low;
        }
    }
}

}  // namespace engine
