/*
 * Checks how particle curves are stretched in time by a ratio, working up from one distribution to
 * a module's chosen distributions, a whole particle system and finally commandlet runs on
 * packages. The lower tests build objects in memory and compare key times and tangents with worked
 * values. The commandlet tests write a package, run a command line, then reload the file or
 * compare its bytes, so they judge what reached the disk. The last tests do the same for
 * ZwVisvleCheck, which clears a bit of VFXOptions.
 */
#include "Tests/Development/Src/QuorEditor/ContentTools/ContentToolsTestKit.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/SoundCue.h"

#include <cmath>
#include <limits>

namespace
{
// The helpers are static and keep no state, so a test may mix curves from them with curves built
// by hand.
class CurveScalerTest : public FContentToolsTest
{
protected:
    // A float curve with keys at Times, every tangent Tangent.
    static UDistributionFloatConstantCurve* FloatCurve(UObject* Outer, std::initializer_list<float> Times,
                                                       float Tangent)
    {
        auto* D = ConstructObject<UDistributionFloatConstantCurve>(Outer);
        for (float T : Times)
        {
            FInterpCurvePoint<float> P;
            P.InVal = T;
            // The value equals the original time, so after a stretch the value read at a new time
            // tells which old time it came from.
            P.OutVal = T;
            P.ArriveTangent = P.LeaveTangent = Tangent;
            // User mode marks the tangents as set by hand, so the numbers written here are the
            // ones the checks reason about.
            P.InterpMode = CIM_CurveUser;
            D->ConstantCurve.Points.push_back(P);
        }
        return D;
    }
    // Reads through the curve editor interface instead of the Points array, so one helper serves
    // float and vector curves alike. It reports times as that interface shows them, which for some
    // kinds may differ from the stored InVal.
    static TArray<float> KeyTimes(FCurveEdInterface* C)
    {
        TArray<float> Out;
        for (int32 K = 0; K < C->GetNumKeys(); ++K)
            Out.push_back(C->GetKeyIn(K));
        return Out;
    }
    // Every raw distribution of Obj gets a fresh one-key curve of its kind.
    static TArray<UObject*> FillWithCurves(UObject* Obj)
    {
        // Made follows the order of the class's property list. Tests compare it index by index
        // with GetScaledDistributions, so that order is part of what they check.
        TArray<UObject*> Made;
        for (FProperty* P : Obj->GetClass()->GetProperties())
        {
            // Raw distributions are struct properties; other property types are passed over before
            // P->Struct is looked at.
            if (P->Type != EPropertyType::Struct)
                continue;
            void* Value = P->ContainerPtrToValuePtr(FProperty::ContainerOf(*P, Obj));
            // The struct is matched by identity, so a property of another struct type, even a
            // related one, gets no curve and no entry in Made.
            if (P->Struct == FRawDistributionFloat::StaticStruct())
            {
                auto* D = FloatCurve(Obj, {1.0f}, 4.0f);
                // Replaces whatever distribution the constructor left there. The new curve has the
                // module as its outer and is unique to this property, so pointer equality
                // identifies the property later.
                static_cast<FRawDistributionFloat*>(Value)->Distribution = D;
                Made.push_back(D);
            }
            else if (P->Struct == FRawDistributionVector::StaticStruct())
            {
                auto* D = ConstructObject<UDistributionVectorConstantCurve>(Obj);
                D->ConstantCurve.Points.resize(1);
                D->ConstantCurve.Points[0].InVal = 1.0f;
                static_cast<FRawDistributionVector*>(Value)->Distribution = D;
                Made.push_back(D);
            }
        }
        return Made;
    }
};

// A key time is multiplied by the ratio and a tangent, being value per time, is divided by it,
// which keeps the curve's shape. With ratio 2 a key at 0.5 moves to 1.0 and a tangent of 4 becomes
// 2.
TEST_F(CurveScalerTest, KeyTimesStretchAndTangentsShrinkByTheRatio)
{
    struct FCase
    {
        const char* Name;
        float Ratio;
        TArray<float> Times;
        float Tangent;
        TArray<float> WantTimes;
        float WantTangent;
    };
    const float Inf = std::numeric_limits<float>::infinity();
    // The last three rows fix the edge rules. Ratio 0 makes 4 / 0 infinite, which is stored as 0.
    // Ratio -2 would put the key at 1 to -2, which is raised to 0, while the tangent still becomes
    // 4 / -2 = -2. An infinite ratio makes 3 * Inf infinite, stored as 0, and 4 / Inf is 0 by
    // itself.
    const FCase Cases[] = {
        {"ratio 2", 2.0f, {0.0f, 0.5f, 1.0f}, 4.0f, {0.0f, 1.0f, 2.0f}, 2.0f},
        {"ratio 1000", 1000.0f, {0.0f, 0.5f}, 4.0f, {0.0f, 500.0f}, 0.004f},
        {"a half", 0.5f, {0.0f, 2.0f}, -3.0f, {0.0f, 1.0f}, -6.0f},
        {"a zero tangent stays zero", 2.0f, {1.0f}, 0.0f, {2.0f}, 0.0f},
        {"ratio 0: times 0, tangents not finite become 0", 0.0f, {0.0f, 1.0f}, 4.0f, {0.0f, 0.0f}, 0.0f},
        {"a negative ratio sets times to 0", -2.0f, {0.0f, 1.0f}, 4.0f, {0.0f, 0.0f}, -2.0f},
        {"a product that overflows becomes 0", Inf, {3.0f}, 4.0f, {0.0f}, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UDistributionFloatConstantCurve* D = ConstructObject<UDistributionFloatConstantCurve>();
        for (float T : C.Times)
        {
            FInterpCurvePoint<float> P;
            P.InVal = T;
            P.ArriveTangent = C.Tangent;
            // The opposite sign tells the two tangents apart, so a mix-up of arrive and leave
            // would fail the checks below.
            P.LeaveTangent = -C.Tangent;
            P.InterpMode = CIM_CurveUser;
            D->ConstantCurve.Points.push_back(P);
        }
        // The result says whether the distribution is of a kind that can be scaled, not whether
        // the ratio was sensible: it is true for the 0, negative and infinite ratios too.
        ASSERT_TRUE(ScaleCurveDistribution(D, C.Ratio));
        EXPECT_EQ(KeyTimes(D), C.WantTimes);
        for (int32 K = 0; K < D->GetNumKeys(); ++K)
        {
            float Arrive = 0, Leave = 0;
            D->GetTangents(0, K, Arrive, Leave);
            EXPECT_FLOAT_EQ(Arrive, C.WantTangent);
            EXPECT_FLOAT_EQ(Leave, C.WantTangent == 0.0f ? 0.0f : -C.WantTangent);
        }
    }
}

// The return value separates the kinds: true for a curve that was scaled, false for null and for
// kinds that must stay as they are.
TEST_F(CurveScalerTest, EverySubCurveOfTheFourCurveKindsIsScaledAndOtherKindsAreLeftAlone)
{
    auto* Vector = ConstructObject<UDistributionVectorUniformCurve>();
    Vector->ConstantCurve.Points.resize(2);
    Vector->ConstantCurve.Points[1].InVal = 1.0f;
    // Each sub-curve gets its own tangent on key 1, so one that is skipped shows up by number.
    // Sub-curve 2 starts with 3 and -3 and must end with 1.5 and -1.5.
    for (int32 S = 0; S < Vector->GetNumSubCurves(); ++S)
        Vector->SetTangents(S, 1, float(S + 1), float(-(S + 1)));
    ASSERT_EQ(Vector->GetNumSubCurves(), 6);
    ASSERT_TRUE(ScaleCurveDistribution(Vector, 2.0f));
    // The six sub-curves share one InVal per key, so the time may be scaled once only. Scaling it
    // once per sub-curve would move the key from 1 to 64 instead of 2.
    EXPECT_EQ(KeyTimes(Vector), (TArray<float>{0.0f, 2.0f}));
    for (int32 S = 0; S < 6; ++S)
    {
        float Arrive = 0, Leave = 0;
        Vector->GetTangents(S, 1, Arrive, Leave);
        EXPECT_FLOAT_EQ(Arrive, float(S + 1) / 2.0f) << S;
        EXPECT_FLOAT_EQ(Leave, -float(S + 1) / 2.0f) << S;
    }

    auto* Constant = ConstructObject<UDistributionFloatConstant>();
    Constant->Constant = 3.0f;
    // A constant has no keys to move, and null is accepted as well, so a caller may pass an empty
    // distribution slot straight in.
    EXPECT_FALSE(ScaleCurveDistribution(Constant, 2.0f));
    EXPECT_FALSE(ScaleCurveDistribution(nullptr, 2.0f));
    // The per-frame kind keeps its own timing.
    auto* PerFrame = ConstructObject<UVFXDistributionFloatConstantCurveFrame>();
    PerFrame->ConstantCurve.Points.resize(1);
    PerFrame->ConstantCurve.Points[0].InVal = 30.0f;
    // False alone would not be enough here, since the kind does hold keys; the next check makes
    // sure that none was moved before the refusal.
    EXPECT_FALSE(ScaleCurveDistribution(PerFrame, 2.0f));
    EXPECT_EQ(PerFrame->ConstantCurve.Points[0].InVal, 30.0f);
    // The game's own curve kind is keyed in frames and shown in seconds.
    auto* Game = ConstructObject<UVFXDistributionFloatConstantCurve>();
    Game->ConstantCurve.Points.resize(1);
    Game->ConstantCurve.Points[0].InVal = 30.0f;
    ASSERT_TRUE(ScaleCurveDistribution(Game, 2.0f));
    // The stored frame number doubles from 30 to 60. The tolerance leaves room for rounding on the
    // way between frames and seconds.
    EXPECT_NEAR(Game->ConstantCurve.Points[0].InVal, 60.0f, 1e-3f);
}

// How many distributions each module kind has stretched, in table order; the
// engine kinds this platform has no class for are left out.
TEST_F(CurveScalerTest, TheModuleKindsScaleTheirFirstDistributions)
{
    struct FCase
    {
        const TCHAR* ClassName;
        int32 Count;
    };
    // Classes are given by name and not by type, so a kind without a class still compiles here and
    // is merely counted as missing. The two rows with count 0 do hold distributions to fill but
    // must yield none.
    const FCase Cases[] = {
        {TEXT("ParticleModuleCollision"), 1},
        {TEXT("ParticleModuleLocationDirect"), 2},
        {TEXT("ParticleModuleRotationOverLifetime"), 1},
        {TEXT("ParticleModuleSizeMultiplyVelocity"), 1},
        {TEXT("ParticleModuleSizeMultiplyLife"), 1},
        {TEXT("ParticleModuleSizeScale"), 1},
        {TEXT("ParticleModuleRotationRateMultiplyLife"), 1},
        {TEXT("ParticleModuleAcceleration"), 1},
        {TEXT("ParticleModuleAccelerationOverLifetime"), 1},
        {TEXT("ParticleModuleUberLTISIVCL"), 2},
        {TEXT("ParticleModuleUberLTISIVCLIL"), 2},
        {TEXT("ParticleModuleUberLTISIVCLILIRSSBLIRR"), 3},
        {TEXT("ParticleModuleVelocityOverLifetime"), 1},
        {TEXT("ParticleModuleColorOverLife"), 2},
        {TEXT("ParticleModuleColorScaleOverLife"), 2},
        {TEXT("ParticleModuleAttractorParticle"), 2},
        {TEXT("VFXParticleModuleTextureMatrix"), 5},
        {TEXT("VFXParticleModuleRotation"), 1},
        {TEXT("VFXParticleModuleMeshRotation"), 1},
        {TEXT("VFXParticleModuleVelocityOverLifetime"), 1},
        {TEXT("VFXParticleModuleAccelerationOverLifetime"), 1},
        // Not in the table: nothing.
        {TEXT("ParticleModuleSize"), 0},
        {TEXT("ParticleModuleLifetime"), 0},
    };
    int32 Checked = 0;
    // Collected only to be printed if the final count is off, so that the message names the
    // classes that were not found.
    std::vector<std::string> Missing;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.ClassName).ToUtf8());
        UClass* Class = FindClass(C.ClassName);
        if (!Class)
        {
            Missing.push_back(FString(C.ClassName).ToUtf8());
            continue; // an engine kind the platform lacks
        }
        auto* Module = ConstructObject<UParticleModule>(Class);
        ASSERT_NE(Module, nullptr);
        // Filling must come before the query: every distribution is then a curve that this test
        // can recognise by its pointer.
        const TArray<UObject*> Made = FillWithCurves(Module);
        const TArray<UObject*> Scaled = GetScaledDistributions(Module);
        // The smaller number is taken so that a class with fewer distributions than its row asks
        // for fails at the next check, which names that cause.
        ASSERT_EQ(int32(Scaled.size()), std::min<int32>(C.Count, int32(Made.size())));
        EXPECT_GE(int32(Made.size()), C.Count);
        // Order matters as well as number: the scaled ones must be the leading entries of Made.
        // For a count of 2 these are Made[0] and Made[1], and later ones must not appear.
        for (size_t I = 0; I < Scaled.size(); ++I)
            EXPECT_EQ(Scaled[I], Made[I]) << I;
        ++Checked;
    }
    // Of the 23 rows, 15 have a class here. The fixed number keeps the loop from passing quietly
    // when a class is renamed or no longer registered; adding a class for a missing kind means
    // raising it.
    EXPECT_EQ(Checked, 15) << testing::PrintToString(Missing);
}

