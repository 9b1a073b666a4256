#include "platform/render/SceneShaders.hpp"

namespace platform::shaders {

// Per vertex: position, face normal, colour, bone; per instance: the model matrix. Normals go
// through the cofactor matrix so squashed boxes keep correct shading. Faces are flat, so normal
// and colour come from one corner, which is cheaper to set up than interpolating them.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_bone;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProj;
uniform bool u_skinned;
uniform mat4 u_bones[16];
out vec3 v_world;
flat out vec3 v_normal;
flat out vec4 v_color;
void main() {
    mat4 model = a_model;
    if (u_skinned) model = model * u_bones[int(a_bone + 0.5)];
    vec4 world = model * vec4(a_position, 1.0);
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cofactor * a_normal * sign(determinant(m));
    v_world = world.xyz;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// Sun with a filtered shadow map, sky/ground ambient, emission, linear distance fog.
const char* const kSceneFragment = R"(
in vec3 v_world;
flat in vec3 v_normal;
flat in vec4 v_color;
uniform mat4 u_lightViewProj;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform bool u_shadows;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
out vec4 o_color;

float Sunlit(float facing) {
    if (!u_shadows || facing <= 0.0) return 1.0;
    vec4 light = u_lightViewProj * vec4(v_world, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, facing);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = u_color * v_color;
    float facing = dot(n, -u_sunDirection);
    float sun = max(facing, 0.0) * Sunlit(facing);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + u_sunColor * sun) + u_emission;
    float fog = u_fog.y > u_fog.x ? clamp((distance(v_world, u_eye) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0) : 0.0;
    o_color = vec4(mix(lit, u_fogColor, fog), base.a);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

}  // namespace platform::shaders
