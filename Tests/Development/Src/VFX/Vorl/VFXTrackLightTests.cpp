// The light and material status tracks.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Vorl/VFXTrackEquip.h"
#include "Development/Src/VFX/Vorl/VFXTrackLight.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Returns the whole file as text. A file that cannot be opened gives an empty string and no error,
// so the import checks in SetUp are where that would show.
std::string ReadFixture(const char* Name)
{
    std::ifstream In(std::string(VDK_FIXTURE_DIR) + "/Timelines/" + Name);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// Makes sure a VFX manager exists while a test runs. It is created before the base set-up and
// destroyed after the base tear-down, so the base fixture has it throughout.
class FVorlHookTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        bOwnHook = !GetVFXManager();
        if (bOwnHook)
            CreateVFXManager(false);
        FVorlBattleTrackTest::SetUp();
    }
    void TearDown() override
    {
        FVorlBattleTrackTest::TearDown();
        if (bOwnHook)
            DestroyVFXManager();
    }
    // True if this fixture created the manager. One that was there before the test is left in
    // place.
    bool bOwnHook = false;
};

// ---- Light ----

// The fixture's light description; light track "L" over [0, 1] follows
// point track "P" at (100, 0, 50).
class VFXTrackLightTest : public FVorlHookTest
{
protected:
    void SetUp() override
    {
        FVorlHookTest::SetUp();
        TArray<UObject*> Objects;
        FString Error;
        UPackage* Package = Keep(CreatePackage(TEXT("VT_LightData")));
        // A fatal assertion in SetUp makes the test framework skip the test body, so the tests can
        // use Data without checking it.
        ASSERT_TRUE(
            ImportObjectsText(FString::FromUtf8(ReadFixture("VT_LightData.t3d")), Package, Objects, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Objects.size(), 1u);
        Data = Keep(Cast<UVFXLightData>(Objects[0]));
        ASSERT_NE(Data, nullptr);
    }
    // Starts the light timeline with the given description, which may be null. No frame has been
    // run yet on return, so callers can rely on the point being in place before the first update.
    UVFXVorlComponent* Play(UVFXLightData* LightData)
    {
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Light", 5.0f,
                                            {{"VorlTestTrack", "P", VORLTRACK_Enabled, 0.0f, 2.0f},
                                             {"VFXTrackLight", "L", VORLTRACK_Enabled, 0.0f, 1.0f,
                                              "        LocationPoint=P\n        RotationPoint=P\n"}}));
        if (!Asset)
            return nullptr;
        // The description is an object in memory, so it is set on the parsed track instead of
        // being written in the text. Index 1 is "L", the second entry above, and the pointer has
        // to be set before the play starts.
        Cast<UVFXTrackLight>(Asset->Tracks[1])->LightData = LightData;
        UVFXVorlComponent* Component = PlayVorl(Asset);
        // The instance of "P" exists only once the asset is playing, so its location cannot be set
        // earlier.
        Component->FindInstanceByTrackName(FName(TEXT("P")))->Location = FVector(100, 0, 50);
        return Component;
    }
    static UVFXTrackInstanceLight* Light(UVFXVorlComponent* Component)
    {
        return Cast<UVFXTrackInstanceLight>(Component->FindInstanceByTrackName(FName(TEXT("L"))));
    }
    UVFXLightData* Data = nullptr;
};

