/*
 * Fires one hit per track instance: it waits for the hit time, settles the reaction, calls the
 * battle script for the damage and starts the follow-up timelines. The counters live in the play
 * parameters of the hit root, so several timelines of one attack advance the same AttackIdx,
 * HitSerial and HitCount. Steps raise AttackIdx, and the final hit holds its own clock until that
 * count is high enough.
 */
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXTrackHit)
IMPLEMENT_CLASS(UVFXTrackInstanceHit)

namespace
{
// Reactions outside the remap table pass through: Avoid (3) becomes Counter (8), while Hit (1)
// stays 1.
uint8 _CounterReaction(uint8 Reaction)
{
    const auto* Remap = std::find_if(std::begin(VorlCounterRemaps), std::end(VorlCounterRemaps),
                                     [Reaction](const FVorlCounterRemap& R) { return R.From == Reaction; });
    return Remap != std::end(VorlCounterRemaps) ? Remap->To : Reaction;
}

// GCurrentHitRoot is Root for the length of one damage call.
struct FScopedHitRoot
{
    explicit FScopedHitRoot(UVFXVorlComponent* Root) { GCurrentHitRoot = Root; }
    // The destructor sets null rather than the previous root, so these scopes must not be nested.
    ~FScopedHitRoot() { GCurrentHitRoot = nullptr; }
    FScopedHitRoot(const FScopedHitRoot&) = delete;
    FScopedHitRoot& operator=(const FScopedHitRoot&) = delete;
};
} // namespace

FVorlEditorHitTimes& VorlEditorHitTimes()
{
    // One list serves all callers; it is built on the first call.
    static FVorlEditorHitTimes Times;
    return Times;
}

void UVFXTrackHit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackHit, SideSwap, CPF_Edit);
    VDK_PROPERTY(UVFXTrackHit, HitDelay, CPF_Edit);
    VDK_PROPERTY(UVFXTrackHit, PositionSource, CPF_Edit);
    VDK_PROPERTY(UVFXTrackHit, HitFlags, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackHit::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceHit>(this, Outer);
}

