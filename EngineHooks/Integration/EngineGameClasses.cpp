/*
 * Joins the game's classes, native functions and event names to the engine's "Engine" package. The
 * class list macros expand into rows that are run in order, and each native row there points at a
 * lookup into a table built on first use. The tables take their handlers from thunks, small
 * functions that cast the object, read a parameter block and call one operation. The same thunks
 * are also bound by function name on their classes, so a call by text and a call by name end in
 * the same code. Registration runs the main list, the particle natives, the trailing list and then
 * the animation natives.
 */
#include "EngineHooks/Integration/EngineGameClasses.h"

#include "EngineHooks/Integration/EngineGameClassList.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/AnimNodeQuorBlendPerBone.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Anim/SkelControlSingleBoneQuor.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/QuorCharacterActions.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/VFX/Particle/VFXMaterialExpressions.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cstring>

#include <vector>

namespace
{
// ---- The thunks: each reads its parameter block and calls one operation ----

template <class TParms> TParms& ParmsOf(void* Params)
{
    // The cast is unchecked: the block must be laid out exactly as TParms and must not be null.
    // The result refers into the caller's block, so nothing is copied here.
    return *static_cast<TParms*>(Params);
}

// Params is marked as possibly unused because some of these operations, such as AnimControlFinish,
// take no arguments yet still need the common thunk signature.
#define VDK_MESH_NATIVE(Function) void execMesh##Function(UObject* Self, [[maybe_unused]] void* Params)
// Meant to stand inside an if: the declaration is itself the condition, so C exists only in that
// statement and the body is skipped when Self is not a skeletal mesh component.
#define VDK_MESH_COMP USkeletalMeshComponent* C = Cast<USkeletalMeshComponent>(Self)

VDK_MESH_NATIVE(QuorFaceFxBegin)
{
    if (VDK_MESH_COMP)
        C->QuorFaceFxBegin(Cast<UAnimSet>(ParmsOf<FMeshNativeObjectParms>(Params).Object));
}
VDK_MESH_NATIVE(QuorFaceFxSetAnimTime)
{
    if (VDK_MESH_COMP)
    {
        const FMeshNativeFaceTimeParms& P = ParmsOf<FMeshNativeFaceTimeParms>(Params);
        C->QuorFaceFxSetAnimTime(P.bMain != 0, P.Group, P.Anim, P.Time);
    }
}
VDK_MESH_NATIVE(QuorFaceFxFinish)
{
    if (VDK_MESH_COMP)
        C->QuorFaceFxFinish();
}
VDK_MESH_NATIVE(QuorFaceFxExecTickFunc)
{
    if (VDK_MESH_COMP)
        C->QuorFaceFxExecTickFunc();
}
VDK_MESH_NATIVE(QuorFaceFxSetBlendGame)
{
    if (VDK_MESH_COMP)
        C->QuorFaceFxSetBlendGame(ParmsOf<FMeshNativeBlendParms>(Params).Weight,
                               ParmsOf<FMeshNativeBlendParms>(Params).BlendTime);
}
VDK_MESH_NATIVE(QuorFaceFxSetBlendMain)
{
    if (VDK_MESH_COMP)
        C->QuorFaceFxSetBlendMain(ParmsOf<FMeshNativeBlendParms>(Params).Weight,
                               ParmsOf<FMeshNativeBlendParms>(Params).BlendTime);
}
VDK_MESH_NATIVE(AnimControlBegin)
{
    if (VDK_MESH_COMP)
        C->AnimControlBegin(ParmsOf<FMeshNativeAnimSetsParms>(Params).AnimSets);
}
VDK_MESH_NATIVE(AnimControlSetAnimPosition)
{
    if (VDK_MESH_COMP)
    {
        const FMeshNativePositionParms& P = ParmsOf<FMeshNativePositionParms>(Params);
        // The second argument is the place that the pawn's SetAnimPosition event fills with its
        // ChannelIndex. The 32-bit bool is compared with zero, so any non-zero value counts as
        // true.
        C->AnimControlSetAnimPosition(P.SlotName, P.Unused, P.AnimName, P.Position, P.bFireNotifies != 0);
    }
}
VDK_MESH_NATIVE(AnimControlSetAnimWeights)
{
    if (VDK_MESH_COMP)
        C->AnimControlSetAnimWeights();
}
VDK_MESH_NATIVE(AnimControlFinish)
{
    if (VDK_MESH_COMP)
        C->AnimControlFinish();
}
VDK_MESH_NATIVE(AnimControlExecTickFunc)
{
    if (VDK_MESH_COMP)
        C->AnimControlExecTickFunc();
}
VDK_MESH_NATIVE(AnimControlSetBlendGame)
{
    if (VDK_MESH_COMP)
        C->AnimControlSetBlendGame(ParmsOf<FMeshNativeBlendParms>(Params).Weight,
                                ParmsOf<FMeshNativeBlendParms>(Params).BlendTime);
}
VDK_MESH_NATIVE(AnimControlSetBlendMain)
{
    if (VDK_MESH_COMP)
        C->AnimControlSetBlendMain(ParmsOf<FMeshNativeBlendParms>(Params).Weight,
                                ParmsOf<FMeshNativeBlendParms>(Params).BlendTime);
}
VDK_MESH_NATIVE(SetQuorBattleNoFixed)
{
    // Calls a free function that takes the component, where the other mesh thunks call a member of
    // it.
    if (VDK_MESH_COMP)
        SetQuorBattleNoFixed(C);
}
#undef VDK_MESH_COMP
#undef VDK_MESH_NATIVE

// ---- The pawn's overlay events: the field drone and the timeline tracks send them to the pawn ----

USkeletalMeshComponent* _PawnMesh(UObject* Self)
{
    // Gives null for an object that is not a pawn as well as for a pawn without a body mesh, so
    // callers need only the one test.
    const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Self);
    return Pawn ? Pawn->GetBodyMesh() : nullptr;
}

