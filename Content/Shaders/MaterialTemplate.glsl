// What a material's generated code ("Material.glsl") is built on: the
// values a vertex factory hands to the material, and the helpers the
// generated GetMaterial<Property>(Parameters) functions call.
//
// A pixel shader includes "Material.glsl" after "VertexFactory.glsl"; the
// vertex factory fills FMaterialPixelParameters from its interpolants.
#ifndef MATERIAL_TEMPLATE_GLSL
#define MATERIAL_TEMPLATE_GLSL

#include "Common.glsl"
#include "VFXCommon.glsl"

#define NUM_MATERIAL_TEXCOORDS 4

struct FMaterialPixelParameters
{
    vec2 TexCoords[NUM_MATERIAL_TEXCOORDS];
    vec4 VertexColor;
    // Clip-space position of the pixel (x, y, z, w).
    vec4 ScreenPosition;
    // Direction from the pixel to the camera, in world space.
    vec3 CameraVector;
    // The same in the pixel's tangent frame (Z along the surface normal).
    vec3 TangentCameraVector;
};

// Material time and real time in seconds (also reachable as uniforms of the
// material's own expressions).
uniform float MaterialTime;
uniform float MaterialRealTime;

// The scene textures' size in pixels (x, y) and its reciprocal (z, w); zero
// while none is bound.
uniform vec4 SceneTextureSize;

// The pixel's UV in the scene colour and depth textures: its own place in
// the scene targets, which may be larger than the view.
vec2 GetScreenUV(FMaterialPixelParameters Parameters)
{
    if (SceneTextureSize.z > 0.0)
        return gl_FragCoord.xy * SceneTextureSize.zw;
    return Parameters.ScreenPosition.xy / Parameters.ScreenPosition.w * 0.5 + 0.5;
}

// A pixel of the scene targets (x right, y down from their top-left) as the
// scene textures' UV (their rows run bottom up).
vec2 ScenePixelToUV(vec2 Pixel)
{
    return vec2(Pixel.x * SceneTextureSize.z, 1.0 - Pixel.y * SceneTextureSize.w);
}

// The pixel's depth as the scene depth texture holds it (window depth 0..1).
float GetPixelDepth(FMaterialPixelParameters Parameters)
{
    return Parameters.ScreenPosition.z / Parameters.ScreenPosition.w * 0.5 + 0.5;
}

FMaterialPixelParameters MakeDefaultMaterialPixelParameters()
{
    FMaterialPixelParameters P;
    for (int I = 0; I < NUM_MATERIAL_TEXCOORDS; ++I)
        P.TexCoords[I] = vec2(0.0);
    P.VertexColor = vec4(1.0);
    P.ScreenPosition = vec4(0.0, 0.0, 0.0, 1.0);
    P.CameraVector = vec3(0.0, 0.0, 1.0);
    P.TangentCameraVector = vec3(0.0, 0.0, 1.0);
    return P;
}

#endif
