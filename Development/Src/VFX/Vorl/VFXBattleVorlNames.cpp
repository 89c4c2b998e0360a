/*
 * Turns an action row into the name of its battle timeline, and requests and releases the data a
 * sequence entry plays from. BuildBattleVorlName collects the parts from the sheet and the pawn,
 * and FormatBattleVorlName picks a form by the prefix's kind and prints it. RequestEntryResources
 * and ReleaseEntryResources are a pair tied by VORLPLAY_ResidentRequested: the first sets the
 * flag, and the second does nothing without it. Releases work on the request list shared through
 * GetVFXResidentState().
 */
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

// An empty prefix has neither length 1 nor 6, so it falls to kind 0, the weapon form. Kind -1
// reaches the formatter's default case, which builds no name.
int32 GetBattleVorlNameKind(const FString& Prefix)
{
    if (Prefix.Len() == 1)
    {
        switch (Prefix[0])
        {
            case u'B':
                return 0;
            case u'M':
                return 1;
            case u'I':
                return 2;
            default:
                return -1;
        }
    }
    if (Prefix.Len() == 6)
        return Prefix[0] == u'E' ? 3 : 4;
    return 0;
}

// True for a body mesh whose name starts with "CC0010" while the weapon type is 2. A null pawn or
// a pawn without a mesh answers false.
bool UsesSecondTurnVariant(const AQuorPawnBase* Pawn)
{
    const USkeletalMeshComponent* Body = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!Body || !Body->SkeletalMesh)
        return false;
    return Body->SkeletalMesh->GetName().Left(6).Equals(TEXT("CC0010")) && Pawn->WeaponType == 2;
}

// The play letter L is 'I' for idle and 'C' otherwise. In shared packages it ends the object name;
// in a timeline's own package it mostly ends the package name. OutName stays untouched when no
// form fits.
int32 FormatBattleVorlName(bool bIdle, const FBattleVorlNameParts& Parts, FString& OutName)
{
    const int32 L = bIdle ? int32(u'I') : int32(u'C');
    const int32 A = Parts.Motion;
    const int32 V = Parts.Variant;
    const int32 W = Parts.Weapon;
    const TCHAR* S = *Parts.Suffix;
    const TCHAR* P = *Parts.Prefix;
    switch (GetBattleVorlNameKind(Parts.Prefix))
    {
        case 0:
            // With weapon 3, suffix "a" and a non-idle play, motion 5 gives "B3_000_3000T.05aC"
            // and 0, while motion 62 gives "B3_000_362aC.62a" and 1.
            if (A < 50)
            {
                OutName = FString::Printf(TEXT("B%01d_000_%01d000T.%02d%s%c"), W, W, A, S, L);
                return 0;
            }
            OutName = FString::Printf(TEXT("B%01d_000_%01d%02d%s%c.%02d%s"), W, W, A, S, L, A, S);
            return 1;
        case 1:
            OutName = FString::Printf(TEXT("M%01d_000_X%02d%s%c.%02d%s"), V, A, S, L, A, S);
            return 1;
        case 2:
            OutName = FString::Printf(TEXT("I%01d_000_X%02d%s%c.%02d%s"), V, A, S, L, A, S);
            return 1;
        case 3:
            OutName = FString::Printf(TEXT("%s_X%02d%s%c.%02d%s"), P, A, S, L, A, S);
            return 1;
        case 4:
            // With prefix "AB1234", motion 60 and suffix "a", variant 2 gives "AB1234_260ac.60a";
            // variant -1 with weapon 3 in an idle play gives "AB1234_360aI.60a".
            if (A > 49)
            {
                // The variant form ends its package in a lower-case 'c' whatever the play.
                OutName = V >= 0 && V <= 127
                              ? FString::Printf(TEXT("%s_%01d%02d%sc.%02d%s"), P, V, A, S, A, S)
                              : FString::Printf(TEXT("%s_%01d%02d%s%c.%02d%s"), P, W, A, S, L, A, S);
                return 1;
            }
            OutName = FString::Printf(
                Parts.bSecondTurn ? TEXT("%s_2000T.%02d%s%c") : TEXT("%s_1000T.%02d%s%c"), P, A, S, L);
            return 0;
        default:
            return 0;
    }
}

