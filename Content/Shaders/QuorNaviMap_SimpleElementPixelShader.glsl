// The navigation map's texture: gamma-corrected, tinted by the vertex colour
// and cut to a circle of Radius texels around CenterPos in a texture of
// TexSize texels (alpha 0 outside). SceneColorBiasFactor is not declared:
// the shader leaves that optional parameter unbound.
in vec2 VTexCoord;
in vec4 VColor;

uniform sampler2D Texture;
uniform float Gamma;
uniform vec2 CenterPos;
uniform vec2 TexSize;
uniform float Radius;
out vec4 OutColor;

void Main()
{
    vec4 Texel = texture(Texture, VTexCoord);
    vec4 C = vec4(pow(max(Texel.rgb, vec3(0.0)), vec3(1.0 / max(Gamma, 1e-4))), Texel.a) * VColor;
    if (distance(VTexCoord * TexSize, CenterPos) > Radius)
        C.a = 0.0;
    OutColor = C;
}
