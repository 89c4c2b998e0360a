// The block-writing module families: bound, texture matrix, sprite rate,
// status colour and named parameters, life loop, colour and size over time.
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Platform/Core/Handles.h"
#include "Platform/Engine/Texture2D.h"
#include "VFXTestKit.h"

#include <cstring>

namespace
{
using VFXBlockTest = FVFXModuleTest;

// Index counts 4-byte words, so byte 88 is word 22. The bytes are copied because a block mixes
// floats and integers, and reading it through the wrong pointer type would be undefined.
float Word(const void* Block, int32 Index)
{
    float V;
    std::memcpy(&V, static_cast<const uint8*>(Block) + Index * 4, 4);
    return V;
}
// Reads the same kind of word without converting it: an integer 1 seen through Word() would be a
// tiny float, not 1.0.
int32 IntWord(const void* Block, int32 Index)
{
    int32 V;
    std::memcpy(&V, static_cast<const uint8*>(Block) + Index * 4, 4);
    return V;
}
} // namespace

// ---------------------------------------------------------------------------
// Bound

TEST_F(VFXBlockTest, BoundModulesFillTheBlockAtSpawn)
{
    // One row serves both module classes, so a word that belongs to one of them shows the value 0
    // expected of the other.
    struct FCase
    {
        int32 ByteOffset;
        float Bound, Bound2;
    };
    // Byte offsets of the bound block and what each module puts there.
    const FCase Cases[] = {
        {0, 2.0f, 2.0f},      // radius factor
        {4, 0.0f, 0.0f},      // current restitution
        {8, 0.5f, 0.5f},      // current friction
        {12, 0.7f, 0.7f},     // restitution step
        {16, -1.0f, -1.0f},   // last bounce time
        {20, 5.0f, 5.0f},     // floor offset
        {24, 0.25f, 0.25f},   // aim spread
        {28, 0.0f, 0.0f},     // aim rotator
        {40, 30.0f, 30.0f},   // spin high X
        {52, 10.0f, 10.0f},   // spin low X
        {88, 900.0f, 900.0f}, // gravity
        {92, 0.5f, 0.5f},     // friction step
        {96, 40.0f, 0.0f},    // fall acceleration (bound only)
        {104, 0.0f, -3.0f},   // scatter low (bound-2 only)
        {108, 0.0f, 3.0f},    // scatter high
    };
    for (int32 Kind = 0; Kind < 2; ++Kind)
    {
        FEffect E = MakeEffect();
        UParticleModule* Module = nullptr;
        // A generic lambda, since the two classes offer the same fields but are filled through
        // their own pointer types. It also leaves the module in Module for the spawn below.
        auto Fill = [&](auto* M)
        {
            M->RadiusFactor = 2.0f;
            M->Friction = 0.5f;
            M->RestitutionStep = 0.7f;
            M->FloorOffset = 5.0f;
            M->AimSpread = 0.25f;
            M->SpinHigh = FVector(30, 0, 0);
            M->SpinLow = FVector(10, 0, 0);
            M->Gravity = 900.0f;
            Module = M;
        };
        if (Kind == 0)
        {
            auto* Bound = AddModule<UVFXParticleModuleBound>(E);
            // The curve starts at 40 and the spawn uses the default time, so the table expects 40
            // at byte 96.
            SetFloatLine(Bound->FallAcceleration, Bound, {{0.0f, 40.0f}, {1.0f, 140.0f}});
            Fill(Bound);
        }
        else
        {
            auto* Bound2 = AddModule<UVFXParticleModuleBound2>(E);
            Bound2->ScatterLow = -3.0f;
            Bound2->ScatterHigh = 3.0f;
            Fill(Bound2);
        }
        Start(E);
        FBaseParticle* P = SpawnWith(Module);
        const float* Block = Instance->GetBlock<float>(P, Instance->BoundBlockOffset);
        // Zero rows matter as much as the others: they show that a module leaves the other class's
        // words alone.
        for (const FCase& C : Cases)
            EXPECT_EQ(Word(Block, C.ByteOffset / 4), Kind == 0 ? C.Bound : C.Bound2)
                << "kind " << Kind << " byte " << C.ByteOffset;
        // Word 29 is byte 116, and is read as an integer: 0 for the first class, 1 for the second.
        EXPECT_EQ(IntWord(Block, 29), Kind == 0 ? 0 : 1) << "the trajectory variant word";
    }
}

TEST_F(VFXBlockTest, BoundFallAccelerationFollowsTheLifeCurveAfterSpawn)
{
    FEffect E = MakeEffect();
    auto* Bound = AddModule<UVFXParticleModuleBound>(E);
    SetFloatLine(Bound->FallAcceleration, Bound, {{0.0f, 40.0f}, {1.0f, 140.0f}});
    Start(E);
    // At spawn the curve is read at the time passed in: 40 + 0.5 x 100 = 90. The particle's own
    // relative time isn't what gives this value.
    FBaseParticle* P = SpawnWith(Bound, 0.5f); // spawn time argument, not life
    const float* Block = Instance->GetBlock<float>(P, Instance->BoundBlockOffset);
    EXPECT_FLOAT_EQ(Block[24], 90.0f);
    // From here on the particle's relative time drives the curve: 40 + 0.25 x 100 = 65. The 0.1 s
    // step passed to the update doesn't enter into it.
    P->RelativeTime = 0.25f;
    UpdateWith(Bound, 0.1f);
    EXPECT_FLOAT_EQ(Block[24], 65.0f);
}

