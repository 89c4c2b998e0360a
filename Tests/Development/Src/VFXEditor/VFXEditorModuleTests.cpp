// The effect editors' shared module: unique emitter names, grid steps, the
// sprite-set loop written into a preview, the shared record (its clipboard,
// its client lists and its life with the VFX manager), the collision switch
// it carries, the package's class rows and the asset context menus.
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Development/Src/VFXEditor/Module/VFXEditorMenus.h"
#include "Development/Src/VFXEditor/Module/VFXEditorModule.h"
#include "Development/Src/VFXEditor/Module/VFXEditorSupport.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Tests/Development/Src/VFX/Particle/VFXCollisionTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the shared editor record and the free functions around it directly, mostly through tables
// of cases whose label is traced on failure. The record sits behind one global pointer, so both
// fixtures destroy it before their base class tears down, and code that builds a VFX manager has
// to recreate the fixture's utility afterwards. Clipboard objects belong to the record until they
// are taken, replaced or cleared, which the tests observe through the objects' destroy flags. The
// registration and menu tests compare rows and items by position, so order counts there as much as
// content.
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Where the canvas's current transform takes a point.
FVector Transformed(const FCanvas& Canvas, const FVector& Point)
{
    // W is dropped without a divide. That is right for the translations and scales pushed here,
    // which leave W at 1; a projection would need the divide.
    const FVector4 R = Canvas.GetTransform().TransformFVector(Point);
    return FVector(R.X, R.Y, R.Z);
}

// Whether Object was destroyed (begin and finish destroy ran).
bool IsDestroyed(const UObject* Object)
{
    // Both flags must be set, so an object whose destruction has only begun does not count. The
    // flags are read from the object itself, so ask before a garbage collection can free its
    // memory.
    return Object->HasAllFlags(RF_BeginDestroyed | RF_FinishDestroyed) && Object->IsPendingKill();
}

class VFXEditorModuleTest : public FVFXTest
{
protected:
    void TearDown() override
    {
        // Destroying the record also destroys the clipboard objects it holds, so it comes before
        // the base fixture's own teardown. A record left behind would also break the next test
        // that expects to start without one.
        DestroyVFXEditorSupport();
        FVFXTest::TearDown();
    }

    // A system whose emitters carry Names, in order.
    UVFXParticleSystem* MakeSystem(const std::vector<const char*>& Names)
    {
        auto* System = Keep(Make<UVFXParticleSystem>());
        for (const char* Name : Names)
        {
            // The order of this list matters to callers: the name cases pick the excluded emitter
            // by its index in it.
            auto* Emitter = Make<UVFXParticleSpriteEmitter>(System);
            Emitter->EmitterName = FName(FString::FromUtf8(Name));
            System->Emitters.push_back(Emitter);
        }
        return System;
    }
};

// ---- Unique emitter names ----

TEST_F(VFXEditorModuleTest, UniqueEmitterNamesCountUpFromTheBaseNamesText)
{
    struct FCase
    {
        const char* Label;
        std::vector<const char*> Emitters;
        int32 Excluded; // index into Emitters, -1 for none
        const char* Base;
        const char* Expected;
    };
    // The base is tried as it stands, then its text with 0, 1 and so on until a name is free. With
    // Fire and Fire_0 taken, the base Fire gives Fire_1. A clashing base that has a number loses
    // it first: Fire_3 restarts at Fire_0 and does not go on to Fire_4, and the bare Fire is not
    // offered even where no emitter has it. The excluded emitter's own name counts as free, so
    // with Fire_0 excluded the answer is Fire_0.
    const FCase Cases[] = {
        {"taken twice", {"Fire", "Fire_0", "New"}, 2, "Fire", "Fire_1"},
        {"free name unchanged", {"Fire", "Fire_0", "New"}, 2, "Smoke", "Smoke"},
        {"excluded never clashes", {"Fire", "Fire_0", "New"}, 0, "Fire", "Fire"},
        {"excluded holds a candidate", {"Fire", "Fire_0", "New"}, 1, "Fire", "Fire_0"},
        {"numbered base from its text", {"Fire_3", "New"}, 1, "Fire_3", "Fire_0"},
        {"numbered base skips taken", {"Fire_3", "Fire_0", "Fire", "New"}, 3, "Fire_3", "Fire_1"},
        {"no exclusion", {"Fire"}, -1, "Fire", "Fire_0"},
        {"empty system", {}, -1, "Fire", "Fire"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        UVFXParticleSystem* System = MakeSystem(Case.Emitters);
        // An index of -1 becomes null, which leaves no emitter out of the search.
        const UParticleEmitter* Excluded = Case.Excluded >= 0 ? System->Emitters[Case.Excluded] : nullptr;
        const FName Result =
            FVFXEditorSupport::MakeUniqueEmitterName(System, Excluded, FName(FString::FromUtf8(Case.Base)));
        EXPECT_EQ(Utf8(Result.ToString()), Case.Expected);
        // Both parts of the name: "Fire_1" is the entry "Fire" with its number.
        EXPECT_EQ(Result, FName(FString::FromUtf8(Case.Expected)));
    }
}

TEST_F(VFXEditorModuleTest, UniqueEmitterNamesIgnoreEmptySlotsAndAMissingSystem)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    // The null slot goes in front of Fire, so a search that stopped at it would miss the clash and
    // return Fire unchanged.
    System->Emitters.insert(System->Emitters.begin(), nullptr);
    EXPECT_EQ(Utf8(FVFXEditorSupport::MakeUniqueEmitterName(System, nullptr, FName(TEXT("Fire"))).ToString()),
              "Fire_0");
    // Without a system there is nothing to clash with, so the base name comes back as it was
    // given.
    EXPECT_EQ(
        Utf8(FVFXEditorSupport::MakeUniqueEmitterName(nullptr, nullptr, FName(TEXT("Fire"))).ToString()),
        "Fire");
}

