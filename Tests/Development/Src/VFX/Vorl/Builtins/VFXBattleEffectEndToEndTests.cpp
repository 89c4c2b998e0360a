// A turn of the scenario battle played end to end at 1/30 s frames: the
// sample content's battle logic decides, the battle host makes the pawns, and
// the battle effect actor plays the turn's list. The first strike plays the
// fixture attack of VT_BeaBattle (a director over the caster's clip, two
// attack steps and the final hit, a spark, the nested reaction, the target's
// death), the other rows its short wait. What the actor and the director ask
// of the logic, the hits' damage calls and the damage numbers are logged
// with their frame.
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"
#include "Tests/Development/Src/VFX/Vorl/BeaBattleKit.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/VorlBuiltinsTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <set>
#include <string>
#include <vector>

namespace
{
constexpr float Frame30 = 1.0f / 30.0f;

std::string Join(const char* Name, const int32* Args, int32 Count)
{
    std::string Line = std::string(Name) + "(";
    for (int32 I = 0; I < Count; ++I)
        Line += (I ? "," : "") + std::to_string(Args[I]);
    return Line + ")";
}
} // namespace

class FBattleEffectEndToEndTest : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
        RegisterBattleTrackKinds();
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        Up = std::make_unique<FBattleHostWorld>();
        GetBattleHostLinks().StepLogic = [this] { Player.Frame(); };
        Player.AnswerOn(*Builtins);
        Player.OnMenu = BattleScenario_DecideMenu;
        // The sequence list is the battle effect actor's: its own built-ins.
        for (EBuiltin Id :
             {EBuiltin::_Prog_InitBtlCmdSeq, EBuiltin::_Prog_RunBtlCmdSeq, EBuiltin::_Prog_IsRunBtlCmdSeq,
              EBuiltin::_Prog_CutSequenceList, EBuiltin::_Prog_SetBackBtlCmd})
            Builtins->Answer(Id,
                             [Id](const BuiltinArgs& A)
                             {
                                 BuiltinArgs Copy = A;
                                 return GBuiltinTable[int32(Id)].Function(&Copy);
                             });
        // The units' models have nothing to load here.
        Builtins->Fixed(EBuiltin::_Prog_PreLoadUnitCharacter, 0);
        // Each damage number with the hit root it plays under.
        Builtins->Answer(
            EBuiltin::_Prog_RunDamageNumberVorl,
            [this](const BuiltinArgs& A)
            {
                BuiltinArgs Copy = A;
                const int32 Handle =
                    GBuiltinTable[int32(EBuiltin::_Prog_RunDamageNumberVorl)].Function(&Copy);
                const UVFXVorlComponent* Number =
                    Handle > 0 ? FVFXVorlManager::FindRunningVorl(Handle) : nullptr;
                Say("number " + std::to_string(A.Int(1)) + " " + std::to_string(A.Int(2)) + " " +
                    (Number && Number->Asset ? Number->Asset->GetPathName().ToUtf8() : "(none)") +
                    (Number && Number->GetPlayParam().HitRoot == AttackPlay ? " under the attack" : ""));
                return Handle;
            });
        // The sample board's AI map, as the hosted scenario has it.
        Builtins->Answer(EBuiltin::_Prog_LoadBattleAIMap,
                         [](const BuiltinArgs& A)
                         {
                             AQuorBattle* H = FQuorBattleHost::Get();
                             return H && LoadAIMap(*H, A.Int(1)) ? 1 : 0;
                         });
        // A pawn for every unit the logic creates, with the attack's clip.
        Builtins->Answer(EBuiltin::_Prog_CreateUnitModel,
                         [this](const BuiltinArgs& A)
                         {
                             AQuorBattle* Host = FQuorBattleHost::Get();
                             AQuorPawnBase* P = Host ? CreateBattleUnitPawn(*Host, A.Int(1), A.Int(2),
                                                                            float(A.Int(3)), float(A.Int(4)))
                                                     : nullptr;
                             if (!P)
                                 return -1;
                             ShowNewUnitPawn(*Host, P, false);
                             P->StatusByte |= PAWNSTATUS_Placed;
                             if (!P->GetBodyMesh())
                                 P->Mesh = ConstructObject<USkeletalMeshComponent>(P);
                             P->GetBodyMesh()->AnimSets.push_back(Clips);
                             return 1;
                         });

        FBeaBattle Fixture = BeaBattle_Make();
        ASSERT_NE(Fixture.Attack, nullptr) << Fixture.Error;
        for (UObject* Obj : Fixture.Objects)
            Keep(Obj);
        Attack = Fixture.Attack;
        Clips = Fixture.Clips;
        VorlBuiltins_LoadBattleTimelines(Scratch.Path);
    }
    // The battle started as the timeline manager starts it, with the battle
    // effect actor and the calls recorded.
    void StartBattle()
    {
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, HOSTED_AIMAP_FLAG, HOSTED_AIMAP);
        appSRand(1);
        Up->Manager->StartBattle();
        Actor = FVFXVorlManager::PrepareBattleActor();
        ASSERT_NE(Actor, nullptr);
        Global = FVFXVorlManager::GetVFXGlobalActor();
        ASSERT_NE(Global, nullptr);
        Record();
    }
    void TearDown() override
    {
        GetBattleActorLinks() = SavedActorLinks;
        UVFXTrackDirector::Links() = SavedDirectorLinks;
        VorlBattleCallLinks() = SavedCalls;
        Up->Manager->EndBattle();
        VorlBuiltins_UnloadBattleTimelines();
        GetBattleHostLinks() = FQuorBattleHostLinks();
        for (UObject* Obj : Rooted)
            Obj->RemoveFromRoot();
        Up.reset();
        UObject::CollectGarbage();
        FBattleContentTest::TearDown();
    }

    template <class T> T* Keep(T* Obj)
    {
        Obj->AddToRoot();
        Rooted.push_back(Obj);
        return Obj;
    }
    // Each call the actor and the director make into the logic, and each
    // damage call of the hits, logged as "frame: call" and passed on.
    void Record()
    {
        SavedActorLinks = GetBattleActorLinks();
        SavedDirectorLinks = UVFXTrackDirector::Links();
        SavedCalls = VorlBattleCallLinks();
        FVorlBattleActorLinks& A = GetBattleActorLinks();
        const FVorlBattleActorLinks Real = A;
        A.NextCallback = [this, Real](int32 I, int32 C)
        {
            const int32 R = Real.NextCallback(I, C);
            Say("next " + std::to_string(I) + " " + std::to_string(C) + " -> " + std::to_string(R));
            NameEntries();
            return R;
        };
        A.PlayVorlCallback = [this, Real](int32 I, int32 C)
        {
            Say("play " + std::to_string(I) + " " + std::to_string(C));
            Real.PlayVorlCallback(I, C);
        };
        A.GetSequenceActionCount = [this, Real](int32 I)
        {
            const int32 R = Real.GetSequenceActionCount(I);
            Say("count " + std::to_string(I) + " -> " + std::to_string(R));
            return R;
        };
        A.EndCallback = [this, Real](int32 I, int32 C)
        {
            Say("end " + std::to_string(I) + " " + std::to_string(C));
            Real.EndCallback(I, C);
        };
        A.MarkSequenceListFinished = [this, Real]
        {
            Say("list finished");
            Real.MarkSequenceListFinished();
        };
        FVorlDirectorLinks& D = UVFXTrackDirector::Links();
        const FVorlDirectorLinks RealD = D;
        D.CT1Start = [this, RealD](int32 S, int32 C, int32 O, int32 E)
        {
            Say("CT1Start(" + std::to_string(S) + "," + std::to_string(C) + "," + std::to_string(O) + "," +
                std::to_string(E) + ")");
            RealD.CT1Start(S, C, O, E);
        };
        D.CT1End = [this, RealD](int32 S, int32 C, int32 R)
        {
            Say("CT1End(" + std::to_string(S) + "," + std::to_string(C) + "," + std::to_string(R) + ")");
            RealD.CT1End(S, C, R);
        };
        const FVorlBattleCallLinks RealCalls = SavedCalls;
        VorlBattleCallLinks().Call =
            [this, RealCalls](const char* Name, const int32* Args, int32 Count, int32& Result)
        {
            if (std::string(Name) == "Script_SetUnitDamage")
                Say(Join(Name, Args, Count));
            return RealCalls.Call(Name, Args, Count, Result);
        };
    }
    // The first attack plays the fixture's attack, the others its short
    // wait, whatever the casters' data would name.
    void NameEntries()
    {
        for (FVorlPlayParam& E : Actor->PlayRequests)
            if (E.SequenceCommand && E.SequenceCommand[0] == BTLSEQ_CMDTYPE_SINGLE &&
                !(E.PlayFlags & VORLPLAY_MainStarted))
            {
                E.VorlName = bAttackStarted ? TEXT("VT_BeaBattle.Waiting") : TEXT("VT_BeaBattle.Attack");
                E.PlayFlags &= ~VORLPLAY_NeedsResident;
            }
    }
    void Say(const std::string& Line) { Log.push_back(std::to_string(FrameNo) + ": " + Line); }

    // One frame of the battle: the timelines, then the battle effect actor.
    void Frame()
    {
        ++FrameNo;
        Up->Manager->GameStep(Frame30);
        NameEntries();
        Actor->Tick(Frame30);
        // The fixture's plain tracks say when they start and stop.
        for (const std::string& Hook : VorlTestLog())
            if (Hook.ends_with(" start") || Hook.ends_with(" stop"))
                Say(Hook);
        VorlTestLog().clear();
        if (Victim)
        {
            const AQuorBattle* Host = FQuorBattleHost::Get();
            if (!bVictimFaded && Victim->ActorAlpha == 0.0f && !(Victim->ActorFlags & ACTORBATTLE_Shown))
            {
                bVictimFaded = true;
                Say("faded " + std::to_string(VictimUnit));
            }
            if (Host && std::find(std::begin(Host->UnitPawns), std::end(Host->UnitPawns), Victim) ==
                            std::end(Host->UnitPawns))
            {
                Say("removed " + std::to_string(VictimUnit) + " hp " +
                    std::to_string(BattleUnit_FindRow(VictimUnit)->km_hp_now));
                Victim = nullptr;
            }
        }
        for (UVFXVorlComponent* Play : FVFXVorlManager::GetRunningVorls())
            if (Play->Asset && Seen.insert(Play).second)
            {
                Say("spawn " + Play->Asset->GetPathName().ToUtf8());
                if (Play->Asset == Attack && !std::exchange(bAttackStarted, true))
                {
                    AttackPlay = Play;
                    // The strike is the target's last.
                    if (auto* T = Cast<AQuorPawnBase>(Play->GetPlayParam().Target))
                    {
                        Victim = T;
                        VictimUnit = T->UnitIndex;
                        BattleUnit_FindRow(T->UnitIndex)->km_hp_now = 1;
                    }
                }
            }
    }

    FTestScratchDir Scratch{"BeaEndToEnd"};
    FSequencePlayer Player;
    std::unique_ptr<FBattleHostWorld> Up;
    UAnimSet* Clips = nullptr;
    AVFXBattleActor* Actor = nullptr;
    AVFXGlobalActor* Global = nullptr;
    UVFXVorl* Attack = nullptr;
    UVFXVorlComponent* AttackPlay = nullptr;
    AQuorPawnBase* Victim = nullptr; // the attack's target while it is in the battle
    int32 VictimUnit = -1;
    bool bVictimFaded = false;
    TArray<UObject*> Rooted;
    std::vector<std::string> Log;
    std::set<UVFXVorlComponent*> Seen;
    int32 FrameNo = 0;
    bool bAttackStarted = false;
    FVorlBattleActorLinks SavedActorLinks;
    FVorlDirectorLinks SavedDirectorLinks;
    FVorlBattleCallLinks SavedCalls;
};

