/*
 * Checks how weapons, emblem materials, equipment timelines and looping animations are put on a
 * unit pawn or a menu actor. The first fixture fills sheets and makes meshes and materials by
 * name, because the code under test finds its data by sheet row and object name; the second
 * imports packages from text and takes the same route with them. A weapon has to be in its slot
 * before a variant or a timeline can apply there. Pawns keep that state in WeaponSlots, menu
 * actors in the attached component itself, and GetUnitMesh finds the mesh for both.
 */
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <fstream>
#include <iterator>

namespace
{
class VFXUnitWeaponTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        Sheets.Sheet("equipment_model", {"$model_name", "size_a", "size_b"});
        Sheets.Row("equipment_model", {"WP_WMB002", "80", "30"});
        // This is row 1, the one the sword has to match; with another row before it, a lookup that
        // just took the first row would be noticed. Its sizes arrive in the play parameters as a
        // tenth: 125 becomes 12.5 and 40 becomes 4.0.
        Sheets.Row("equipment_model", {"WP_wla001", "125", "40"});
        Sheets.Sheet("define_eqbind_effect", {"$vorl_name"});
        // SetUnitEquipVorl takes the index of a row here, so index 0 means EqGlow. Timelines of
        // both names are made below for the lookup to find.
        Sheets.Row("define_eqbind_effect", {"EF_EQ_01.EqGlow"});
        Sheets.Row("define_eqbind_effect", {"EF_EQ_01.EqDim"});
        Sheets.Sheet("unit_emblem", {"$material"});
        // Row 0 means no emblem. Row 1 holds only the object name, which the lookup completes to
        // "CHR_emb.E01".
        Sheets.Row("unit_emblem", {"-1"});
        Sheets.Row("unit_emblem", {"E01"});
        Keep(MakeNamed<UVFXVorl>("EF_EQ_01.EqGlow"));
        Keep(MakeNamed<UVFXVorl>("EF_EQ_01.EqDim"));
        Pawn = Keep(MakeUnitPawn("CA0100_00_00.CA0100_SK_00", ""));
        Pawn->UnitIndex = 3;
        Sword = MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
        // The three materials cover the three outcomes of asking for variant C: the blade has a C
        // material (made below), the grip's X is not a variant letter, and the gem has no C
        // material. They are in WPMAT while the mesh is in WP_000000000, so a search limited to
        // the mesh's package would miss the variant.
        Sword->Materials = {MakeNamed<UMaterial>("WPMAT.WLA001_B_blade"),
                            MakeNamed<UMaterial>("WPMAT.WLA001_X_grip"),
                            MakeNamed<UMaterial>("WPMAT.WLA001_A_gem")};
        VariantC = MakeNamed<UMaterial>("WPMAT.WLA001_C_blade");
        // No equipment_model row fits this name, which gives the tests a weapon with ModelRow -1.
        Unmatched = MakeNamed<USkeletalMesh>("WP_000000000.ZZZ999_SK_00");
    }
    // Does no range check, so a weapon must have been attached first: a pawn's slot list can be
    // empty until then.
    const FQuorWeaponSlot& Slot(int32 I) const { return Pawn->WeaponSlots[size_t(I)]; }

    FVorlSheetSet Sheets;
    AQuorPawnBase* Pawn = nullptr;
    USkeletalMesh* Sword = nullptr;
    USkeletalMesh* Unmatched = nullptr;
    UMaterial* VariantC = nullptr;
};