int32 BuildBattleVorlName(bool bIdle, AQuorPawnBase* Pawn, int32 Action, FString& OutName)
{
    constexpr const TCHAR* Sheet = u"battle_action_data";
    if (Action < 0 || Action >= VorlSheet_RowCount(Sheet))
        return 0;
    FBattleVorlNameParts Parts;
    // Passing through uint16 keeps the motion from being negative: a cell of -1 becomes 65535 and
    // so counts as above 49.
    Parts.Motion = int32(uint16(VorlSheet_Read(Sheet, Action, u"motion")));
    Parts.Suffix = VorlSheet_ReadString(Sheet, Action, u"vorl_suffix");
    Parts.Prefix = VorlSheet_ReadString(Sheet, Action, u"vorl_prefix");
    Parts.Variant = VorlSheet_Read(Sheet, Action, u"vorl_variant");
    Parts.Weapon = Pawn ? Pawn->WeaponType : 0;
    // In the game a non-idle action may bring its own motion id, which then takes the place of the
    // pawn's weapon type in the name. A negative id leaves the weapon type.
    if (FVFXVorlManager::IsInGame() && !bIdle)
    {
        const int32 MotionId = VorlBattle_GetActionMotionId(Action);
        if (MotionId >= 0)
            Parts.Weapon = MotionId;
    }
    Parts.bSecondTurn = UsesSecondTurnVariant(Pawn);
    return FormatBattleVorlName(bIdle, Parts, OutName);
}

int32 RequestEntryResources(FVorlPlayParam& Entry, float& LoadWait)
{
    // The same variable goes through all the requests, so the entry keeps what the last one, the
    // timeline's, leaves in it.
    int32 Serial = -2;
    if (Entry.PlayFlags & VORLPLAY_UsesArtsSkillAnims)
    {
        for (int32 Style = 0; Style < 3; ++Style)
        {
            FString Name;
            if (GetArtsSkillName(Cast<AQuorPawnBase>(Entry.Caster), Entry.ArtsSkillId, Name, Style))
                RequestResidentData(&Serial, UAnimSet::StaticClass(), Name, -1, -1);
        }
    }
    RequestResidentData(&Serial, nullptr, Entry.VorlName, -1, -1);
    Entry.PlayFlags |= VORLPLAY_ResidentRequested;
    Entry.ResidentRequestSerial = Serial;
    LoadWait = 0.0f;
    return 1;
}

// The animation set names are not stored but built again, so Caster, ArtsSkillId and the flags
// must still be what they were at the request.
void ReleaseEntryResources(FVorlPlayParam& Entry)
{
    if (!(Entry.PlayFlags & VORLPLAY_ResidentRequested))
        return;
    if (Entry.PlayFlags & VORLPLAY_UsesArtsSkillAnims)
    {
        for (int32 Style = 0; Style < 3; ++Style)
        {
            FString Name;
            if (!GetArtsSkillName(Cast<AQuorPawnBase>(Entry.Caster), Entry.ArtsSkillId, Name, Style))
                continue;
            // Looked up by name so that the set itself is unmarked even where no kept request
            // points at it.
            UObject* Set = StaticFindObject(UAnimSet::StaticClass(), nullptr, Name);
            ReleaseResidentByName(Name);
            UnmarkResidentObject(Set);
        }
    }
    ReleaseResidentByName(Entry.VorlName);
}

// Duplicates go too, as the whole list is walked.
void ReleaseResidentByName(const FString& Name)
{
    TArray<FResidentRequest>& Requests = GetVFXResidentState().Requests;
    for (size_t I = 0; I < Requests.size();)
    {
        if (!ResidentEntryMatches(Requests[I], Name))
        {
            ++I;
            continue;
        }
        UnmarkResidentObject(Requests[I].Object);
        RemoveResidentEntryAt(int32(I));
    }
}

UAnimSet* FindAnimSetByName(const FString& Name)
{
    return Cast<UAnimSet>(FindOrLoadResidentObject(UAnimSet::StaticClass(), Name, 0, true));
}
