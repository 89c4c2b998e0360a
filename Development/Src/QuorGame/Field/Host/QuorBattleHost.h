// The battle host's behaviour: the battle's start, step and end, its lock-up
// and reinforcement scenes, the unit pawns and union moves, and the battle
// camera, all over the state of AQuorBattle (keyed world actor 3). The timeline
// manager reaches it through its host view (FQuorBattleHost).
#pragma once

#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"

#include <functional>

class AQuorPawnBase;
class UAnimSet;
class UVFXVorlComponent;

// What the host asks of the game around it (the battle effect actor, the
// field's sound, the windows, the options and the controls), filled by the
// code that owns each; an empty slot does nothing or answers the default.
struct FQuorBattleHostLinks
{
    // The battle logic's start and step (Script_InitBattleMain and
    // Script_StepBattleMain when empty).
    std::function<void()> InitLogic;
    std::function<void()> StepLogic;
    // The pawn Pawn runs into when it moves by Move, or null (the world's
    // trace of its cylinder when empty).
    std::function<AActor*(AQuorPawnBase* Pawn, const FVector& Move)> TraceMove;
    // Battle effect actor.
    std::function<void(int32 Rows)> PrepareIdleSlots;
    std::function<void(float Delta, int32 Row)> IdleStep;
    std::function<void()> SequenceNext;
    // The current sequence entry, null when none.
    std::function<const FQuorSceneRecord*()> CurrentSequenceEntry;
    // The caster and target pawns of the current sequence entry.
    std::function<void(AActor*& Caster, AActor*& Target)> CurrentSequencePawns;
    std::function<int32()> CurrentSequenceIndex;
    std::function<int32()> SceneEndMode;
    // The caster and target units of every kind-0 entry of the sequence list.
    std::function<void(TArray<std::pair<int32, int32>>& Out)> PairEntries;
    std::function<void(AQuorPawnBase* Pawn)> RemovePawnFromLists;
    std::function<void(AQuorPawnBase* Pawn)> LeaveIdleList;
    // Field sound: the location's ambient sound or (bSpot) the sound sub-levels'.
    std::function<void()> FieldBattleStarted;
    std::function<void()> FieldBattleEnded;
    std::function<void(bool bSpot)> StopAmbient;
    std::function<void(bool bSpot, float FadeTime, float Volume)> ResumeAmbient;
    // Windows.
    std::function<void()> WindowBattleStart;
    std::function<void()> WindowLogicReady;
    std::function<void()> WindowBattleEnd;
    std::function<void()> CloseSequenceMessage;
    std::function<bool()> IsFadeRunning;
    // Timeline side.
    std::function<void()> ResetLockupCamera;
    std::function<void()> RelayoutUnits;
    // One try at a free spot of Radius for a reinforcing union (the AI map's
    // edge search by default).
    std::function<bool(int32 Union, float Radius, FVector& Out)> FindReinforceSpot;
    // The unit's layout offset turned by a 16-bit angle (the battle board's by default).
    std::function<FVector(int32 Unit, int32 Angle)> RotateUnitLayoutPosition;
    // Options and controls.
    std::function<bool()> IsHighLodOption;
    std::function<uint8()> DefaultShadowMode; // 1 when empty
    std::function<float()> CameraSpeed;       // 0.5 when empty
    std::function<bool()> InvertVertical;
    std::function<bool()> InvertHorizontal;
    std::function<bool(int32 ScriptButton)> IsButtonPressed;
    // The camera stick the player input publishes: 0 horizontal, 1 vertical.
    std::function<float(int32 Axis)> CameraStick;
};
FQuorBattleHostLinks& GetBattleHostLinks();

// Fade rates of pawns hidden and shown by the host.
inline constexpr float QuorBattleHideFadeRate = 3.0f;
inline constexpr float QuorBattleShowFadeRate = 3.0f;
// Walk speed and the push chain's depth limit.
inline constexpr float QuorBattleWalkSpeed = 400.0f;
inline constexpr int32 QuorBattleMaxMoveDepth = 5;
inline constexpr int32 QuorBattleReinforceTries = 14;