TEST_F(VFXUnitWeaponTest, AttachFillsTheSlotAndANullMeshDetachesButKeepsTheComponent)
{
    // The first and third flags decide the slot in these tests: both set give slot 3, the first
    // alone slot 1, neither slot 0. The 0 is the material variant and 55 the weapon id.
    ASSERT_TRUE(AttachUnitWeapon(Pawn, Sword, true, false, true, 0, 55));
    ASSERT_EQ(Pawn->WeaponSlots.size(), 4u);
    const FQuorWeaponSlot& S = Slot(3);
    USkeletalMeshComponent* Component = S.Mesh;
    ASSERT_NE(Component, nullptr);
    EXPECT_TRUE(Component->HasAnyFlags(RF_Transient));
    EXPECT_EQ(Component->SkeletalMesh, Sword);
    EXPECT_EQ(S.ModelRow, 1); // "WP_wla001" ends as the mesh begins, without case
    EXPECT_EQ(S.WeaponId, 55);
    EXPECT_EQ(S.Socket, FName(TEXT("R_Wep2")));
    EXPECT_EQ(Component->DepthPriorityGroup, 1);
    EXPECT_EQ(Pawn->GetBodyMesh()->GetAttachments().size(), 1u);
    FVorlPlayParam Request;
    EXPECT_EQ(GetUnitMesh(Pawn, 3, Request), Component);
    // Slot 1 exists but is empty, and 7 lies past the four slots. Both have to give null.
    EXPECT_EQ(GetUnitMesh(Pawn, 1, Request), nullptr);
    EXPECT_EQ(GetUnitMesh(Pawn, 7, Request), nullptr);

    // False means that no new weapon was attached, yet the old one still leaves the body. The slot
    // keeps its component and id 55 instead of taking 56, so a non-null Mesh in a slot does not
    // prove that a weapon is shown.
    EXPECT_FALSE(AttachUnitWeapon(Pawn, nullptr, true, false, true, 0, 56));
    EXPECT_TRUE(Pawn->GetBodyMesh()->GetAttachments().empty());
    EXPECT_EQ(Slot(3).Mesh, Component);
    EXPECT_EQ(Slot(3).WeaponId, 55);

    // The next attach to the slot reuses its component.
    ASSERT_TRUE(AttachUnitWeapon(Pawn, Unmatched, true, false, true, 0, 57));
    EXPECT_EQ(Slot(3).Mesh, Component);
    EXPECT_EQ(Component->SkeletalMesh, Unmatched);
    EXPECT_EQ(Slot(3).ModelRow, -1);
    EXPECT_EQ(Pawn->GetBodyMesh()->GetAttachments().size(), 1u);
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(Slot(3).Mesh->SkeletalMesh, Unmatched); // the pawn keeps its weapon components
}

TEST_F(VFXUnitWeaponTest, MaterialVariantSwapsTheColourLetterOfMarkedMaterials)
{
    // Variant 2 is the letter C, counted from A as 0.
    ASSERT_TRUE(AttachUnitWeapon(Pawn, Sword, false, false, false, 2, 1));
    USkeletalMeshComponent* Component = Slot(0).Mesh;
    EXPECT_EQ(Component->GetMaterial(0), VariantC);            // "_B_" became "_C_"
    EXPECT_EQ(Component->GetMaterial(1), Sword->Materials[1]); // "_X_" is no variant mark
    // GetMaterial falls back to the mesh's own material when the override is null, so only the
    // Materials array shows that the override was cleared. The size is asserted first because the
    // index is not checked.
    ASSERT_GE(Component->Materials.size(), 3u);
    EXPECT_EQ(Component->Materials[2], nullptr); // no "WLA001_C_gem": the slot is cleared
    EXPECT_EQ(Component->GetMaterial(2), Sword->Materials[2]);

    // A failed lookup also removes what an earlier variant had set: entry 0 held the C blade until
    // this call.
    ApplyWeaponMaterialVariant(Pawn, 0, 0, nullptr);
    EXPECT_EQ(Component->Materials[0], nullptr);     // "WLA001_A_blade" does not exist
    ApplyWeaponMaterialVariant(Pawn, 2, 1, nullptr); // an empty slot is reported, nothing changes
    EXPECT_EQ(Slot(2).Mesh, nullptr);
}