#define VDK_PAWN_EVENT(Function) void execPawn##Function(UObject* Self, [[maybe_unused]] void* Params)
// Used in two forms. Alone in an if it tests the mesh; followed by "; C && Params" it becomes the
// initialiser, and the parameter block is tested too before anything reads it.
#define VDK_PAWN_MESH USkeletalMeshComponent* C = _PawnMesh(Self)

// The drone begins a face without a set of its own: the tree keeps its face animations.
VDK_PAWN_EVENT(QuorFaceFxBegin)
{
    if (VDK_PAWN_MESH)
        C->QuorFaceFxBegin(nullptr);
}
// The face animation and its time on the main or the blend face node, as
// the drone and the Matinee face track send them.
VDK_PAWN_EVENT(QuorFaceFxSetAnimTime)
{
    if (VDK_PAWN_MESH; C && Params)
    {
        const auto& P = ParmsOf<FQuorFaceFxAnimTimeParams>(Params);
        C->QuorFaceFxSetAnimTime(P.bMain != 0, P.GroupName, P.AnimName, P.Time);
    }
}
VDK_PAWN_EVENT(QuorFaceFxSetBlendGame)
{
    if (VDK_PAWN_MESH; C && Params)
        C->QuorFaceFxSetBlendGame(ParmsOf<FQuorDroneBlendParams>(Params).Weight,
                                  ParmsOf<FQuorDroneBlendParams>(Params).BlendTime);
}
VDK_PAWN_EVENT(QuorFaceFxSetBlendMain)
{
    if (VDK_PAWN_MESH; C && Params)
        C->QuorFaceFxSetBlendMain(ParmsOf<FQuorDroneBlendParams>(Params).Weight,
                                  ParmsOf<FQuorDroneBlendParams>(Params).BlendTime);
}
VDK_PAWN_EVENT(AnimControlSetBlendGame)
{
    if (VDK_PAWN_MESH; C && Params)
        C->AnimControlSetBlendGame(ParmsOf<FQuorDroneBlendParams>(Params).Weight,
                                   ParmsOf<FQuorDroneBlendParams>(Params).BlendTime);
}
VDK_PAWN_EVENT(AnimControlSetBlendMain)
{
    if (VDK_PAWN_MESH; C && Params)
        C->AnimControlSetBlendMain(ParmsOf<FQuorDroneBlendParams>(Params).Weight,
                                   ParmsOf<FQuorDroneBlendParams>(Params).BlendTime);
}
VDK_PAWN_EVENT(SetAnimPosition)
{
    if (VDK_PAWN_MESH; C && Params)
    {
        const auto& P = ParmsOf<FAnimControlSetPositionParams>(Params);
        C->AnimControlSetAnimPosition(P.SlotName, P.ChannelIndex, P.AnimSeqName, P.Position, P.bFireNotifies);
    }
}
// Its parameter (the group or the timeline's sets) is not read.
VDK_PAWN_EVENT(FinishAnimControl)
{
    if (VDK_PAWN_MESH)
        C->AnimControlFinish();
}
#undef VDK_PAWN_MESH
#undef VDK_PAWN_EVENT