TEST_F(CurveScalerTest, TheLightModuleScalesTheCurvesOfItsLightDescription)
{
    auto* Light = ConstructObject<UVFXParticleModuleLight>();
    // A light module with no description yet has nothing to scale, and asking must give an empty
    // list.
    EXPECT_TRUE(GetScaledDistributions(Light).empty());
    Light->LightData = ConstructObject<UVFXLightData>(Light);
    const TArray<UObject*> Made = FillWithCurves(Light->LightData);
    // The size is asserted first, because two empty lists would also compare equal below.
    ASSERT_EQ(Made.size(), 5u);
    EXPECT_EQ(GetScaledDistributions(Light), Made);
}

TEST_F(CurveScalerTest, OnlyLevelZeroOfEachEmitterIsScaledAndNullEntriesAreDropped)
{
    auto* System = ConstructObject<UVFXParticleSystem>();
    auto* Emitter = ConstructObject<UParticleEmitter>(FindClass(TEXT("VFXParticleSpriteEmitter")), System);
    auto* Level0 = ConstructObject<UParticleLODLevel>(Emitter);
    auto* Level1 = ConstructObject<UParticleLODLevel>(Emitter);
    auto* Colour0 = ConstructObject<UParticleModuleColorOverLife>(Emitter);
    auto* Colour1 = ConstructObject<UParticleModuleColorOverLife>(Emitter);
    auto* Alpha0 = FloatCurve(Colour0, {0.0f, 1.0f}, 4.0f);
    auto* Alpha1 = FloatCurve(Colour1, {0.0f, 1.0f}, 4.0f);
    Colour0->AlphaOverLife.Distribution = Alpha0;
    Colour1->AlphaOverLife.Distribution = Alpha1;
    // Nulls stand on both sides of the real entry, here and in the emitter list, so removal at the
    // front and at the back are both tried.
    Level0->Modules = {nullptr, Colour0, nullptr};
    Level1->Modules = {Colour1};
    Emitter->LODLevels = {Level0, Level1};
    System->Emitters = {nullptr, Emitter, nullptr};

    ScaleParticleSystemCurves(System, 2.0f);
    // The arrays themselves are changed, not just skipped through: after the call neither the
    // system nor level 0 holds a null.
    EXPECT_EQ(System->Emitters, (TArray<UParticleEmitter*>{Emitter}));
    EXPECT_EQ(Level0->Modules, (TArray<UParticleModule*>{Colour0}));
    EXPECT_EQ(KeyTimes(Alpha0), (TArray<float>{0.0f, 2.0f}));
    // The curve of level 1 started out equal to that of level 0, so the difference in times comes
    // from the level alone.
    EXPECT_EQ(KeyTimes(Alpha1), (TArray<float>{0.0f, 1.0f}));
    // The baked table follows the curve: the value at 2.0 is that of the old 1.0.
    EXPECT_FLOAT_EQ(Colour0->AlphaOverLife.Distribution->GetValue(2.0f), 1.0f);
}

