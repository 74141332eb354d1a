#pragma once
// The GLSL ES 3.00 programs of the drawing back end. Scenes are drawn in camera-relative space: positions arrive
// with the camera at the origin, so the view only turns.

namespace engine::shaders {

/// SkinnedMeshRenderer::kShaderPaletteSize, as the shader's source spells it.
#define RR_SHADER_PALETTE_SIZE "48"

/// Material pass: instanced model matrices, the world bend, vertex colours and the main texture. The plain and the
/// skinned programs share all but where the vertex and its normal come from.
#define RR_SCENE_VERTEX_INPUTS                   \
    "#version 300 es\n"                          \
    "layout(location = 0) in vec3 a_Position;\n" \
    "layout(location = 1) in vec3 a_Normal;\n"   \
    "layout(location = 2) in vec4 a_Color;\n"    \
    "layout(location = 3) in vec2 a_Uv;\n"       \
    "layout(location = 4) in vec4 a_Model0;\n"   \
    "layout(location = 5) in vec4 a_Model1;\n"   \
    "layout(location = 6) in vec4 a_Model2;\n"   \
    "layout(location = 7) in vec4 a_Model3;\n"   \
    "uniform mat4 u_ViewProjection;\n"           \
    "uniform vec2 u_Bend;\n"                     \
    "uniform vec3 u_BendForward;\n"              \
    "uniform vec3 u_BendRight;\n"                \
    "uniform float u_BendDistance;\n"            \
    "uniform vec4 u_MainTexST;\n"                \
    "out vec3 v_Normal;\n"                       \
    "out vec4 v_Color;\n"                        \
    "out vec2 v_Uv;\n"                           \
    "out vec3 v_Relative;\n"                     \
    "out float v_Height;\n"

/// From `position` and `normal` in the model's space to the camera's, bent.
#define RR_SCENE_VERTEX_MAIN                                                         \
    "    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);\n"               \
    "    vec4 relative = model * position;\n"                                        \
    "    v_Height = relative.y - model[3].y;\n"                                      \
    "    float d = max(dot(relative.xz, u_BendForward.xz), 0.0) / u_BendDistance;\n" \
    "    vec2 shift = u_Bend * (d * d);\n"                                           \
    "    relative.xyz += u_BendRight * shift.x + vec3(0.0, shift.y, 0.0);\n"         \
    "    v_Relative = relative.xyz;\n"                                               \
    "    v_Normal = mat3(model) * normal;\n"                                         \
    "    v_Color = a_Color;\n"                                                       \
    "    v_Uv = a_Uv * u_MainTexST.xy + u_MainTexST.zw;\n"                           \
    "    gl_Position = u_ViewProjection * relative;\n"

inline constexpr const char* kSceneVertex = RR_SCENE_VERTEX_INPUTS
    "void main() {\n"
    "    vec4 position = vec4(a_Position, 1.0);\n"
    "    vec3 normal = a_Normal;\n" RR_SCENE_VERTEX_MAIN "}\n";

/// The same for a skinned mesh: up to four bones of the palette move each vertex, by weights that the back end
/// has already cleared of bones the mesh lacks (a vertex that no bone holds takes the last entry, the renderer's
/// own matrix). The palette is relative to the renderer's position, which the model matrix adds.
inline constexpr const char* kSkinnedSceneVertex = RR_SCENE_VERTEX_INPUTS
    "layout(location = 8) in uvec4 a_Bones;\n"
    "layout(location = 9) in vec4 a_Weights;\n"
    "uniform mat4 u_Palette[" RR_SHADER_PALETTE_SIZE
    "];\n"
    "void main() {\n"
    "    mat4 skin = u_Palette[a_Bones.x] * a_Weights.x + u_Palette[a_Bones.y] * a_Weights.y +\n"
    "                u_Palette[a_Bones.z] * a_Weights.z + u_Palette[a_Bones.w] * a_Weights.w;\n"
    "    vec4 position = vec4((skin * vec4(a_Position, 1.0)).xyz, 1.0);\n"
    "    vec3 bent = mat3(skin) * a_Normal;\n"
    "    vec3 normal = dot(bent, bent) > 0.0 ? normalize(bent) : vec3(0.0, 1.0, 0.0);\n" RR_SCENE_VERTEX_MAIN "}\n";

/// Shared by the material pass: the two fogs over a colour, by distance from the camera.
#define RR_FOG_FUNCTIONS                                                                                            \
    "uniform vec4 u_Fog;\n"                                                                                         \
    "uniform vec4 u_FogColor;\n"                                                                                    \
    "uniform vec4 u_Fog2;\n"                                                                                        \
    "uniform vec4 u_Fog2Color;\n"                                                                                   \
    "vec3 ApplyFog(vec3 color, float dist, float additive) {\n"                                                     \
    "    float amount = 0.0;\n"                                                                                     \
    "    if (u_Fog.x > 2.5) { float f = u_Fog.y * dist; amount = 1.0 - exp(-f * f); }\n"                            \
    "    else if (u_Fog.x > 1.5) { amount = 1.0 - exp(-u_Fog.y * dist); }\n"                                        \
    "    else if (u_Fog.x > 0.5) { amount = clamp((dist - u_Fog.z) / max(u_Fog.w - u_Fog.z, 0.001), 0.0, 1.0); }\n" \
    "    vec3 fogColor = mix(u_FogColor.rgb, vec3(0.0), additive);\n"                                               \
    "    color = mix(color, fogColor, amount);\n"                                                                   \
    "    if (u_Fog2.x > 0.5) {\n"                                                                                   \
    "        float far = smoothstep(u_Fog2.z, max(u_Fog2.w, u_Fog2.z + 0.001), dist) * u_Fog2.y;\n"                 \
    "        color = mix(color, mix(u_Fog2Color.rgb, vec3(0.0), additive), far);\n"                                 \
    "    }\n"                                                                                                       \
    "    return color;\n"                                                                                           \
    "}\n"

/// The lit family: sun, sky light, ground darkening and rim; unlit, transparent and additive skip the light.
inline constexpr const char* kSceneFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 v_Normal;\n"
    "in vec4 v_Color;\n"
    "in vec2 v_Uv;\n"
    "in vec3 v_Relative;\n"
    "in float v_Height;\n"
    "uniform sampler2D u_MainTex;\n"
    "uniform vec4 u_Color;\n"
    "uniform vec4 u_Additive;\n"
    "uniform vec4 u_Rim;\n"
    "uniform vec4 u_Mode;\n"  // x lit, y additive blending, z emission
    "uniform vec3 u_SunDirection;\n"
    "uniform vec3 u_SunColor;\n"
    "uniform vec3 u_SkyLight;\n"
    "uniform vec3 u_Ambient;\n"
    "uniform float u_GroundDarkening;\n" RR_FOG_FUNCTIONS
    "out vec4 o_Color;\n"
    "void main() {\n"
    "    vec4 base = v_Color * u_Color * texture(u_MainTex, v_Uv);\n"
    "    vec3 color = base.rgb;\n"
    "    if (u_Mode.x > 0.5) {\n"
    "        vec3 n = normalize(v_Normal);\n"
    "        float sun = max(dot(n, -u_SunDirection), 0.0);\n"
    "        float sky = 0.55 + 0.45 * n.y;\n"
    "        float ground = mix(u_GroundDarkening, 1.0, clamp(v_Height / 4.0, 0.0, 1.0));\n"
    "        vec3 light = (u_Ambient + u_SkyLight * sky + u_SunColor * sun) * ground;\n"
    "        vec3 toEye = normalize(-v_Relative);\n"
    "        float edge = 1.0 - max(dot(n, toEye), 0.0);\n"
    "        float rim = edge * edge * edge * u_Rim.a;\n"
    "        color = mix(color * light + u_Rim.rgb * rim, base.rgb, u_Mode.z);\n"
    "    }\n"
    "    color += u_Additive.rgb;\n"
    "    color = ApplyFog(color, length(v_Relative), u_Mode.y);\n"
    "    o_Color = u_Mode.y > 0.5 ? vec4(color * base.a, 1.0) : vec4(color, base.a);\n"
    "}\n";

/// A triangle that covers the screen on the far plane (where the sky goes), with the view direction for the sky.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
uniform mat4 u_InverseViewProjection;
out vec2 v_Uv;
out vec3 v_Direction;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = corner;
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 far = u_InverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec4 near = u_InverseViewProjection * vec4(ndc, -1.0, 1.0);
    v_Direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

/// The sky dome: zenith to horizon to below; or a material's texture over the whole view.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in vec3 v_Direction;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyBottom;
uniform sampler2D u_MainTex;
uniform vec4 u_MainTexST;
uniform vec4 u_Color;
uniform float u_Textured;
out vec4 o_Color;
void main() {
    if (u_Textured > 0.5) {
        o_Color = texture(u_MainTex, v_Uv * u_MainTexST.xy + u_MainTexST.zw) * u_Color;
        return;
    }
    float h = normalize(v_Direction).y;
    vec3 above = mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(clamp(h, 0.0, 1.0), 0.6));
    vec3 below = mix(u_SkyHorizon.rgb, u_SkyBottom.rgb, clamp(-h * 4.0, 0.0, 1.0));
    o_Color = vec4(h >= 0.0 ? above : below, 1.0);
}
)";

