/*
 * Checks the menu models: how they are created from sheet rows, placed on the scaled screen,
 * shown, animated, given an effect and removed. Each model lives in a numbered slot of the global
 * effect actor, and the MenuModel functions take that number. Creation builds asset names from the
 * sheet's model name, so the fixture makes matching meshes, animation sets and trees and leaves
 * some out to cause failures. A model enters the canvas scene when it is shown and leaves it when
 * it is hidden or destroyed.
 */
#include "Development/Src/QuorGame/Script/MenuModels.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <functional>
#include <memory>

namespace
{
// A character (row 0), a row without a model (1), one whose mesh does not
// exist (2) and one of the family with the second set of names (3); a weapon (row 0) and a weapon without its menu mesh (1); a
// character family whose tree holds the timeline blend node.
class MenuModelsTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        VFX = std::make_unique<CVFXManager>(false);
        SetVFXHook(VFX.get());
        VFX->CreateCanvasScene();
        // The screen scale and offsets are globals; a layout left by another test would shift each
        // placement.
        ResetScreenLayout();
        Sheets = std::make_unique<FVorlSheetSet>();
        Sheets->Sheet("unit_characters", {"$model_name"});
        // The order gives the row numbers that the tests use: 0 for the full character, 1 for the
        // empty name, 2 for the missing mesh and 3 for the MO2010 family.
        for (const char* Model : {"CA0100", "", "CZ9900", "MO2010"})
            Sheets->Row("unit_characters", {Model});
        Sheets->Sheet("equipment_model", {"$model_name", "size_a", "size_b"});
        Sheets->Row("equipment_model", {"WP_WLA001", "125", "40"});
        Sheets->Row("equipment_model", {"WP_WMB002", "80", "30"});
        Sheets->Sheet("define_eqbind_effect", {"$vorl_name"});
        Sheets->Row("define_eqbind_effect", {"EF_EQ_01.EqGlow"});
        Sheets->Row("define_eqbind_effect", {"EF_EQ_01.EqDim"});
        Keep(MakeNamed<UVFXVorl>("EF_EQ_01.EqGlow"));
        Keep(MakeNamed<UVFXVorl>("EF_EQ_01.EqDim"));

        // Meshes with a level of detail draw (and enter a scene).
        Mesh = Keep(MakeNamed<USkeletalMesh>("CA0100_00_00.CA0100_SK_00"));
        // Without this level the checks that expect no primitives for a hidden model would prove
        // nothing, since the mesh could not enter a scene at all.
        Mesh->LODModels.emplace_back();
        // The name a weapon's menu mesh is looked up by: WP_WLA001 in row 0 leads to WLA001_Zw_00.
        // Nothing is made for WP_WMB002 in row 1, which the missing mesh case relies on.
        Weapon = Keep(MakeNamed<USkeletalMesh>("WP_000000000.WLA001_Zw_00"));
        Weapon->LODModels.emplace_back();
        auto* Motions = Keep(MakeNamed<UAnimSet>("CA0000_MOT_0.CA0000_AS_00"));
        // Motion numbers are written with four digits, so 11 and 7 lead to these two names. The
        // sets carry the family's CA0000 and not the model's CA0100.
        for (const char16_t* Name : {u"CA0000_B0011", u"CA0000_B0007"})
        {
            auto* Sequence = ConstructObject<UAnimSequence>(Motions);
            Sequence->SequenceName = FName(Name);
            Sequence->SequenceLength = 1.0f;
            Motions->Sequences.push_back(Sequence);
        }
        MakeBlendTree("CA0000_MOT_0.CA0000_AT_00");
        Keep(MakeNamed<USkeletalMesh>("MO2010_00_00.MO2010_SK_00"));
        // Both sets and both trees exist, so the test for this family can tell which of the two
        // was taken.
        for (const char* Set : {"MO2010_MOT_0.MO2010_AS_00", "MO2010_MOT_0.MO2010_AS_01"})
            Keep(MakeNamed<UAnimSet>(Set));
        MakeBlendTree("MO2010_MOT_0.MO2010_AT_00");
        MakeBlendTree("MO2010_MOT_0.MO2010_AT_01");
    }
    void TearDown() override
    {
        // Models are destroyed before the sheets, the world and the canvas scene they depend on.
        if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
            for (int32 Slot = 0; Slot < int32(Global->MenuModels.size()); ++Slot)
                MenuModel_Destroy(Slot);
        Sheets.reset();
        FVorlResourceTest::TearDown();
        ResetScreenLayout();
        SetVFXHook(nullptr);
        VFX.reset();
    }
    // A tree template: the blend node over a base node and the two timeline nodes.
    void MakeBlendTree(const std::string& FullName)
    {
        auto* Tree = Keep(MakeNamed<UAnimTree>(FullName));
        auto* Blend = ConstructObject<UVFXAnimNodeBlend>(Tree);
        // The timeline code finds its two nodes below the blend node, so a tree without this shape
        // gives no nodes to play a motion on.
        for (const char16_t* Name : {u"Base", u"A", u"B"})
            Blend->AddChild(FName(Name), ConstructObject<UAnimNodeSequence>(Tree));
        Tree->AddChild(FName(TEXT("Body")), Blend);
    }
    // The index is not checked and has to name an existing slot. The tests fetch the slot again
    // after creating models, because a creation may grow the list.
    static FVorlMenuModel& Slot(int32 Index)
    {
        return FVFXVorlManager::GetVFXGlobalActor()->MenuModels[size_t(Index)];
    }
    static size_t SlotCount() { return FVFXVorlManager::GetVFXGlobalActor()->MenuModels.size(); }
    FSceneInterface* CanvasScene() const { return static_cast<FSceneInterface*>(VFX->GetCanvasScene()); }
    // Affects placements made after it; a model that is already placed keeps its matrix until it
    // is placed again.
    static void SetLayout(float Scale, float OffsetX, float OffsetY)
    {
        GScreenScaleX = GScreenScaleY = Scale;
        GScreenOffsetX = OffsetX;
        GScreenOffsetY = OffsetY;
    }

    std::unique_ptr<CVFXManager> VFX;
    std::unique_ptr<FVorlSheetSet> Sheets;
    USkeletalMesh* Mesh = nullptr;
    USkeletalMesh* Weapon = nullptr;
};

