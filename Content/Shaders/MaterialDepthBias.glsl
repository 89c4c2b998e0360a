// Soft edges against the scene behind a pixel, for the depth-biased material
// expressions. The generated material code includes this file after its
// scene colour and scene depth uniforms.
#ifndef MATERIAL_DEPTH_BIAS_GLSL
#define MATERIAL_DEPTH_BIAS_GLSL

// How far the scene lies behind the pixel, as a share of (1 - Bias) x
// BiasScale, clamped to 0..1 (a range of 0 or less is a hard edge).
float GetDepthBiasAmount(FMaterialPixelParameters Parameters, float Bias, float BiasScale)
{
    float Scene = texture(SceneDepthTexture, GetScreenUV(Parameters)).r;
    float Range = max((1.0 - Bias) * BiasScale, 1e-6);
    return clamp((Scene - GetPixelDepth(Parameters)) / Range, 0.0, 1.0);
}

float DepthBiasedAlpha(FMaterialPixelParameters Parameters, float Alpha, float Bias, float BiasScale)
{
    return Alpha * GetDepthBiasAmount(Parameters, Bias, BiasScale);
}

vec3 DepthBiasedBlend(FMaterialPixelParameters Parameters, vec3 Color, float Bias, float BiasScale)
{
    vec3 Scene = texture(SceneColorTexture, GetScreenUV(Parameters)).rgb;
    return mix(Scene, Color, GetDepthBiasAmount(Parameters, Bias, BiasScale));
}

#endif
