/*
 * Paces one attack step by the key times stored in animation clips. OnInstanceStart resolves the
 * clips and follow-up timelines for the request's reaction kind; UpdateInstance then takes
 * DirectorTime through a first window, the reaction, a second window with a guard stage, an
 * optional counter and an end wait. _EndStep holds on for a running trigger and outstanding hits,
 * then marks the hit root, which stops the directors sharing it, and hands the step back to the
 * battle effect actor. With per-unit damage, OnUnitTouched starts the damage timelines instead.
 * OnInstanceStop ends what was started and deletes the pawns in OwnedUnits.
 */
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_STRUCT(FVFXDirectorReaction)
IMPLEMENT_STRUCT(FVFXDirectorEntry)
IMPLEMENT_CLASS(UVFXTrackDirector)
IMPLEMENT_CLASS(UVFXTrackInstanceDirector)

int32 GCT1WindowOpen = 0;
// Like its first-window twin, 1 from the opening of the window to its close. Both are single
// globals shared by the directors, and idle plays leave them alone.
int32 GCT2WindowOpen = 0;

namespace
{
// Words of the sequence-list row the director reads.
constexpr int32 RowWord_If1Result = 14;
// Bit 0 of this word decides, at the close of the second window, whether the counter succeeded.
constexpr int32 RowWord_If2Result = 15;
// Nonzero turns on the second window and the guard stage; with zero the guard stage counts as done
// as soon as the reaction has started.
constexpr int32 RowWord_CTDefence = 17;
constexpr int32 RowWord_Message = 30; // the sequence message of the step, -1 none

// Battle effect actor state bits.
constexpr uint32 VBATTLE_EndWithoutWaiting = 0x4;
// Read in the editor only, where it keeps a director instance from reporting itself finished.
constexpr uint32 VBATTLE_PreviewHold = 0x40;

constexpr int32 ArtsSkillVariants = 3;

const FName& _ReportCategory()
{
    static const FName Category(TEXT("VorlDirector"));
    return Category;
}

// The names the debug reports give the looked-up sequences.
enum EReportField : int32
{
    // The values index ReportFieldNames and select the bits in ReportedMissing, so the order here
    // and in that table must stay the same.
    Report_Anim,
    Report_Guard,
    Report_SelfAttack,
    Report_NextAttack,
};
constexpr const TCHAR* ReportFieldNames[] = {TEXT("m_strAnimSeqName"), TEXT("m_strGAnimSeqName"),
                                             TEXT("m_SelfAttackStrGAnimSeqName"),
                                             TEXT("m_NextAttackStrGAnimSeqName")};

// A sequence or its key times missing: a timeline debug report, once per
// instance and case (the look-up is retried every frame).
void _Report(UVFXTrackInstanceDirector* Inst, EReportField Field, const FName& Sequence, bool bNoExtraData)
{
    // Two bits per field: the even one for a missing sequence, the odd one for missing extra data.
    // Report_SelfAttack is 2, so without extra data it uses bit 2 * 2 + 1 = 5, mask 0x20.
    const uint32 Bit = 1u << (Field * 2 + (bNoExtraData ? 1 : 0));
    if (Inst->ReportedMissing & Bit)
        return;
    Inst->ReportedMissing |= Bit;
    const UVFXVorl* Asset = Inst->Owner ? Inst->Owner->GetAsset() : nullptr;
    const FString VorlName = Asset ? Asset->GetName() : FString(TEXT("None"));
    debugf(_ReportCategory(),
           bNoExtraData ? TEXT("Vorl=%s TrackDirector %s=%s で m_ExtraData が設定されていない")
                        : TEXT("Vorl=%s TrackDirector %s=%s が見つからない"),
           *VorlName, ReportFieldNames[Field], *Sequence.ToString());
}

bool _IsGame()
{
    // True in the game and also in an editor session that is running the game; false in a plain
    // editor preview, where the battle links are not called.
    return !GIsEditor || GIsGame;
}

int32 _RowWord(const FVorlPlayParam& Request, int32 Word, int32 Default = 0)
{
    // A request without a command row yields the default, so callers can read words without
    // testing for the row first.
    return Request.SequenceCommand ? Request.SequenceCommand[Word] : Default;
}

bool _IsIdlePlay(const FVorlPlayParam& Request)
{
    return (Request.PlayFlags & VORLPLAY_NotSequenceStep) != 0;
}

AQuorPawnBase* _Unit(const UVFXVorlComponent* Play, int32 Which)
{
    return Cast<AQuorPawnBase>(Play->GetUnit(Which));
}

int32 _UnitIndex(const AQuorPawnBase* Pawn)
{
    return Pawn ? Pawn->UnitIndex : -1;
}

// Frames of a window boundary as the battle logic takes them.
int32 _WindowFrames(float Offset)
{
    // Rounds to the nearest frame at 30 per second, halves upward. An offset 0.5 s past the lead
    // gives floor(15.5) = 15; one that lies 0.1 s short of the lead gives floor(-2.5) = -3, so the
    // result can be negative.
    return int32(std::floor((Offset - VorlDirectorWindowLead) * 30.0f + 0.5f));
}

template <class T> void _AddUnique(TArray<T*>& List, T* Item)
{
    if (Item && std::find(List.begin(), List.end(), Item) == List.end())
        List.push_back(Item);
}

void _SetMark(AActor* Pawn, bool bOn)
{
    if (!Pawn)
        return;
    Pawn->ActorFlags = bOn ? (Pawn->ActorFlags | ACTORBATTLE_Held) : (Pawn->ActorFlags & ~ACTORBATTLE_Held);
}

void _MarkUnits(const UVFXVorlComponent* Play)
{
    _SetMark(Play->GetUnit(0), true);
    _SetMark(Play->GetUnit(1), true);
}

// A state's animation name resolved against its unit's mesh: a none name is
// derived from the number; the animation set holding it joins the play's sets.
void _ResolveAnimName(UVFXVorlComponent* Play, FName& Name, uint8 Actor, int32 Number)
{
    AQuorPawnBase* Pawn = _Unit(Play, Actor);
    if (!Pawn)
        return;
    // A name already set wins over the number; the number is used only to fill in a none name,
    // which is rewritten in place for the caller.
    if (Name == NAME_None && !ComposeMotionAnimName(Name, Pawn, Number))
        return;
    UAnimSet* Set = nullptr;
    UAnimSequence* Sequence = nullptr;
    if (FindAnimInSkeletalComponent(GetSkeletalComponent(Pawn), Name, Set, Sequence))
        _AddUnique(Play->AnimSets, Set);
}

// The key time of a sequence's timeline data; false when the sequence has
// none or the index lies outside its key times.
bool _KeyTime(const UAnimSequence* Sequence, int32 Index, float& Out)
{
    // On failure Out keeps the caller's value. UpdateInstance relies on this for the attack clip:
    // its wait starts at 0 and then consists of the offset alone.
    const UVFXVorlAnimSequenceExtraData* Extra = FindVorlAnimExtraData(Sequence);
    if (!Extra || Index < 0 || Index >= int32(Extra->KeyTimes.size()))
        return false;
    Out = Extra->KeyTimes[size_t(Index)];
    return true;
}

UAnimSet* _FindArtsSkillSet(AQuorPawnBase* Caster, int32 SkillId, int32 Variant, bool bFindOnly)
{
    FString Name;
    if (!GetArtsSkillName(Caster, SkillId, Name, Variant))
        return nullptr;
    return FindOrLoadResident<UAnimSet>(Name, 0, bFindOnly);
}

void _AddArtsSkillSets(UVFXVorlComponent* Play)
{
    AQuorPawnBase* Caster = _Unit(Play, 0);
    if (!Caster)
        return;
    const int32 SkillId = Play->GetPlayParam().ArtsSkillId;
    // The first pass asks for the three variants with find-only set, the second without it, so a
    // set found by the first pass is preferred to one that needs the second. The first hit ends
    // both loops, so at most one variant is added by a call.
    for (bool bFindOnly : {true, false})
        for (int32 Variant = 0; Variant < ArtsSkillVariants; ++Variant)
            if (UAnimSet* Set = _FindArtsSkillSet(Caster, SkillId, Variant, bFindOnly))
            {
                _AddUnique(Play->AnimSets, Set);
                // The mesh gets the set as well as the play. _RemoveArtsSkillSets takes it off the
                // mesh again when the director stops in the game.
                if (USkeletalMeshComponent* Mesh = GetSkeletalComponent(Caster))
                    _AddUnique(Mesh->AnimSets, Set);
                return;
            }
}

void _RemoveArtsSkillSets(UVFXVorlComponent* Play)
{
    AQuorPawnBase* Caster = _Unit(Play, 0);
    USkeletalMeshComponent* Mesh = Caster ? GetSkeletalComponent(Caster) : nullptr;
    if (!Mesh)
        return;
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    // Which variant was added is not recorded, so the three are tried in turn, with find-only set
    // so that nothing is loaded just to be removed. A set that the global actor reports in use on
    // this mesh by another timeline stays.
    for (int32 Variant = 0; Variant < ArtsSkillVariants; ++Variant)
    {
        UAnimSet* Set = _FindArtsSkillSet(Caster, Play->GetPlayParam().ArtsSkillId, Variant, true);
        if (Set && !(Global && Global->IsMeshInOtherVorl(Play, Mesh, Set)))
            std::erase(Mesh->AnimSets, Set);
    }
}

// A reaction or counter timeline from its block: the asset, else the
// template resolved for unit A or B (at Location, else at that unit).
UVFXVorl* _BlockVorl(UVFXVorl* Asset, const FString& Template, uint32 Flags, FVorlPlayParam& Request,
                     const FVector* Location = nullptr)
{
    // A directly assigned asset wins over the template; with neither, the result is null and the
    // caller starts nothing. Bit 0 of the flags picks the target, otherwise the caster.
    if (Asset || Template.IsEmpty())
        return Asset;
    AActor* Unit = (Flags & 1) ? Request.Target : Request.Caster;
    FString Resolved;
    const FVector At = Location ? *Location : Unit ? Unit->Location : FVector();
    return Cast<UVFXVorl>(
        ResolveTrackResource(Resolved, EVorlResourceKind::Vorl, Unit, Request, Template, At));
}

// A started reaction, counter or damage timeline handed to the battle effect
// actor: its companion and started timelines, or an idle play's second slot.
void _RegisterWithBattleActor(const FVorlPlayParam& Request, UVFXVorlComponent* Play)
{
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    if (!Actor || !Play)
        return;
    // The request passed in is the parent's, not the started timeline's, because it tells whether
    // the parent is a sequence step or an idle play. For a step, the timeline started last becomes
    // the companion while earlier ones remain in CurrentVorls.
    if (!_IsIdlePlay(Request))
    {
        Actor->Companion = Play;
        Actor->CurrentVorls.push_back(Play);
        return;
    }
    // For an idle play SeqIdx is the slot number, and a negative one has no slot. The list grows
    // on demand: SeqIdx 3 with two slots present resizes it to four and fills the last.
    if (Request.SeqIdx < 0)
        return;
    // The idle slot's second timeline, which the actor's idle step waits for and ends.
    if (Actor->IdleSlots.size() <= size_t(Request.SeqIdx))
        Actor->IdleSlots.resize(size_t(Request.SeqIdx) + 1);
    Actor->IdleSlots[size_t(Request.SeqIdx)].Second = Play;
}

UVFXVorlComponent* _StartChild(UVFXVorl* Asset, const FVorlPlayParam& Request, UVFXVorlComponent* Parent,
                               TArray<UVFXVorlComponent*>& List)
{
    UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlComponent(Asset, Request, Parent);
    if (!Play)
        return nullptr;
    // The list belongs to a director state. Being in it gets the timeline ended in OnInstanceStop,
    // waited for in IsFinished and reported in AddReferencedObjects.
    List.push_back(Play);
    _RegisterWithBattleActor(Parent->GetPlayParam(), Play);
    return Play;
}

int32 _QueuedRequestCount(const AVFXBattleActor* Actor)
{
    return Actor ? int32(Actor->PlayRequests.size()) : 0;
}

int32 _TriggerResult(const AVFXBattleActor* Actor)
{
    return Actor ? Actor->CriticalTrigger.Result : VTRIGGER_Miss;
}

// Whether the next step belongs to this request's caster.
bool _NextStepIsSelf(const FVorlPlayParam& Request, const AVFXBattleActor* Actor)
{
    // Selects between the self and next waits and clips in the end test. Idle plays and plays
    // without a battle actor use the self values. When no further entry is queued, the game uses
    // the next values and a preview the self values.
    if (_IsIdlePlay(Request) || !Actor)
        return true;
    const FVorlPlayParam* Next = const_cast<AVFXBattleActor*>(Actor)->FindNextActionEntry();
    if (!Next)
        return !_IsGame();
    return Next->Caster == Request.Caster;
}

void _SetHold(FVorlPlayParam& Request)
{
    // UpdateInstance returns at once while this mark is on its hit root, so setting it here stops
    // the other directors that share the root too.
    if (Request.HitRoot)
        Request.HitRoot->ControlFlags |= VORLCTRL_DirectorMark;
}

void _Finish(UVFXTrackInstanceDirector* Inst)
{
    // The flag also tells OnInstanceStop that the entry resources have been dealt with, so that it
    // does not release them a second time.
    Inst->DirectorFlags |= VORLDIR_Finished;
    Inst->Reserved = 0;
    UVFXVorlComponent* Play = Inst->Owner;
    FVorlPlayParam& Request = Play->GetPlayParam();
    // Idle plays never set the held marks nor release entry resources here, so they have nothing
    // further to undo.
    if (_IsIdlePlay(Request))
        return;
    if (FVFXVorlManager::GetBattleActor())
        ReleaseEntryResources(Request);
    // A unit keeps its held mark while the global actor finds it in another timeline, since that
    // timeline may still depend on it.
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    for (int32 Which : {0, 1})
        if (AActor* Pawn = Play->GetUnit(Which))
            if (!(Global && Global->IsPawnInOtherVorl(Inst, Pawn, false)))
                _SetMark(Pawn, false);
    // The default of -1 makes a request without a row count as having no message, so no message
    // window is closed for it.
    if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu(); Menu && _IsGame() && _RowWord(Request, RowWord_Message, -1) >= 0)
        Menu->CloseSeqMsg();
}

