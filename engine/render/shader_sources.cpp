/*
 * Assembles the GLSL text, draw state and default properties of every built-in shader. The sources
 * are chunks that Join pastes together: header first, then shared functions and inputs, then a
 * chunk with main. MeshShader, FullScreen and UiShader each make a complete shader of one family,
 * and BuildShaderLibrary adjusts the results and collects them. Chunks refer to each other's
 * names, so renaming a varying or function in one means changing all that use it.
 */
#include "engine/render/shader_sources.h"

namespace engine {

namespace {

// The text starts right after the opening parenthesis because GLSL ES accepts #version only on the
// very first line. Fragment shaders have no default float precision, so one is stated here.
constexpr const char* kHeader = R"(#version 300 es
precision highp float;
precision highp int;
)";

// Shared by the lit shaders: colour space, half-Lambert light and fog toward the horizon. The
// frame is bound by software fill rate, so the light, fog, the rim and the tint's colour space
// are worked out per vertex (they vary slowly over the low-poly shapes); a pixel only combines
// them and converts to sRGB.
constexpr const char* kLighting = R"(
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_FogColor;  // linear
uniform vec2 u_FogRange;
uniform vec3 u_CameraPos;
vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 HalfLambert(vec3 n) {
    float h = dot(n, -u_LightDir) * 0.5 + 0.5;
    return u_Ambient + u_LightColor * (h * h);
}
// c^(1/2.2) fitted over the square and fourth roots: within half a step of the 8-bit output,
// at a fraction of the cost of pow, which every lit pixel pays three times.
vec3 ToSrgb(vec3 c) {
    vec3 s = sqrt(max(c, vec3(0.0)));
    return 0.0647615 * sqrt(s) + s * (1.0407400 + 0.0569997 * c) - 0.1618718 * c;
}
)";

// Relies on HalfLambert from kLighting and on the varyings of kMeshFragmentInputs, so it has to be
// joined after both. The rim is added rather than multiplied by the base colour, so it shows on
// dark surfaces too. Fog works on linear colour and therefore comes before ToSrgb.
constexpr const char* kFragmentLighting = R"(
vec3 Shade(vec3 base) { return base * v_Light + vec3(v_Rim); }
vec3 ShadePerPixel(vec3 base) { return base * HalfLambert(normalize(v_Normal)) + vec3(v_Rim); }
vec3 Fog(vec3 linearColor) { return mix(linearColor, u_FogColor, v_Fog); }
)";

// Defines MeshVertex but no main, so that a shader can add its own outputs around it. The model
// matrix comes in as four column attributes and the tint as a fifth, not as uniforms, so one draw
// can hold many instances. Fog runs from 0 to 1 over the range: between 20 and 60, a distance of
// 40 gives 0.5. The rim is strongest where the surface turns away: 0.06 edge-on, 0.0075 when
// dot(n, v) is 0.5. The 1e-4 floor avoids dividing by zero at the camera.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_Tint;
uniform mat4 u_ViewProj;
out vec3 v_Normal;
out vec3 v_Light;
out vec4 v_Color;
out vec2 v_Uv;
out vec4 v_Tint;
out vec3 v_TintLinear;
out float v_Fog;
out float v_Rim;
void MeshVertex() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_Uv = a_Uv;
    v_Tint = a_Tint;
    v_TintLinear = ToLinear(a_Tint.rgb);
    float d = distance(world.xyz, u_CameraPos);
    v_Fog = smoothstep(u_FogRange.x, u_FogRange.y, d);
    v_Normal = mat3(model) * a_Normal;
    vec3 n = normalize(v_Normal);
    v_Light = HalfLambert(n);
    vec3 v = (u_CameraPos - world.xyz) / max(d, 1e-4);
    float facing = 1.0 - max(dot(n, v), 0.0);
    v_Rim = facing * facing * facing * 0.06;
    gl_Position = u_ViewProj * world;
}
)";

// The main for mesh shaders with nothing to add. It must follow kMeshVertex, which defines the
// function it calls.
constexpr const char* kMeshVertexMain = R"(
void main() { MeshVertex(); }
)";

// The road's colours reach its pixels already linear, so no pixel converts them.
constexpr const char* kRoadVertexMain = R"(
uniform vec4 _EdgeColor;
uniform vec4 _StripeColor;
flat out vec3 v_EdgeLinear;
flat out vec3 v_StripeLinear;
void main() {
    MeshVertex();
    v_EdgeLinear = ToLinear(_EdgeColor.rgb);
    v_StripeLinear = ToLinear(_StripeColor.rgb);
}
)";

