#include "Development/Src/VFXEditor/BattleTest/VFXBattleTestRun.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr const TCHAR* SequenceSheet = TEXT("t_battle_sequence_list");
constexpr const TCHAR* UnionSheet = TEXT("t_union_battle");
constexpr const TCHAR* MainSection = TEXT("WxVFXBattleTest");
// The t_union_battle row of each side's first union.
constexpr int32 SideUnionRow[2] = {0, 8};
constexpr int32 StandingVorls = 5;

// Byte offsets of the t_battle_sequence_list words a test run writes.
constexpr size_t SEQ_Kind = 0x00;
constexpr size_t SEQ_HitResult = 0x38;
constexpr size_t SEQ_CriticalA = 0x3C;
constexpr size_t SEQ_CriticalB = 0x44;
constexpr size_t SEQ_Delivery = 0x50;
constexpr size_t SEQ_Message = 0x78;
constexpr int32 SEQ_RowBytes = 0x7C;

// The t_union_battle members of a side's first union, by what they take.
const TCHAR* const UnionXMembers[] = {TEXT("center_pos_x"), TEXT("navi_pos_x"), TEXT("pos_x"),
                                      TEXT("orvo_lockup_center_x")};
const TCHAR* const UnionYMembers[] = {TEXT("center_pos_y"), TEXT("navi_pos_y"), TEXT("pos_y"),
                                      TEXT("orvo_lockup_center_y")};
const TCHAR* const UnionAngleMembers[] = {TEXT("navi_angle"), TEXT("angle"), TEXT("orvo_lockup_angle")};

uint8* _SequenceRow(int32 Row)
{
    return const_cast<uint8*>(VorlSheet_RowBytes(SequenceSheet, Row, SEQ_RowBytes));
}

void _Set(uint8* Row, size_t Offset, int32 Value)
{
    appStoreLittle32(Row + Offset, uint32(Value));
}

// A member of row Row of t_union_battle written through the sheet set (as
// named, or under the compiler's "km_" name); nothing without the member.
void _SetUnionMember(int32 Row, const TCHAR* Member, int32 Value)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Sheet = Set ? Set->FindSheet(UnionSheet) : -1;
    if (!Set || !Set->IsValidSheet(Sheet) || Row >= Set->Sheets[size_t(Sheet)].RowCount)
        return;
    int32 Index = Set->FindMember(Sheet, Member);
    if (Index < 0)
        Index = Set->FindMember(Sheet, FString(TEXT("km_")) + Member);
    if (Index >= 0)
        Set->WriteMember(Sheet, PlanData_MakeRowWord(Row, 0), Index, Value);
}

// Request flag bits a test action sets and clears.
constexpr uint32 TestActionFlag = 0x4;
constexpr uint32 TestActionClearedFlag = 0x8;

std::array<UVFXVorlComponent*, StandingVorls>& _Standing()
{
    static std::array<UVFXVorlComponent*, StandingVorls> List{};
    return List;
}

// Whether the global effect actor still holds Play: a standing timeline is
// only followed while its owner keeps it.
bool _IsHeld(UVFXVorlComponent* Play)
{
    auto* Global = GWorld ? Cast<AVFXGlobalActor>(GWorld->FindKeyedActor(VORLKEY_Global)) : nullptr;
    if (!Play || !Global)
        return false;
    const TArray<UActorComponent*>& Held = Global->GetComponents();
    return std::find(Held.begin(), Held.end(), Play) != Held.end();
}

// The number "%d" reads at the start of Text; Fallback when none.
int32 _LeadingNumber(const FString& Text, int32 Fallback)
{
    int32 I = 0;
    while (I < Text.Len() && appIsWhitespace(Text[I]))
        ++I;
    if (I < Text.Len() && (Text[I] == '-' || Text[I] == '+'))
        ++I;
    return I < Text.Len() && Text[I] >= '0' && Text[I] <= '9' ? Text.ToInt() : Fallback;
}

AActor* _Pawn(const FVorlBattleTestPawns& Pawns, int32 Unit)
{
    return Unit >= 0 && Unit < VORLTEST_Units ? Pawns[size_t(Unit)] : nullptr;
}

void _ActorAndTarget(const FVorlBattleTestPrim& P, const FVorlBattleTestPawns& Pawns, AActor*& Caster,
                     AActor*& Target)
{
    Caster = _Pawn(Pawns, P.bIsActor ? P.Unit0 : P.Unit1);
    Target = _Pawn(Pawns, P.bIsActor ? P.Unit1 : P.Unit0);
}