TEST_F(VFXBlockTest, BoundOnAComponentWithoutTemplateLeavesTheBlockZero)
{
    FEffect E = MakeEffect();
    auto* Bound = AddModule<UVFXParticleModuleBound>(E);
    Bound->RadiusFactor = 2.0f;
    Start(E);
    // The template is missing only during the spawn and is put back right after, so the rest of
    // the test and the teardown find the component whole.
    Instance->Component->Template = nullptr;
    FBaseParticle* P = SpawnWith(Bound);
    Instance->Component->Template = E.System;
    const float* Block = Instance->GetBlock<float>(P, Instance->BoundBlockOffset);
    // A block that had been filled would hold the radius factor 2 here and -1 as last bounce time,
    // so two zeros show that the spawn wrote neither.
    EXPECT_EQ(Block[0], 0.0f);
    EXPECT_EQ(Block[4], 0.0f) << "last bounce time stays 0";
}

// ---------------------------------------------------------------------------
// Texture matrices and the sprite clock

namespace
{
class VFXTextureMatrixTest : public FVFXModuleTest
{
protected:
    // Start and over-life values are chosen so that each combined result can be recognised:
    // offsets add to 0.11 and 0.22, angles to 1.5, and scales multiply to 1 and 6.
    template <class T> T* AddMatrix(FEffect& E)
    {
        T* M = AddModule<T>(E);
        SetVector(M->StartOffset, M, FVector(0.1f, 0.2f, 0));
        SetVector(M->StartScale, M, FVector(2, 3, 1));
        SetFloat(M->StartAngle, M, 0.5f);
        SetVector(M->OffsetOverLife, M, FVector(0.01f, 0.02f, 0));
        SetFloat(M->AngleOverLife, M, 1.0f);
        SetVector(M->ScaleOverLife, M, FVector(0.5f, 2, 1));
        SetVector(M->RotationCentre, M, FVector(0.5f, 0.25f, 0));
        SetVector(M->ScalePivot, M, FVector(0.75f, 0.125f, 0));
        return M;
    }
};
} // namespace

TEST_F(VFXTextureMatrixTest, SpriteMatrixBlockHoldsStartValuesCombinedWithLife)
{
    FEffect E = MakeEffect();
    // Set before Start(). Without an interpolation method the module does nothing, as the next
    // test shows.
    E.Required->InterpolationMethod = PSUVIM_Linear;
    auto* M = AddMatrix<UVFXParticleModuleTextureMatrix>(E);
    Start(E);
    FBaseParticle* P = SpawnWith(M);
    UpdateWith(M, 0.1f);
    const float* B = Instance->GetBlock<float>(P, Instance->TextureMatrixBlockOffset);
    // In order: angle 0.5 + 1; centre 0.5 and 1 - 0.25; pivot 0.75 and 1 - 0.125; the negated
    // offset sums -0.11 and -0.22; scales 2 x 0.5 and 3 x 2. The vertical coordinates of centre
    // and pivot are stored flipped, as 1 minus the value.
    const float Expected[9] = {1.5f, 0.5f, 0.75f, 0.75f, 0.875f, -0.11f, -0.22f, 1.0f, 6.0f};
    for (int32 I = 0; I < 9; ++I)
        EXPECT_FLOAT_EQ(B[I], Expected[I]) << "float " << I;
    EXPECT_TRUE(P->Flags & VFXPF_TextureMatrix);
    // The mark goes on the effect's required module as well as on the particle.
    EXPECT_TRUE(Cast<UVFXParticleModuleRequired>(E.Required)->RequiredFlags & VFXREQUIRED_TextureMatrix);
}

TEST_F(VFXTextureMatrixTest, WithoutSubImagesBothClassesDoNothing)
{
    FEffect E = MakeEffect();
    auto* M = AddMatrix<UVFXParticleModuleTextureMatrix>(E);
    auto* ID = AddMatrix<UVFXParticleModuleTextureMatrixID>(E);
    Start(E);
    E.Required->InterpolationMethod = PSUVIM_None; // the sub-UV kind sets one at its start
    FBaseParticle* P = SpawnWithAll({M, ID});
    UpdateWith(M, 0.1f);
    UpdateWith(ID, 0.1f);
    // The start scale is (2, 3, 1), so a zero payload shows that the spawn step was skipped, not
    // just the update.
    EXPECT_EQ(PayloadOf<UVFXParticleModuleTextureMatrix::FPayload>(P, M).StartScale, FVector());
    // Word 7 is the horizontal scale, which would be 1 after a normal update.
    EXPECT_EQ(Instance->GetBlock<float>(P, Instance->TextureMatrixBlockOffset)[7], 0.0f);
    EXPECT_FALSE(P->Flags & VFXPF_TextureMatrix);
}