// GLSL ES links varyings by name, so the names and types here must match the outputs of
// kMeshVertex.
constexpr const char* kMeshFragmentInputs = R"(
in vec3 v_Normal;
in vec3 v_Light;
in vec4 v_Color;
in vec2 v_Uv;
in vec4 v_Tint;
in vec3 v_TintLinear;
in float v_Fog;
in float v_Rim;
out vec4 o_Color;
)";

// Emission is added after the light, so it shows in shadow, but before the fog, so it still fades
// into the distance. Tint and vertex colour multiply, with white in either leaving the other
// unchanged.
constexpr const char* kLitFragment = R"(
uniform vec4 _EmissionColor;
void main() {
    vec3 base = v_TintLinear * v_Color.rgb;
    vec3 c = Shade(base);
    // Most materials glow not at all: skip the colour-space conversion for them.
    if (_EmissionColor.r + _EmissionColor.g + _EmissionColor.b > 0.0) c += ToLinear(_EmissionColor.rgb);
    o_Color = vec4(ToSrgb(Fog(c)), v_Tint.a * v_Color.a);
}
)";

// Lit, leaving out a share of its pixels in a fixed 4x4 pattern: the tint's alpha fades an object
// while it stays an opaque draw, so a runner near the lens thins out without any sorting.
constexpr const char* kLitDitherFragment = R"(
uniform vec4 _EmissionColor;
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                   3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if (v_Tint.a * 16.0 < kBayer[cell.y * 4 + cell.x] + 0.5) discard;
    vec3 c = Shade(v_TintLinear * v_Color.rgb);
    if (_EmissionColor.r + _EmissionColor.g + _EmissionColor.b > 0.0) c += ToLinear(_EmissionColor.rgb);
    o_Color = vec4(ToSrgb(Fog(c)), 1.0);
}
)";

// Leaves out light and rim but keeps the fog, so unlit objects fade with distance like lit ones.
constexpr const char* kUnlitFragment = R"(
void main() {
    vec3 base = v_TintLinear * v_Color.rgb;
    o_Color = vec4(ToSrgb(Fog(base)), v_Tint.a * v_Color.a);
}
)";

// u across the road (edges at both ends), v the distance along it. The road's normal turns
// across its width and along its bends over long triangles, so its light stays per pixel.
constexpr const char* kRoadFragment = R"(
flat in vec3 v_EdgeLinear;
flat in vec3 v_StripeLinear;
uniform float _EdgeWidth;
void main() {
    float u = v_Uv.x;
    float edge = step(u, _EdgeWidth) + step(1.0 - _EdgeWidth, u);
    float lane = 1.0 - smoothstep(0.004, 0.009, min(abs(u - 0.36), abs(u - 0.64)));
    float dash = step(0.5, fract(v_Uv.y / 3.0));
    vec3 surface = mix(v_TintLinear, v_StripeLinear, lane * dash);
    vec3 base = mix(surface, v_EdgeLinear, clamp(edge, 0.0, 1.0));
    o_Color = vec4(ToSrgb(Fog(ShadePerPixel(base))), 1.0);
}
)";

// Camera-facing quads built on the CPU: colour per vertex (sRGB), uv 0..1 across the quad.
constexpr const char* kParticleFragment = R"(
void main() {
    float d = length(v_Uv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    vec3 c = ToSrgb(Fog(ToLinear(v_Color.rgb)));
    o_Color = vec4(c, v_Color.a * a);
}
)";

// Full strength out to 0.35 of the radius, then fading to nothing at the rim: at 0.675 the factor
// is 0.5. The quad's corners lie beyond distance 1 and stay clear. Only the tint's alpha is used;
// its colour has no effect.
constexpr const char* kShadowFragment = R"(
void main() {
    float d = length(v_Uv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.35, 1.0, d);
    o_Color = vec4(0.16, 0.13, 0.31, v_Tint.a * a);
}
)";

// Makes one oversized triangle from the vertex number alone, without a vertex buffer. Vertices 0,
// 1 and 2 get uv (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and (-1,3). The part on
// screen has uv from 0 to 1, and there is no diagonal seam.
constexpr const char* kFullScreenVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// On the far plane, drawn after the opaque meshes so that only the pixels nothing covers are
// shaded. The view ray is linear across the screen, so the vertices compute it.
constexpr const char* kSkyVertex = R"(
uniform mat4 u_InvViewProj;
out vec3 v_Ray;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_InvViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = u_InvViewProj * vec4(ndc, -1.0, 1.0);
    v_Ray = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The interpolated ray is not of unit length, so it is normalised per pixel. Its y is then the