TEST_F(FBattleEffectEndToEndTest, OneRowAttackHitsShowsItsNumberKillsItsTargetAndTheListEndsAfterItsHold)
{
    StartBattle();
    bool bListSeen = false;
    int32 Frames = 0;
    while (Frames++ < 600 && !(bListSeen && !Actor->IsCommandSeqRunning()))
    {
        Frame();
        bListSeen = bListSeen || Actor->IsCommandSeqRunning();
    }
    ASSERT_TRUE(bListSeen) << "the first turn hands its list to the actor";
    ASSERT_EQ(Actor->IsCommandSeqRunning(), 0) << "and the list ends";

    // The turn's list: the logic passes row 0, then unit 2 strikes monster
    // 40 with the fixture attack, spawned in frame 16 and first advanced in
    // 17, so a track at t s acts in frame 16 + ceil(30 t).
    const std::vector<std::string> Strike = {
        "1: spawn EF_QJ_BTL_01.MoveCam01", // the entry's move camera
        "14: next 0 6 -> 0",
        "15: end 0 6",
        "15: next 1 6 -> 1", // the logic rewrote the list: the row restarts without asking again
        "16: play 1 6",
        "16: count 1 -> 1",
        "16: spawn VT_BeaBattle.Attack",
        // Step 1 at 0.31 s: shown only (its step flag), its number under the attack's hit root.
        "26: Script_SetUnitDamage(1,6,1,0,2,0,0,0,40,4,0,1,0,0)",
        "26: number 40 884 EF_QJ_BTL_01.Number01B under the attack",
        "26: spawn EF_QJ_BTL_01.Number01B",
        // CT1 from K0 0.4 + 0.1 - 1/15 to K0 + 0.3 - 1/15, in frames 1 and 7.
        "29: CT1Start(1,6,1,7)",
        // Step 2 at 0.51 s misses by the row's hit mask: an avoid.
        "32: Script_SetUnitDamage(1,6,3,0,2,0,0,0,40,4,1,1,0,0)",
        "35: CT1End(1,6,3)",
        "36: Flinch start", // the nested reaction, from 0.61 s
        // The final hit at 0.91 s, attack index 2, lands.
        "44: Script_SetUnitDamage(1,6,1,0,2,0,0,0,40,4,2,0,0,0)",
        "44: Flinch stop",
        "44: spawn EF_QJ_BTL_01.ACT_DLL_death_21", // the fallen unit's blow
        "47: faded 40", // the death at 1.01 s: faded, handed to the director
        // The director ends the step at K0 + 0.1 + 0.7 s; the dead unit leaves at its stop.
        "52: end 1 6",
        "52: next 1 5 -> 1",
        "52: removed 40 hp 0",
    };
    ASSERT_GE(Log.size(), Strike.size());
    EXPECT_EQ(std::vector<std::string>(Log.begin(), Log.begin() + std::ptrdiff_t(Strike.size())), Strike);

    // The other rows play the short wait; no more hits. The end-of-list step
    // comes 30 frames (the 1 s hold) after the last row's end.
    std::vector<std::string> Ends;
    int32 Damage = 0;
    for (size_t I = Strike.size(); I < Log.size(); ++I)
    {
        Damage += Log[I].find("Script_SetUnitDamage") != std::string::npos;
        if (Log[I].find(": end ") != std::string::npos || Log[I].find("list finished") != std::string::npos)
            Ends.push_back(Log[I]);
    }
    EXPECT_EQ(Damage, 0);
    EXPECT_EQ(Ends,
              (std::vector<std::string>{"68: end 1 5", "84: end 2 5", "100: end 4 5", "130: list finished"}));
    EXPECT_EQ(FrameNo, 130);
}