// The step is over (or waits): the hold flag ends every director of the attack.
void _EndStep(UVFXTrackInstanceDirector* Inst, float DeltaSeconds)
{
    // UpdateInstance calls this again on each frame in which its end test holds, until the step is
    // finished; returning without finishing therefore means waiting one more frame. Idle plays,
    // and previews without a battle actor, finish at once because they have no row to hand back.
    FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    // Uses Actor without a test, so it may be called only below the check that returns when there
    // is no actor. The hold mark goes on before _Finish.
    auto HandBack = [&]
    {
        _SetHold(Request);
        Actor->BattleState.Flags |= VBATTLE_EndWithoutWaiting;
        Actor->RowGapTimer = 0.0f;
        _Finish(Inst);
    };
    if (_IsIdlePlay(Request))
    {
        _SetHold(Request);
        _Finish(Inst);
        return;
    }
    if (!Actor && !_IsGame())
    {
        _SetHold(Request);
        _Finish(Inst);
        return;
    }
    // In the game a missing actor keeps the step waiting. A running trigger does so everywhere,
    // and that time is not added to the hit wait.
    if (!Actor || (Actor->BattleState.Flags & VBATTLE_TriggerRunning))
        return;
    // Previews and range-damage timelines do not wait for hits. Otherwise the step ends once the
    // hit serial has reached the last attack index: with LastAttackIdx 3, serials 0 to 2 wait and
    // 3 hands back.
    if (!_IsGame() || (Request.PlayFlags & VORLPLAY_RangeDamage) ||
        Request.HitSerial >= Request.LastAttackIdx)
    {
        HandBack();
        return;
    }
    // Waiting for hits that may never come: the clock stands still from 20 s
    // on, and at 30 s the step is given up as if the hits were in.
    Actor->HitWaitTime += DeltaSeconds;
    if (Actor->HitWaitTime >= VorlDirectorHitGiveUp)
    {
        const UVFXVorl* Asset = Inst->Owner->GetAsset();
        warnf(TEXT("Vorl=%s TrackDirector: no more hits after %.0f s (SeqIdx=%d HitSerial=%d "
                   "LastAttackIdx=%d); the step ends"),
              *(Asset ? Asset->GetName() : FString(TEXT("None"))), double(VorlDirectorHitGiveUp),
              Request.SeqIdx, int32(Request.HitSerial), int32(Request.LastAttackIdx));
        HandBack();
        return;
    }
    if (Actor->HitWaitTime >= VorlDirectorHitFreeze)
        Inst->LocalTime -= DeltaSeconds;
}
} // namespace

