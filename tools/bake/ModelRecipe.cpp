/*
 * Parses a model recipe into a Model, checking it as it goes and throwing a BakeError at the first
 * fault. Reader goes from the top mapping to the skin, then the parts, then each part's shapes,
 * which become meshes in the part's own space. A null palette means that only the structure is
 * wanted: the same values are checked, but colours are not looked up and meshes stay empty. That
 * is how a skin borrows the bones of another recipe. BonesSource is a lighter look at the same
 * text that finds just the name of that other recipe.
 */
#include "bake/ModelRecipe.h"

#include <cmath>
#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bake/Palette.h"
#include "bake/RecipeMap.h"
#include "bake/ShapeBuilder.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
constexpr int kDefaultSegments = 8;
constexpr float kLargestBudget = 40000;  // what a whole frame may draw
constexpr int kMostSegments = 64;
constexpr int kMostCopies = 256;
constexpr const char* kDefaultSkinMesh = "Mesh";
constexpr const char* kShapeKinds[] = {"box", "lathe", "extrusion", "loft"};

glm::mat4 Placement(RecipeMap& map) {
    const glm::vec3 position = map.Vector("position", glm::vec3(0));
    const glm::quat rotation = map.Rotation("rotation");
    const glm::vec3 scale = map.Vector("scale", glm::vec3(1), true);
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

// Model::PathOf joins names with "/", so a slash inside a name would make a path ambiguous.
std::string NodeName(RecipeMap& map, std::string_view what) {
    const std::string name = map.Text("name");
    if (name.empty() || name.find('/') != std::string::npos) {
        throw BakeError(map.At("name"), fmt::format("a {} needs a name without \"/\"", what));
    }
    return name;
}

// Reads one recipe file. It keeps references to the file name and source and a bare pointer to the
// palette, so all of them must outlive it; the Model it returns does not depend on it.
class Reader {
public:
    Reader(const std::string& file, const Palette* palette, const ModelRecipe::RecipeSource& source)
        : m_File(file), m_Palette(palette), m_Source(source) {}

    Model Read(const std::string& text) {
        const YAML::Node document = Yaml::Parse(text, m_File);
        RecipeMap top(document, m_File, "a model recipe");
        Model model;
        model.m_Name = std::filesystem::path(m_File).stem().string();
        model.m_BudgetAt = top.At("budget");
        const float budget = top.Number("budget");
        // The budget is read as a float so that 1500.5 can be refused here instead of being cut to
        // 1500 by the cast.
        if (budget < 1 || budget > kLargestBudget || budget != std::floor(budget)) {
            throw BakeError(model.m_BudgetAt,
                            fmt::format("budget is a whole number of triangles, at most a frame's {}", kLargestBudget));
        }
        model.m_Budget = static_cast<int>(budget);
        // The skin comes before the parts, because ReadPart looks up each part's bone by name in
        // the finished bone list.
        if (const YAML::Node skin = top.Optional("skin")) ReadSkin(skin, model);
        const YAML::Node parts = top.Required("parts");
        top.Finish();
        if (!parts.IsSequence() || parts.size() == 0) throw BakeError(Yaml::At(parts, m_File), "parts is a list");
        std::set<std::string> names;
        for (const YAML::Node& node : parts) {
            ModelPart part = ReadPart(node, model);
            if (!names.insert(part.name).second) {
                throw BakeError(part.origin, fmt::format("a second part named \"{}\"", part.name));
            }
            model.m_Parts.push_back(std::move(part));
        }
        return model;
    }

private:
    void ReadSkin(const YAML::Node& node, Model& model) {
        RecipeMap skin(node, m_File, "a skin");
        model.m_SkinMesh = skin.Text("mesh", kDefaultSkinMesh);
        const YAML::Node bones = skin.Required("bones");
        skin.Finish();
        // A single value is the path of another recipe; a list spells out the bones here.
        if (bones.IsScalar()) {
            BorrowBones(bones, model);
            return;
        }
        ReadBones(bones, -1, model);
        // Without a bone, IsSkinned would be false and the recipe would pass for a plain model.
        if (model.m_Bones.empty()) throw BakeError(Yaml::At(bones, m_File), "a skin needs a bone");
    }

    /// Clothing and other pieces that go on a rig take the rig's bones, in its order, so that they bind to it.
    void BorrowBones(const YAML::Node& node, Model& model) {
        const Origin at = Yaml::At(node, m_File);
        const std::string path = Yaml::Text(node, m_File, "bones");
        // The source is empty when this recipe is itself being read as a rig. A rig that borrows
        // its own bones therefore fails here, which keeps borrowing one level deep and stops two
        // recipes from borrowing from each other forever.
        const std::optional<std::string> text = m_Source ? m_Source(path) : std::nullopt;
        if (!text) throw BakeError(at, fmt::format("no model recipe \"{}\" to take the bones of", path));
        // The whole rig recipe is read, so a fault in one of its parts also stops the borrower.
        // The empty source is a temporary that lives until the end of this statement, as long as
        // the Reader that refers to it.
        const Model rig = Reader(path, nullptr, {}).Read(*text);
        if (!rig.IsSkinned()) throw BakeError(at, fmt::format("{} has no bones of its own to give", path));
        model.m_Bones = rig.m_Bones;
    }

    // Adds the bones depth first, so that a parent has a lower index than its children. Hips with
    // children Spine and Leg, where Spine has a child Head, gives Hips 0, Spine 1, Head 2, Leg 3.
    void ReadBones(const YAML::Node& list, int parent, Model& model) {
        if (!list.IsSequence()) throw BakeError(Yaml::At(list, m_File), "bones is a list");
        for (const YAML::Node& node : list) {
            RecipeMap map(node, m_File, "a bone");
            ModelBone bone;
            bone.origin = map.At();
            bone.name = NodeName(map, "bone");
            bone.parent = parent;
            bone.position = map.Vector("position", glm::vec3(0));
            // The same key is read twice: once as the written angles, once as the quaternion that
            // the matrices use.
            bone.angles = map.Vector("rotation", glm::vec3(0));
            bone.rotation = map.Rotation("rotation");
            bone.scale = map.Vector("scale", glm::vec3(1), true);
            const YAML::Node children = map.Optional("children");
            map.Finish();
            // Names must differ across the whole skin, not just among siblings, since parts refer
            // to bones by name alone.
            for (const ModelBone& other : model.m_Bones) {
                if (other.name == bone.name) {
                    throw BakeError(bone.origin, fmt::format("a second bone named \"{}\"", bone.name));
                }
            }
            model.m_Bones.push_back(std::move(bone));
            // The bone was just added, so its index is the last one. It has to be in the list
            // before its children are read.
            if (children) ReadBones(children, static_cast<int>(model.m_Bones.size()) - 1, model);
        }
    }

    ModelPart ReadPart(const YAML::Node& node, const Model& model) {
        RecipeMap map(node, m_File, "a part");
        ModelPart part;
        part.origin = map.At();
        part.name = NodeName(map, "part");
        part.position = map.Vector("position", glm::vec3(0));
        part.rotation = map.Rotation("rotation");
        part.scale = map.Vector("scale", glm::vec3(1), true);
        if (model.IsSkinned()) {
            // In a skinned model every part must name a bone; in a plain one part.bone stays -1.
            const std::string bone = map.Text("bone");
            for (size_t i = 0; i < model.m_Bones.size(); ++i) {
                if (model.m_Bones[i].name == bone) part.bone = static_cast<int>(i);
            }
            if (part.bone < 0) throw BakeError(map.At("bone"), fmt::format("no bone \"{}\" in the skin", bone));
        }
        const std::optional<std::string> color = map.Has("color") ? std::optional(map.Text("color")) : std::nullopt;
        const Origin colorAt = map.At("color");
        const YAML::Node shapes = map.Required("shapes");
        map.Finish();
        if (!shapes.IsSequence() || shapes.size() == 0) {
            throw BakeError(Yaml::At(shapes, m_File), "shapes is a list");
        }
        for (const YAML::Node& shape : shapes) {
            const ShapeMesh mesh = ReadShape(shape, color, colorAt);
            // The shapes are already placed in the part's space, so they are appended unchanged.
            // The part's own position, rotation and scale are not worked into the vertices;
            // Model::PartMatrix gives them.
            part.mesh.Append(mesh, glm::mat4(1));
        }
        return part;
    }

    /// One shape with its copies; empty when only the structure is read.
    ShapeMesh ReadShape(const YAML::Node& node, const std::optional<std::string>& partColor, const Origin& partAt) {
        RecipeMap map(node, m_File, "a shape");
        std::string kind;
        // All kinds are tried even after one is found, so that a shape with both box and lathe is
        // refused instead of one being ignored.
        for (const char* candidate : kShapeKinds) {
            if (!map.Has(candidate)) continue;
            if (!kind.empty())
                throw BakeError(map.At(candidate), fmt::format("a shape is a {} or a {}", kind, candidate));
            kind = candidate;
        }
        if (kind.empty()) throw BakeError(map.At(), "a shape needs one of box, lathe, extrusion or loft");
        const YAML::Node body = map.Required(kind);
        // Placement reads the position as well; it is needed here on its own as the default pivot
        // for repeat.
        const glm::vec3 position = map.Vector("position", glm::vec3(0));
        const glm::mat4 placement = Placement(map);
        // Mirroring works on the repeated copies, so the numbers multiply: a count of 4 mirrored
        // across x and z gives 4 * 2 * 2 = 16 copies.
        std::vector<glm::mat4> copies = Repeat(map.Optional("repeat"), position);
        Mirror(map.Optional("mirror"), copies);
        glm::vec4 color(1);
        if (map.Has("color")) {
            const std::string name = map.Text("color");
            if (m_Palette) color = m_Palette->Color(name, map.At("color"));
        } else if (partColor) {
            // The shape's own colour wins over the part's. An unknown name in the part's colour is
            // reported at the part, where it was written.
            if (m_Palette) color = m_Palette->Color(*partColor, partAt);
        } else {
            throw BakeError(map.At(), "a shape needs a color from the palette (or its part one)");
        }
        map.Finish();
        const ShapeMesh shape = Build(kind, body, color);
        ShapeMesh out;
        // The shape is built once and appended for each copy. Its placement applies first and the
        // copy's matrix second, so repeats and mirrors act in the part's space, not the shape's.
        for (const glm::mat4& copy : copies) out.Append(shape, copy * placement);
        return out;
    }

    /// Each copy one step on from the one before; a step turns and scales about the pivot, the shape's own position
    /// unless it names another.
    std::vector<glm::mat4> Repeat(const YAML::Node& node, const glm::vec3& position) {
        // Without a repeat there is still one copy, the shape itself.
        if (!node) return {glm::mat4(1)};
        RecipeMap map(node, m_File, "repeat");
        const glm::vec3 pivot = map.Vector("pivot", position);
        const float count = map.Number("count");
        // The range is tested before the casts, so a huge count never reaches the conversion to
        // int.
        if (count < 1 || count > kMostCopies || count != static_cast<float>(static_cast<int>(count))) {
            throw BakeError(map.At("count"), fmt::format("count is a whole number from 1 to {}", kMostCopies));
        }
        // Read from right to left: move the pivot to the origin, apply the step, move back. A step
        // that only turns 90 degrees, with a count of 4, puts copies at 0, 90, 180 and 270 degrees
        // about the pivot.
        const glm::mat4 step =
            glm::translate(glm::mat4(1), pivot) * Placement(map) * glm::translate(glm::mat4(1), -pivot);
        map.Finish();
        std::vector<glm::mat4> copies{glm::mat4(1)};
        for (int i = 1; i < static_cast<int>(count); ++i) copies.push_back(step * copies.back());
        return copies;
    }

    // Adds a flipped twin of each copy for each axis and keeps the originals. The flip is across
    // the plane through the part's origin, not through the shape's centre.
    void Mirror(const YAML::Node& node, std::vector<glm::mat4>& copies) {
        if (!node) return;
        std::vector<YAML::Node> axes;
        if (node.IsSequence()) {
            for (const YAML::Node& axis : node) axes.push_back(axis);
        } else {
            axes.push_back(node);
        }
        for (const YAML::Node& axis : axes) {
            const std::string name = Yaml::Text(axis, m_File, "mirror");
            glm::vec3 flip(1);
            if (name == "x") {
                flip.x = -1;
            } else if (name == "y") {
                flip.y = -1;
            } else if (name == "z") {
                flip.z = -1;
            } else {
                throw BakeError(Yaml::At(axis, m_File), fmt::format("mirror across x, y or z, not \"{}\"", name));
            }
            // The count is taken before the loop, because the loop makes the list longer and would
            // otherwise chase its own end. A second axis also flips the twins made by the first: x
            // and y give the original, x, y and both.
            const size_t count = copies.size();
            for (size_t i = 0; i < count; ++i) copies.push_back(glm::scale(glm::mat4(1), flip) * copies[i]);
        }
    }

    // Each branch checks its values before it looks at the palette, so a structure-only read
    // rejects the same bad sizes and counts as a full one.
    ShapeMesh Build(const std::string& kind, const YAML::Node& node, const glm::vec4& color) {
        RecipeMap map(node, m_File, kind);
        ShapeMesh mesh;
        if (kind == "box") {
            const glm::vec3 size = map.Vector("size", glm::vec3(1), true);
            const float bevel = map.Number("bevel", 0.0f);
            if (glm::any(glm::lessThanEqual(size, glm::vec3(0)))) throw BakeError(map.At("size"), "a box needs a size");
            // Equality is refused too: on a box whose smallest side is 0.5, a bevel of 0.25 would
            // leave that side no flat face, while 0.2 is accepted.
            if (bevel < 0 || bevel * 2 >= std::min({size.x, size.y, size.z})) {
                throw BakeError(map.At("bevel"), "a bevel must be less than half the box's smallest side");
            }
            map.Finish();
            if (m_Palette) mesh = ShapeBuilder::Box(size, bevel, color);
        } else if (kind == "lathe") {
            const std::vector<glm::vec2> profile = Points(map, "profile", 2);
            for (const glm::vec2& point : profile) {
                // The x of a profile point is its radius; zero is allowed and lies on the axis.
                if (point.x < 0) throw BakeError(map.At("profile"), "a lathe's radii cannot be negative");
            }
            const int segments = Segments(map);
            map.Finish();
            if (m_Palette) mesh = ShapeBuilder::Lathe(profile, segments, color);
        } else if (kind == "extrusion") {
            const std::vector<glm::vec2> outline = Points(map, "outline", 3);
            const float depth = map.Number("depth");
            if (depth <= 0) throw BakeError(map.At("depth"), "an extrusion needs a depth");
            map.Finish();
            if (m_Palette) mesh = ShapeBuilder::Extrusion(outline, depth, color);
        } else {
            const std::vector<glm::vec2> outline = Points(map, "outline", 3);
            const YAML::Node list = map.Required("sections");
            map.Finish();
            if (!list.IsSequence() || list.size() < 2) {
                throw BakeError(Yaml::At(list, m_File), "a loft needs two sections or more");
            }
            std::vector<ShapeBuilder::Section> sections;
            for (const YAML::Node& entry : list) {
                RecipeMap section(entry, m_File, "a section");
                ShapeBuilder::Section& added = sections.emplace_back();
                added.position = section.Vector("position", glm::vec3(0));
                const YAML::Node scale = section.Optional("scale");
                // A single number scales both axes of the outline alike, and a point scales them
                // separately. Without the key, the section keeps its default scale.
                if (scale && scale.IsScalar()) {
                    added.scale = glm::vec2(RecipeMap::Number(scale, m_File, "scale"));
                } else if (scale) {
                    added.scale = RecipeMap::Point(scale, m_File, "scale");
                }
                added.twist = section.Number("twist", 0.0f);
                section.Finish();
                // Only neighbours are compared, and exactly, so the first and third sections may
                // share a position if the second differs.
                if (sections.size() > 1 && sections[sections.size() - 2].position == added.position) {
                    throw BakeError(section.At(), "two sections of a loft cannot share a position");
                }
            }
            if (m_Palette) mesh = ShapeBuilder::Loft(outline, sections, color);
        }
        return mesh;
    }

    // `least` is the smallest usable number of points: 2 for a lathe's profile, 3 for a closed
    // outline.
    std::vector<glm::vec2> Points(RecipeMap& map, std::string_view key, size_t least) {
        const YAML::Node list = map.Required(key);
        if (!list.IsSequence() || list.size() < least) {
            throw BakeError(Yaml::At(list, m_File), fmt::format("{} needs {} points or more", key, least));
        }
        std::vector<glm::vec2> points;
        for (const YAML::Node& point : list) points.push_back(RecipeMap::Point(point, m_File, "a point"));
        return points;
    }

    int Segments(RecipeMap& map) {
        const float segments = map.Number("segments", static_cast<float>(kDefaultSegments));
        // As with the repeat count, the range test comes before the cast, and a value such as 8.5
        // is refused, not rounded.
        if (segments < 3 || segments > kMostSegments || segments != static_cast<float>(static_cast<int>(segments))) {
            throw BakeError(map.At("segments"), fmt::format("segments is a whole number from 3 to {}", kMostSegments));
        }
        return static_cast<int>(segments);
    }

    const std::string& m_File;
    const Palette* m_Palette;
    const ModelRecipe::RecipeSource& m_Source;
};
}  // namespace

Model ModelRecipe::Read(const std::string& text, const std::string& file, const Palette* palette,
                        const RecipeSource& source) {
    return Reader(file, palette, source).Read(text);
}

// Returns an empty string when the skin is absent or lists its own bones, and also when the
// structure is wrong. Those faults are left to Read, which can say where they are. The name is
// returned as written, without checking that such a recipe exists.
std::string ModelRecipe::BonesSource(const std::string& text, const std::string& file) {
    const YAML::Node document = Yaml::Parse(text, file);
    if (!document.IsMap()) return {};
    const YAML::Node skin = document["skin"];
    if (!skin || !skin.IsMap()) return {};
    const YAML::Node bones = skin["bones"];
    return bones && bones.IsScalar() ? bones.Scalar() : std::string();
}

}  // namespace bake
