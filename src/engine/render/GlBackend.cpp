#include "engine/render/GlBackend.h"

#include "engine/platform/DeviceFacts.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <string_view>

#include <glm/gtc/packing.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MipChain.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine {

namespace {

/// Bumped for every context, so that buffers of an older one are made again rather than used or deleted.
uint32_t g_Context = 0;
bool g_ContextAlive = false;

constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4, kBones = 8, kWeights = 9;
constexpr GLsizei kMatrixBytes = sizeof(glm::mat4);
/// A gizmo line's vertex: a position and its colour packed into a fourth float.
constexpr GLsizei kLineVertexBytes = 4 * sizeof(float);

/// Interleaved vertex of the material pass: 36 bytes.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    glm::vec2 uv;
};

/// What the vertex shader poses a skinned vertex by: four palette entries and their weights.
struct SkinVertex {
    glm::u16vec4 bones;
    glm::vec4 weights;
};

/// The shapes of vertex that the programs read, each kept in a vertex array of its own, so that a draw changes only
/// the buffers that its own layout reads. A software renderer builds a program's vertex code anew for every way of
/// laying out its attributes that it meets: the screen batches' and the lines' arrays are set once and never change,
/// and the mesh layouts settle before the first draw (see SettleMeshLayouts).
enum class Layout { None, Mesh, SkinnedMesh, Screen, Line };
constexpr size_t kLayoutCount = static_cast<size_t>(Layout::Line) + 1;

static_assert(std::string_view(RR_SHADER_PALETTE_SIZE) == "48" && SkinnedMeshRenderer::kShaderPaletteSize == 48,
              "the skinned program's palette and the renderer's agree");

glm::u8vec4 ToBytes(const glm::vec4& color) {
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

struct GpuMesh final : Mesh::GpuData {
    GLuint vertices = 0, indices = 0;
    GLuint skin = 0;              // the bones and weights, once a skinned renderer draws the mesh
    std::vector<size_t> offsets;  // first index of each submesh
    uint32_t version = 0, context = 0, skinVersion = 0;
    ~GpuMesh() override {
        if (g_ContextAlive && context == g_Context) {
            glDeleteBuffers(1, &vertices);
            glDeleteBuffers(1, &indices);
            if (skin) glDeleteBuffers(1, &skin);
        }
    }
};

struct GpuTexture final : Texture::GpuData {
    GLuint texture = 0;
    bool plainWhite = false;            // drawn as the back end's white texel instead
    GLuint framebuffer = 0, depth = 0;  // render targets only
    uint32_t version = 0, context = 0;
    ~GpuTexture() override {
        if (g_ContextAlive && context == g_Context) {
            glDeleteTextures(1, &texture);
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (depth) glDeleteRenderbuffers(1, &depth);
        }
    }
};

/// A colour texture with a framebuffer around it, for passes.
struct Surface {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
};

class Program {
public:
    GLuint id = 0;
    // The sources of a program linked when first drawn with; failed once, it is not tried again.
    const char* vertexSource = nullptr;
    const char* fragmentSource = nullptr;
    bool failed = false;

    GLint Uniform(const char* name) {
        for (const auto& [key, location] : m_Locations) {
            if (key == name || std::strcmp(key, name) == 0) return location;
        }
        const GLint location = glGetUniformLocation(id, name);
        m_Locations.emplace_back(name, location);
        return location;
    }
    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, glm::value_ptr(v)); }
    void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, glm::value_ptr(v)); }
    void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, glm::value_ptr(v)); }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
    }
    void SetSampler(const char* name, int unit) { glUniform1i(Uniform(name), unit); }

private:
    std::vector<std::pair<const char*, GLint>> m_Locations;
};

bool Compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    error = fmt::format("a {} shader does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return false;
}

bool Link(Program& program, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, vertex, vs, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, fragment, fs, error)) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program.id, sizeof(log) - 1, nullptr, log);
    error = fmt::format("a program does not link: {}", log);
    return false;
}

const char* FilterSource(PostProgram program) {
    switch (program) {
        case PostProgram::ColorTint:
            return shaders::kColorTintFragment;
        case PostProgram::Sepia:
            return shaders::kSepiaFragment;
        case PostProgram::ArcadeScreen:
            return shaders::kArcadeScreenFragment;
        case PostProgram::OldMovie:
            return shaders::kOldMovieFragment;
        case PostProgram::NightVision:
            return shaders::kNightVisionFragment;
        case PostProgram::OilPaint:
            return shaders::kOilPaintFragment;
        case PostProgram::HexMosaic:
            return shaders::kHexMosaicFragment;
        case PostProgram::Greyscale:
            return shaders::kGreyscaleFragment;
        case PostProgram::CellShading:
            return shaders::kCellShadingFragment;
        case PostProgram::Bloom:
        case PostProgram::Blur:
            break;
    }
    return shaders::kCopyFragment;
}

constexpr size_t kPostProgramCount = static_cast<size_t>(PostProgram::Blur) + 1;
/// The side of the target that warm-up draws go to, in pixels: the draw is for the driver, not for the picture.
constexpr int kWarmSide = 4;
/// Draws that settle each mesh layout at the start: a few more than the changes after which a driver took the
/// layout for one that changes often.
constexpr uint32_t kSettleDraws = 8;
/// Frames that a warm-up's draws wait before the first: about a second at the frame rate of a menu, by when the
/// screen that asked for them (at the end of loading) has come up and takes taps.
constexpr int kWarmAfterFrames = 60;

/// Where a camera's sky goes among its items: none; before them (a target without depth); or behind the opaque
/// ones, so that only what they left uncovered is shaded.
enum class SkyOrder { None, First, BehindOpaque };

}  // namespace

struct GlBackend::State {
    Program scene, skinned, sky, screen, line, copy, bloomExtract, blur, bloomCombine;
    std::array<Program, kPostProgramCount> filters;
    std::array<GLuint, kLayoutCount> layouts{};
    GLuint white = 0;
    GLuint instances = 0, streamVertices = 0, streamIndices = 0;
    int maxSamples = 0;