// ---- Grid steps ----

TEST(VFXEditorDrawingTest, GridStepsRunFiveTenFiftyAndDivideByThirtyInFrames)
{
    struct FCase
    {
        int32 Level;
        uint8 bFrames;
        float Scale;
        float Expected;
    };
    // By level the step is 5, 10, 50, 100, 500 or 1000; the frame flag divides it by 30 and the
    // scale multiplies the result. Level 4 in frames at scale 3 is 500 / 30 * 3 = 50. The even
    // levels in frames are written over 60 with a doubled numerator, so 10 / 60 is the same step
    // as 5 / 30.
    const FCase Cases[] = {
        {0, 0, 1.0f, 5.0f},           {1, 0, 1.0f, 10.0f},           {2, 0, 1.0f, 50.0f},
        {3, 0, 1.0f, 100.0f},         {4, 0, 1.0f, 500.0f},          {5, 0, 1.0f, 1000.0f},
        {0, 1, 1.0f, 10.0f / 60.0f},  {1, 1, 1.0f, 10.0f / 30.0f},   {2, 1, 1.0f, 100.0f / 60.0f},
        {3, 1, 1.0f, 100.0f / 30.0f}, {4, 1, 1.0f, 1000.0f / 60.0f}, {5, 1, 1.0f, 1000.0f / 30.0f},
        {0, 0, 2.0f, 10.0f},          {3, 0, 0.5f, 50.0f},           {4, 1, 3.0f, 50.0f},
        {1, 7, 1.0f, 10.0f / 30.0f}, // any non-zero byte counts frames
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "level " << Case.Level << " frames " << int(Case.bFrames) << " scale " << Case.Scale);
        // The tolerance grows with the expected value, because the steps run from about 0.17 to
        // 1000 and one fixed margin would be too loose at one end or too tight at the other.
        EXPECT_NEAR(GetTimeGridStep(Case.Level, Case.bFrames, Case.Scale), Case.Expected,
                    Case.Expected * 1e-5f);
    }
}

TEST(VFXEditorDrawingTest, CanvasTranslationsStackAndPopBackToTheOuterTransform)
{
    FCanvas Canvas(nullptr);
    // Points are row vectors here, so the left factor applies first: move by 100 in X, then double
    // X and Y.
    const FMatrix Outer = FTranslationMatrix(FVector(100, 0, 0)) * FScaleMatrix(FVector(2, 2, 1));
    Canvas.PushAbsoluteTransform(Outer);
    // The point (1, 1) moves to (11, 21), the outer translation makes it (111, 21) and the outer
    // scale gives (222, 42). Had the new translation been applied last, the result would be (212,
    // 22).
    PushCanvasTranslation(&Canvas, 10.0f, 20.0f);
    // Relative: the translation applies first, then the outer transform.
    EXPECT_EQ(Transformed(Canvas, FVector(1, 1, 0)), FVector(222, 42, 0));
    // The second push adds to the first: 10 - 5 = 5 in X and 20 in Y, so the origin lands at (105
    // * 2, 20 * 2) = (210, 40).
    PushCanvasTranslation(&Canvas, -5.0f, 0.0f);
    EXPECT_EQ(Transformed(Canvas, FVector(0, 0, 0)), FVector(210, 40, 0));
    PopCanvasTransform(&Canvas);
    PopCanvasTransform(&Canvas);
    // One pop answers one push, so after two pops the absolute transform pushed at the start is on
    // top again, equal in all its elements.
    EXPECT_EQ(Canvas.GetTransform(), Outer);
    // Both helpers must accept a null canvas; returning without a crash is the whole check.
    PushCanvasTranslation(nullptr, 1.0f, 1.0f);
    PopCanvasTransform(nullptr);
}

