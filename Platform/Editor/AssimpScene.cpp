/*
 * Converts what Assimp reads into the engine's terms: matrices, pivot helper nodes told by name,
 * importer settings and a printable reason for a failed read.
 */
#include "Platform/Editor/AssimpScene.h"

#include <assimp/config.h>

#include <string_view>

namespace
{
constexpr std::string_view GFbxPivotMark = "_$AssimpFbx$_";
} // namespace

FMatrix AssimpToMatrix(const aiMatrix4x4& M)
{
    FMatrix Out;
    const float* Src = &M.a1;
    // Swapping the indices transposes: Src[3], the x translation at the end of Assimp's first row,
    // lands in M[3][0].
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            Out.M[C][R] = Src[R * 4 + C];
    return Out;
}

bool IsAssimpPivotNode(const aiNode* Node)
{
    return std::string_view(Node->mName.C_Str(), Node->mName.length).find(GFbxPivotMark) !=
           std::string_view::npos;
}

void SetUpAssimpImporter(Assimp::Importer& Importer)
{
    Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
}

FString AssimpReadError(const Assimp::Importer& Importer)
{
    const char* Why = Importer.GetErrorString();
    return Why && *Why ? FString::FromUtf8(Why) : FString(TEXT("the data does not read as a scene"));
}
