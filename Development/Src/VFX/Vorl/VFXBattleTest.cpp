/*
 * Stages a battle effect for testing: it reads a numbered settings slot, places pawns in the
 * battle host, plays one asset on them and tears everything down again. One static run record
 * carries the state between calls. Starting parses the command, loads the settings, computes the
 * placement, spawns the pawns and arms a countdown; stepping counts it down, spawns the component
 * and watches for its end. Ending releases the pawns through the host's slots before the battle
 * actor goes. Reading and writing settings share one walk over the keys, so both sides agree on
 * names and order.
 */
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include <utility>

namespace
{
constexpr const TCHAR* SectionMain = TEXT("WxVFXBattleTest");
constexpr const TCHAR* SectionUnit = TEXT("WxVFXBattleTestUnit");
constexpr const TCHAR* SectionPrim = TEXT("WxVFXBattleTestBattleTestPrim");
constexpr const TCHAR* SectionUnion = TEXT("WxVFXBattleTestUnion");
constexpr const TCHAR* SectionResident = TEXT("WxVFXBattleTestBattleTestJou");
constexpr const TCHAR* SectionMapColor = TEXT("WxVFXBattleTestMapColor");
// Handed to each used unit when the command gives no second number.
constexpr int32 TestUnitValue = 80;
constexpr const TCHAR* UnionSheet = TEXT("t_union_battle");
// The t_union_battle row of each side's first union.
constexpr int32 SideUnionRow[2] = {0, 8};
// The t_union_battle members of a side's first union, by what they take.
const TCHAR* const UnionXMembers[] = {TEXT("center_pos_x"), TEXT("navi_pos_x"), TEXT("pos_x"),
                                      TEXT("orvo_lockup_center_x")};
const TCHAR* const UnionYMembers[] = {TEXT("center_pos_y"), TEXT("navi_pos_y"), TEXT("pos_y"),
                                      TEXT("orvo_lockup_center_y")};
const TCHAR* const UnionAngleMembers[] = {TEXT("navi_angle"), TEXT("angle"), TEXT("orvo_lockup_angle")};

// A member of row Row of t_union_battle written through the sheet set (as
// named, or under the compiler's "km_" name); nothing without the member.
void SetUnionMember(int32 Row, const TCHAR* Member, int32 Value)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Sheet = Set ? Set->FindSheet(UnionSheet) : -1;
    if (!Set || !Set->IsValidSheet(Sheet) || Row >= Set->Sheets[size_t(Sheet)].RowCount)
        return;
    // The name as given is tried first, so "pos_x" falls back to "km_pos_x" only when the sheet
    // lacks the plain member.
    int32 Index = Set->FindMember(Sheet, Member);
    if (Index < 0)
        Index = Set->FindMember(Sheet, FString(TEXT("km_")) + Member);
    if (Index >= 0)
        Set->WriteMember(Sheet, PlanData_MakeRowWord(Row, 0), Index, Value);
}

