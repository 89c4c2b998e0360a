/*
 * Checks the free functions that place, turn, colour and step a particle system component, and the
 * edit step that carries an emitter's settings into its required module. Most tests make a bare
 * component, call one function on it and read back the fields it changed. Where an effect is
 * needed, MakeEffect supplies the system, emitter, LOD level and required module already linked.
 * The screen scale and the editor flag are globals that some tests change, so the fixture resets
 * them afterwards.
 */
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "VFXTestKit.h"

#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/Material.h"

namespace
{
class VFXComponentTest : public FVFXTest
{
protected:
    // Runs even when an ASSERT ends a test early, so a scale of 1.5 or a raised editor flag can't
    // leak into the next test. The globals go back to fixed values, not to what they held before.
    void TearDown() override
    {
        GScreenScaleX = GScreenScaleY = 1.0f;
        GIsEditor = false;
        FVFXTest::TearDown();
    }
};
} // namespace

TEST_F(VFXComponentTest, ScreenPositionsMapTheVirtualScreen)
{
    auto* Component = Make<UVFXParticleSystemComponent>();
    struct FCase
    {
        float Scale;
        float X, Y, Z;
        FVector Translation;
    };
    // The virtual screen is 1280 by 720 with its centre at the origin: X becomes (X - 640) *
    // scale, Y becomes (Y - 360) * scale, and Z passes unscaled. At scale 1.5 the corner (0, 0)
    // gives -640 * 1.5 = -960 and -360 * 1.5 = -540, while the centre stays at zero for either
    // scale.
    for (const FCase& C :
         {FCase{1.0f, 640, 360, 5, FVector(0, 0, 5)}, FCase{1.5f, 640, 360, 5, FVector(0, 0, 5)},
          FCase{1.5f, 0, 0, 1, FVector(-960, -540, 1)}, FCase{1.0f, 1280, 0, 0, FVector(640, -360, 0)}})
    {
        GScreenScaleX = GScreenScaleY = C.Scale;
        SetComponentScreenPosition(*Component, C.X, C.Y, C.Z);
        EXPECT_EQ(Component->Translation, C.Translation) << C.Scale << " " << C.X;
        // Reading back divides by the current scale, so it must still be the one used for setting:
        // -960 / 1.5 + 640 = 0.
        EXPECT_TRUE(GetComponentScreenPosition(*Component).Equals(FVector(C.X, C.Y, C.Z)));
        EXPECT_TRUE(Component->VFXFlags & PSCFLAG_ScreenPlacement);
    }
}

TEST_F(VFXComponentTest, APanelsPlacementKeepsItsOffsetDepthAndValue)
{
    auto* Component = Make<UVFXParticleSystemComponent>();
    // Starts from a translation that isn't zero to show that placement replaces all three parts: X
    // and Y go to zero, Z takes the depth 3, and the offset is kept apart in ScreenOffset.
    Component->Translation = FVector(7, 8, 9);
    SetComponentScreenPlacement(*Component, 0.75f, 120.0f, -40.0f, 3.0f);
    EXPECT_TRUE(Component->VFXFlags & PSCFLAG_ScreenPlacement);
    EXPECT_EQ(Component->Translation, FVector(0, 0, 3));
    EXPECT_EQ(Component->ScreenOffset, FVector2D(120, -40));
    EXPECT_EQ(Component->ScreenPlacementValue, 0.75f);
    EXPECT_EQ(Component->ScreenKey, -9999);
}

TEST_F(VFXComponentTest, OnlyAnEffectEmittersLitMaterialCounts)
{
    struct FCase
    {
        const char* Name;
        bool bEffectEmitter, bMaterial;
        uint8 LightingModel;
        bool bExpected;
    };
    // Each failing row differs from the lit one in a single input, so a wrong result points at the
    // condition that was missed.
    const FCase Cases[] = {
        {"lit", true, true, MLM_Phong, true},
        {"unlit", true, true, MLM_Unlit, false},
        {"no material", true, false, MLM_Phong, false},
        {"engine emitter", false, true, MLM_Phong, false},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        UMaterial* Material = nullptr;
        if (C.bMaterial)
        {
            Material = Make<UMaterial>();
            Material->LightingModel = C.LightingModel;
        }
        E.Required->Material = Material;
        UParticleEmitter* Emitter = E.Emitter;
        if (!C.bEffectEmitter)
        {
            // The plain emitter gets the same LOD level, and through it the same lit material,
            // which leaves its class as the reason for the false result.
            auto* Plain = Make<UParticleSpriteEmitter>(E.System);
            Plain->LODLevels.push_back(E.Level);
            Emitter = Plain;
        }
        EXPECT_EQ(CheckEmitterMaterial(Emitter), C.bExpected) << C.Name;
    }
    EXPECT_FALSE(CheckEmitterMaterial(nullptr));
}