void FVFXDirectorReaction::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXDirectorReaction, ReactionVorl, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, ReactionVorlName, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, ReactionVorlResolved, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, ReactionFlags, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, NextWait, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, SelfWait, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, GAnimActor, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, m_strGAnimSeqName, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, GAnimNumber, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, GKeyIndex, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, GOffset, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, CounterVorl, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, CounterVorlName, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, CounterVorlResolved, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, CounterFlags, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, NextAttackActor, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, NextAttackNumber, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, NextAttackKeyIndex, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, NextAttackOffset, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, SelfAttackActor, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, SelfAttackNumber, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, SelfAttackKeyIndex, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorReaction, SelfAttackOffset, CPF_Edit);
}

void FVFXDirectorEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXDirectorEntry, AnimActor, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, m_strAnimSeqName, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, AnimNumber, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, KeyIndex, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, SpawnDelay, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, CT1Open, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, CT1Close, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, CT2Open, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, CT2Close, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, Reactions, CPF_Edit);
    VDK_PROPERTY(FVFXDirectorEntry, EntryFlags, CPF_Edit);
}

void UVFXTrackDirector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackDirector, Entries, CPF_Edit);
}

FVorlDirectorLinks& UVFXTrackDirector::Links()
{
    // One table of callbacks for the whole process, created at first use. Entries may be unset, so
    // the callers here test each callback before calling it.
    static FVorlDirectorLinks TheLinks;
    return TheLinks;
}

