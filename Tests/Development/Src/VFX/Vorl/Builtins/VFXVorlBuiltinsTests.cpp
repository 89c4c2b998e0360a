/*
 * Drives the timeline built-ins the way the battle logic does, by id with an argument count, and
 * checks what they leave behind. A test first writes the sheet rows and timelines, then calls a
 * built-in, which turns a row into a running play and answers its handle, or -1. The handle leads
 * back to the play, whose bound units, values and flags are compared. Requests meant for the
 * battle host are read from the host's log, which tests clear just before the step they measure.
 * Later tests cover the load queue, resident data and preload batches, whose state is shared and
 * global.
 */
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXLoadQueue.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/VorlBuiltinsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Sheet rows of the tests' define_effect_name.
enum : int32
{
    RowLong,     // a 5 s play
    RowLoop,     // a play with a loop section from 0.125 s
    RowEntryCam, // the content's EF_QJ_BTL_01.MoveCam01
    // With three names in the sheet this is 3, the first row past its end, and the failure cases
    // use it as such.
    RowCount,
};

// The loop section runs from 0.125 to 0.375 s and may repeat for up to 5 s. A single step of 0.2 s
// from the start therefore lands inside it, which the loop tests depend on.
const FVorlTrackDesc LoopTrack{"VorlTestTrack",
                               "L",
                               VORLTRACK_Enabled | VORLTRACK_Loop | VORLTRACK_LoopDurationLimited,
                               0.0f,
                               0.5f,
                               "        LoopStart=0.125\n        LoopEnd=0.375\n        LoopDuration=5.0\n"};

// Sets up two 5 s timelines, the effect names in the order of the row enum, and a battle host with
// a few pawns. Unit 4 has no pawn and unit 15 is entered in the sheets without one, so tests can
// ask for units that exist but cannot be bound.
class VFXVorlBuiltinsTest : public FVorlBuiltinsTest
{
protected:
    void SetUp() override
    {
        FVorlBuiltinsTest::SetUp();
        // The sheet uses the short name, but a play reports its asset by full path, so the path is
        // kept for comparison.
        LongPath =
            MakeVorl(VorlText("VT_Long", 5.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 5.0f}}))
                ->GetPathName()
                .ToUtf8();
        MakeVorl(VorlText("VT_Loop", 5.0f, {LoopTrack}));
        EffectNames({"VT_Long", "VT_Loop", "EF_QJ_BTL_01.MoveCam01"});
        // Units 0-4 form union 0, 5-9 union 1, 10-14 union 2; pawns for 0, 3, 7 and 10.
        for (int32 Unit : {0, 3, 7, 10, 15})
            Sheets->EnterUnit(Unit, 0);
        MakeHost({0, 3, 7, 10});
    }
    std::string LongPath;
    // Derives the argument count from the call itself, so Call(Id, 3, 7) becomes
    // Battle_Builtin(Id, 2, 3, 7) and the two cannot disagree.
    template <class... A> static int32 Call(EBuiltin Id, A... Values)
    {
        return Battle_Builtin(Id, int32(sizeof...(A)), Values...);
    }
};

