#pragma once
#include <string>

namespace bake {

class Model;

/// Writes a model as one binary glTF file, in glTF's own frame (right-handed: x is mirrored, faces stay in front).
/// A plain model has a top node per part, each with its mesh; a skinned one has a node with the whole mesh and the
/// skin, beside the bone nodes. Every primitive uses the one material "Palette" and carries its colours per vertex.
class GltfWriter {
public:
    static std::string Write(const Model& model);
};

}  // namespace bake
