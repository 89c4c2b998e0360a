// The battle cast of the sample content: every unit the scenario battle
// makes finds its body, motions, tree, ragdoll and weapons in the game tree
// under the names the host composes, and stands on the battle map with
// them, all without a warning.
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Platform/Render/ShaderCore.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A unit of the scenario and its unit_characters row.
struct FCastUnit
{
    int32 Unit;
    int32 CharacterRow;
};

// The figure's bones that tracks find on a body.
const TCHAR* const GBodyBones[] = {TEXT("plan_trans"), TEXT("chara_center"), TEXT("head")};

// The battle map loaded as GWorld, with the timeline manager and the host
// installed, while it lives.
struct FCastMapWorld : FBattleHostWorld
{
    FCastMapWorld() : FBattleHostWorld(TEXT("TST_0000_MP0"))
    {
        if (!World)
            return;
        Host = FVFXVorlManager::SpawnQuorBattle();
        Host->ResetUnitTables(true);
    }

    AQuorBattle* Host = nullptr;
};

class QuorBattleCast : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
        AQuorFieldPlayerStart::StaticClass();
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        ResetVFXResidentState();
    }
    void TearDown() override
    {
        ResetVFXResidentState();
        FBattleContentTest::TearDown();
    }

    // The scenario's units as the entry makes them: the party union's members
    // in slots 0.., each monster group's monsters (its rows up to the first
    // without one) in the slots of its union.
    static std::vector<FCastUnit> ScenarioUnits()
    {
        std::vector<FCastUnit> Out;
        const auto* Party =
            BattleRecord_FindRow<const FQuorPlanDatat_union_paramSt>(PLANDTID_t_union_param, 0);
        const s_short Members[] = {Party->km_charcter_id0, Party->km_charcter_id1, Party->km_charcter_id2};
        for (int32 Slot = 0; Slot < 3; ++Slot)
            Out.push_back({Slot, Members[Slot]});
        const int32 Unions[] = {SCENARIO_WEAKEST_UNION, SCENARIO_STRONGEST_UNION};
        for (int32 G = 0; G < 2; ++G)
            for (int32 Slot = 0; Slot < QUOR_UNITS_PER_UNION; ++Slot)
            {
                const auto* Entry = BattleRecord_FindRow<const FQuorPlanDataentry_monster_unionSt>(
                    PLANDTID_entry_monster_union, SCENARIO_MONSTER_GROUPS[G] + Slot);
                if (!Entry || Entry->km_mons_id < 0)
                    break;
                const auto* Monster = BattleRecord_FindRow<const FQuorPlanDataunit_battle_monsterSt>(
                    PLANDTID_unit_battle_monster, Entry->km_mons_id);
                Out.push_back({Unions[G] * QUOR_UNITS_PER_UNION + Slot, Monster->km_chara_id});
            }
        return Out;
    }
    static FString ModelOf(int32 CharacterRow)
    {
        return VorlSheet_ReadString(TEXT("unit_characters"), CharacterRow, TEXT("StrNo_model_name"));
    }
    static int32 EquipmentRows()
    {
        int32 Rows = 0;
        while (!VorlSheet_ReadString(TEXT("equipment_model"), Rows, TEXT("model_name")).IsEmpty())
            ++Rows;
        return Rows;
    }
};

