// Reading meshes from glTF 2.0 (text or binary). External buffers are refused: a model is one file.
#include <fstream>  // tinygltf's writer needs it even without file access

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Primitives in another mode, such as points, lines or strips, are skipped by AddPrimitive.
constexpr int kTriangles = 4;  // glTF primitive mode

/// glTF is right-handed; mirroring x makes it ours and keeps its front faces in front.
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirrors on both sides because the matrix must take mirrored input and give mirrored output: with
// F the flip, (F·M·F)·(F·v) equals F·(M·v). A translation of (5, 0, 0) becomes (-5, 0, 0).
glm::mat4 Mirror(const glm::mat4& m) {
    const glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    return flip * m * flip;
}

// Checked access to the model's accessors. It stores references to the model and the path, so both
// must outlive it; FromGltf keeps them alive for the whole conversion.
class GltfReader {
public:
    GltfReader(const tinygltf::Model& model, const std::string& path) : m_Model(model), m_Path(path) {}

    // Never returns, so callers can index right after a failed check without an else branch.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("malformed model \"{}\": {}", m_Path, what));
    }

    /// Element `index` of an accessor as up to four floats, normalised integers scaled to [0, 1].
    template <class Visit>
    void ForEach(int accessorIndex, int wantComponents, Visit&& visit) const {
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m_Model.accessors.size())) Fail("bad accessor");
        const tinygltf::Accessor& accessor = m_Model.accessors[accessorIndex];
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(m_Model.bufferViews.size())) {
            Fail("accessor without data");
        }
        const tinygltf::BufferView& view = m_Model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(m_Model.buffers.size())) Fail("bad buffer");
        const std::vector<unsigned char>& data = m_Model.buffers[view.buffer].data;
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        if (components <= 0 || componentSize <= 0 || components > 16) Fail("bad accessor type");
        // Three components are accepted where four are wanted; the fourth then keeps its default
        // of 1 from the value array below.
        if (components < wantComponents && !(wantComponents == 4 && components == 3)) Fail("too few components");
        const size_t elementSize = static_cast<size_t>(components) * componentSize;
        // A stride of 0 means the elements are tightly packed, so three floats advance by 12
        // bytes.
        const size_t stride = view.byteStride ? view.byteStride : elementSize;
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 32 span 2 * 32 + 12 = 76. Counting 96 would refuse valid interleaved data.
        const size_t span = accessor.count > 0 ? stride * (accessor.count - 1) + elementSize : 0;
        // The range must fit both the whole buffer and the accessor's own view, since a view can
        // end before its buffer does.
        if (start + span > data.size() || accessor.byteOffset + span > view.byteLength) {
            Fail("accessor runs past its buffer");
        }
        for (size_t i = 0; i < accessor.count; ++i) {
            const unsigned char* element = data.data() + start + stride * i;
            float value[4] = {0, 0, 0, 1};
            // Only the first four components reach the visitor, so a matrix can't be read through
            // it; FromGltf copies bind poses from the bytes instead.
            for (int c = 0; c < std::min(components, 4); ++c) {
                value[c] = Read(element + static_cast<size_t>(c) * componentSize, accessor);
            }
            visit(i, value);
        }
    }

    size_t Count(int accessorIndex) const {
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m_Model.accessors.size())) Fail("bad accessor");
        return m_Model.accessors[accessorIndex].count;
    }

private:
    // Values wider than a byte are copied with memcpy, as the address within the buffer need not
    // be aligned for their type.
    static float Read(const unsigned char* p, const tinygltf::Accessor& accessor) {
        const bool normalized = accessor.normalized;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<float>(static_cast<int8_t>(*p));
                // Signed integers have one more negative value than positive ones: -128 / 127 is
                // about -1.008, so the result is clamped to -1.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? std::max(static_cast<float>(v) / 32767.0f, -1.0f) : static_cast<float>(v);
            }
            default:
                return 0;
        }
    }

    const tinygltf::Model& m_Model;
    const std::string& m_Path;
};

