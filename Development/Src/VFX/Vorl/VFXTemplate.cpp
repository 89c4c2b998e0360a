/*
 * Turns a track's resource template into an object by trying a series of names until one loads.
 * ResolveTrackResource owns the counters and drives the loop: it expands the template, hands the
 * name to the loader and, on a miss, lets _AdvanceCounter move one counter on before expanding
 * again. _TokenValue links the two by marking the counters whose tokens it met, so a counter
 * without a token in the template costs no tries. The play request changes when a timeline is
 * found through the hit token.
 */
#include "Development/Src/VFX/Vorl/VFXTemplate.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

namespace
{
// What the ground trace sees (level, movers, geometry, terrain) and its material.
constexpr uint32 GroundTraceFlags = 26758;

// How far each counter may advance.
constexpr int32 CounterLimits[VTC_Count] = {2, 3, 3, 3, 3, 3, 3, 1, 5};

// A token whose text depends on a counter. Three places must agree for it: a value in
// EVorlTemplateCounter, a limit at that same index in CounterLimits, and a row in the table below.
struct FCountingToken
{
    const TCHAR* Name;
    EVorlTemplateCounter Counter;
    int32 Slot; // weapon slot of the slot tokens, -1 otherwise
};
constexpr FCountingToken CountingTokens[] = {
    {u"mot", VTC_Mot, -1}, {u"chr", VTC_Chr, -1}, {u"wep", VTC_Wep, -1},
    {u"wr1", VTC_Wr1, 1},  {u"wl1", VTC_Wl1, 0},  {u"wr2", VTC_Wr2, 3},
    {u"wl2", VTC_Wl2, 2},  {u"btl", VTC_Btl, -1}, {u"chb", VTC_Chb, -1},
};

// A token tied to a weapon slot but to no counter, so a failed lookup does not move it to another
// text.
struct FSlotToken
{
    const TCHAR* Name;
    int32 Slot;
};
constexpr FSlotToken WeaponTypeTokens[] = {
    {u"se_wt_wl1", 0}, {u"se_wt_wr1", 1}, {u"se_wt_wl2", 2}, {u"se_wt_wr2", 3}};
constexpr FSlotToken WeaponSizeTokens[] = {
    {u"se_ws_wl1", 0}, {u"se_ws_wr1", 1}, {u"se_ws_wl2", 2}, {u"se_ws_wr2", 3}};
constexpr FSlotToken WeaponIdTokens[] = {{u"gekwr1", 1}, {u"gekwl1", 0}, {u"gekwr2", 3}, {u"gekwl2", 2}};

// "has": the word of the command's action kind.
FString _ActionKindWord(const FVorlPlayParam& Request)
{
    // A request without a command takes -1 and so ends at NORM, as does a kind not listed.
    switch (Request.SequenceCommand ? Request.SequenceCommand[0] : -1)
    {
        case 9:
            return TEXT("SPD1");
        case 10:
            return TEXT("SPD2");
        case 11:
            return TEXT("PWR1");
        case 12:
            return TEXT("PWR2");
        default:
            return TEXT("NORM");
    }
}

// The value of one token; builders that fail leave the token's own text.
FString _TokenValue(const FString& Token, FVorlTemplateCounters& Counters, AActor* Unit,
                    FVorlPlayParam& Request, const FVector& Location)
{
    FString Value = Token;
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Unit);
    for (const FCountingToken& T : CountingTokens)
    {
        if (!Token.Equals(T.Name))
            continue;
        const int32 Type = Counters.Counter[T.Counter];
        // Marked whether or not the builder then writes a text, because _AdvanceCounter must still
        // be able to move this counter to its next value.
        Counters.bOccurred[T.Counter] = true;
        switch (T.Counter)
        {
            case VTC_Mot:
                GetMotionModelText(GetSkeletalComponent(Unit), Value, Type);
                break;
            case VTC_Chr:
                GetMeshModelText(GetSkeletalComponent(Unit), Value, Type);
                break;
            case VTC_Wep:
            {
                const int32 Slot =
                    !FVFXVorlManager::IsInGame() || (Request.PlayFlags & VORLPLAY_OwnMeshIsWeapon)
                        ? 1
                        : int32(Request.CasterEquipSlot);
                GetWeaponModelText(Unit, Request, Value, Slot, Type);
                break;
            }
            case VTC_Btl:
                if (Pawn)
                    GetBattleVariantText(Pawn->ModelGroup, Value, Type);
                break;
            case VTC_Chb:
                GetComboMotionText(Pawn, Value, Type);
                break;
            default:
                GetWeaponModelText(Unit, Request, Value, T.Slot, Type);
                break;
        }
        return Value;
    }
    // In these loops the comma runs the builder first, so the Value returned already holds what it
    // wrote.
    for (const FSlotToken& T : WeaponTypeTokens)
        if (Token.Equals(T.Name))
            return GetWeaponTypeLetter(Unit, Request, Value, T.Slot), Value;
    for (const FSlotToken& T : WeaponSizeTokens)
        if (Token.Equals(T.Name))
            return GetWeaponSizeLetter(Unit, Request, Value, T.Slot), Value;
    for (const FSlotToken& T : WeaponIdTokens)
        if (Token.Equals(T.Name))
        {
            // A slot the pawn lacks leaves the token's text: gekwr2 asks for slot 3, so a pawn
            // with two slots yields "gekwr2".
            if (Pawn && T.Slot < int32(Pawn->WeaponSlots.size()))
                Value = FString::FromInt(Pawn->WeaponSlots[size_t(T.Slot)].WeaponId);
            return Value;
        }
    if (Token.Equals(TEXT("py")))
        return Pawn ? FString(Pawn->UnitIndex >= 40 ? TEXT("EM") : TEXT("PY")) : Value;
    if (Token.Equals(TEXT("map")))
        return GetVorlGroundName(Location).ToString();
    if (Token.Equals(TEXT("hit")))
    {
        Counters.bHitExpanded = true;
        // The counter picks one bit of the mask and wraps after 32. With HitMask 5 (binary 101),
        // counters 0, 1 and 2 give HIT, MIS and HIT, and counter 32 reads bit 0 again.
        const bool bHit = (Request.HitMask >> (Request.TemplateHitCounter % 32u)) & 1u;
        return bHit ? TEXT("HIT") : TEXT("MIS");
    }
    if (Token.Equals(TEXT("efx")))
    {
        const int32 Row = Pawn ? Pawn->CharacterId : -1;
        // CharacterId serves as the row number, so it is checked against the sheet first; without
        // a pawn the row is -1 and the text stays "efx".
        if (Row < 0 || Row >= VorlSheet_RowCount(TEXT("unit_characters")))
            return Value;
        return FString::FromInt(VorlSheet_Read(TEXT("unit_characters"), Row, TEXT("effect_number")));
    }
    if (Token.Equals(TEXT("has")))
        return _ActionKindWord(Request);
    return Value;
}