void UVFXTrackHit::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Hit = Cast<UVFXTrackInstanceHit>(Instance);
    if (!Hit || !Hit->Owner || Hit->HasFired())
        return;
    // Returning before the fired bit is set leaves the hit pending, not spent.
    if (const FVFXVorlManager* Manager = FVFXVorlManager::Get())
        if (Manager->IsFinishBattleRequested())
            return;
    const float T = Hit->LocalTime;
    // With StartTime 1.0 and HitDelay 0.25 the hit comes on the first update whose LocalTime is at
    // least 1.25.
    if (T - StartTime < HitDelay)
        return;

    UVFXVorlComponent* Own = Hit->Owner;
    const FVorlPlayParam& OwnParam = Own->GetPlayParam();
    // A timeline without a hit root is its own root and counts on its own parameters.
    UVFXVorlComponent* RootPlay = OwnParam.HitRoot ? OwnParam.HitRoot : Own;
    FVorlPlayParam& Root = RootPlay->GetPlayParam();
    const bool bStep = HasHitFlag(VORLHIT_AttackStep);
    // The final hit waits, frozen, until every earlier step is in.
    if (!bStep && int32(Root.AttackIdx) < int32(OwnParam.ActionCount) - 1)
    {
        // Taking this frame's step back keeps LocalTime still. With ActionCount 3 the final hit
        // waits until AttackIdx is 2; a count of 0 or 1 never waits, since the signed comparison
        // is then against -1 or 0.
        Hit->LocalTime = T - DeltaSeconds;
        return;
    }
    // Set ahead of the returns below, so a hit without a battle or without two game pawns is spent
    // and not retried next frame.
    Hit->HitState |= VORLHITSTATE_Fired;

    if (GIsEditor)
    {
        FVorlEditorHitTimes& Times = VorlEditorHitTimes();
        if (int32(Times.Times.size()) < FVorlEditorHitTimes::MaxTimes)
            Times.Times.push_back(Times.PreviewTime);
    }
    if (!FVFXVorlManager::GetQuorBattle())
        return;
    AActor* First = SideSwap == 1 ? OwnParam.Caster : OwnParam.Target;
    AActor* Second = SideSwap == 1 ? OwnParam.Target : OwnParam.Caster;
    const auto* U1 = Cast<AQuorPawnBase>(First);
    const auto* U2 = Cast<AQuorPawnBase>(Second);
    if (!U1 || !U2)
        return;

    FVector Position;
    // The position source is looked up for the final hit; a step sends the default position.
    if (!bStep)
        if (const UVFXTrackInstance* Source = Own->FindPointInstance(PositionSource))
            Source->GetLocation(Position);

    uint8 Reaction = OwnParam.vfxReaction;
    if (HasHitFlag(VORLHIT_CounterReaction))
    {
        Reaction = _CounterReaction(Reaction);
    }
    else
    {
        // The serial is raised first, so hit number 1 reads mask bit 0. With HitMask binary 101,
        // the second hit reads bit 1, finds it clear and shows an avoid if it is a step, unless
        // LastAttackIdx is 2. Bits from 32 up count as misses, which also keeps the shift within
        // the mask's width.
        ++Root.HitSerial;
        // A step that misses shows as an avoid; the final step never does.
        const uint32 Bit = uint32(uint8(Root.HitSerial - 1));
        const bool bConnects = Bit < 32 && ((Root.HitMask >> Bit) & 1u) != 0;
        if (bStep && !bConnects && Root.LastAttackIdx != Root.HitSerial)
            Reaction = VORLREACT_Avoid;
    }

    AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor();
    const bool bPreviewOnly = GIsEditor && !GIsGame;
    if (!(OwnParam.PlayFlags & VORLPLAY_NoDamage) && Battle && !bPreviewOnly)
    {
        const int32 X = appTrunc(Position.X), Y = appTrunc(Position.Y), Z = appTrunc(Position.Z);
        {
            // The inner block ends the scope before the follow-up timelines start, so
            // GCurrentHitRoot is null again by then.
            FScopedHitRoot Scope(RootPlay);
            if (OwnParam.PlayFlags & VORLPLAY_RangeDamage)
                VorlBattle_Call("Script_SetUnitRangeDamage",
                                {OwnParam.SeqIdx, Battle->SequenceEntryCount, U1->UnitIndex, X, Y, Z,
                                 U2->UnitIndex, OwnParam.ActionIdx, Root.RangeDamageCode});
            else
                VorlBattle_Call("Script_SetUnitDamage",
                                {OwnParam.SeqIdx, Battle->SequenceEntryCount, int32(Reaction),
                                 (OwnParam.PlayFlags & VORLPLAY_PassedToDamage) ? 1 : 0, U1->UnitIndex, X, Y,
                                 Z, U2->UnitIndex, OwnParam.ActionIdx, int32(Root.AttackIdx), bStep ? 1 : 0,
                                 int32(Root.HitCount), int32(Root.HitLevel)});
        }
        // Follow-ups inherit just the two units; the hit root, counters and flags of this attack
        // are not passed on.
        FVorlPlayParam FollowUp;
        FollowUp.Caster = OwnParam.Caster;
        FollowUp.Target = OwnParam.Target;
        if (const int32* Row = OwnParam.SequenceCommand)
            for (int32 I = 0; I < VORLSEQ_FollowUpCount; ++I)
                if (const int32 Id = Row[VORLSEQ_FollowUpWord + I]; Id >= 0)
                    FVFXVorlManager::PlayVorlBySheetId(FollowUp, Id);
    }
    // This also runs when the damage call was skipped by flag or preview, so steps still release
    // the final hit. HitCount goes by the request's own vfxReaction, not by the remapped Reaction.
    if (bStep)
        ++Root.AttackIdx;
    else if (OwnParam.vfxReaction == VORLREACT_Hit)
        ++Root.HitCount;
}