UVFXTrackInstance* UVFXTrackDirector::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceDirector>(this, Outer);
}

void UVFXTrackDirector::ResetInstance(UVFXTrackInstance* Instance)
{
    // Fresh states clear the progress flags of the last run. OnInstanceStart only adds to those
    // flags, so without this reset a repeated play would skip its windows and its reaction.
    if (auto* Inst = Cast<UVFXTrackInstanceDirector>(Instance))
        Inst->States.assign(Entries.size(), FVFXDirectorState());
}

void UVFXTrackDirector::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceDirector>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    UVFXVorlComponent* Play = Inst->Owner;
    FVorlPlayParam& Request = Play->GetPlayParam();
    Inst->TouchedUnits.clear();
    Inst->OwnedUnits.clear();
    Inst->ReportedMissing = 0;
    Inst->DirectorTime = 0.0f;
    // The first-frame flag spares the first update from marking the units again, as the start has
    // just done so.
    Inst->DirectorFlags = (Inst->DirectorFlags & ~VORLDIR_Finished) | VORLDIR_FirstFrame;
    if (Request.PlayFlags & VORLPLAY_UsesArtsSkillAnims)
        _AddArtsSkillSets(Play);
    if (!_IsIdlePlay(Request))
        _MarkUnits(Play);
    // Has to run before the loop below reads the kind: per-unit damage starts out with kind 1, so
    // the state gets the first reaction block. The real kind is set later by OnUnitTouched, when a
    // unit is hit.
    if (std::any_of(Entries.begin(), Entries.end(),
                    [](const FVFXDirectorEntry& E)
                    { return (E.EntryFlags & VORLDIRENTRY_PerUnitDamage) != 0; }))
        Request.vfxReaction = 1;

    Inst->States.resize(Entries.size());
    for (size_t I = 0; I < Entries.size(); ++I)
    {
        const FVFXDirectorEntry& E = Entries[I];
        FVFXDirectorState& S = Inst->States[I];
        S.GuardTimer = 0.0f;
        S.ReactionComponents.clear();
        S.CounterComponents.clear();
        S.ReactionVorl = S.CounterVorl = nullptr;
        // The watched clip is resolved for every kind: a kind without a
        // block (the bashes and the counter, 6-8) still opens its windows.
        S.AnimSequence = E.m_strAnimSeqName;
        _ResolveAnimName(Play, S.AnimSequence, E.AnimActor, E.AnimNumber);
        const int32 Kind = Request.vfxReaction;
        if (Kind < 1 || Kind > VORLDIR_ReactionKinds)
        {
            S.Reaction = nullptr;
            continue;
        }
        // Kinds count from 1 and blocks from 0, so kind 3 uses Reactions[2]. The state keeps a
        // pointer into the track's entries, which therefore must not be resized or replaced while
        // the instance runs.
        const FVFXDirectorReaction& R = E.Reactions[Kind - 1];
        S.Reaction = &R;
        S.ReactionVorl = _BlockVorl(R.ReactionVorl, R.ReactionVorlName, R.ReactionFlags, Request);
        // Kinds 1 and 2 get no counter timeline, so a successful counter under them starts
        // nothing.
        if (Kind > 2)
            S.CounterVorl = _BlockVorl(R.CounterVorl, R.CounterVorlName, R.CounterFlags, Request);
        // Without a guard clip the guard stage is done from the start. That also keeps the second
        // window shut, since it opens only while the guard is pending, and the attack clips below
        // are not needed.
        if (R.m_strGAnimSeqName == NAME_None && R.GAnimNumber == 0)
        {
            S.StateFlags |= VORLDIRSTATE_GuardDone;
            continue;
        }
        S.GuardSequence = R.m_strGAnimSeqName;
        _ResolveAnimName(Play, S.GuardSequence, R.GAnimActor, R.GAnimNumber);
        // Cleared first so that the name is derived from the number again on each start, not kept
        // from an earlier run.
        S.NextAttackSequence = NAME_None;
        _ResolveAnimName(Play, S.NextAttackSequence, R.NextAttackActor, R.NextAttackNumber);
        S.SelfAttackSequence = NAME_None;
        _ResolveAnimName(Play, S.SelfAttackSequence, R.SelfAttackActor, R.SelfAttackNumber);
    }

    // A sequence step takes over both units, so idle timelines still running on them are stopped;
    // an idle play must leave them alone.
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    if (!_IsIdlePlay(Request) && Actor)
        for (int32 Which : {0, 1})
            if (AActor* Unit = Play->GetUnit(Which))
                Actor->StopIdleTimelinesOf(Unit);
}

