/*
 * Checks how a pawn places its feet on the ground, limits its effect plays, shares footstep sets
 * and reports a long idle. Each test takes a figure from the fixture, changes an input such as the
 * ground height, the flags or a fake clock, calls the pawn and reads back what it stored. Foot
 * placement keeps state from call to call, so the rows of those tables build on each other and
 * must stay in order. The footstep tests add their own packages of named objects, which the sets
 * are built from.
 */
#include "PawnTestKit.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnNatives.h"
#include "Platform/Engine/AnimNode.h"

#include <string_view>
#include <vector>

namespace
{
using PawnFootPlacement = FPawnWorldTest;

// The resting offset -44 less the 3.4 the feet sink in.
constexpr float Planted = -44.0f - 3.4f;

// A control is kept if its name contains FOOT_IK and its list names a bone of the mesh.
// FootControls and FootBones are filled side by side, so the same index in both belongs to one
// foot.
TEST_F(PawnFootPlacement, CollectsOnlyFootIkControlsOnBonesOfTheMesh)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    USkeletalMeshComponent* SkelComp = Pawn->GetBodyMesh();
    auto* Tree = Cast<UAnimTree>(SkelComp->Animations);
    auto* Other = ConstructObject<USkelControlFootPlacement>(Tree);
    Other->ControlName = FName(TEXT("R_FOOT_PLANT")); // not a FOOT_IK control
    auto* Missing = ConstructObject<UDummySkelControlFootPlacement>(Tree);
    Missing->ControlName = FName(TEXT("R_FOOT_IK"));
    auto* Dummy = ConstructObject<UDummySkelControlFootPlacement>(Tree);
    // Text on both sides of FOOT_IK shows that neither the start nor the end of the name matters.
    Dummy->ControlName = FName(TEXT("X_FOOT_IK_2"));
    Foot->NextControl = Other;
    // The name of this control would match, so only the failed bone lookup can keep it out.
    Tree->SkelControlLists.push_back({FName(TEXT("NoSuchBone")), Missing});
    Tree->SkelControlLists.push_back({FName(TEXT("LeftKnee")), Dummy});
    // The spawned figure already holds Foot. A count of 2 therefore also shows that the call
    // rebuilds the lists: appending would give 3.
    Pawn->PostInitAnimTreeFunction(SkelComp);
    ASSERT_EQ(Pawn->FootControls.size(), 2u);
    EXPECT_EQ(Pawn->FootControls[0], Foot);
    EXPECT_EQ(Pawn->FootControls[1], Dummy);
    EXPECT_EQ(Pawn->FootBones[0].Foot, 5); // LeftFoot, under LeftKnee
    EXPECT_EQ(Pawn->FootBones[0].Parent, 4);
    // Dummy sits on LeftKnee, which is bone 4, so its parent is bone 3.
    EXPECT_EQ(Pawn->FootBones[1].Parent, 3);
}

// The order of precedence is: no controls means no, then ACTORFLAG_NoFootPlacement means no, then
// ACTORFLAG_ForceFootPlacement means yes. Only after these do the IK switch, the physics mode and
// the move state count.
TEST_F(PawnFootPlacement, UseThisTickFollowsFlagsAndPhysics)
{
    struct FCase
    {
        const char* What;
        bool bIk;
        uint32 ActorFlags;
        uint8 Physics;
        uint8 MoveState;
        bool bExpected;
    } Cases[] = {
        {"Walking", true, 0, PHYS_Walking, 0, true},
        {"Falling", true, 0, PHYS_Falling, 0, true},
        {"Interpolating", true, 0, PHYS_Interpolating, 0, true},
        {"Rotating", true, 0, PHYS_Rotating, 0, false},
        {"AlternateMove", true, 0, PHYS_Walking, PAWNMOVE_Alternate, false},
        {"IkOff", false, 0, PHYS_Walking, 0, false},
        {"Shown", true, ACTORFLAG_NoFootPlacement, PHYS_Walking, 0, false},
        {"Forced", true, ACTORFLAG_ForceFootPlacement, PHYS_None, PAWNMOVE_Alternate, true},
        {"ShownBeatsForced", true, ACTORFLAG_NoFootPlacement | ACTORFLAG_ForceFootPlacement, PHYS_Walking, 0,
         false},
    };
    AQuorPawnBase* Pawn = SpawnFigure();
    for (const FCase& C : Cases)
    {
        // One pawn runs through the whole table, so each row sets all four inputs and nothing is
        // left over from the row before.
        Pawn->SetIkEnable(C.bIk);
        Pawn->ActorFlags = C.ActorFlags;
        Pawn->Physics = C.Physics;
        Pawn->MoveState = C.MoveState;
        EXPECT_EQ(Pawn->UseFootPlacementThisTick(), C.bExpected) << C.What;
    }
    // Even the force flag can't switch placement on when there is no control to drive.
    Pawn->FootControls.clear();
    Pawn->ActorFlags = ACTORFLAG_ForceFootPlacement;
    EXPECT_FALSE(Pawn->UseFootPlacementThisTick()) << "no controls";
}