TEST_F(VFXComponentTest, ANewEmitterGetsLocalSpaceAndUnitModules)
{
    auto* System = Keep(Make<UVFXParticleSystem>());
    auto* Emitter = Make<UVFXParticleSpriteEmitter>(System);
    // A negative count is planted so that the 0 checked below shows the edit step at work inside
    // SetToSensibleDefaults.
    Emitter->LoopCount = -2;
    Emitter->SetToSensibleDefaults();
    UParticleLODLevel* Level = Emitter->GetLODLevel(0);
    ASSERT_NE(Level, nullptr);
    UParticleModuleRequired* Required = Level->RequiredModule;
    ASSERT_NE(Required, nullptr);
    EXPECT_TRUE(Required->bUseLocalSpace && Required->bKillOnDeactivate && Required->bKillOnCompleted);
    EXPECT_EQ(Required->EmitterLoops, 1);
    EXPECT_EQ(Required->SpawnRate.Evaluate(0.0f, nullptr), 0.0f);
    EXPECT_EQ(Emitter->LoopCount, 0) << "the edit step ran";
    ASSERT_EQ(Level->Modules.size(), 3u);
    // The order counts: lifetime, size and colour are expected at indexes 0, 1 and 2, and a module
    // of another class comes out of Cast as null.
    auto* Lifetime = Cast<UParticleModuleLifetime>(Level->Modules[0]);
    auto* Size = Cast<UParticleModuleSize>(Level->Modules[1]);
    auto* Colour = Cast<UParticleModuleColor>(Level->Modules[2]);
    ASSERT_TRUE(Lifetime && Size && Colour);
    EXPECT_EQ(Lifetime->GetMaxLifetime(), 1.0f);
    EXPECT_EQ(Size->StartSize.Evaluate(0.0f, nullptr), FVector(1, 1, 1));
    EXPECT_EQ(Colour->StartColor.Evaluate(0.0f, nullptr), FVector(1, 1, 1));
    EXPECT_EQ(Colour->StartAlpha.Evaluate(0.0f, nullptr), 1.0f);
}

TEST_F(VFXComponentTest, ScreenRotationsTakeDegrees)
{
    auto* Component = Make<UVFXParticleSystemComponent>();
    SetComponentScreenRotation(*Component, 90.0f);
    // A full turn is 65536 rotator units, so 90 degrees is 65536 / 4 = 16384. The single screen
    // angle goes into the roll.
    EXPECT_EQ(Component->Rotation, FRotator(0, 0, 16384));
    SetComponentScreenTransform(*Component, FVector(1, 2, 3), FVector(0, 45, 180), FVector(2, 2, 2));
    // The vector holds roll, pitch and yaw in degrees, while FRotator takes pitch, yaw, roll: Y =
    // 45 becomes pitch 8192 and Z = 180 becomes yaw 32768.
    EXPECT_EQ(Component->Rotation, FRotator(8192, 32768, 0));
    EXPECT_EQ(Component->Translation, FVector(1, 2, 3));
    EXPECT_EQ(Component->Scale3D, FVector(2, 2, 2));
}