// ---- The sprite set's loop in the preview ----

TEST_F(VFXEditorModuleTest, TheSetsLoopOrTheLayerEndingLatestGoesIntoEveryLevelZeroLifeLoop)
{
    // The times decide which window is chosen, while the frames and the count are what ends up in
    // the modules.
    struct FLoop
    {
        int32 StartFrame, EndFrame;
        float StartTime, EndTime;
        int32 LoopCount;
    };
    struct FExpected
    {
        int32 StartFrame, EndFrame, LoopCount;
    };
    struct FCase
    {
        const char* Label;
        FLoop Set;
        std::vector<FLoop> Layers;
        FExpected Expected;
    };
    // A count of 1 means the window plays once and is no candidate. Its end time of 5 is later
    // than the others in the table, so a choice made by time alone would wrongly pick it.
    const FLoop Once{1, 2, 0.0f, 5.0f, 1};
    // A window is a candidate when its count is not 1 and it ends after it starts; equal times do
    // not qualify. The set is looked at first, then the layers in order, and a later one wins only
    // with a strictly later end. With the set ending at 1.0 and a layer at 2.0, the layer's 10, 60
    // and 3 are written; with both at 1.0 the set stays. If no window qualifies, zeros are
    // written, so an earlier loop in the modules is wiped.
    const FCase Cases[] = {
        {"set loops", {0, 30, 0.0f, 1.0f, 0}, {Once, Once}, {0, 30, 0}},
        {"later layer ends later", {0, 30, 0.0f, 1.0f, 0}, {Once, {10, 60, 0.3f, 2.0f, 3}}, {10, 60, 3}},
        {"equal end keeps the set", {0, 30, 0.0f, 1.0f, 0}, {{5, 31, 0.2f, 1.0f, 2}}, {0, 30, 0}},
        {"equal end keeps the first layer",
         {0, 0, 0.0f, 0.0f, 0},
         {{3, 40, 0.1f, 1.5f, 2}, {4, 41, 0.2f, 1.5f, 5}},
         {3, 40, 2}},
        {"layer ending before its start is skipped",
         {0, 30, 0.0f, 1.0f, 0},
         {{90, 60, 3.0f, 2.0f, 0}},
         {0, 30, 0}},
        {"set playing once is skipped", {0, 30, 0.0f, 1.0f, 1}, {{6, 12, 0.2f, 0.4f, 4}}, {6, 12, 4}},
        {"nothing loops: zeros", {0, 30, 1.0f, 1.0f, 0}, {Once, Once}, {0, 0, 0}},
        {"no layers, set ends before it starts: zeros", {5, 2, 0.5f, 0.1f, 0}, {}, {0, 0, 0}},
    };
    auto SetLoop = [](FVFXLoopWindow& W, const FLoop& L)
    {
        W.StartFrame = L.StartFrame;
        W.EndFrame = L.EndFrame;
        W.StartTime = L.StartTime;
        W.EndTime = L.EndTime;
        W.LoopCount = L.LoopCount;
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        // The set and both effects are built anew for each case, so no layer or module value
        // carries over from the case before.
        auto* Set = Keep(Make<UVFXSpriteSet>());
        SetLoop(Set->LoopWindow, Case.Set);
        Set->Layers.push_back(nullptr); // an empty slot is passed over
        for (const FLoop& L : Case.Layers)
        {
            auto* Layer = Make<UVFXSpriteInfo>(Set);
            SetLoop(Layer->LoopWindow, L);
            Set->Layers.push_back(Layer);
        }
        // Two emitters with life loops in level 0, another module between
        // them, and a life loop in level 1 that stays as it is.
        FEffect A = MakeEffect();
        FEffect B = MakeEffect();
        // B's emitter joins A's system, so a single call has to reach two emitters. AddModule
        // still takes A or B to say whose level 0 gets the module.
        A.System->Emitters.push_back(B.Emitter);
        // An empty emitter slot has to be passed over as well.
        A.System->Emitters.push_back(nullptr);
        std::vector<UVFXParticleModuleLifeLoop*> Written{AddModule<UVFXParticleModuleLifeLoop>(A)};
        AddModule<UVFXParticleModuleVelocity>(A);
        Written.push_back(AddModule<UVFXParticleModuleLifeLoop>(A));
        Written.push_back(AddModule<UVFXParticleModuleLifeLoop>(B));
        auto* Level1 = Make<UParticleLODLevel>(B.Emitter);
        auto* Untouched = Make<UVFXParticleModuleLifeLoop>(B.Emitter);
        Level1->Modules.push_back(Untouched);
        // Appended behind the level that MakeEffect provides, this one gets index 1.
        B.Emitter->LODLevels.push_back(Level1);
        // None of 7, 8 and 9 appears in an expected result, so a module the call missed shows up.
        // This matters most where zeros are expected, since a fresh module might already hold
        // them.
        for (UVFXParticleModuleLifeLoop* M : Written)
        {
            M->LoopStartFrame = 7;
            M->LoopEndFrame = 8;
            M->LoopCount = 9;
        }
        Untouched->LoopStartFrame = 7;

        ApplySpriteSetLoop(A.System, Set);

        for (UVFXParticleModuleLifeLoop* M : Written)
        {
            EXPECT_EQ(M->LoopStartFrame, Case.Expected.StartFrame);
            EXPECT_EQ(M->LoopEndFrame, Case.Expected.EndFrame);
            EXPECT_EQ(M->LoopCount, Case.Expected.LoopCount);
        }
        EXPECT_EQ(Untouched->LoopStartFrame, 7);
    }
}

