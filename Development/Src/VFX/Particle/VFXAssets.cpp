/*
 * Registers the stored fields of the effect assets, finishes them after loading and answers
 * lookups on them. Times are kept in seconds and the matching frame numbers are recomputed in
 * PostLoad, so the seconds win whenever the two differ. A sprite set picks the layers active at a
 * time, and a layer gives the two UV keys around a time with their blend. A vertex set picks an
 * entry, then turns it into a scaled mesh position.
 */
#include "Development/Src/VFX/Particle/VFXAssets.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/StaticMesh.h"

IMPLEMENT_STRUCT(FVFXUVKey)
IMPLEMENT_STRUCT(FVFXVertexSetEntry)
IMPLEMENT_CLASS(UVFXSpriteInfo)
IMPLEMENT_CLASS(UVFXSpriteSet)
IMPLEMENT_CLASS(UVFXVertexSet)
IMPLEMENT_CLASS(UVFXLightData)
IMPLEMENT_CLASS(AVFXPointLight)
IMPLEMENT_CLASS(AVFXSpotLight)

void FVFXUVKey::StaticRegisterProperties(UScriptStruct*)
{
    // Registered without the edit flag because PostLoad overwrites it from Time; StartFrame,
    // EndFrame and LengthFrames are treated the same way.
    VDK_PROPERTY(FVFXUVKey, Frame, CPF_None);
    VDK_PROPERTY(FVFXUVKey, Time, CPF_Edit);
    VDK_PROPERTY(FVFXUVKey, U0, CPF_Edit);
    VDK_PROPERTY(FVFXUVKey, V0, CPF_Edit);
    VDK_PROPERTY(FVFXUVKey, U1, CPF_Edit);
    VDK_PROPERTY(FVFXUVKey, V1, CPF_Edit);
    VDK_PROPERTY(FVFXUVKey, Flip, CPF_Edit);
}

void FVFXVertexSetEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXVertexSetEntry, VertexIndex, CPF_Edit);
    VDK_PROPERTY(FVFXVertexSetEntry, Weight, CPF_Edit);
}

// ---------------------------------------------------------------------------
// Sprite layers and sets

void UVFXSpriteInfo::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXSpriteInfo, LayerValue, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, StartFrame, CPF_None);
    VDK_PROPERTY(UVFXSpriteInfo, EndFrame, CPF_None);
    VDK_PROPERTY(UVFXSpriteInfo, StartTime, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, EndTime, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerParamA, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerParamB, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, UVKeys, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerOffset, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerAngle, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerScale, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerColour, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerParamC, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LayerParamD, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, LoopWindow, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteInfo, SpriteInfoFlags, CPF_Edit);
}

void UVFXSpriteInfo::PostLoad()
{
    StartFrame = FVFXUtility::SecondsToFrames(StartTime);
    EndFrame = FVFXUtility::SecondsToFrames(EndTime);
    KeyScratch.assign(UVKeys.size(), 0);
    for (FVFXUVKey& Key : UVKeys)
        Key.Frame = FVFXUtility::SecondsToFrames(Key.Time);
    LoopWindow.DeriveFrames();
    Super::PostLoad();
    InitializeRawDistributions(this);
}

void UVFXSpriteInfo::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    GetRawDistributionObjects(this, Out);
}

bool UVFXSpriteInfo::GetUVKeysAt(float Time, FVFXUVKey& KeyA, FVFXUVKey& KeyB, float& Fraction) const
{
    if (UVKeys.empty())
    {
        KeyA = KeyB = FVFXUVKey();
        // A default key spans the whole image with U1 and V1 at 1, so these must be cleared for
        // both keys to be all zero.
        KeyA.U1 = KeyA.V1 = KeyB.U1 = KeyB.V1 = 0.0f;
        return false;
    }
    // Stands when no pair brackets Time, as with a single key or a Time at or past the last key.
    // Both results are then the same key, so blending them gives that key at any weight.
    KeyA = KeyB = UVKeys.back();
    for (size_t I = 0; I + 1 < UVKeys.size(); ++I)
    {
        const FVFXUVKey& A = UVKeys[I];
        const FVFXUVKey& B = UVKeys[I + 1];
        // The range is half open, so two keys with equal times never match and the division below
        // cannot be by zero. Keys at 0.2 and 0.6 with Time 0.3 give a Fraction of 0.25. Fraction
        // is written only in this branch.
        if (A.Time <= Time && Time < B.Time)
        {
            KeyA = A;
            KeyB = B;
            Fraction = (Time - A.Time) / (B.Time - A.Time);
            break;
        }
    }
    return true;
}