// The mesh offset is measured against the pawn, so with the feet on the ground it is -47.4 at any
// height. Each row starts from the offset the last one left: after two rises of 200 x 0.01 = 2
// units it is -43.4, still short of the full 8.
TEST_F(PawnFootPlacement, MeshOffsetSnapsRisesAndFallsByTheRules)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    Player->Possess(Pawn);
    // Each step: the ground top, the pawn's feet, the frame time, the mesh
    // offset after; Still8 and after count still frames from Still1.
    struct FStep
    {
        const char* What;
        float Ground;
        float Feet;
        float Delta;
        float Expected;
    } Steps[] = {
        {"ForcedSnap", 0.0f, 0.0f, 1000.0f, Planted},
        {"RiseIsLimited", 8.0f, 0.0f, 0.01f, Planted + 2.0f}, // 200 units/s
        {"RiseGoesOn", 8.0f, 0.0f, 0.01f, Planted + 4.0f},
        {"FallOfMoreThan100Snaps", -150.0f, -150.0f, 0.01f, Planted},
        // Standing still on a sinking ground: 100 units/s while fewer than 8
        // still frames, a snap on the 8th, then no more following.
        {"Still1", -170.0f, -150.0f, 0.01f, Planted - 1.0f},
        {"Still2", -170.0f, -150.0f, 0.01f, Planted - 2.0f},
        {"Still3", -170.0f, -150.0f, 0.01f, Planted - 3.0f},
        {"Still4", -170.0f, -150.0f, 0.01f, Planted - 4.0f},
        {"Still5", -170.0f, -150.0f, 0.01f, Planted - 5.0f},
        {"Still6", -170.0f, -150.0f, 0.01f, Planted - 6.0f},
        {"Still7", -170.0f, -150.0f, 0.01f, Planted - 7.0f},
        {"Still8Snaps", -170.0f, -150.0f, 0.01f, Planted - 20.0f},
        {"Still9Stays", -175.0f, -150.0f, 0.01f, Planted - 20.0f},
    };
    bool bFirst = true;
    for (const FStep& S : Steps)
    {
        SetGround(S.Ground);
        // The pawn's location lies 44 above its feet.
        Pawn->Location.Z = S.Feet + 44.0f;
        // The earlier rows don't move the pawn by velocity either, so the count is cleared here to
        // make Still1 the first still frame and Still8 the eighth.
        if (std::string_view(S.What) == "Still1")
            Pawn->StillFrames = 0;
        // The forced call takes no frame time and snaps, which gives the limited steps after it a
        // known start of -47.4.
        if (bFirst)
            Pawn->ForceUpdateFootPlacement();
        else
            Pawn->UpdateFootPlacement(true, S.Delta);
        bFirst = false;
        EXPECT_NEAR(MeshZ(Pawn), S.Expected, 1e-3f) << S.What;
        // The stored base height must follow the pawn in each update, also when the mesh itself is
        // held back by a limit.
        EXPECT_FLOAT_EQ(Pawn->FootBaseZ, Pawn->Location.Z) << S.What;
    }
}

