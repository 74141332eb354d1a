// Reading clips from glTF 2.0 animations. External files are refused and images are not decoded: a clip is one
// file, and only its keys are wanted.
// The reader's code is compiled once, with the mesh reader (render/MeshGltf.cpp); its header must be set up the
// same way here.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {

// The scene's top nodes are at depth 0, so 65 levels of nodes pass and a 66th fails. The limit
// also bounds the recursion of NamePath.
constexpr int kMaxNodeDepth = 64;

// Turns one parsed model into a clip. NamePaths walks the scene to give its nodes their paths,
// ReadChannel copies a sampler's keys through ReadAccessor and Mirror, and AddChannel checks and
// stores the result. The model and the path are held by reference, so both must outlive the
// reader.
class GltfClipReader {
public:
    GltfClipReader(const tinygltf::Model& model, const std::string& path) : m_Model(model), m_Path(path) {}

    // Being noreturn, it lets Component end its default case without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("bad animation clip \"{}\": {}", m_Path, what));
    }

    std::shared_ptr<AnimationClip> Read() {
        if (m_Model.animations.empty()) Fail("the file holds no animation");
        // Must run before the loop, which tests node indices against m_Paths.size() and looks them
        // up in m_InScene; both are empty until then.
        NamePaths();
        const tinygltf::Animation& animation = m_Model.animations.front();
        auto clip = std::make_shared<AnimationClip>();
        clip->SetName(animation.name);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size())) {
                Fail("a channel names a missing sampler");
            }
            std::optional<AnimatedProperty> property = PropertyOf(channel.target_path);
            if (!property) continue;  // morph weights: no use for them yet
            if (channel.target_node < 0 || channel.target_node >= static_cast<int>(m_Paths.size())) {
                Fail("a channel names a missing node");
            }
            // A node outside the chosen scene has an empty path, which in a channel means the
            // animated object itself, so its keys would move the root.
            if (!m_InScene[channel.target_node]) continue;
            // AddChannel reports bad keys as std::invalid_argument, turned here into the
            // std::runtime_error that FromGltf's callers are promised. A Fail inside ReadChannel
            // is a std::runtime_error already and passes through untouched.
            try {
                clip->AddChannel(ReadChannel(animation.samplers[channel.sampler], channel.target_node, *property));
            } catch (const std::invalid_argument& error) {
                Fail(error.what());
            }
        }
        return clip;
    }

