/*
 * Builds the resource, animation, sound and socket names that battle effects ask for, often by
 * cutting a model code out of a unit's mesh or animation set name and putting it into a fixed
 * pattern. The small readers at the top fetch the code, shorten it by a type number and report a
 * missing mesh or set with false; the composers further down chain them and give up when one
 * fails. Apart from the AnimTree10 switch nothing is kept between calls, so a name reflects the
 * pawn as it is when asked.
 */
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"

#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
bool GAnimTree10 = false;

// The text of Name before its first "_"; false without one.
bool _TextBeforeUnderscore(const FString& Name, FString& Out)
{
    // A name that begins with the underscore succeeds with an empty text.
    const int32 Pos = Name.InStr(TEXT("_"));
    if (Pos == INDEX_NONE)
        return false;
    Out = Name.Left(Pos);
    return true;
}

FString _Zeros(const FString& Keep, int32 Count)
{
    // Count must not be negative, since the cast would turn it into a huge length; _KeepAndZero
    // passes 3 to 6.
    return Keep + FString(std::u16string(size_t(Count), u'0'));
}

// The weapon mesh name of a slot, or false.
bool _WeaponMeshName(AActor* Actor, const FVorlPlayParam& Request, int32 Slot, FString& Out)
{
    const USkeletalMeshComponent* Mesh = GetUnitMesh(Actor, Slot, Request);
    if (!Mesh || !Mesh->SkeletalMesh)
        return false;
    Out = Mesh->SkeletalMesh->GetName();
    return true;
}

// A letter chosen by one character of the slot's mesh name; "M" and false
// without a mesh.
template <size_t N>
bool _WeaponLetter(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot, int32 Char,
                   const std::pair<TCHAR, const TCHAR*> (&Map)[N])
{
    FString Name;
    if (!_WeaponMeshName(Actor, Request, Slot, Name))
    {
        Out = TEXT("M");
        return false;
    }
    Out = TEXT("M");
    // The fallback M stays when the name is too short or has no entry in Map, and the answer is
    // still true: it tells that a mesh exists, not that a letter matched.
    if (Name.Len() > Char)
        for (const auto& [From, To] : Map)
            if (Name[Char] == From)
                Out = To;
    return true;
}
} // namespace

namespace
{
// How many characters a type keeps of a six-character model code (the rest
// become zeros); -1 keeps the code as it is.
using FKeepByType = int32[4];
constexpr FKeepByType MeshKeep = {-1, 2, 1, 0};
constexpr FKeepByType MotionKeep = {-1, 1, 0, -1};
constexpr FKeepByType CodeKeep = {-1, 3, 2, -1};

FString _KeepAndZero(const FString& Text, const FKeepByType& Keep, int32 Type)
{
    // Types outside 1 to 3 leave the text alone. For CC1234 and type 1, MeshKeep gives CC0000,
    // MotionKeep C00000 and CodeKeep CC1000.
    const int32 N = Type >= 1 && Type <= 3 ? Keep[Type] : -1;
    return N < 0 ? Text : _Zeros(Text.Left(N), 6 - N);
}
} // namespace

bool GetMeshModelText(const USkeletalMeshComponent* SkelComp, FString& Out, int32 Type)
{
    FString Text;
    if (!SkelComp || !SkelComp->SkeletalMesh ||
        !_TextBeforeUnderscore(SkelComp->SkeletalMesh->GetName(), Text))
        return false;
    Out = _KeepAndZero(Text, MeshKeep, Type);
    return true;
}

bool GetMeshModelText(AActor* Actor, FString& Out, int32 Type)
{
    return GetMeshModelText(GetSkeletalComponent(Actor), Out, Type);
}

bool GetMotionModelText(const USkeletalMeshComponent* SkelComp, FString& Out, int32 Type)
{
    FString Text;
    if (!SkelComp || SkelComp->AnimSets.empty() || !SkelComp->AnimSets[0] ||
        !_TextBeforeUnderscore(SkelComp->AnimSets[0]->GetName(), Text))
        return false;
    Out = _KeepAndZero(Text, MotionKeep, Type);
    return true;
}