TEST_F(VFXVorlBuiltinsTest, EveryTimelineBuiltinHasItsBodyAndIsABattleFunction)
{
    int32 Count = 0, Registered = 0;
#define VDK_IGNORE(Name, ArgCount)
// Runs once for each checked entry of the list. The entry must have a real body, its battle
// function must declare the same argument count as the list, and a second install must be refused.
// A name without a battle function is skipped here without a message and shows only as a
// Registered total that is too low.
#define VDK_CHECK(Name, Args)                                                                                \
    {                                                                                                        \
        ++Count;                                                                                             \
        EXPECT_NE(GBuiltinTable[int32(EBuiltin::Name)].Function, &Builtin_NotAvailableYet) << #Name;         \
        if (const FBattleFunctionEntry* Entry = BattleFunction_Find(#Name))                                  \
        {                                                                                                    \
            ++Registered;                                                                                    \
            EXPECT_EQ(Entry->ArgCount, Args) << #Name;                                                       \
        }                                                                                                    \
        EXPECT_FALSE(Builtin_Install(EBuiltin::Name, &Builtin_NotAvailableYet)) << "installed once: " #Name; \
    }
    // The list takes one macro per kind of entry, and only the fourth kind is checked.
    VDK_BUILTIN_LIST_ALL(VDK_IGNORE, VDK_IGNORE, VDK_IGNORE, VDK_CHECK)
#undef VDK_IGNORE
#undef VDK_CHECK
    EXPECT_EQ(Count, 206) << "the R entries of the list";
    EXPECT_EQ(Registered, 206) << "this library's, the battle host's and the party's (it links the host)";
}

// The timeline reads these rows by byte offset; the content's layouts must match.
TEST(VFXVorlSheetLayout, TimelineNamesLieWhereTheTimelineReadsThem)
{
    // The offsets are written as plain numbers so that a field added or moved in a sheet struct
    // fails here and does not silently shift what is read. For example, the hide radius at 5
    // directly after the pop-up kind at 4 leaves that kind a single byte.
    struct FCase
    {
        const char* Field;
        size_t Offset;
        size_t Expected;
    } Cases[] = {
        {"effect name", offsetof(FQuorPlanDatadefine_effect_nameSt, km_StrNo_vorl_name), 0},
        {"pop-up kind", offsetof(FQuorPlanDatadefine_effect_nameSt, km_popup_type), 4},
        {"hide radius", offsetof(FQuorPlanDatadefine_effect_nameSt, km_hide_radius), 5},
        {"encounter", offsetof(FQuorPlanDatadefine_battle_encounterSt, km_StrNo_vorl_name), 0},
        {"encounter fade-in", offsetof(FQuorPlanDatadefine_battle_encounterSt, km_StrNo_fadein_vorl_name), 4},
        {"closure", offsetof(FQuorPlanDatadefine_battle_closureSt, km_StrNo_vorl_name), 0},
        {"closure second", offsetof(FQuorPlanDatadefine_battle_closureSt, km_StrNo_vorl_name_2), 4},
        {"demise", offsetof(FQuorPlanDatadefine_demiseSt, km_StrNo_vorl_name), 0},
        {"lock-up", offsetof(FQuorPlanDatabattle_lockupSt, km_StrNo_vorl_name), 4},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Offset, C.Expected) << C.Field;
}

TEST_F(VFXVorlBuiltinsTest, AFreshPlayRequestHoldsItsDefaultsInOrder)
{
    const FVorlPlayParam R;
    EXPECT_EQ(R.SequenceCommand, nullptr);
    EXPECT_EQ(R.HitRoot, nullptr);
    EXPECT_EQ(R.Caster, nullptr);
    EXPECT_EQ(R.Target, nullptr);
    // Unset ids are -1 because 0 is a usable value: the recover number case below binds registry
    // id 0.
    for (int32 Id : {R.SeqIdx, R.ActionIdx, R.ArtsSkillId, R.ResidentRequestSerial, R.RegistryId})
        EXPECT_EQ(Id, -1);
    EXPECT_EQ(R.TemplateHitCounter, 0u);
    EXPECT_EQ(R.HitMask, 0xFFFFFFFFu);
    for (const float* Table : {R.EquipLengthA, R.EquipLengthB, R.EquipLengthC, R.EquipLengthD})
        for (int32 I = 0; I < 4; ++I)
            EXPECT_EQ(Table[I], 0.0f);
    // The byte fields are compared as one list, so the expected values must stay in the same
    // order: HitLevel is the fifth with 99, LastAttackIdx the sixth with 127 and HideRadius the
    // ninth with 255.
    const std::vector<uint8> Bytes{R.CasterEquipSlot, R.TargetEquipSlot, R.ActionCount, R.HitCount,
                                   R.HitLevel,        R.LastAttackIdx,   R.AttackIdx,   R.HitSerial,
                                   R.HideRadius,      R.PlayOrder};
    EXPECT_EQ(Bytes, (std::vector<uint8>{1, 1, 0, 0, 99, 127, 0, 0, 255, 0}));
    EXPECT_EQ(R.ImpulseOrigin, FVector());
    EXPECT_EQ(R.ReservedWord, 0);
    EXPECT_EQ(R.ExtraValue, 0u);
    EXPECT_EQ(R.ImpulseStrength, 0.0f);
    EXPECT_EQ(R.PlayFlags, 0u);
    // The start cases below check this bone name again, since no start may replace it.
    EXPECT_EQ(R.BoneName, FName(TEXT("LeftToeBase")));
    EXPECT_TRUE(R.VorlName.IsEmpty());
    EXPECT_EQ(R.vfxReaction, 1);
    EXPECT_EQ(R.SummonedUnit, 0);
    EXPECT_EQ(R.RangeDamageCode, 0);
    EXPECT_EQ(R.StateByte, 0);

    // The fields lie in the request's order (the editors and tracks share it).
    const auto At = [&R](const auto& Field)
    { return reinterpret_cast<std::uintptr_t>(&Field) - reinterpret_cast<std::uintptr_t>(&R); };
    // Each entry is a field's distance in bytes from the start of the request. The list samples
    // the layout: ActionIdx and the first three equip length tables, for instance, are not in it,
    // so moving one of those would go unnoticed here.
    const std::vector<std::uintptr_t> Order{At(R.SequenceCommand),
                                            At(R.HitRoot),
                                            At(R.Caster),
                                            At(R.Target),
                                            At(R.SeqIdx),
                                            At(R.ArtsSkillId),
                                            At(R.HitMask),
                                            At(R.EquipLengthD),
                                            At(R.CasterEquipSlot),
                                            At(R.HideRadius),
                                            At(R.PlayOrder),
                                            At(R.ImpulseOrigin),
                                            At(R.ResidentRequestSerial),
                                            At(R.ReservedWord),
                                            At(R.RegistryId),
                                            At(R.ExtraValue),
                                            At(R.ImpulseStrength),
                                            At(R.PlayFlags),
                                            At(R.BoneName),
                                            At(R.VorlName),
                                            At(R.vfxReaction),
                                            At(R.SummonedUnit),
                                            At(R.RangeDamageCode),
                                            At(R.StateByte)};
    EXPECT_TRUE(std::is_sorted(Order.begin(), Order.end()));
    EXPECT_EQ(sizeof(R.Caster), sizeof(void*));
}

// What a started play was given.
struct FStartCase
{
    const char* What;
    // Called only inside the test's loop, after the sheets it reads have been written.
    std::function<int32()> Start;
    std::string Asset;
    int32 CasterSlot; // -1: none
    // -1 means none here too.
    int32 TargetSlot;
    // Stays -1 for starts that take no registry id.
    int32 RegistryId;
    // Nonzero only in cases that also expect VORLPLAY_CopyExtraValue.
    uint32 ExtraValue;
    uint32 Flags;
};

TEST_F(VFXVorlBuiltinsTest, StartsBindTheirUnitsValuesAndFlags)
{
    using E = EBuiltin;
    // Row 0 has no timeline, so the lock-up case has to pick row 1 to get Turn01.
    NamedSheet("battle_lockup", {"kind", "$vorl_name"}, {{"0", "-1"}, {"0", "EF_QJ_BTL_01.Turn01"}});
    // The second argument of the encounter built-in picks the column: 0 plays Encount01 and 1
    // plays EncountFadeIn01, both from row 0.
    NamedSheet(
        "define_battle_encounter", {"$vorl_name", "$fadein_vorl_name"},
        {{"EF_QJ_BTL_01.Encount01", "EF_QJ_BTL_01.EncountFadeIn01"}, {"-1", "EF_QJ_BTL_01.EncountFadeIn01"}});
    NamedSheet("define_battle_closure", {"$vorl_name", "$vorl_name_2"}, {{"EF_QJ_BTL_01.Closure01", "-1"}});
    const std::string Long = LongPath;
    const std::string Cam = "EF_QJ_BTL_01.MoveCam01";
    const std::string Number = "EF_QJ_BTL_01.Number01";
    // A unit without a pawn does not stop a start: unit 4 leaves the caster null and the timeline
    // still plays. Damage numbers take unit, value, registry id, kind and variant. Kind 0 with
    // variant 0 gives Number01B, and kind 3 with variant 1 gives Number04C. Kinds 4 and -1 fall
    // back to the plain Number01, whatever the variant. The turn start has no units and carries
    // its argument 5 as the extra value.
    const FStartCase Cases[] = {
        {"run", [] { return Call(E::_Prog_RunVorl, RowLong, 3, 7); }, Long, 3, 7, -1, 0, 0},
        {"run, no units", [] { return Call(E::_Prog_RunVorl, RowEntryCam, -1, -1); }, Cam, -1, -1, -1, 0, 0},
        {"run, unit without pawn", [] { return Call(E::_Prog_RunVorl, RowLong, 4, 7); }, Long, -1, 7, -1, 0,
         0},
        {"common", [] { return Call(E::_Prog_RunCommonVorl, RowLong, 42); }, Long, -1, -1, 42, 0, 0},
        {"bind caster", [] { return Call(E::_Prog_RunCommonVorlBindCaster, 3, RowLong, 42); }, Long, 3, -1,
         42, 0, 0},
        {"bind caster -1", [] { return Call(E::_Prog_RunCommonVorlBindCaster, -1, RowLong, 42); }, Long, -1,
         -1, 42, 0, 0},
        {"bind both", [] { return Call(E::_Prog_RunCommonVorlBindCasterTarget, 3, 7, RowLong, 42); }, Long, 3,
         7, 42, 0, 0},
        {"bind both, target -1",
         [] { return Call(E::_Prog_RunCommonVorlBindCasterTarget, 3, -1, RowLong, 42); }, Long, 3, -1, 42, 0,
         0},
        {"pop-up", [] { return Call(E::_Prog_RunPopUpVorlBindCaster, 3, RowLong, 42, 1234); }, Long, 3, -1,
         42, 1234, VORLPLAY_CopyExtraValue},
        {"attack number", [] { return Call(E::_Prog_RunAttackNumberVorl, 3, 250, 2); }, Number, 3, -1, 2, 250,
         VORLPLAY_CopyExtraValue},
        {"heal number", [] { return Call(E::_Prog_RunHealNumberVorl, 7, 99, 1); }, Number, 7, -1, 1, 99,
         VORLPLAY_CopyExtraValue},
        {"recover number", [] { return Call(E::_Prog_RunRecoverNumberVorl, 0, 12, 0); }, Number, 0, -1, 0, 12,
         VORLPLAY_CopyExtraValue},
        {"damage kind 0", [] { return Call(E::_Prog_RunDamageNumberVorl, 3, 250, 2, 0, 0); },
         "EF_QJ_BTL_01.Number01B", 3, -1, 2, 250, VORLPLAY_CopyExtraValue},
        {"damage kind 3, variant", [] { return Call(E::_Prog_RunDamageNumberVorl, 3, 250, 2, 3, 1); },
         "EF_QJ_BTL_01.Number04C", 3, -1, 2, 250, VORLPLAY_CopyExtraValue},
        {"damage kind 4", [] { return Call(E::_Prog_RunDamageNumberVorl, 3, 250, 2, 4, 1); }, Number, 3, -1,
         2, 250, VORLPLAY_CopyExtraValue},
        {"damage kind -1", [] { return Call(E::_Prog_RunDamageNumberVorl, 3, 250, 2, -1, 0); }, Number, 3, -1,
         2, 250, VORLPLAY_CopyExtraValue},
        {"turn", [] { return Call(E::_Prog_PlayBattleTurnVorl, 5); }, "EF_QJ_BTL_01.Turn01", -1, -1, -1, 5,
         VORLPLAY_CopyExtraValue},
        {"lock-up", [] { return Call(E::_Prog_PlayRunLockUpVorl, 1); }, "EF_QJ_BTL_01.Turn01", -1, -1, -1, 0,
         0},
        {"encounter", [] { return Call(E::_Prog_RunEncounterVorl, 0, 0); }, "EF_QJ_BTL_01.Encount01", -1, -1,
         -1, 0, 0},
        {"encounter fade-in", [] { return Call(E::_Prog_RunEncounterVorl, 0, 1); },
         "EF_QJ_BTL_01.EncountFadeIn01", -1, -1, -1, 0, 0},
        {"closure", [] { return Call(E::_Prog_RunClosureVorl, 0, 0); }, "EF_QJ_BTL_01.Closure01", -1, -1, -1,
         0, 0},
    };
    for (const FStartCase& C : Cases)
    {
        const int32 Handle = C.Start();
        // A failed start would leave no play to read, so the test stops here and names the case.
        ASSERT_GT(Handle, 0) << C.What;
        UVFXVorlComponent* P = Play(Handle);
        ASSERT_NE(P, nullptr) << C.What;
        EXPECT_EQ(AssetName(Handle), C.Asset) << C.What;
        const FVorlPlayParam& R = P->GetPlayParam();
        EXPECT_EQ(R.Caster, C.CasterSlot < 0 ? nullptr : Pawn(C.CasterSlot)) << C.What;
        EXPECT_EQ(R.Target, C.TargetSlot < 0 ? nullptr : Pawn(C.TargetSlot)) << C.What;
        EXPECT_EQ(R.RegistryId, C.RegistryId) << C.What;
        EXPECT_EQ(R.ExtraValue, C.ExtraValue) << C.What;
        EXPECT_EQ(R.PlayFlags, C.Flags) << C.What;
        EXPECT_EQ(R.BoneName, FName(TEXT("LeftToeBase"))) << C.What;
    }
    // None of the starts above may have reached the script's assert.
    EXPECT_EQ(Builtins->CountOf(E::_Prog_Assert), 0);
}

TEST_F(VFXVorlBuiltinsTest, StartsThatFindNoTimelineAnswerMinusOne)
{
    using E = EBuiltin;
    NamedSheet("battle_lockup", {"kind", "$vorl_name"}, {{"0", "-1"}});
    // Covers two different failures in one row: column 0 holds -1, so there is no name, while
    // column 1 holds a name that no timeline has.
    NamedSheet("define_battle_encounter", {"$vorl_name", "$fadein_vorl_name"}, {{"-1", "VT_NoSuchTimeline"}});
    NamedSheet("define_demise", {"$vorl_name"}, {{"-1"}});
    // The closure case relies on this test not writing a closure sheet. Sheet misses, -1 entries
    // and unknown names must all end in the same answer, so the logic needs only one check.
    const std::pair<const char*, std::function<int32()>> Cases[] = {
        {"row past the sheet", [] { return Call(E::_Prog_RunVorl, RowCount, 3, 7); }},
        {"negative row", [] { return Call(E::_Prog_RunCommonVorl, -1, 0); }},
        {"pop-up past the sheet", [] { return Call(E::_Prog_RunPopUpVorlBindCaster, 3, 99, 0, 5); }},
        {"lock-up without a timeline", [] { return Call(E::_Prog_PlayRunLockUpVorl, 0); }},
        {"lock-up past the sheet", [] { return Call(E::_Prog_PlayRunLockUpVorl, 5); }},
        {"encounter -1", [] { return Call(E::_Prog_RunEncounterVorl, 0, 0); }},
        {"encounter of an unknown name", [] { return Call(E::_Prog_RunEncounterVorl, 0, 1); }},
        {"closure without a row", [] { return Call(E::_Prog_RunClosureVorl, 0, 0); }},
        {"demise -1", [] { return Call(E::_Prog_RunDemiseVorlBindCaster, -1, 0, 0); }},
        {"all-union run past the sheet", [] { return Call(E::_Prog_StartAllUnionRun, RowCount); }},
    };
    for (const auto& [What, Start] : Cases)
        EXPECT_EQ(Start(), -1) << What;
    // A failed start must not leave a half-started play behind.
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
}

TEST_F(VFXVorlBuiltinsTest, QueriesAndEndsFollowTheRunningPlay)
{
    using E = EBuiltin;
    const int32 Long = Call(E::_Prog_RunCommonVorl, RowLong, 0);
    const int32 Loop = Call(E::_Prog_RunCommonVorl, RowLoop, 0);
    ASSERT_GT(Long, 0);
    ASSERT_GT(Loop, 0);
    struct FCase
    {
        int32 Handle;
        // Loops tells whether the play has a loop section at all, InLoop whether it is inside that
        // section now.
        int32 Running, Loops, InLoop;
    };
    auto Check = [](const std::vector<FCase>& Cases, const char* When)
    {
        for (const FCase& C : Cases)
        {
            EXPECT_EQ(Call(E::_Prog_IsRunningVorl, C.Handle), C.Running) << When << " " << C.Handle;
            EXPECT_EQ(Call(E::_Prog_IsLoopVorl, C.Handle), C.Loops) << When << " " << C.Handle;
            EXPECT_EQ(Call(E::_Prog_IsLoopingVorl, C.Handle), C.InLoop) << When << " " << C.Handle;
        }
    };
    // At time 0 the looping play has a loop but has not reached it. Handles -1, 0 and 9999 belong
    // to no play and answer 0 to each query.
    Check({{Long, 1, 0, 0}, {Loop, 1, 1, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}, {9999, 0, 0, 0}}, "start");
    // 0.2 s lies past the loop's start at 0.125 s and before its end at 0.375 s.
    Manager->GameStep(0.2f);
    Check({{Long, 1, 0, 0}, {Loop, 1, 1, 1}}, "in the loop");

    // Letting go of the loop is not the same as ending the play: only the track instance stops
    // looping.
    EXPECT_EQ(Call(E::_Prog_SetLoopEndVorl, Loop), 1);
    EXPECT_EQ(Play(Loop)->GetInstances()[0]->IsLooping(), false) << "its loop lets go";
    EXPECT_EQ(Call(E::_Prog_SetEndVorl, Long), 1);
    // The end takes effect at once, with no frame in between.
    EXPECT_EQ(Call(E::_Prog_IsRunningVorl, Long), 0);
    // A handle that no longer runs: 0 from both.
    EXPECT_EQ(Call(E::_Prog_SetEndVorl, Long), 0);
    EXPECT_EQ(Call(E::_Prog_SetLoopEndVorl, Long), 0);
    EXPECT_EQ(Call(E::_Prog_SetEndVorl, -1), 0);
}

TEST_F(VFXVorlBuiltinsTest, TheUnionCameraEndsThePreviousOneAndNeedsBothLeaders)
{
    using E = EBuiltin;
    // Takes two unions and then the row, unlike _Prog_RunVorl, where the row comes first. Each
    // union stands for its leader: with five units to a union, union 0 gives unit 0 and union 2
    // gives unit 10.
    const int32 First = Call(E::_Prog_RunUnionCameraVorl, 0, 2, RowLong);
    ASSERT_GT(First, 0);
    const FVorlPlayParam& R = Play(First)->GetPlayParam();
    EXPECT_EQ(R.Caster, Pawn(0));
    EXPECT_EQ(R.Target, Pawn(10));
    EXPECT_EQ(R.PlayFlags, VORLPLAY_UnionCamera);
    EXPECT_EQ(Global->UnionCameraSerial, First);

    // Swapping the unions still counts as a new camera, so the first play ends and the shared
    // serial moves on to the new one.
    const int32 Second = Call(E::_Prog_RunUnionCameraVorl, 2, 0, RowLong);
    ASSERT_GT(Second, 0);
    EXPECT_EQ(Play(First), nullptr) << "the previous union camera ended";
    EXPECT_EQ(Global->UnionCameraSerial, Second);

    // Union -1, a union whose leader has no pawn (union 3: unit 15) and a row past the sheet.
    for (const auto& [A, B, Row] : {std::tuple{-1, 0, RowLong}, {0, 3, RowLong}, {0, 2, RowCount}})
    {
        // In the first pass this is the second camera from above, which shows that even a request
        // that fails ends the running camera. From then on the serial is already -1.
        const int32 Last = Global->UnionCameraSerial;
        EXPECT_EQ(Call(E::_Prog_RunUnionCameraVorl, A, B, Row), -1) << A << " " << B;
        EXPECT_EQ(Play(Last), nullptr) << A << " " << B;
        EXPECT_EQ(Global->UnionCameraSerial, -1);
    }
}

TEST_F(VFXVorlBuiltinsTest, TheAllUnionRunMovesUnionsWithASeparateLeaderUntilItsLoop)
{
    using E = EBuiltin;
    // Unions 0 and 1 target each other; 2 targets itself, 3 is off, 4 targets none.
    const int32 Targets[] = {1, 0, 2, 0, -1};
    for (int32 Union = 0; Union < 5; ++Union)
    {
        // Union 3 targets a valid union, so being switched off is the only thing that keeps it
        // from running.
        Sheets->Union(Union).km_is_enable = Union == 3 ? 0 : 1;
        Sheets->Union(Union).km_target_union_id = s_short(Targets[Union]);
    }
    // With no run started the answer is 1, so logic that waits for the end does not get stuck.
    EXPECT_EQ(Call(E::_Prog_IsEndAllUnionRun), 1) << "no run timeline";
    Host.Log.clear();

    const int32 Run = Call(E::_Prog_StartAllUnionRun, RowLoop);
    ASSERT_GT(Run, 0);
    EXPECT_EQ(Global->AllUnionRunSerial, Run);
    // Only unions 0 and 1 move, as the others are off or have no other union to run to.
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"run 0", "run 1"}));
    Host.Log.clear();
    // Asking before the loop has no side effects, as the empty log shows.
    EXPECT_EQ(Call(E::_Prog_IsEndAllUnionRun), 0) << "before its loop";
    EXPECT_TRUE(Host.Log.empty());
    Manager->GameStep(0.2f);
    // This query also does work. Once the timeline is in its loop, the call that answers 1 stops
    // the unions, ends the pawn plays and releases the loop, so the order of step and query
    // matters.
    EXPECT_EQ(Call(E::_Prog_IsEndAllUnionRun), 1);
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"stop 0", "stop 1", "end pawn plays"}));
    EXPECT_FALSE(Play(Run)->GetInstances()[0]->IsLooping()) << "its loop lets go";
}

