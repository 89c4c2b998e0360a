// The "Zev" field actions: they drive the field manager from a map's
// sequence: map jumps and event connections, event battles, loading covers,
// quest and location flags, the end of a field action and player control
// limits, field music and sound, actor and key toggles, character models,
// collision sizes, action zones, player status values and script interrupts
// of field actors.
#pragma once

#include "Platform/Engine/Sequence.h"

#include <array>
#include <functional>

class AActor;
class UObject;
class USoundCue;

// Loading kind (0..12) -> the window manager's fade kind.
inline constexpr std::array<int32, 13> ZEV_LOADING_FADE_KINDS = {2, 1, 0, 1, 2, 1, 3, 0, 0, 1, 2, 3, 4};
// The fade kind of a loading kind; -1 outside the table.
int32 ZevLoadingFadeKind(int32 LoadingKind);

// ---- Map jump and event connection ----

// Jumps to MapName through the field manager; finished once no jump is pending.
class UZevSeqAct_MapJump : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_MapJump, USeqAct_Latent, CLASS_None, Zev)

public:
    enum EOption : uint32
    {
        Option_FadeIn = 0x01,       // fade-in mode 1
        Option_FadeOut = 0x02,      // fade-out mode 1
        Option_FadeInAlt = 0x04,    // fade-in mode 2
        Option_FadeOutAlt = 0x08,   // fade-out mode 2
        Option_KeepLocked = 0x10,   // the player stays locked after the jump
        Option_KeepLevelSet = 0x20, // the level set is kept
    };
    UZevSeqAct_MapJump();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    int32 GetFadeInMode() const;
    int32 GetFadeOutMode() const;

    FString MapName;
    int32 JumpSetting = -1; // the entry number handed on
    AActor* TargetActor = nullptr;
    uint8 LoadingByte = 0;
    uint8 WalkByte = 0;
    uint32 Options = 0;
};

// Waits out a pending jump, then frees the player: input and menu locks
// off, the player pawn back at its saved location.
class UZevSeqAct_MapJumpEnd : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_MapJumpEnd, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override {}
    bool UpdateLatent(float DeltaTime) override;
};

// A jump within the map to TargetActor (output 0 at once, output 1 when done).
class UZevSeqAct_EventConnection : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_EventConnection, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_EventConnection();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    AActor* TargetActor = nullptr;
    uint8 WalkByte = 0;
    uint32 Options = 0; // bit 0 fade-in mode 1, bit 1 fade-in mode 2
};

// Starts the battle BattleLabel through the field manager; finished once
// the field manager's battle request is over.
class UZevSeqAct_EventBattle : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_EventBattle, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    FString BattleLabel;
    FString DataLabel;
    FString ReturnLabel;
    float ReturnEntry = 0.0f;
    int32 BattleId = 0;
    uint32 Options = 0; // bit 0 keep the level set, bit 2 loading kind 3 (else 2)
};

// ---- Loading covers ----

// Fades out at once with the fade kind of LoadingKind.
class UZevSeqAct_SetLoading : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_SetLoading, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 LoadingKind = 0;
};

// Ends the loading screen and fade layer 1; finished once the loading
// screen's rate is no longer above 0.
class UZevSeqAct_FinishLoading : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_FinishLoading, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    int32 LoadingKind = 0; // above 0: the loading screen is ended too
};

// Ask the field manager to unload (or reload) its resident reserve.
class UZevSeqAct_UnLoadResidentReserve : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_UnLoadResidentReserve, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

class UZevSeqAct_ReLoadResidentReserve : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ReLoadResidentReserve, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// ---- Flags ----

class UZevSeqAct_QuestProgress : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_QuestProgress, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

class UZevSeqAct_InitLocaFlag : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_InitLocaFlag, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// ---- The end of a field action and control limits ----

// Ends the running field action once its control limit is acknowledged and
// over; a map jump linked after it keeps the player locked for the jump.
class UZevSeqAct_ActionEnd : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_ActionEnd, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    // Whether an op linked to one of the outputs is a map jump.
    bool IsMapJumpLinked() const;

    int32 State = 0; // 0, 10 (waiting for the limit) or 20 (waiting for its end)
};

// Limits the player's control around TargetActor until the field manager
// reports the limit reached; output 1 when TimeLimit runs out first,
// output 0 on the end when the limit succeeded.
class UZevSeqAct_ControlLimitation : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_ControlLimitation, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_ControlLimitation();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;
    // Option bits 0-2 as they are, bits 3-5 one place up.
    uint32 GetLimitOptions() const;

    uint32 Options = 0;
    uint8 LimitKind = 0;
    int32 LimitValue = 0;
    AActor* TargetActor = nullptr;
    float TimeLimit = 0.0f;
    float ElapsedTime = 0.0f;
};

// ---- Field music and sound ----

// Plays (input 0), fades out (input 1) or stops (input 2) the field music.
class UZevSeqAct_ChangeFieldBGM : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_ChangeFieldBGM, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_ChangeFieldBGM();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    USoundCue* Music = nullptr;
    float FadeInTime = 0.0f;
    int32 PlaySetting = 0;
    float FadeOutTime = 0.0f;
    float MinimumFade = 0.0f;
    int32 State = 0; // 0 idle, 1-7 the machine's steps
    int32 NextState = 0;
    float Timer = 0.0f;
};

