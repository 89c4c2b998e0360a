// The battle test: a battle timeline tried on a staged battle. Up to ten
// unit pawns are placed from the settings of one slot of
// "..\QuorGame\Config\QuorEditorBattle.ini", a caster and a target are
// chosen, and the timeline plays at a chosen rate after a 90-frame count.
// "VorlTest" starts a run; the battle view step advances it.
#pragma once

#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <array>

class AQuorPawnBase;
class FOutputDevice;
class UVFXVorl;

inline constexpr const TCHAR* VORLTEST_SettingsFile = TEXT("..\\QuorGame\\Config\\QuorEditorBattle.ini");
inline constexpr int32 VORLTEST_Units = 10;
inline constexpr int32 VORLTEST_Prims = 10;
inline constexpr int32 VORLTEST_StartFrames = 90;

// A unit of one slot: the pawn's texts and sizes, where it stands and the
// pawn staged for it.
struct FVorlBattleTestUnit : FVorlTestUnitRecord
{
    bool bUse = false;
    float X = 0.0f;
    float Y = 0.0f;
    int32 Rotation = 0;
    AQuorPawnBase* Pawn = nullptr;
    int32 UnitValue = 0;
};

struct FVorlBattleTestPrim
{
    int32 Enabled = 0;
    int32 Unit0 = 0;
    int32 Unit1 = 5;
    int32 bIsActor = 1;
    FString Package;
    FString Vorl;
    int32 HitInfo = 0;
    int32 CriticalTrigger = 0;
    int32 MultiHit = 0;
    int32 Delivery = 0;
};

struct FVorlBattleTestUnion
{
    float X = 0.0f;
    float Y = 0.0f;
    int32 Rotation = 0;
    float AllX = 0.0f;
    float AllY = 0.0f;
    int32 AllRotation = 0;
};

struct FVorlBattleTestResident
{
    bool bUse = false;
    FString Name;
};

// The settings of one slot and the units derived from them.
struct FVorlBattleTestRecord
{
    int32 Slot = 0;
    int32 CasterUnit = 0;
    int32 TargetUnit = 5;
    bool bFieldCharacter = false;
    float X = 0.0f;
    float Y = 0.0f;
    int32 Rotation = 0;
    int32 ActorWeaponRanges[8] = {};
    int32 ActorWeaponNo = 0;
    int32 TargetWeaponRanges[8] = {};
    int32 TargetWeaponNo = 0;
    int32 GroundMaterial = 0;
    int32 HitLevel = 0;
    FVorlBattleTestResident Residents[5];
    int32 MapColors[3] = {};
    FVorlBattleTestUnit Units[VORLTEST_Units];
    FVorlBattleTestPrim Prims[VORLTEST_Prims];
    FVorlBattleTestUnion Unions[2];
};

// Where the record's unions and characters stand in the world.
struct FVorlBattleTestWorld
{
    struct FUnion
    {
        FVector Centre;
        FRotator Rotation;
        FVector AllCentre; // the whole side's centre
        FRotator AllRotation;
    };
    std::array<FUnion, 2> Unions{};
    std::array<FVector, VORLTEST_Units> UnitLocations{};
    std::array<FRotator, VORLTEST_Units> UnitRotations{};
};

// The world placement of the record (units and unions in the frame of the
// placement origin and yaw). Writes union 0 into row 0 and union 1 into
// row 8 of t_union_battle, and the all-union centres into the battle
// host's two side centres (when the sheet and the host exist).
FVorlBattleTestWorld ComputeWorldTransforms(const FVorlBattleTestRecord& Record);

// The run: its state between the start and the end of the test play.
struct FVorlBattleTestRun
{
    bool bRunning = false;
    int32 Countdown = 0; // frames until the play starts
    int32 WindowFlag = 0;
    float PlayRate = 1.0f;
    float WindowStart = 0.0f; // seconds
    float WindowEnd = 0.0f;
    float Elapsed = 0.0f;
    bool bWindowShown = false; // the two debug display flags, set inside the window
    FName GroundMaterial;
    FVorlBattleTestRecord Record;
    FVorlBattleTestWorld World; // the record's placement, where the units stand
};
FVorlBattleTestRun& GetVorlBattleTest();

// Ground materials by index: 0 "dirt" ... 18 "wetdirt"; none outside 0..18.
inline constexpr int32 VORLTEST_GroundMaterials = 19;
FName GetVorlGroundMaterialName(int32 Index);
void SetVorlGroundMaterial(int32 Index);

// A settings key: "%02d_%s", or "%02d_%s_%d" with an index of 0 or more.
FString VorlBattleTestKey(int32 Slot, const TCHAR* Member, int32 Index = -1);
// Fills Record's slot from File through the config cache (missing keys and
// a missing file leave the values as they are), sets the ground material
// and selects the units.
void ReadVorlBattleTestSettings(FVorlBattleTestRecord& Record, const FString& File = VORLTEST_SettingsFile);
// Every key of Record's slot set in File's cached copy, in the order the
// reader reads them (not written to disk; the caller flushes).
void WriteVorlBattleTestSettings(const FVorlBattleTestRecord& Record, const FString& File = VORLTEST_SettingsFile);
// Caster and target from the first battle primitive: unit 0 acts when its
// actor flag is set, else unit 1.
void SelectVorlTestUnits(FVorlBattleTestRecord& Record);

// "VorlTest name slot unitValue rate windowFlag start end" (start and end in
// frames). False while a test runs (nothing changes) or without a world.
bool StartVorlBattleTest(const TCHAR* Args, FOutputDevice* Out = nullptr);
// One frame of the test (from the battle view step).
void StepVorlBattleTest(float Delta);
// The staged pawns and the test play gone, the state cleared.
void EndVorlBattleTest();