// Gives the node's local transform, either from its full matrix or composed as translation *
// rotation * scale, so that scale acts on a point first. Parts the node lacks count as identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m;
        // Both glTF and glm store matrices by column, so the 16 doubles copy straight across
        // before narrowing to float.
        std::memcpy(glm::value_ptr(m), node.matrix.data(), sizeof(double) * 16);
        return glm::mat4(m);
    }
    glm::mat4 m(1);
    if (node.translation.size() == 3) {
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Gathers every visited primitive into one set of vertex arrays. The five arrays always grow
// together, so one index addresses the same vertex in all of them; the flags record whether any
// primitive really had colours or weights.
struct Builder {
    const tinygltf::Model& model;
    GltfReader& reader;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<BoneWeight> weights;
    std::vector<SubMesh> subMeshes;
    std::map<int, size_t> subMeshOfMaterial;  // glTF material (-1: none) to its submesh, in order of first use
    bool anyColors = false, anyWeights = false;

    void AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& transform) {
        if (primitive.mode != kTriangles && primitive.mode != -1) return;
        auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) reader.Fail("a primitive without positions");
        // Indices in the file count from the primitive's own first vertex, so each is shifted by
        // the vertices already gathered: index 5 becomes 105 when 100 came before.
        const size_t base = vertices.size();
        const size_t count = reader.Count(position->second);
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1), normal (1, 1, 0) turns into (0.5, 1, 0), still at right angles to the stretched edge
        // (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
        vertices.resize(base + count);
        // These fill values stand for attributes the primitive lacks: normals point up, colours
        // are white, and weights bind fully to bone 0.
        normals.resize(base + count, glm::vec3(0, 1, 0));
        colors.resize(base + count, glm::vec4(1));
        uvs.resize(base + count, glm::vec2(0));
        weights.resize(base + count);
        reader.ForEach(position->second, 3, [&](size_t i, const float* v) {
            // The node transform is in glTF's space, so it must be applied before mirroring;
            // normals below keep the same order.
            vertices[base + i] = Mirror(glm::vec3(transform * glm::vec4(v[0], v[1], v[2], 1)));
        });
        // Reads an optional attribute and tells whether it was there; when it is missing the fill
        // values stay.
        auto attribute = [&](const char* name, int components, auto&& store) {
            auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end()) return false;
            // The stores write at base + i, so a longer attribute would run past the arrays and a
            // shorter one would leave vertices half filled.
            if (reader.Count(found->second) != count) reader.Fail(fmt::format("{} has the wrong count", name));
            reader.ForEach(found->second, components, store);
            return true;
        };
        attribute("NORMAL", 3, [&](size_t i, const float* v) {
            normals[base + i] = Mirror(glm::normalize(normalMatrix * glm::vec3(v[0], v[1], v[2])));
        });
        // Asking for three components admits both RGB and RGBA; RGB gets alpha 1.
        anyColors |=
            attribute("COLOR_0", 3, [&](size_t i, const float* v) { colors[base + i] = {v[0], v[1], v[2], v[3]}; });
        // glTF's texture origin is the top left; ours is the bottom left.
        attribute("TEXCOORD_0", 2, [&](size_t i, const float* v) { uvs[base + i] = {v[0], 1 - v[1]}; });
        attribute("JOINTS_0", 4, [&](size_t i, const float* v) {
            for (int c = 0; c < 4; ++c) weights[base + i].bones[c] = static_cast<uint16_t>(v[c]);
        });
        anyWeights |= attribute("WEIGHTS_0", 4, [&](size_t i, const float* v) {
            const float sum = v[0] + v[1] + v[2] + v[3];
            // Weights are rescaled to sum to 1: (0.5, 0.25, 0, 0) becomes about (0.67, 0.33, 0,
            // 0). A sum of zero can't be divided by, so the first bone slot takes the whole
            // weight.
            for (int c = 0; c < 4; ++c) weights[base + i].weights[c] = sum > 0 ? v[c] / sum : (c == 0 ? 1.0f : 0.0f);
        });

        SubMesh subMesh;
        if (primitive.indices >= 0) {
            subMesh.indices.reserve(reader.Count(primitive.indices));
            reader.ForEach(primitive.indices, 1, [&](size_t, const float* v) {
                const auto index = static_cast<uint32_t>(v[0]);
                // Checked before the shift, since afterwards a bad index could silently point into
                // a later primitive's vertices.
                if (index >= count) reader.Fail("an index past the vertices");
                subMesh.indices.push_back(static_cast<uint32_t>(base) + index);
            });
        } else {
            // Without an index list the vertices are used in order, three to a triangle.
            for (size_t i = 0; i < count; ++i) subMesh.indices.push_back(static_cast<uint32_t>(base + i));
        }
        // Tested before merging, because leftover indices would shift the grouping of every
        // triangle appended after them.
        if (subMesh.indices.size() % 3 != 0) reader.Fail("a triangle list whose length is not a multiple of 3");
        // Parts that share a material share a submesh, so one material draws them all, in one call.
        auto [slot, added] = subMeshOfMaterial.try_emplace(primitive.material, subMeshes.size());
        // The slot was taken from subMeshes.size() before the push, so it names the element added
        // here. Materials 3, -1, 3 give submesh 0 for 3, submesh 1 for -1, and the third part is
        // appended to submesh 0. Submesh order is therefore order of first use, not material
        // number.
        if (added) {
            subMeshes.push_back(std::move(subMesh));
        } else {
            std::vector<uint32_t>& into = subMeshes[slot->second].indices;
            into.insert(into.end(), subMesh.indices.begin(), subMesh.indices.end());
        }
    }

    // Walks the tree depth first, multiplying parent by local transforms on the way down. A mesh
    // that several nodes refer to is added once for each, in each node's place.
    void AddNode(int index, const glm::mat4& parent, int depth) {
        // The depth limit also ends a walk through nodes that list each other as children, which
        // would otherwise recurse without end.
        if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) reader.Fail("bad node tree");
        const tinygltf::Node& node = model.nodes[index];
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model.meshes.size())) reader.Fail("bad mesh index");
            // A skinned mesh is bound in its own space; the node's pose does not apply.
            const glm::mat4 transform = node.skin >= 0 ? glm::mat4(1) : world;
            for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives) {
                AddPrimitive(primitive, transform);
            }
        }
        // Children get the node's real pose even when its own skinned mesh ignored it.
        for (int child : node.children) AddNode(child, world, depth + 1);
    }
};