// One sound of the field sound action's list: the ambient sound actor's name.
struct FZevFieldSoundEntry
{
    DECLARE_STRUCT(FZevFieldSoundEntry)
    static void StaticRegisterProperties(UScriptStruct*);

    FName SoundName;
    float Value = 0.0f;
};

// Fades the listed ambient sounds (and the location sound) in (input 0) or out (input 1).
class UZevSeqAct_ChangeFieldSE : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_ChangeFieldSE, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_ChangeFieldSE();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    bool bLocationSound = false;
    float FadeTime = 0.0f;
    float SecondTime = 0.0f;
    TArray<FZevFieldSoundEntry> Sounds;
    int32 State = 0;
    int32 NextState = 0;
    float Timer = 0.0f;
};

// Copies MusicName into the field manager's music name.
class UZevSeqAct_SetFieldBGM : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_SetFieldBGM, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString MusicName;
};

// ---- Timelines on field actors ----

// What the timeline action asks of the timeline runtime, which this library
// does not link. Filled at start-up by the game's state; while a slot is
// empty, nothing plays and the action ends on its next update.
struct FZevTimelineLinks
{
    // Plays Timeline on Actor among the running timelines: the play's handle
    // (above 0), or -1 when nothing started.
    std::function<int32(AActor* Actor, UObject* Timeline)> PlayOnActor;
    // A timeline component of Timeline at Actor's place, kept by the caller
    // (null when none was made).
    std::function<UObject*(AActor* Actor, UObject* Timeline)> SpawnComponent;
    // Whether the component has nothing left to play.
    std::function<bool(UObject* Component)> IsComponentFinished;
    std::function<void(UObject* Component)> StopComponent;
    // Whether the handle's play still runs.
    std::function<bool(int32 Handle)> IsPlaying;
    // Whether the handle's play is over or waits in its loop section.
    std::function<bool(int32 Handle)> HasReachedLoop;
    std::function<void(int32 Handle)> Stop;
};
FZevTimelineLinks& ZevAction_GetTimelineLinks();

// Plays Timeline on a field actor (input 0) or stops it (input 1): a field
// pawn plays it among the running timelines, any other actor through a
// component of its own. Output 0 when it starts, output 1 when it is over.
class UZevSeqAct_PlayVorl : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_PlayVorl, USeqAct_Latent, CLASS_None, Zev)

public:
    enum EOption : uint32
    {
        // A field pawn's play ends (and is stopped) once it reaches its loop.
        Option_EndAtLoop = 0x01,
    };
    UZevSeqAct_PlayVorl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // A further input while a timeline plays is taken as a new activation.
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;
    bool IsIdle() const { return Handle == -1 && !Component; }

    AActor* TargetActor = nullptr;
    int32 ActorKind = 0; // with ActorKey: the field pawn used when no actor is linked
    int32 ActorKey = -1;
    UObject* Timeline = nullptr;
    uint32 Options = 0;
    int32 FieldActorIndex = -1; // in the field manager's actor list
    int32 Handle = -1;
    UObject* Component = nullptr;
};

// ---- Toggles ----

// Shows (input 0), hides (input 1) or toggles (input 2) a field actor.
class UZevSeqAct_ToggleActor : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ToggleActor, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_ToggleActor();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    uint8 PawnKind = 0;
    AActor* Actor = nullptr;
    uint32 Options = 0; // bits 0-1 handed on
};

// The listed VKeys of the player's input: input 0 enables, 1 disables,
// 3 flips them; input 2 enables every VKey slot.
class UZevSeqAct_ToggleKeyInput : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ToggleKeyInput, USequenceAction, CLASS_None, Zev)

public:
    static constexpr int32 KeySlotCount = 76;
    UZevSeqAct_ToggleKeyInput();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    TArray<uint8> Keys;
};

// ---- Characters ----

// Sets a field actor's model and, with a unit and its model, its clothes.
class UZevSeqAct_ChangeCharacterModel : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ChangeCharacterModel, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString CharacterLabel;
    FString ModelLabel;     // an actor model id
    FString UnitLabel;      // a row of t_unit_param
    FString UnitModelLabel; // a row of unit_characters
};

// Gives Actor the collision size of its model row (input 0 also publishes
// the two values to the "Radius" and "Height" variables).
class UZevSeqAct_ChangeCollisionSize : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ChangeCollisionSize, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_ChangeCollisionSize();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    AActor* Actor = nullptr;
    int32 Radius = 0; // 16-bit values of the row, kept as ints
    int32 Height = 0;
};

class UZevSeqAct_ChangeActionZone : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ChangeActionZone, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    AActor* FieldActor = nullptr;
    AActor* ZoneActor = nullptr;
};

// ---- Player status values ----

class UZevSeqAct_GetPlayerStatus : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_GetPlayerStatus, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_GetPlayerStatus();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 StatusId = 0;    // the first status value read
    int32 StatusValue = 0; // the second, as float bits
};

// Input 0 sets status StatusId to StatusValue, input 1 clears them all.
class UZevSeqAct_SetPlayerStatus : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_SetPlayerStatus, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_SetPlayerStatus();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 StatusId = 0;
    int32 StatusValue = 0; // float bits
};

// Sends "KismetInterrupt" with InterruptValue to the script of the first
// field pawn of ActorKind and ActorKey.
class UZevSeqAct_ScriptInterrupt : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ScriptInterrupt, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 ActorKind = 0;
    int32 ActorKey = -1; // negative: none
    int32 InterruptValue = 0;
};