TEST_F(PawnFootPlacement, MovingPawnKeepsFollowingAndDisabledReturnsToRest)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    Player->Possess(Pawn);
    Pawn->ForceUpdateFootPlacement();
    Pawn->Velocity = FVector(50, 0, 0); // moving: never still, falls by (s x 2 + 100) per second
    SetGround(-9.0f);
    // The mesh has 8.9 units to fall. At 100 units/s or more it drops at least 1 per frame, so it
    // arrives by the 9th frame and the rest show that it stays there.
    for (int32 I = 0; I < 12; ++I)
        Pawn->UpdateFootPlacement(true, 0.01f);
    const float Followed = Planted - 9.0f + 0.1f; // a moving pawn traces with a box of 0.1
    EXPECT_NEAR(MeshZ(Pawn), Followed, 1e-3f);
    // Twelve frames are more than the 8 after which a still pawn stops following, so a count of 0
    // proves that the velocity kept it from being still.
    EXPECT_EQ(Pawn->StillFrames, 0);
    EXPECT_TRUE(Foot->bMoving);

    // Switched off: the controls go off and the mesh eases back to its rest.
    Pawn->UpdateFootPlacement(false, 0.01f);
    EXPECT_FALSE(Foot->IsActive());
    // One frame closes a tenth of the gap to the rest: from -56.3 towards -44 is 12.3, so the mesh
    // moves 1.23 to -55.07.
    EXPECT_NEAR(MeshZ(Pawn), Followed + 0.1f * (-44.0f - Followed), 1e-3f);
    Pawn->MoveState = PAWNMOVE_Alternate; // 30 or more from the alternate rest: at once
    // The alternate rest is -10. From -55.07 the gap is about 45, above the limit of 30, so the
    // mesh jumps instead of easing.
    Pawn->UpdateFootPlacement(false, 0.01f);
    EXPECT_FLOAT_EQ(MeshZ(Pawn), -10.0f);
}

TEST_F(PawnFootPlacement, PawnWithoutFootIkControlNeverMovesItsMesh)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    Pawn->FootControls.clear();
    // Cleared together with FootControls, because the two arrays are read by the same index.
    Pawn->FootBones.clear();
    // 5 is neither the rest of -44 nor the planted -47.4, so any write to the offset would show.
    Pawn->Mesh->Translation.Z = 5.0f;
    for (const float Ground : {0.0f, 8.0f, -150.0f})
    {
        SetGround(Ground);
        Pawn->ForceUpdateFootPlacement();
        Pawn->UpdateFootPlacement(false, 1.0f);
        EXPECT_FLOAT_EQ(MeshZ(Pawn), 5.0f);
    }
}

TEST_F(PawnFootPlacement, MovingBaseCarriesTheSmoothedHeight)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    Pawn->ForceUpdateFootPlacement();
    AActor* Lift = World->SpawnActor<AActor>();
    Pawn->Base = Lift;
    // The base has to be known from an earlier update before its movement can be measured, so this
    // call must come before the lift moves.
    Pawn->UpdateFootPlacement(true, 0.01f); // remembers the base
    Lift->Location.Z += 20.0f;
    Pawn->Location.Z += 20.0f;
    SetGround(20.0f);
    // Lift, pawn and ground all rose by 20, so the offset should not change. The normal rise limit
    // would make up only 2 of the 20 units in this frame.
    Pawn->UpdateFootPlacement(true, 0.01f); // a snap with the base
    EXPECT_NEAR(MeshZ(Pawn), Planted, 1e-3f);
    EXPECT_FLOAT_EQ(Pawn->LastBaseZ, 20.0f);
}

TEST_F(PawnFootPlacement, MaterialBelowFeetComesFromThePhysicalMaterial)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    EXPECT_EQ(Pawn->GetMaterialBelowFeet(FName(TEXT("LeftFoot"))), FName(TEXT("grass")));
    // The ground is still hit, but its material no longer has a property to name, so the result
    // falls back to NAME_None.
    Material->PhysicalMaterialProperty = nullptr;
    EXPECT_EQ(Pawn->GetMaterialBelowFeet(FName(TEXT("LeftFoot"))), NAME_None);
    EXPECT_EQ(Pawn->GetSpecialMaterialName(), FName(TEXT("sp")));
}