/// Reads a mesh's position and covers nothing: the draws that settle the mesh layouts at the start.
inline constexpr const char* kSettleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
void main() {
    gl_Position = vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kBlankFragment = R"(#version 300 es
precision mediump float;
out vec4 o_Color;
void main() {
    o_Color = vec4(0.0);
}
)";

/// Screen batches and gizmo lines: pixels to the view, a texture times the vertex colour.
inline constexpr const char* kScreenVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = vec2(0.0);
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

/// A soft clip fades the colour out over its softness inside each edge of the clip rectangle (pixels); a
/// softness of 0 leaves the edge hard, to the scissor.
inline constexpr const char* kScreenFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Clip;
uniform vec2 u_ClipSoftness;
out vec4 o_Color;
float Fade(float position, float low, float size, float softness) {
    if (softness <= 0.0) return 1.0;
    return clamp(min(position - low, low + size - position) / softness, 0.0, 1.0);
}
void main() {
    o_Color = texture(u_MainTex, v_Uv) * v_Color;
    o_Color.a *= Fade(gl_FragCoord.x, u_Clip.x, u_Clip.z, u_ClipSoftness.x) *
                 Fade(gl_FragCoord.y, u_Clip.y, u_Clip.w, u_ClipSoftness.y);
}
)";

/// The head of every post pass: the source picture, its texel size, the pass's values and the time.
#define RR_POST_HEAD                                                     \
    "#version 300 es\n"                                                  \
    "precision highp float;\n"                                           \
    "in vec2 v_Uv;\n"                                                    \
    "uniform sampler2D u_Source;\n"                                      \
    "uniform sampler2D u_Bloom;\n"                                       \
    "uniform vec2 u_Texel;\n"                                            \
    "uniform vec4 u_Params;\n"                                           \
    "uniform vec4 u_Tint;\n"                                             \
    "uniform float u_Time;\n"                                            \
    "out vec4 o_Color;\n"                                                \
    "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n" \
    "float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }\n"