TEST_F(VFXVorlBuiltinsTest, ADemiseSwapsInTheReplacementAndMarksItForADeathTrack)
{
    // Only a timeline with a track of this kind marks the caster as dying. VT_Long in row 1 has
    // none and serves as the counterexample.
    MakeVorl(VorlText("VT_Death", 5.0f, {{"VorlTestDeathTrack", "D", VORLTRACK_Enabled, 0.0f, 5.0f}}));
    NamedSheet("define_demise", {"$vorl_name"}, {{"VT_Death"}, {"VT_Long"}});
    AActor* Replacement = Keep(ConstructObject<AQuorPawnBase>());
    struct FCase
    {
        int32 Unit;
        int32 Row;
        bool bReplacement;
        // The replacement if the host has one, otherwise the unit's own pawn, as for unit 7.
        AActor* Caster;
        std::vector<std::string> Log;
        // The unit swapped last, across cases. The final case passes unit -1 and still expects 3
        // from the case before it, so the order of the cases matters.
        int32 Remembered;
    } Cases[] = {
        {3, 0, true, Replacement, {"swap 3", "dying replacement"}, 3},
        {7, 0, false, Pawn(7), {"swap 7", "dying"}, 7},
        {3, 1, true, Replacement, {"swap 3"}, 3}, // no death track
        {-1, 0, true, nullptr, {}, 3},            // no unit: nothing swapped, the last one kept
    };
    for (const FCase& C : Cases)
    {
        Host.Log.clear();
        Host.Replacement = C.bReplacement ? Replacement : nullptr;
        // The arguments are unit, row of the demise sheet and registry id.
        const int32 Handle = Call(EBuiltin::_Prog_RunDemiseVorlBindCaster, C.Unit, C.Row, 6);
        ASSERT_GT(Handle, 0) << C.Unit;
        EXPECT_EQ(Play(Handle)->GetPlayParam().Caster, C.Caster) << C.Unit;
        EXPECT_EQ(Play(Handle)->GetPlayParam().RegistryId, 6);
        EXPECT_EQ(Host.Log, C.Log) << C.Unit << " " << C.Row;
        EXPECT_EQ(Call(EBuiltin::_Prog_GetDemiseReplaceId), C.Remembered) << C.Unit;
    }
}