void UVFXSpriteInfo::SetKeyTimesFromFrames()
{
    // The reverse of the derivation in PostLoad. Run it after editing frames, or the next load
    // replaces them from the old times. The layer's own start and end are not touched.
    for (FVFXUVKey& Key : UVKeys)
        Key.Time = FVFXUtility::FramesToSeconds(float(Key.Frame));
}

void UVFXSpriteSet::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXSpriteSet, LengthFrames, CPF_None);
    VDK_PROPERTY(UVFXSpriteSet, Length, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteSet, SetValue, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteSet, LoopWindow, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteSet, SetParamA, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteSet, SetParamB, CPF_Edit);
    VDK_PROPERTY(UVFXSpriteSet, Layers, CPF_Edit);
}

void UVFXSpriteSet::PostLoad()
{
    LengthFrames = FVFXUtility::SecondsToFrames(Length);
    LoopWindow.DeriveFrames();
    Super::PostLoad();
}

void UVFXSpriteSet::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UVFXSpriteInfo* Layer : Layers)
        if (Layer)
            Out.push_back(Layer);
}

int32 UVFXSpriteSet::GetLayersAt(float Time, TArray<UVFXSpriteInfo*>& Out) const
{
    int32 Added = 0;
    // Both ends are inclusive: at 1.0, a layer ending at 1.0 and one starting at 1.0 are both
    // added. Empty slots are skipped, and SpriteInfoFlags plays no part in the choice.
    for (UVFXSpriteInfo* Layer : Layers)
        if (Layer && Layer->StartTime <= Time && Time <= Layer->EndTime)
        {
            Out.push_back(Layer);
            ++Added;
        }
    return Added;
}

// ---------------------------------------------------------------------------
// Vertex sets

void UVFXVertexSet::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVertexSet, Scale, CPF_Edit);
    VDK_PROPERTY(UVFXVertexSet, Mesh, CPF_Edit);
    VDK_PROPERTY(UVFXVertexSet, Entries, CPF_Edit);
    VDK_PROPERTY(UVFXVertexSet, TotalWeight, CPF_Edit);
}

void UVFXVertexSet::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Mesh)
        Out.push_back(Mesh);
}

int32 UVFXVertexSet::PickEntry(bool bWeighted) const
{
    FVFXUtility* Utility = GetVFXUtility();
    if (!Utility)
        return 0;
    if (!bWeighted)
        return int32(Utility->RandomInt(uint32(GetEntryCount())));
    // Draws against the stored TotalWeight, which is not summed from the entries here and has to
    // be kept in step with them. A negative total is raised to zero, as the unsigned cast would
    // make it huge.
    const int32 R = int32(Utility->RandomInt(uint32(Max(TotalWeight, 0))));
    int32 Sum = 0;
    for (size_t I = 0; I < Entries.size(); ++I)
    {
        const int32 Weight = Entries[I].Weight;
        // Each entry owns a span as long as its weight. Weights 1 and 3 give entry 0 for R = 0 and
        // entry 1 for R = 1 to 3; an entry of weight 0 is never matched.
        if (Sum <= R && R < Sum + Weight)
            return int32(I);
        Sum += Weight;
    }
    return 0;
}

bool UVFXVertexSet::GetEntryPosition(int32 Index, FVector& OutPosition) const
{
    // PickEntry answers 0 even for an empty set, so PickPosition relies on this range check to
    // fail in that case.
    if (!Mesh || Mesh->LODModels.empty() || Index < 0 || size_t(Index) >= Entries.size())
        return false;
    const TArray<FStaticMeshVertex>& Vertices = Mesh->LODModels[0].Vertices;
    // The index is stored apart from the mesh, so it is checked against the vertices of the first
    // LOD before use.
    const int32 Vertex = Entries[size_t(Index)].VertexIndex;
    if (Vertex < 0 || size_t(Vertex) >= Vertices.size())
        return false;
    OutPosition = Vertices[size_t(Vertex)].Position * Scale;
    return true;
}

// ---------------------------------------------------------------------------
// Light descriptions

void UVFXLightData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXLightData, LightKind, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, LightColour, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, Brightness, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, Radius, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, InnerConeAngle, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, OuterConeAngle, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, LightFlags, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, LightValueA, CPF_Edit);
    VDK_PROPERTY(UVFXLightData, LightValueB, CPF_Edit);
}

void UVFXLightData::PostLoad()
{
    Super::PostLoad();
    InitializeRawDistributions(this);
}

void UVFXLightData::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // The distributions are plain members, so the objects they hold have to be reported
    // separately.
    GetRawDistributionObjects(this, Out);
}
