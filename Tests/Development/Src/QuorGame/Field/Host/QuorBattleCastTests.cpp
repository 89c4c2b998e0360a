// The battle cast of the sample content: every unit the scenario battle
// makes finds its body, motions, tree, ragdoll and weapons in the game tree
// under the names the host composes, and stands on the battle map with
// them, all without a warning.
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"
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

class QuorBattleCast : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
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
                EXPECT_NE(Motions->FindSequenceByName(Seq->AnimSeqName), nullptr)
                    << Seq->AnimSeqName.ToString().ToUtf8();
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

// The hosted scenario on the sample content: its pawns are made with their
// bodies and not one resource is missing on the way.
TEST_F(QuorBattleCast, TheHostedScenarioMakesEveryPawnWithoutAWarning)
{
    FBattleHostWorld Up;
    FLogCapture Warnings;
    const FHostedBattle B = HostedScenario_Run(Up, *Builtins, 1, false);
    ASSERT_TRUE(B.Result.bFinished);
    EXPECT_EQ(B.PawnsMade, int32(ScenarioUnits().size()));
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}
} // namespace