TEST_F(VFXTrackLightTest, TheLightKindPicksThePointOrSpotLightThatTheCurvesDrive)
{
    struct FCase
    {
        // 0 asks for a point light; 1 and 3 both give a spot light.
        int32 Kind;
        bool bSpot;
    };
    for (const FCase& C : {FCase{0, false}, FCase{1, true}, FCase{3, true}})
    {
        SCOPED_TRACE(C.Kind);
        // Data is shared by the cases, so the kind is written anew before each play.
        Data->LightKind = C.Kind;
        UVFXVorlComponent* Component = Play(Data);
        ASSERT_NE(Component, nullptr);
        Frame(Component, 0.1f);
        UVFXTrackInstanceLight* Inst = Light(Component);
        ASSERT_NE(Inst, nullptr);
        // Kept in a local because the stop clears the instance's pointer, while the actor itself
        // is still examined afterwards.
        AActor* Actor = Inst->LightActor;
        ASSERT_NE(Actor, nullptr);
        // Transient objects are left out when a package is saved, so a light spawned by a timeline
        // does not end up in a level.
        EXPECT_TRUE(Actor->HasAnyFlags(RF_Transient));
        EXPECT_EQ(Cast<AVFXSpotLight>(Actor) != nullptr, C.bSpot);
        EXPECT_EQ(Cast<AVFXPointLight>(Actor) != nullptr, !C.bSpot);
        UPointLightComponent* LightComponent = GetPointLightComponent(Cast<ALight>(Actor));
        ASSERT_NE(LightComponent, nullptr);
        // The colour and brightness come from the fixture's curves, and the location from track
        // "P".
        EXPECT_EQ(LightComponent->LightColor, FColor(255, 186, 0, 255));
        EXPECT_FLOAT_EQ(LightComponent->Brightness, 2.0f);
        EXPECT_EQ(Actor->Location, FVector(100, 0, 50));
        // The branch is chosen by the expected kind and not by the cast, so a spot light of the
        // wrong class fails the assertion instead of being tested as a point light.
        if (auto* Spot = Cast<USpotLightComponent>(LightComponent); C.bSpot)
        {
            ASSERT_NE(Spot, nullptr);
            EXPECT_FLOAT_EQ(Spot->InnerConeAngle, 10.0f);
            EXPECT_FLOAT_EQ(Spot->OuterConeAngle, 30.0f);
            // A freshly built component supplies the default radius to compare with. The curve's
            // 300 is expected on the point light alone.
            EXPECT_FLOAT_EQ(Spot->Radius, UPointLightComponent().Radius) << "a spot light's radius stays";
        }
        else
        {
            EXPECT_FLOAT_EQ(LightComponent->Radius, 300.0f);
        }
        EXPECT_EQ(LightComponent->LightingChannels, 0x21u);
        Component->StopAll();
        // Stopping has to do both: drop the instance's pointer and mark the actor for deletion.
        // Either one alone would leave a dangling reference or a light in the world.
        EXPECT_EQ(Inst->LightActor, nullptr);
        EXPECT_TRUE(Actor->bDeleteMe);
    }
}

TEST_F(VFXTrackLightTest, WithoutLightDataNothingIsSpawnedAndUpdatesAndStopDoNothing)
{
    UVFXVorlComponent* Component = Play(nullptr);
    ASSERT_NE(Component, nullptr);
    Frame(Component, 0.1f);
    EXPECT_EQ(Light(Component)->LightActor, nullptr);
    // The instance's pointer being null does not rule out a light that was spawned and not
    // recorded, so the world's actors are searched too.
    for (const AActor* Actor : World->GetActors())
        EXPECT_FALSE(Cast<ALight>(Actor)) << "a light was spawned";
    // There is no actor to destroy here; the test passes if the stop gets through with a null
    // pointer.
    Component->StopAll();
}