TEST_F(VFXVorlBuiltinsTest, HostRequestsPassOnWhileAHostExists)
{
    using E = EBuiltin;
    // These requests answer -1 whether or not they did anything, so only the host's log tells them
    // apart. Modes 0 and 2 reach the host, while 3 and -1 are out of range and are dropped.
    struct FCase
    {
        std::function<int32()> Call;
        int32 Result;
        std::vector<std::string> Log;
    } Cases[] = {
        {[] { return Call(E::_Prog_SetMoveCameraForceUnitId, 7); }, -1, {"follow 7"}},
        {[] { return Call(E::_Prog_SetLodAndShadowMode, 0); }, -1, {"lod 0"}},
        {[] { return Call(E::_Prog_SetLodAndShadowMode, 2); }, -1, {"lod 2"}},
        {[] { return Call(E::_Prog_SetLodAndShadowMode, 3); }, -1, {}},
        {[] { return Call(E::_Prog_SetLodAndShadowMode, -1); }, -1, {}},
        {[] { return Call(E::_Prog_BattleEventCtrl_MatineeCameraStart); }, -1, {}},
        {[] { return Call(E::_Prog_BattleEventCtrl_MatineeCameraEnd); }, -1, {}},
        {[] { return Call(E::_Prog_PreLoadVorl, 4); }, -1, {}},
    };
    // The pass with a host has to come first, because the second pass destroys it for the rest of
    // the test.
    for (bool bHost : {true, false})
    {
        if (!bHost)
            FVFXVorlManager::DestroyQuorBattle();
        for (size_t I = 0; I < std::size(Cases); ++I)
        {
            Host.Log.clear();
            EXPECT_EQ(Cases[I].Call(), Cases[I].Result) << I;
            EXPECT_EQ(Host.Log, bHost ? Cases[I].Log : std::vector<std::string>{}) << I << " host " << bHost;
        }
    }

    // The host is gone by now, so the terminate notice is shown to work without one. It sets the
    // manager's timer to 1 s.
    EXPECT_EQ(Call(E::_Prog_NotifyRunTerminateVorl), 0);
    EXPECT_EQ(Manager->GetTerminateTimer(), 1.0f);

    // The idle commands go to the battle effect actor, when there is one.
    EXPECT_EQ(Call(E::_Prog_IdleVorl_Run, 2), -1);
    AVFXBattleActor* Battle = FVFXVorlManager::ResetBattleActor();
    ASSERT_NE(Battle, nullptr);
    // Repeating an index and deleting one must both be harmless while there is no idle list.
    Call(E::_Prog_IdleVorl_Run, 2);
    Call(E::_Prog_IdleVorl_Run, 5);
    Call(E::_Prog_IdleVorl_Run, 2);
    Call(E::_Prog_IdleVorl_Delete, 5);
    EXPECT_EQ(Battle->IdleSlots.size(), 0u) << "no idle list: no slot";
}