// One slot's keys read into their values; a missing key keeps its value.
class FSettingsReader
{
public:
    FSettingsReader(const FString& InFile, int32 InSlot) : File(InFile), Slot(InSlot) {}

    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, int32& Value) const
    {
        GConfig->GetInt(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, float& Value) const
    {
        GConfig->GetFloat(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, bool& Value) const
    {
        // The config call fills a UBOOL, so the flag passes through a local and is stored only
        // when the key was found.
        UBOOL Read = Value;
        if (GConfig->GetBool(Section, *VorlBattleTestKey(Slot, Member, Index), Read, File))
            Value = Read != 0;
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, FString& Value) const
    {
        GConfig->GetString(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    // A flag or a size kept as an integer key.
    void AsInt(const TCHAR* Section, const TCHAR* Member, int32 Index, bool& Value) const
    {
        // Starting from the present flag keeps it when the key is missing; a stored number other
        // than 0 reads as true.
        int32 Read = Value ? 1 : 0;
        (*this)(Section, Member, Index, Read);
        Value = Read != 0;
    }
    void AsInt(const TCHAR* Section, const TCHAR* Member, int32 Index, float& Value) const
    {
        int32 Read = int32(Value);
        // The value is replaced only when the key exists. Without that test a missing key would
        // still cut a size of 34.5 down to 34 through the integer local.
        if (GConfig->GetInt(Section, *VorlBattleTestKey(Slot, Member, Index), Read, File))
            Value = float(Read);
    }

private:
    FString File;
    int32 Slot;
};

// The same keys set from the values.
class FSettingsWriter
{
public:
    FSettingsWriter(const FString& InFile, int32 InSlot) : File(InFile), Slot(InSlot) {}

    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, int32 Value) const
    {
        GConfig->SetInt(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, float Value) const
    {
        GConfig->SetFloat(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, bool Value) const
    {
        GConfig->SetBool(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    void operator()(const TCHAR* Section, const TCHAR* Member, int32 Index, const FString& Value) const
    {
        GConfig->SetString(Section, *VorlBattleTestKey(Slot, Member, Index), Value, File);
    }
    // Passing 1 or 0 selects the int32 overload, so the flag is stored with SetInt, in the form
    // the reader's AsInt expects, and not with SetBool.
    void AsInt(const TCHAR* Section, const TCHAR* Member, int32 Index, bool Value) const
    {
        (*this)(Section, Member, Index, Value ? 1 : 0);
    }
    // The fraction is dropped: 34.5 is stored as 34 and comes back as 34.0.
    void AsInt(const TCHAR* Section, const TCHAR* Member, int32 Index, float Value) const
    {
        (*this)(Section, Member, Index, int32(Value));
    }

private:
    FString File;
    int32 Slot;
};

// Every key of a slot, in the order the panel writes them, handed to IO
// with its field (Record is const for a writer).
template <class RecordT, class IO> void WalkSettings(RecordT& R, const IO& Key)
{
    // The type of the field picks the overload, and with it the config call and the stored form.
    // Changing a field from int32 to float therefore changes how its key is read and written.
    // Index -1 marks a key that occurs once per slot and gets no number at its end.
    Key(SectionMain, TEXT("m_isFieldChr"), -1, R.bFieldCharacter);
    Key(SectionMain, TEXT("m_all_x"), -1, R.X);
    Key(SectionMain, TEXT("m_all_y"), -1, R.Y);
    Key(SectionMain, TEXT("m_all_rot"), -1, R.Rotation);
    static const TCHAR* const Ranges[] = {TEXT("wepl1_sta"), TEXT("wepl1_end"), TEXT("wepr1_sta"),
                                          TEXT("wepr1_end"), TEXT("wepl2_sta"), TEXT("wepl2_end"),
                                          TEXT("wepr2_sta"), TEXT("wepr2_end")};
    // The key is joined from two parts, so I = 0 gives "m_actor_wepl1_sta" and the target loop
    // below gives "m_target_wepl1_sta". The order of Ranges fixes which array element each key
    // fills.
    for (int32 I = 0; I < 8; ++I)
        Key(SectionMain, *(FString(TEXT("m_actor_")) + Ranges[I]), -1, R.ActorWeaponRanges[I]);
    Key(SectionMain, TEXT("m_actor_wep_no"), -1, R.ActorWeaponNo);
    for (int32 I = 0; I < 8; ++I)
        Key(SectionMain, *(FString(TEXT("m_target_")) + Ranges[I]), -1, R.TargetWeaponRanges[I]);
    Key(SectionMain, TEXT("m_target_wep_no"), -1, R.TargetWeaponNo);
    Key(SectionMain, TEXT("m_gmat_name"), -1, R.GroundMaterial);
    Key(SectionMain, TEXT("m_hit_level"), -1, R.HitLevel);

    static const TCHAR* const Weapons[] = {TEXT("m_text_wep0_r"), TEXT("m_text_wep0_l"),
                                           TEXT("m_text_wep1_r"), TEXT("m_text_wep1_l")};
    for (int32 K = 0; K < VORLTEST_Units; ++K)
    {
        // auto& follows the constness of the record, which lets this one body serve the reader,
        // which changes the fields, and the writer, which gets them const.
        auto& U = R.Units[K];
        Key.AsInt(SectionUnit, TEXT("m_bUse"), K, U.bUse);
        Key(SectionUnit, TEXT("m_text_chara"), K, U.CharacterText);
        Key(SectionUnit, TEXT("m_text_mottype"), K, U.MotionTypeText);
        for (int32 W = 0; W < 4; ++W)
            Key(SectionUnit, Weapons[W], K, U.WeaponTexts[size_t(W)]);
        Key.AsInt(SectionUnit, TEXT("m_radius"), K, U.CollisionRadius);
        Key.AsInt(SectionUnit, TEXT("m_height"), K, U.CollisionHeight);
        Key(SectionUnit, TEXT("m_chara_x"), K, U.X);
        Key(SectionUnit, TEXT("m_chara_y"), K, U.Y);
        Key(SectionUnit, TEXT("m_chara_rot"), K, U.Rotation);
        Key(SectionUnit, TEXT("m_chara_animset"), K, U.AnimSetNumber);
    }
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        auto& P = R.Prims[K];
        Key(SectionPrim, TEXT("m_btst"), K, P.Enabled);
        Key(SectionPrim, TEXT("m_unit0"), K, P.Unit0);
        Key(SectionPrim, TEXT("m_unit1"), K, P.Unit1);
        Key(SectionPrim, TEXT("m_isActor"), K, P.bIsActor);
        Key(SectionPrim, TEXT("m_hitinfo"), K, P.HitInfo);
        Key(SectionPrim, TEXT("m_ctriger"), K, P.CriticalTrigger);
        Key(SectionPrim, TEXT("m_multi_hit"), K, P.MultiHit);
        Key(SectionPrim, TEXT("m_deli"), K, P.Delivery);
        Key(SectionPrim, TEXT("m_upk"), K, P.Package);
        Key(SectionPrim, TEXT("m_vorl"), K, P.Vorl);
    }
    for (int32 K = 0; K < 2; ++K)
    {
        auto& U = R.Unions[K];
        Key(SectionUnion, TEXT("m_pos_x"), K, U.X);
        Key(SectionUnion, TEXT("m_pos_y"), K, U.Y);
        Key(SectionUnion, TEXT("m_rot"), K, U.Rotation);
        Key(SectionUnion, TEXT("m_allpos_x"), K, U.AllX);
        Key(SectionUnion, TEXT("m_allpos_y"), K, U.AllY);
        Key(SectionUnion, TEXT("m_allrot"), K, U.AllRotation);
    }
    for (int32 K = 0; K < 5; ++K)
    {
        Key(SectionResident, TEXT("m_checkbox_vorl"), K, R.Residents[K].bUse);
        Key(SectionResident, TEXT("m_text_vorl"), K, R.Residents[K].Name);
    }
    for (int32 K = 0; K < 3; ++K)
        Key(SectionMapColor, TEXT("m_MapColor"), K, R.MapColors[K]);
}

// Maps the ten test units onto the host's pawn slots: 0 to 4 stay as they are and 5 to 9 become 45
// to 49, so unit 7 stands in slot 47. Staging, lookup and teardown must all go through this
// mapping to meet the same pawn.
int32 BattleSlotOf(int32 Unit)
{
    return Unit < 5 ? Unit : 45 + (Unit - 5);
}

// The host's pawn in battle slot Slot destroyed and the slot emptied. The
// host keeps the staged pawns alive; the record only names them, so a pawn
// is reached through the host's slot, never through a record that may
// outlive it.
void ClearHostSlot(AQuorBattle* Host, int32 Slot)
{
    if (!Host || Slot < 0 || Slot >= QUOR_UNIT_PAWN_SLOTS)
        return;
    // The slot is emptied before the pawn is destroyed, and it is emptied even when the pawn is
    // already marked deleted or no world exists.
    if (AQuorPawnBase* Pawn = std::exchange(Host->UnitPawns[Slot], nullptr);
        Pawn && !Pawn->bDeleteMe && GWorld)
        GWorld->DestroyActor(Pawn);
}

// Destroys the pawn only while the host's slot still holds the very one the record names. If the
// slot was emptied or refilled, the record just forgets its pointer and the slot's present pawn is
// left alone.
void ClearTestUnit(AQuorBattle* Host, FVorlBattleTestUnit& Unit, int32 Slot)
{
    if (Host && Slot >= 0 && Slot < QUOR_UNIT_PAWN_SLOTS && Host->UnitPawns[Slot] == Unit.Pawn)
        ClearHostSlot(Host, Slot);
    Unit.Pawn = nullptr;
}

// The staged pawn of a unit the settings name, while the host still holds
// it; none for a unit outside 0..9.
AQuorPawnBase* TestUnitPawn(const FVorlBattleTestRecord& Record, int32 Unit)
{
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    if (!Host || Unit < 0 || Unit >= VORLTEST_Units || !Record.Units[Unit].Pawn)
        return nullptr;
    // The recorded pointer is compared, not followed, so a pawn that has left its slot gives null
    // here and the request goes out without that unit.
    AQuorPawnBase* Pawn = Host->UnitPawns[BattleSlotOf(Unit)];
    return Pawn == Record.Units[Unit].Pawn ? Pawn : nullptr;
}

void SetDebugWindow(bool bShown)
{
    GetVorlBattleTest().bWindowShown = bShown;
}

// Resets the flags and hides the window but leaves the countdown, the elapsed time and the record;
// ending a test clears the countdown itself.
void ClearRun(FVorlBattleTestRun& Run)
{
    Run.bRunning = false;
    Run.WindowFlag = 0;
    SetDebugWindow(false);
}
} // namespace

// The run is a function static, so its record outlives a test. A setting whose key is missing from
// the next slot keeps the value of the test before.
FVorlBattleTestRun& GetVorlBattleTest()
{
    static FVorlBattleTestRun Run;
    return Run;
}

FName GetVorlGroundMaterialName(int32 Index)
{
    // Settings store a position in this list, not a name: 0 is "dirt" and 3 is "sand". Reordering
    // the entries would change the meaning of saved slots.
    static const TCHAR* const Names[VORLTEST_GroundMaterials] = {
        TEXT("dirt"),  TEXT("gravel"), TEXT("rock"),  TEXT("sand"),   TEXT("grass"),     TEXT("pool"),   TEXT("water"),
        TEXT("shoal"), TEXT("bog"),    TEXT("snow"),  TEXT("ice"),    TEXT("board"),     TEXT("wood"),   TEXT("metal"),
        TEXT("wire"),  TEXT("stone"),  TEXT("carpet"), TEXT("sanctuary"), TEXT("wetdirt")};
    return Index >= 0 && Index < VORLTEST_GroundMaterials ? FName(Names[Index]) : FName();
}

void SetVorlGroundMaterial(int32 Index)
{
    GetVorlBattleTest().GroundMaterial = GetVorlGroundMaterialName(Index);
}

// Builds the key both directions use. Slot 3 with "m_all_x" and index -1 gives "03_m_all_x"; with
// "m_pos_x" and index 1 it gives "03_m_pos_x_1".
FString VorlBattleTestKey(int32 Slot, const TCHAR* Member, int32 Index)
{
    return Index < 0 ? FString::Printf(TEXT("%02d_%s"), Slot, Member)
                     : FString::Printf(TEXT("%02d_%s_%d"), Slot, Member, Index);
}

void ReadVorlBattleTestSettings(FVorlBattleTestRecord& R, const FString& File)
{
    // The slot must be set in the record beforehand, since it goes into each key. The two calls
    // after the walk depend on the ground material and the first prim it has just read.
    WalkSettings(R, FSettingsReader(File, R.Slot));
    SetVorlGroundMaterial(R.GroundMaterial);
    SelectVorlTestUnits(R);
}

void WriteVorlBattleTestSettings(const FVorlBattleTestRecord& R, const FString& File)
{
    WalkSettings(R, FSettingsWriter(File, R.Slot));
}

// Derives both roles from the first prim alone. With Unit0 = 0 and Unit1 = 5, a set bIsActor makes
// unit 0 the caster and 5 the target; a cleared one swaps them. The numbers are not checked here
// but when the pawns are looked up.
void SelectVorlTestUnits(FVorlBattleTestRecord& R)
{
    const FVorlBattleTestPrim& P = R.Prims[0];
    R.CasterUnit = P.bIsActor ? P.Unit0 : P.Unit1;
    R.TargetUnit = P.bIsActor ? P.Unit1 : P.Unit0;
}

// Turns panel positions into world placement, and also writes the result into the loaded union
// sheet and the battle host, so calling it changes shared data even if the return value is
// dropped.
FVorlBattleTestWorld ComputeWorldTransforms(const FVorlBattleTestRecord& R)
{
    FVorlBattleTestWorld World;
    // The overall rotation turns each local point about the origin before the overall offset is
    // added. With a quarter turn and an offset of (100, 200), the local point (50, 0) lands at
    // (100, 250).
    const FRotationMatrix M(FRotator(0, R.Rotation, 0));
    const FVector Origin(R.X, R.Y, 0.0f);
    const auto Place = [&](float X, float Y)
    { return M.GetAxis(0) * X + M.GetAxis(1) * Y + M.GetAxis(2) * 0.0f + Origin; };
    // Yaws are added as unsigned numbers, so a sum beyond the int32 range wraps instead of being
    // undefined as signed overflow.
    const auto Yaw = [&](int32 Own) { return FRotator(0, int32(uint32(Own) + uint32(R.Rotation)), 0); };

    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    for (int32 U = 0; U < 2; ++U)
    {
        const FVorlBattleTestUnion& In = R.Unions[U];
        FVorlBattleTestWorld::FUnion& Out = World.Unions[size_t(U)];
        Out.Centre = Place(In.X, In.Y);
        Out.Rotation = Yaw(In.Rotation);
        Out.AllCentre = Place(In.AllX, In.AllY);
        Out.AllRotation = Yaw(In.AllRotation);
        const int32 Row = SideUnionRow[U];
        // All members of one axis receive the same centre, cut toward zero to fit the integer
        // sheet: 120.9 becomes 120 and -12.7 becomes -12. The returned transforms keep the
        // fraction.
        for (const TCHAR* Member : UnionXMembers)
            SetUnionMember(Row, Member, appTrunc(Out.Centre.X));
        for (const TCHAR* Member : UnionYMembers)
            SetUnionMember(Row, Member, appTrunc(Out.Centre.Y));
        SetUnionMember(Row, TEXT("pos_z"), appTrunc(Out.Centre.Z));
        for (const TCHAR* Member : UnionAngleMembers)
            SetUnionMember(Row, Member, Out.Rotation.Yaw);
        // The host takes the "all" centre and yaw of the side, while the sheet above took the
        // union's own.
        if (Host)
        {
            Host->SideCentre[U] = Out.AllCentre;
            Host->SideYaw[U] = Out.AllRotation.Yaw;
        }
    }
    for (int32 K = 0; K < VORLTEST_Units; ++K)
    {
        World.UnitLocations[size_t(K)] = Place(R.Units[K].X, R.Units[K].Y);
        World.UnitRotations[size_t(K)] = Yaw(R.Units[K].Rotation);
    }
    return World;
}

bool StartVorlBattleTest(const TCHAR* Args, FOutputDevice* Out)
{
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    if (Run.bRunning)
    {
        if (Out)
            Out->Serialize(TEXT("VorlTest: a test is running; the command is ignored"), NAME_Log);
        return false;
    }
    if (!GWorld)
        return false;
    // Must be asked before the destroy call below, since it decides whether the pawns left in the
    // host's slots are destroyed or the slots are merely emptied.
    const bool bHadBattleActor = FVFXVorlManager::GetBattleActor() != nullptr;
    FVFXVorlManager::DestroyBattleActor();
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    FVFXVorlManager::PrepareBattleActor();
    if (Host)
    {
        if (bHadBattleActor)
            for (int32 Slot = 0; Slot < QUOR_UNIT_PAWN_SLOTS; ++Slot)
                ClearHostSlot(Host, Slot);
        for (AQuorPawnBase*& Slot : Host->UnitPawns)
            Slot = nullptr;
    }

    const TCHAR* Stream = Args ? Args : TEXT("");
    FString Name;
    int32 Slot = 0;
    int32 UnitValue = TestUnitValue;
    float StartFrame = 0.0f;
    float EndFrame = 100000.0f;
    Run.WindowFlag = 0;
    Run.PlayRate = 1.0f;
    ParseToken(Stream, Name);
    // The chain stops at the first number that cannot be read, and the rest keep their defaults. A
    // command giving only a name, slot 2 and value 50 runs at rate 1 with the window flag off. The
    // order is slot, unit value, rate, window flag, start frame, end frame.
    ReadConsoleNumber(Stream, Slot) && ReadConsoleNumber(Stream, UnitValue) &&
        ReadConsoleNumber(Stream, Run.PlayRate) && ReadConsoleNumber(Stream, Run.WindowFlag) &&
        ReadConsoleNumber(Stream, StartFrame) && ReadConsoleNumber(Stream, EndFrame);
    // Frames count at 30 a second, while the elapsed time is in seconds: start frame 45 gives 1.5.
    Run.WindowStart = StartFrame / 30.0f;
    Run.WindowEnd = EndFrame / 30.0f;
    Run.Elapsed = 0.0f;
    FVorlBattleTestRecord& R = Run.Record;
    // Set before reading, because the slot number is part of each key.
    R.Slot = Slot;
    ReadVorlBattleTestSettings(R);
    // The units stand where the editor's battle test panel puts them.
    Run.World = ComputeWorldTransforms(R);

    for (int32 K = 0; K < VORLTEST_Units; ++K)
    {
        FVorlBattleTestUnit& U = R.Units[K];
        const int32 BattleSlot = BattleSlotOf(K);
        if (!U.bUse)
        {
            // The first call forgets the record's pawn; the second also removes whatever other
            // pawn still occupies the slot.
            ClearTestUnit(Host, U, BattleSlot);
            ClearHostSlot(Host, BattleSlot);
            continue;
        }
        U.UnitValue = UnitValue;
        ClearTestUnit(Host, U, BattleSlot);
        // The spawn takes pointers into the run's world placement, so that must be computed before
        // this loop. A null result is kept, and the unit then counts as having no pawn.
        U.Pawn = SpawnTestUnitPawn(BattleSlot, BattleSlot, U, &Run.World.UnitLocations[size_t(K)],
                                   &Run.World.UnitRotations[size_t(K)]);
        if (U.Pawn)
            U.Pawn->SetPhysics(PHYS_Walking);
    }

    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    const bool bNamed = !Name.IsEmpty() && Name != VORL_NoName;
    // A malformed name does not stop the test. It is reported and emptied, the asset becomes null,
    // and the units stay staged while the countdown runs.
    if (bNamed && !IsConsoleObjectName(Name))
    {
        if (Out)
            Out->Serialize(*FString::Printf(TEXT("VorlTest: %s is not an object name"), *Name), NAME_Log);
        Name.Empty();
    }
    if (Global)
        Global->BattleTestAsset = bNamed && !Name.IsEmpty() ? LoadVorlChecked(Name, false) : nullptr;
    Run.bRunning = true;
    // Nothing plays yet; the step function spawns the component once this has counted down to
    // zero.
    Run.Countdown = VORLTEST_StartFrames;
    return true;
}

void StepVorlBattleTest(float Delta)
{
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    if (!Global)
        return;
    if (!GIsGame)
    {
        if (Global->BattleTestComponent)
        {
            Global->BattleTestComponent = nullptr;
            ClearRun(Run);
        }
        return;
    }
    if (!Run.bRunning)
        return;
    if (Run.Countdown > 0)
    {
        // With a countdown of 2, the first step leaves 1 and returns, and the second reaches 0 and
        // starts the play. That step returns before adding Delta, so the elapsed time begins with
        // the step after it.
        if (--Run.Countdown > 0)
            return;
        FVorlPlayParam Request;
        // The pawns are looked up only now, so one that left its slot during the countdown is
        // passed as null.
        Request.Caster = TestUnitPawn(Run.Record, Run.Record.CasterUnit);
        Request.Target = TestUnitPawn(Run.Record, Run.Record.TargetUnit);
        Global->BattleTestComponent = FVFXVorlManager::SpawnVorlComponent(Global->BattleTestAsset, Request);
        // The play rate goes on the manager's extra time scale only once a component exists;
        // ending the test puts it back to 1.
        if (Global->BattleTestComponent)
            FVFXVorlManager::SetExtraTimeScale(Run.PlayRate);
        else
            EndVorlBattleTest();
        return;
    }
    // Tested before Delta is added, so the first playing step sees time 0. Both ends count: frames
    // 30 to 60 show the window from 1.0 through 2.0 seconds.
    if (Run.WindowFlag)
        SetDebugWindow(Run.Elapsed >= Run.WindowStart && Run.Elapsed <= Run.WindowEnd);
    Run.Elapsed += Delta;
    // A component pointer cleared elsewhere ends the test just as a finished play does.
    if (!Global->BattleTestComponent || Global->BattleTestComponent->IsFinished(nullptr))
        EndVorlBattleTest();
}

void EndVorlBattleTest()
{
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    // Comes before the battle actor is destroyed at the end, because a pawn is reached through the
    // host's slots.
    for (int32 K = 0; K < VORLTEST_Units; ++K)
        ClearTestUnit(Host, Run.Record.Units[K], BattleSlotOf(K));
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        // The play is stopped while the pointer is still held; dropping the pointer first would
        // leave nothing to stop it through.
        if (UVFXVorlComponent* Play = Global->BattleTestComponent)
            Play->StopAll();
        Global->BattleTestComponent = nullptr;
        Global->BattleTestAsset = nullptr;
    }
    ClearRun(Run);
    Run.Countdown = 0;
    FVFXVorlManager::SetExtraTimeScale(1.0f);
    FVFXVorlManager::DestroyBattleActor();
}