TEST_F(VFXTrackLightTest, TheMirroredDataFlagsReplaceTheirComponentBitsAndLeaveTheOthers)
{
    struct FCase
    {
        uint32 DataFlags;
        uint32 Expected; // from a component holding 0x131 and the target bits 0xCE set
    };
    // Data bits 0x04, 0x08 and 0x10 land one place lower, on 0x02, 0x04 and 0x08, while 0x20 and
    // 0x40 land one place higher, on 0x40 and 0x80. So 0x08 gives 0x131 | 0x04 = 0x135, and 0x20
    // gives 0x131 | 0x40 = 0x171. Data bits 0x01, 0x02 and 0x80 have no counterpart.
    const FCase Cases[] = {
        {0x00, 0x131}, {0x01, 0x131}, {0x02, 0x131}, {0x80, 0x131}, {0x04, 0x133},
        {0x08, 0x135}, {0x10, 0x139}, {0x20, 0x171}, {0x40, 0x1B1}, {0x7F, 0x1FF},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.DataFlags);
        auto* Component = ConstructObject<UPointLightComponent>();
        // The five target bits (0xCE together) start out set, so a data bit that is clear must
        // actively clear its counterpart. If the settings were merely OR-ed in, each case would
        // end at 0x1FF.
        Component->LightFlags = 0x131 | 0xCE;
        Data->LightFlags = C.DataFlags;
        ApplyLightDataSettings(Component, *Data);
        EXPECT_EQ(Component->LightFlags, C.Expected);
    }
    // The track gives a new light the same bits.
    Data->LightFlags = 0x7F;
    // The trailing underscore keeps the variable from hiding the Play method.
    UVFXVorlComponent* Play_ = Play(Data);
    Frame(Play_, 0.1f);
    // 0x7F sets all five mirrored bits. The exact match with 0xCE also shows that a light made by
    // the track carries none of the 0x131 bits used above.
    EXPECT_EQ(GetPointLightComponent(Cast<ALight>(Light(Play_)->LightActor))->LightFlags, 0xCEu);
    Play_->StopAll();
}

TEST_F(VFXTrackLightTest, TheEditorSeesTheLightDataCurves)
{
    UVFXVorlComponent* Component = Play(Data);
    TArray<UObject*> Curves;
    // The question goes to the track in the asset, not to a playing instance, so no frame is
    // needed.
    Component->GetAsset()->Tracks[1]->AddCurvesToEditor(Curves);
    TArray<UObject*> DataCurves;
    GetRawDistributionObjects(Data, DataCurves);
    ASSERT_EQ(DataCurves.size(), 5u);
    // The arrays are compared element by element, so the order of the curves matters as well as
    // their number.
    EXPECT_EQ(Curves, DataCurves);
}

// ---- Material status ----