// The full path: load by name, scale, save, unload. The values are read from a fresh load, so a
// change that stayed in memory would not pass.
TEST_F(CurveScalerTest, TheCommandletStretchesTheSampleAndSavesIt)
{
    const FString File = WriteSamplePackage("EF_SAMPLE");
    EXPECT_EQ(RunCommandlet(FString(u"ZwRatioCurveScaler EF_SAMPLE -x 2")), 0);
    // Saved and let go: a collection with the usual keep flags takes it.
    UObject::CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
    // A package still in memory would make the reload below meaningless, since its objects could
    // be the ones already scaled.
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("EF_SAMPLE")), nullptr);

    UPackage* Package = Reload(File);
    auto* Alpha = Find<UDistributionFloatConstantCurve>(
        Package, TEXT("SampleEffect.SampleEmitter.SampleLOD0.SampleColour.SampleAlphaCurve"));
    auto* Colour = Find<UDistributionVectorConstantCurve>(
        Package, TEXT("SampleEffect.SampleEmitter.SampleLOD0.SampleColour.SampleColourCurve"));
    auto* Size = Find<UDistributionVectorConstantCurve>(
        Package, TEXT("SampleEffect.SampleEmitter.SampleLOD0.SampleSize.SampleSizeCurve"));
    ASSERT_TRUE(Alpha && Colour && Size);
    // Ratio 2 turns times 0, 0.5 and 1 into 0, 1 and 2, and a tangent of 4 into 2. The colour
    // curve is held to the same rule for one component of a vector tangent, -3 becoming -1.5.
    EXPECT_EQ(KeyTimes(Alpha), (TArray<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(Alpha->ConstantCurve.Points[0].ArriveTangent, 2.0f);
    EXPECT_FLOAT_EQ(Alpha->ConstantCurve.Points[2].LeaveTangent, -4.0f);
    EXPECT_EQ(KeyTimes(Colour), (TArray<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(Colour->ConstantCurve.Points[1].LeaveTangent.Z, -1.5f);
    // Size is no module kind of the table.
    EXPECT_EQ(KeyTimes(Size), (TArray<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Size->ConstantCurve.Points[0].ArriveTangent.X, 2.0f);
}

// Bad arguments give -1 and at least one message, while a ratio of 1 or a package that cannot be
// found gives 0. No row may touch the file.
TEST_F(CurveScalerTest, CommandLinesAndTheirResults)
{
    const FString File = WriteSamplePackage("EF_SAMPLE");
    // Taken once before all rows. Whole contents are compared instead of the write time, so a save
    // that happens to be quick still shows if it changed a byte.
    const std::string Before = Bytes(Native(File));
    struct FCase
    {
        const char16_t* Line;
        int32 Result;
        bool bRewritten;
    };
    const FCase Cases[] = {
        {u"ZwRatioCurveScaler", -1, false},
        {u"ZwRatioCurveScaler -x 2", -1, false},
        {u"ZwRatioCurveScaler EF_SAMPLE -x", -1, false},     // -x without a number
        {u"ZwRatioCurveScaler EF_SAMPLE -X abc", -1, false}, // nor a number
        {u"ZwRatioCurveScaler EF_SAMPLE -x 0", -1, false},   // a ratio that flattens every curve
        {u"ZwRatioCurveScaler EF_SAMPLE -x -3", -1, false},
        {u"ZwRatioCurveScaler EF_SAMPLE", 0, false}, // ratio 1: nothing rewritten
        {u"ZwRatioCurveScaler EF_SAMPLE -x 1", 0, false},
        {u"ZwRatioCurveScaler NO_SUCH_PACKAGE -x 2", 0, false},
        {u"ZwVisvleCheck", -1, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        // Emptied for each row; otherwise a message from an earlier row would satisfy the check
        // for this one.
        Messages.clear();
        EXPECT_EQ(RunCommandlet(FString(C.Line)), C.Result);
        EXPECT_EQ(Bytes(Native(File)) != Before, C.bRewritten);
        if (C.Result == -1)
        {
            EXPECT_FALSE(Messages.empty());
        }
        DropAll();
    }
    EXPECT_EQ(RunCommandlet(FString(u"ZwRatioCurveScaler")), -1);
    // The usage text has to be the last message, whatever was reported before it.
    EXPECT_EQ(Messages.back(), "effect_package [effect_packageN ...] [-x 倍率]");
    EXPECT_EQ(RunCommandlet(FString(u"ZwVisvleCheck")), -1);
    EXPECT_EQ(Messages.back(), "package [packageN ...]");
}

TEST_F(CurveScalerTest, VisibleCheckClearsOnlyTheGameSystemsFlagAndAReadOnlyFileIsReported)
{
    const FString File = WriteSamplePackage("EF_SAMPLE");
    EXPECT_EQ(RunCommandlet(FString(u"ZwVisvleCheck EF_SAMPLE")), 0);
    UPackage* Package = Reload(File);
    auto* System = Find<UVFXParticleSystem>(Package, TEXT("SampleEffect"));
    ASSERT_NE(System, nullptr);
    // Only the bit of value 2 is cleared; the bit of value 1 must survive the run.
    EXPECT_EQ(System->VFXOptions, 1u);

    // Sets the bit again, so that the next run has a change to save and the unchanged bytes can be
    // put down to the read-only file.
    System->VFXOptions = 3;
    SaveAndDrop(Package, {});
    MakeReadOnly(Native(File));
    const std::string Before = Bytes(Native(File));
    FLogCapture Warnings;
    // A file that cannot be written is a warning and not a failure, so the run still returns 0.
    EXPECT_EQ(RunCommandlet(FString(u"ZwVisvleCheck EF_SAMPLE")), 0);
    EXPECT_TRUE(Warnings.Contains("is read-only, not saved")) << Warnings.All();
    EXPECT_EQ(Bytes(Native(File)), Before);
}

TEST_F(CurveScalerTest, ASystemTwoGroupsBelowThePackageIsNotVisited)
{
    UPackage* Package = CreatePackage(TEXT("EF_DEEP"));
    // Any object serves as a group.
    UObject* Group = ConstructObject<USoundCue>(Package, FName(TEXT("GroupA")), RF_Standalone);
    UObject* Inner = ConstructObject<USoundCue>(Group, FName(TEXT("GroupB")), RF_Standalone);
    auto* Near = ConstructObject<UVFXParticleSystem>(Group, FName(TEXT("Near")), RF_Standalone);
    auto* Deep = ConstructObject<UVFXParticleSystem>(Inner, FName(TEXT("Deep")), RF_Standalone);
    // Both systems start with the same bit set, so what differs after the run is due to their
    // depth.
    Near->VFXOptions = Deep->VFXOptions = 2;
    const FString File = SaveAndDrop(Package, {});
    EXPECT_EQ(RunCommandlet(FString(u"ZwVisvleCheck EF_DEEP")), 0);
    Package = Reload(File);
    // One group below the package is still reached and its 2 becomes 0; the system one group
    // further down keeps its 2.
    EXPECT_EQ(Find<UVFXParticleSystem>(Package, TEXT("GroupA.Near"))->VFXOptions, 0u);
    EXPECT_EQ(Find<UVFXParticleSystem>(Package, TEXT("GroupA.GroupB.Deep"))->VFXOptions, 2u);
}
// With no file to write to, the change stays in the loaded object. The package must also stay
// loaded, since unloading it would lose the change and leave System dangling for the checks.
TEST_F(CurveScalerTest, APackageWithoutAFileIsChangedInMemoryOnly)
{
    UPackage* Package = CreatePackage(TEXT("EF_MEMORY"));
    auto* System = ConstructObject<UVFXParticleSystem>(Package, FName(TEXT("Only")), RF_Standalone);
    System->VFXOptions = 2;
    EXPECT_EQ(RunCommandlet(FString(u"ZwVisvleCheck EF_MEMORY")), 0);
    EXPECT_EQ(System->VFXOptions, 0u);
    EXPECT_TRUE(System->HasAnyFlags(RF_Standalone)); // not unloaded
    EXPECT_FALSE(std::filesystem::exists(Cooked() / "EF_MEMORY.upk"));
}
} // namespace