TEST_F(VFXVorlBuiltinsTest, CuttingTheSequenceCameraStopsCameraTracksOfHandoverPlays)
{
    // One camera track and one plain track, so the test can see that only the camera track is
    // removed.
    MakeVorl(VorlText("VT_Camera", 5.0f,
                      {{"VorlTestCameraTrack", "Cam", VORLTRACK_Enabled, 0.0f, 5.0f},
                       {"VorlTestTrack", "Other", VORLTRACK_Enabled, 0.0f, 5.0f}}));
    // Starts the timeline directly through the manager, so that the test can choose the play flags
    // itself.
    auto Start = [](uint32 Flags)
    {
        FVorlPlayParam Request;
        Request.PlayFlags = Flags;
        return FVFXVorlManager::FindRunningVorl(FVFXVorlManager::StartVorl(Request, TEXT("VT_Camera")));
    };
    UVFXVorlComponent* Handover = Start(VORLPLAY_CameraHandover);
    UVFXVorlComponent* Plain = Start(0);
    FVorlCameraState& Camera = FVFXVorlManager::GetBattleCamera()->State;
    // Both values are set to the opposite of what the cut should leave, so the checks at the end
    // cannot pass by default.
    Camera.TransitionWords[0] = 5;
    Camera.bForceSnap = false;

    EXPECT_EQ(Call(EBuiltin::_Prog_CutSequenceVorlCamera), -1);
    // Guards the index below. The play itself goes on with its other track.
    ASSERT_EQ(Handover->GetInstances().size(), 1u);
    EXPECT_EQ(Handover->GetInstances()[0]->Track->m_strName, FName(TEXT("Other")));
    EXPECT_EQ(Plain->GetInstances().size(), 2u) << "no camera handover";
    EXPECT_EQ(Camera.TransitionWords[0], 0);
    EXPECT_TRUE(Camera.bForceSnap);
}

