/*
 * Builds a glTF document in memory from a model's parts and bones and serialises it to binary.
 * Streams gathers mirrored vertices, and Builder packs them into one shared buffer and hands out
 * the indices by which glTF's meshes, nodes and accessors refer to each other. WritePlain keeps
 * each part's mesh in its own space and lets the node place it, while WriteSkinned moves all parts
 * into the bind pose and merges them into one mesh. Positions, rotations and inverse bind matrices
 * must all be mirrored in the same way, or parts and bones come apart.
 */
#include "bake/GltfWriter.h"

#include <cstring>
#include <limits>
#include <sstream>

// The reader and writer are compiled once, with the engine's mesh reader; the header is set up the same way.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "bake/Model.h"

namespace bake {

namespace {
constexpr const char* kMaterialName = "Palette";
constexpr const char* kGenerator = "Rumble Run bake";
constexpr size_t kAlignment = 4;

// glTF is right-handed: mirroring x takes ours to its.
const glm::mat4 kFlip = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

// Serves normals as well as positions, since a reflection keeps lengths and angles.
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring x keeps turns about x and reverses turns about y and z, so a quarter turn about y
// becomes a quarter turn the other way. The constructor takes w first.
glm::quat Mirror(const glm::quat& q) {
    return {q.w, q.x, -q.y, -q.z};
}

/// One primitive's vertex streams, already in glTF's frame.
struct Streams {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    std::vector<uint16_t> joints;  // four per vertex
    std::vector<float> weights;    // four per vertex

