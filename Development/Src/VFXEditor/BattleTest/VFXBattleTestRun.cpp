/*
 * Turns a battle test record into live engine state: pawns are placed, numbered slots are read and
 * written, and a test battle is queued on the battle effect actor. A run writes the record's rows
 * into the loaded sequence sheet in place and points each play request at its sheet row, so the
 * sheet set must stay loaded while those requests are in use. Standing timelines live in one
 * static list, and a stored pointer is used only after checking that the global effect actor still
 * holds it. Map colour and angle conversions close the list of helpers.
 */
#include "Development/Src/VFXEditor/BattleTest/VFXBattleTestRun.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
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
constexpr const TCHAR* MainSection = TEXT("WxVFXBattleTest");
constexpr int32 StandingVorls = 5;

// Casting const away lets a run write into the loaded sheet itself. The result can be null, so
// callers test it.
uint8* _SequenceRow(int32 Row)
{
    return const_cast<uint8*>(VorlSheet_RowBytes(SequenceSheet, Row, VORLSEQ_RowBytes));
}

// Request flag bits a test action sets and clears.
constexpr uint32 TestActionFlag = 0x4;
constexpr uint32 TestActionClearedFlag = 0x8;

std::array<UVFXVorlComponent*, StandingVorls>& _Standing()
{
    // Starts as five nulls and outlives the panel. The plain pointers keep nothing alive, which is
    // why _IsHeld is asked before one is used.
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
    // Only addresses are compared and Play is not dereferenced, so the question can be put for a
    // component that may be gone.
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
    // The scan only makes sure a digit follows; ToInt then parses the whole text. "fire" and "-"
    // give Fallback.
    return I < Text.Len() && Text[I] >= '0' && Text[I] <= '9' ? Text.ToInt() : Fallback;
}

AActor* _Pawn(const FVorlBattleTestPawns& Pawns, int32 Unit)
{
    return Unit >= 0 && Unit < VORLTEST_Units ? Pawns[size_t(Unit)] : nullptr;
}

// With units 0 and 5, a set bIsActor gives caster 0 and target 5, a clear one the reverse. Either
// comes out null when its unit is out of range or has no pawn.
void _ActorAndTarget(const FVorlBattleTestPrim& P, const FVorlBattleTestPawns& Pawns, AActor*& Caster,
                     AActor*& Target)
{
    Caster = _Pawn(Pawns, P.bIsActor ? P.Unit0 : P.Unit1);
    Target = _Pawn(Pawns, P.bIsActor ? P.Unit1 : P.Unit0);
}
} // namespace

// ---------------------------------------------------------------------------
// Placement

void PlaceBattleTestPawn(AActor* Actor, const FVector& Location, const FRotator& Rotation)
{
    auto* Pawn = Cast<AQuorPawnBase>(Actor);
    if (!Pawn)
        return;
    // The caller's height is dropped; the ground query below works from 0.
    FVector At(Location.X, Location.Y, 0.0f);
    Pawn->SetLocation(At);
    Pawn->SetRotation(Rotation);
    Pawn->SavedLocation = At;
    Pawn->SavedRotation = Rotation;
    Pawn->BaseLocation = At;
    // The ground height (GroundOffset) is where the pawn came to stand from;
    // it is kept, so placing again lands on the same height.
    FVFXVorlManager::GetPawnGroundLocation(Pawn, At);
    // At went to the ground query by reference, so both copies are written again with the height
    // it left there.
    Pawn->SavedLocation = At;
    Pawn->BaseLocation = At;
    RefreshActorComponents(Pawn);
    Pawn->ForceUpdateComponents(GIsGame, true);
}

// ---------------------------------------------------------------------------
// Slots

bool EnsureBattleTestSheets()
{
    // A set that is already loaded is kept, whatever its language.
    if (PlanData_GetSheetSet())
        return true;
    // The editor's language first, then the game's own (its sheets are
    // Japanese).
    FString Error;
    UQuorPlanDataBase* Sheets = PlanData_LoadSheetSet(appGetLanguage(), &Error);
    // When the editor already runs in JA, a second try would only ask for the same set again.
    if (!Sheets && !appGetLanguage().Equals(TEXT("JA"), ESearchCase::IgnoreCase))
        Sheets = PlanData_LoadSheetSet(TEXT("JA"), &Error);
    if (!Sheets)
    {
        GLog->Logf(NAME_Warning, TEXT("Vorl battle test: no battle sheets: %s"), *Error);
        return false;
    }
    // Rooted before it is published, so garbage collection cannot take sheets whose rows are
    // pointed at directly.
    Sheets->AddToRoot();
    PlanData_SetSheetSet(Sheets);
    return true;
}