// Reports success without decoding, so that embedded pictures neither cost time nor make the load
// fail; only geometry is used.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromGltf(const std::string& bytes, const std::string& path) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // A GLB file starts with the four bytes "glTF"; all else, including input shorter than that,
    // goes to the text parser, which reports its own error.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         static_cast<unsigned>(bytes.size()))
                           : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                                        static_cast<unsigned>(bytes.size()), "");
    if (!ok) throw std::runtime_error(fmt::format("malformed model \"{}\": {}", path, error));

    GltfReader reader(model, path);
    Builder builder{model, reader};
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    // When the chosen scene doesn't exist, as in a file with meshes but no scenes, every mesh is
    // added once, untransformed.
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[scene].nodes) builder.AddNode(node, glm::mat4(1), 0);
    } else {
        for (const tinygltf::Mesh& mesh : model.meshes) {
            for (const tinygltf::Primitive& primitive : mesh.primitives) builder.AddPrimitive(primitive, glm::mat4(1));
        }
    }
    // Reached with nothing gathered when, for example, the file holds only lines or points.
    if (builder.vertices.empty()) reader.Fail("no triangles");

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(model.meshes.empty() || model.meshes[0].name.empty() ? path : model.meshes[0].name);
    mesh->SetVertices(std::move(builder.vertices));
    mesh->SetNormals(std::move(builder.normals));
    // Leaving the colours empty when no primitive had them already means white to readers of the
    // mesh.
    if (builder.anyColors) mesh->SetColors(std::move(builder.colors));
    mesh->SetUvs(std::move(builder.uvs));
    mesh->SetSubMeshes(std::move(builder.subMeshes));
    // Unless weights, a skin and its inverse bind matrices are all present, both arrays stay empty
    // and IsSkinned() is false.
    if (builder.anyWeights && !model.skins.empty() && model.skins[0].inverseBindMatrices >= 0) {
        const tinygltf::Skin& skin = model.skins[0];
        // One matrix per joint; joints beyond the accessor's count keep the identity.
        std::vector<glm::mat4> bindPoses(skin.joints.size(), glm::mat4(1));
        // Run for its checks, not its values: it proves that each element has 16 components and
        // lies inside its buffer, which the raw reads below depend on.
        reader.ForEach(skin.inverseBindMatrices, 16, [&](size_t i, const float*) {
            if (i >= bindPoses.size()) reader.Fail("more bind poses than joints");
        });
        // Matrices have 16 components; read them whole from the accessor's bytes.
        const tinygltf::Accessor& accessor = model.accessors[skin.inverseBindMatrices];
        const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
        const unsigned char* data = model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
        const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * 16;
        // The 64-byte copies below match the range just checked only if each component is a 4-byte
        // float.
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) reader.Fail("bind poses are not floats");
        for (size_t i = 0; i < std::min(accessor.count, bindPoses.size()); ++i) {
            glm::mat4 m;
            std::memcpy(glm::value_ptr(m), data + stride * i, sizeof(float) * 16);
            bindPoses[i] = Mirror(m);
        }
        for (const BoneWeight& weight : builder.weights) {
            // All four slots are tested, even those of zero weight, so any stored bone number can
            // index the bind poses.
            for (uint16_t bone : weight.bones) {
                if (bone >= bindPoses.size()) reader.Fail("a vertex bound to a bone that the skin lacks");
            }
        }
        mesh->SetBoneWeights(std::move(builder.weights));
        mesh->SetBindPoses(std::move(bindPoses));
    }
    return mesh;
}

// Initialising this constant registers the loader as a side effect; nothing reads its value, hence
// the attribute.
[[maybe_unused]] static const bool kRegistered = [] {
    Resources::RegisterLoader<Mesh>(&Mesh::FromGltf);
    return true;
}();

}  // namespace engine