TEST_F(VFXComponentTest, ValuesColourAndLightData)
{
    auto* Component = Make<UVFXParticleSystemComponent>();
    EXPECT_EQ(GetComponentColour(*Component), FLinearColor(1, 1, 1, 1)) << "no template";
    SetComponentTrackValue(*Component, 3);
    SetComponentDisplayValue(*Component, 1234);
    SetComponentScreenOffset(*Component, 4, 5);
    EXPECT_TRUE(Component->VFXFlags & PSCFLAG_TrackValue);
    EXPECT_EQ(Component->TrackValue, 3);
    EXPECT_EQ(Component->DisplayValue, 1234);
    EXPECT_EQ(Component->ScreenOffset, FVector2D(4, 5));

    FEffect E = MakeEffect();
    E.System->Colour = FLinearColor(0.5f, 1, 1, 0.5f);
    Component->ComponentColour = FLinearColor(1, 0.5f, 1, 1);
    Component->Template = E.System;
    // The two colours multiply channel by channel, alpha included: 0.5 * 1, 1 * 0.5, 1 * 1 and 0.5
    // * 1.
    EXPECT_EQ(GetComponentColour(*Component), FLinearColor(0.5f, 0.5f, 1, 0.5f));
    // With no light module the value falls back to 1; once a module with light data is added, its
    // LightValueA is read instead.
    EXPECT_EQ(GetComponentLightDataValue(*Component), 1);
    auto* Light = AddModule<UVFXParticleModuleLight>(E);
    Light->LightData = Make<UVFXLightData>();
    Light->LightData->LightValueA = 9;
    EXPECT_EQ(GetComponentLightDataValue(*Component), 9);
    SetTemplateTrackParameter(*Component, 6);
    EXPECT_EQ(E.Emitter->TrackParameter, 6);
    EXPECT_EQ(FindVFXParticleSystem(nullptr, E.System->GetName()), E.System);
    EXPECT_EQ(FindVFXParticleSystem(nullptr, FString(TEXT("NoSuchEffect"))), nullptr);
    Component->Template = nullptr;
}

TEST_F(VFXComponentTest, EditingTheEmitterKeepsTheRequiredModuleInStep)
{
    FEffect E = MakeEffect();
    E.Emitter->LoopCount = -3;
    E.Emitter->FollowFactor = 1.5f;
    E.Emitter->DurationFrames = 45;
    E.Emitter->DelayFrames = 15;
    E.Emitter->MaxParticles = 20;
    // Values out of range are pulled back on the emitter itself: the loop count from -3 to 0, the
    // follow factor from 1.5 to 1.
    E.Emitter->PostEditChange(nullptr);
    EXPECT_EQ(E.Emitter->LoopCount, 0);
    EXPECT_EQ(E.Emitter->FollowFactor, 1.0f);
    // Frames turn into seconds at 30 a second: 45 / 30 = 1.5 and 15 / 30 = 0.5.
    EXPECT_FLOAT_EQ(E.Required->EmitterDuration, 1.5f);
    EXPECT_FLOAT_EQ(E.Required->EmitterDelay, 0.5f);
    EXPECT_EQ(E.Required->EmitterLoops, 1);
    EXPECT_EQ(E.Required->MaxDrawCount, 20);
}

TEST_F(VFXComponentTest, ScreenEffectQueryAndTheComponentStep)
{
    FEffect E = MakeEffect();
    E.System->AttachMode = VFXATTACH_ScreenEffect;
    EXPECT_TRUE(E.System->IsScreenEffect());
    // The same system stops counting as a screen effect while the editor flag is up.
    GIsEditor = true;
    EXPECT_FALSE(E.System->IsScreenEffect());
    GIsEditor = false;

    auto* Component = Make<UVFXParticleSystemComponent>();
    Component->PausedValue = 1;
    EXPECT_FALSE(StepVFXComponent(*Component, 0.1f));
    Component->PausedValue = 0;
    Component->VFXFlags |= PSCFLAG_StartDelay;
    // The delay runs down by the step: 0.15 - 0.1 leaves 0.05, so the flag stays. The second step
    // passes the end, which clears the flag and leaves exactly 0, not -0.05.
    Component->StartDelay = 0.15f;
    EXPECT_TRUE(StepVFXComponent(*Component, 0.1f));
    EXPECT_TRUE(Component->VFXFlags & PSCFLAG_StartDelay);
    StepVFXComponent(*Component, 0.1f);
    EXPECT_FALSE(Component->VFXFlags & PSCFLAG_StartDelay);
    EXPECT_EQ(Component->StartDelay, 0.0f);

    // The system matrix integrates its velocity into the component's play state.
    E.System->Matrix = Make<UVFXMatrix>(E.System);
    // Velocity is per frame at 30 frames a second, so half a second covers 15 frames and 2 * 15 =
    // 30 units along Y.
    SetVector(E.System->Matrix->Velocity, E.System->Matrix, FVector(0, 2, 0));
    Component->Template = E.System;
    StepVFXComponent(*Component, 0.5f);
    EXPECT_TRUE(GetComponentPlayState(*Component).AccumulatedOffset.Equals(FVector(0, 30, 0)));
    EXPECT_EQ(GetComponentPlayState(*Component).CachedScale, FVector(1, 1, 1));
    Component->Template = nullptr;
}