TEST_F(VFXEditorModuleTest, ASpriteSetLoopNeedsAPreviewSystemAndASet)
{
    FEffect E = MakeEffect();
    UVFXParticleModuleLifeLoop* Loop = AddModule<UVFXParticleModuleLifeLoop>(E);
    // The 9 is a marker: it survives as long as no call writes to the module.
    Loop->LoopCount = 9;
    ApplySpriteSetLoop(E.System, nullptr);
    EXPECT_EQ(Loop->LoopCount, 9);
    // With no preview system there is nothing to inspect afterwards; the call just has to return.
    ApplySpriteSetLoop(nullptr, Keep(Make<UVFXSpriteSet>()));
    // An emitter without LOD levels is passed over.
    E.Emitter->LODLevels.clear();
    ApplySpriteSetLoop(E.System, Keep(Make<UVFXSpriteSet>()));
    // The module is no longer in a LOD level here, but no collection has run since the levels were
    // cleared, so it can still be read.
    EXPECT_EQ(Loop->LoopCount, 9);
}

// ---- The record ----

TEST_F(VFXEditorModuleTest, AClipboardSlotDestroysWhatItHeldWhenReplacedOrCleared)
{
    // A local record is enough here, since the slot rules do not depend on the global one or on
    // who creates it.
    FVFXEditorSupport Record;
    auto* First = Make<UVFXParticleSpriteEmitter>();
    auto* Second = Make<UVFXParticleSpriteEmitter>();
    Record.SetClipboardEmitter(First);
    Record.SetClipboardEmitter(Second);
    // The slot owns what it holds, so replacing the emitter must destroy the old one; after the
    // overwrite the record has no pointer left to do it with.
    EXPECT_TRUE(IsDestroyed(First));
    EXPECT_FALSE(IsDestroyed(Second));
    EXPECT_EQ(Record.ClipboardEmitter, Second);
    // Storing the held object again keeps it.
    Record.SetClipboardEmitter(Second);
    // A setter that destroyed the old object without comparing it first would leave the slot
    // pointing at a destroyed emitter.
    EXPECT_FALSE(IsDestroyed(Second));
    Record.SetClipboardEmitter(nullptr);
    EXPECT_TRUE(IsDestroyed(Second));
    EXPECT_EQ(Record.ClipboardEmitter, nullptr);

    // The module slot follows the same rule as the emitter slot: storing null destroys what was
    // held.
    auto* Module = Make<UVFXParticleModuleLifeLoop>();
    Record.SetClipboardModule(Module);
    Record.SetClipboardModule(nullptr);
    EXPECT_TRUE(IsDestroyed(Module));
    EXPECT_EQ(Record.ClipboardModule, nullptr);
}

