// Helpers for the importers that read scenes through Assimp (the mesh import,
// the camera import). Include only where Assimp's headers are reachable.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

// Assimp's matrices take column vectors; ours take row vectors.
FMatrix AssimpToMatrix(const aiMatrix4x4& M);

// Whether Node is one of the FBX reader's helper nodes for pivots it cannot
// fold into one node.
bool IsAssimpPivotNode(const aiNode* Node);

// FBX pivots folded into each node's transform where the file allows.
void SetUpAssimpImporter(Assimp::Importer& Importer);

// Why the importer read no scene: its own message, or a plain one when it
// gives none.
FString AssimpReadError(const Assimp::Importer& Importer);