TEST_F(VFXVorlBuiltinsTest, LoadQueueAndResidentBuiltinsForwardAndReport)
{
    using E = EBuiltin;
    FVFXResidentState& State = GetVFXResidentState();
    // Set by hand, so that clearing the queue can be seen to reset this bit as well as the
    // entries.
    State.QueueOptions = LOADQUEUE_RequestOnly;
    AddLoadQueue(LOADQUEUE_EquipmentModel, 9);
    EXPECT_EQ(Call(E::_Prog_ClearLoadQueue), -1);
    EXPECT_TRUE(State.LoadQueue.empty());
    EXPECT_EQ(State.QueueOptions, 0u) << "the loading bit cleared";

    EXPECT_EQ(Call(E::_Prog_AddLoadQueue, LOADQUEUE_EquipmentModel, 3), -1);
    ASSERT_EQ(State.LoadQueue.size(), 1u);
    EXPECT_EQ(State.LoadQueue[0].Kind, LOADQUEUE_EquipmentModel);
    EXPECT_EQ(State.LoadQueue[0].Id, 3);
    // The argument 1 ends up as the request-only option in the shared state.
    EXPECT_EQ(Call(E::_Prog_StartLoadQueue, 1), -1);
    EXPECT_EQ(State.QueueOptions, LOADQUEUE_RequestOnly);
    EXPECT_EQ(Call(E::_Prog_LoadQueueIsFinish), 1) << "nothing of it is pending";

    UObject* Kept = Keep(ConstructObject<UAnimSet>());
    // Recorded twice under type 2 and index 5, which gives a count of 2. The single release takes
    // it to 1 and the release of everything to 0.
    RecordResidentData(Kept, 0, 2, 5);
    RecordResidentData(Kept, 0, 2, 5);
    std::vector<std::string> Lines;
    // The sink holds a reference to the local Lines, so it has to be removed before the test
    // returns. Otherwise later script output would write to a dead vector.
    ScriptDebug_SetSink([&Lines](const FString& Text) { Lines.push_back(Text.ToUtf8()); });
    EXPECT_EQ(Call(E::_Prog_ReleaseResidentData, 2, 5), -1);
    EXPECT_EQ(GetResidentDataRefCount(2, 5, Kept), 1);
    EXPECT_EQ(Call(E::_Prog_ReleaseResidentDataAll), -1);
    EXPECT_EQ(GetResidentDataRefCount(2, 5, Kept), 0);
    ScriptDebug_SetSink(nullptr);
    EXPECT_EQ(Lines, (std::vector<std::string>{"_Prog_ReleaseResidentData   type=2  index=5\n",
                                               "_Prog_ReleaseResidentDataAll\n"}));

    EXPECT_EQ(Call(E::_Prog_ForceExecGarbageCollection), -1);
    // The request is still pending after the call, so the built-in does not carry out the
    // collection itself.
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
}

