// The canvas's and the debug lines' vertices: positions already in the
// space the view-projection matrix takes (pixels for the canvas).
#if VERTEXSHADER
layout(location = 0) in vec4 Position;
layout(location = 4) in vec4 VertexColor;
layout(location = 7) in vec2 TexCoord0;
vec4 VertexFactoryGetWorldPosition() { return Position; }
vec3 VertexFactoryGetWorldNormal() { return vec3(0.0, 0.0, 1.0); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
