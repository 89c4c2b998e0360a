// The game module's own sequence objects (package "QuorGame"): the player
// camera's rotation and shake, foot IK, property setters, forced LOD, movie
// control, the post-process chain, precaching, keep-resident loads, the
// cut-scene skip, the player and global variables and the integer switch.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Platform/Engine/Sequence.h"

#include <functional>

class UInterpTrackInst;
class UObjectReferencer;
class USeqAct_Interp;

// What the skip asks of the subtitle track without linking the Matinee
// library (which builds on the field, and so on this library): close the
// windows a subtitle track instance opened and keep new ones from opening.
// Filled by the game at start-up; empty, the subtitles are left alone.
struct FQuorGameSeqObjectLinks
{
    std::function<void(UInterpTrackInst* SubtitleInst)> EndSubtitles;
};
FQuorGameSeqObjectLinks& QuorGameSeqObjects_GetLinks();

// Degrees to rotation units (truncated toward zero), and a rotation brought into 0..65535.
int32 QuorSeq_DegreesToRotation(int32 Degrees);
int32 QuorSeq_WrapRotation(int32 Rotation);

// Turns the camera of every game player controller to the set A or B angles
// (relative to its pawn's rotation) over InterpTime.
class USeqAct_SetPlCamRot : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetPlCamRot, USequenceAction, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 YawA = 0;
    int32 PitchA = 0;
    int32 YawB = 0;
    int32 PitchB = 0;
    float InterpTime = 0.0f;
    uint32 bCamRotFlag : 1 = 0;
    uint32 bUseControllerPitch : 1 = 0;
};

// Input 0 starts, input 1 ends a camera shake on the player camera, keyed by
// this action's name.
class USeqAct_QuorSetCamShake : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorSetCamShake, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_QuorSetCamShake();
    static void StaticRegisterProperties(UClass*) {}
    // The first impulse: the engine activation (handler calls), then the input's work.
    void Activated() override
    {
        USequenceAction::Activated();
        OnReceivedImpulse();
    }
    void OnReceivedImpulse() override;

    FCameraShake ShakeParams;
};

// Inputs "On", "Off", "Toggle" of the foot placement of the target pawns;
// output 1 when it ended off (or no pawn was there), else output 0.
class USeqAct_QuorToggleFootIk : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorToggleFootIk, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_QuorToggleFootIk();
    static void StaticRegisterProperties(UClass*) {}
    // The first impulse: the engine activation (handler calls), then the input's work.
    void Activated() override
    {
        USequenceAction::Activated();
        OnReceivedImpulse();
    }
    void OnReceivedImpulse() override;
};

// Writes the first linked value of the property's kind ("Bool", "Int",
// "Float", "Object", "String") into PropertyName of every target. Object
// references are stored at the property's full width.
class USeqAct_SetProperty : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetProperty, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_SetProperty();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FName PropertyName;
    uint32 bReattachComponents : 1 = 0;
};

// The same on the first skeletal mesh component of each target actor; the
// actor's components are re-attached after a write.
class USeqAct_SetSkeletalMeshProperty : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetSkeletalMeshProperty, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_SetSkeletalMeshProperty();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FName PropertyName;
    uint32 bReattachComponents : 1 = 0;
};

// Forces the LOD of every mesh component of the targets to the one linked "LOD Level".
class USeqAct_SetLOD : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetLOD, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_SetLOD();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Plays MovieName full screen (looping with bLoop, read from disc with
// bFromStream), stopping the last movie first. Fires no output.
class USeqAct_PlayMovie : public USequenceAction
{
    DECLARE_CLASS(USeqAct_PlayMovie, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_PlayMovie();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // The movie mode of the two bits: 1, 129 (loop), 0 (stream), 128 (both).
    uint32 GetMovieMode() const;

    FString MovieName;
    uint32 bMovieOption : 1 = 0;
    uint32 bLoop : 1 = 0;
    uint32 bFromStream : 1 = 0;
};

// Stops the last movie while it plays. Fires no output.
class USeqAct_StopMovie : public USequenceAction
{
    DECLARE_CLASS(USeqAct_StopMovie, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_StopMovie();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    float StopDelay = 0.0f;
    uint32 bWaitForMovie : 1 = 0;
    uint32 bForceStop : 1 = 0;
};

// Waits for the last movie's end, or for its frame WaitFrame when above 0.
class USeqAct_WaitMovie : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_WaitMovie, USeqAct_Latent, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    bool UpdateLatent(float DeltaTime) override;

    int32 WaitFrame = 0;
};

// Replaces the first player's post-process chains with Chain. Fires no output.
class USeqAct_SetPostProcessChain : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetPostProcessChain, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_SetPostProcessChain();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    UObject* Chain = nullptr;
};

// Sets the strength of the targets' skeletal controls named in ControlNames.
class USeqAct_SetSkelControlScale : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetSkelControlScale, USequenceAction, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    float BlendTime = 0.0f;
    float Strength = 0.0f;
    TArray<FName> ControlNames;
};