// Caster (unit 3), target (unit 7) and a third pawn (unit 12) of the battle
// host, each with a body mesh and four weapon meshes.
class VFXTrackMatStatTest : public FVorlHookTest
{
protected:
    void SetUp() override
    {
        FVorlHookTest::SetUp();
        Other = MakePawn(12);
        MakeBattle();
        AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
        ASSERT_NE(Battle, nullptr);
        for (AQuorPawnBase* Pawn : {Caster, Target, Other})
        {
            // Each pawn is entered at its own unit number, 3, 7 or 12. The cases that address all
            // units except some expect to reach "O", which is neither caster nor target.
            Battle->UnitPawns[Pawn->UnitIndex] = Pawn;
            Pawn->Mesh = Named(ConstructObject<USkeletalMeshComponent>(Pawn), Pawn, "Body");
            InitPawnWeaponSlots(Pawn);
            for (int32 Slot = 0; Slot < WEAPON_SLOT_COUNT; ++Slot)
                Pawn->WeaponSlots[size_t(Slot)].Mesh =
                    Named(ConstructObject<USkeletalMeshComponent>(Pawn), Pawn, "W" + std::to_string(Slot));
        }
    }
    // Records a label such as "C.W3" for the mesh and hands the same mesh back, so that it can
    // wrap a construction inside an assignment.
    USkeletalMeshComponent* Named(USkeletalMeshComponent* Mesh, AQuorPawnBase* Pawn, const std::string& Part)
    {
        const char* Who = Pawn == Caster ? "C" : Pawn == Target ? "T" : "O";
        Meshes[Mesh] = std::string(Who) + "." + Part;
        return Mesh;
    }
    // A status track "S" (colour A (0.1, 0.2, 0.3), value D 2, desaturation
    // 0.5) with further tracks before it.
    static FVorlTrackDesc StatusTrack(uint8 Unit, uint8 Mesh, uint32 Flags, const char* Name,
                                      const char* TrackName, float ColourScale = 1.0f)
    {
        auto Num = [](float V) { return std::to_string(V); };
        const std::string N = Name; // curve names are the track's own
        // Each curve object is written before the property that refers to it. The track name is
        // the prefix of the curve names, so tracks S1 and S2 in one asset define S1A and S2A and
        // do not clash. ColourScale affects colour A alone: a scale of 2 gives (0.2, 0.4, 0.6).
        const std::string Props =
            "        StatusUnit=" + std::to_string(Unit) + "\n        StatusMesh=" + std::to_string(Mesh) +
            "\n        StatusFlags=" + std::to_string(Flags) + "\n        StatusTrackName=" + TrackName +
            "\n" + "        Begin Object Class=DistributionVectorConstant Name=" + N +
            "A\n            Constant=(X=" + Num(0.1f * ColourScale) + ",Y=" + Num(0.2f * ColourScale) +
            ",Z=" + Num(0.3f * ColourScale) +
            ")\n        End Object\n        StatusColourA=(Distribution=DistributionVectorConstant'" + N +
            "A')\n" + "        Begin Object Class=DistributionFloatConstant Name=" + N +
            "D\n            Constant=2.0\n" +
            "        End Object\n        StatusValueD=(Distribution=DistributionFloatConstant'" + N +
            "D')\n" + "        Begin Object Class=DistributionFloatConstant Name=" + N +
            "S\n            Constant=0.5\n" +
            "        End Object\n        StatusDesaturation=(Distribution=DistributionFloatConstant'" + N +
            "S')\n";
        return {"VFXTrackMatStat", Name, VORLTRACK_Enabled, 0.0f, 1.0f, Props};
    }
    UVFXVorlComponent* Play(const TArray<FVorlTrackDesc>& Tracks, uint8 RequestSlot = 1)
    {
        UVFXVorl* Asset = MakeVorl(VorlText("VT_MatStat", 5.0f, Tracks));
        if (!Asset)
            return nullptr;
        FVorlPlayParam R = Request();
        // This is the slot that a track with StatusMesh 6 refers to.
        R.CasterEquipSlot = RequestSlot;
        return PlayVorl(Asset, R);
    }
    // The meshes that received values this frame, as "C.Body" ..., sorted.
    std::string Received() const
    {
        // Meshes is ordered by pointer, which changes from run to run. Collecting by label gives a
        // fixed order that can be compared as one string.
        std::map<std::string, int32> Got;
        for (const auto& [Mesh, Name] : Meshes)
            if (Mesh->VFXStatus.bAccumulatedThisFrame)
                Got[Name] = Mesh->VFXStatus.ContributionCount;
        std::string Out;
        // A mesh that got values from more than one track is marked with the count, for instance
        // "C.Bodyx2", so an unexpected second contribution breaks the comparison.
        for (const auto& [Name, Count] : Got)
            Out += (Out.empty() ? "" : " ") + Name + (Count != 1 ? "x" + std::to_string(Count) : "");
        return Out;
    }
    // The meshes live through all cases of a test. Without the reset, Received would still report
    // those marked by an earlier case.
    void ClearStatus()
    {
        for (const auto& Entry : Meshes)
            Entry.first->VFXStatus.Reset();
    }
    AQuorPawnBase* Other = nullptr;
    // Label of each mesh by its pointer; both Received and ClearStatus walk this map, so a mesh
    // not registered through Named is invisible to them.
    std::map<USkeletalMeshComponent*, std::string> Meshes;
};