// Moves on the first counter that occurred and is below its limit.
bool _AdvanceCounter(FVorlTemplateCounters& Counters)
{
    // Earlier counters stay at their limit while later ones move, so the tries add up instead of
    // multiplying. A template with mot (limit 2) and wep (limit 3) runs through (0,0), (1,0),
    // (2,0), (2,1), (2,2), (2,3): six names, then false.
    for (int32 C = 0; C < VTC_Count; ++C)
    {
        if (Counters.bOccurred[C] && Counters.Counter[C] < CounterLimits[C])
        {
            ++Counters.Counter[C];
            return true;
        }
    }
    return false;
}

UClass* _KindClass(EVorlResourceKind Kind)
{
    switch (Kind)
    {
        case EVorlResourceKind::Vorl:
            return UVFXVorl::StaticClass();
        case EVorlResourceKind::ParticleSystem:
            return UParticleSystem::StaticClass();
        case EVorlResourceKind::SoundCue:
            return USoundCue::StaticClass();
        case EVorlResourceKind::SkeletalMesh:
            return USkeletalMesh::StaticClass();
    }
    return nullptr;
}
} // namespace

FString ExpandResourceTemplate(const FString& Template, FVorlTemplateCounters& Counters, AActor* Unit,
                               FVorlPlayParam& Request, const FVector& Location)
{
    if (Template.InStr(TEXT("@")) == INDEX_NONE)
        return Template;
    FString Result;
    FString Rest = Template;
    for (;;)
    {
        // Rest holds at least one "@" here, by the test above the loop or the one at its end, so
        // Open is valid. For "fx_@chr@_a", Open is 3, After is "chr@_a", Close is 3 and Rest
        // becomes "_a".
        const int32 Open = Rest.InStr(TEXT("@"));
        const FString After = Rest.Mid(Open + 1);
        const int32 Close = After.InStr(TEXT("@"));
        if (Close == INDEX_NONE)
            return FString();
        Result += Rest.Left(Open);
        Result += _TokenValue(After.Left(Close), Counters, Unit, Request, Location);
        Rest = After.Mid(Close + 1);
        if (Rest.InStr(TEXT("@")) == INDEX_NONE)
            break;
    }
    return Result + Rest;
}