// ---------------------------------------------------------------------------
// Unit pawns and union moves (QuorBattleUnits.cpp).

// Creation values of a unit pawn.
struct FQuorPawnCreation
{
    float Radius = 0.0f; // 0: 50
    float Height = 0.0f; // 0: from the mesh bounds
    bool bCaptured = false;
};

AQuorPawnBase* CreateBattleUnitPawn(AQuorBattle& Host, int32 Unit, int32 CharacterRow, float X, float Y,
                                    const FQuorPawnCreation& Creation = {});
// The pawn's body from a model code (mesh, motion set, anim tree); in a game
// the mesh's LOD display factors and hysteresis are set from the character
// row until the last pawn of that mesh goes. "FA" models have no character row.
void SetupUnitPawnModel(AQuorPawnBase* Pawn, const FString& ModelCode);
// What the creating built-ins do next: alpha and visibility (or hidden), the
// unit's position in t_unit_battle, the unit tag, and for unit 0 the entry
// camera in place of the opening camera.
void ShowNewUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bHidden);
// The logic's delete hook (unless already removed), then RemoveUnitPawn.
void DeleteUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bForce = false);
void RemoveUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bForce);
// The ring slot used, -1 for no pawn.
int32 MoveUnitPawnToDemiseRing(AQuorBattle& Host, AQuorPawnBase* Pawn);
void UpdateIdleAndStopPawns(AQuorBattle& Host, float Delta);
// The union's walking point moves towards the target union's anchor at the
// walk speed for Delta seconds and stops there.
void StepUnionMove(AQuorBattle& Host, int32 Union, float Delta);
void StepUnitMove(AQuorBattle& Host, int32 Unit, float Delta);
// The all-union run: every enabled union with another union as its target
// starts walking from its position; stopping puts each back on its
// position's point and stops every pawn's walk.
void StartUnionRuns(AQuorBattle& Host);
void StopUnionRuns(AQuorBattle& Host);
// One union of the run (nothing for a union without its own target union).
void StartUnionRun(AQuorBattle& Host, int32 Union);
void StopUnionRun(AQuorBattle& Host, int32 Union);
// Every unit pawn stops walking and its walk timeline ends.
void EndUnitPawnWalks(AQuorBattle& Host);
// Every walking union's point and facing into its t_union_battle row, then
// the units are laid out again.
void CommitUnionMoves(AQuorBattle& Host);
void MarkSequenceListFinished(AQuorBattle& Host);
// The position (x, y, 1) and facing of the pawn's union from its row;
// (0, 0, 1) and yaw 0 for union 16 and above.
FVector GetUnionPosition(const AQuorPawnBase* Pawn);
FRotator GetUnionFacing(const AQuorPawnBase* Pawn);
// The unit's formation offset turned by a 16-bit angle (the host's layout).
FVector GetUnitLayoutOffset(int32 Unit, int32 Angle);
// Ends the pawn's plays that ragdoll blows end, all but Keep.
void EndPawnOwnedVorl(AQuorPawnBase* Pawn, UVFXVorlComponent* Keep);
// On the actor's first skeletal mesh: the first motion set, then MotionSet when given.
void SetSecondMotionSet(AActor* Actor, UAnimSet* MotionSet);
void MoveUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, const FVector& Move, bool bPush, bool bTurn,
                  bool bProtectHighlighted = false);
void MoveUnitPawnResolve(AQuorBattle& Host, AQuorPawnBase* Pawn, AQuorPawnBase* Other, const FVector& Move,
                         bool bPush, bool bTurn, bool bProtectHighlighted);
// The share of a push the blocker takes, from the mover's and the blocker's collision weights.
float PushShare(int32 MoverWeight, int32 BlockerWeight);
void PlaceUnionForScene(AQuorBattle& Host, int32 Union, const FVector& Point, int32 Angle, int32 PlacementRow,
                        float Distance);
void FinishScene(AQuorBattle& Host, const FQuorSceneRecord& Record);
void RestoreUnionLayout(AQuorBattle& Host);
void HideUnitsNear(AQuorBattle& Host, int32 Group, const FVector& Point, float Radius, const AActor* KeepA,
                   const AActor* KeepB);
