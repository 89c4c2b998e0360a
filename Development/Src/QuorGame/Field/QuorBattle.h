// The battle host actor (keyed world actor 3): the battle's unit pawns,
// union move records, scene record, camera state and flags. The behaviour
// lives in the battle host library (Field/Host/); this class holds the state
// and the lookups every layer reads.
#pragma once

#include "Platform/Engine/Camera.h"

#include <array>
#include <memory>

class AQuorPawnBase;
class CQuorAIPath;
class UQuorBattleAImap;
class UVFXVorlComponent;

// Slots 0..79 are the units (union x 5 + position), 80..89 the demise ring.
inline constexpr int32 QUOR_UNIT_PAWN_SLOTS = 90;
inline constexpr int32 QUOR_UNIT_SLOTS = 80;
inline constexpr int32 QUOR_DEMISE_RING_FIRST = 80;
inline constexpr int32 QUOR_DEMISE_RING_SIZE = 10;
inline constexpr int32 QUOR_UNION_MOVES = 16;
inline constexpr int32 QUOR_UNITS_PER_UNION = 5;

// BattleFlags.
inline constexpr uint32 QBATTLE_Running = 0x0001;
inline constexpr uint32 QBATTLE_Ended = 0x0002;
inline constexpr uint32 QBATTLE_SequenceFinished = 0x0004;
inline constexpr uint32 QBATTLE_Scene = 0x0008;
inline constexpr uint32 QBATTLE_DelayedEnd = 0x0010;
inline constexpr uint32 QBATTLE_Started = 0x0020;
inline constexpr uint32 QBATTLE_AmbientPaused = 0x0800;
inline constexpr uint32 QBATTLE_SpotAmbientPaused = 0x1000;
inline constexpr uint32 QBATTLE_FreeCamera = 0x2000;
inline constexpr uint32 QBATTLE_OwnViewTarget = 0x4000;
inline constexpr uint32 QBATTLE_CameraSnap = 0x8000;

// Union move record MoveFlags.
inline constexpr uint32 UNIONMOVE_IndicatorUnseen = 0x1;
inline constexpr uint32 UNIONMOVE_PlacedByScene = 0x2;

// One union's movement: its walk, its indicator effect and the layout a
// scene saved.
struct FQuorUnionMove
{
    int32 FirstUnit = 0;
    uint8 RunState = 0; // 1 walking
    uint8 RunStage = 0; // 0 before the walk starts, 1 walking
    uint32 MoveFlags = 0;
    UVFXVorlComponent* IndicatorTimeline = nullptr;
    FVector MovePoint;
    int32 SavedAngle = 0;
    float SavedPos[2] = {};
    float ScenePos[2] = {};
    float AnchorPos[2] = {};
};

// A row of t_battle_sequence_list as the host reads it: word n at byte 4n
// (the scene kind is the row's command type, BTLSEQ_CMDTYPE_*).
struct FQuorSceneRecord
{
    static constexpr int32 Words = 32;
    enum EWord : int32
    {
        SceneKind = 0,
        UnionA = 3,
        UnionAPlacementRow = 4,
        UnionADistance = 5,
        UnionB = 6,
        UnionBPlacementRow = 7,
        UnionBDistance = 8,
        FacingAngle = 9,
        MessageRow = 12,
        TimelineRow = 13,
        LeadTime = 14,
        MenuFlag = 15,
        FinishType = 16,
        KeepSideA = 17,
        KeepSideB = 18,
        ScenePawnUnitA = 19,
        ScenePawnUnitB = 20,
    };
    int32 Word[Words] = {};
    int32 operator[](EWord W) const { return Word[W]; }
    int32& operator[](EWord W) { return Word[W]; }
};

// A pawn a reinforcement scene creates.
struct FQuorReinforceRecord
{
    int32 Unit = -1;
    int32 CharacterRow = -1;
    float X = 0.0f;
    float Y = 0.0f;
    float Radius = 0.0f; // creation values
    float Height = 0.0f;
    bool bMonster = false;
    int32 Equip[3] = {};
};

// A camera setting (12 words): the three X intervals, then the prefix's
// defaults, limits and speeds.
struct FQuorCameraSetting
{
    int32 XInterval[3] = {};
    int32 DefaultZ = 0;
    int32 DefaultY = 0;
    int32 DefaultXType = 0;
    int32 ZPlusMax = 0;
    int32 ZMinusMax = 0;
    int32 ZSpeed = 0;
    int32 YPlusMax = 0;
    int32 YMinusMax = 0;
    int32 YSpeed = 0;
};