TEST_F(VFXTrackMatStatTest, TheUnitMeshAndFlagsChooseTheMeshesThatGetTheValues)
{
    // Track "M" is an equipment animation track whose instance holds the target.
    const FVorlTrackDesc Held{"VFXTrackAnimEquip",        "M", VORLTRACK_Enabled, 0.0f, 1.0f,
                              "        EquipAnimUnit=1\n"};
    struct FCase
    {
        const char* Name;
        uint8 Unit;
        uint8 Mesh;
        uint32 Flags;
        const char* TrackName;
        const char* Received;
    };
    // Mesh 0 is the body, 1 to 4 are weapon slots 0 to 3, 5 is all four and 6 is the slot in the
    // request. Unit 2 takes the actor held by the named track. If that track is missing, the flags
    // decide: 0x01 leaves out the caster, 0x02 the target, and neither means nobody. In that case
    // body and weapons all receive values, whatever the mesh number, as the rows with 0 and 1
    // show.
    const FCase Cases[] = {
        {"caster body", 0, 0, 0, "None", "C.Body"},
        {"target weapon slot 0", 1, 1, 0, "None", "T.W0"},
        {"caster slot 3", 0, 4, 0, "None", "C.W3"},
        {"all four weapons", 1, 5, 0, "None", "T.W0 T.W1 T.W2 T.W3"},
        {"the request's slot", 0, 6, 0, "None", "C.W2"},
        {"mesh 8 is slot 7: none", 0, 8, 0, "None", ""},
        {"the named track's actor", 2, 0, 0, "M", "T.Body"},
        {"no such track, no exclusion: nothing", 2, 0, 0, "Missing", ""},
        {"all units but caster and target", 2, 1, 0x03, "Missing", "O.Body O.W0 O.W1 O.W2 O.W3"},
        {"all units but the caster", 2, 0, 0x01, "Missing",
         "O.Body O.W0 O.W1 O.W2 O.W3 T.Body T.W0 T.W1 T.W2 T.W3"},
        {"unit 3 addresses nothing", 3, 0, 0, "None", ""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ClearStatus();
        // "Held" is part of each play, so "M" resolves and "Missing" does not. The request slot is
        // 2 throughout, which is why mesh 6 ends up at W2.
        UVFXVorlComponent* Component =
            Play({Held, StatusTrack(C.Unit, C.Mesh, C.Flags, "S", C.TrackName)}, 2);
        ASSERT_NE(Component, nullptr);
        Frame(Component, 0.1f);
        EXPECT_EQ(Received(), C.Received);
        Component->StopAll();
    }
}

TEST_F(VFXTrackMatStatTest, TheFirstTrackOnAMeshStartsTheFrameAndTheSecondAdds)
{
    struct FCase
    {
        uint32 Flags;
        int32 Mode;
    };
    // Flag 0x04 changes the switch value from 0 to 1. The sums below are the same in both modes.
    for (const FCase& C : {FCase{0x00, 0}, FCase{0x04, 1}})
    {
        SCOPED_TRACE(C.Flags);
        ClearStatus();
        USkeletalMeshComponent* Body = Caster->GetBodyMesh();
        Body->VFXStatus.LuminanceFactors[0] = 9.0f; // a value left from the last frame
        UVFXVorlComponent* Component =
            Play({StatusTrack(0, 0, C.Flags, "S1", "None"), StatusTrack(0, 0, C.Flags, "S2", "None", 2.0f)});
        Frame(Component, 0.1f);
        EXPECT_EQ(Body->VFXStatus.ContributionCount, 2);
        EXPECT_EQ(Body->VFXStatus.StatusSwitch, C.Mode);
        // The first track replaces the leftover 9 with 0.1 and the second adds 0.2, giving 0.3; if
        // the old value were kept, the result would be 9.3. The third component is 0.3 + 0.6 =
        // 0.9, and the exponent is 2 + 2 = 4.
        EXPECT_FLOAT_EQ(Body->VFXStatus.LuminanceFactors[0], 0.3f);
        EXPECT_FLOAT_EQ(Body->VFXStatus.LuminanceFactors[2], 0.9f);
        EXPECT_FLOAT_EQ(Body->VFXStatus.FresnelExponent, 4.0f);
        Component->StopAll();
    }
}
} // namespace