UObject* LoadVorlResource(EVorlResourceKind Kind, const FString& Name, bool bNoLoad)
{
    return FindOrLoadResidentObject(_KindClass(Kind), Name, 0, bNoLoad);
}

UObject* ResolveTrackResource(FString& OutName, EVorlResourceKind Kind, AActor* Unit, FVorlPlayParam& Request,
                              const FString& Template, const FVector& Location,
                              const FVorlResourceLoader& Loader)
{
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        // In the game the first pass runs through all fallbacks among loaded objects, so a common
        // resource already in memory wins over a more specific one that would need loading.
        // Outside the game both passes may load.
        const bool bNoLoad = Pass == 0 && FVFXVorlManager::IsInGame();
        FVorlTemplateCounters Counters;
        do
        {
            // Cleared before each expansion so that the flag speaks for the name just tried. The
            // other counters live on through the pass and start at 0 again in the next.
            Counters.bHitExpanded = false;
            OutName = ExpandResourceTemplate(Template, Counters, Unit, Request, Location);
            if (UObject* Found = Loader(Kind, OutName, bNoLoad))
            {
                // Moving on after a find keeps the same hit bit for all tries of one resolution.
                // Other resource kinds read the bit without using it up.
                if (Kind == EVorlResourceKind::Vorl && Counters.bHitExpanded)
                    ++Request.TemplateHitCounter;
                return Found;
            }
        } while (_AdvanceCounter(Counters));
    }
    OutName = FString();
    return nullptr;
}

FName GetGroundMaterialName(const FVector& Location)
{
    if (!GWorld)
        return NAME_None;
    FCheckResult Hit;
    const FVector Start = Location + FVector(0.0f, 0.0f, 200.0f);
    const FVector End = Location - FVector(0.0f, 0.0f, 200.0f);
    // The line check answers true when the line is clear, so that case has no ground to name. The
    // trace covers 200 units above and below Location.
    if (GWorld->SingleLineCheck(Hit, nullptr, End, Start, GroundTraceFlags) || !Hit.PhysMaterial)
        return NAME_None;
    const auto* Property =
        Cast<UQuorPhysicalMaterialProperty>(Hit.PhysMaterial->GetPhysicalMaterialProperty());
    return Property ? Property->MaterialName : NAME_None;
}

FName GetVorlGroundName(const FVector& Location)
{
    if (GIsEditor && !GIsGame)
        return FVFXVorlManager::GetPreviewGroundMaterial();
    return GetGroundMaterialName(Location);
}