void ShowHiddenUnits(AQuorBattle& Host, int32 Group, float FadeRate);
void ResetUnitPawnsAfterTurn(AQuorBattle& Host);
void ClearUnitPawnShadowFlag(AQuorBattle& Host);
void SetLodAndShadowMode(AQuorBattle& Host, int32 Mode);
// Loads "PLAN_BTL_AIMAP.BB_%04d" and makes a new path object; false when the map does not load.
bool LoadAIMap(AQuorBattle& Host, int32 Id);
// The union's pawns' bounding-rectangle centre; false when it has none.
bool UnionPawnCentre(const AQuorBattle& Host, int32 Union, float& OutX, float& OutY);
// One try at a reinforcement spot (see FQuorBattleHostLinks::FindReinforceSpot).
bool FindReinforceSpot(AQuorBattle& Host, int32 Union, float Radius, FVector& Out);
// Ends a play a pawn or union record holds and forgets it.
void EndOwnedPlay(UVFXVorlComponent*& Play);

// ---------------------------------------------------------------------------
// The battle camera (QuorBattleCamera.cpp).

void CreateBattleCamera(AQuorBattle& Host);
void DestroyBattleCamera(AQuorBattle& Host);
void ResetViewTarget(AQuorBattle& Host);
void SetSceneCameraTarget(AQuorBattle& Host, const FVector& Location);
void SetSceneCameraLookAt(AQuorBattle& Host, const FVector& Point);
// The camera's targets follow the battle centre when it moves, keeping
// their offset from it (the battle start's framing).
void FrameBattleCentre(AQuorBattle& Host);
// The "free_" and "target_" records from define_battle_camera.
void RebuildCameraSettings(AQuorBattle& Host);
void ApplyCameraSetting(AQuorBattle& Host);
void ReadCameraControls(AQuorBattle& Host);
void UpdateBattleCamera(AQuorBattle& Host);
// The stick speed factor of the configured camera speed (0..1).
float CameraSpeedFactor(float Speed);

// ---------------------------------------------------------------------------
// The host (QuorBattleHost.cpp).

class FQuorBattleHost : public FVorlBattleHostView
{
public:
    void InitBattle() override;
    void StepBattle(float Delta) override;
    void EndBattle() override;
    void HideUnitsAroundPoint(int32 Group, AActor* Centre, float Radius, AActor* KeepA,
                              AActor* KeepB) override;
    void ShowFadeGroup(int32 Group, float FadeTime) override;
    void ResetUnitCameraAlpha() override;
    void MarkUnitsMovedByTimeline() override;
    void SetLodAndShadowMode(int32 Mode) override;
    void ResetViewTarget() override;
    // The timeline built-ins' requests.
    AActor* SwapInDemisePawn(int32 Unit) override;
    void SetMoveCameraForceUnit(int32 Unit) override;
    void StartUnionRun(int32 Union) override;
    void StopUnionRun(int32 Union) override;
    void EndUnitPawnVorls() override;
    void UpdateBattleCentres() override;
    void DeleteUnitPawn(AActor* Pawn, bool bForce) override;

    // False when the scene does not start (no host, a bad union, no free spot).
    bool StartLockupScene(const FQuorSceneRecord& Record);
    bool StartReinforceScene(const FQuorSceneRecord& Record);
    void UpdateSequenceUnions();

    // The ambient pause built-ins.
    void PauseAmbient(bool bSpot, int32 Frames);
    void ContinueAmbient(bool bSpot);

    // The host actor of the current world, or null.
    static AQuorBattle* Get();

private:
    void StepScene(AQuorBattle& Host);
    void FinishRunningScene(AQuorBattle& Host);
    bool bInBattleChange = false; // a nested InitBattle or EndBattle is refused
};

// The scene record of a sequence entry.
FQuorSceneRecord SceneRecordOf(const FSequenceRow& Row);

// The one host view, installed as the timeline manager's at start-up.
FQuorBattleHost& GetQuorBattleHost();
// Installs the host view on the manager's battle camera and the manager's links.
void QuorBattleHost_Install();