TEST_F(MenuModelsTest, ModelsTakeTheFirstFreeSlotAndStartHidden)
{
    EXPECT_EQ(MenuModel_Create(0, 0), 0);
    EXPECT_EQ(MenuModel_CreateEquipment(0, 0), 1);
    EXPECT_EQ(MenuModel_Create(0, 0), 2);
    // Leaves a hole between two models. The next creation has to fill it before the list grows to
    // a fourth slot.
    MenuModel_Destroy(1);
    EXPECT_EQ(MenuModel_Create(0, 0), 1); // the freed slot again, the list not grown
    EXPECT_EQ(SlotCount(), 3u);

    // Slot 1 held a weapon at first and now holds a character, so the same mesh and animation set
    // are expected of all three.
    for (int32 I : {0, 1, 2})
    {
        const FVorlMenuModel& Model = Slot(I);
        ASSERT_NE(Model.Actor, nullptr);
        EXPECT_EQ(MenuModel_GetActor(I), Model.Actor);
        EXPECT_EQ(Model.Mesh, Model.Actor->SkeletalMeshComponent);
        EXPECT_TRUE(Model.Actor->bHidden);
        EXPECT_FALSE(Model.Mesh->IsAttached());
        EXPECT_EQ(Model.Mesh->SkeletalMesh, Mesh);
        ASSERT_EQ(Model.Mesh->AnimSets.size(), 1u);
        EXPECT_EQ(Model.Mesh->AnimSets[0]->GetName(), TEXT("CA0000_AS_00"));
        EXPECT_NE(Model.Mesh->Animations, nullptr);
    }
    // Three models exist and none is in the scene, because a new model is not attached until it is
    // shown.
    EXPECT_EQ(CanvasScene()->GetNumPrimitives(), 0);
}

TEST_F(MenuModelsTest, TheMO2010FamilyTakesItsSecondSetAndTree)
{
    // Row 3 is MO2010. Its sets ending in 00 exist as well, so finding 01 is a choice and not a
    // fallback.
    const int32 Index = MenuModel_Create(3, 0);
    ASSERT_GE(Index, 0);
    const USkeletalMeshComponent* Body = Slot(Index).Mesh;
    ASSERT_EQ(Body->AnimSets.size(), 1u);
    EXPECT_EQ(Body->AnimSets[0]->GetName(), TEXT("MO2010_AS_01"));
    ASSERT_NE(Body->AnimTreeTemplate, nullptr);
    EXPECT_EQ(Body->AnimTreeTemplate->GetName(), TEXT("MO2010_AT_01"));
}

