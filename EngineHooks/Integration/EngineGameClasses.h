// The game's entries of the engine's "Engine" package: its classes with the
// native lookups among them, the native tables of the classes that carry
// game natives, and the package's event names.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "Platform/Engine/AnimSet.h"

#include <span>
#include <string_view>

// The main list: 88 game classes, USeqAct_ToggleHidden at its engine place,
// and the lookups of UAnimNodeQuorBlendPerBone, UOrvoSeqEvent_HitIndiv and
// of the engine classes USkeletalMeshComponent and UParticleSystemComponent.
FClassList GetEnginePackageGameClassList();
// The trailing group: UAnimExpressionAsset, UQvFBXCameraData and its lookup.
FClassList GetEnginePackageTrailingClassList();

// Runs the main list and then the trailing group with one running count.
void RegisterEnginePackageGameClasses(int32& LookupCount);
// The same for the engine's registrant list: the running count is the
// length of the native lookup list.
void EnginePackageGameClassRegistrant();

// ---- Native tables ----

// The native table of a class of the list's N rows, without its end row;
// empty for any other class. A row without a handler (a native not built
// here) is answered with nothing by the lookup.
std::span<const FNativeTableRow> GetEngineNativeTable(std::string_view ClassName);
// Gives the natives of UParticleSystemComponent: each row replaces the
// handler of the row of the same text or is added after the others. The
// texts must live as long as the program.
void SetParticleSystemComponentNatives(std::span<const FNativeTableRow> Rows);

// ---- Natives of the mesh component and the game's animation classes ----

// Parameter blocks of the natives as the script lays them out: names as
// names, bools as 32-bit values, objects as references.
struct FMeshNativeObjectParms
{
    UObject* Object = nullptr;
};
struct FMeshNativeAnimSetsParms
{
    TArray<UAnimSet*> AnimSets;
};
struct FMeshNativeFaceTimeParms
{
    uint32 bMain = 0;
    FName Group;
    FName Anim;
    float Time = 0.0f;
};
struct FMeshNativeBlendParms
{
    float Weight = 0.0f;
    float BlendTime = 0.0f;
};
struct FMeshNativePositionParms
{
    FName SlotName;
    int32 Unused = 0;
    FName AnimName;
    float Position = 0.0f;
    uint32 bFireNotifies = 0;
};
struct FMaskWeightNativeParms
{
    int32 MaskIndex = 0;
    float Weight = 0.0f;
    float BlendTime = 0.0f;
};

// Binds the natives of USkeletalMeshComponent, UAnimNodeQuorBlendPerBone and
// UQvFBXCameraData by function name on their classes (calls by name reach
// them as the table's rows do), installs the component's overlays, and
// gives AQuorPawnBase the overlay events the drone and the timeline tracks
// send it, each passed on to its body mesh. The registrant runs it.
void RegisterAnimationNatives();

// ---- Event names ----

// clang-format off
#define VDK_ENGINE_GAME_NAME_LIST(X) \
    X(AnimControlSetBlendGame) \
    X(AnimControlSetBlendMain) \
    X(Hit) \
    X(HitIndiv) \
    X(UnHit) \
    X(UnHitIndiv) \
    X(QuorFaceFxBegin) \
    X(QuorFaceFxFinish) \
    X(QuorFaceFxSetAnimTime) \
    X(QuorFaceFxSetBlendGame) \
    X(QuorFaceFxSetBlendMain)
// clang-format on

#define VDK_DECLARE_ENGINE_NAME(Name) extern FName ENGINE_##Name;
VDK_ENGINE_GAME_NAME_LIST(VDK_DECLARE_ENGINE_NAME)
#undef VDK_DECLARE_ENGINE_NAME

// The package's name list (the game's 11 event names).
FNameList GetEnginePackageGameNameList();
// The name registrant of "Engine": sets the event name globals.
void RegisterEnginePackageNames();