    // Appends a mesh after moving it by the transform. A negative bone means no skin. One Streams
    // must get either only skinned meshes or only unskinned ones, because joints and weights are
    // written with the vertex count of the positions.
    void Add(const ShapeMesh& mesh, const glm::mat4& transform, int bone) {
        ShapeMesh moved;
        moved.Append(mesh, transform);
        // Taken before the new vertices go in: it shifts the mesh's own indices past those already
        // there.
        const auto base = static_cast<uint32_t>(positions.size());
        for (const glm::vec3& p : moved.Positions()) positions.push_back(Mirror(p));
        for (const glm::vec3& n : moved.Normals()) normals.push_back(Mirror(n));
        colors.insert(colors.end(), moved.Colors().begin(), moved.Colors().end());
        // Mirroring turns the faces round; swapping two corners turns them back.
        const std::vector<uint32_t>& from = moved.Indices();
        for (size_t i = 0; i + 2 < from.size(); i += 3) {
            // With base 4, the triangle 0, 1, 2 becomes 4, 6, 5.
            indices.insert(indices.end(), {base + from[i], base + from[i + 2], base + from[i + 1]});
        }
        if (bone < 0) return;
        // Each vertex follows one bone with full weight; glTF wants four slots, so the other three
        // have weight 0.
        for (size_t i = 0; i < moved.Positions().size(); ++i) {
            joints.insert(joints.end(), {static_cast<uint16_t>(bone), 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
    }
};

// Owns the document being built. Its Add methods return the index of what they added, and since
// they only append, earlier indices stay valid. References into its vectors do not, as they may
// grow.
class Builder {
public:
    Builder() {
        m_Out.asset.version = "2.0";
        m_Out.asset.generator = kGenerator;
        // Buffer 0, material 0 and scene 0 are made here because the methods below use them
        // without a check.
        m_Out.buffers.emplace_back();
        tinygltf::Material material;
        material.name = kMaterialName;
        // glTF's default is fully metallic, so this has to be written out.
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.pbrMetallicRoughness.roughnessFactor = 1;
        m_Out.materials.push_back(std::move(material));
        m_Out.scenes.emplace_back();
        m_Out.defaultScene = 0;
    }

    tinygltf::Model& Out() { return m_Out; }

    // The streams need at least one vertex, because the first element's address is taken.
    int AddMesh(const std::string& name, const Streams& streams) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = 0;
        primitive.attributes["POSITION"] = AddVectors(streams.positions, true);
        primitive.attributes["NORMAL"] = AddVectors(streams.normals, false);
        primitive.attributes["COLOR_0"] = AddFloats(glm::value_ptr(streams.colors.front()), streams.colors.size(),
                                                    TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!streams.joints.empty()) {
            primitive.attributes["JOINTS_0"] =
                AddAccessor(streams.joints.data(), streams.joints.size() * 2, streams.positions.size(),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["WEIGHTS_0"] = AddFloats(streams.weights.data(), streams.positions.size(),
                                                          TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        primitive.indices = AddIndices(streams.indices, streams.positions.size());
        tinygltf::Mesh mesh;
        mesh.name = name;
        mesh.primitives.push_back(std::move(primitive));
        m_Out.meshes.push_back(std::move(mesh));
        return static_cast<int>(m_Out.meshes.size()) - 1;
    }

    // Takes the placement in the engine's frame and mirrors it here. Scale passes unchanged
    // because scaling along the axes is the same on either side of the mirror. A negative parent
    // puts the node at the top of the scene; otherwise the parent must already have been added.
    int AddNode(const std::string& name, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                int parent) {
        tinygltf::Node node;
        node.name = name;
        const glm::vec3 at = Mirror(position);
        const glm::quat turn = Mirror(rotation);
        // Values equal to glTF's defaults are left out. Mirroring 0 gives -0, which still compares
        // equal. The rotation is written with w last, unlike glm's constructor.
        if (at != glm::vec3(0)) node.translation = {at.x, at.y, at.z};
        if (turn != glm::quat(1, 0, 0, 0)) node.rotation = {turn.x, turn.y, turn.z, turn.w};
        if (scale != glm::vec3(1)) node.scale = {scale.x, scale.y, scale.z};
        m_Out.nodes.push_back(std::move(node));
        const int index = static_cast<int>(m_Out.nodes.size()) - 1;
        if (parent < 0) {
            m_Out.scenes.front().nodes.push_back(index);
        } else {
            m_Out.nodes[static_cast<size_t>(parent)].children.push_back(index);
        }
        return index;
    }

    int AddMatrices(const std::vector<glm::mat4>& matrices) {
        // glm and glTF both store matrices by column, so the floats go out as they lie. The -1
        // leaves the view without a target, since this is neither vertex nor index data.
        return AddFloats(glm::value_ptr(matrices.front()), matrices.size(), TINYGLTF_TYPE_MAT4, -1);
    }

private:
    int AddVectors(const std::vector<glm::vec3>& values, bool bounds) {
        const int accessor =
            AddFloats(glm::value_ptr(values.front()), values.size(), TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        // glTF requires the minimum and maximum on positions, in the mirrored frame they are
        // stored in.
        if (bounds) {
            glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (const glm::vec3& value : values) {
                low = glm::min(low, value);
                high = glm::max(high, value);
            }
            m_Out.accessors[static_cast<size_t>(accessor)].minValues = {low.x, low.y, low.z};
            m_Out.accessors[static_cast<size_t>(accessor)].maxValues = {high.x, high.y, high.z};
        }
        return accessor;
    }

    int AddFloats(const float* data, size_t count, int type, int target) {
        const size_t floats = count * static_cast<size_t>(tinygltf::GetNumComponentsInType(type));
        return AddAccessor(data, floats * sizeof(float), count, TINYGLTF_COMPONENT_TYPE_FLOAT, type, target);
    }

    int AddIndices(const std::vector<uint32_t>& indices, size_t vertexCount) {
        // With 65,535 vertices the highest index is 65,534, so the short form never holds 65,535,
        // which glTF reserves. One vertex more switches to 32 bits.
        if (vertexCount <= std::numeric_limits<uint16_t>::max()) {
            const std::vector<uint16_t> narrow(indices.begin(), indices.end());
            return AddAccessor(narrow.data(), narrow.size() * sizeof(uint16_t), narrow.size(),
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                               TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        return AddAccessor(indices.data(), indices.size() * sizeof(uint32_t), indices.size(),
                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }

    // Copies the data to the end of the buffer and gives it a view and an accessor of its own, so
    // the caller's array need not outlive the call.
    int AddAccessor(const void* data, size_t bytes, size_t count, int componentType, int type, int target) {
        std::vector<unsigned char>& buffer = m_Out.buffers.front().data;
        // Rounds the start up to a multiple of 4, as glTF wants for floats: after three short
        // indices, 6 bytes, the next data starts at 8. The padding belongs to no view.
        buffer.resize((buffer.size() + kAlignment - 1) / kAlignment * kAlignment);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        if (target >= 0) view.target = target;
        buffer.resize(buffer.size() + bytes);
        std::memcpy(buffer.data() + view.byteOffset, data, bytes);
        m_Out.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(m_Out.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        m_Out.accessors.push_back(std::move(accessor));
        return static_cast<int>(m_Out.accessors.size()) - 1;
    }

    tinygltf::Model m_Out;
};

void WritePlain(const Model& model, Builder& builder) {
    for (const ModelPart& part : model.m_Parts) {
        Streams streams;
        streams.Add(part.mesh, glm::mat4(1), -1);
        const int node = builder.AddNode(part.name, part.position, part.rotation, part.scale, -1);
        builder.Out().nodes[static_cast<size_t>(node)].mesh = builder.AddMesh(part.name, streams);
    }
}

void WriteSkinned(const Model& model, Builder& builder) {
    Streams streams;
    for (const ModelPart& part : model.m_Parts) {
        // The part's own placement applies first, then its bone's, which gives the vertex in the
        // model's bind pose. Every part of a skinned model needs a valid bone index.
        const glm::mat4 placed = model.BoneMatrix(static_cast<size_t>(part.bone)) * model.PartMatrix(part);
        streams.Add(part.mesh, placed, part.bone);
    }
    tinygltf::Skin skin;
    std::vector<int> nodes;
    std::vector<glm::mat4> inverseBinds;
    for (size_t i = 0; i < model.m_Bones.size(); ++i) {
        const ModelBone& bone = model.m_Bones[i];
        // Bones must be listed parents first, because the parent's node is looked up among those
        // already made.
        const int parent = bone.parent < 0 ? -1 : nodes[static_cast<size_t>(bone.parent)];
        nodes.push_back(builder.AddNode(bone.name, bone.position, bone.rotation, bone.scale, parent));
        // Flipping on both sides gives the inverse of the mirrored bone matrix, because the flip
        // is its own inverse.
        inverseBinds.push_back(kFlip * glm::inverse(model.BoneMatrix(i)) * kFlip);
    }
    // Joints keep the order of the bones, so the bone index stored in each vertex also serves as
    // its joint number.
    skin.joints = nodes;
    skin.inverseBindMatrices = builder.AddMatrices(inverseBinds);
    builder.Out().skins.push_back(std::move(skin));
    // The mesh node stays at the origin without a parent, as the vertices are already placed and
    // the joints move them.
    const int node = builder.AddNode(model.m_SkinMesh, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1), -1);
    builder.Out().nodes[static_cast<size_t>(node)].mesh = builder.AddMesh(model.m_SkinMesh, streams);
    builder.Out().nodes[static_cast<size_t>(node)].skin = 0;
}
}  // namespace

std::string GltfWriter::Write(const Model& model) {
    Builder builder;
    if (model.IsSkinned()) {
        WriteSkinned(model, builder);
    } else {
        WritePlain(model, builder);
    }
    std::ostringstream bytes;
    tinygltf::TinyGLTF writer;
    // The two flags turn off pretty printing and select the binary form.
    if (!writer.WriteGltfSceneToStream(&builder.Out(), bytes, false, true)) {
        throw std::runtime_error(fmt::format("{} could not be written as glTF", model.m_Name));
    }
    return std::move(bytes).str();
}

}  // namespace bake