TEST_F(VFXEditorModuleTest, AHeldObjectOutlivesACollectionAndAPasteTakesItWhole)
{
    FVFXEditorSupport Record;
    auto* Emitter = Make<UVFXParticleSpriteEmitter>();
    auto* Module = Make<UVFXParticleModuleLifeLoop>();
    Record.SetClipboardEmitter(Emitter);
    Record.SetClipboardModule(Module);
    // The slots are noted before the collection. Afterwards the object table can be asked what
    // sits there and the pointers compared, without reading an object that might have been freed.
    const int32 EmitterSlot = Emitter->GetIndex();
    const int32 ModuleSlot = Module->GetIndex();
    UObject::CollectGarbage();
    // These are assertions so that the test stops here if an object was collected, before the
    // lines below read its flags.
    ASSERT_EQ(UObject::GetIndexedObject(EmitterSlot), Emitter);
    ASSERT_EQ(UObject::GetIndexedObject(ModuleSlot), Module);

    // Taking empties the slot as storing null does, but hands the object over alive.
    EXPECT_EQ(Record.TakeClipboardEmitter(), Emitter);
    EXPECT_EQ(Record.TakeClipboardModule(), Module);
    EXPECT_EQ(Record.ClipboardEmitter, nullptr);
    EXPECT_EQ(Record.ClipboardModule, nullptr);
    EXPECT_FALSE(IsDestroyed(Emitter));
    EXPECT_FALSE(IsDestroyed(Module));
    // Taken, the objects are the paster's: the record no longer keeps them.
    EXPECT_FALSE(Emitter->HasAnyFlags(RF_RootSet));
    EXPECT_FALSE(Module->HasAnyFlags(RF_RootSet));
}

TEST_F(VFXEditorModuleTest, ClearDestroysBothClipboardObjectsAndEmptiesBothClientLists)
{
    FVFXEditorSupport Record;
    auto* Emitter = Make<UVFXParticleSpriteEmitter>();
    auto* Module = Make<UVFXParticleModuleLifeLoop>();
    // The lists need two distinct addresses and no real clients, so Clear may drop these pointers
    // but must not follow or delete them.
    int32 Clients[2];
    Record.SetClipboardEmitter(Emitter);
    Record.SetClipboardModule(Module);
    Record.ParticlePreviewClients.push_back(reinterpret_cast<FCascadePreviewViewportClient*>(&Clients[0]));
    Record.VorlViewportClients.push_back(reinterpret_cast<FEditorLevelViewportClient*>(&Clients[1]));
    Record.bShowCollision = 1;
    Record.Clear();
    EXPECT_TRUE(IsDestroyed(Emitter));
    EXPECT_TRUE(IsDestroyed(Module));
    EXPECT_EQ(Record.ClipboardEmitter, nullptr);
    EXPECT_EQ(Record.ClipboardModule, nullptr);
    EXPECT_TRUE(Record.ParticlePreviewClients.empty());
    EXPECT_TRUE(Record.VorlViewportClients.empty());
    // A capacity of zero means the storage itself is given back; an ordinary clear() would leave
    // it allocated.
    EXPECT_EQ(Record.ParticlePreviewClients.capacity(), 0u);
    // The collision switch is not part of what Clear resets, so a caller that wants it off has to
    // set it.
    EXPECT_EQ(Record.bShowCollision, 1);
}