private:
    static std::optional<AnimatedProperty> PropertyOf(const std::string& target) {
        if (target == "translation") return AnimatedProperty::Position;
        if (target == "rotation") return AnimatedProperty::Rotation;
        if (target == "scale") return AnimatedProperty::Scale;
        return std::nullopt;
    }

    // Sizes both tables to one entry per node, then fills in the nodes the scene reaches. In a
    // file without scenes no node is marked, so Read adds no channels.
    void NamePaths() {
        m_Paths.assign(m_Model.nodes.size(), {});
        m_InScene.assign(m_Model.nodes.size(), false);
        if (m_Model.scenes.empty()) return;
        // A negative index stands for no default scene in the file; the first scene is taken then.
        const int scene = m_Model.defaultScene >= 0 ? m_Model.defaultScene : 0;
        if (scene >= static_cast<int>(m_Model.scenes.size())) Fail("bad default scene");
        for (int node : m_Model.scenes[scene].nodes) NamePath(node, "", 0);
    }

    void NamePath(int node, const std::string& parent, int depth) {
        // The range tests must precede m_InScene[node], which they guard. A node already marked
        // has been reached twice, by a cycle or through a second parent, and would have no single
        // path.
        if (node < 0 || node >= static_cast<int>(m_Model.nodes.size()) || depth > kMaxNodeDepth || m_InScene[node]) {
            Fail("bad node tree");
        }
        m_InScene[node] = true;
        // A node "Spine" under "Hips" becomes "Hips/Spine". A top node gets no slash in front of
        // its name.
        m_Paths[node] = parent.empty() ? m_Model.nodes[node].name : parent + "/" + m_Model.nodes[node].name;
        for (int child : m_Model.nodes[node].children) NamePath(child, m_Paths[node], depth + 1);
    }

    /// The elements of an accessor as floats, `width` to an element; normalised integers become [-1, 1] or [0, 1].
    std::vector<glm::vec4> ReadAccessor(int index, int width) const {
        if (index < 0 || index >= static_cast<int>(m_Model.accessors.size())) Fail("bad accessor");
        const tinygltf::Accessor& accessor = m_Model.accessors[index];
        if (accessor.sparse.isSparse) Fail("sparse keys are not supported");
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(m_Model.bufferViews.size())) {
            Fail("accessor without data");
        }
        const tinygltf::BufferView& view = m_Model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(m_Model.buffers.size())) Fail("bad buffer");
        const std::vector<unsigned char>& data = m_Model.buffers[view.buffer].data;
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        // Callers ask for a width of 1, 3 or 4, so out[i][c] below stays within a vec4. An unknown
        // component type has no positive size and is refused here too.
        if (components != width || componentSize <= 0) Fail("a key accessor has the wrong type");
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor.normalized) {
            Fail("integer keys must be normalised");
        }
        const size_t elementSize = static_cast<size_t>(components) * componentSize;
        // A stride of 0 means the elements lie back to back.
        const size_t stride = view.byteStride ? view.byteStride : elementSize;
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs just its own size, not a full stride: three elements of three
        // floats at a stride of 16 need 16 * 2 + 12 = 44 bytes. The range is held against the
        // whole buffer and against the view. The count is tested first because count - 1 would
        // wrap round at 0.
        if (accessor.count > 0 &&
            (start + stride * (accessor.count - 1) + elementSize > data.size() ||
             accessor.byteOffset + stride * (accessor.count - 1) + elementSize > view.byteLength)) {
            Fail("accessor runs past its buffer");
        }
        std::vector<glm::vec4> out(accessor.count, glm::vec4(0));
        for (size_t i = 0; i < accessor.count; ++i) {
            const unsigned char* element = data.data() + start + stride * i;
            for (int c = 0; c < components; ++c)
                out[i][c] = Component(element + static_cast<size_t>(c) * componentSize, accessor.componentType);
        }
        return out;
    }

    float Component(const unsigned char* at, int type) const {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                // Copied, not read through a cast pointer, as the bytes need not be aligned for a
                // float.
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                // -128 / 127 is about -1.008, so the low end is clamped; -127 and -128 both give
                // -1.
                return std::max(static_cast<float>(*reinterpret_cast<const int8_t*>(at)) / 127.0f, -1.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return static_cast<float>(*at) / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t value;
                std::memcpy(&value, at, sizeof value);
                return std::max(static_cast<float>(value) / 32767.0f, -1.0f);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t value;
                std::memcpy(&value, at, sizeof value);
                return static_cast<float>(value) / 65535.0f;
            }
            default:
                // Normalised 32-bit integers, for one, pass the checks in ReadAccessor and are
                // refused here.
                Fail("unsupported key component type");
        }
    }

    /// glTF is right-handed; mirroring x makes it ours, as the mesh reader does.
    static glm::vec4 Mirror(glm::vec4 value, AnimatedProperty property) {
        if (property == AnimatedProperty::Position) value.x = -value.x;
        // Mirroring x turns the sense of rotation about y and z but not about x, so those two
        // parts change sign. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0,
        // 0.707). Scale has no direction and stays as it is.
        if (property == AnimatedProperty::Rotation) {
            value.y = -value.y;
            value.z = -value.z;
        }
        return value;
    }

    AnimationChannel ReadChannel(const tinygltf::AnimationSampler& sampler, int node, AnimatedProperty property) const {
        AnimationChannel channel;
        channel.path = m_Paths[node];
        channel.property = property;
        if (sampler.interpolation == "STEP") {
            channel.interpolation = KeyInterpolation::Step;
        } else if (sampler.interpolation == "CUBICSPLINE") {
            channel.interpolation = KeyInterpolation::CubicSpline;
        } else if (sampler.interpolation.empty() || sampler.interpolation == "LINEAR") {
            channel.interpolation = KeyInterpolation::Linear;
        } else {
            Fail(fmt::format("unknown interpolation \"{}\"", sampler.interpolation));
        }
        for (const glm::vec4& time : ReadAccessor(sampler.input, 1)) channel.times.push_back(time.x);
        const int width = property == AnimatedProperty::Rotation ? 4 : 3;
        // A CUBICSPLINE key is stored as in-tangent, value, out-tangent, the order
        // AnimationChannel uses, so elements are copied as they come. Mirror only flips signs,
        // which suits tangents as well as values. Matching the number of values to the number of
        // times is left to AddChannel.
        for (const glm::vec4& value : ReadAccessor(sampler.output, width))
            channel.values.push_back(Mirror(value, property));
        return channel;
    }

    const tinygltf::Model& m_Model;
    const std::string& m_Path;
    std::vector<std::string> m_Paths;  // by node index
    // Marks visited nodes while NamePath runs; afterwards it tells Read which nodes have a path.
    std::vector<bool> m_InScene;
};

bool RefuseFile(std::vector<unsigned char>*, std::string* error, const std::string& name, void*) {
    if (error) *error = fmt::format("refused the external file \"{}\": a clip must be one file", name);
    return false;
}
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& name, void*) {
    return name;
}
bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error = "clips are never written";
    return false;
}
// Returning true reports the image as loaded, so a file with embedded textures still parses
// although no pixels are decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromGltf(const std::string& bytes, const std::string& path) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFile, &SamePath, &RefuseFile, &RefuseWrite, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    // The first four bytes choose between binary and text, not the extension. The size test keeps
    // memcmp within the bytes.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, data, size, "")
                           : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, "");
    if (!ok) throw std::runtime_error(fmt::format("bad animation clip \"{}\": {}", path, error));
    return GltfClipReader(model, path).Read();
}

}  // namespace engine