TEST_F(QuorBattleCast, EveryScenarioCharacterHasItsComposedResourcesThatFitTogether)
{
    std::set<int32> Rows;
    for (const FCastUnit& U : ScenarioUnits())
        Rows.insert(U.CharacterRow);
    Rows.insert(4); // the boss of unit_characters, which other encounters bring
    ASSERT_GE(Rows.size(), 4u) << "three party characters and a monster";
    FLogCapture Warnings;
    for (int32 Row : Rows)
    {
        const FString Model = ModelOf(Row);
        SCOPED_TRACE(Model.ToUtf8());
        ASSERT_FALSE(Model.IsEmpty());
        FCharaResourceNames Names;
        BuildCharaResourceNames(Model, Names, true);
        auto* Mesh = FindOrLoadResident<USkeletalMesh>(Names.SkeletalMesh, 0);
        auto* Motions = FindOrLoadResident<UAnimSet>(Names.AnimSet, 0);
        auto* Tree = FindOrLoadResident<UAnimTree>(Names.AnimTree, 0);
        auto* Ragdoll = FindOrLoadResident<UPhysicsAsset>(Names.Physics, 0);
        ASSERT_NE(Mesh, nullptr) << Names.SkeletalMesh.ToUtf8();
        ASSERT_NE(Motions, nullptr) << Names.AnimSet.ToUtf8();
        ASSERT_NE(Tree, nullptr) << Names.AnimTree.ToUtf8();
        ASSERT_NE(Ragdoll, nullptr) << Names.Physics.ToUtf8();
        for (const TCHAR* Bone : GBodyBones)
            EXPECT_NE(Mesh->MatchRefBone(FName(Bone)), INDEX_NONE) << FString(Bone).ToUtf8();
        for (const TCHAR* Socket : {TEXT("R_Wep"), TEXT("L_Wep"), TEXT("R_Shield")})
            EXPECT_NE(Mesh->FindSocket(FName(Socket)), nullptr) << FString(Socket).ToUtf8();
        // Dressed: every section draws with a material of the figure's own.
        for (const FSkelMeshSection& Section : Mesh->LODModels.at(0).Sections)
        {
            ASSERT_LT(size_t(Section.MaterialIndex), Mesh->Materials.size());
            const UMaterialInterface* Material = Mesh->Materials[Section.MaterialIndex];
            ASSERT_NE(Material, nullptr);
            EXPECT_TRUE(Material->GetName().StartsWith(Model)) << Material->GetName().ToUtf8();
        }
        // The tree's clips are the set's, the ragdoll's bodies the mesh's bones.
        TArray<UAnimNode*> Nodes;
        Tree->GetNodes(Nodes);
        for (UAnimNode* Node : Nodes)
            if (auto* Seq = Cast<UAnimNodeSequence>(Node); Seq && !Seq->AnimSeqName.IsNone())
            {
                EXPECT_NE(Motions->FindSequenceByName(Seq->AnimSeqName), nullptr)
                    << Seq->AnimSeqName.ToString().ToUtf8();
            }
        ASSERT_FALSE(Ragdoll->BodySetup.empty());
        for (const FPhysicsBodySetup& Body : Ragdoll->BodySetup)
            EXPECT_NE(Mesh->MatchRefBone(Body.BoneName), INDEX_NONE) << Body.BoneName.ToString().ToUtf8();
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

TEST_F(QuorBattleCast, EveryEquipmentModelIsAWeaponWithItsStartSocketAndBladeVariants)
{
    const int32 Rows = EquipmentRows();
    ASSERT_GE(Rows, 2);
    FLogCapture Warnings;
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FString Code = VorlSheet_ReadString(TEXT("equipment_model"), Row, TEXT("model_name"));
        SCOPED_TRACE(Code.ToUtf8());
        USkeletalMesh* Weapon = LoadWeaponMesh(Code);
        ASSERT_NE(Weapon, nullptr) << MakeWeaponMeshName(Code).ToUtf8();
        EXPECT_NE(Weapon->FindSocket(FName(TEXT("wepstart"))), nullptr);
        EXPECT_EQ(FindEquipmentModelRow(Weapon->GetName()), Row) << "the mesh finds its row back";
        // Variant 1 swaps every "_A_" material for its "_B_" twin.
        auto* Comp = ConstructObject<USkeletalMeshComponent>();
        Comp->SetSkeletalMesh(Weapon);
        ApplyMaterialVariant(Comp, 1);
        ASSERT_EQ(Comp->GetNumMaterials(), int32(Weapon->Materials.size()));
        ASSERT_FALSE(Weapon->Materials.empty());
        for (int32 Slot = 0; Slot < Comp->GetNumMaterials(); ++Slot)
        {
            if (!Weapon->Materials[size_t(Slot)])
                continue; // a slot no section draws with
            const UMaterialInterface* Swapped = Comp->GetMaterial(Slot);
            ASSERT_NE(Swapped, nullptr) << Slot;
            EXPECT_EQ(Swapped->GetName(),
                      Weapon->Materials[size_t(Slot)]->GetName().Replace(TEXT("_A_"), TEXT("_B_")));
        }
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// The equipment_model row a unit holds: the party the sword, the monsters the axe.
int32 WeaponRowOf(const FCastUnit& U)
{
    return U.Unit < QUOR_UNITS_PER_UNION * 2 ? 0 : 1;
}

// The unit's pawn made by the host at (X, Y) with its weapon put in the
// right hand by the equipping built-in; null when either fails.
AQuorPawnBase* StandUnit(FCastMapWorld& Up, const FCastUnit& U, float X, float Y)
{
    AQuorPawnBase* Pawn = CreateBattleUnitPawn(*Up.Host, U.Unit, U.CharacterRow, X, Y);
    const int32 Args[7] = {U.Unit, WeaponRowOf(U), 1, 0, 0, 0, 1};
    int32 Result = 0;
    if (!Pawn || !BattleFunction_Call("_Prog_UnitSetEquipModel", Args, 7, Result) || Result != 1)
        return nullptr;
    return Pawn;
}

TEST_F(QuorBattleCast, TheBattleMapHasItsGroundPropsAndLights)
{
    FLogCapture Warnings;
    FCastMapWorld Up;
    ASSERT_NE(Up.World, nullptr);
    int32 Props = 0, Lights = 0;
    for (AActor* Actor : Up.World->GetActors())
        if (auto* Prop = Cast<ASkeletalMeshActor>(Actor))
        {
            ++Props;
            ASSERT_NE(Prop->SkeletalMeshComponent, nullptr) << Prop->GetName().ToUtf8();
            EXPECT_NE(Prop->SkeletalMeshComponent->SkeletalMesh, nullptr) << Prop->GetName().ToUtf8();
            EXPECT_TRUE(Prop->SkeletalMeshComponent->IsAttached()) << Prop->GetName().ToUtf8();
        }
        else if (auto* Light = Cast<ALight>(Actor))
        {
            ++Lights;
            EXPECT_NE(Light->LightComponent, nullptr) << Light->GetName().ToUtf8();
        }
    EXPECT_EQ(Props, 5) << "the ground slab, two crates, two pillars";
    EXPECT_EQ(Lights, 2);
    // The pawns are lowered onto the ground's top.
    FCheckResult Hit;
    EXPECT_FALSE(
        Up.World->SingleLineCheck(Hit, nullptr, FVector(700, 0, -1000), FVector(700, 0, 1000), TRACE_World));
    EXPECT_NEAR(Hit.Location.Z, 0.0f, 0.5f);
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

TEST_F(QuorBattleCast, EachUnitStandsOnTheBattleMapWithBodyMotionsTreeAndWeapon)
{
    FCastMapWorld Up;
    ASSERT_NE(Up.World, nullptr);
    FLogCapture Warnings;
    const std::vector<FCastUnit> Units = ScenarioUnits();
    for (size_t I = 0; I < Units.size(); ++I)
    {
        const FCastUnit& U = Units[I];
        const FString Model = ModelOf(U.CharacterRow);
        SCOPED_TRACE(Model.ToUtf8() + " unit " + std::to_string(U.Unit));
        AQuorPawnBase* Pawn = StandUnit(Up, U, 200.0f * float(I), 100.0f);
        ASSERT_NE(Pawn, nullptr);
        EXPECT_NEAR(Pawn->Location.Z, 0.0f, 0.5f) << "on the ground";
        auto* Body = Cast<USkeletalMeshComponent>(Pawn->Mesh);
        ASSERT_NE(Body, nullptr);
        FCharaResourceNames Names;
        BuildCharaResourceNames(Model, Names, true);
        ASSERT_NE(Body->SkeletalMesh, nullptr);
        EXPECT_EQ(Body->SkeletalMesh->GetPathName(), Names.SkeletalMesh);
        ASSERT_EQ(Body->AnimSets.size(), 1u);
        EXPECT_EQ(Body->AnimSets[0]->GetPathName(), Names.AnimSet);
        ASSERT_NE(Body->AnimTreeTemplate, nullptr);
        EXPECT_EQ(Body->AnimTreeTemplate->GetPathName(), Names.AnimTree);
        ASSERT_NE(Pawn->PhysicsAsset, nullptr) << "a blow can throw it";
        EXPECT_EQ(Pawn->PhysicsAsset->GetPathName(), Names.Physics);
        ASSERT_NE(Body->Animations, nullptr) << "the tree is instanced";
        TArray<UAnimNode*> Nodes;
        Body->Animations->GetNodes(Nodes);
        for (UAnimNode* Node : Nodes)
            if (auto* Seq = Cast<UAnimNodeSequence>(Node); Seq && !Seq->AnimSeqName.IsNone())
            {
                EXPECT_NE(Seq->AnimSeq, nullptr) << Seq->AnimSeqName.ToString().ToUtf8();
            }
        for (const TCHAR* Bone : GBodyBones)
            EXPECT_NE(Body->MatchRefBone(FName(Bone)), INDEX_NONE) << FString(Bone).ToUtf8();

        const int32 Row = WeaponRowOf(U);
        const FQuorWeaponSlot& Slot = Pawn->WeaponSlots.at(size_t(WeaponSlotOf(true, false)));
        ASSERT_NE(Slot.Mesh, nullptr);
        EXPECT_EQ(Slot.Mesh->SkeletalMesh,
                  LoadWeaponMesh(VorlSheet_ReadString(TEXT("equipment_model"), Row, TEXT("model_name"))));
        EXPECT_EQ(Slot.ModelRow, Row);
        EXPECT_EQ(Slot.Socket, FName(TEXT("R_Wep")));
        bool bAttached = false;
        for (const FAttachment& A : Body->GetAttachments())
            bAttached |= A.Component == Slot.Mesh && A.BoneName == FName(TEXT("RightHand"));
        EXPECT_TRUE(bAttached) << "at the hand socket's bone";
        // The weapon's start and the hand socket meet where the hand is.
        FVector Hand, Start;
        ASSERT_TRUE(Body->GetSocketWorldLocationAndRotation(Slot.Socket, Hand, nullptr));
        ASSERT_TRUE(Slot.Mesh->GetSocketWorldLocationAndRotation(FName(TEXT("wepstart")), Start, nullptr));
        EXPECT_LT((Start - Hand).Size(), 10.0f);
        EXPECT_GT(Hand.Z, 50.0f) << "held up at the figure's hand";
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// Standing in its idle, a unit's arms hang at its sides: its hands well
// below its shoulders and close to them across, where the figure's
// reference pose holds them straight out at the shoulders' height.
TEST_F(QuorBattleCast, EachUnitStandsWithItsArmsAtItsSides)
{
    FCastMapWorld Up;
    ASSERT_NE(Up.World, nullptr);
    const std::vector<FCastUnit> Units = ScenarioUnits();
    std::vector<AQuorPawnBase*> Pawns;
    for (size_t I = 0; I < Units.size(); ++I)
        Pawns.push_back(StandUnit(Up, Units[I], 200.0f * float(I), 100.0f));
    for (int32 F = 0; F < 15; ++F)
        Up.World->Tick(1.0f / 30.0f);
    for (size_t I = 0; I < Units.size(); ++I)
    {
        SCOPED_TRACE(ModelOf(Units[I].CharacterRow).ToUtf8() + " unit " + std::to_string(Units[I].Unit));
        ASSERT_NE(Pawns[I], nullptr);
        auto* Body = Cast<USkeletalMeshComponent>(Pawns[I]->Mesh);
        ASSERT_NE(Body, nullptr);
        for (const auto& [Shoulder, Hand] : {std::pair{TEXT("RightArm"), TEXT("RightHand")},
                                             std::pair{TEXT("LeftArm"), TEXT("LeftHand")}})
        {
            const FVector S = Body->GetBoneLocation(FName(Shoulder));
            const FVector H = Body->GetBoneLocation(FName(Hand));
            EXPECT_LT(H.Z, S.Z - 35.0f) << FString(Hand).ToUtf8() << " hangs below the shoulder";
            EXPECT_LT(FVector(H.X - S.X, H.Y - S.Y, 0.0f).Size(), 25.0f) << FString(Hand).ToUtf8();
        }
    }
}

// The staged cast on the battle map from a fixed camera: the party of three
// facing the monsters of the two unions between the props, in the map's
// lights, each with its weapon.
TEST_F(QuorBattleCast, TheStagedCastOnTheBattleMapLooksAsBefore)
{
    constexpr int32 W = 1280, H = 720;
    FImageTestContext Context(W, H);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FScene Scene;
    // The map's components enter the scene as the world begins play.
    const auto SavedCreated = GWorldHooks.WorldCreated;
    GWorldHooks.WorldCreated = [&Scene](UWorld* World) { World->Scene = &Scene; };
    FLogCapture Warnings;
    {
        FCastMapWorld Up;
        GWorldHooks.WorldCreated = SavedCreated;
        ASSERT_NE(Up.World, nullptr);
        // The map's lights, where their actors stand.
        TArray<ULightComponent*> Lights;
        for (AActor* Actor : Up.World->GetActors())
            if (auto* Light = Cast<ALight>(Actor); Light && Light->LightComponent)
            {
                Light->LightComponent->LightToWorld = FTranslationMatrix(Light->Location);
                Light->LightComponent->AttachToScene(&Scene);
                Lights.push_back(Light->LightComponent);
            }
        ASSERT_EQ(Lights.size(), 2u);
        const std::vector<FCastUnit> Units = ScenarioUnits();
        int32 Party = 0, Monsters = 0;
        for (const FCastUnit& U : Units)
        {
            const bool bParty = U.Unit < QUOR_UNITS_PER_UNION * 2;
            const int32 N = bParty ? Party++ : Monsters++;
            AQuorPawnBase* Pawn = StandUnit(Up, U, bParty ? 300.0f : 900.0f, (float(N) - 1.0f) * 220.0f);
            ASSERT_NE(Pawn, nullptr) << U.Unit;
            if (!bParty)
                Pawn->SetRotation(FRotator(0, 32768, 0));
            Pawn->ForceUpdateComponents();
            const FQuorWeaponSlot& Slot = Pawn->WeaponSlots.at(size_t(WeaponSlotOf(true, false)));
            ASSERT_NE(Slot.Mesh, nullptr);
            EXPECT_EQ(Slot.Mesh->GetScene(), &Scene) << "the weapon draws with its body";
        }
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = W;
        Family.TargetSizeY = H;
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(W), float(H),
                                  MakeLookAtViewMatrix(FVector(-150, -520, 300), FVector(620, 0, 90), FVector(0, 0, 1)),
                                  MakePerspectiveProjection(PI / 4.0f, float(W) / float(H), 10.0f),
                                  FLinearColor(0.2f, 0.25f, 0.35f, 1.0f));
        RenderViewFamily(Family);
        const FImage Frame = Context.ReadBack();
        EXPECT_TRUE(MatchesImageFixture(Frame, "BattleCastOnTST0000.png"));
        for (ULightComponent* Light : Lights)
            Light->DetachFromScene();
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// The hosted scenario on the sample content: its pawns are made with their
// bodies and not one resource is missing on the way.
TEST_F(QuorBattleCast, TheHostedScenarioMakesEveryPawnWithoutAWarning)
{
    // The battle's always-loaded timelines, resident as the start-up has them.
    RegisterBattleTrackKinds();
    FString Error;
    UPackage* Timelines = LoadPackage(TEXT("EF_QJ_BTL_01"), &Error);
    ASSERT_NE(Timelines, nullptr) << Error.ToUtf8();
    MarkResidentObject(Timelines);
    {
        FBattleHostWorld Up;
        FLogCapture Warnings;
        const FHostedBattle B = HostedScenario_Run(Up, *Builtins, 1, false);
        ASSERT_TRUE(B.Result.bFinished);
        EXPECT_EQ(B.PawnsMade, int32(ScenarioUnits().size()));
        // The fallen units' blows find no bodies to throw: this world has
        // no physics scene. Anything else is a fault.
        std::vector<std::string> Other;
        for (const std::string& Line : Warnings.Lines)
            if (Line.find("no ragdoll impulse with a mass of 0") == std::string::npos)
                Other.push_back(Line);
        EXPECT_EQ(Other, std::vector<std::string>{}) << Warnings.All();
    }
    UnmarkResidentObject(Timelines);
    UObject::StaticDestroyObject(Timelines);
}
} // namespace