    // The scene target: cameras that draw to the screen draw here, multisampled when asked. It keeps its picture
    // from frame to frame, which the window's buffers do not.
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    glm::ivec2 sceneSize{0};
    int sceneSamples = -1;
    GLint sceneSamplesMade = 0;  // what the driver gave for sceneSamples
    glm::vec2 screenSize{1};
    // The world's last picture, held while no camera clears the screen (a menu over a stopped run): what draws
    // over it each frame then starts from the picture, not from the last frame, and leaves no trail.
    Surface still;
    bool stillHeld = false;
    bool holdingThisFrame = false;
    // Where the interface is drawn into the scene target between cameras, the still is taken just before, so that
    // a hold beginning on the next frame keeps the world without the interface on it.
    bool stillTakenThisFrame = false;
    bool stillTakenLastFrame = false;
    // The scene target's colour format: the window's own, so that the samples can be resolved straight into it.
    GLenum sceneFormat = GL_RGBA8;
    // Whether the scene goes to the window in one blit; some drivers refuse a resolve into the window, and the
    // picture then goes through a texture and a drawn copy. Checked once per scene target.
    bool blitToWindow = true;
    bool blitChecked = false;
    // Set at the start of a frame: the scene's depth still holds the last frame's, until a camera clears it.
    bool sceneDepthStale = true;

    std::deque<Surface> surfaces;  // pass temporaries, reused by size; a deque keeps references valid
    std::vector<Vertex> skinScratch;
    std::vector<SkinVertex> boneScratch;
    // Each list drawn is counted, so that the skinned program takes a list's view once, when it first draws in it.
    uint64_t listsDrawn = 0, skinnedView = 0;
    std::vector<float> lineScratch;
    std::vector<const ScreenBatch*> batchOrder;
    // Programs linked by a warm-up and not yet drawn with, first to draw first, and the frames until the next draw.
    std::deque<Program*> warmQueue;
    int warmWait = 0;