TEST_F(VFXUnitWeaponTest, EmblemMaterialGoesIntoSlotOne)
{
    UMaterial* Emblem = MakeNamed<UMaterial>("CHR_emb.E01");
    auto* Component = ConstructObject<USkeletalMeshComponent>(Pawn);
    Component->SetSkeletalMesh(Sword);
    // These three calls come before the valid row, while slot 1 still shows the sword's grip, so a
    // wrong write by one of them would be seen.
    ApplyUnitEmbResource(Component, 0); // "-1": none
    ApplyUnitEmbResource(Component, -1);
    ApplyUnitEmbResource(Component, 9); // no such row
    EXPECT_EQ(Component->GetMaterial(1), Sword->Materials[1]);
    ApplyUnitEmbResource(Component, 1);
    EXPECT_EQ(Component->GetMaterial(1), Emblem);
}

TEST_F(VFXUnitWeaponTest, EquipmentTimelineTakesTheModelSizesAndEndsTheOldOne)
{
    ASSERT_TRUE(AttachUnitWeapon(Pawn, Sword, true, false, false, 0, 1));
    SetUnitEquipVorl(Pawn, 1, 0, nullptr);
    // Kept in a local because the slot points to another component after the second start, and the
    // old one must still be checked.
    UVFXVorlComponent* First = Slot(1).EquipVorl;
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetAsset()->GetName(), TEXT("EqGlow"));
    const FVorlPlayParam& P = First->GetPlayParam();
    EXPECT_EQ(P.Caster, Pawn);
    EXPECT_EQ(P.CasterEquipSlot, 1);
    EXPECT_FLOAT_EQ(P.EquipLengthA[1], 12.5f);
    EXPECT_FLOAT_EQ(P.EquipLengthB[1], 4.0f);

    // The slot is still occupied here. Starting row 1 has to stop the first timeline, or both
    // would run on the same weapon.
    SetUnitEquipVorl(Pawn, 1, 1, nullptr);
    UVFXVorlComponent* Second = Slot(1).EquipVorl;
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(Second, First);
    EXPECT_TRUE(First->IsStopped());
    EXPECT_FALSE(Second->IsStopped());

    EndUnitEquipVorl(Pawn, 1, nullptr);
    EXPECT_EQ(Slot(1).EquipVorl, nullptr);
    EXPECT_TRUE(Second->IsStopped());
}

TEST_F(VFXUnitWeaponTest, WeaponWithoutAModelRowStartsItsTimelineWithZeroSizes)
{
    ASSERT_TRUE(AttachUnitWeapon(Pawn, Unmatched, false, true, false, 0, 1));
    ASSERT_EQ(Slot(0).ModelRow, -1);
    SetUnitEquipVorl(Pawn, 0, 0, nullptr);
    ASSERT_NE(Slot(0).EquipVorl, nullptr);
    const FVorlPlayParam& P = Slot(0).EquipVorl->GetPlayParam();
    // Every slot's entry is checked, not just that of slot 0, so that no stray size can reach the
    // timeline.
    for (int32 I = 0; I < WEAPON_SLOT_COUNT; ++I)
    {
        EXPECT_EQ(P.EquipLengthA[I], 0.0f);
        EXPECT_EQ(P.EquipLengthB[I], 0.0f);
    }
}

TEST_F(VFXUnitWeaponTest, MissingSlotsAreReportedAndIgnored)
{
    // A pawn without weapons has an empty slot list. Neither call may create slots on the way or
    // start a timeline.
    auto* Bare = Keep(MakeUnitPawn("", ""));
    SetUnitEquipVorl(Bare, 0, 0, nullptr); // no slots yet
    EndUnitEquipVorl(Bare, 5, nullptr);
    EXPECT_TRUE(Bare->WeaponSlots.empty());
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
}

