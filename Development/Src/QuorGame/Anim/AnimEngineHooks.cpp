/*
 * Ties game code into the engine at three points that work independently of each other.
 * Anim_InstallEngineHooks stores two function pointers and registers two script natives; from then
 * on the engine calls in. The pose step copies node values into the expression asset's channels
 * and lets the asset change the component's local atoms. The natives check each request with
 * Anim_CrossfaderAccepts before starting an animation, and the attach step removes override
 * colours whose count doesn't fit their LOD.
 */
#include "Development/Src/QuorGame/Anim/AnimEngineHooks.h"

#include "Development/Src/QuorGame/Anim/AnimExpression.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Win32/MessageBox.h"
#include "Platform/Win32/UserPrompt.h"

const FName NAME_QuorAnmBld(TEXT("QuorAnmBld"));

// ---- Pose expressions ----

void Anim_ApplyPoseExpressions(USkeletalMeshComponent& Comp)
{
    auto* Asset = Cast<UAnimExpressionAsset>(Comp.AnimExpressionAsset);
    if (!Asset || !Comp.SkeletalMesh || !(Comp.bEnableExpressions || (GIsEditor && !GIsPlayInEditorWorld)))
        return;
    USkeletalMesh* Mesh = Comp.SkeletalMesh;
    for (UAnimNode* Node : Comp.AnimTickArray)
    {
        if (!Node)
            continue;
        const int32 NumValues = Node->GetExpressionValueCount();
        for (const FAnimExpressionBinding& Binding : Node->ExpressionBindings)
        {
            if (Binding.ValueIndex < 0 || Binding.ValueIndex >= NumValues ||
                Binding.Kind >= AnimExprBindingKinds)
                continue;
            const int32 Slot = Asset->FindEntryIndex(Mesh, Binding.EntryName);
            if (Slot < 0)
                continue;
            const float Value =
                Node->GetExpressionValue(Binding.ValueIndex, Binding.ValueSubIndex) * Binding.Scale;
            // Kind counts through scale, rotation and translation, with X, Y and Z for each: Kind
            // 4 gives channel 4 / 3 = 1 and axis 4 % 3 = 1, the Y of the rotation. The setters
            // take a whole vector, so the current one is read first to keep its other two axes.
            const int32 Channel = Binding.Kind / 3;
            FVector V = Channel == 0   ? Asset->GetScale(Slot)
                        : Channel == 1 ? Asset->GetRotation(Slot)
                                       : Asset->GetTranslation(Slot);
            (&V.X)[Binding.Kind % 3] = Value;
            if (Channel == 0)
                Asset->SetScale(Slot, V);
            else if (Channel == 1)
                Asset->SetRotation(Slot, V);
            else
                Asset->SetTranslation(Slot, V);
        }
    }
    // Apply first reloads the channels of each slot whose bone has an atom, so the values written
    // above last only in slots without one, where expressions can read them.
    Asset->Apply(Mesh, Comp.LocalAtoms, false);
}

// ---- Crossfader natives ----

bool Anim_CrossfaderAccepts(const UAnimNodeCrossfader& Node, FName AnimName)
{
    if (Node.Children.size() != 2 || !Node.Children[0].Anim || !Node.Children[1].Anim ||
        !Node.SkelComponent || AnimName == NAME_QuorAnmBld)
        return false;
    return Node.SkelComponent->FindAnimSequence(AnimName) != nullptr;
}

namespace
{
void execPlayOneShotAnim(UObject* Self, void* Params)
{
    auto* Node = Cast<UAnimNodeCrossfader>(Self);
    // Params is cast unchecked, so the struct has to match the script's parameter block field for
    // field. A refused name ends the call without a report.
    const auto& P = *static_cast<const FCrossfaderPlayOneShotParms*>(Params);
    if (Node && Anim_CrossfaderAccepts(*Node, P.AnimName))
        Node->PlayOneShotAnim(P.AnimName, P.BlendInTime, P.BlendOutTime, P.bDontBlendOut != 0, P.Rate);
}

void execBlendToLoopingAnim(UObject* Self, void* Params)
{
    auto* Node = Cast<UAnimNodeCrossfader>(Self);
    const auto& P = *static_cast<const FCrossfaderBlendToLoopingParms*>(Params);
    if (Node && Anim_CrossfaderAccepts(*Node, P.AnimName))
        Node->BlendToLoopingAnim(P.AnimName, P.BlendInTime, P.Rate);
}
} // namespace

void Anim_RegisterCrossfaderNatives()
{
    UClass* Class = UAnimNodeCrossfader::StaticClass();
    Class->AddNativeFunction(FName(TEXT("PlayOneShotAnim")), &execPlayOneShotAnim);
    Class->AddNativeFunction(FName(TEXT("BlendToLoopingAnim")), &execBlendToLoopingAnim);
}

// ---- Static mesh LOD data ----

void Anim_CheckStaticMeshLODData(UStaticMeshComponent& Comp)
{
    for (size_t L = 0; L < Comp.LODData.size(); ++L)
    {
        FStaticMeshComponentLODInfo& Info = Comp.LODData[L];
        if (!Info.OverrideVertexColors)
            continue;
        const UStaticMesh* Mesh = Comp.StaticMesh;
        // A missing mesh, or an LOD beyond the mesh's models, counts as 0 vertices, so non-empty
        // colours are dropped there too, just as 24 colours for 30 vertices are.
        const size_t MeshVertices =
            Mesh && L < Mesh->LODModels.size() ? Mesh->LODModels[L].Vertices.size() : 0;
        if (Info.OverrideVertexColors->size() == MeshVertices)
            continue;
        const FString MeshName = Mesh ? Mesh->GetName() : FString(TEXT("None"));
        const FString Text =
            FString::Printf(TEXT("スタティックメッシュ %s の LOD がデータがおかしいです"), *MeshName);
        warnf(TEXT("%s (%s: LOD %d has %d override colours for %d vertices; dropped)"), *Text,
              *Comp.GetPathName(), int32(L), int32(Info.OverrideVertexColors->size()), int32(MeshVertices));
        // Only a person at the editor is shown the box: it would stop a game.
        if (GIsEditor && !GIsUnattended && UserPrompt::HasDisplay())
            MessageBox(*Text, TEXT("Warning"), MB_OK | MB_ICONWARNING);
        // Comes last because the warning above still reads the size of the colours.
        Info.OverrideVertexColors.reset();
    }
}

void Anim_InstallEngineHooks()
{
    GetSkeletalMeshHooks().PoseExpressions = &Anim_ApplyPoseExpressions;
    GetStaticMeshHooks().Attach = &Anim_CheckStaticMeshLODData;
    Anim_RegisterCrossfaderNatives();
}