void UVFXTrackDirector::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceDirector>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    UVFXVorlComponent* Play = Inst->Owner;
    FVorlPlayParam& Request = Play->GetPlayParam();
    if (Request.HitRoot && (Request.HitRoot->ControlFlags & VORLCTRL_DirectorMark))
        return;
    const bool bIdle = _IsIdlePlay(Request);
    // The held marks are set again on each frame until this director finishes, so a mark cleared
    // by another director's end comes back.
    if (!bIdle && !Inst->IsDirectorFinished() && !(Inst->DirectorFlags & VORLDIR_FirstFrame))
        _MarkUnits(Play);
    Inst->DirectorFlags &= ~VORLDIR_FirstFrame;
    Inst->DirectorTime += DeltaSeconds;
    if (Inst->States.empty() || Entries.empty())
        return;
    // The first entry and its state drive the whole step; OnInstanceStart prepares the others as
    // well, but the update does not read them.
    FVFXDirectorState& S = Inst->States[0];
    const FVFXDirectorEntry& E = Entries[0];
    const bool bGame = _IsGame();
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    const bool bCTDefence = _RowWord(Request, RowWord_CTDefence) != 0;
    // A reaction kind without a block has no wait of its own: its step ends
    // once the director's window is over (and its hits are in), so the row
    // cannot hang on it, even with its clip missing.
    const bool bNoBlockDue =
        !S.Reaction && !Inst->IsDirectorFinished() && Inst->Track && Inst->LocalTime > Inst->Track->EndTime;

    // Without the clip or its extra data the windows and the reaction have no time to count from,
    // so the frame stops here. The due end of a kind without a block is still served first.
    const UAnimSequence* Sequence = Play->FindAnimSequence(S.AnimSequence);
    if (!Sequence || Sequence->ExtraData.empty())
    {
        _Report(Inst, Report_Anim, S.AnimSequence, Sequence != nullptr);
        if (bNoBlockDue)
            _EndStep(Inst, DeltaSeconds);
        return;
    }
    float K0 = 0.0f;
    if (_KeyTime(Sequence, E.KeyIndex, K0))
    {
        // Window boundaries count from the clip's key time and are taken early by the lead. With a
        // key at 1.0 s and an offset of 0.5 s, the boundary is 1.5 s minus the lead.
        auto Reached = [&](float Offset)
        { return Inst->DirectorTime >= K0 + Offset - VorlDirectorWindowLead; };
        if (!S.Has(VORLDIRSTATE_CT1Opened) && Reached(E.CT1Open))
        {
            // Put back to the exact boundary, so a long frame does not shorten the window: with
            // the boundary at 1.40 s and the clock at 1.47 s, it resumes from 1.40 s. The close is
            // tested in the else branch, so the window stays open at least until the next update.
            Inst->DirectorTime = K0 + E.CT1Open - VorlDirectorWindowLead;
            S.StateFlags |= VORLDIRSTATE_CT1Opened;
            if (!bIdle)
            {
                GCT1WindowOpen = 1;
                if (bGame && Links().CT1Start)
                    Links().CT1Start(Request.SeqIdx, _QueuedRequestCount(Actor), _WindowFrames(E.CT1Open),
                                     _WindowFrames(E.CT1Close));
            }
            // The clock was set back, so this frame counts as no time for the guard timer and the
            // hit wait below.
            DeltaSeconds = 0.0f;
        }
        else if (!S.Has(VORLDIRSTATE_CT1Closed) && Reached(E.CT1Close) &&
                 !(Actor && (Actor->BattleState.Flags & VBATTLE_TriggerRunning) &&
                   !(Actor->BattleState.Flags & VBATTLE_TriggerReported)))
        {
            // A trigger that is running and not yet reported holds this close back even after its
            // time has come, so the close can fall later than the offset says.
            S.StateFlags |= VORLDIRSTATE_CT1Closed;
            if (!bIdle)
            {
                GCT1WindowOpen = 0;
                if (bGame && Links().CT1End)
                    Links().CT1End(Request.SeqIdx, _QueuedRequestCount(Actor), _TriggerResult(Actor));
            }
        }

        if (!S.Has(VORLDIRSTATE_ReactionStarted))
        {
            // Here the flag only lets the later stages run; the timelines come from OnUnitTouched,
            // one for a touched unit.
            if (E.EntryFlags & VORLDIRENTRY_PerUnitDamage)
                S.StateFlags |= VORLDIRSTATE_ReactionStarted;
            else if (Inst->DirectorTime >= K0 + E.SpawnDelay)
            {
                // Set even when there is no reaction timeline, because the guard stage and the end
                // test depend on the flag and not on a started component.
                S.StateFlags |= VORLDIRSTATE_ReactionStarted;
                if (S.ReactionVorl)
                    _StartChild(S.ReactionVorl, Request, Play, S.ReactionComponents);
            }
        }

        // This runs ahead of the guard stage, which can finish further down in the same frame.
        // Once the guard is done the window neither opens nor closes any more, so the counter
        // result has to be stored before that.
        if (S.Has(VORLDIRSTATE_ReactionStarted) && !S.Has(VORLDIRSTATE_GuardDone) && bCTDefence && !bIdle)
        {
            if (!S.Has(VORLDIRSTATE_CT2Opened) && Reached(E.CT2Open))
            {
                Inst->DirectorTime = K0 + E.CT2Open - VorlDirectorWindowLead;
                S.StateFlags |= VORLDIRSTATE_CT2Opened;
                GCT2WindowOpen = 1;
                if (bGame && Links().CT2Start)
                    Links().CT2Start(Request.SeqIdx, _QueuedRequestCount(Actor), _WindowFrames(E.CT2Open),
                                     _WindowFrames(E.CT2Close));
                DeltaSeconds = 0.0f;
            }
            else if (!S.Has(VORLDIRSTATE_CT2Closed) && Reached(E.CT2Close))
            {
                S.StateFlags |= VORLDIRSTATE_CT2Closed;
                GCT2WindowOpen = 0;
                if (bGame && Links().CT2End)
                    Links().CT2End(Request.SeqIdx, _QueuedRequestCount(Actor), _TriggerResult(Actor));
                const bool bCounter = (_RowWord(Request, RowWord_If2Result) & 1) != 0;
                const uint32 Bits = VORLPLAY_CounterSucceeded | VORLPLAY_CounterSucceededCopy;
                // Both bits are set or cleared together, so a result left in the request from
                // before does not survive. A word of 3 has bit 0 set and turns them on; a word of
                // 2 turns them off. The guard stage reads the first bit to decide on the counter
                // timeline.
                Request.PlayFlags = bCounter ? (Request.PlayFlags | Bits) : (Request.PlayFlags & ~Bits);
            }
        }
    }
    if (!S.Has(VORLDIRSTATE_ReactionStarted))
        return;

    // The guard stage.
    if (!S.Has(VORLDIRSTATE_GuardDone))
    {
        if (!bCTDefence || bIdle)
            S.StateFlags |= VORLDIRSTATE_GuardDone;
        else if (S.Reaction)
        {
            const UAnimSequence* Guard = Play->FindAnimSequence(S.GuardSequence);
            if (!Guard || Guard->ExtraData.empty())
            {
                _Report(Inst, Report_Guard, S.GuardSequence, Guard != nullptr);
                return;
            }
            // The timer starts with the reaction and is compared before it is advanced. With a
            // guard key at 0.4 s and an offset of 0.1 s, the guard ends in the first update that
            // begins with the timer at 0.5 s or more.
            float GuardKey = 0.0f;
            if (_KeyTime(Guard, S.Reaction->GKeyIndex, GuardKey) &&
                S.GuardTimer >= GuardKey + S.Reaction->GOffset)
            {
                S.StateFlags |= VORLDIRSTATE_GuardDone;
                if ((Request.PlayFlags & VORLPLAY_CounterSucceeded) && S.CounterVorl)
                {
                    _StartChild(S.CounterVorl, Request, Play, S.CounterComponents);
                    // The end test after a counter measures from the counter's start, so the clock
                    // begins again at zero.
                    Inst->DirectorTime = 0.0f;
                }
            }
            S.GuardTimer += DeltaSeconds;
        }
    }

    // The end test.
    if (!S.Reaction)
    {
        // The state has no block when the kind is outside the block range, or when OnUnitTouched
        // has cleared it. The step then ends by the track's own end time.
        if (bNoBlockDue)
            _EndStep(Inst, DeltaSeconds);
        return;
    }
    const FVFXDirectorReaction& R = *S.Reaction;
    const bool bSelf = _NextStepIsSelf(Request, Actor);
    if (S.Has(VORLDIRSTATE_CT2Opened) && S.Has(VORLDIRSTATE_CT2Closed) && !S.CounterComponents.empty())
    {
        if (Inst->IsDirectorFinished())
            return;
        const FName& Name = bSelf ? S.SelfAttackSequence : S.NextAttackSequence;
        float Wait = 0.0f;
        const UAnimSequence* Attack = Play->FindAnimSequence(Name);
        if (!Attack || Attack->ExtraData.empty())
            _Report(Inst, bSelf ? Report_SelfAttack : Report_NextAttack, Name, Attack != nullptr);
        else
            _KeyTime(Attack, bSelf ? R.SelfAttackKeyIndex : R.NextAttackKeyIndex, Wait);
        // The wait is the attack clip's key time plus its offset, counted with the guard offset
        // from the counter's start: key 0.6, offset 0.2 and GOffset 0.1 end the step at 0.9 s. A
        // sum of zero or less does not end it here.
        Wait += bSelf ? R.SelfAttackOffset : R.NextAttackOffset;
        if (Wait <= 0.0f || Inst->DirectorTime < R.GOffset + Wait)
            return;
    }
    else if (S.Has(VORLDIRSTATE_CT1Opened) && S.Has(VORLDIRSTATE_CT1Closed) &&
             S.Has(VORLDIRSTATE_GuardDone) && !(Request.PlayFlags & VORLPLAY_CounterSucceeded) &&
             !Inst->IsDirectorFinished())
    {
        // Without a counter the wait counts from the reaction's start time: key 1.0, spawn delay
        // 0.2 and wait 0.5 end the step at 1.7 s.
        const float Wait = bSelf ? R.SelfWait : R.NextWait;
        if (Wait <= 0.0f || Inst->DirectorTime < K0 + E.SpawnDelay + Wait)
            return;
    }
    else
        return;
    _EndStep(Inst, DeltaSeconds);
}