// Brings every texture fully in for the game players' views. No output, no handlers.
class USeqAct_PrecacheResources : public USequenceAction
{
    DECLARE_CLASS(USeqAct_PrecacheResources, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_PrecacheResources();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Loads the referencer ObjectName of PackageName and keeps it (and all it
// references) in the root set; finished once it is loaded.
class USeqAct_KeepStart : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_KeepStart, USeqAct_Latent, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    // The load's completion: a referencer is kept.
    void OnLoaded(UObject* Loaded);

    FString PackageName;
    FString ObjectName;
    UObjectReferencer* KeptReferencer = nullptr;
};

// Lets go of the referencers ObjectName of PackageName that keep-starts hold.
class USeqAct_KeepEnd : public USequenceAction
{
    DECLARE_CLASS(USeqAct_KeepEnd, USequenceAction, CLASS_None, QuorGame)

public:
    USeqAct_KeepEnd();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString PackageName;
    FString ObjectName;
};

// The button the skip watcher waits for.
inline constexpr uint8 QUORSKIP_BUTTON = 71;
// How long a playing sound of a skipped cinematic fades out.
inline constexpr float QUORSKIP_SOUND_FADE = 0.5f;

// The cut-scene skip watcher. Input 0 starts it, input 1 aborts it (output
// 1). While a director cinematic plays, the skip button opens the pause menu
// with the skip prompt; a skip ends every playing cinematic (output 0), a
// decline asks again only after SkipRetryDelay and a new press.
class USeqAct_EventSkipControl : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_EventSkipControl, USeqAct_Latent, CLASS_None, QuorGame)

public:
    enum ESkipState : uint8
    {
        Skip_Watching = 0,
        Skip_Asking = 1,
        Skip_CoolingDown = 2,
    };
    USeqAct_EventSkipControl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    // Bit 0 of SkipOptions: skip the subtitle-aware way.
    bool UsesSubtitleSkip() const;
    // Ends one cinematic as the skip does: to its end the plain or the
    // subtitle-aware way, its subtitles closed and held off in the latter,
    // its playing sounds faded out.
    void SkipInterp(USeqAct_Interp* Interp) const;

    float SkipRetryDelay = 0.0f;
    UObject* SkipOptions = nullptr;
    int32 SkipAnswer = -1; // -1 pending, 0 declined, 1 skip (the pause menu writes it)
    uint8 SkipState = Skip_Watching;
    float SkipTimer = 0.0f;

private:
    bool bAbortRequested = false;
};

// Fires twice when it fires: once by the engine's check, once more unchecked.
class USeqEvent_QuorEventSkip : public USequenceEvent
{
    DECLARE_CLASS(USeqEvent_QuorEventSkip, USequenceEvent, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*) {}
    bool CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false,
                       const TArray<int32>* ActivateIndices = nullptr) override;
};

// Checks every event-skip event of the current level's sequence, nested ones too.
void QuorSeq_FireEventSkipEvents(AActor* InOriginator, AActor* InInstigator, bool bTest,
                                 const TArray<int32>* ActivateIndices = nullptr);

// Variables over process-wide tables of 256 entries (zero at start, never
// saved): two variables of one index share the entry.
inline constexpr int32 QUORSEQ_GLOBAL_COUNT = 256;
int32* QuorSeq_GlobalIntTable();
bool* QuorSeq_GlobalBoolTable();

class USeqVar_GlobalBool : public USeqVar_Bool
{
    DECLARE_CLASS(USeqVar_GlobalBool, USeqVar_Bool, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    bool* GetBoolRef() override;
    FString GetValueStr() override;

    uint8 GlobalIndex = 0;
};

class USeqVar_GlobalInt : public USeqVar_Int
{
    DECLARE_CLASS(USeqVar_GlobalInt, USeqVar_Int, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override;
    FString GetValueStr() override;

    uint8 GlobalIndex = 0;
};

// The pawn of player controller Idx, read anew on each use.
class USeqVar_PlayerPawn : public USeqVar_Object
{
    DECLARE_CLASS(USeqVar_PlayerPawn, USeqVar_Object, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*) {}
    UObject** GetObjectRef(int32 Idx) override;
    FString GetValueStr() override { return FString(TEXT("PlayerPawn")); }
};

// The player camera of player controller Idx, read anew on each use.
class USeqVar_PlayerCamera : public USeqVar_Object
{
    DECLARE_CLASS(USeqVar_PlayerCamera, USeqVar_Object, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*) {}
    UObject** GetObjectRef(int32 Idx) override;
    FString GetValueStr() override { return FString(TEXT("PlayerCamera")); }
};

struct FSwitchIntCase
{
    DECLARE_STRUCT(FSwitchIntCase)
    static void StaticRegisterProperties(UScriptStruct*);

    int32 Value = 0;
    int32 LinkIndex = INDEX_NONE; // no output link yet
};

// Fires the output of every case whose value is SwitchValue; the last
// output (the default) when none matched.
class USeqCond_SwitchInt : public USequenceCondition
{
    DECLARE_CLASS(USeqCond_SwitchInt, USequenceCondition, CLASS_None, QuorGame)

public:
    USeqCond_SwitchInt();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // The editor's rebuild: links 0..n-1 for the n cases in order, named by
    // their values, links no case uses dropped, the default kept last.
    void UpdateDynamicLinks() override;

    TArray<FSwitchIntCase> Cases;
    int32 SwitchValue = 0;
};

// Fills the pause menu's links to the skip watcher (its active flag and
// where the answer goes). Called once by the game at start-up.
void QuorGameSeqObjects_InstallLinks();