bool GetMotionModelText(AActor* Actor, FString& Out, int32 Type)
{
    return GetMotionModelText(GetSkeletalComponent(Actor), Out, Type);
}

bool ShortenModelCode(const FString& Code, FString& Out, int32 Type)
{
    // Type 3 gives a fixed code whatever Code holds. The other types go by CodeKeep, so WA1234
    // becomes WA1000 for type 1 and WA0000 for type 2.
    Out = Type == 3 ? FString(TEXT("W00000")) : _KeepAndZero(Code, CodeKeep, Type);
    return true;
}

bool GetWeaponModelText(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot, int32 Type)
{
    FString Name;
    if (!_WeaponMeshName(Actor, Request, Slot, Name))
        return false;
    // No underscore is needed here: the first six characters are the code.
    return ShortenModelCode(Name.Left(6), Out, Type);
}

bool GetBattleVariantText(int32 N, FString& Out, int32 Type)
{
    Out = Type == 1 ? FString(TEXT("00")) : FString::Printf(TEXT("B%d"), N);
    return true;
}

bool GetBattleVariantText(const AQuorPawnBase* Pawn, FString& Out, int32 Type)
{
    return GetBattleVariantText(Pawn ? Pawn->ModelGroup : 0, Out, Type);
}

bool GetComboMotionText(AQuorPawnBase* Pawn, FString& Out, int32 V)
{
    FString Motion, Variant;
    // V packs two choices: the remainder by 3 shortens the motion code, the quotient selects the
    // variant form. For CC0010 in group 2, V = 1 gives C00000_B2 and V = 4 gives C00000_00.
    if (!Pawn || !GetMotionModelText(Pawn, Motion, V % 3))
        return false;
    GetBattleVariantText(Pawn->ModelGroup, Variant, V / 3);
    Out = Motion + TEXT("_") + Variant;
    return true;
}

bool GetFacingLetter(AActor* Pawn, FString& Out)
{
    const USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Pawn);
    if (!SkelComp || SkelComp->AnimSets.empty() || !SkelComp->AnimSets[0])
        return false;
    const FString Name = SkelComp->AnimSets[0]->GetName();
    // Animation set names from BuildCharaResourceNames end in 00, answered as B, or 01, answered
    // as F. An empty name falls through to false.
    const TCHAR Last = Name.IsEmpty() ? u'\0' : Name[Name.Len() - 1];
    if (Last == u'0')
        Out = TEXT("B");
    else if (Last == u'1')
        Out = TEXT("F");
    else
        return false;
    return true;
}

bool GetWeaponTypeLetter(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot)
{
    static constexpr std::pair<TCHAR, const TCHAR*> Map[] = {{u'A', u"S"}, {u'B', u"K"}, {u'C', u"A"},
                                                             {u'D', u"H"}, {u'E', u"R"}, {u'F', u"T"}};
    // The third character decides, so a mesh named WMB001 gives K.
    return _WeaponLetter(Actor, Request, Out, Slot, 2, Map);
}

bool GetWeaponSizeLetter(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot)
{
    static constexpr std::pair<TCHAR, const TCHAR*> Map[] = {
        {u'L', u"B"}, {u'M', u"R"}, {u'S', u"R"}, {u'X', u"B"}};
    // The second character decides, and four characters fold into two letters: WMB001 gives R, as
    // an S in that place would.
    return _WeaponLetter(Actor, Request, Out, Slot, 1, Map);
}