    ~State() {
        for (Surface& surface : surfaces) {
            glDeleteFramebuffers(1, &surface.framebuffer);
            glDeleteTextures(1, &surface.texture);
        }
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteRenderbuffers(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteFramebuffers(1, &still.framebuffer);
        glDeleteTextures(1, &still.texture);
        GLuint buffers[] = {instances, streamVertices, streamIndices};
        glDeleteBuffers(3, buffers);
        glDeleteTextures(1, &white);
        glDeleteVertexArrays(static_cast<GLsizei>(layouts.size()), layouts.data());
        for (Program* program : {&scene, &skinned, &sky, &screen, &line, &copy, &bloomExtract, &blur, &bloomCombine}) {
            glDeleteProgram(program->id);
        }
        for (Program& program : filters) glDeleteProgram(program.id);
    }

    bool Build(std::string& error) {
        // The programs of every frame are linked now; the others (gizmos, the screen filters, the passes) when
        // first drawn with or warmed up, for a driver keeps a compiled copy of each program it has linked.
        if (!Link(scene, shaders::kSceneVertex, shaders::kSceneFragment, error)) return false;
        if (!Link(skinned, shaders::kSkinnedSceneVertex, shaders::kSceneFragment, error)) return false;
        if (!Link(sky, shaders::kFullScreenVertex, shaders::kSkyFragment, error)) return false;
        if (!Link(screen, shaders::kScreenVertex, shaders::kScreenFragment, error)) return false;
        const auto later = [](Program& program, const char* vertex, const char* fragment) {
            program.vertexSource = vertex;
            program.fragmentSource = fragment;
        };
        later(line, shaders::kLineVertex, shaders::kScreenFragment);
        later(copy, shaders::kFullScreenVertex, shaders::kCopyFragment);
        later(bloomExtract, shaders::kFullScreenVertex, shaders::kBloomExtractFragment);
        later(blur, shaders::kFullScreenVertex, shaders::kBlurFragment);
        later(bloomCombine, shaders::kFullScreenVertex, shaders::kBloomCombineFragment);
        for (size_t i = 0; i < kPostProgramCount; ++i) {
            const auto program = static_cast<PostProgram>(i);
            if (program == PostProgram::Bloom || program == PostProgram::Blur) continue;
            later(filters[i], shaders::kFullScreenVertex, FilterSource(program));
        }
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        instances = buffers[0];
        streamVertices = buffers[1];
        streamIndices = buffers[2];
        const uint32_t texel = 0xffffffffu;
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
        // One texel reads the same under any filter. Sampled the way the atlases and render textures are, what
        // draws without a texture shares their shader code on a renderer that builds that code for each way of
        // sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        sceneFormat = WindowFormat();
        MakeLayouts();
        return true;
    }

    /// The colour format of the window's framebuffer, as a renderbuffer would name it.
    static GLenum WindowFormat() {
        GLint red = 0, alpha = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        while (glGetError() != GL_NO_ERROR) {
        }
        // Anything else (a 16-bit window) cannot take a resolve whatever the scene's format: the copy handles it.
        return red == 8 && alpha == 0 ? GL_RGB8 : GL_RGBA8;
    }

    /// Makes the vertex arrays of the layouts: which attributes each reads, and for the screen batches and the
    /// lines, which never move in their stream buffer, where from.
    void MakeLayouts() {
        glGenVertexArrays(static_cast<GLsizei>(layouts.size()), layouts.data());
        for (const Layout layout : {Layout::Mesh, Layout::SkinnedMesh}) {
            UseLayout(layout);
            for (GLuint location = kPosition; location < kModel + 4; ++location) glEnableVertexAttribArray(location);
            for (GLuint column = 0; column < 4; ++column) glVertexAttribDivisor(kModel + column, 1);
            if (layout == Layout::SkinnedMesh) {
                glEnableVertexAttribArray(kBones);
                glEnableVertexAttribArray(kWeights);
            }
        }
        UseLayout(Layout::Screen);
        glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
        for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                              reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex),
                              reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices);
        UseLayout(Layout::Line);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kLineVertexBytes, nullptr);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kLineVertexBytes,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        UseLayout(Layout::None);
        SettleMeshLayouts();
    }

    /// The mesh layouts are pointed at other buffers for every draw, and after a few such changes a driver may
    /// take a vertex array for one that changes often and lay its attributes out the other way; a software
    /// renderer then builds each program's vertex code a second time, a tenth of a second for the skinned one.
    /// A few draws of a program that reads almost nothing make those changes now, before any program that the
    /// game draws with has met either layout.
    void SettleMeshLayouts() {
        Program settle;
        std::string error;
        if (!Link(settle, shaders::kSettleVertex, shaders::kBlankFragment, error)) {
            glDeleteProgram(settle.id);
            return;
        }
        // Room for the draws' three vertices of each kind and an instance past the largest offset used.
        const std::vector<uint8_t> zeros(static_cast<size_t>(kSettleDraws + 1) * kMatrixBytes, 0);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size()), zeros.data(), GL_STREAM_DRAW);
        glBindFramebuffer(GL_FRAMEBUFFER, TakeSurface(kWarmSide, kWarmSide).framebuffer);
        glViewport(0, 0, kWarmSide, kWarmSide);
        glUseProgram(settle.id);
        for (const Layout layout : {Layout::Mesh, Layout::SkinnedMesh}) {
            UseLayout(layout);
            for (uint32_t draw = 0; draw < kSettleDraws; ++draw) {
                BindMeshAttributes(instances);
                BindInstances(draw);
                if (layout == Layout::SkinnedMesh) BindBoneAttributes(instances);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
        UseLayout(Layout::None);
        glUseProgram(0);
        glDeleteProgram(settle.id);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// Binds the vertex array of `layout`; what it holds of the element buffer binding belongs to it.
    void UseLayout(Layout layout) const { glBindVertexArray(layouts[static_cast<size_t>(layout)]); }

    /// Links a program that waited for its first use; false when it does not link (logged once).
    static bool Ready(Program& program) {
        if (program.id != 0) return true;
        if (program.failed || !program.vertexSource) return false;
        std::string error;
        if (Link(program, program.vertexSource, program.fragmentSource, error)) return true;
        program.failed = true;
        glDeleteProgram(program.id);
        program.id = 0;
        Log::Error("[Render] {}", error);
        return false;
    }

    /// Draws once with the next program that a warm-up left, into a scratch target; the frame binds its own after.
    void WarmNext() {
        if (warmQueue.empty()) return;
        if (warmWait > 0) {
            --warmWait;
            return;
        }
        Program& program = *warmQueue.front();
        warmQueue.pop_front();
        if (program.id == 0) return;
        glBindFramebuffer(GL_FRAMEBUFFER, TakeSurface(kWarmSide, kWarmSide).framebuffer);
        glViewport(0, 0, kWarmSide, kWarmSide);
        UseLayout(Layout::None);
        glUseProgram(program.id);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Uploads.

    GpuMesh& Upload(const Mesh& mesh) {
        auto* gpu = dynamic_cast<GpuMesh*>(mesh.Gpu().get());
        if (gpu && gpu->context == g_Context && gpu->version == mesh.GetVersion()) return *gpu;
        if (!gpu || gpu->context != g_Context) {
            mesh.Gpu() = std::make_unique<GpuMesh>();
            gpu = static_cast<GpuMesh*>(mesh.Gpu().get());
            gpu->context = g_Context;
            glGenBuffers(1, &gpu->vertices);
            glGenBuffers(1, &gpu->indices);
        }
        gpu->version = mesh.GetVersion();
        FillVertices(mesh, mesh.GetVertices(), mesh.GetNormals(), skinScratch);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinScratch.size() * sizeof(Vertex)), skinScratch.data(),
                     GL_STATIC_DRAW);
        std::vector<uint32_t> indices;
        gpu->offsets.clear();
        for (const SubMesh& subMesh : mesh.GetSubMeshes()) {
            gpu->offsets.push_back(indices.size());
            for (uint32_t index : subMesh.indices) indices.push_back(index < mesh.GetVertices().size() ? index : 0);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        return *gpu;
    }

    static void FillVertices(const Mesh& mesh, const std::vector<glm::vec3>& positions,
                             const std::vector<glm::vec3>& normals, std::vector<Vertex>& out) {
        const auto& colors = mesh.GetColors();
        const auto& uvs = mesh.GetUvs();
        out.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            out[i].position = positions[i];
            out[i].normal = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
            out[i].color = i < colors.size() ? ToBytes(colors[i]) : glm::u8vec4(255);
            out[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0);
        }
    }

    /// The bones and weights of a mesh as the skinned program reads them, with the rules of the CPU's Skin: a
    /// weight of a bone that the mesh lacks counts for nothing, and a vertex that no bone holds (or every vertex of
    /// a mesh without weights) follows the palette's last entry, the renderer's own matrix.
    GLuint UploadBones(const Mesh& mesh, GpuMesh& gpu) {
        if (gpu.skin && gpu.skinVersion == mesh.GetVersion()) return gpu.skin;
        if (!gpu.skin) glGenBuffers(1, &gpu.skin);
        gpu.skinVersion = mesh.GetVersion();
        const auto& weights = mesh.GetBoneWeights();
        const size_t vertexCount = mesh.GetVertices().size();
        const size_t boneCount = mesh.GetBindPoses().size();
        const bool weighted = weights.size() == vertexCount && boneCount > 0;
        const auto own = static_cast<uint16_t>(boneCount);
        boneScratch.assign(vertexCount, SkinVertex{{own, 0, 0, 0}, {1, 0, 0, 0}});
        for (size_t v = 0; weighted && v < vertexCount; ++v) {
            SkinVertex held{{0, 0, 0, 0}, {0, 0, 0, 0}};
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                if (weights[v].weights[k] <= 0 || weights[v].bones[k] >= boneCount) continue;
                held.bones[k] = weights[v].bones[k];
                held.weights[k] = weights[v].weights[k];
                total += weights[v].weights[k];
            }
            if (total != 0) boneScratch[v] = held;
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu.skin);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boneScratch.size() * sizeof(SkinVertex)),
                     boneScratch.data(), GL_STATIC_DRAW);
        return gpu.skin;
    }

    GLuint UploadSkin(const SkinnedMeshRenderer& skin) {
        auto* gpu = dynamic_cast<GpuMesh*>(skin.Gpu().get());
        if (!gpu || gpu->context != g_Context) {
            skin.Gpu() = std::make_unique<GpuMesh>();
            gpu = static_cast<GpuMesh*>(skin.Gpu().get());
            gpu->context = g_Context;
            glGenBuffers(1, &gpu->vertices);
        }
        if (gpu->version != skin.GetSkinVersion()) {
            gpu->version = skin.GetSkinVersion();
            FillVertices(*skin.GetSharedMesh(), skin.GetSkinnedVertices(), skin.GetSkinnedNormals(), skinScratch);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinScratch.size() * sizeof(Vertex)),
                         skinScratch.data(), GL_STREAM_DRAW);
        }
        return gpu->vertices;
    }

    static void ApplySampling(const Texture& texture) {
        const bool mips = texture.HasMipMaps() && !texture.IsRenderTarget();
        GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
        switch (texture.GetFilterMode()) {
            case FilterMode::Point:
                minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
                magFilter = GL_NEAREST;
                break;
            case FilterMode::Bilinear:
                minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
                break;
            case FilterMode::Trilinear:
                minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
                break;
        }
        const GLint wrap = texture.GetWrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    GpuTexture& Target(RenderTexture& texture) {
        auto* gpu = dynamic_cast<GpuTexture*>(texture.Gpu().get());
        if (gpu && gpu->context == g_Context && gpu->version == texture.GetVersion()) return *gpu;
        // Made on first use, which can be in the middle of a camera's pass: the pass's framebuffer stays bound.
        GLint passFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &passFramebuffer);
        texture.Gpu() = std::make_unique<GpuTexture>();
        gpu = static_cast<GpuTexture*>(texture.Gpu().get());
        gpu->context = g_Context;
        gpu->version = texture.GetVersion();
        const int width = std::max(texture.GetWidth(), 1), height = std::max(texture.GetHeight(), 1);
        glGenTextures(1, &gpu->texture);
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        // What was drawn into it before there was a context (a clear, filled on the CPU) is its first content.
        const std::vector<glm::u8vec4>* pixels = texture.HoldsPixels() ? &texture.GetPixels() : nullptr;
        const bool cpuCopy = pixels && pixels->size() == static_cast<size_t>(width) * static_cast<size_t>(height);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     cpuCopy ? pixels->data() : nullptr);
        ApplySampling(texture);
        glGenFramebuffers(1, &gpu->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
        if (texture.GetDepthBits() > 0) {
            glGenRenderbuffers(1, &gpu->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gpu->depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  texture.GetDepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                                  height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu->depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("[Render] render texture \"{}\" ({}x{}) cannot be drawn into", texture.GetName(), width, height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(passFramebuffer));
        texture.Create();
        return *gpu;
    }

    GLuint Bind(const Texture* texture) {
        if (!texture) return white;
        if (texture->IsRenderTarget()) {
            return Target(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(*texture))).texture;
        }
        auto* gpu = dynamic_cast<GpuTexture*>(texture->Gpu().get());
        if (gpu && gpu->context == g_Context && gpu->version == texture->GetVersion()) {
            return gpu->plainWhite ? white : gpu->texture;
        }
        if (!gpu || gpu->context != g_Context) {
            texture->Gpu() = std::make_unique<GpuTexture>();
            gpu = static_cast<GpuTexture*>(texture->Gpu().get());
            gpu->context = g_Context;
            glGenTextures(1, &gpu->texture);
        }
        gpu->version = texture->GetVersion();
        gpu->plainWhite = false;
        if (texture->GetWidth() > 0 && texture->GetHeight() > 0) {
            const Texture::TexelBytes texels = texture->Texels();
            // Nothing but opaque white samples as white however it is filtered or wrapped. Drawn as the white texel
            // it shares the drawing code of what draws without a texture, which a software renderer builds for each
            // way of sampling (a plain board's tint cost a build at every first start), and takes no memory there.
            gpu->plainWhite = !texels.bytes.empty() && std::all_of(texels.bytes.begin(), texels.bytes.end(),
                                                                   [](uint8_t byte) { return byte == 255; });
            if (!gpu->plainWhite) {
                glBindTexture(GL_TEXTURE_2D, gpu->texture);
                UploadTexels(*texture, texels);
            }
            texture->UploadDone();
        }
        if (gpu->plainWhite) return white;
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        ApplySampling(*texture);
        return gpu->texture;
    }

    /// Sends a texture's texels to the texture bound, with its smaller levels when it has them. A coverage (a
    /// font's atlas), and white texels that differ only in their alpha, go as one byte each, read back as white
    /// with that alpha: a quarter of the memory.
    static void UploadTexels(const Texture& texture, const Texture::TexelBytes& source) {
        const std::span<const glm::u8vec4> texels =
            source.coverage
                ? std::span<const glm::u8vec4>()
                : std::span(reinterpret_cast<const glm::u8vec4*>(source.bytes.data()), source.bytes.size() / 4);
        const bool coverage = source.coverage || std::all_of(texels.begin(), texels.end(), [](glm::u8vec4 texel) {
                                  return texel.x == 255 && texel.y == 255 && texel.z == 255;
                              });
        GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        if (coverage) {
            std::vector<uint8_t> alpha;
            if (!source.coverage) {
                alpha.resize(texels.size());
                std::transform(texels.begin(), texels.end(), alpha.begin(), [](glm::u8vec4 texel) { return texel.w; });
            }
            const std::span<const uint8_t> bytes = source.coverage ? source.bytes : std::span<const uint8_t>(alpha);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            UploadLevels(texture, GL_R8, GL_RED, bytes, 1);
            swizzle[0] = swizzle[1] = swizzle[2] = GL_ONE;
            swizzle[3] = GL_RED;
        } else {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            UploadLevels(texture, GL_RGBA8, GL_RGBA, source.bytes, 4);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }

    /// The texture's first level from `bytes` (none: left undefined), then, when it has them, its smaller levels.
    static void UploadLevels(const Texture& texture, GLint internalFormat, GLenum format,
                             std::span<const uint8_t> bytes, int channels) {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, texture.GetWidth(), texture.GetHeight(), 0, format,
                     GL_UNSIGNED_BYTE, bytes.empty() ? nullptr : bytes.data());
        if (!texture.HasMipMaps() || bytes.empty()) return;
        MipChain::ForEachLevel(bytes, texture.GetWidth(), texture.GetHeight(), channels,
                               [&](int level, int width, int height, std::span<const uint8_t> texels) {
                                   glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format,
                                                GL_UNSIGNED_BYTE, texels.data());
                               });
    }

    // Targets.

    void EnsureScene(const glm::ivec2& size, int samples) {
        samples = std::min(samples, maxSamples);
        if (size == sceneSize && samples == sceneSamples && sceneFramebuffer) return;
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteRenderbuffers(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        sceneSize = size;
        sceneSamples = samples;
        blitToWindow = true;
        blitChecked = false;
        sceneDepthStale = true;
        glGenFramebuffers(1, &sceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glGenRenderbuffers(1, &sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, sceneFormat, size.x, size.y);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &sceneSamplesMade);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("[Render] the scene target ({}x{}, {} samples) is incomplete", size.x, size.y, samples);
        }
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /// The held picture's surface, of the scene target's size.
    Surface& Still() {
        if (still.width != sceneSize.x || still.height != sceneSize.y) {
            glDeleteFramebuffers(1, &still.framebuffer);
            glDeleteTextures(1, &still.texture);
            still = MakeSurface(sceneSize.x, sceneSize.y);
            stillHeld = false;
            stillTakenThisFrame = stillTakenLastFrame = false;
        }
        return still;
    }

    /// A free pass surface of that size, in the scene's format (which a resolve of its samples needs); `avoid` are
    /// in use by the pass being drawn.
    Surface& TakeSurface(int width, int height, const Surface* avoidA = nullptr, const Surface* avoidB = nullptr) {
        for (Surface& surface : surfaces) {
            if (surface.width == width && surface.height == height && &surface != avoidA && &surface != avoidB) {
                return surface;
            }
        }
        surfaces.push_back(MakeSurface(width, height));
        return surfaces.back();
    }

    /// A colour texture in the scene's format (which a resolve of its samples needs), with a framebuffer.
    Surface MakeSurface(int width, int height) const {
        Surface surface;
        surface.width = width;
        surface.height = height;
        glGenTextures(1, &surface.texture);
        glBindTexture(GL_TEXTURE_2D, surface.texture);
        const bool alpha = sceneFormat == GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(sceneFormat), width, height, 0, alpha ? GL_RGBA : GL_RGB,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &surface.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.texture, 0);
        return surface;
    }

    // Drawing.

    /// Points the bound mesh layout at a buffer of `Vertex`.
    static void BindMeshAttributes(GLuint vertexBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }

    /// Points the bound mesh layout's model matrices at the instances from `first` on.
    void BindInstances(uint32_t first) const {
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                kModel + column, 4, GL_FLOAT, GL_FALSE, kMatrixBytes,
                reinterpret_cast<void*>(static_cast<size_t>(first) * kMatrixBytes + column * sizeof(glm::vec4)));
        }
    }

    /// Points the skinned layout at a buffer of `SkinVertex`.
    static void BindBoneAttributes(GLuint buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_SHORT, sizeof(SkinVertex),
                               reinterpret_cast<void*>(offsetof(SkinVertex, bones)));
        glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
    }

    static void SetBlend(BlendMode blend) {
        switch (blend) {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
    }

    static void SetViewUniforms(Program& program, const CameraView& view) {
        const ViewLighting& lighting = view.lighting;
        program.Set("u_ViewProjection", view.projection * view.view);
        program.Set("u_Bend", lighting.bend);
        program.Set("u_BendForward", lighting.bendForward);
        program.Set("u_BendRight", lighting.bendRight);
        program.Set("u_BendDistance", WorldBendController::kBendDistance);
        program.Set("u_SunDirection", lighting.sunDirection);
        program.Set("u_SunColor", glm::vec3(lighting.sunColor));
        program.Set("u_SkyLight", glm::vec3(lighting.skyLight));
        program.Set("u_Ambient", glm::vec3(lighting.ambient));
        program.Set("u_GroundDarkening", lighting.groundDarkening);
        float mode = 0;
        if (lighting.fog) {
            mode = lighting.fogMode == FogMode::Linear ? 1.0f : lighting.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
        }
        program.Set("u_Fog", glm::vec4(mode, lighting.fogDensity, lighting.fogStart, lighting.fogEnd));
        program.Set("u_FogColor", lighting.fogColor);
        program.Set("u_Fog2",
                    glm::vec4(lighting.fog2 ? 1.0f : 0.0f, lighting.fog2Density, lighting.fog2Start, lighting.fog2End));
        program.Set("u_Fog2Color", lighting.fog2Color);
        program.SetSampler("u_MainTex", 0);
    }

    void SetMaterialUniforms(Program& program, const Material& material) {
        const Shader& shader = material.GetShader();
        program.Set("u_Color", material.GetColor());
        program.Set("u_Additive", material.GetVector(ShaderProperty::kAdditiveColor));
        program.Set("u_Rim", material.GetVector(ShaderProperty::kRimColor));
        program.Set("u_Mode",
                    glm::vec4(shader.IsLit() ? 1.0f : 0.0f, shader.GetBlend() == BlendMode::Additive ? 1.0f : 0.0f,
                              material.GetVector(ShaderProperty::kEmission).x, 0));
        program.Set("u_MainTexST", glm::vec4(material.GetMainTextureScale(), material.GetMainTextureOffset()));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Bind(material.PeekTexture(ShaderProperty::kMainTex)));
    }

    /// The sky goes behind what the opaque items drew: it is shaded only where the depth is still clear, on the
    /// far plane.
    void DrawSky(const CameraView& view) {
        const ViewLighting& lighting = view.lighting;
        glUseProgram(sky.id);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        UseLayout(Layout::None);
        sky.Set("u_InverseViewProjection", glm::inverse(view.projection * view.view));
        sky.Set("u_SkyTop", lighting.skyTop);
        sky.Set("u_SkyHorizon", lighting.skyHorizon);
        sky.Set("u_SkyBottom", lighting.skyBottom);
        const Material* box = lighting.skybox;
        sky.Set("u_Textured", box ? 1.0f : 0.0f);
        sky.Set("u_Color", box ? box->GetColor() : glm::vec4(1));
        sky.Set("u_MainTexST",
                box ? glm::vec4(box->GetMainTextureScale(), box->GetMainTextureOffset()) : glm::vec4(1, 1, 0, 0));
        sky.SetSampler("u_MainTex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Bind(box ? box->PeekTexture(ShaderProperty::kMainTex) : nullptr));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    /// Draws the list's batches, and the sky where `sky` says.
    void DrawItems(const DrawList& list, SkyOrder sky) {
        const auto& batches = list.Batches();
        size_t next = 0;
        if (sky == SkyOrder::First) DrawSky(list.View());
        if (!batches.empty()) {
            const auto& matrices = list.InstanceMatrices();
            glBindBuffer(GL_ARRAY_BUFFER, instances);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * kMatrixBytes), matrices.data(),
                         GL_STREAM_DRAW);
            ++listsDrawn;
            glUseProgram(scene.id);
            SetViewUniforms(scene, list.View());
            next = DrawBatches(list, 0, sky == SkyOrder::BehindOpaque);
        }
        if (sky == SkyOrder::BehindOpaque) {
            DrawSky(list.View());
            if (next < batches.size()) {
                glUseProgram(scene.id);
                DrawBatches(list, next, false);
            }
        }
        glFrontFace(GL_CCW);
        UseLayout(Layout::None);
        SetBlend(BlendMode::Opaque);
    }

    /// Draws batches from `first` on with the scene program (in use, with the list's view), and skinned meshes
    /// with the skinned one; with `untilBlended`, stops before the first one that blends and tells where.
    size_t DrawBatches(const DrawList& list, size_t first, bool untilBlended) {
        const auto& batches = list.Batches();
        const auto& matrices = list.InstanceMatrices();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        const Material* current = nullptr;
        Program* active = &scene;
        UseLayout(Layout::Mesh);
        for (size_t i = first; i < batches.size(); ++i) {
            const DrawBatch& batch = batches[i];
            const DrawItem& item = list.Sorted(batch.first);
            if (untilBlended && item.material->GetShader().GetBlend() != BlendMode::Opaque) return i;
            GpuMesh& mesh = Upload(*item.mesh);
            if (item.subMesh >= mesh.offsets.size()) continue;
            // The palette belongs to the mesh it was posed for; a mesh swapped since waits for its next pose.
            const bool posedByShader = item.skin && item.skin->FitsShaderPalette();
            if (posedByShader && item.skin->GetPalette().size() != item.mesh->GetBindPoses().size() + 1) continue;
            Program& wanted = posedByShader ? skinned : scene;
            if (&wanted != active) {
                active = &wanted;
                glUseProgram(wanted.id);
                UseLayout(posedByShader ? Layout::SkinnedMesh : Layout::Mesh);
                if (posedByShader && skinnedView != listsDrawn) {
                    skinnedView = listsDrawn;
                    SetViewUniforms(skinned, list.View());
                }
                current = nullptr;
            }
            if (item.material != current) {
                current = item.material;
                SetBlend(current->GetShader().GetBlend());
                SetMaterialUniforms(*active, *current);
            }
            if (posedByShader) {
                BindMeshAttributes(mesh.vertices);
                BindBoneAttributes(UploadBones(*item.mesh, mesh));
                const std::vector<glm::mat4>& palette = item.skin->GetPalette();
                glUniformMatrix4fv(skinned.Uniform("u_Palette"), static_cast<GLsizei>(palette.size()), GL_FALSE,
                                   glm::value_ptr(palette[0]));
            } else {
                BindMeshAttributes(item.skin ? UploadSkin(*item.skin) : mesh.vertices);
            }
            BindInstances(batch.first);
            // A mirrored transform turns its faces inside out; keep the outside in front.
            glFrontFace(glm::determinant(glm::mat3(matrices[batch.first])) < 0 ? GL_CW : GL_CCW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
            const auto count = static_cast<GLsizei>(item.mesh->GetSubMeshes()[item.subMesh].indices.size());
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(mesh.offsets[item.subMesh] * sizeof(uint32_t)),
                                    static_cast<GLsizei>(batch.count));
        }
        return batches.size();
    }

    void FullScreen(Program& program, const Surface& source, GLuint destination, const glm::ivec4& viewport,
                    const PostPass& pass, float seconds, const glm::vec4& blurStep = glm::vec4(0)) {
        if (!Ready(program)) return;
        UseLayout(Layout::None);
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
        glUseProgram(program.id);
        program.SetSampler("u_Source", 0);
        program.SetSampler("u_Bloom", 1);
        program.Set("u_Texel",
                    glm::vec2(1.0f / static_cast<float>(source.width), 1.0f / static_cast<float>(source.height)));
        program.Set("u_Params", blurStep == glm::vec4(0) ? pass.params : blurStep);
        program.Set("u_Tint", pass.color);
        program.Set("u_Time", seconds);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source.texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    /// Copies the scene target's picture into the still, resolving its samples on the way (a multisampled target
    /// cannot be blitted into).
    void TakeStill() {
        Surface& picture = Still();
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.framebuffer);
        glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    }

    /// Draws screen batches into a framebuffer of the screen's size: in rising depth, ties in the given order.
    void DrawBatches(const std::vector<const ScreenBatch*>& batches, GLuint framebuffer) {
        if (batches.empty()) return;
        batchOrder.assign(batches.begin(), batches.end());
        std::stable_sort(batchOrder.begin(), batchOrder.end(),
                         [](const ScreenBatch* a, const ScreenBatch* b) { return a->depth < b->depth; });
        UseLayout(Layout::Screen);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(screen.id);
        screen.Set("u_ScreenSize", screenSize);
        screen.SetSampler("u_MainTex", 0);
        for (const ScreenBatch* batch : batchOrder) {
            if (batch->indices.empty() || batch->vertices.empty()) continue;
            SetBlend(batch->blend);
            if (batch->clip.z >= 0) {
                glEnable(GL_SCISSOR_TEST);
                const glm::ivec4 clip(glm::round(batch->clip));
                glScissor(clip.x, clip.y, std::max(clip.z, 0), std::max(clip.w, 0));
                screen.Set("u_Clip", batch->clip);
                screen.Set("u_ClipSoftness", batch->clipSoftness);
            } else {
                glDisable(GL_SCISSOR_TEST);
                screen.Set("u_ClipSoftness", glm::vec2(0));
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Bind(batch->texture.get()));
            glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->vertices.size() * sizeof(ScreenVertex)),
                         batch->vertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->indices.size() * sizeof(uint32_t)),
                         batch->indices.data(), GL_STREAM_DRAW);
            // Indices past the vertices would read outside the buffer; such a batch is dropped whole.
            const uint32_t top = *std::max_element(batch->indices.begin(), batch->indices.end());
            if (top < batch->vertices.size()) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch->indices.size()), GL_UNSIGNED_INT, nullptr);
            }
        }
        UseLayout(Layout::None);
        glDisable(GL_SCISSOR_TEST);
        SetBlend(BlendMode::Opaque);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    /// Puts the scene target's picture in the window: resolved straight into it, or where the driver refuses
    /// that, resolved into a texture that is then drawn.
    void PresentScene() {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (blitToWindow && sceneSize == glm::ivec2(screenSize)) {
            if (!blitChecked) {
                while (glGetError() != GL_NO_ERROR) {
                }
            }
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            if (blitChecked) return;
            blitChecked = true;
            if (glGetError() == GL_NO_ERROR) return;
            blitToWindow = false;
            Log::Info("[Render] the window takes no resolve of {} samples; the scene is copied through a texture",
                      sceneSamples);
        }
        Surface& resolved = TakeSurface(sceneSize.x, sceneSize.y);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
        glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        FullScreen(copy, resolved, 0, {0, 0, screenSize.x, screenSize.y}, PostPass{}, 0);
    }

    void RunPasses(const CameraView& view, GLuint target, const glm::ivec4& viewport, float seconds) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        const int width = viewport.z, height = viewport.w;
        Surface* source = &TakeSurface(width, height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source->framebuffer);
        glBlitFramebuffer(viewport.x, viewport.y, viewport.x + width, viewport.y + height, 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        const glm::ivec4 whole(0, 0, width, height);
        for (size_t i = 0; i < view.passes.size(); ++i) {
            const PostPass& pass = view.passes[i];
            const bool last = i + 1 == view.passes.size();
            Surface* output = last ? nullptr : &TakeSurface(width, height, source);
            const GLuint destination = last ? target : output->framebuffer;
            const glm::ivec4 area = last ? viewport : whole;
            if (pass.program == PostProgram::Bloom) {
                const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
                Surface& bright = TakeSurface(w, h);
                Surface& soft = TakeSurface(w, h, &bright);
                FullScreen(bloomExtract, *source, bright.framebuffer, {0, 0, w, h}, pass, seconds);
                FullScreen(blur, bright, soft.framebuffer, {0, 0, w, h}, pass, seconds, {0, 0, 2, 0});
                FullScreen(blur, soft, bright.framebuffer, {0, 0, w, h}, pass, seconds, {0, 0, 0, 2});
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, bright.texture);
                FullScreen(bloomCombine, *source, destination, area, pass, seconds);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, 0);
            } else if (pass.program == PostProgram::Blur) {
                Surface& half = TakeSurface(width, height, source, output);
                const float radius = pass.params.x / 4;
                FullScreen(blur, *source, half.framebuffer, whole, pass, seconds, {0, 0, radius, 0});
                FullScreen(blur, half, destination, area, pass, seconds, {0, 0, 0, radius});
            } else {
                FullScreen(filters[static_cast<size_t>(pass.program)], *source, destination, area, pass, seconds);
            }
            source = output;
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }
};

