// The field's actor classes: the field actor placed in every field level,
// the field pawns (NPCs and objects, enemies, the designers' dummies), two
// kinds of path node and the volume that yields random positions.
#pragma once

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldCastTypes.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/NavigationPoint.h"
#include "Platform/Engine/Volume.h"

class APlayerController;
class UForceFeedbackWaveform;
class USoundCue;

// Flags 1 of a field pawn.
inline constexpr uint32 FIELDPAWN_Visible = 0x1;
inline constexpr uint32 FIELDPAWN_BlocksActors = 0x2;
inline constexpr uint32 FIELDPAWN_TickFrozen = 0x4;
inline constexpr uint32 FIELDPAWN_FootIk = 0x8;
inline constexpr uint32 FIELDPAWN_Motion = 0x80;
inline constexpr uint32 FIELDPAWN_NoMesh = 0x10000;         // the model names no mesh
inline constexpr uint32 FIELDPAWN_ThinCollision = 0x20000;  // radius x height below 1
inline constexpr uint32 FIELDPAWN_Participant = 0x10000000; // takes part in the field
inline constexpr uint32 FIELDPAWN_Mascot = 0x20000000;
inline constexpr uint32 FIELDPAWN_RandomPlaced = 0x40000000;

// Actor work bits.
inline constexpr int32 ACTORWORK_Examined = 0x2;
inline constexpr int32 ACTORWORK_Examinable = 0x8;
inline constexpr int32 ACTORWORK_KickTarget = 0x20;
inline constexpr int32 ACTORWORK_LocationReset = 0x40;
inline constexpr int32 MASCOT_ACTOR_WORK_SLOT = 9370;

