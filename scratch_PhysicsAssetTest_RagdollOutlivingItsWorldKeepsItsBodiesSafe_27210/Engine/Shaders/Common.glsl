// Helpers every shader file may include.
#ifndef COMMON_GLSL
#define COMMON_GLSL

const float PI = 3.14159265;

float Square(float X)
{
    return X * X;
}

vec3 SafeNormalize(vec3 V)
{
    float LengthSquared = dot(V, V);
    return LengthSquared > 1e-12 ? V * inversesqrt(LengthSquared) : vec3(0.0, 0.0, 1.0);
}

// Gamma 2.2 to linear and back, as the engine's colour space conversions.
vec3 GammaToLinear(vec3 C)
{
    return pow(max(C, vec3(0.0)), vec3(2.2));
}
vec3 LinearToGamma(vec3 C)
{
    return pow(max(C, vec3(0.0)), vec3(1.0 / 2.2));
}

#endif