std::unique_ptr<GlBackend> GlBackend::Create(std::string& error) {
    // Without a current context the GL entry points do nothing and give no version.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error = "no GL ES context is current";
        return nullptr;
    }
    if (!std::strstr(version, "OpenGL ES 3")) {
        error = fmt::format("the context is \"{}\", not OpenGL ES 3", version);
        return nullptr;
    }
    ++g_Context;
    g_ContextAlive = true;
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->m_State->Build(error)) return nullptr;
    Log::Info("[Render] drawing with {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return backend;
}

void GlBackend::DescribeDevice(DeviceFacts& facts) {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "");
    };
    facts.gpuName = text(GL_RENDERER);
    facts.gpuVendor = text(GL_VENDOR);
    facts.graphicsApi = "OpenGLES3";
    facts.graphicsApiVersion = text(GL_VERSION);
    // GL ES 3.0 shaders are shader model 3.5's peers.
    facts.shaderLevel = 35;
}

GlBackend::GlBackend() : m_State(std::make_unique<State>()) {}

int GlBackend::SceneSamples() const {
    return m_State->sceneSamplesMade;
}

GlBackend::~GlBackend() {
    m_State.reset();
    g_ContextAlive = false;
}

void GlBackend::Warmup() {
    // The programs of the passes are linked now, which takes little, and each is drawn with once to make the driver
    // finish it. That first draw is what takes long: a software renderer builds the program's code then, for up to
    // a fifth of a second each on a first start. So the draws wait until the screen that asked (the end of a
    // loading screen) is up, and then go one a frame, where none of them holds up a frame that the player waits on.
    State& s = *m_State;
    s.warmQueue.clear();
    s.warmWait = kWarmAfterFrames;
    for (Program* program : {&s.sky, &s.copy, &s.bloomExtract, &s.blur, &s.bloomCombine}) {
        if (State::Ready(*program)) s.warmQueue.push_back(program);
    }
}