// The field actor: the field script's door to menus, rewards and the battle
// logic's field rewards; its tick runs the field trigger passes.
class AQuorField : public AActor
{
    DECLARE_CLASS(AQuorField, AActor, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Tick(float DeltaSeconds) override;
    // Four bytes of the DATA_MAP row "<map>_<id as 4 hex digits>"; false when none.
    bool GetBattleMapInfo(int32 Id);
    // Row N of the field reward work sheets into the actor; false (nothing
    // copied) without a sheet set or for a row outside the sheet.
    bool GetRewardMascot(int32 N);
    bool GetRewardList(int32 N);
    bool GetRewardHist(int32 N);
    bool GetRewardInfo(int32 N);
    // The battle logic's reward work of collecting point, treasure spot or
    // map treasure N; 0 when the logic is not there.
    static int32 CallBattleFuncMapGather(int32 N);
    static int32 CallBattleFuncMapZaiho(int32 N);
    static int32 CallBattleFuncMapTreasure(int32 N);
    // The engine settings' field character model clip level.
    static int32 GetSettingFieldCharModelClipLevel();
    // The window natives: the reward and system message windows opened
    // (their ids kept to test), the no-name talk, the panel message label,
    // the talk window's busy test.
    void OpenRewardMenu(int32 Kind);
    bool IsOpenMenu() const;
    void OpenSystemMessage(const FString& Message, bool bWait);
    bool IsOpenSystem() const;
    void OpenNoNameTalk(const FString& Message);
    void OpenPanelMessage(const FString& Label, int32 Panel, bool bHidden);
    // The field menu's message line (negative: the current panel) cleared,
    // or whether it is still on screen; the collection chain pop-up.
    void ClosePanelMessage(int32 Line);
    bool IsOpenPanel(int32 Line) const;
    void OpenGatherChain(int32 Count);
    static bool IsOpenTalk();
    // The current location, map and the location's encounter flag into the actor.
    void GetLocationInfo();

    uint8 BattleMapInfo[4] = {};
    int32 CurrentPanel = -1;
    uint8 RewardMascot[32] = {};
    uint8 RewardList[64] = {};
    int32 RewardHist = 0;
    int32 RewardInfo = 0;
    // The two force-feedback slots, made and destroyed with the actor.
    UForceFeedbackWaveform* ForceFeedback[2] = {};
    int32 MenuWindowId = -1;
    int32 SystemWindowId = -1;
    int32 PanelHidden = 0;
    FName LocationName;
    FName MapName;
    uint8 EncounterFlag = 0;
};

class AQuorPawnFieldBase : public AQuorPawnBase
{
    DECLARE_CLASS(AQuorPawnFieldBase, AQuorPawnBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Tick(float DeltaSeconds) override;
    // Not hidden, tick not frozen, and a field participant.
    bool IsActivePawn() const override;

    uint32 ChkFlag(uint32 Bits) const { return Flags1 & Bits; }
    void SetFlag(uint32 Bits, bool bOn);
    void ResFlag(uint32 Bits) { SetFlag(Bits, false); }
    uint32 ChkFlag2(uint32 Bits) const { return Flags2 & Bits; }
    void SetFlag2(uint32 Bits, bool bOn);
    void SetVisible(bool bOn);
    void SetBlockActors(bool bOn);
    void SetFreezeTick(bool bOn);
    void SetIK(bool bOn);
    void SetMotion(bool bOn);
    void SetCullDistance(float Distance);

    uint32 Flags1 = 0;
    uint32 Flags2 = 0;
    uint8 PawnKind = 0; // 1 NPC and mascot, 2 treasure, 3 gather point, 4 gimmick, else enemies
    int32 PawnId = 0;   // the id within its kind's set (the enemy index for enemies)
    int32 ModelRow = -1;
    int32 PropertyRow = -1;
    int32 SetRow = -1;
    int32 WorkSlot = -1;
    FString MapLabel;
    FName ModelLabel;
    TArray<int32> Params; // the numeric columns of the rows, as 16-bit values
    int32 ModeValue = 0;
    int32 AIValue = 0;
    uint32 RecordFlags = 0;
    FName StateName;
    FName SecondName;
    TArray<FName> AssetNames; // the set row's further names ("None" when absent)
    TArray<USoundCue*> Voices;
    // Where and how far the pawn can be talked to.
    FVector TalkOffset;
    float TalkRadius = 0.0f;
    float TalkHeight = 0.0f;
    float TalkAngle = 0.0f;
    AVolume* TalkVolume = nullptr;
    bool bHasUseEvent = false;
    // Where the field icon and the target cursor hang: from the main
    // component's origin, lowered by IconHeightOffset, in the pawn's frame.
    FVector IconOffset;
    FVector CursorOffset;
    int32 IconHeightOffset = 0;
};

// NPCs, treasures, gather points and gimmicks (and the mascot).
class AQuorPawnFieldActor : public AQuorPawnFieldBase
{
    DECLARE_CLASS(AQuorPawnFieldActor, AQuorPawnFieldBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    virtual int32 IsExaminable() const;
    // The distance from the talk point to the player pawn; 0 when it cannot be examined now.
    virtual float GetExamineDistance(APlayerController* Player, float ViewAngle) const;
    // ---- Kismet field actions (begin) ----
    AActor* ActionZone = nullptr; // the zone actor a sequence gave the pawn's action
    // ---- Kismet field actions (end) ----
    // The action the field HUD names for this actor; 0: none.
    uint8 ActionId = 0;
};

class AQuorPawnFieldEnemy : public AQuorPawnFieldBase
{
    DECLARE_CLASS(AQuorPawnFieldEnemy, AQuorPawnFieldBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool IsActivePawn() const override;
    // Shown on the navigation map whether the camera sees it or not.
    bool bAlwaysShown = false;
    // The enemy icon over it in the field; negative none.
    int32 EnemyIconNumber = -1;
};

// The designers' stand-in: a kind and an id within the kind's set.
class AQuorPawnFieldDummyBase : public AQuorPawnBase
{
    DECLARE_CLASS(AQuorPawnFieldDummyBase, AQuorPawnBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    uint8 DummyKind = 0;
    int32 DummyId = 0;
};

// The pawn classes of package "Plan" the field manager spawns: ours, without
// state code of their own.
class APlanPawnFieldActor : public AQuorPawnFieldActor
{
    DECLARE_CLASS(APlanPawnFieldActor, AQuorPawnFieldActor, CLASS_None, Plan)
};
class APlanPawnFieldEnemy : public AQuorPawnFieldEnemy
{
    DECLARE_CLASS(APlanPawnFieldEnemy, AQuorPawnFieldEnemy, CLASS_None, Plan)
};
class APlanPawnFieldMascot : public AQuorPawnFieldActor
{
    DECLARE_CLASS(APlanPawnFieldMascot, AQuorPawnFieldActor, CLASS_None, Plan)
};

class AQuorFieldPathNodeMove : public APathNode
{
    DECLARE_CLASS(AQuorFieldPathNodeMove, APathNode, CLASS_None, QuorGame)
};

class AQuorFieldPathNodeRefer : public APathNode
{
    DECLARE_CLASS(AQuorFieldPathNodeRefer, APathNode, CLASS_None, QuorGame)
};

class AQuorFieldVolumeRndPos : public AVolume
{
    DECLARE_CLASS(AQuorFieldVolumeRndPos, AVolume, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    int32 Kind = 0;
};

// A random-position entry of a volume: its name and kind, the corners of
// its shape in world space, and their highest and lowest heights.
void BuildRandomVolumeEntry(const AVolume* Volume, int32 Kind, FQuorRandomVolumeEntry& Out);