void InitBattleTestRecord(FVorlBattleTestRecord& R)
{
    R = FVorlBattleTestRecord();
    // 128 is the neutral factor: BattleTestMapColor divides by it, so the base colour comes out
    // unchanged.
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
    // Done after the read, since only then is the slot's material number known.
    FVFXVorlManager::SetPreviewGroundMaterial(GetVorlGroundMaterialName(R.GroundMaterial));
}

bool SaveBattleTestSlot(const FVorlBattleTestRecord& R, const FString& File)
{
    GConfig->SetInt(MainSection, TEXT("m_RegNo"), R.Slot, File);
    WriteVorlBattleTestSettings(R, File);
    // The values set above sit in the config's memory until this writes them out, so only its
    // result tells whether the save worked.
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
    // The preview is already stopped here, and stays stopped if no actor can be made.
    AVFXBattleActor* Actor = FVFXVorlManager::PrepareBattleActor();
    if (!Actor)
        return false;
    Actor->PlayRequests.clear();
    Actor->PlayRequests.shrink_to_fit();
    Actor->ResetSequence(0);

    const int32 SheetRows = VorlSheet_RowCount(SequenceSheet);
    int32 Next = 0;
    // Next moves on even when the sheet lacks the row, so later rows keep their places.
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
        // Rows on, off, on take sheet rows 0 and 1 (action, end), 2 (end only), then 3 and 4.
        if (P.Enabled)
        {
            FVorlPlayParam Request;
            // A name without a leading number keeps the request's default of -1.
            Request.ArtsSkillId = _LeadingNumber(P.Vorl, Request.ArtsSkillId);
            Request.PlayFlags = (Request.PlayFlags | TestActionFlag) & ~TestActionClearedFlag;
            // Choices count from 0 and the request from 1: HitInfo 2 is sent as 3.
            Request.vfxReaction = uint8(P.HitInfo + 1);
            VorlHitMaskOf(P.MultiHit, Request.HitMask);
            _ActorAndTarget(P, Pawns, Request.Caster, Request.Target);
            FillVorlWeaponSizeDefaults(Request.Caster, Request.EquipLengthA, Request.EquipLengthB);
            Request.HitLevel = uint8(R.HitLevel);
            Request.SeqIdx = 0;
            Request.ActionIdx = 0;
            Request.VorlName = P.Package + TEXT(".") + P.Vorl;
            // Without a sheet row the request is still queued, with SequenceCommand left null.
            if (uint8* Row = TakeRow())
            {
                WriteVorlSequenceAction(Row, P);
                SetVorlSequenceWord(Row, VORLSEQ_CriticalB, P.CriticalTrigger);
                SetVorlSequenceWord(Row, VORLSEQ_Message, -1);
                Request.SequenceCommand = reinterpret_cast<int32*>(Row);
            }
            Actor->PlayRequests.push_back(Request);
        }
        if (uint8* End = TakeRow())
            SetVorlSequenceWord(End, VORLSEQ_Kind, -1);
    }
    // Counts requests, not sheet rows: two enabled rows give 2, however many end rows were
    // written.
    Actor->SequenceEntryCount = int32(Actor->PlayRequests.size());

    GVorlEditorHold = 0;
    // The command sequence starts on the requests made here (not rebuilt
    // from the sheet): the battle effect actor plays them in its tick.
    uint32& Flags = Actor->BattleState.Flags;
    Flags &= ~VBATTLE_StartAnswered;
    // Set last, when the requests, their count and the sheet rows are all in place.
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
    // The entry is emptied before its timeline is ended, so no old pointer stays behind, even for
    // one that is no longer held.
    for (UVFXVorlComponent*& Play : _Standing())
        if (UVFXVorlComponent* Old = std::exchange(Play, nullptr); _IsHeld(Old))
            FVFXVorlManager::EndVorl(Old);
}

void RestartBattleTestStandingVorls(const FVorlBattleTestRecord& R, const FVorlBattleTestPawns& Pawns)
{
    // Must come first: the loop below overwrites the entries, and the running timelines could no
    // longer be found.
    EndBattleTestStandingVorls();
    for (int32 I = 0; I < StandingVorls; ++I)
    {
        if (!R.Residents[I].bUse)
            continue;
        FVorlPlayParam Request;
        // Row 0 supplies the pair even when that row is switched off.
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
    // A factor of 64 halves a channel and 256 doubles it; the result is not clamped here.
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
    // Truncation goes toward zero: 1 degree is 182.04 and gives 182, and -1 gives -182.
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
    // The factor is exactly 180 / 32768. 183 units show as 1, while 182 come to 0.9998 and show as
    // 0.
    return appTrunc(float(Units) * 0.0054931640625f);
}