TEST_F(VFXTextureMatrixTest, ASeventeenthIDModuleGetsNoEntryButWritesTheSharedHead)
{
    FEffect E = MakeEffect();
    E.Required->InterpolationMethod = PSUVIM_Linear;
    TArray<UVFXParticleModuleTextureMatrixID*> Modules;
    // One module more than the table has entries: indices 0 to 15 are given out and the
    // seventeenth module gets -1.
    for (int32 I = 0; I < 17; ++I)
    {
        Modules.push_back(AddMatrix<UVFXParticleModuleTextureMatrixID>(E));
        Modules.back()->MatrixID = 100 + I;
    }
    Start(E);
    FBaseParticle* P = SpawnWithAll(Modules);
    auto* Block = Instance->GetBlock<uint8>(P, Instance->TextureMatrixIDBlockOffset);
    // The block starts with a head shared by all ID modules, and the tagged entries follow
    // directly after it.
    auto* Entries = reinterpret_cast<const FVFXTextureMatrixEntry*>(Block + VFXTextureMatrixIDHead);
    EXPECT_EQ(UVFXParticleModuleTextureMatrixID::EntryIndex(*P, OffsetOf(Modules[15])), 15);
    // Tags run from 100, so the module with index 15 carries 115. A tag unlike its index would
    // expose a mix-up of the two.
    EXPECT_EQ(Entries[15].MatrixID, 115);
    EXPECT_EQ(Entries[15].Used, 1);
    EXPECT_EQ(UVFXParticleModuleTextureMatrixID::EntryIndex(*P, OffsetOf(Modules[16])), -1);

    // The spawn has already written the head. Clearing it makes sure that the angle found below
    // comes from the update of the module without an entry.
    std::memset(Block, 0, VFXTextureMatrixIDHead);
    UpdateWith(Modules[16], 0.1f);
    EXPECT_FLOAT_EQ(Word(Block, 0), 1.5f) << "the angle is written without an entry";
    // An index of -1 must not reach the table. Entry 0 still has the plain start scale of 2; a
    // stray update would have made it 2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(Entries[0].ScaleU, 2.0f) << "entry 0 keeps its spawn scale";
    UpdateWith(Modules[0], 0.1f);
    // The owner's update does reach its entry: the offset becomes -(0.1 + 0.01) and the vertical
    // scale 3 x 2.
    EXPECT_FLOAT_EQ(Entries[0].OffsetU, -0.11f);
    EXPECT_FLOAT_EQ(Entries[0].ScaleV, 6.0f);
}

TEST_F(VFXTextureMatrixTest, TypeDataChoosesTheUpdate)
{
    struct FCase
    {
        UClass* TypeData;
        bool bSpriteWritten;
    };
    // The flag on the particle is what shows that an update ran. Two of the kinds are expected to
    // leave it clear.
    const FCase Cases[] = {
        {nullptr, true},
        {UVFXParticleModuleTypeDataDamageFont::StaticClass(), true},
        {UVFXParticleModuleTypeDataTrail::StaticClass(), true},
        {UVFXParticleModuleTypeDataShapeTail2::StaticClass(), true},
        {UVFXParticleModuleTypeDataPopupFont::StaticClass(), false},
        {UVFXParticleModuleTypeDataTrail2::StaticClass(), false},
        // The morph kind is a mesh kind: the mesh update marks the particle too.
        {UVFXParticleModuleTypeDataMesh::StaticClass(), true},
        {UVFXParticleModuleTypeDataMorph::StaticClass(), true},
    };
    for (const FCase& C : Cases)
    {
        // A fresh effect per row keeps a flag or a type data object of one case from reaching the
        // next.
        FEffect E = MakeEffect();
        E.Required->InterpolationMethod = PSUVIM_Linear;
        auto* M = AddMatrix<UVFXParticleModuleTextureMatrix>(E);
        Start(E);
        ASSERT_NE(Instance, nullptr);
        // The kind is read at update time; the instance stays the sprite one.
        if (C.TypeData)
            E.Level->TypeDataModule = ConstructObject<UParticleModuleTypeDataBase>(C.TypeData, E.Emitter);
        FBaseParticle* P = SpawnWith(M);
        UpdateWith(M, 0.1f);
        EXPECT_EQ((P->Flags & VFXPF_TextureMatrix) != 0, C.bSpriteWritten)
            << (C.TypeData ? C.TypeData->GetName().ToUtf8() : std::string("none"));
    }
}