void BuildCharaResourceNames(const FString& Code, FCharaResourceNames& Out, bool bFirstSet)
{
    const TCHAR* C = *Code;
    Out.SkeletalMesh = FString::Printf(TEXT("%s_00_00.%s_SK_00"), C, C);
    Out.Physics = FString::Printf(TEXT("%s_MOT_0.%s_PH_00"), C, C);
    // Has to come before the test for C, which would otherwise give this code the shared CC0000
    // names. bFirstSet has no effect here.
    if (Code.StartsWith(TEXT("CC0010"), ESearchCase::CaseSensitive))
    {
        Out.AnimSet = TEXT("CC0010_MOT_0.CC0010_AS_00");
        Out.AnimTree = TEXT("CC0010_MOT_0.CC0010_AT_00");
    }
    else if (Code.IsEmpty() || (Code[0] != u'C' && Code[0] != u'c'))
    {
        // The sixth character becomes 0: W01234 uses W01230_MOT_0.W01230_AS_00 for the first set.
        const FString M = Code.Left(5);
        const TCHAR* Set = bFirstSet ? TEXT("00") : TEXT("01");
        Out.AnimSet = FString::Printf(TEXT("%s0_MOT_0.%s0_AS_%s"), *M, *M, Set);
        Out.AnimTree = FString::Printf(TEXT("%s0_MOT_0.%s0_AT_%s"), *M, *M, Set);
    }
    else
    {
        // Two characters are kept, so CC0123 and CC0456 share CC0000_MOT_0. With the switch on,
        // the first set pairs tree 10 with animation set 00.
        const FString M = Code.Left(2);
        const TCHAR* Set = bFirstSet ? TEXT("00") : TEXT("01");
        const TCHAR* Tree = !bFirstSet ? TEXT("01") : GAnimTree10 ? TEXT("10") : TEXT("00");
        Out.AnimSet = FString::Printf(TEXT("%s0000_MOT_0.%s0000_AS_%s"), *M, *M, Set);
        Out.AnimTree = FString::Printf(TEXT("%s0000_MOT_0.%s0000_AT_%s"), *M, *M, Tree);
    }
}

bool GetAnimTree10Switch()
{
    return GAnimTree10;
}

void SetAnimTree10Switch(bool bOn)
{
    GAnimTree10 = bOn;
}

namespace
{
bool _ComposeAnimName(FName& Out, AQuorPawnBase* Pawn, int32 N, bool bMeshText)
{
    FString Model, Facing;
    const bool bModel = bMeshText ? GetMeshModelText(Pawn, Model, 0) : GetMotionModelText(Pawn, Model, 0);
    if (!Pawn || !bModel || !GetFacingLetter(Pawn, Facing))
        return false;
    // Model CC0010, facing B, group 2 and N = 7 give CC0010_B2007.
    Out = FName(FString::Printf(TEXT("%s_%s%d%03d"), *Model, *Facing, Pawn->ModelGroup, N));
    return true;
}
} // namespace

bool ComposeMotionAnimName(FName& Out, AQuorPawnBase* Pawn, int32 N)
{
    return _ComposeAnimName(Out, Pawn, N, false);
}

bool ComposeMeshMotionAnimName(FName& Out, AQuorPawnBase* Pawn, int32 N)
{
    // Differs from ComposeMotionAnimName when a unit uses another model's animation sets: a CC0123
    // mesh on CC0000 sets gives CC0123_B2007 here and CC0000_B2007 there. The facing letter comes
    // from the animation set in both.
    return _ComposeAnimName(Out, Pawn, N, true);
}

FString MakeEmbeddedMaterialName(const FString& Name)
{
    return FString::Printf(TEXT("CHR_emb.%s"), *Name);
}