TEST_F(MenuModelsTest, AWeaponTakesItsMenuMeshAndItsRow)
{
    const int32 Index = MenuModel_CreateEquipment(0, 1);
    ASSERT_EQ(Index, 0);
    EXPECT_EQ(Slot(0).Mesh->SkeletalMesh, Weapon);
    EXPECT_EQ(Slot(0).EquipmentModelRow, 0);
    EXPECT_TRUE(Slot(0).Actor->bHidden);
    // Preloading has nothing left to wait for: the request answers 0 and is reported as done at
    // once.
    EXPECT_EQ(MenuModel_Preload(0), 0);
    EXPECT_EQ(MenuModel_IsPreloadDone(0), 1);
}

TEST_F(MenuModelsTest, MissingRowsAndMeshesAnswerMinusOneWithAWarning)
{
    struct FCase
    {
        const char* What;
        std::function<int32()> Create;
        const char* Warning;
    };
    // A row fails in one of two ways. An empty name or a row outside the sheet has no model to
    // look for, while a name without an asset gets as far as the mesh: CZ9900 becomes
    // CZ9900_00_00.CZ9900_SK_00, and the warning quotes that path.
    const FCase Cases[] = {
        {"a row without a model", [] { return MenuModel_Create(1, 0); },
         "MenuModel_Create: unit_characters row 1 has no model"},
        {"a row past the sheet", [] { return MenuModel_Create(7, 0); },
         "MenuModel_Create: unit_characters row 7 has no model"},
        {"a character without its mesh", [] { return MenuModel_Create(2, 0); },
         "MenuModel_Create: unit_characters row 2: no mesh CZ9900_00_00.CZ9900_SK_00"},
        {"a weapon without its menu mesh", [] { return MenuModel_CreateEquipment(1, 0); },
         "MenuModel_CreateEquipment: equipment_model row 1: no mesh WP_000000000.WMB002_Zw_00"},
        {"a weapon row past the sheet", [] { return MenuModel_CreateEquipment(-1, 0); },
         "MenuModel_CreateEquipment: equipment_model row -1 has no model"},
    };
    for (const FCase& Case : Cases)
    {
        // A new capture for each case, so that a warning from an earlier one cannot satisfy the
        // check.
        TLogCapture<std::string> Warnings;
        EXPECT_EQ(Case.Create(), -1) << Case.What;
        EXPECT_TRUE(Warnings.Has(Case.Warning)) << Case.What << "\n" << Warnings.All();
        // The slot is taken after the mesh has been found, so a failed creation does not leave an
        // empty slot behind.
        EXPECT_EQ(SlotCount(), 0u) << Case.What;
    }
    // The operations on a slot without a model do nothing.
    MenuModel_Show(0, true);
    MenuModel_Place(0, 1.0f, 2.0f, 3.0f, 0, 0, 0);
    MenuModel_PlayMotion(0, 1, 1.0f);
    MenuModel_AttachEffect(0, 0);
    MenuModel_Destroy(0);
    // A negative number has to be refused as well, since callers may pass on the -1 of a failed
    // creation.
    MenuModel_Remove(-1);
    EXPECT_EQ(MenuModel_GetActor(0), nullptr);
    EXPECT_EQ(SlotCount(), 0u);
}

TEST_F(MenuModelsTest, ShowingAttachesToTheCanvasSceneAndHidingDetaches)
{
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    const FVorlMenuModel& Model = Slot(Index);
    // Placed while still hidden. The component has to pick up the actor's matrix when it is
    // attached, which the comparison of the two matrices below checks.
    MenuModel_Place2(Index, 640.0f, 360.0f, 0.0f, 0, 0, 0);

    MenuModel_Show(Index, true);
    EXPECT_FALSE(Model.Actor->bHidden);
    EXPECT_TRUE(Model.Mesh->IsAttached());
    EXPECT_EQ(Model.Mesh->GetOwner(), Model.Actor);
    EXPECT_EQ(Model.Mesh->GetScene(), CanvasScene());
    // The model belongs to the menu's scene and may not appear in the world's. A world without a
    // scene counts as 0.
    EXPECT_EQ(GWorld->Scene ? GWorld->Scene->GetNumPrimitives() : 0, 0);
    EXPECT_TRUE(Model.Mesh->LocalToWorld.Equals(Model.Actor->LocalToWorld(), 1e-4f));
    MenuModel_Show(Index, true); // again: still once
    EXPECT_EQ(CanvasScene()->GetNumPrimitives(), 1);

    // The arguments come in the opposite order to MenuModel_Show. A bool and an int32 convert to
    // each other silently, so swapping them would still compile.
    MenuModel_SetShown(false, Index);
    EXPECT_TRUE(Model.Actor->bHidden);
    EXPECT_FALSE(Model.Mesh->IsAttached());
    EXPECT_EQ(CanvasScene()->GetNumPrimitives(), 0);
}