// sine of the elevation: the horizon colour holds up to -0.02, just below level, and the top
// colour is reached at 0.45, about 27 degrees up.
constexpr const char* kSkyFragment = R"(
in vec3 v_Ray;
out vec4 o_Color;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
void main() {
    float t = smoothstep(-0.02, 0.45, v_Ray.y * inversesqrt(dot(v_Ray, v_Ray)));
    o_Color = vec4(mix(_HorizonColor.rgb, _TopColor.rgb, t), 1.0);
}
)";

// Copies colour and alpha as they are, with no colour-space conversion. Sampling by uv lets source
// and target differ in size.
constexpr const char* kBlitFragment = R"(
in vec2 v_Uv;
out vec4 o_Color;
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_Uv); }
)";

// Opacity 1 shows the picture, 0 only the colour.
constexpr const char* kFadeCameraFragment = R"(
in vec2 v_Uv;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _opacity;
void main() {
    vec4 picture = texture(_MainTex, v_Uv);
    o_Color = vec4(mix(_Color.rgb, picture.rgb, clamp(_opacity, 0.0, 1.0)), 1.0);
}
)";

// The mask orders the wipe: where its red is below the value the picture shows. A soft band
// keeps the edge smooth; 1 shows all, 0 covers all whatever the mask.
constexpr const char* kFadeCameraTextureFragment = R"(
in vec2 v_Uv;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _MaskColor;
uniform float _MaskValue;
void main() {
    const float band = 0.1;
    float m = texture(_MaskTex, v_Uv).r;
    float shown = clamp((_MaskValue * (1.0 + band) - m) / band, 0.0, 1.0);
    vec4 picture = texture(_MainTex, v_Uv);
    o_Color = vec4(mix(_MaskColor.rgb, picture.rgb, shown), 1.0);
}
)";

// Positions come in pixels and are mapped to clip space: on a screen 1920 wide, x = 960 becomes 0.
// The fragment side reads a_Local as the offset from the element's centre and its half size,
// a_Params as corner radius and mode, and a_Fill as fill method and amount.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec4 a_Local;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Params;
layout(location = 5) in vec4 a_Fill;
uniform vec2 u_ScreenSize;
out vec4 v_Local;
out vec4 v_Color;
out vec2 v_Uv;
out vec4 v_Params;
out vec4 v_Fill;
void main() {
    v_Local = a_Local;
    v_Color = a_Color;
    v_Uv = a_Uv;
    v_Params = a_Params;
    v_Fill = a_Fill;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// RoundedRect gives a signed distance, negative inside. With half size (50, 20) and radius 10, the
// centre gives -20, the middle of the right edge 0 and the square corner about 4.14. Filled turns
// the angle of a pixel into 0..1 and keeps those up to the amount. Method and mode arrive as
// floats, so 0.5 is added before truncating. The name half_ has its underscore because half is a
// reserved word in GLSL ES.
constexpr const char* kUiFragmentInputs = R"(
in vec4 v_Local;
in vec4 v_Color;
in vec2 v_Uv;
in vec4 v_Params;
in vec4 v_Fill;
out vec4 o_Color;
uniform sampler2D _MainTex;
float RoundedRect(vec2 p, vec2 half_, float r) {
    vec2 q = abs(p) - half_ + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// 1 inside the filled part. Methods: 0 horizontal, 1 vertical, 2 radial 90, 3 radial 180,
// 4 radial 360; quads of the linear methods are cut on the CPU already.
float Filled(vec2 p, vec2 half_) {
    int method = int(v_Fill.x + 0.5);
    float amount = v_Fill.y;
    if (method < 2 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    vec2 uv = p / max(half_, vec2(1e-4)) * 0.5 + 0.5;
    float a;
    if (method == 2) a = atan(uv.x, uv.y) / 1.5707963;
    else if (method == 3) a = atan(uv.x - 0.5, uv.y) / 3.1415927 + 0.5;
    else a = fract(atan(uv.x - 0.5, uv.y - 0.5) / 6.2831853 + 1.0);
    return step(a, amount);
}
)";

// Modes: 0 sprite, 1 plain rounded rect, 2 text (coverage in the texture's red).
constexpr const char* kUiFragment = R"(
void main() {
    vec2 p = v_Local.xy;
    vec2 half_ = v_Local.zw;
    int mode = int(v_Params.y + 0.5);
    vec4 c = v_Color;
    if (mode == 0) {
        c *= texture(_MainTex, v_Uv);
    } else if (mode == 1) {
        float d = RoundedRect(p, half_, min(v_Params.x, min(half_.x, half_.y)));
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        // Rounded stand-ins (a sprite not made yet) get a soft rim, so white on white still reads.
        if (v_Params.x > 0.0) c.rgb = mix(c.rgb, vec3(0.17, 0.13, 0.31), 0.25 * clamp(d + 4.0, 0.0, 1.0));
    } else {
        float cover = texture(_MainTex, v_Uv).r;
        c.a *= smoothstep(0.3, 0.7, cover);
    }
    c.a *= Filled(p, half_);
    if (c.a <= 0.002) discard;
    o_Color = c;
}
)";

// The cover closes as an iris toward the centre: 0 clear, 1 covered.
constexpr const char* kUiFadeCoverFragment = R"(
uniform float _Progress;
uniform vec4 _Color;
void main() {
    vec2 half_ = v_Local.zw;
    float maxR = length(half_);
    float edge = maxR * 0.08;
    float r = (1.0 - clamp(_Progress, 0.0, 1.0)) * (maxR + 2.0 * edge) - edge;
    float cover = smoothstep(r, r + edge, length(v_Local.xy));
    vec4 base = _Color.a > 0.0 ? _Color : v_Color;
    o_Color = vec4(base.rgb, base.a * cover);
    if (o_Color.a <= 0.002) discard;
}
)";