void GlBackend::BeginFrame(const glm::vec2& screenSize, int samples) {
    State& s = *m_State;
    s.WarmNext();
    s.screenSize = screenSize;
    s.EnsureScene(glm::ivec2(screenSize), samples);
    s.UseLayout(Layout::None);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.sceneSize.x, s.sceneSize.y);
    // Only the depth is cleared, and only when the first camera does not clear it anyway: where no camera clears
    // or draws this frame, the world's last picture stays on screen, so switching the world's camera off behind a
    // menu freezes the view instead of blanking it.
    s.sceneDepthStale = true;
    s.stillTakenLastFrame = s.stillTakenThisFrame;
    s.stillTakenThisFrame = false;
}

void GlBackend::HoldPicture(bool hold) {
    State& s = *m_State;
    s.holdingThisFrame = hold;
    if (!hold) {
        s.stillHeld = false;
        return;
    }
    Surface& still = s.Still();
    glDisable(GL_SCISSOR_TEST);
    // The last frame's picture is the world's unless the interface was drawn into it; then the still taken
    // before the interface is the world's.
    if (!s.stillHeld && !s.stillTakenLastFrame) {
        s.TakeStill();
        s.stillHeld = true;
    } else {
        s.stillHeld = true;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        s.FullScreen(s.copy, still, s.sceneFramebuffer, {0, 0, s.sceneSize.x, s.sceneSize.y}, PostPass{}, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
}

void GlBackend::Execute(const DrawList& list, float seconds) {
    State& s = *m_State;
    const CameraView& view = list.View();
    s.UseLayout(Layout::None);
    GLuint framebuffer = s.sceneFramebuffer;
    if (view.target) {
        framebuffer = s.Target(*view.target).framebuffer;
        view.target->TakeDiscarded();
    } else if (!s.sceneFramebuffer) {
        s.EnsureScene(glm::ivec2(s.screenSize), 0);
        framebuffer = s.sceneFramebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const glm::ivec4 viewport(glm::round(view.viewport));
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    if (framebuffer == s.sceneFramebuffer && s.sceneDepthStale) {
        s.sceneDepthStale = false;
        const bool whole = viewport == glm::ivec4(0, 0, s.sceneSize.x, s.sceneSize.y);
        if (!whole || view.clear == CameraClearFlags::Nothing) {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    switch (view.clear) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(view.background.x, view.background.y, view.background.z, view.background.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    SkyOrder sky = SkyOrder::None;
    if (view.clear == CameraClearFlags::Skybox) {
        sky = view.target && view.target->GetDepthBits() == 0 ? SkyOrder::First : SkyOrder::BehindOpaque;
    }
    s.DrawItems(list, sky);
    glDisable(GL_SCISSOR_TEST);
    if (!view.passes.empty() && viewport.z > 0 && viewport.w > 0) s.RunPasses(view, framebuffer, viewport, seconds);
}

void GlBackend::DrawInterface(const std::vector<const ScreenBatch*>& batches) {
    State& s = *m_State;
    if (batches.empty()) return;
    if (!s.holdingThisFrame && !s.stillTakenThisFrame) {
        s.TakeStill();
        s.stillTakenThisFrame = true;
    }
    s.DrawBatches(batches, s.sceneFramebuffer);
}

void GlBackend::EndFrame(const std::vector<GizmoLine>* gizmos, const DrawList* gizmoView) {
    State& s = *m_State;
    s.UseLayout(Layout::None);
    if (gizmos && gizmoView && !gizmos->empty() && State::Ready(s.line)) {
        const CameraView& view = gizmoView->View();
        s.lineScratch.clear();
        for (const GizmoLine& line : *gizmos) {
            for (const glm::vec3& point : {line.from, line.to}) {
                const glm::vec3 relative = point - view.position;
                s.lineScratch.insert(s.lineScratch.end(), {relative.x, relative.y, relative.z});
                s.lineScratch.push_back(std::bit_cast<float>(glm::packUnorm4x8(line.color)));
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
        glViewport(0, 0, s.sceneSize.x, s.sceneSize.y);
        glUseProgram(s.line.id);
        s.line.Set("u_ViewProjection", view.projection * view.view);
        s.line.SetSampler("u_MainTex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.white);
        glBindBuffer(GL_ARRAY_BUFFER, s.streamVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.lineScratch.size() * sizeof(float)),
                     s.lineScratch.data(), GL_STREAM_DRAW);
        s.UseLayout(Layout::Line);
        glEnable(GL_DEPTH_TEST);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(gizmos->size() * 2));
        s.UseLayout(Layout::None);
    }

    s.PresentScene();
}

void GlBackend::DrawOverScreen(const std::vector<const ScreenBatch*>& batches) {
    m_State->DrawBatches(batches, 0);
}

void GlBackend::ReadBack(RenderTexture& texture) {
    State& s = *m_State;
    GpuTexture& gpu = s.Target(texture);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture.GetWidth(), texture.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.MutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::shared_ptr<Texture> GlBackend::CaptureScreen() {
    State& s = *m_State;
    auto texture = std::make_shared<Texture>(static_cast<int>(s.screenSize.x), static_cast<int>(s.screenSize.y));
    texture->SetName("Screen");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture->GetWidth(), texture->GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->MutablePixels().data());
    for (glm::u8vec4& texel : texture->MutablePixels()) texel.w = 255;
    texture->Apply();
    return texture;
}

}  // namespace engine