TEST_F(VFXTextureMatrixTest, MeshMatrixGoesToTheSubUVPayload)
{
    // Pass 0 uses the plain matrix module, pass 1 the ID one; both are held through the plain
    // class's pointer.
    for (int32 Kind = 0; Kind < 2; ++Kind)
    {
        FEffect E = MakeEffect();
        E.Required->InterpolationMethod = PSUVIM_Linear;
        UVFXParticleModuleTextureMatrix* M = Kind == 0 ? AddMatrix<UVFXParticleModuleTextureMatrix>(E)
                                                       : AddMatrix<UVFXParticleModuleTextureMatrixID>(E);
        Start(E);
        // An offset of 0 would make the payload overlap the particle itself, so it has to be
        // positive before the block is read.
        ASSERT_GT(Instance->SubUVDataOffset, 0);
        FBaseParticle* P = SpawnWith(M);
        M->UpdateMeshMatrix(*Instance, OffsetOf(M));
        const float* W = Instance->GetBlock<float>(P, Instance->SubUVDataOffset);
        // The offset is stored with its sign kept, 0.1 + 0.01 = 0.11, whereas the sprite block
        // holds -0.11. The ID module leaves both offset words at 0.
        EXPECT_FLOAT_EQ(W[0], Kind == 0 ? 0.11f : 0.0f) << Kind;
        EXPECT_FLOAT_EQ(W[1], Kind == 0 ? 0.22f : 0.0f) << Kind;
        // The scale is written by both classes: 2 x 0.5 = 1 and 3 x 2 = 6.
        EXPECT_FLOAT_EQ(W[3], 1.0f) << Kind;
        EXPECT_FLOAT_EQ(W[4], 6.0f) << Kind;
        EXPECT_TRUE(P->Flags & VFXPF_TextureMatrix);
    }
}