// Keeps the given order, which matters because GLSL needs a name declared before it is used.
std::string Join(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) s += p;
    return s;
}

// Leaves the draw state at Shader's defaults: opaque, depth tested and written, culled, queue
// 2000. Callers change what differs. kLighting goes into both stages, since the vertex stage
// lights and the fragment stage converts colours.
Shader MeshShader(std::string name, const char* fragment) {
    Shader s;
    s.name = std::move(name);
    s.vertexSource = Join({kHeader, kLighting, kMeshVertex, kMeshVertexMain});
    s.fragmentSource = Join({kHeader, kLighting, kMeshFragmentInputs, kFragmentLighting, fragment});
    // No mesh chunk declares a _Color uniform; the shaders receive the tint through a_Tint. White
    // leaves the vertex colours as they are.
    s.properties = {{"_Color", ShaderProperty::Color, vec4(1.f)}};
    return s;
}

// For passes that cover the whole target: depth is neither tested nor written, so earlier contents
// cannot hide the picture. There are no vertex inputs; the draw only has to supply three vertex
// numbers.
Shader FullScreen(std::string name, const char* fragment) {
    Shader s;
    s.name = std::move(name);
    s.vertexSource = Join({kHeader, kFullScreenVertex});
    s.fragmentSource = Join({kHeader, fragment});
    s.depthTest = false;
    s.depthWrite = false;
    s.cull = false;
    s.renderQueue = 4000;
    s.properties = {{"_MainTex", ShaderProperty::Texture, vec4(1.f)}};
    return s;
}

// With depth off, overlap is settled by draw order alone: a later element blends over an earlier
// one.
Shader UiShader(std::string name, const char* fragment) {
    Shader s;
    s.name = std::move(name);
    s.vertexSource = Join({kHeader, kUiVertex});
    s.fragmentSource = Join({kHeader, kUiFragmentInputs, fragment});
    s.blend = BlendMode::Alpha;
    s.depthTest = false;
    s.depthWrite = false;
    s.cull = false;
    s.renderQueue = 4000;
    s.properties = {{"_MainTex", ShaderProperty::Texture, vec4(1.f)}};
    return s;
}

}  // namespace