void GetVoiceCueName(int32 Id, int32 CueNumber, int32 Variant, FString& Out, bool bIdIsUnit)
{
    const int32 Voice = bIdIsUnit ? VorlBattle_GetUnitCharactersLabel(Id) : Id;
    // A row out of range leaves Out as it was, while a -1 in the sheet below empties it.
    if (Voice < 0 || Voice >= VorlSheet_RowCount(TEXT("unit_characters")))
        return;
    const FString Prefix = VorlSheet_ReadString(TEXT("unit_characters"), Voice, TEXT("voice_prefix"));
    const FString Actor = VorlSheet_ReadString(TEXT("unit_characters"), Voice, TEXT("voice_actor"));
    if (Prefix.Compare(TEXT("-1"), ESearchCase::CaseSensitive) == 0 ||
        Actor.Compare(TEXT("-1"), ESearchCase::CaseSensitive) == 0)
    {
        Out = FString();
        return;
    }
    const bool bJapanese = VorlSheet_Read(TEXT("unit_characters"), Voice, TEXT("voice_ja")) != 0 &&
                           appGetLanguage().Equals(TEXT("ja"));
    const TCHAR* Bank = bJapanese ? TEXT("JA") : TEXT("INTER");
    const TCHAR* Cue = bJapanese ? TEXT("jaCue") : TEXT("usCue");
    // With prefix X, actor Y, cue 7 and the JA bank, variant 2 gives XBU_JA.BV_BUY007_2_jaCue; a
    // negative variant drops the _2.
    Out = Variant >= 0
              ? FString::Printf(TEXT("%sBU_%s.BV_BU%s%03d_%1d_%s"), *Prefix, Bank, *Actor, CueNumber, Variant,
                                Cue)
              : FString::Printf(TEXT("%sBU_%s.BV_BU%s%03d_%s"), *Prefix, Bank, *Actor, CueNumber, Cue);
}

bool GetArtsSkillName(AQuorPawnBase* Pawn, int32 SkillNumber, FString& Out, int32 Style)
{
    FString Model;
    if (!Pawn || !GetMeshModelText(Pawn, Model, Style))
        return false;
    const int32 Group = Pawn->ModelGroup;
    // The last digit of SkillNumber is dropped: 57 in group 2 becomes skill 5 and ARTSKILL_205.
    const int32 Skill = SkillNumber / 10;
    Out = FString::Printf(TEXT("ARTSKILL_%d%02d.%s_SKILL_%d%02d"), Group, Skill, *Model, Group, Skill);
    return true;
}

FString GetWeaponSocketName(bool bRight, bool bShield, bool bSecond)
{
    // Both patterns take the same two arguments, giving for example R_Wep or L_Shield2.
    return FString::Printf(bSecond ? TEXT("%c_%s2") : TEXT("%c_%s"), bRight ? 'R' : 'L',
                           bShield ? TEXT("Shield") : TEXT("Wep"));
}

FName MakeUniqueTrackName(const UVFXVorl* Asset, const UVFXTrack* Track, FName BaseName)
{
    auto Taken = [&](FName Name)
    {
        if (Asset)
            for (const UVFXTrack* Other : Asset->Tracks)
                if (Other && Other != Track && Other->m_strName == Name)
                    return true;
        return false;
    };
    if (!Taken(BaseName))
        return BaseName;
    const FString Base = BaseName.ToString();
    // Ends because the asset has finitely many tracks, each blocking one name. With Move and
    // Move_0 taken, the answer for Move is Move_1.
    for (int32 N = 0;; ++N)
    {
        const FName Candidate(FString::Printf(TEXT("%s_%d"), *Base, N));
        if (!Taken(Candidate))
            return Candidate;
    }
}

UVFXVorlComponent* PlayMoveEffect(AActor* Owner, int32 Variant)
{
    FVorlPlayParam Request;
    Request.Caster = Owner;
    return FVFXVorlManager::SpawnVorlByName(FString::Printf(TEXT("EF_QJ_BTL_01.ActMove02%d"), Variant),
                                            Request);
}

int32 GetNameDigit(const FString& Text)
{
    if (Text.Len() < 11)
        return -1;
    // The eleventh character; a 0 there answers -1, just like a text that is too short.
    const TCHAR C = Text[10];
    return C >= u'1' && C <= u'9' ? int32(C - u'0') : -1;
}

bool IsGradeG(const FString& Text)
{
    return !Text.IsEmpty() && (Text[0] == u'G' || Text[0] == u'g');
}
