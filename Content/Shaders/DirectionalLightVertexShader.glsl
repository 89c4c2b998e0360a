// The directional light pass's vertex shader: the mesh passes' own.
#include "MeshPassVertexShader.glsl"