// push_back stores a copy, so each shader must be completely set up before it is added; later
// changes to the local variable would not reach the list.
std::vector<Shader> BuildShaderLibrary() {
    std::vector<Shader> all;

    Shader lit = MeshShader("Standard/Lit", kLitFragment);
    lit.properties.push_back({"_EmissionColor", ShaderProperty::Color, vec4(0.f, 0.f, 0.f, 1.f)});
    all.push_back(lit);
    Shader dither = MeshShader("Standard/LitDither", kLitDitherFragment);
    // Copied after _EmissionColor was added, so a material can move between the two shaders and
    // find the same properties. In the dither pattern a tint alpha of 0.5 keeps 8 of 16 pixels, 1
    // keeps all and 0 none.
    dither.properties = lit.properties;
    all.push_back(dither);
    all.push_back(MeshShader("Standard/Unlit", kUnlitFragment));

    Shader road = MeshShader("Standard/Road", kRoadFragment);
    // Replaces the list from MeshShader, so _Color has to be given again. With an edge width of
    // 0.07, the edge colour covers u up to 0.07 and from 0.93. Stripes run at u 0.36 and 0.64,
    // dashed over the second half of every 3 units of v: v = 2 is painted, v = 1 is not.
    road.properties = {{"_Color", ShaderProperty::Color, {0.957f, 0.945f, 0.980f, 1.f}},
                       {"_EdgeColor", ShaderProperty::Color, {0.725f, 0.659f, 0.902f, 1.f}},
                       {"_StripeColor", ShaderProperty::Color, {0.86f, 0.83f, 0.95f, 1.f}},
                       {"_EdgeWidth", ShaderProperty::Float, vec4(0.07f)}};
    // Rebuilt rather than extended, because appending kRoadVertexMain to the existing source would
    // define main twice.
    road.vertexSource = Join({kHeader, kLighting, kMeshVertex, kRoadVertexMain});
    road.cull = false;
    all.push_back(road);

    for (auto [name, blend] : {std::pair{"Particles/Alpha", BlendMode::Alpha},
                               std::pair{"Particles/Additive", BlendMode::Additive}}) {
        Shader p = MeshShader(name, kParticleFragment);
        p.blend = blend;
        // Particles still test depth, so solid objects hide them, but they do not write it, so
        // overlapping quads do not cut holes in each other.
        p.depthWrite = false;
        p.cull = false;
        p.renderQueue = 3000;
        all.push_back(p);
    }

    Shader shadow = MeshShader("Hidden/BlobShadow", kShadowFragment);
    shadow.blend = BlendMode::Alpha;
    shadow.depthWrite = false;
    shadow.cull = false;
    // Falls after the opaque meshes at 2000 and the sky at 2400 but before the particles at 3000,
    // so shadows blend over finished ground and particles go over them.
    shadow.renderQueue = 2500;
    all.push_back(shadow);

    Shader sky = FullScreen("Hidden/Sky", kSkyFragment);
    sky.vertexSource = Join({kHeader, kSkyVertex});
    // Turned back on after FullScreen switched it off. The triangle lies at depth 1, so nearer
    // geometry hides it; where the buffer was cleared to 1, the comparison must accept equal
    // depth. Depth writing stays off.
    sky.depthTest = true;
    sky.renderQueue = kSkyRenderQueue;
    // Assigned, not appended: the sky samples no texture, so _MainTex is dropped.
    sky.properties = {{"_TopColor", ShaderProperty::Color, {0.494f, 0.784f, 0.973f, 1.f}},
                      {"_HorizonColor", ShaderProperty::Color, {0.988f, 0.902f, 0.949f, 1.f}}};
    all.push_back(sky);
    all.push_back(FullScreen("Hidden/Blit", kBlitFragment));

    Shader fade = FullScreen("Hidden/FadeCameraShader", kFadeCameraFragment);
    fade.properties.push_back({"_Color", ShaderProperty::Color, {0.f, 0.f, 0.f, 1.f}});
    // Starting at 1, a new material shows the picture untouched until something lowers the value.
    fade.properties.push_back({"_opacity", ShaderProperty::Float, vec4(1.f)});
    all.push_back(fade);

    Shader masked = FullScreen("Hidden/FadeCameraTextureShader", kFadeCameraTextureFragment);
    masked.properties.push_back({"_MaskTex", ShaderProperty::Texture, vec4(1.f)});
    masked.properties.push_back({"_MaskColor", ShaderProperty::Color, {0.f, 0.f, 0.f, 1.f}});
    // The band widens the range so that both ends are exact. At 0.5 a mask red of 0.5 gives (0.55
    // - 0.5) / 0.1 = 0.5; at 1 even a red of 1 is fully shown, and at 0 even a red of 0 is
    // covered.
    masked.properties.push_back({"_MaskValue", ShaderProperty::Float, vec4(1.f)});
    all.push_back(masked);

    all.push_back(UiShader("UI/Default", kUiFragment));
    Shader cover = UiShader("UI/FadeCover", kUiFadeCoverFragment);
    // At 0 the iris radius starts one edge width beyond the corners, so nothing is covered; at 1
    // it ends one edge width below zero, so even the centre is. For a half diagonal of 100 the
    // edge is 8 and the radius runs from 108 to -8, passing 50 at 0.5.
    cover.properties.push_back({"_Progress", ShaderProperty::Float, vec4(0.f)});
    // Zero alpha means no colour was chosen, and the shader then uses the element's own vertex
    // colour.
    cover.properties.push_back({"_Color", ShaderProperty::Color, {0.f, 0.f, 0.f, 0.f}});
    all.push_back(cover);
    return all;
}

}  // namespace engine