TEST_F(VFXUnitWeaponTest, MenuActorWeaponsAreAttachedComponentsOfTheirSlot)
{
    auto* Actor = Keep(ConstructObject<ASkeletalMeshActor>());
    Actor->SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(Actor);
    USkeletalMesh* Body = MakeNamed<USkeletalMesh>("CB0200_00_00.CB0200_SK_00");
    // The sockets go on the body mesh before the weapon is attached to it.
    GiveWeaponSockets(Body);
    Actor->SkeletalMeshComponent->SetSkeletalMesh(Body);
    ASSERT_TRUE(AttachActorWeapon(Actor, Sword, true, false, false, 2));
    FVorlPlayParam Request;
    // For a menu actor the slot number and the timeline are fields of the weapon component, so the
    // result is cast to that type.
    auto* Weapon = Cast<UVFXVorlSkeletalMeshComponent>(GetUnitMesh(Actor, 1, Request));
    ASSERT_NE(Weapon, nullptr);
    EXPECT_EQ(Weapon->SlotNumber, 1);
    EXPECT_EQ(Weapon->GetMaterial(0), VariantC);
    EXPECT_EQ(GetUnitMesh(Actor, 0, Request), nullptr);
    // With this flag the actor's own mesh counts as the weapon, so slot 0, null a moment ago, now
    // gives the body.
    Request.PlayFlags = VORLPLAY_OwnMeshIsWeapon;
    EXPECT_EQ(GetUnitMesh(Actor, 0, Request), Actor->SkeletalMeshComponent);

    SetActorEquipVorl(Actor, 1, 0, nullptr);
    ASSERT_NE(Weapon->EquipVorl, nullptr);
    EXPECT_FLOAT_EQ(Weapon->EquipVorl->GetPlayParam().EquipLengthA[1], 12.5f);
    // A new weapon in the slot ends the old one's timeline.
    ASSERT_TRUE(AttachActorWeapon(Actor, Unmatched, true, false, false, 0));
    EXPECT_EQ(Weapon->EquipVorl, nullptr);
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
    EXPECT_EQ(Actor->SkeletalMeshComponent->GetAttachments().size(), 1u);
    EXPECT_FALSE(AttachActorWeapon(Actor, nullptr, true, false, false, 0));
    EXPECT_TRUE(Actor->SkeletalMeshComponent->GetAttachments().empty());
}

TEST_F(VFXUnitWeaponTest, RefreshStandsThePawnUprightAndSetsGroupOne)
{
    auto* Tree = MakeNamed<UAnimTree>("CA0000_MOT_0.CA0000_AT_00");
    Pawn->GetBodyMesh()->AnimTreeTemplate = Tree;
    // Pitch and roll are non-zero so that their reset shows; the yaw of 2000 has to survive.
    Pawn->SetRotation(FRotator(100, 2000, 300));
    Pawn->ModelGroup = 5;
    RefreshUnitPawn(Pawn);
    EXPECT_EQ(Pawn->ModelGroup, 1);
    EXPECT_EQ(Pawn->Rotation.Pitch, 0);
    EXPECT_EQ(Pawn->Rotation.Yaw, 2000);
    EXPECT_EQ(Pawn->Rotation.Roll, 0);
}
} // namespace

namespace
{
// The fixture character and weapon, imported from their text into their packages.
class VFXResourceFixtureTest : public FVorlResourceTest
{
protected:
    // Reads a whole text file and creates its objects in a package of the same name. It returns
    // void because the ASSERT macros can only be used in functions that do.
    void Import(const char* Package)
    {
        std::ifstream File(std::string(VDK_FIXTURE_DIR) + "/BattleResources/" + Package + ".t3d");
        ASSERT_TRUE(File) << Package;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), CreatePackage(FString::FromUtf8(Package)),
                                      Objects, Error))
            << Error.ToUtf8();
    }
};