void UVFXTrackDirector::OnUnitTouched(UVFXTrackInstanceDirector* Inst, AQuorPawnBase* Unit)
{
    if (!Inst || !Inst->Owner || !Unit || Inst->IsDirectorFinished())
        return;
    UVFXVorlComponent* Play = Inst->Owner;
    FVorlPlayParam& Request = Play->GetPlayParam();
    const bool bGame = _IsGame();
    if (!bGame && Unit == Request.Caster)
        return;
    if (Inst->States.empty() || Entries.empty() || !(Entries[0].EntryFlags & VORLDIRENTRY_PerUnitDamage))
        return;
    if (std::find(Inst->TouchedUnits.begin(), Inst->TouchedUnits.end(), Unit) != Inst->TouchedUnits.end())
        return;
    // Recorded before the damage is worked out, so a unit whose result is nothing is not asked
    // about again during this run. The list is emptied at the start and the stop.
    Inst->TouchedUnits.push_back(Unit);
    FVFXDirectorState& S = Inst->States[0];
    S.StateFlags |= VORLDIRSTATE_ReactionStarted;

    int32 Code = 0;
    if (bGame)
    {
        const AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
        Code = Links().CalcUnitRangeDamage
                   ? Links().CalcUnitRangeDamage(Request.SeqIdx, _QueuedRequestCount(Actor),
                                                 _UnitIndex(Cast<AQuorPawnBase>(Request.Caster)),
                                                 Request.ActionIdx, Unit->UnitIndex)
                   : 0;
        // The low 16 bits being zero means no effect on this unit. Otherwise the low byte is the
        // reaction kind, while the whole code goes to the damage timeline: 0x20103 passes the test
        // and gives kind 3.
        if ((Code & 0xFFFF) == 0)
            return;
        Request.vfxReaction = uint8(Code & 0xFF);
    }
    else if (Request.SequenceCommand)
        Request.vfxReaction = uint8(_RowWord(Request, RowWord_If1Result) & 0xFF);

    // Reaction 2 has no damage timeline of its own.
    const int32 Kind = Request.vfxReaction;
    if (Kind != 1 && Kind != 3 && Kind != 4 && Kind != 5)
    {
        // The shared state loses its block, so from here on the step ends by the track's end time
        // instead of the block's waits.
        S.Reaction = nullptr;
        return;
    }
    const FVFXDirectorReaction& R = Entries[0].Reactions[Kind - 1];
    // A copy, so that making the touched unit the target does not change the step's own request,
    // which the next touched unit starts from.
    FVorlPlayParam Copy = Request;
    Copy.Target = Unit;
    UVFXVorl* Asset = _BlockVorl(R.ReactionVorl, R.ReactionVorlName, R.ReactionFlags, Copy, &Unit->Location);
    if (!Asset)
        return;
    UVFXVorlComponent* Damage = FVFXVorlManager::SpawnVorlComponent(Asset, Copy, Play);
    if (!Damage)
        return;
    FVorlPlayParam& DamageRequest = Damage->GetPlayParam();
    // The damage timeline is its own hit root, so a hold mark set through its request lands on it
    // and leaves the step's root alone.
    DamageRequest.HitRoot = Damage;
    if (bGame)
        DamageRequest.RangeDamageCode = Code;
    DamageRequest.HitCount = 0;
    DamageRequest.AttackIdx = 0;
    // Makes _EndStep skip the wait for hits if this timeline runs a director of its own.
    DamageRequest.PlayFlags |= VORLPLAY_RangeDamage;
    S.ReactionComponents.push_back(Damage);
    _RegisterWithBattleActor(Request, Damage);
}