// The caster's weapon sizes left at 0 from the design rows of the items it
// carries (tenths).
void _FillAttachmentSizeDefaults(FVorlPlayParam& Request)
{
    auto* Pawn = Cast<AQuorPawnBase>(Request.Caster);
    if (!Pawn)
        return;
    for (int32 K = 0; K < std::min(int32(Pawn->WeaponSlots.size()), 4); ++K)
    {
        const int32 Row = Pawn->WeaponSlots[size_t(K)].ModelRow;
        const uint8* Bytes = Row >= 0 ? VorlSheet_RowBytes(TEXT("equipment_model"), Row, 24) : nullptr;
        if (!Bytes)
            continue;
        if (Request.EquipLengthA[K] == 0.0f)
            Request.EquipLengthA[K] = float(uint16(appLoadLittle16(Bytes + 20))) * 0.1f;
        if (Request.EquipLengthB[K] == 0.0f)
            Request.EquipLengthB[K] = float(uint16(appLoadLittle16(Bytes + 22))) * 0.1f;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Placement

FVorlBattleTestWorld ComputeWorldTransforms(const FVorlBattleTestRecord& R)
{
    FVorlBattleTestWorld World;
    const FRotationMatrix M(FRotator(0, R.Rotation, 0));
    const FVector Origin(R.X, R.Y, 0.0f);
    const auto Place = [&](float X, float Y)
    { return M.GetAxis(0) * X + M.GetAxis(1) * Y + M.GetAxis(2) * 0.0f + Origin; };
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
        for (const TCHAR* Member : UnionXMembers)
            _SetUnionMember(Row, Member, appTrunc(Out.Centre.X));
        for (const TCHAR* Member : UnionYMembers)
            _SetUnionMember(Row, Member, appTrunc(Out.Centre.Y));
        _SetUnionMember(Row, TEXT("pos_z"), appTrunc(Out.Centre.Z));
        for (const TCHAR* Member : UnionAngleMembers)
            _SetUnionMember(Row, Member, Out.Rotation.Yaw);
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

void PlaceBattleTestPawn(AActor* Actor, const FVector& Location, const FRotator& Rotation)
{
    auto* Pawn = Cast<AQuorPawnBase>(Actor);
    if (!Pawn)
        return;
    FVector At(Location.X, Location.Y, 0.0f);
    Pawn->SetLocation(At);
    Pawn->SetRotation(Rotation);
    Pawn->SavedLocation = At;
    Pawn->SavedRotation = Rotation;
    Pawn->BaseLocation = At;
    // The ground height (GroundOffset) is where the pawn came to stand from;
    // it is kept, so placing again lands on the same height.
    FVFXVorlManager::GetPawnGroundLocation(Pawn, At);
    Pawn->SavedLocation = At;
    Pawn->BaseLocation = At;
    RefreshActorComponents(Pawn);
    Pawn->ForceUpdateComponents(GIsGame, true);
}

// ---------------------------------------------------------------------------
// Slots

void InitBattleTestRecord(FVorlBattleTestRecord& R)
{
    R = FVorlBattleTestRecord();
    for (int32& Factor : R.MapColors)
        Factor = 128;
    R.ActorWeaponNo = 1;
    R.TargetWeaponNo = 1;
    R.GroundMaterial = 0;
    R.Slot = 0;
    R.bFieldCharacter = false;
    R.CasterUnit = 0;
    R.TargetUnit = 5;
}

void LoadBattleTestSlot(FVorlBattleTestRecord& R, const FString& File)
{
    R.HitLevel = 0;
    for (FVorlBattleTestUnit& U : R.Units)
        U.bUse = false;
    for (FVorlBattleTestPrim& P : R.Prims)
        P = FVorlBattleTestPrim();
    ReadVorlBattleTestSettings(R, File);
    FVFXVorlManager::SetPreviewGroundMaterial(GetVorlGroundMaterialName(R.GroundMaterial));
}

bool SaveBattleTestSlot(const FVorlBattleTestRecord& R, const FString& File)
{
    GConfig->SetInt(MainSection, TEXT("m_RegNo"), R.Slot, File);
    WriteVorlBattleTestSettings(R, File);
    if (GConfig->Flush(false, File))
        return true;
    GLog->Logf(NAME_Error, TEXT("The battle test slot %02d could not be written to %s"), R.Slot, *File);
    return false;
}

int32 ReadBattleTestRegNo(int32 Fallback, const FString& File)
{
    int32 Slot = Fallback;
    GConfig->GetInt(MainSection, TEXT("m_RegNo"), Slot, File);
    return Slot >= 0 && Slot < 99 ? Slot : Fallback;
}

// ---------------------------------------------------------------------------
// The run

bool RunBattleTestSequence(const FVorlBattleTestRecord& R, const FVorlBattleTestPawns& Pawns,
                           const std::function<void()>& StopPreview)
{
    if (FVFXVorlManager::GetBattleActor())
        return false;
    if (StopPreview)
        StopPreview();
    AVFXBattleActor* Actor = FVFXVorlManager::PrepareBattleActor();
    if (!Actor)
        return false;
    Actor->PlayRequests.clear();
    Actor->PlayRequests.shrink_to_fit();
    Actor->ResetSequence(0);

    const int32 SheetRows = VorlSheet_RowCount(SequenceSheet);
    int32 Next = 0;
    const auto TakeRow = [&]() -> uint8*
    {
        uint8* Row = _SequenceRow(Next);
        if (!Row)
            GLog->Logf(NAME_Warning, TEXT("Battle test: t_battle_sequence_list has no row %d (%d rows)"), Next,
                       SheetRows);
        ++Next;
        return Row;
    };
    for (const FVorlBattleTestPrim& P : R.Prims)
    {
        if (P.Enabled)
        {
            FVorlPlayParam Request;
            Request.ArtsSkillId = _LeadingNumber(P.Vorl, Request.ArtsSkillId);
            Request.PlayFlags = (Request.PlayFlags | TestActionFlag) & ~TestActionClearedFlag;
            Request.vfxReaction = uint8(P.HitInfo + 1);
            VorlHitMaskOf(P.MultiHit, Request.HitMask);
            _ActorAndTarget(P, Pawns, Request.Caster, Request.Target);
            _FillAttachmentSizeDefaults(Request);
            Request.HitLevel = uint8(R.HitLevel);
            Request.SeqIdx = 0;
            Request.ActionIdx = 0;
            Request.VorlName = P.Package + TEXT(".") + P.Vorl;
            if (uint8* Row = TakeRow())
            {
                _Set(Row, SEQ_Kind, 0);
                _Set(Row, SEQ_CriticalA, P.CriticalTrigger);
                _Set(Row, SEQ_CriticalB, P.CriticalTrigger);
                _Set(Row, SEQ_HitResult, P.HitInfo + 1);
                _Set(Row, SEQ_Message, -1);
                if (int32 Code = 0; VorlDeliveryCodeOf(P.Delivery, Code))
                    _Set(Row, SEQ_Delivery, Code);
                Request.SequenceCommand = reinterpret_cast<int32*>(Row);
            }
            Actor->PlayRequests.push_back(Request);
        }
        if (uint8* End = TakeRow())
            _Set(End, SEQ_Kind, -1);
    }
    Actor->SequenceEntryCount = int32(Actor->PlayRequests.size());

    GVorlEditorHold = 0;
    // The command sequence starts on the requests made here (not rebuilt
    // from the sheet): the battle effect actor plays them in its tick.
    uint32& Flags = Actor->BattleState.Flags;
    Flags &= ~VBATTLE_StartAnswered;
    Flags |= VBATTLE_SequenceRunning | VBATTLE_SkipHostAtEnd;
    return true;
}

bool CanStageBattleTestUnits()
{
    const AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    return !Actor || !Actor->IsCommandSeqRunning();
}

// ---------------------------------------------------------------------------
// Standing timelines

void EndBattleTestStandingVorls()
{
    for (UVFXVorlComponent*& Play : _Standing())
        if (UVFXVorlComponent* Old = std::exchange(Play, nullptr); _IsHeld(Old))
            FVFXVorlManager::EndVorl(Old);
}

void RestartBattleTestStandingVorls(const FVorlBattleTestRecord& R, const FVorlBattleTestPawns& Pawns)
{
    EndBattleTestStandingVorls();
    for (int32 I = 0; I < StandingVorls; ++I)
    {
        if (!R.Residents[I].bUse)
            continue;
        FVorlPlayParam Request;
        _ActorAndTarget(R.Prims[0], Pawns, Request.Caster, Request.Target);
        _Standing()[size_t(I)] = FVFXVorlManager::SpawnVorlByName(R.Residents[I].Name, Request);
    }
}

UVFXVorlComponent* GetBattleTestStandingVorl(int32 I)
{
    UVFXVorlComponent* Play = I >= 0 && I < StandingVorls ? _Standing()[size_t(I)] : nullptr;
    return _IsHeld(Play) ? Play : nullptr;
}

// ---------------------------------------------------------------------------
// Map colour

FLinearColor BattleTestMapColor(const int32 (&Factors)[3], const FLinearColor& Base)
{
    return FLinearColor(float(Factors[0]) * Base.R / 128.0f, float(Factors[1]) * Base.G / 128.0f,
                        float(Factors[2]) * Base.B / 128.0f, Base.A);
}

void ApplyBattleTestMapColor(const int32 (&Factors)[3], const FLinearColor& Base)
{
    if (CVFXAbstractClass* Manager = GetVFXHook())
    {
        const FLinearColor C = BattleTestMapColor(Factors, Base);
        Manager->SetMapColour(C.R, C.G, C.B, C.A);
    }
}

FLinearColor GetBattleTestMapColor()
{
    const CVFXAbstractClass* Manager = GetVFXHook();
    return Manager ? Manager->MapColour : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// Angles

int32 BattleTestDegreesToUnits(double Degrees)
{
    const double Units = std::trunc(Degrees * 32768.0 * (1.0 / 180.0));
    // Outside the int32 range (and NaN) the value x86 gives: INT32_MIN.
    return Units > -2147483649.0 && Units < 2147483648.0 ? int32(Units) : INT32_MIN;
}

int32 BattleTestWholeDegreesToUnits(int32 Degrees)
{
    return appTrunc(float(Degrees) * 32768.0f * (1.0f / 180.0f));
}

int32 BattleTestUnitsToDegrees(int32 Units)
{
    return appTrunc(float(Units) * 0.0054931640625f);
}