TEST_F(MenuModelsTest, AShownModelLeavesTheMenuSceneWhenItsActorIsDestroyed)
{
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    MenuModel_Show(Index, true);
    ASSERT_EQ(CanvasScene()->GetNumPrimitives(), 1);
    // As a world's clean-up destroys it, without the menu's removal.
    GWorld->DestroyActor(Slot(Index).Actor);
    EXPECT_EQ(CanvasScene()->GetNumPrimitives(), 0);
    EXPECT_FALSE(Slot(Index).Mesh->IsAttached());
    // Its slot holds no model and is taken again.
    EXPECT_EQ(MenuModel_GetActor(Index), nullptr);
    // A slot whose actor was destroyed counts as free, although no menu function released it.
    EXPECT_EQ(MenuModel_Create(0, 0), Index);
}

// Where the model stands and how large it is, by layout: the screen's scale
// and offsets, the point and depth asked for and the actor's draw scale.
TEST_F(MenuModelsTest, PlacementFollowsTheScaledScreen)
{
    struct FCase
    {
        const char* What;
        float Scale, OffsetX, OffsetY;
        float X, Y, Depth;
        float DrawScale;
        FVector Origin;
        // The expected length of each axis of the matrix, which is the screen scale times the draw
        // scale.
        float ModelScale;
    };
    // X is offset plus scaled x, Y is the same for y with the sign turned, and Z is the scaled
    // width plus the scaled depth. At scale 1.5 the point (0, 720) with depth 40 gives Y = -1080
    // and Z = 1920 + 60 = 1980. At scale 0.5 with draw scale 2 the size is 0.5 x 2 = 1. The
    // letterbox offset of 60 moves y = 0 to -60.
    const FCase Cases[] = {
        // The screen plane lies at the scaled width; depth is in layout units.
        {"1280 x 720, the centre", 1.0f, 0.0f, 0.0f, 640.0f, 360.0f, 0.0f, 1.0f, {640, -360, 1280}, 1.0f},
        {"1920 x 1080, the centre", 1.5f, 0.0f, 0.0f, 640.0f, 360.0f, 0.0f, 1.0f, {960, -540, 1920}, 1.5f},
        {"1920 x 1080, a corner", 1.5f, 0.0f, 0.0f, 0.0f, 720.0f, 40.0f, 1.0f, {0, -1080, 1980}, 1.5f},
        {"640 x 360 at twice the draw scale", 0.5f, 0.0f, 0.0f, 350.0f, 250.0f, 0.0f, 2.0f, {175, -125, 640},
         1.0f},
        {"letterboxed 1280 wide", 1.0f, 0.0f, 60.0f, 100.0f, 0.0f, 5.0f, 1.0f, {100, -60, 1285}, 1.0f},
    };
    // One shown model goes through all the cases, so each placement has to replace the one before
    // it completely and not add to it.
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Index);
    MenuModel_Show(Index, true);
    for (const FCase& Case : Cases)
    {
        // The layout and the draw scale have to be set before the placement, which reads both.
        SetLayout(Case.Scale, Case.OffsetX, Case.OffsetY);
        Actor->DrawScale = Case.DrawScale;
        MenuModel_Place(Index, Case.X, Case.Y, Case.Depth, 0, 0, 0);
        const FMatrix M = Actor->LocalToWorld();
        EXPECT_TRUE(M.GetOrigin().Equals(Case.Origin, 1e-3f)) << Case.What;
        // Each axis is measured, so a scale that reached just one of them would be caught.
        for (int32 Axis = 0; Axis < 3; ++Axis)
            EXPECT_NEAR(M.GetAxis(Axis).Size(), Case.ModelScale, 1e-4f) << Case.What << " axis " << Axis;
        EXPECT_TRUE(Actor->Location.Equals(Case.Origin, 1e-3f)) << Case.What;
        // The shown component follows at once.
        EXPECT_TRUE(Slot(Index).Mesh->LocalToWorld.Equals(M, 1e-3f)) << Case.What;
    }
}