inline constexpr const char* kCopyFragment = RR_POST_HEAD "void main() { o_Color = texture(u_Source, v_Uv); }\n";

inline constexpr const char* kBloomExtractFragment = RR_POST_HEAD
    "void main() {\n"
    "    vec3 c = texture(u_Source, v_Uv).rgb;\n"
    "    float over = max(Luma(c) - u_Params.x, 0.0) / max(1.0 - u_Params.x, 0.001);\n"
    "    o_Color = vec4(c * over, 1.0);\n"
    "}\n";

/// Nine taps along u_Params.zw (one texel step times the radius).
inline constexpr const char* kBlurFragment = RR_POST_HEAD
    "void main() {\n"
    "    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"
    "    vec2 step = u_Texel * u_Params.zw;\n"
    "    vec3 sum = texture(u_Source, v_Uv).rgb * w[0];\n"
    "    for (int i = 1; i < 5; ++i) {\n"
    "        sum += texture(u_Source, v_Uv + step * float(i)).rgb * w[i];\n"
    "        sum += texture(u_Source, v_Uv - step * float(i)).rgb * w[i];\n"
    "    }\n"
    "    o_Color = vec4(sum, 1.0);\n"
    "}\n";

inline constexpr const char* kBloomCombineFragment = RR_POST_HEAD
    "void main() {\n"
    "    vec3 c = texture(u_Source, v_Uv).rgb + texture(u_Bloom, v_Uv).rgb * u_Params.y;\n"
    "    o_Color = vec4(c, 1.0);\n"
    "}\n";

/// The screen filters: each ends with `o_Color = vec4(mix(src, filtered, u_Params.x), 1.0)`.
#define RR_FILTER(body)                                                    \
    RR_POST_HEAD                                                           \
    "void main() {\n"                                                      \
    "    vec3 src = texture(u_Source, v_Uv).rgb;\n"                        \
    "    vec3 f = src;\n" body                                             \
    "    o_Color = vec4(mix(src, f, clamp(u_Params.x, 0.0, 1.0)), 1.0);\n" \
    "}\n"

inline constexpr const char* kColorTintFragment = RR_FILTER("    f = src * u_Tint.rgb;\n");
inline constexpr const char* kSepiaFragment = RR_FILTER(
    "    f = vec3(dot(src, vec3(0.393, 0.769, 0.189)), dot(src, vec3(0.349, 0.686, 0.168)),\n"
    "             dot(src, vec3(0.272, 0.534, 0.131)));\n");