TEST_F(VFXBlockTest, SpriteClockRunsAtTheRate)
{
    struct FCase
    {
        float Rate;
        float Expected;
    };
    // Five frames of 0.1 s make 0.5 s, so rate 2 brings the clock to 1. Rate 0 must hold it at 0.
    const FCase Cases[] = {{1.0f, 0.5f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* Rate = AddModule<UVFXParticleModuleSpriteRate>(E);
        SetFloat(Rate->Rate, Rate, C.Rate);
        auto* Init = AddModule<UVFXParticleModuleSpriteRateInit>(E);
        SetFloat(Init->Rate, Init, C.Rate);
        Start(E);
        // Only the init module takes part in the spawn, since it fixes its rate there. The other
        // module reads its rate while updating and needs no spawn step here.
        FBaseParticle* P = SpawnWith(Init);
        const float* Clock = Instance->GetBlock<float>(P, Instance->SpriteRateBlockOffset);
        for (int32 Frame = 0; Frame < 5; ++Frame)
            UpdateWith(Rate, 0.1f);
        EXPECT_FLOAT_EQ(*Clock, C.Expected) << C.Rate;
        // Both modules advance the same clock word, so five more frames at the same rate double
        // the value instead of starting again from 0.
        for (int32 Frame = 0; Frame < 5; ++Frame)
            UpdateWith(Init, 0.1f);
        EXPECT_FLOAT_EQ(*Clock, 2.0f * C.Expected) << "the rate chosen at spawn " << C.Rate;
    }
}

// ---------------------------------------------------------------------------
// Status colours and named parameters

TEST_F(VFXBlockTest, StatusColourSkipsTheFirstParticleAtSpawnAndFillsEveryUpdate)
{
    FEffect E = MakeEffect();
    auto* Status = AddModule<UVFXParticleModuleStatusColor>(E);
    SetVectorLine(Status->ColorA, Status, {{0.0f, FVector(0, 0, 0)}, {1.0f, FVector(1, 0.5f, 0.25f)}});
    SetVector(Status->ColorB, Status, FVector(0.1f, 0.2f, 0.3f));
    SetFloat(Status->Param1, Status, 7.0f);
    SetFloat(Status->Param2, Status, 8.0f);
    SetFloat(Status->Param3, Status, 9.0f);
    Start(E);
    // Spawned while the emitter has no other particle, the one case in which the spawn step writes
    // nothing. Both spawns pass time 1, so the second one gets the end of the colour curve.
    FBaseParticle* First = SpawnWith(Status, 1.0f);
    FBaseParticle* Second = SpawnWith(Status, 1.0f);
    const auto* B1 = Instance->GetBlock<FVFXStatusColourBlock>(First, Instance->StatusColorBlockOffset);
    const auto* B2 = Instance->GetBlock<FVFXStatusColourBlock>(Second, Instance->StatusColorBlockOffset);
    EXPECT_EQ(B1->ColourA[3], 0.0f) << "the first particle of an empty emitter gets nothing at spawn";
    // The layout is colour A with an alpha of 1, colour B with an alpha of 1, then the three
    // parameters.
    const float Expected[11] = {1, 0.5f, 0.25f, 1, 0.1f, 0.2f, 0.3f, 1, 7, 8, 9};
    for (int32 I = 0; I < 11; ++I)
        EXPECT_FLOAT_EQ(Word(B2, I), Expected[I]) << I;
    First->RelativeTime = 0.5f;
    // The first particle catches up here: the curve at 0.5 gives red 0.5, and the alpha of 1 shows
    // that the whole colour was written.
    UpdateWith(Status, 0.1f);
    EXPECT_FLOAT_EQ(B1->ColourA[0], 0.5f);
    EXPECT_FLOAT_EQ(B1->ColourA[3], 1.0f);
    EXPECT_FLOAT_EQ(B1->Params[2], 9.0f);
}

TEST_F(VFXBlockTest, StatusColourIDClaimsTaggedEntries)
{
    FEffect E = MakeEffect();
    auto* A = AddModule<UVFXParticleModuleStatusColorID>(E);
    // The tags 3 and 5 differ from the entry indices 0 and 1, so index and tag can't be confused
    // in the checks.
    A->StatusID = 3;
    SetVector(A->ColorA, A, FVector(1, 0, 0));
    auto* B = AddModule<UVFXParticleModuleStatusColorID>(E);
    B->StatusID = 5;
    SetVector(B->ColorA, B, FVector(0, 1, 0));
    Start(E);
    SpawnWith(A); // the empty emitter's first particle
    FBaseParticle* P = SpawnWithAll({A, B});
    const auto* Entries = Instance->GetBlock<FVFXStatusColourEntry>(P, Instance->StatusColorIDBlockOffset);
    // Each module keeps the index of its claimed entry in its own payload. Entries are claimed in
    // spawn order, so A gets 0 and B gets 1.
    EXPECT_EQ(PayloadOf<int32>(P, A), 0);
    EXPECT_EQ(PayloadOf<int32>(P, B), 1);
    // The tag is stored as a float in the entry, hence the comparison with 3.0f.
    EXPECT_EQ(Entries[0].ID, 3.0f);
    EXPECT_EQ(Entries[1].ID, 5.0f);
    EXPECT_EQ(Entries[1].Values.ColourA[1], 1.0f);
    EXPECT_EQ(Entries[1].Values.ColourB[3], 1.0f);
    EXPECT_EQ(Entries[1].Used, 1);
}

namespace
{
class VFXParameterTest : public FVFXModuleTest
{
protected:
    // Two distinct names: one for the parameter the modules set, one that matches none of them or
    // only a stray.
    FName Glow{TEXT("Glow")};
    FName Other{TEXT("Other")};
};
} // namespace

TEST_F(VFXParameterTest, ComponentOverridesReplaceOrJoinTheModulesParameter)
{
    struct FCase
    {
        const char* Label;
        FName OverrideName;
        int32 Entries;      // claimed at spawn
        float FirstAtSpawn; // entry 0's value
        float FirstAfter;   // after an update at relative time 1
    };
    // An override under the module's own name takes over entry 0 and holds it through updates.
    // Under another name it claims a second entry, and the module's value still follows its curve
    // from 2 to 4.
    const FCase Cases[] = {
        {"no override", NAME_None, 1, 2.0f, 4.0f},
        {"same name", Glow, 1, 9.0f, 9.0f},
        {"other name", Other, 2, 2.0f, 4.0f},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* Constant = AddModule<UVFXParticleModuleConstant>(E);
        Constant->ParameterName = Glow;
        SetFloatLine(Constant->Value, Constant, {{0.0f, 2.0f}, {1.0f, 4.0f}});
        Start(E);
        auto* Component = Cast<UVFXParticleSystemComponent>(Instance->Component);
        // The value is set in all three cases; the name decides whether it applies, and NAME_None
        // switches it off. Both have to be set before the spawn that claims the entries.
        Component->OverrideScalar = 9.0f;
        Component->OverrideScalarName = C.OverrideName;
        FBaseParticle* P = SpawnWith(Constant);
        const auto* Entries = Instance->GetBlock<FVFXConstantEntry>(P, Instance->ConstantBlockOffset);
        int32 Used = 0;
        // Used is 1 for a claimed entry and 0 otherwise, so the sum is the number of claims,
        // wherever in the table they lie.
        for (int32 I = 0; I < VFXParameterEntries; ++I)
            Used += Entries[I].Used;
        EXPECT_EQ(Used, C.Entries) << C.Label;
        EXPECT_EQ(PayloadOf<int32>(P, Constant), 0) << C.Label;
        EXPECT_FLOAT_EQ(Entries[0].Value, C.FirstAtSpawn) << C.Label;
        EXPECT_EQ(Entries[0].Key, VFXNameKey(Glow)) << C.Label;
        if (C.Entries == 2)
        {
            EXPECT_FLOAT_EQ(Entries[1].Value, 9.0f);
            EXPECT_EQ(Entries[1].Key, VFXNameKey(Other));
        }
        // The end of the curve, where the module's own value is 4. An overridden entry must still
        // read 9.
        P->RelativeTime = 1.0f;
        UpdateWith(Constant, 0.1f);
        EXPECT_FLOAT_EQ(Entries[0].Value, C.FirstAfter) << C.Label;
        if (C.Entries == 2)
        {
            EXPECT_FLOAT_EQ(Entries[1].Value, 9.0f) << "the component's entry keeps its spawn value";
        }
    }
}

TEST_F(VFXParameterTest, ColourOverrideIsTakenAsALinearColour)
{
    FEffect E = MakeEffect();
    auto* Vector = AddModule<UVFXParticleModuleVector>(E);
    Vector->ParameterName = Glow;
    SetVector(Vector->Value, Vector, FVector(0.1f, 0.2f, 0.3f));
    SetFloat(Vector->Alpha, Vector, 0.4f);
    Start(E);
    // Spawned before the override is set, so it holds the module's own colour and alpha until the
    // first update.
    FBaseParticle* Plain = SpawnWith(Vector);
    auto* Component = Cast<UVFXParticleSystemComponent>(Instance->Component);
    // The bytes are divided by 255 with no gamma step: 51 becomes 0.2. The override's alpha of 1
    // also replaces the module's 0.4.
    Component->OverrideColour = FColor(255, 0, 51, 255);
    Component->OverrideColourName = Glow;
    FBaseParticle* Overridden = SpawnWith(Vector);
    const auto* A = Instance->GetBlock<FVFXVectorEntry>(Plain, Instance->VectorBlockOffset);
    const auto* B = Instance->GetBlock<FVFXVectorEntry>(Overridden, Instance->VectorBlockOffset);
    const float ExpectedA[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float ExpectedB[4] = {1.0f, 0.0f, 0.2f, 1.0f};
    for (int32 I = 0; I < 4; ++I)
    {
        EXPECT_FLOAT_EQ(A[0].Value[I], ExpectedA[I]) << I;
        EXPECT_FLOAT_EQ(B[0].Value[I], ExpectedB[I]) << I;
    }
    // The update looks the override up again, so the particle spawned without it changes as well:
    // red goes from 0.1 to 1.
    UpdateWith(Vector, 0.1f);
    EXPECT_FLOAT_EQ(A[0].Value[0], 1.0f) << "updates take the override from now on";
}

TEST_F(VFXParameterTest, AFullTableRefusesFurtherClaims)
{
    FEffect E = MakeEffect();
    TArray<UVFXParticleModuleTexture*> Modules;
    auto* Texture = Make<UTexture2D>(E.System);
    // All seventeen modules share one name and still claim an entry each. The table runs out at
    // sixteen, and the last module gets -1.
    for (int32 I = 0; I < 17; ++I)
    {
        Modules.push_back(AddModule<UVFXParticleModuleTexture>(E));
        Modules.back()->ParameterName = Glow;
        Modules.back()->Texture = Texture;
    }
    Start(E);
    FBaseParticle* P = SpawnWithAll(Modules);
    EXPECT_EQ(PayloadOf<int32>(P, Modules[15]), 15);
    EXPECT_EQ(PayloadOf<int32>(P, Modules[16]), -1);
    const auto* Entries = Instance->GetBlock<FVFXTextureEntry>(P, Instance->TextureBlockOffset);
    // The entry stores a handle, not a pointer, so it is resolved before it is compared with the
    // texture.
    EXPECT_EQ(appResolveHandle(Entries[15].Texture), Texture);
    EXPECT_EQ(Entries[0].Texture, Entries[15].Texture) << "one handle per texture, none per particle";
}

TEST_F(VFXParameterTest, MultipliersScaleTheBaseValueOfTheirInitEntry)
{
    FEffect E = MakeEffect();
    auto* Init = AddModule<UVFXParticleModuleConstantInit>(E);
    Init->ParameterName = Glow;
    SetFloat(Init->Value, Init, 3.0f);
    auto* Mul = AddModule<UVFXParticleModuleConstantMul>(E);
    Mul->ParameterName = Glow;
    // At relative time 0.5 this curve gives 2, halfway between 1 and 3.
    SetFloatLine(Mul->Value, Mul, {{0.0f, 1.0f}, {1.0f, 3.0f}});
    // Its name matches no entry, so its factor of 100 must not show up anywhere.
    auto* Stray = AddModule<UVFXParticleModuleConstantMul>(E);
    Stray->ParameterName = Other;
    SetFloat(Stray->Value, Stray, 100.0f);
    auto* VInit = AddModule<UVFXParticleModuleVectorInit>(E);
    VInit->ParameterName = Glow;
    SetVector(VInit->Value, VInit, FVector(1, 2, 3));
    SetFloat(VInit->Alpha, VInit, 0.5f);
    auto* VMul = AddModule<UVFXParticleModuleVectorMul>(E);
    VMul->ParameterName = Glow;
    SetVector(VMul->Value, VMul, FVector(2, 2, 2));
    SetFloat(VMul->Alpha, VMul, 0.5f);
    Start(E);
    // Only the init modules are spawned: they claim the entries, and the multipliers find them by
    // name when they update.
    FBaseParticle* P = SpawnWithAll({Init, VInit});
    P->RelativeTime = 0.5f;
    // Two rounds tell scaling from compounding: 3 x 2 = 6 after both, where compounding would give
    // 12.
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        UpdateWith(Mul, 0.1f);
        UpdateWith(Stray, 0.1f);
        UpdateWith(VMul, 0.1f);
    }
    const auto* C = Instance->GetBlock<FVFXConstantEntry>(P, Instance->ConstantBlockOffset);
    EXPECT_FLOAT_EQ(C[0].BaseValue, 3.0f);
    EXPECT_FLOAT_EQ(C[0].Value, 6.0f) << "scaled from the base, not compounded";
    const auto* V = Instance->GetBlock<FVFXVectorEntry>(P, Instance->VectorBlockOffset);
    // The vector (1, 2, 3) is doubled, and the alpha is multiplied separately: 0.5 x 0.5 = 0.25.
    const float Expected[4] = {2, 4, 6, 0.25f};
    for (int32 I = 0; I < 4; ++I)
        EXPECT_FLOAT_EQ(V[0].Value[I], Expected[I]) << I;
}

// ---------------------------------------------------------------------------
// Life loop

namespace
{
class VFXLifeLoopTest : public FVFXModuleTest
{
protected:
    // Relative times seen by a particle of Lifetime seconds, one frame of
    // 1/30 s at a time, each frame the reset's advance and then the loop.
    TArray<float> AgesSeen(UVFXParticleModuleLifeLoop* Loop, FBaseParticle* P, float Lifetime, int32 Frames)
    {
        // Collects ages in seconds, each taken just before the loop set the particle back, so its
        // size is the number of jumps.
        TArray<float> Jumps;
        P->OneOverMaxLifetime = 1.0f / Lifetime;
        float Before = 0.0f;
        // Stops early once the particle has outlived its life, so a finite loop may use fewer
        // frames than it was given.
        for (int32 F = 0; F < Frames && P->RelativeTime <= 1.0f; ++F)
        {
            // Advances the relative time as a frame would, before the module runs. For a 5 s
            // particle one frame adds 1 / 150.
            P->RelativeTime += P->OneOverMaxLifetime / 30.0f;
            const float Age = P->RelativeTime * Lifetime;
            UpdateWith(Loop, 1.0f / 30.0f);
            const float After = P->RelativeTime * Lifetime;
            // The small margin absorbs rounding from the conversion to seconds and back; a real
            // jump goes back by about a third of a second.
            if (After < Age - 1e-4f)
                Jumps.push_back(Age);
            Before = After;
        }
        (void)Before;
        return Jumps;
    }
};
} // namespace

TEST_F(VFXLifeLoopTest, WindowReplaysItsCountThenRunsOn)
{
    struct FCase
    {
        int32 Count;
        int32 ExpectedJumps; // within 200 frames of a 5 s particle
    };
    // The count is the number of times the window is played, so 3 means two jumps back and 1 means
    // none. A count of 0 never stops looping.
    const FCase Cases[] = {{3, 2}, {1, 0}, {0, -1}}; // -1: without end
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        auto* Loop = AddModule<UVFXParticleModuleLifeLoop>(E);
        Loop->LoopStartFrame = 10;
        Loop->LoopEndFrame = 20;
        Loop->LoopCount = C.Count;
        Start(E);
        FBaseParticle* P = SpawnWith(Loop);
        // Without jumps, 5 s last 150 frames. Two replays of ten frames bring that to about 170,
        // so 200 frames cover the finite cases to the end of life.
        const TArray<float> Jumps = AgesSeen(Loop, P, 5.0f, 200);
        if (C.ExpectedJumps >= 0)
        {
            EXPECT_EQ(int32(Jumps.size()), C.ExpectedJumps) << "count " << C.Count;
        }
        else
        {
            // The first jump comes near frame 20 and then one about every ten frames, some 19 in
            // all; 15 leaves room for rounding.
            EXPECT_GE(int32(Jumps.size()), 15);
        }
        for (float Age : Jumps)
            EXPECT_NEAR(Age, 20.0f / 30.0f, 0.04f);
        if (C.Count == 0)
        {
            // 0.7 s is the window's end plus one frame, the furthest an endlessly looping particle
            // should get.
            EXPECT_LT(P->RelativeTime * 5.0f, 0.7f) << "endless: still inside the window";
        }
    }
}