void execMaskSetMaskWeight(UObject* Self, void* Params)
{
    if (auto* Node = Cast<UAnimNodeQuorBlendPerBone>(Self))
    {
        const FMaskWeightNativeParms& P = ParmsOf<FMaskWeightNativeParms>(Params);
        Node->SetMaskWeight(P.MaskIndex, P.Weight, P.BlendTime);
    }
}

// One native under its two names: Text is the full row text that HandlerOf compares, Function the
// short name it is bound by on its class. Text is null for the pawn events, so those rows must
// stay out of HandlerOf, whose strcmp needs a real string.
struct FNamedNative
{
    const ANSICHAR* Text;
    const TCHAR* Function;
    FNativeThunk Thunk;
};
// Adjacent literals join, so VDK_MESH_ROW(AnimControlFinish) gives the text
// "intUSkeletalMeshComponentexecAnimControlFinish", the name "AnimControlFinish" and the thunk
// execMeshAnimControlFinish. A misspelt function fails to compile because its thunk does not
// exist.
#define VDK_MESH_ROW(Function)                                                                               \
    {"intUSkeletalMeshComponentexec" #Function, TEXT(#Function), &execMesh##Function}
// In the table's order.
constexpr FNamedNative MeshNatives[] = {
    VDK_MESH_ROW(QuorFaceFxSetBlendMain),   VDK_MESH_ROW(QuorFaceFxSetBlendGame),
    VDK_MESH_ROW(QuorFaceFxExecTickFunc),   VDK_MESH_ROW(QuorFaceFxFinish),
    VDK_MESH_ROW(QuorFaceFxSetAnimTime),    VDK_MESH_ROW(QuorFaceFxBegin),
    VDK_MESH_ROW(AnimControlSetBlendMain),  VDK_MESH_ROW(AnimControlSetBlendGame),
    VDK_MESH_ROW(AnimControlExecTickFunc),  VDK_MESH_ROW(AnimControlFinish),
    VDK_MESH_ROW(AnimControlSetAnimWeights), VDK_MESH_ROW(AnimControlSetAnimPosition),
    VDK_MESH_ROW(AnimControlBegin),         VDK_MESH_ROW(SetQuorBattleNoFixed),
};
#undef VDK_MESH_ROW
// No row text: these events are reached by name only and appear in no native table.
#define VDK_PAWN_ROW(Function) {nullptr, TEXT(#Function), &execPawn##Function}
// "BeginAnimControl" is left out: the engine's animation track sends it the
// group and the timeline tracks their sets, and the block does not say which.
constexpr FNamedNative PawnEvents[] = {
    VDK_PAWN_ROW(QuorFaceFxBegin),         VDK_PAWN_ROW(QuorFaceFxSetAnimTime),
    VDK_PAWN_ROW(QuorFaceFxSetBlendGame),  VDK_PAWN_ROW(QuorFaceFxSetBlendMain),
    VDK_PAWN_ROW(AnimControlSetBlendGame), VDK_PAWN_ROW(AnimControlSetBlendMain),
    VDK_PAWN_ROW(SetAnimPosition),         VDK_PAWN_ROW(FinishAnimControl),
};
#undef VDK_PAWN_ROW
constexpr FNamedNative MaskNatives[] = {
    {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeight", TEXT("SetMaskWeight"), &execMaskSetMaskWeight}};

// The handler of a row text among the natives built here; null when none.
FNativeThunk HandlerOf(const ANSICHAR* Text)
{
    // The whole text must match, case included. The lists are searched in turn and the first match
    // wins.
    for (const FNamedNative& Native : MeshNatives)
        if (std::strcmp(Native.Text, Text) == 0)
            return Native.Thunk;
    for (const FNamedNative& Native : MaskNatives)
        if (std::strcmp(Native.Text, Text) == 0)
            return Native.Thunk;
    for (const FQvFBXCameraDataNative& Native : UQvFBXCameraData::GetNatives())
        if (std::strcmp(Native.Text, Text) == 0)
            return Native.Thunk;
    return nullptr;
}

// A table keeps its end row (no text) last.
struct FEngineNativeTable
{
    std::string_view Class;
    std::vector<FNativeTableRow> Rows;
};

// Builds the rows in the order given and closes them with the end row. A text without a handler
// still gets its row, with a null handler. An empty list yields a table of just the end row. The
// text pointers are stored as they are, so they must outlive the table; the callers here pass
// literals.
FEngineNativeTable MakeTable(std::string_view Class, std::initializer_list<const ANSICHAR*> Texts)
{
    FEngineNativeTable Table{Class, {}};
    for (const ANSICHAR* Text : Texts)
        Table.Rows.push_back({Text, HandlerOf(Text)});
    Table.Rows.push_back({nullptr, nullptr});
    return Table;
}

// Index of each table in Tables(). VDK_CLASS_NATIVES pastes ENT_ onto the class name, so an N row
// in the class lists compiles only if an enumerator with exactly that name exists here.
enum EEngineNativeTable : size_t
{
    ENT_USkeletalMeshComponent,
    ENT_UAnimNodeQuorBlendPerBone,
    ENT_UParticleSystemComponent,
    ENT_UOrvoSeqEvent_HitIndiv,
    ENT_UQvFBXCameraData,
    ENT_Count
};

std::vector<FEngineNativeTable>& Tables()
{
    // Built once, on the first call, and then shared: the lookups read these tables and
    // SetParticleSystemComponentNatives changes one of them in place.
    static std::vector<FEngineNativeTable> All = []
    {
        // Every index below ENT_Count has to be assigned a MakeTable result. An entry left as
        // created would have no end row, and GetEngineNativeTable subtracts one from the row
        // count.
        std::vector<FEngineNativeTable> T(ENT_Count);
        // The game's natives lead the table; the engine's own natives (not
        // here) follow, SetQuorBattleNoFixed among them.
        T[ENT_USkeletalMeshComponent] =
            MakeTable("USkeletalMeshComponent", {"intUSkeletalMeshComponentexecQuorFaceFxSetBlendMain",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxSetBlendGame",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxExecTickFunc",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxFinish",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxSetAnimTime",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxBegin",
                                                 "intUSkeletalMeshComponentexecAnimControlSetBlendMain",
                                                 "intUSkeletalMeshComponentexecAnimControlSetBlendGame",
                                                 "intUSkeletalMeshComponentexecAnimControlExecTickFunc",
                                                 "intUSkeletalMeshComponentexecAnimControlFinish",
                                                 "intUSkeletalMeshComponentexecAnimControlSetAnimWeights",
                                                 "intUSkeletalMeshComponentexecAnimControlSetAnimPosition",
                                                 "intUSkeletalMeshComponentexecAnimControlBegin",
                                                 "intUSkeletalMeshComponentexecSetQuorBattleNoFixed"});
        T[ENT_UAnimNodeQuorBlendPerBone] =
            MakeTable("UAnimNodeQuorBlendPerBone", {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeight"});
        // Filled by the particle hooks (SetParticleSystemComponentNatives).
        T[ENT_UParticleSystemComponent] = MakeTable("UParticleSystemComponent", {});
        T[ENT_UOrvoSeqEvent_HitIndiv] =
            MakeTable("UOrvoSeqEvent_HitIndiv", {"intUOrvoSeqEvent_HitIndivexecCheckHitIndivActivate"});
        T[ENT_UQvFBXCameraData] = MakeTable(
            "UQvFBXCameraData", {"intUQvFBXCameraDataexecCalc", "intUQvFBXCameraDataexecCalcMatrix",
                                 "intUQvFBXCameraDataexecEvalCurve", "intUQvFBXCameraDataexecFindClip",
                                 "intUQvFBXCameraDataexecFindCamera", "intUQvFBXCameraDataexecFindModel",
                                 "intUQvFBXCameraDataexecGetDuration"});
        return T;
    }();
    return All;
}

// The table is a template argument because a class list row holds a plain function pointer, which
// can carry no table of its own. Each table therefore gets its own function taking only the text.
template <EEngineNativeTable Table> FNativeThunk LookupEngineNative(const ANSICHAR* Text)
{
    // Only the start of the rows is passed, not their number, so the end row is what bounds the
    // search. The table is fetched at call time, so particle rows added later are found as well.
    // An unknown text and a row without a handler both answer null.
    const FNativeTableRow* Row = FindNativeTableRow(Tables()[Table].Rows.data(), Text);
    return Row ? Row->Handler : nullptr;
}

// Each of these row macros ends in a comma, because the list macros place their entries side by
// side with no separator.
#define VDK_CLASS_BUILT(TClass, Config)                                                                      \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), &TClass::StaticClass, nullptr},
// The row keeps the class's name and its place in the order, but has a null accessor, so the class
// type need not be declared for it to compile.
#define VDK_CLASS_PENDING(TClass, Config)                                                                    \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), nullptr, nullptr},
// The config and the accessor are null here; the step kind tells such a row from a class row.
#define VDK_CLASS_NATIVES(TClass)                                                                            \
    FClassListRow{EClassListStep::Natives, TEXT(#TClass), nullptr, nullptr,                                  \
                  &LookupEngineNative<ENT_##TClass>},

// The list's order becomes the array's order, so moving an entry in the list macro changes the
// order of registration.
constexpr FClassListRow EngineGameClasses[] = {
    VDK_ENGINE_GAME_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow EngineTrailingClasses[] = {
    VDK_ENGINE_TRAILING_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};

#undef VDK_CLASS_BUILT
#undef VDK_CLASS_PENDING
#undef VDK_CLASS_NATIVES

// Only the address of each global is taken, so the array can stand before the definitions further
// down; the header has already declared them.
#define VDK_ENGINE_NAME_ROW(Name) FScriptNameRow{TEXT(#Name), &ENGINE_##Name},
const FScriptNameRow EngineGameNames[] = {VDK_ENGINE_GAME_NAME_LIST(VDK_ENGINE_NAME_ROW)};
#undef VDK_ENGINE_NAME_ROW
} // namespace

// Defines the globals the header declares. Both expand the same name list as the rows above, so a
// name added to that list gets its declaration, definition and row together.
#define VDK_DEFINE_ENGINE_NAME(Name) FName ENGINE_##Name;
VDK_ENGINE_GAME_NAME_LIST(VDK_DEFINE_ENGINE_NAME)
#undef VDK_DEFINE_ENGINE_NAME

FClassList GetEnginePackageGameClassList()
{
    return {TEXT("Engine"), EngineGameClasses};
}

FClassList GetEnginePackageTrailingClassList()
{
    return {TEXT("Engine"), EngineTrailingClasses};
}

// One count runs through both lists: the trailing run starts from the value the main run left in
// LookupCount. The particle natives are registered between the two, and the animation natives
// after both.
void RegisterEnginePackageGameClasses(int32& LookupCount)
{
    RunClassList(GetEnginePackageGameClassList(), LookupCount);
    RegisterParticleComponentNatives();
    RunClassList(GetEnginePackageTrailingClassList(), LookupCount);
    RegisterAnimationNatives();
}

void RegisterAnimationNatives()
{
    InstallMeshOverlays();
    UClass* Mesh = USkeletalMeshComponent::StaticClass();
    // Binds by the short function name; the row text plays no part here.
    for (const FNamedNative& Native : MeshNatives)
        Mesh->AddNativeFunction(FName(Native.Function), Native.Thunk);
    for (const FNamedNative& Native : PawnEvents)
        AQuorPawnBase::StaticClass()->AddNativeFunction(FName(Native.Function), Native.Thunk);
    for (const FNamedNative& Native : MaskNatives)
        UAnimNodeQuorBlendPerBone::StaticClass()->AddNativeFunction(FName(Native.Function), Native.Thunk);
    // "intUQvFBXCameraDataexec" + function.
    constexpr size_t Prefix = sizeof("intUQvFBXCameraDataexec") - 1;
    // Prefix is the literal's size without its closing zero, 23 characters, so
    // "intUQvFBXCameraDataexecGetDuration" is bound as "GetDuration". Every text from GetNatives
    // must begin with that prefix, since the skip is not checked.
    for (const FQvFBXCameraDataNative& Native : UQvFBXCameraData::GetNatives())
        UQvFBXCameraData::StaticClass()->AddNativeFunction(
            FName(FString::FromUtf8(Native.Text + Prefix)), Native.Thunk);
}

void EnginePackageGameClassRegistrant()
{
    // Starts from the lookups already present, so the game's entries continue after them. The
    // final count stays local.
    int32 Count = int32(GetNativeLookups().size());
    RegisterEnginePackageGameClasses(Count);
}

// The minus one hides the end row and relies on every table having one. The span looks straight
// into the table, so one taken for UParticleSystemComponent may dangle after
// SetParticleSystemComponentNatives inserts a row. That class gives an empty span until it is
// filled, just as an unknown class does.
std::span<const FNativeTableRow> GetEngineNativeTable(std::string_view ClassName)
{
    for (const FEngineNativeTable& Table : Tables())
        if (Table.Class == ClassName)
            return std::span<const FNativeTableRow>(Table.Rows.data(), Table.Rows.size() - 1);
    return {};
}

void SetParticleSystemComponentNatives(std::span<const FNativeTableRow> Rows)
{
    std::vector<FNativeTableRow>& Table = Tables()[ENT_UParticleSystemComponent].Rows;
    for (const FNativeTableRow& Row : Rows)
    {
        // A null text marks the end of a table, so inserting such a row would hide the rows after
        // it from the lookup.
        if (!Row.Text)
            continue;
        // Searched again for each row, so a text given twice ends as one row with the later
        // handler. A found row is turned into an index by its distance from the start; a new one
        // goes in just before the end row. With two rows and the end row, size 3, the new row
        // takes index 2 and the end row moves to 3.
        const FNativeTableRow* Found = FindNativeTableRow(Table.data(), Row.Text);
        if (Found)
            Table[size_t(Found - Table.data())].Handler = Row.Handler;
        else
            Table.insert(Table.end() - 1, Row);
    }
}

FNameList GetEnginePackageGameNameList()
{
    return {TEXT("Engine"), EngineGameNames};
}

void RegisterEnginePackageNames()
{
    // The rows carry the addresses of the ENGINE_ globals, so code that uses those names must run
    // after this.
    RunNameList(GetEnginePackageGameNameList());
}