void UVFXTrackDirector::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceDirector>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    UVFXVorlComponent* Play = Inst->Owner;
    // Covers a stop before the director finished; a finished one has already been through _Finish.
    if (!Inst->IsDirectorFinished() && FVFXVorlManager::GetBattleActor())
        ReleaseEntryResources(Play->GetPlayParam());

    // The dead units leave the battle; a demise-ring pawn only when it is a
    // temporary extra unit.
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    FVorlBattleHostView* HostView = FVFXVorlManager::GetBattleHostView();
    if (Host && HostView)
        for (AQuorPawnBase* Pawn : Inst->OwnedUnits)
        {
            if (!Pawn)
                continue;
            const auto Ring = std::find(Host->UnitPawns + QUOR_DEMISE_RING_FIRST,
                                        Host->UnitPawns + QUOR_UNIT_PAWN_SLOTS, Pawn);
            if (Ring != Host->UnitPawns + QUOR_UNIT_PAWN_SLOTS)
            {
                if (!(Pawn->BattleStateBits & BATTLESTATE_ExtraUnit))
                    continue;
                // The slot is counted from the start of UnitPawns, not of the ring, so the third
                // ring slot gives QUOR_DEMISE_RING_FIRST + 2. It is written before the deletion,
                // so that the pawn's index names the slot it occupies.
                Pawn->UnitIndex = int32(Ring - Host->UnitPawns);
            }
            HostView->DeleteUnitPawn(Pawn);
        }
    Inst->TouchedUnits.clear();
    Inst->OwnedUnits.clear();

    if (_IsGame())
        _RemoveArtsSkillSets(Play);
    // Started timelines do not outlive the director: they are ended here, finished or not, and the
    // lists are emptied so that they are no longer reported as referenced.
    for (FVFXDirectorState& S : Inst->States)
    {
        for (TArray<UVFXVorlComponent*>* List : {&S.ReactionComponents, &S.CounterComponents})
        {
            for (UVFXVorlComponent* Started : *List)
                FVFXVorlManager::EndVorl(Started);
            List->clear();
        }
    }
}