TEST_F(VFXLifeLoopTest, NothingHappensUntilTheTemplateSpawnedAndFieldsClampAtEdit)
{
    FEffect E = MakeEffect();
    auto* Loop = AddModule<UVFXParticleModuleLifeLoop>(E);
    Loop->LoopStartFrame = 10;
    Loop->LoopEndFrame = 20;
    Loop->LoopCount = 0;
    Start(E);
    // Brought to life without the loop module's spawn step, which leaves its payload unset. The
    // update has to notice that and do nothing.
    FBaseParticle* P = Instance->GetSpawningParticle();
    Instance->PreSpawn(P);
    ++Instance->ActiveParticles;
    P->OneOverMaxLifetime = 1.0f;
    // With a life of 1 s this is 0.9 s, past the window's end at 0.667 s. An active loop would set
    // the particle back from here.
    P->RelativeTime = 0.9f;
    UpdateWith(Loop, 0.1f);
    EXPECT_FLOAT_EQ(P->RelativeTime, 0.9f);

    Loop->LoopStartFrame = -4;
    Loop->LoopCount = -1;
    // Negative start and count are raised to 0, while the end of 20 is already valid and stays.
    Loop->PostEditChange(nullptr);
    EXPECT_EQ(Loop->LoopStartFrame, 0);
    EXPECT_EQ(Loop->LoopEndFrame, 20);
    EXPECT_EQ(Loop->LoopCount, 0);
}