// The battle's own camera actor, the player's view between timeline cameras.
class AQuorBattleCameraActor : public ACameraActor
{
    DECLARE_CLASS(AQuorBattleCameraActor, ACameraActor, CLASS_None, QuorGame)
};

class AQuorBattle : public AActor
{
    DECLARE_CLASS(AQuorBattle, AActor, CLASS_None, QuorGame)
public:
    AQuorBattle();
    ~AQuorBattle() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The pawn of a slot; null for an empty slot or an index outside 0..89.
    // The flag changes nothing.
    AQuorPawnBase* GetUnitPawn(int32 Index, bool bFlag = false) const;
    // The first pawn of the union of Unit (union = Unit / 5 < 18), or null.
    AQuorPawnBase* GetUnionLeaderPawn(int32 Unit) const;
    // The union's move record (0..15), null outside a battle or the range.
    FQuorUnionMove* GetUnionMove(int32 Union);
    FQuorUnionMove* GetUnionMoveOfUnit(int32 Unit);
    // Whether the pawn table and the move records are in place (InitBattle
    // to EndBattle).
    bool HasUnitTables() const { return bUnitTables; }
    // Empties the pawn table (without destroying pawns) and the move
    // records; with bLive the records are set up for a new battle.
    void ResetUnitTables(bool bLive);
    bool IsRunning() const { return (BattleFlags & QBATTLE_Running) != 0 || bBattleRunning; }

    // The running bit as the timeline manager sets it around the host's
    // InitBattle and EndBattle.
    bool bBattleRunning = false;

    int32 FrameCount = 0;
    UQuorBattleAImap* AIMap = nullptr;
    // Owned; made by the host library, which gives the deleter.
    std::unique_ptr<CQuorAIPath, void (*)(CQuorAIPath*)> AIPath{nullptr, nullptr};
    uint32 BattleFlags = 0;
    int32 SequenceUnionA = -1;
    int32 SequenceUnionB = -1;
    int32 SceneHoldHandle = -1;
    int32 SceneTimelineHandle = -1;
    int32 DelayedEndHandle = -1;
    float DelayedEndTimer = 0.0f;
    int32 OpeningCameraHandle = -1;
    int32 EntryCameraHandle = -1;
    int32 MoveCameraForceUnit = -1;
    std::unique_ptr<FQuorSceneRecord> SceneRecord;
    std::array<TArray<FQuorReinforceRecord>, QUOR_UNION_MOVES> ReinforceLists;
    float AmbientPauseTimer = 0.0f;
    float SpotAmbientPauseTimer = 0.0f;
    TArray<FQuorCameraSetting> CameraSettings;
    AQuorPawnBase* UnitPawns[QUOR_UNIT_PAWN_SLOTS] = {};
    int32 MoveDepth = 0;
    int32 DemiseRingIndex = 0;
    std::array<FQuorUnionMove, QUOR_UNION_MOVES> UnionMoves;
    AQuorBattleCameraActor* BattleCamera = nullptr;

    // Camera state (the battle camera).
    FVector CameraLocation;
    FVector CameraLookAt;
    FVector BlendFromLocation, BlendFromLookAt;
    FVector BlendToLocation, BlendToLookAt;
    float CameraSideOffset = 0.0f;
    float CameraYOffset = 0.0f;
    float CameraZOffset = 0.0f;
    int32 CameraIntervalIndex = 0;
    float CameraDistance = 0.0f;
    int32 CameraMode = 0;
    FVector DesiredLocation, DesiredLookAt;
    float CameraFollowDistance = 0.0f;
    float CameraBlend = 0.0f;

    float ElapsedTime = 0.0f;
    float ElapsedAux[2] = {}; // the two values beside the battle time, zeroed with it
    uint8 LodMode = 0;

    // What the timeline side keeps on the host: the side and battle centres
    // with their yaws, the point offsets, the camera priority, the reduced-LOD
    // switch and the script context.
    FVector SideCentre[2];
    int32 SideYaw[2] = {};
    FVector BattleCentre;
    int32 BattleYaw = 0;
    float PointOffsetX = 0.0f;
    FVector PointRotationOffset; // degrees
    int32 CameraPriority = 0;
    bool bReducedLod = false;
    int32 ScriptContext = 0;

    // The first player's desired rotation at InitBattle, put back at EndBattle.
    FRotator SavedDesiredRotation;

private:
    bool bUnitTables = false;
};

// Whether a battle host is in its running state.
bool QuorBattle_IsRunning();