TEST_F(VFXResourceFixtureTest, CharacterAndWeaponAreFoundUnderTheirBattleNames)
{
    // All three packages must be in memory before the lookups below, which go by package and
    // object name.
    for (const char* Package : {"CA0100_00_00", "CA0000_MOT_0", "WP_000000000"})
        Import(Package);
    LoadCharaResources(TEXT("CA0100"), false);
    auto* Mesh = FindObject<USkeletalMesh>(nullptr, TEXT("CA0100_00_00.CA0100_SK_00"));
    ASSERT_NE(Mesh, nullptr);
    // The package name is in lower case on purpose: the lookup has to ignore case.
    EXPECT_NE(FindOrLoadResidentObject(UAnimSet::StaticClass(), TEXT("ca0000_mot_0.CA0000_AS_00"), 0, true),
              nullptr);

    AQuorPawnBase* Pawn = Keep(ConstructObject<AQuorPawnBase>());
    auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
    Body->SkeletalMesh = Mesh;
    Body->AnimSets.push_back(FindObject<UAnimSet>(nullptr, TEXT("CA0000_MOT_0.CA0000_AS_00")));
    Pawn->Mesh = Body;
    EXPECT_NE(LoadUnitAttackAnimTree(Pawn, 0), nullptr);
    EXPECT_EQ(LoadUnitAttackAnimTree(Pawn, 1), nullptr);

    USkeletalMesh* Weapon = LoadWeaponMesh(TEXT("WP_WLA001"));
    ASSERT_NE(Weapon, nullptr);
    ASSERT_EQ(Weapon->Materials.size(), 1u);
    AttachUnitWeapon(Pawn, Weapon, true, false, false, 2, 9);
    ASSERT_EQ(Pawn->WeaponSlots.size(), 4u);
    EXPECT_EQ(Pawn->WeaponSlots[1].Mesh->GetMaterial(0),
              FindObject<UMaterialInterface>(nullptr, TEXT("WP_000000000.WLA001_C_blade")));
}
} // namespace

namespace
{
TEST_F(VFXUnitWeaponTest, LoopingAnimationsStartAtRandomTimesWithinTheirLength)
{
    // Must exist before RefreshUnitPawn, which draws the random start times from the utility's
    // generator.
    CreateVFXUtility();
    USkeletalMeshComponent* Body = Pawn->GetBodyMesh();
    auto* Set = MakeNamed<UAnimSet>("CA0000_MOT_0.CA0000_AS_00");
    auto* Walk = ConstructObject<UAnimSequence>(Set);
    Walk->SequenceName = FName(TEXT("Walk"));
    Walk->SequenceLength = 100.0f;
    Set->Sequences.push_back(Walk);
    Body->AnimSets.push_back(Set);
    auto* Tree = MakeNamed<UAnimTree>("CA0000_MOT_0.CA0000_AT_00");
    const char16_t* Names[] = {u"Walk", u"Missing", u"Still"};
    for (const char16_t* Name : Names)
    {
        auto* Node = ConstructObject<UAnimNodeSequence>(Tree);
        Node->NodeName = FName(Name);
        // Compares pointers, not text, which works because Name is copied from Names. "Still"
        // plays the Walk sequence without looping, so only the looping flag sets it apart from the
        // first node.
        Node->AnimSeqName = FName(Name == Names[2] ? u"Walk" : Name);
        Node->bLooping = Name != Names[2];
        Tree->AddChild(FName(Name), Node);
    }
    Body->AnimTreeTemplate = Tree;
    FLogCapture Log; // the node of a missing sequence is warned about
    RefreshUnitPawn(Pawn);
    ASSERT_NE(Body->Animations, nullptr);
    auto Node = [&](const char16_t* Name)
    { return Cast<UAnimNodeSequence>(Body->FindAnimNode(FName(Name))); };
    ASSERT_NE(Node(u"Walk"), nullptr);
    EXPECT_GT(Node(u"Walk")->CurrentTime, 0.0f); // the utility's generator is seeded
    EXPECT_LT(Node(u"Walk")->CurrentTime, 100.0f);
    EXPECT_LT(Node(u"Missing")->CurrentTime, 1.0f); // no set has it: within one second
    EXPECT_EQ(Node(u"Still")->CurrentTime, 0.0f);   // not looping: left at its start
    DestroyVFXUtility();
}
} // namespace