TEST_F(MenuModelsTest, AModelIsScaledByOne1280thOfTheScaledWidth)
{
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Index);
    // The scale per axis counts just as the plain draw scale does. With a factor of 3 and a width
    // of 1.5 x 1280 = 1920 the axis becomes 3 x 1.5 = 4.5 long.
    Actor->DrawScale3D = FVector(3.0f, 3.0f, 3.0f);
    SetLayout(1.5f, 0.0f, 0.0f);
    MenuModel_Place2(Index, 350.0f, 250.0f, 0.0f, 0, 0, 0);
    // 3 x 1920 / 1280.
    EXPECT_NEAR(Actor->LocalToWorld().GetAxis(0).Size(), 3.0f * 1920.0f * 0.00078125f, 1e-4f);
    EXPECT_FLOAT_EQ(MENUMODEL_ScalePerPixel, 1.0f / 1280.0f);
}

TEST_F(MenuModelsTest, TheTurnAskedForTurnsTheModelAboutItsOwnAxisBeforeTheBaseTurn)
{
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Index);
    // Without a turn the model shows the base turn alone. The layout and draw scale are 1 here, so
    // directions can be compared without scaling them.
    MenuModel_Place(Index, 640.0f, 360.0f, 0.0f, 0, 0, 0);
    const FMatrix Base = FRotationMatrix(FRotator(MENUMODEL_BasePitch, MENUMODEL_BaseYaw, MENUMODEL_BaseRoll));
    EXPECT_TRUE(Actor->LocalToWorld().TransformNormal(FVector(1, 0, 0)).Equals(Base.TransformNormal(FVector(1, 0, 0)),
                                                                              1e-4f));
    // A yaw spins the model about its own up axis: that axis stays where the base turn puts it.
    const FVector Up = Base.TransformNormal(FVector(0, 0, 1));
    // 22.5, 90 and about 220 degrees. None is a full turn, which would bring the model back to
    // where it started and hide a yaw that was ignored.
    for (int32 Yaw : {4096, 16384, 40000})
    {
        MenuModel_Place(Index, 640.0f, 360.0f, 0.0f, 0, Yaw, 0);
        EXPECT_TRUE(Actor->LocalToWorld().TransformNormal(FVector(0, 0, 1)).Equals(Up, 1e-4f)) << Yaw;
        // The up axis would also hold still if the yaw did nothing, so the forward axis has to
        // have moved.
        EXPECT_FALSE(Actor->LocalToWorld().TransformNormal(FVector(1, 0, 0)).Equals(Base.TransformNormal(FVector(1, 0, 0)),
                                                                                   1e-3f))
            << Yaw;
    }
}

TEST_F(MenuModelsTest, EveryFormOfRemovalDestroysTheModelAndFreesItsSlot)
{
    struct FCase
    {
        const char* What;
        std::function<void(int32)> Remove;
    };
    const FCase Cases[] = {
        {"MenuModel_Destroy", &MenuModel_Destroy},
        {"MenuModel_Remove", [](int32 Slot) { EXPECT_EQ(MenuModel_Remove(Slot), 0); }},
        {"MenuModel_Remove2", [](int32 Slot) { EXPECT_EQ(MenuModel_Remove2(Slot), 0); }},
    };
    for (const FCase& Case : Cases)
    {
        const int32 Index = MenuModel_CreateEquipment(0, 0);
        // A second model that stays hidden and has to survive the removal of the first.
        const int32 Kept = MenuModel_Create(0, 0);
        ASSERT_GE(Index, 0) << Case.What;
        // Taken before the removal, which clears the pointers in the slot. The same goes for the
        // effect below.
        AQuorMenuSkeletalMeshActor* Actor = Slot(Index).Actor;
        MenuModel_Show(Index, true);
        MenuModel_AttachEffect(Index, 0);
        UVFXVorlComponent* Effect = Slot(Index).Effect;
        ASSERT_NE(Effect, nullptr) << Case.What;

        Case.Remove(Index);
        EXPECT_EQ(Slot(Index).Actor, nullptr) << Case.What;
        EXPECT_EQ(Slot(Index).Effect, nullptr) << Case.What;
        EXPECT_EQ(MenuModel_GetActor(Index), nullptr) << Case.What;
        // The actor is marked for deletion and its memory goes with a later garbage collection, so
        // the saved pointer can still be read here.
        EXPECT_TRUE(Actor->bDeleteMe) << Case.What;
        EXPECT_TRUE(Effect->IsStopped()) << Case.What;
        EXPECT_EQ(CanvasScene()->GetNumPrimitives(), 0) << Case.What;
        EXPECT_TRUE(GWorld->IsGarbageCollectionRequested()) << Case.What;
        EXPECT_NE(MenuModel_GetActor(Kept), nullptr) << Case.What;
        // Frees the second slot too, so the next case starts without models.
        MenuModel_Destroy(Kept);
    }
}