// ---------------------------------------------------------------------------
// Colour and size over time

TEST_F(VFXBlockTest, ColourAndSizeAreEvaluatedAtTheAgeInSeconds)
{
    FEffect E = MakeEffect();
    auto* Colour = AddModule<UVFXOrvoParticleModuleColorOverTime>(E);
    // The keys lie at 0 and 2 seconds, not at 0 and 1 of the life, so reading the curve at the
    // relative time gives a visibly different result: 0.25 instead of 0.5 for red.
    SetVectorLine(Colour->ColorOverTime, Colour, {{0.0f, FVector(0, 0, 0)}, {2.0f, FVector(1, 0.5f, 0.2f)}});
    SetFloatLine(Colour->AlphaOverTime, Colour, {{0.0f, 1.0f}, {2.0f, 0.0f}});
    auto* Size = AddModule<UVFXOrvoParticleModuleSizeMultiplyTime>(E);
    SetVectorLine(Size->TimeMultiplier, Size, {{0.0f, FVector(1, 1, 1)}, {2.0f, FVector(3, 3, 3)}});
    // Leaves only Y enabled. At 1 s the multiplier is 2, so the size goes from 10 to 20 on that
    // axis alone.
    Size->MultiplyX = Size->MultiplyZ = false;
    Start(E);
    FBaseParticle* P = SpawnWith(Colour);
    // The spawn evaluates the curves at age 0: black with full alpha.
    EXPECT_EQ(P->BaseColor, FLinearColor(0, 0, 0, 1));
    P->OneOverMaxLifetime = 0.5f; // 2 s of life
    P->RelativeTime = 0.5f;       // 1 s old
    P->Size = FVector(10, 10, 10);
    // Given the same life, age and size as P, so that any difference after the updates is due to
    // the frozen flag.
    FBaseParticle* Frozen = SpawnWith(Colour);
    Frozen->Flags |= VFXPF_Frozen;
    Frozen->OneOverMaxLifetime = 0.5f;
    Frozen->RelativeTime = 0.5f;
    Frozen->Size = FVector(10, 10, 10);
    UpdateWith(Colour, 0.1f);
    UpdateWith(Size, 0.1f);
    // Exact comparison is fine here, as 0.5 and 0.25 are held exactly in binary floating point.
    EXPECT_TRUE(P->Color.R == 0.5f && P->Color.G == 0.25f && P->Color.A == 0.5f);
    EXPECT_EQ(P->BaseColor, FLinearColor(0, 0, 0, 1)) << "the update leaves the base colour";
    EXPECT_EQ(P->Size, FVector(10, 20, 10)) << "only Y is multiplied";
    EXPECT_EQ(Frozen->Color, FLinearColor(0, 0, 0, 1));
    EXPECT_EQ(Frozen->Size, FVector(10, 10, 10));
}