bool UVFXTrackInstanceDirector::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    // In the editor the director's own finish is not required, so a preview ends with the track
    // unless the battle actor holds it.
    if (GIsEditor)
    {
        const AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
        return !Actor || !(Actor->BattleState.Flags & VBATTLE_PreviewHold);
    }
    if (!IsDirectorFinished())
        return false;
    // In the game the instance also waits for the timelines it started, since its stop would
    // otherwise cut them off.
    for (const FVFXDirectorState& S : States)
        for (const TArray<UVFXVorlComponent*>* List : {&S.ReactionComponents, &S.CounterComponents})
            for (const UVFXVorlComponent* Started : *List)
                if (Started && !Started->IsFinished(nullptr))
                    return false;
    return true;
}

void UVFXTrackInstanceDirector::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The states and unit lists hold plain pointers, so a new object pointer added to them has to
    // be reported here too. The reaction block is left out because it points into the track's
    // entries and is not an object.
    Super::AddReferencedObjects(Out);
    for (const FVFXDirectorState& S : States)
    {
        for (UObject* Obj : {static_cast<UObject*>(S.ReactionVorl), static_cast<UObject*>(S.CounterVorl)})
            if (Obj)
                Out.push_back(Obj);
        for (const TArray<UVFXVorlComponent*>* List : {&S.ReactionComponents, &S.CounterComponents})
            for (UVFXVorlComponent* Started : *List)
                if (Started)
                    Out.push_back(Started);
    }
    for (const TArray<AQuorPawnBase*>* List : {&TouchedUnits, &OwnedUnits})
        for (AQuorPawnBase* Pawn : *List)
            if (Pawn)
                Out.push_back(Pawn);
}

FVFXVorlManager::FCollisionLinks VFXTrackDirector_CollisionLinks()
{
    // The links take plain objects, so the manager can ask about and notify a director without
    // knowing its class. An object that is not a director instance reads as not finished, and a
    // touch on it does nothing.
    FVFXVorlManager::FCollisionLinks CollisionLinks;
    CollisionLinks.IsDirectorFinished = [](const UObject* Director)
    {
        const auto* Inst = Cast<UVFXTrackInstanceDirector>(Director);
        return Inst && Inst->IsDirectorFinished();
    };
    CollisionLinks.OnUnitTouched = [](UObject* Director, AQuorPawnBase* Unit)
    {
        auto* Inst = Cast<UVFXTrackInstanceDirector>(Director);
        if (auto* Track = Inst ? Cast<UVFXTrackDirector>(Inst->Track) : nullptr)
            Track->OnUnitTouched(Inst, Unit);
    };
    return CollisionLinks;
}