TEST_F(PawnFootPlacement, CurrentActionIsTheHeaviestNodeWithAnId)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    USkeletalMeshComponent* SkelComp = Pawn->GetBodyMesh();
    auto* Root = ConstructObject<UAnimNodeBlendBase>(SkelComp);
    auto Child = [&](int32 Id, float Weight)
    {
        auto* Node = ConstructObject<UAnimNode>(Root);
        Node->ActionId = Id;
        Node->NodeTotalWeight = Weight;
        Root->Children.push_back({FName(), Node, Weight});
    };
    SkelComp->Animations = Root;
    // With no child that has an id the answer is -1, the same value that marks a node without one.
    EXPECT_EQ(Pawn->GetCurrentActionID(), -1);
    Child(-1, 0.9f); // no id
    Child(7, 0.3f);
    Child(12, 0.6f);
    Child(3, 0.0f); // not active
    EXPECT_EQ(Pawn->GetCurrentActionID(), 12);
}

// The value outlives a test, so a test that uses this clock must set it before each call it
// measures.
double GTestClock = 0.0;
double TestClock()
{
    return GTestClock;
}

// The limit is a sliding window of 5 seconds, not a counter reset at intervals. At 5.01 the 100
// plays of 0.00 have left it and the 60 of 2.00 remain, so 160 - 60 = 100 pass. Refused plays take
// no room, or fewer would pass there.
TEST_F(PawnFootPlacement, PlayVorlAllows160PlaysInAnyFiveSeconds)
{
    appSetTimeHooks({&TestClock, nullptr});
    AQuorPawnBase* Pawn = SpawnFigure();
    std::vector<AActor*> Casters;
    GetFieldLinks().PlayPawnVorl = [&](AActor* Caster, UObject*, int32, int32) { Casters.push_back(Caster); };
    // Bursts: the clock, the plays asked, the plays let through.
    struct FBurst
    {
        double Time;
        int32 Asked;
        int32 Played;
    } Bursts[] = {
        {0.00, 100, 100},  {2.00, 61, 60},   // the 161st within 5 s is skipped
        {4.99, 5, 0},      {5.01, 120, 100}, // the slot of 0.0 aged out: 100 come back
        {7.02, 10, 10},                      // the slot of 2.0 aged out: 60 free
        {10.02, 200, 150},                   // the 10 of 7.02 still count
    };
    int32 Total = 0;
    for (const FBurst& B : Bursts)
    {
        GTestClock = B.Time;
        int32 Played = 0;
        for (int32 I = 0; I < B.Asked; ++I)
            Played += Pawn->PlayVorl(nullptr, 1, 2) ? 1 : 0;
        EXPECT_EQ(Played, B.Played) << "at " << B.Time;
        Total += Played;
    }
    // A refused play must not reach the link, so the link's calls match the plays that returned
    // true.
    EXPECT_EQ(int32(Casters.size()), Total);
    EXPECT_EQ(Casters.front(), Pawn);
}

TEST_F(PawnFootPlacement, NativesReachThePawn)
{
    AQuorPawnBase* Pawn = SpawnFigure();
    Field->FootstepMute = 1;
    Field->FootstepRange = 1500.0f;
    FQuorNativeBoolParams Off{0};
    AQuorPawnBase_execSetIkEnable(Pawn, &Off);
    EXPECT_EQ(Pawn->PawnFlags & PAWNFLAG_FootIk, 0u);
    // Starts as 1, so the 0 read below must have been written by the native, which answers no
    // while the field mutes footsteps.
    FQuorNativeBoolResultParams Can{1};
    AQuorPawnBase_execCanPlayFootStep(Pawn, &Can);
    EXPECT_EQ(Can.ReturnValue, 0u);
    FQuorPawnNativeFloatResultParams Range;
    AQuorPawnBase_execGetFootStepRange(Pawn, &Range);
    EXPECT_FLOAT_EQ(Range.ReturnValue, 1500.0f);
    FQuorPawnNativeBoneParams Below;
    Below.Bone = FName(TEXT("LeftFoot"));
    AQuorPawnBase_execGetMaterialBelowFeet(Pawn, &Below);
    EXPECT_EQ(Below.ReturnValue, FName(TEXT("grass")));
    AQuorPawnBase_execSetIkEnable(Field, &Off); // not a pawn: nothing happens
}