TEST_F(VFXBlockTest, EditorFormsBlendWithTheLowerLevel)
{
    FEffect E = MakeEffect();
    auto* High = AddModule<UVFXOrvoParticleModuleColorOverTime>(E);
    SetVector(High->ColorOverTime, High, FVector(1, 1, 1));
    SetFloat(High->AlphaOverTime, High, 1.0f);
    // Belongs to no level and is handed to the editor update as the lower level's counterpart, so
    // it has no spawn step of its own.
    auto* Low = Make<UVFXOrvoParticleModuleColorOverTime>(E.Emitter);
    SetVector(Low->ColorOverTime, Low, FVector(0, 0, 0));
    SetFloat(Low->AlphaOverTime, Low, 0.0f);
    auto* HighSize = AddModule<UVFXOrvoParticleModuleSizeMultiplyTime>(E);
    SetVector(HighSize->TimeMultiplier, HighSize, FVector(2, 2, 2));
    auto* LowSize = Make<UVFXOrvoParticleModuleSizeMultiplyTime>(E.Emitter);
    SetVector(LowSize->TimeMultiplier, LowSize, FVector(4, 4, 4));
    Start(E);
    FBaseParticle* P = SpawnWith(High);
    struct FCase
    {
        float M;
        float Colour;
        float Size;
    };
    // M is the weight of the module's own value, 1 - M that of the lower level. For 0.25 the size
    // factor is 0.25 x 2 + 0.75 x 4 = 3.5.
    const FCase Cases[] = {{1.0f, 1.0f, 2.0f}, {0.0f, 0.0f, 4.0f}, {0.25f, 0.25f, 3.5f}};
    for (const FCase& C : Cases)
    {
        // The size update multiplies in place, so without this reset the factors of the earlier
        // cases would pile up: 2, then 8 instead of 4.
        P->Size = FVector(1, 1, 1);
        High->UpdateEditor(Instance, 0, 0.1f, Low, C.M);
        HighSize->UpdateEditor(Instance, 0, 0.1f, LowSize, C.M);
        EXPECT_FLOAT_EQ(P->Color.G, C.Colour) << C.M;
        EXPECT_FLOAT_EQ(P->Color.A, C.Colour) << C.M;
        EXPECT_FLOAT_EQ(P->Size.Z, C.Size) << C.M;
    }
}
