// The point light pass's vertex shader: the mesh passes' own.
#include "MeshPassVertexShader.glsl"