TEST_F(MenuModelsTest, TheEffectRunsOnTheWeaponWithItsLengthsAndReplacesTheLastOne)
{
    const int32 Index = MenuModel_CreateEquipment(0, 0);
    ASSERT_GE(Index, 0);
    MenuModel_AttachEffect(Index, 0);
    UVFXVorlComponent* First = Slot(Index).Effect;
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetAsset()->GetName(), TEXT("EqGlow"));
    const FVorlPlayParam& P = First->GetPlayParam();
    EXPECT_EQ(P.Caster, Slot(Index).Actor);
    EXPECT_NE(P.PlayFlags & VORLPLAY_OwnMeshIsWeapon, 0u);
    // The sheet holds ten times the length: 125 becomes 12.5 and 40 becomes 4.0. The lengths are
    // filed under the caster's equipment slot, where the timeline reads them.
    EXPECT_FLOAT_EQ(P.EquipLengthA[P.CasterEquipSlot], 12.5f);
    EXPECT_FLOAT_EQ(P.EquipLengthB[P.CasterEquipSlot], 4.0f);

    MenuModel_AttachEffect(Index, 1);
    UVFXVorlComponent* Second = Slot(Index).Effect;
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->GetAsset()->GetName(), TEXT("EqDim"));
    // A slot holds a single effect, so attaching another has to stop the one before; otherwise it
    // would run on with nothing pointing at it.
    EXPECT_TRUE(First->IsStopped());
    EXPECT_FALSE(Second->IsStopped());

    TLogCapture<std::string> Warnings;
    // Row 9 does not exist. The running effect is stopped all the same and the slot is left
    // without one, so a wrong row does not keep the old effect.
    MenuModel_AttachEffect(Index, 9);
    EXPECT_EQ(Slot(Index).Effect, nullptr);
    EXPECT_TRUE(Second->IsStopped());
    EXPECT_TRUE(Warnings.Has("MenuModel_AttachEffect: define_eqbind_effect row 9 names no effect"));
}

TEST_F(MenuModelsTest, ACharacterPlaysItsMenuMotionAndTheMotionAskedFor)
{
    const int32 Index = MenuModel_Create(0, 0);
    ASSERT_GE(Index, 0);
    USkeletalMeshComponent* Body = Slot(Index).Mesh;
    // The nodes are looked up once and stay the same objects when the motion changes, so the
    // checks after PlayMotion read them again without another search.
    const FVorlBlendNodes Nodes = FindVorlBlendNodes(Body);
    ASSERT_TRUE(Nodes);
    // Creation alone starts motion 11 in a loop, before any motion is asked for.
    EXPECT_EQ(Nodes.A->AnimSeqName, FName(TEXT("CA0000_B0011")));
    EXPECT_TRUE(Nodes.A->bPlaying);
    EXPECT_TRUE(Nodes.A->bLooping);

    MenuModel_PlayMotion(Index, 7, 0.5f);
    EXPECT_EQ(Nodes.A->AnimSeqName, FName(TEXT("CA0000_B0007")));
    // Both timeline nodes get the new sequence, so the blend between them cannot bring back the
    // old motion.
    EXPECT_EQ(Nodes.B->AnimSeqName, FName(TEXT("CA0000_B0007")));
    EXPECT_FLOAT_EQ(Nodes.A->Rate, 0.5f);
}
} // namespace