TEST_F(VFXVorlBuiltinsTest, PreloadsInAnOpenBatchWaitForItsStart)
{
    using E = EBuiltin;
    // The first extra resource is -1 and must add no request, while the second names a package and
    // must add one.
    NamedSheet("unit_characters", {"$model_name", "weapon_attach", "$extra_resource_a", "$extra_resource_b"},
               {{"CC0010", "1", "-1", "EX_Pkg"}});
    NamedSheet("equipment_model", {"$model_name"}, {{"WP_WLA001"}});
    MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
    MakeNamed<USkeletalMesh>("CC0010_00_00.CC0010_SK_00");
    for (const char* Name : {"CC0010_1000T.Attach", "CC0010_2000T.Attach", "EX_Pkg.Extra"})
        MakeNamed<UAnimSet>(Name);
    // The objects are saved as packages so that the asynchronous load further down has something
    // to find.
    SavePackages({"WP_000000000", "CC0010_00_00", "CC0010_1000T", "CC0010_2000T", "EX_Pkg"});
    FVFXResidentState& State = GetVFXResidentState();
    // Lists the names in request order, duplicates included.
    auto Requested = [&State]
    {
        std::vector<std::string> Names;
        for (const FResidentRequest& R : State.Requests)
            Names.push_back(R.Name.ToUtf8());
        return Names;
    };

    // Opens the batch. Until it is started, preloads are only queued and answer -3.
    EXPECT_EQ(Call(E::_Prog_ResetPreloadStatus), -1);
    // The arguments begin with the character row and the equipment model row and end with the
    // unit. This call has an equipment model, the next one passes -1 for it.
    EXPECT_EQ(Call(E::_Prog_PreLoadUnitCharacter, 0, 0, -1, -1, -1, 3), -3);
    EXPECT_EQ(Call(E::_Prog_PreLoadUnitCharacter, 0, -1, -1, -1, -1, 7), -3);
    EXPECT_TRUE(State.Requests.empty()) << "queued, nothing requested";
    EXPECT_EQ(GetVorlBuiltinState().PreloadCount, 2);

    // Starting requests the queued preloads in order and answers the handle of the last one, here
    // the one for unit 7.
    const int32 Last = Call(E::_Prog_StartPreloadStatus);
    ASSERT_GT(Last, 0);
    EXPECT_EQ(GetVorlBuiltinState().PreloadCount, -1) << "the batch closed";
    // The equipment model comes first, then the two animation packages, the character's model and
    // the extra package.
    const std::vector<std::string> One{"WP_000000000.WLA001_SK_00", "CC0010_1000T", "CC0010_2000T",
                                       "CC0010_00_00.CC0010_SK_00", "EX_Pkg"};
    // The second list skips the first name, which makes 5 + 4 = 9 requests. Names already
    // requested by the first preload are requested again and not merged.
    std::vector<std::string> Both = One;
    Both.insert(Both.end(), One.begin() + 1, One.end()); // the second has no equipment model
    EXPECT_EQ(Requested(), Both);
    // The battle logic heard each result with its request value.
    EXPECT_EQ(Sheets->Unit(7).km_preload_id, Last);
    EXPECT_GT(Sheets->Unit(3).km_preload_id, 0);
    // Handles grow with each request, so unit 3, queued first, has the smaller one.
    EXPECT_LT(Sheets->Unit(3).km_preload_id, Last);
    EXPECT_EQ(Call(E::_Prog_IsFinishedPreloadStatus, Last), 0) << "still loading";
    EXPECT_EQ(Call(E::_Prog_PreLoad_IsFinished, Last), 0);

    // Outside a batch a preload is requested at once and answers its handle.
    const int32 Direct = Call(E::_Prog_PreLoadUnitCharacter, 0, -1, -1, -1, -1, 3);
    EXPECT_GT(Direct, Last);
    // Finishes the pending loads, after which the same query that answered 0 above can answer 1.
    appProcessAsyncLoading();
    EXPECT_EQ(Call(E::_Prog_IsFinishedPreloadStatus, Direct), 1);
    // The logic may pass on a -1 from a failed preload, and it must not wait for it.
    EXPECT_EQ(Call(E::_Prog_PreLoad_IsFinished, -1), 1) << "no request is done";
    EXPECT_EQ(Call(E::_Prog_StartPreloadStatus), -1) << "an empty batch";
}

TEST_F(VFXVorlBuiltinsTest, APreloadOfAnUnknownCharacterAnswersMinusOne)
{
    NamedSheet("unit_characters", {"$model_name", "weapon_attach"}, {{"ZZ9999", "0"}});
    // The row exists, but no package was made for its model. The answer differs from the -3 of a
    // queued preload, since no batch is open here.
    EXPECT_EQ(Call(EBuiltin::_Prog_PreLoadUnitCharacter, 0, -1, -1, -1, -1, 3), -1);
    EXPECT_EQ(Call(EBuiltin::_Prog_PreLoadUnitCharacter, 5, -1, -1, -1, -1, 3), -1) << "row past the sheet";
    // A preload that fails must not leave part of its requests behind.
    EXPECT_TRUE(GetVFXResidentState().Requests.empty());
}
} // namespace