// ---- Footstep sets ----

class PawnFootsteps : public FPawnWorldTest
{
protected:
    void SetUp() override
    {
        // The fixture's own setup runs first, before any package or object is created here.
        FPawnWorldTest::SetUp();
        UPackage* Sounds = CreatePackage(TEXT("FS_SE"));
        // A name is read as prefix, kind and material. FS_x_grass has no number as its kind and
        // OTHER_1_stone has another prefix, so neither should become an entry.
        for (const TCHAR* Name :
             {TEXT("FS_1_grass"), TEXT("FS_2_grass"), TEXT("FS_1_stone"), TEXT("FS_1_sand"),
              TEXT("FS_x_grass"), TEXT("OTHER_1_stone"), TEXT("FS_3_sp")})
            ConstructObject<USoundCue>(Sounds, FName(Name));
        UPackage* Effects = CreatePackage(TEXT("FS_EF"));
        for (const TCHAR* Name : {TEXT("FE_1_grass"), TEXT("FE_4_stone")})
            ConstructObject<USoundCue>(Effects, FName(Name)); // any object stands for a timeline
    }
    static TArray<FName> Names(std::initializer_list<const TCHAR*> List)
    {
        TArray<FName> Out;
        for (const TCHAR* N : List)
            Out.push_back(FName(N));
        return Out;
    }
};

TEST_F(PawnFootsteps, LookupFindsTheEntryOfKindAndMaterial)
{
    auto* Set = ConstructObject<UQuorPawnFootstep>();
    // The part before the dot is the package, the part after it the prefix of the object names in
    // it.
    Set->Initialize(TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("grass"), TEXT("stone")}));
    EXPECT_EQ(Set->Materials, Names({TEXT("sp"), TEXT("grass"), TEXT("stone")}));
    struct FCase
    {
        int32 Kind;
        const char* Material;
        const char* Sound;  // "" none
        const char* Effect; // "" none
    } Cases[] = {
        {1, "grass", "FS_1_grass", "FE_1_grass"},
        {2, "grass", "FS_2_grass", ""},
        {1, "stone", "FS_1_stone", ""},
        {4, "stone", "", "FE_4_stone"},
        {3, "sp", "FS_3_sp", ""}, // the special material is always in the list
        {1, "sand", "", ""},      // exported, but not a material of the set
        {2, "stone", "", ""},     // "OTHER_" is not the set's prefix
        {9, "grass", "", ""},
    };
    for (const FCase& C : Cases)
    {
        // Both results start as a non-null dummy, so a lookup that finds nothing has to write null
        // itself.
        USoundCue* Sound = reinterpret_cast<USoundCue*>(1);
        UObject* Effect = reinterpret_cast<UObject*>(1);
        Set->GetFootstepInfo(C.Kind, FName(FString::FromUtf8(C.Material)), Sound, Effect);
        EXPECT_EQ(Sound ? Sound->GetName().ToUtf8() : "", C.Sound) << C.Kind << C.Material;
        EXPECT_EQ(Effect ? Effect->GetName().ToUtf8() : "", C.Effect) << C.Kind << C.Material;
        const bool bAny = *C.Sound || *C.Effect;
        // An entry exists as soon as it has a sound or an effect: kind 4 on stone has only an
        // effect and still gets an index.
        EXPECT_EQ(Set->GetFootstepInfoIndex(C.Kind, FName(FString::FromUtf8(C.Material))) >= 0, bAny);
    }
}

