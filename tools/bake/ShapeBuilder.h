#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/ShapeMesh.h"

namespace bake {

/// The solids that model recipes are made of, each around its own origin in one colour.
class ShapeBuilder {
public:
    /// A box of `size` whose edges and corners are cut off by `bevel` metres (0 keeps them sharp): 12 triangles
    /// plain, 44 bevelled.
    static ShapeMesh Box(const glm::vec3& size, float bevel, const glm::vec4& color);

    /// A `profile` of (radius, height) points turned `segments` times about the y axis, either way round. One that
    /// ends where it starts makes a ring; any other is closed along the axis, its ends off the axis capped flat.
    static ShapeMesh Lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color);

    /// An `outline` in the xy plane (any simple polygon, either way round) pushed `depth` along z, centred.
    static ShapeMesh Extrusion(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color);

    /// A section of the path through a loft: where it is, how the outline is scaled there, and its twist.
    struct Section {
        glm::vec3 position{0};
        glm::vec2 scale{1};
        float twist = 0;  ///< degrees about the path
    };
    /// An `outline` swept through `sections`, each turned to face along the path, with both ends capped.
    static ShapeMesh Loft(const std::vector<glm::vec2>& outline, const std::vector<Section>& sections,
                          const glm::vec4& color);
};

}  // namespace bake