inline constexpr const char* kGreyscaleFragment = RR_FILTER("    f = vec3(Luma(src));\n");
inline constexpr const char* kNightVisionFragment = RR_FILTER(
    "    float l = Luma(src) * 2.2 + (Hash(v_Uv * 512.0 + u_Time) - 0.5) * 0.15;\n"
    "    vec2 c = v_Uv - 0.5;\n"
    "    f = vec3(0.1, 1.0, 0.2) * l * (1.0 - dot(c, c) * 1.6);\n");
inline constexpr const char* kArcadeScreenFragment = RR_FILTER(
    "    vec2 c = v_Uv - 0.5;\n"
    "    vec2 uv = 0.5 + c * (1.0 + dot(c, c) * 0.25);\n"
    "    f = texture(u_Source, uv).rgb;\n"
    "    f *= 0.8 + 0.2 * sin(uv.y / u_Texel.y * 3.14159);\n"
    "    f *= smoothstep(0.0, 0.03, uv.x) * smoothstep(1.0, 0.97, uv.x);\n"
    "    f *= smoothstep(0.0, 0.03, uv.y) * smoothstep(1.0, 0.97, uv.y);\n");
inline constexpr const char* kOldMovieFragment = RR_FILTER(
    "    float l = Luma(src);\n"
    "    f = vec3(l * 1.05, l * 0.9, l * 0.7);\n"
    "    f += (Hash(v_Uv * 300.0 + floor(u_Time * 18.0)) - 0.5) * 0.12;\n"
    "    float scratch = step(0.997, Hash(vec2(floor(v_Uv.x * 400.0), floor(u_Time * 12.0))));\n"
    "    f = mix(f, vec3(0.95), scratch * 0.6);\n"
    "    vec2 c = v_Uv - 0.5;\n"
    "    f *= (1.0 - dot(c, c) * 1.8) * (0.92 + 0.08 * sin(u_Time * 40.0));\n");
inline constexpr const char* kOilPaintFragment = RR_FILTER(
    "    float best = 1e9;\n"
    "    for (int k = 0; k < 4; ++k) {\n"
    "        vec2 side = vec2(k % 2 == 0 ? -1.0 : 1.0, k < 2 ? -1.0 : 1.0);\n"
    "        vec3 sum = vec3(0.0); vec3 sq = vec3(0.0);\n"
    "        for (int j = 0; j < 3; ++j) for (int i = 0; i < 3; ++i) {\n"
    "            vec3 c = texture(u_Source, v_Uv + side * vec2(i, j) * u_Texel).rgb;\n"
    "            sum += c; sq += c * c;\n"
    "        }\n"
    "        vec3 m = sum / 9.0; vec3 v = sq / 9.0 - m * m;\n"
    "        float spread = v.r + v.g + v.b;\n"
    "        if (spread < best) { best = spread; f = m; }\n"
    "    }\n");
inline constexpr const char* kHexMosaicFragment = RR_FILTER(
    "    vec2 p = v_Uv / u_Texel / 14.0;\n"
    "    vec2 r = vec2(1.0, 1.7320508);\n"
    "    vec2 a = mod(p, r) - r * 0.5; vec2 b = mod(p - r * 0.5, r) - r * 0.5;\n"
    "    vec2 g = dot(a, a) < dot(b, b) ? a : b;\n"
    "    vec2 centre = (p - g) * 14.0 * u_Texel;\n"
    "    vec2 q = abs(g);\n"
    "    float edge = max(dot(q, normalize(r)), q.x);\n"
    "    f = texture(u_Source, centre).rgb * smoothstep(0.5, 0.44, edge);\n");
inline constexpr const char* kCellShadingFragment = RR_FILTER(
    "    f = floor(src * 4.0 + 0.5) / 4.0;\n"
    "    float gx = Luma(texture(u_Source, v_Uv + vec2(u_Texel.x, 0.0)).rgb) -\n"
    "               Luma(texture(u_Source, v_Uv - vec2(u_Texel.x, 0.0)).rgb);\n"
    "    float gy = Luma(texture(u_Source, v_Uv + vec2(0.0, u_Texel.y)).rgb) -\n"
    "               Luma(texture(u_Source, v_Uv - vec2(0.0, u_Texel.y)).rgb);\n"
    "    f *= 1.0 - smoothstep(0.15, 0.3, length(vec2(gx, gy)));\n");

#undef RR_FILTER
#undef RR_POST_HEAD
#undef RR_FOG_FUNCTIONS

}  // namespace engine::shaders