// A set is reused when its sound and effect names are the same and it already covers all the
// materials asked for. B needs only stone, which A's set has, so the two share it.
TEST_F(PawnFootsteps, PawnsWithTheSameResourcesShareOneSet)
{
    AQuorPawnBase* A = SpawnFigure();
    AQuorPawnBase* B = SpawnFigure();
    AQuorPawnBase* C = SpawnFigure();
    AQuorPawnBase* D = SpawnFigure();
    SetPawnFootstep(A, TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("grass"), TEXT("stone")}));
    SetPawnFootstep(B, TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("stone")}));
    SetPawnFootstep(C, TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("sand")}));
    SetPawnFootstep(D, TEXT("FS_SE.FS"), TEXT("FS_EF.OTHER"), Names({TEXT("stone")}));
    // Without this check two null pointers would pass as a shared set.
    ASSERT_NE(A->Footstep, nullptr);
    EXPECT_EQ(A->Footstep, B->Footstep);
    EXPECT_NE(A->Footstep, C->Footstep) << "a material the set lacks";
    EXPECT_NE(A->Footstep, D->Footstep) << "another effect name";
    // -1 tells that an existing set already covers the request, while a new set gives an index of
    // 0 or more, as mud does though no object carries that name.
    EXPECT_EQ(PreloadFootstep(TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("grass")})), -1);
    EXPECT_GE(PreloadFootstep(TEXT("FS_SE.FS"), TEXT("FS_EF.FE"), Names({TEXT("mud")})), 0);

    // Clearing also has to reset the pawns' pointers, since the sets they point to are marked for
    // destruction.
    ClearFootsteps();
    for (AQuorPawnBase* P : {A, B, C, D})
        EXPECT_EQ(P->Footstep, nullptr);
    for (TObjectIterator<UQuorPawnFootstep> It; It; ++It)
        EXPECT_TRUE(It->IsPendingKill());
}

TEST_F(PawnFootsteps, DefaultResourcesAreFoundByName)
{
    EXPECT_EQ(FString(GetDefaultFootstepName(0)).ToUtf8(), "SE_B_FOOT_30");
    EXPECT_EQ(FString(GetDefaultFootstepName(12)).ToUtf8(), "SE_B_FOOT_XX");
    EXPECT_EQ(FString(GetDefaultFootstepName(14)).ToUtf8(), "EF_SYS_FT_02");
    EXPECT_EQ(GetDefaultFootstepName(15), nullptr);
    // The object doesn't exist yet. The same call finds it once it is created, so a miss must not
    // be remembered.
    EXPECT_EQ(GetDefaultFootstepResource(3), nullptr);
    USoundCue* Cue = ConstructObject<USoundCue>(CreatePackage(TEXT("SE_B")), FName(TEXT("SE_B_FOOT_33")));
    EXPECT_EQ(GetDefaultFootstepResource(3), Cue);
}
} // namespace

namespace
{
// Idle time runs from the last move. The move at 7300 restarts it, so 14499 is 7199 seconds later
// and not idle, while 14500 reaches exactly 7200 and is.
TEST_F(PawnFootPlacement, IdlePlayerPawnFlagsItsControllerAfter7200Seconds)
{
    appSetTimeHooks({&TestClock, nullptr});
    AQuorPawn* Pawn = SpawnFigure<AQuorPawn>();
    Player->Possess(Pawn);
    struct FStep
    {
        double Time;
        float MoveX; // how far the pawn moved before the update
        bool bIdle;
    } Steps[] = {
        {0.0, 0, false},     {7199.0, 0, false},
        {7200.0, 0, true},   {7300.0, 5, false}, // a move restarts the clock
        {14499.0, 0, false}, {14500.0, 0, true},
    };
    for (const FStep& S : Steps)
    {
        GTestClock = S.Time;
        Pawn->Location.X += S.MoveX;
        // Cleared before each update, so the bit read afterwards was set by this update and not by
        // an earlier one.
        Player->ControllerFlags = 0;
        Pawn->UpdatePawn(1.0f / 30.0f);
        EXPECT_EQ((Player->ControllerFlags & CONTROLLERFLAG_Idle) != 0, S.bIdle) << S.Time;
    }
    Pawn->Physics = PHYS_Falling; // only a walking pawn idles
    // 22700 seconds after the last move, far over the limit, so only the falling physics can keep
    // the flag off.
    GTestClock = 30000.0;
    Player->ControllerFlags = 0;
    Pawn->UpdatePawn(1.0f / 30.0f);
    EXPECT_EQ(Player->ControllerFlags & CONTROLLERFLAG_Idle, 0u);
}
} // namespace