TEST(VFXEditorSupportTest, RemovingAPreviewClientTakesEveryOccurrence)
{
    // Three ints give three distinct addresses. Removal works by comparing pointers and must not
    // look at what they point to.
    int32 Storage[3];
    auto* A = reinterpret_cast<FCascadePreviewViewportClient*>(&Storage[0]);
    auto* B = reinterpret_cast<FCascadePreviewViewportClient*>(&Storage[1]);
    auto* C = reinterpret_cast<FCascadePreviewViewportClient*>(&Storage[2]);
    struct FCase
    {
        const char* Label;
        TArray<FCascadePreviewViewportClient*> Before;
        FCascadePreviewViewportClient* Removed;
        TArray<FCascadePreviewViewportClient*> After;
    };
    // What remains keeps its order: taking A from A, B, A, A, C leaves B, C. The two neighbouring
    // A entries catch a loop that steps past the element after an erased one. A null argument
    // removes nothing, even where the list holds a null.
    const FCase Cases[] = {
        {"every occurrence", {A, B, A, A, C}, A, {B, C}},
        {"the only one", {A}, A, {}},
        {"absent", {A, B}, C, {A, B}},
        {"null ignored", {A, nullptr, B}, nullptr, {A, nullptr, B}},
        {"empty list", {}, A, {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        FVFXEditorSupport Record;
        Record.ParticlePreviewClients = Case.Before;
        // The same address goes into the other list, so a removal that reached both would be
        // noticed.
        Record.VorlViewportClients.push_back(reinterpret_cast<FEditorLevelViewportClient*>(A));
        Record.RemovePreviewClient(Case.Removed);
        EXPECT_EQ(Record.ParticlePreviewClients, Case.After);
        EXPECT_EQ(Record.VorlViewportClients.size(), 1u); // the Vorl list is another list
    }
}

TEST_F(VFXEditorModuleTest, TheRecordIsMadeZeroedOnceAndDestroyingItClearsIt)
{
    // This relies on the previous test having left no record, which the fixtures' teardown sees
    // to.
    EXPECT_FALSE(HasVFXEditorSupport());
    EXPECT_EQ(GetVFXEditorSupport(), nullptr);
    DestroyVFXEditorSupport(); // nothing to destroy

    CreateVFXEditorSupport();
    ASSERT_TRUE(HasVFXEditorSupport());
    FVFXEditorSupport* Record = GetVFXEditorSupport();
    // The accessor and the global must name the same record, since code may go through either.
    EXPECT_EQ(Record, GVFXEditorSupport);
    EXPECT_EQ(Record->ClipboardEmitter, nullptr);
    EXPECT_EQ(Record->ClipboardModule, nullptr);
    EXPECT_TRUE(Record->ParticlePreviewClients.empty());
    EXPECT_TRUE(Record->VorlViewportClients.empty());
    EXPECT_EQ(Record->bHoldDuplicate, 0);
    EXPECT_EQ(Record->bShowCollision, 0);

    // A second call keeps the record and what it holds.
    auto* Emitter = Make<UVFXParticleSpriteEmitter>();
    // The held emitter is the witness: had the second call rebuilt or cleared the record, it would
    // be destroyed or lost.
    Record->SetClipboardEmitter(Emitter);
    CreateVFXEditorSupport();
    EXPECT_EQ(GetVFXEditorSupport(), Record);
    EXPECT_FALSE(IsDestroyed(Emitter));

    DestroyVFXEditorSupport();
    EXPECT_FALSE(HasVFXEditorSupport());
    // The record is gone by now, so the emitter is checked through the test's own pointer.
    EXPECT_TRUE(IsDestroyed(Emitter));
}

TEST_F(VFXEditorModuleTest, AnEditorModeManagerOwnsTheRecordForItsLifetime)
{
    {
        // The constructor's flag decides: with false the manager makes no record, with true it
        // makes one unless one exists.
        CVFXManager Game(false);
        EXPECT_FALSE(HasVFXEditorSupport());
    }
    // The pointer lives outside the manager's scope so that the emitter can still be examined once
    // the manager is gone.
    auto* Emitter = Make<UVFXParticleSpriteEmitter>();
    {
        CVFXManager Editor(true);
        ASSERT_TRUE(HasVFXEditorSupport());
        FVFXEditorSupport* Record = GetVFXEditorSupport();
        Record->SetClipboardEmitter(Emitter);
        {
            // A second editor-mode manager neither replaces nor frees it.
            CVFXManager Other(true);
            EXPECT_EQ(GetVFXEditorSupport(), Record);
        }
        // Only the manager that made the record frees it. The inner one found a record in place,
        // so its destruction leaves the record and the clipboard alone.
        EXPECT_EQ(GetVFXEditorSupport(), Record);
        EXPECT_FALSE(IsDestroyed(Emitter));
    }
    EXPECT_FALSE(HasVFXEditorSupport());
    EXPECT_TRUE(IsDestroyed(Emitter));
    CreateVFXUtility(); // the managers took the fixture's utility with them
}

// ---- The collision switch ----

// Counts the lines drawn.
class FCountingPDI : public FPrimitiveDrawInterface
{
public:
    FCountingPDI() : FPrimitiveDrawInterface(nullptr) {}
    // Meshes and points are swallowed uncounted, so a total of zero says that no line was drawn
    // and nothing about other primitives.
    void DrawMesh(const FMeshElement&) override {}
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override { ++Lines; }
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    int32 Lines = 0;
};

class VFXEditorCollisionTest : public FVFXCollisionTest
{
protected:
    void TearDown() override
    {
        // The shape test ends with a record still standing from its last case, so this is where it
        // is removed.
        DestroyVFXEditorSupport();
        FVFXCollisionTest::TearDown();
    }
    // The lines the playing instance's render data draws this frame.
    int32 DrawnLines()
    {
        // The manager is not in editor mode, since one in editor mode would create a record and
        // spoil the case that must run without it.
        CVFXManager Manager(false);
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        // The hooks are shared by the whole program and the lambda below holds a reference to the
        // local manager, so the old table is copied here and put back before the manager goes out
        // of scope.
        const FParticleSystemHooks Saved = Hooks;
        Hooks.CreateMeshEmitterDynamicData =
            [&Manager](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M,
                       uint8 Align, float Time, UStaticMesh* Mesh, UStaticMeshComponent* C, int32 Max)
        { return Manager.CreateMeshEmitterDynamicData(I, A, S, B, M, Align, Time, Mesh, C, Max); };
        std::unique_ptr<FDynamicEmitterDataBase> Data(Instance->GetDynamicData(false));
        // The hooks are restored before the early return below, so that path does not leave the
        // lambda installed either.
        Hooks = Saved;
        CreateVFXUtility(); // the manager took the fixture's utility with it
        if (!Data)
            return -1;
        FCountingPDI Pdi;
        FVFXTestView View;
        Data->Render(nullptr, &Pdi, View.Get(), SDPG_World);
        return Pdi.Lines;
    }
};

TEST_F(VFXEditorCollisionTest, TheShapesHideWhileTheRecordExistsWithTheSwitchOff)
{
    enum class ERecord
    {
        None,
        SwitchOff,
        SwitchOn,
    };
    struct FCase
    {
        const char* Label;
        ERecord Record;
        bool bDrawn;
    };
    // There are three states and not two: a missing record must not be read as a switch that is
    // off. The drawing code therefore has to ask whether the record exists before it reads the
    // switch.
    const FCase Cases[] = {
        {"no record", ERecord::None, true},
        {"record, switch off", ERecord::SwitchOff, false},
        {"record, switch on", ERecord::SwitchOn, true},
    };
    FModeScope Mode(true, false);
    for (auto Kind : {0, 1, 2})
    {
        switch (Kind)
        {
            case 0:
                StartCollision<UVFXParticleModuleTypeDataCollision>();
                break;
            case 1:
                StartCollision<UVFXParticleModuleTypeDataCollisionRect>();
                break;
            default:
                StartCollision<UVFXParticleModuleTypeDataCollisionCylinder>();
                break;
        }
        SpawnAt(FVector(10, 0, 0), FVector(2, 2, 2));
        Collision()->IntegrateAndBound(0.0f);
        for (const FCase& Case : Cases)
        {
            SCOPED_TRACE(testing::Message() << "kind " << Kind << ": " << Case.Label);
            // Starting each case without a record keeps the switch of the case before from leaking
            // in, and gives the first case its missing record.
            DestroyVFXEditorSupport();
            if (Case.Record != ERecord::None)
            {
                CreateVFXEditorSupport();
                ASSERT_TRUE(HasVFXEditorSupport());
                GetVFXEditorSupport()->bShowCollision = Case.Record == ERecord::SwitchOn ? 1 : 0;
            }
            const int32 Lines = DrawnLines();
            // A result of -1 means there was no render data to draw, so the test stops before
            // treating it as a line count.
            ASSERT_GE(Lines, 0);
            if (Case.bDrawn)
                EXPECT_GT(Lines, 0);
            else
                EXPECT_EQ(Lines, 0);
        }
    }
}

// ---- Registration ----

TEST(VFXEditorClassListTest, ThePackageListsItsFifteenClassesInRegistrationOrder)
{
    // Rows are compared by position, so a class added to the package has to be added here at the
    // same place.
    const char* Expected[] = {
        "UZwRatioCurveScalerCommandlet",
        "UZwReCompileMaterialCommandlet",
        "UZwSerchVFXBurstEmitterDataCommandlet",
        "UZwVisvleCheckCommandlet",
        "UVFXGenericBrowserType_VFXExcelData",
        "UVFXGenericBrowserType_VFXMoca",
        "UVFXGenericBrowserType_VFXSpriteSet",
        "UVFXGenericBrowserType_VFXVertexSet",
        "UVFXMocaLabelRenderer",
        "UVFXSpriteSetFactoryNew",
        "UVFXSpriteSetLabelRenderer",
        "UVFXSpriteSetPreviewComponent",
        "UVFXVertexSetFactoryNew",
        "UVFXVertexSetLabelRenderer",
        "UVFXVertexSetPreviewComponent",
    };
    // List 0 holds the package's own classes and list 1 those it uses from the effect library,
    // which the next test reads.
    std::span<const FClassList> Lists = VFXEditor_GetClassLists();
    ASSERT_EQ(Lists.size(), 2u);
    EXPECT_EQ(Utf8(Lists[0].Package), "VFXEditor");
    // The size is asserted because the loop indexes the rows by the expected count and would run
    // past a shorter list.
    ASSERT_EQ(Lists[0].Rows.size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I)
    {
        SCOPED_TRACE(Expected[I]);
        const FClassListRow& Row = Lists[0].Rows[I];
        EXPECT_EQ(Row.Step, EClassListStep::Class);
        EXPECT_EQ(Utf8(Row.ClassName), Expected[I]);
        EXPECT_EQ(Utf8(Row.ConfigName), "Engine");
        EXPECT_EQ(Row.Lookup, nullptr);
    }

    // The registrant asks its built classes and appends no native lookup.
    int32 Count = 5;
    RegisterVFXEditorClasses(Count);
    RegisterVFXEditorNatives(Count);
    RegisterVFXEditorNames();
    EXPECT_EQ(Count, 5);
}

TEST(VFXEditorClassListTest, TheModuleAccessorsGiveTheEffectLibrarysOwnClasses)
{
    // The classes are registered first and initialised next, so that their names and packages can
    // be read below.
    RegisterVFXClasses();
    UObject::StaticInitClasses();
    struct FCase
    {
        const char* Row;
        UClass* Class;
    };
    const FCase Cases[] = {
        {"UVFXParticleModuleLifeLoop", UVFXParticleModuleLifeLoop::StaticClass()},
        {"UVFXParticleModuleAcceleration", UVFXParticleModuleAcceleration::StaticClass()},
        {"UVFXParticleModuleLocationMeshVertex", UVFXParticleModuleLocationMeshVertex::StaticClass()},
        {"UVFXParticleModuleVelocity", UVFXParticleModuleVelocity::StaticClass()},
        {"UVFXParticleModuleAccelerationOverLifetime",
         UVFXParticleModuleAccelerationOverLifetime::StaticClass()},
        {"UVFXParticleModuleVelocityOverLifetime", UVFXParticleModuleVelocityOverLifetime::StaticClass()},
    };
    const FClassList& List = VFXEditor_GetClassLists()[1];
    EXPECT_EQ(Utf8(List.Package), "VFX");
    ASSERT_EQ(List.Rows.size(), std::size(Cases));
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        SCOPED_TRACE(Cases[I].Row);
        EXPECT_EQ(Utf8(List.Rows[I].ClassName), Cases[I].Row);
        ASSERT_NE(List.Rows[I].StaticClassFn, nullptr);
        UClass* Class = List.Rows[I].StaticClassFn();
        // The pointers are compared, so a second class of the same name made by the module would
        // not pass.
        EXPECT_EQ(Class, Cases[I].Class);
        EXPECT_EQ(Utf8(Class->GetPackageName().ToString()), "VFX");
        // Rows keep the C++ prefix and class objects do not: UVFXParticleModuleVelocity in the row
        // is VFXParticleModuleVelocity as a class name.
        EXPECT_EQ(Utf8(Class->GetName()), std::string(Cases[I].Row).substr(1));
    }
}

// ---- Context menus ----

TEST(VFXEditorMenusTest, EditableAssetsOpenTheirEditorFirstAndTheOthersAreEmpty)
{
    WxMBGenericBrowserContext Common;
    Common.AppendCommonObjectItems();
    // If the common part were empty, the item by item comparison further down would check nothing.
    ASSERT_GT(Common.Num(), 0);

    struct FCase
    {
        const char* Label; // the open-editor item's, empty for an empty menu
        std::unique_ptr<WxMBGenericBrowserContext> Menu;
    };
    FCase Cases[6];
    Cases[0] = {"VFXSpriteSet", std::make_unique<WxMBGenericBrowserContext_VFXSpriteSet>()};
    Cases[1] = {"VFXVorl", std::make_unique<WxMBGenericBrowserContext_VFXVorl>()};
    Cases[2] = {"VFXVertexSet", std::make_unique<WxMBGenericBrowserContext_VFXVertexSet>()};
    Cases[3] = {"", std::make_unique<WxMBGenericBrowserContext_VFXVorlPoint>()};
    Cases[4] = {"", std::make_unique<WxMBGenericBrowserContext_VFXMoca>()};
    Cases[5] = {"", std::make_unique<WxMBGenericBrowserContext_VFXExcelData>()};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        const TArray<FEditorMenuItem>& Items = Case.Menu->GetItems();
        // An empty label marks a type whose menu must have no items, not even the common ones.
        if (!*Case.Label)
        {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_EQ(Items.size(), Common.GetItems().size() + 1);
        // The three editable types share one command id and differ by label, so a handler cannot
        // tell the type from the id.
        EXPECT_EQ(Items[0].Id, 13108);
        EXPECT_EQ(Utf8(Items[0].Label), Case.Label);
        EXPECT_TRUE(Items[0].Help.IsEmpty());
        EXPECT_EQ(Items[0].Kind, EEditorMenuItemKind::Normal);
        // The open-editor item takes index 0, so common item 0 is found at index 1 and so on.
        for (size_t I = 0; I < Common.GetItems().size(); ++I)
        {
            EXPECT_EQ(Items[I + 1].Id, Common.GetItems()[I].Id);
            EXPECT_EQ(Items[I + 1].Label, Common.GetItems()[I].Label);
            EXPECT_EQ(Items[I + 1].Kind, Common.GetItems()[I].Kind);
        }
    }
}
} // namespace
