// The battle's effects as the game loads them: the packages the content build
// writes into the game tree, loaded by the names the timelines give, played
// headless and drawn on the OpenGL backend.
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx2point.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace
{
// One effect the tests go through. Name needs its dot, because PackageOf and LoadEffect split it
// there.
struct FBattleEffect
{
    const char* Name;  // package.object, as the timelines name it
    const char* Sound; // the cue it plays (package.object), or null
};
// The table is also the clean-up list: TearDown destroys the package of each entry, so an effect
// loaded by a test but not listed here would stay loaded for the next one.
const FBattleEffect BattleEffects[] = {
    {"VFX_Slash.VFX_Slash", "SE_BTL_EFX_00.SE_SLASH_01"},
    {"VFX_HitSpark.VFX_HitSpark", "SE_BTL_EFX_00.SE_HIT_01"},
    {"VFX_SkillBurst.VFX_SkillBurst", "SE_BTL_EFX_00.SE_BURST_01"},
    {"VFX_DamageFont.VFX_DamageFont", nullptr},
    {"VFX_PopupFont.VFX_PopupFont", nullptr},
};
// The packages an effect load may bring in beside the effects' own.
const char* SharedPackages[] = {"VFX_BattleTex", "SE_BTL_EFX_00"};

// Cuts at the first dot: "VFX_Slash.VFX_Slash" gives "VFX_Slash". A name without a dot comes back
// whole.
std::string PackageOf(const std::string& Name)
{
    return Name.substr(0, Name.find('.'));
}

// Effects of the game tree drawn (or only played) on a headless OpenGL
// context: textures and materials are made on the backend as they load.
class BattleEffectTest : public FVFXImageTest
{
protected:
    void SetUp() override
    {
        FVFXImageTest::SetUp();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    void TearDown() override
    {
        // The components let their templates go before the packages do;
        // loaded packages are standalone: each test loads its own.
        for (UVFXParticleSystemComponent* Component : Components)
        {
            // Play rooted the component, so the root is taken away before the component is
            // destroyed.
            Component->RemoveFromRoot();
            UObject::StaticDestroyObject(Component);
        }
        Components.clear();
        // Render commands already queued may still use the components, so they are run to the end
        // before the template fence is updated and the packages go.
        FlushRenderingCommands();
        UpdateParticleTemplateFence();
        for (const FBattleEffect& E : BattleEffects)
            DestroyPackage(PackageOf(E.Name));
        for (const char* Name : SharedPackages)
            DestroyPackage(Name);
        // A second flush, so that whatever destroying the packages queued has run before the base
        // fixture is torn down.
        FlushRenderingCommands();
        GFileManager->SetBaseDir(FString());
        FVFXImageTest::TearDown();
    }
    static void DestroyPackage(const std::string& Name)
    {
        // FindObject only looks among loaded objects and loads nothing, so a package the test
        // never touched is simply skipped.
        if (UPackage* Package = FindObject<UPackage>(nullptr, FString::FromUtf8(Name)))
            UObject::StaticDestroyObject(Package);
    }
    // The effect by its full name, as the effect tracks load it.
    static UVFXParticleSystem* LoadEffect(const std::string& Name)
    {
        const std::string Package = PackageOf(Name);
        // Skips the package and the dot: for "VFX_Slash.VFX_Slash" the package has 9 characters
        // and the object starts at 10. A name without a dot would make substr throw.
        const std::string Object = Name.substr(Package.size() + 1);
        FString Error;
        auto* System = Cast<UVFXParticleSystem>(StaticLoadObject(UVFXParticleSystem::StaticClass(),
                                                                 *FString::FromUtf8(Package),
                                                                 *FString::FromUtf8(Object), &Error));
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here with the loader's error and null is returned. Callers that go on to use
        // the effect must check it themselves.
        EXPECT_NE(System, nullptr) << Name << ": " << Error.ToUtf8();
        return System;
    }
    // A component playing System, ticked Frames frames of 1/30 s.
    UVFXParticleSystemComponent* Play(UVFXParticleSystem* System, int32 Frames, int32 Value = 0)
    {
        auto* Component = Make<UVFXParticleSystemComponent>();
        // The component is rooted and listed together: the root keeps it through a collection, and
        // the list is how TearDown finds it to undo that.
        Component->AddToRoot();
        Components.push_back(Component);
        // The value and the group are set before the template and the first tick, so the particles
        // spawned by that tick already see them.
        Component->DisplayValue = Value;
        Component->GroupID = -1; // alone: no stacking slot
        Component->SetTemplate(System);
        for (int32 F = 0; F < Frames; ++F)
            Component->Tick(1.0f / 30.0f);
        return Component;
    }
    static int32 LiveParticles(const UParticleSystemComponent* Component)
    {
        int32 N = 0;
        // An emitter slot may be null; it counts as no particles.
        for (const FParticleEmitterInstance* Instance : Component->EmitterInstances)
            N += Instance ? Instance->ActiveParticles : 0;
        return N;
    }
    // Every component made by Play, owned by the fixture until TearDown.
    TArray<UVFXParticleSystemComponent*> Components;
};

// Adds nothing to the fixture; GoogleTest names suites after the class, so the content tests and
// the image tests can be filtered apart.
class BattleEffectContentTest : public BattleEffectTest
{
};
class BattleEffectImageTest : public BattleEffectTest
{
};

// The effects the content's timelines name outright (names with tokens are
// composed as they play), by timeline package.
std::set<std::string> EffectsNamedByTimelines(TArray<std::string>& OutPackages)
{
    // The track kinds are registered before any timeline package is loaded, so the tracks inside
    // can be created and the casts below can find them.
    RegisterBattleTrackKinds();
    std::set<std::string> Names;
    for (const auto& File :
         std::filesystem::directory_iterator(std::string(VDK_SOURCE_DIR) + "/Content/Timelines"))
    {
        if (File.path().extension() != ".t3d")
            continue;
        // The source folder supplies only the names: EF_QJ_BTL_01.t3d gives EF_QJ_BTL_01, and the
        // package of that name is what gets loaded.
        const std::string Package = File.path().stem().string();
        FString Error;
        UPackage* Loaded = LoadPackage(FString::FromUtf8(Package), &Error);
        EXPECT_NE(Loaded, nullptr) << Package << ": " << Error.ToUtf8();
        // One package that fails is reported and passed over, so the others are still scanned.
        if (!Loaded)
            continue;
        // Only packages that did load are handed back. The caller has to destroy them, since
        // TearDown does not know their names.
        OutPackages.push_back(Package);
        TArray<UObject*> Inside;
        // The last argument includes nested objects; tracks sit below their timeline and not
        // directly in the package.
        GetObjectsWithOuter(Loaded, Inside, true);
        for (UObject* Object : Inside)
        {
            FString Template;
            if (auto* Efx = Cast<UVFXTrackEfx>(Object))
                Template = Efx->ResourceTemplate;
            else if (auto* TwoPoint = Cast<UVFXTrackEfx2point>(Object))
                Template = TwoPoint->ResourceTemplate;
            // An object that is neither kind of track leaves Template empty. A name with "@" still
            // holds a token and is no loadable name yet. The set merges an effect named by several
            // tracks into one entry.
            if (!Template.IsEmpty() && Template.InStr(TEXT("@")) == INDEX_NONE)
                Names.insert(Template.ToUtf8());
        }
    }
    return Names;
}
} // namespace

TEST_F(BattleEffectContentTest, EveryEffectLoadsWithItsMaterialsTexturesAndSoundsAndNoWarning)
{
    // Nothing is drawn here, but loading makes textures and materials on the backend, so the
    // context has to exist before LoadEffect; 16 x 16 is enough for that.
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    for (const FBattleEffect& E : BattleEffects)
    {
        SCOPED_TRACE(E.Name);
        // Both captures open before the load, and warnings and errors are checked apart.
        FLogCapture Warnings(NAME_Warning), Errors(NAME_Error);
        UVFXParticleSystem* System = LoadEffect(E.Name);
        ASSERT_NE(System, nullptr);
        EXPECT_EQ(Warnings.All(), "");
        EXPECT_EQ(Errors.All(), "");
        ASSERT_FALSE(System->Emitters.empty());
        // Collects over all emitters of the effect and stays null if no sound module turns up.
        // With several, the last one found would be the one compared.
        USoundCue* Cue = nullptr;
        for (UParticleEmitter* Emitter : System->Emitters)
        {
            SCOPED_TRACE(Emitter->EmitterName.ToString().ToUtf8());
            // Only the first level of detail is looked at.
            UParticleLODLevel* Level = Emitter->GetLODLevel(0);
            ASSERT_NE(Level, nullptr);
            // Each emitter draws with a material of its own package over a texture of the effects'.
            auto* Material = Cast<UMaterial>(Level->RequiredModule->Material);
            ASSERT_NE(Material, nullptr);
            EXPECT_EQ(Material->GetOutermost()->GetName().ToUtf8(), PackageOf(E.Name));
            int32 Textures = 0;
            for (UMaterialExpression* Expression : Material->Expressions)
                if (auto* Sample = Cast<UMaterialExpressionTextureSample>(Expression))
                {
                    auto* Texture = Cast<UTexture2D>(Sample->Texture);
                    ASSERT_NE(Texture, nullptr);
                    EXPECT_EQ(Texture->GetOutermost()->GetName(), FString(TEXT("VFX_BattleTex")));
                    EXPECT_FALSE(Texture->Mips.empty());
                    ++Textures;
                }
            // Counted so that a material without a texture sample fails as well as one with two.
            EXPECT_EQ(Textures, 1);
            for (UParticleModule* Module : Level->Modules)
                if (auto* Sound = Cast<UVFXParticleModuleSound>(Module))
                    Cue = Sound->SoundCue;
        }
        if (!E.Sound)
        {
            // An effect listed without a sound must really have none; the checks below need a cue
            // and are skipped.
            EXPECT_EQ(Cue, nullptr);
            continue;
        }
        ASSERT_NE(Cue, nullptr);
        EXPECT_EQ(Cue->GetPathName().ToUtf8(), E.Sound);
        // A short sound of its own, over before the effect is.
        EXPECT_GT(Cue->GetCueDuration(), 0.05f);
        EXPECT_LT(Cue->GetCueDuration(), 0.5f);
    }
}

TEST_F(BattleEffectContentTest, EveryEffectPlaysItsParticlesAndSoundAndIsGoneWithinASecond)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FAudioDevice Device;
    // The device is up before any effect plays, so the sounds started by the effects can be
    // counted through its components.
    ASSERT_TRUE(Device.Init(false));
    for (const FBattleEffect& E : BattleEffects)
    {
        SCOPED_TRACE(E.Name);
        UVFXParticleSystem* System = LoadEffect(E.Name);
        ASSERT_NE(System, nullptr);
        FLogCapture Warnings(NAME_Warning);
        // A single tick with 1234 as the value. Effects that do not show a number are given it
        // too.
        UVFXParticleSystemComponent* Component = Play(System, 1, 1234);
        // Asserted before the loop, which reads each emitter instance by index.
        ASSERT_EQ(Component->EmitterInstances.size(), System->Emitters.size());
        // Every emitter shows something at once.
        for (size_t I = 0; I < Component->EmitterInstances.size(); ++I)
            EXPECT_GE(Component->EmitterInstances[I]->ActiveParticles, 1) << "emitter " << I;
        const auto& Sounds = Device.GetComponents();
        if (E.Sound)
        {
            // Exactly one sound can be expected only because the previous effect's sound has
            // ended: the empty check at the end of each pass is what the next pass relies on.
            ASSERT_EQ(Sounds.size(), 1u);
            EXPECT_EQ(Sounds[0]->SoundCue->GetPathName().ToUtf8(), E.Sound);
        }
        else
            EXPECT_TRUE(Sounds.empty());
        // A second later nothing is left: no particle, no sound.
        for (int32 F = 1; F < 30; ++F)
            Component->Tick(1.0f / 30.0f);
        // Play ticked once and the loop 29 times: 30 ticks of 1/30 s make the one second.
        EXPECT_EQ(LiveParticles(Component), 0);
        EXPECT_TRUE(Device.GetComponents().empty());
        EXPECT_EQ(Warnings.All(), "");
    }
}

TEST_F(BattleEffectContentTest, EveryEffectTheTimelinesNameIsOneOfTheContentsAndLoads)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    TArray<std::string> Timelines;
    const std::set<std::string> Named = EffectsNamedByTimelines(Timelines);
    // The damage and pop-up numbers at least.
    EXPECT_GE(Named.size(), 2u);
    for (const std::string& Name : Named)
    {
        SCOPED_TRACE(Name);
        // A name missing from the table would also miss the clean-up in TearDown, so a new effect
        // in a timeline needs an entry there.
        EXPECT_TRUE(std::any_of(std::begin(BattleEffects), std::end(BattleEffects),
                                [&](const FBattleEffect& E) { return Name == E.Name; }));
        FLogCapture Warnings(NAME_Warning);
        EXPECT_NE(LoadEffect(Name), nullptr);
        EXPECT_EQ(Warnings.All(), "");
    }
    // Timeline packages are not on TearDown's list and are destroyed here.
    for (const std::string& Package : Timelines)
        DestroyPackage(Package);
}

TEST_F(BattleEffectImageTest, TheHitSparkFlashesAndThrowsItsSparks)
{
    FImageTestContext Context(96, 96);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadEffect("VFX_HitSpark.VFX_HitSpark");
    ASSERT_NE(System, nullptr);
    UVFXParticleSystemComponent* Component = Play(System, 4);
    // Checked before drawing, so a picture that fails to match is not simply one taken after the
    // particles died.
    ASSERT_GE(LiveParticles(Component), 2);
    EXPECT_TRUE(MatchesImageFixture(Draw(Context, Component, 96, 96, 160.0f), "BattleHitSpark.png"));
}

TEST_F(BattleEffectImageTest, TheDamageNumberShowsEveryDigitOf1234)
{
    FImageTestContext Context(128, 32);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadEffect("VFX_DamageFont.VFX_DamageFont");
    ASSERT_NE(System, nullptr);
    // Past the last digit's delay, before the fade.
    UVFXParticleSystemComponent* Component = Play(System, 12, 1234);
    // One particle for a four-digit number: the digits are all drawn by that particle and are not
    // particles of their own.
    ASSERT_EQ(LiveParticles(Component), 1);
    EXPECT_TRUE(MatchesImageFixture(Draw(Context, Component, 128, 32, 90.0f), "BattleDamageNumber1234.png"));
}

// The damage number as a hit plays it: the battle timeline by name, the
// number and the stacking group in the play request.
TEST_F(BattleEffectImageTest, TheDamageNumberTimelineShowsTheNumberOfItsPlay)
{
    FImageTestContext Context(128, 32);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RegisterBattleTrackKinds();
    // Held only for its lifetime; the calls below go through the class's static functions.
    auto Vorls = std::make_unique<FVFXVorlManager>();
    // The test runs in a world of its own. The former one is kept so the end of the test can put
    // it back.
    UWorld* SavedWorld = GWorld;
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    GWorld = World;

    FLogCapture Warnings(NAME_Warning);
    FVorlPlayParam Request;
    // The flag goes with ExtraValue: together they carry 1234 from the request through the
    // timeline to the effect, where it is checked as DisplayValue.
    Request.PlayFlags = VORLPLAY_CopyExtraValue;
    Request.ExtraValue = 1234;
    Request.RegistryId = 3;
    UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlByName(TEXT("EF_QJ_BTL_01.Number01B"), Request);
    ASSERT_NE(Play, nullptr);
    // Rooted because the test keeps only a raw pointer to it while it runs.
    Play->AddToRoot();
    FVFXVorlManager::AddRunningVorl(Play);
    UParticleSystemComponent* Effect = nullptr;
    for (int32 F = 0; F < 12; ++F)
    {
        // The test drives each frame by hand: the timeline advances first, then its Fx track is
        // asked for its effect until there is one, and the effect is ticked in that same frame.
        // Found on the first frame, it gets 12 ticks, the same as in the test that plays it
        // directly.
        Play->AdvanceTime(1.0f / 30.0f);
        Play->CheckFinished(1.0f / 30.0f);
        if (!Effect)
            if (auto* Instance = Cast<UVFXTrackInstanceEfx>(Play->FindInstanceByTrackName(FName(TEXT("Fx")))))
                Effect = Instance->Effect;
        if (Effect)
            Effect->Tick(1.0f / 30.0f);
    }
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(Effect->DisplayValue, 1234);
    EXPECT_EQ(Warnings.All(), "");
    // Seen from in front of where the timeline put it (over a unit; here none).
    const FVector At = Effect->LocalToWorld.GetOrigin();
    // The eye sits 90 units back along X and looks towards positive X with Z up. For an effect at
    // (10, 0, 0) it is at (-80, 0, 0), so the picture does not depend on where the timeline put
    // the effect and can be held against the directly played number's image.
    const FMatrix View = MakeLookAtViewMatrix(At - FVector(90.0f, 0.0f, 0.0f), At, FVector(0, 0, 1));
    EXPECT_TRUE(
        MatchesImageFixture(Draw(Context, Effect, 128, 32, 90.0f, false, &View), "BattleDamageNumber1234.png"));

    // Ended and unrooted before the flush, so no queued drawing is left when the timeline's
    // package is destroyed; that package is not on TearDown's list.
    FVFXVorlManager::EndVorl(Play);
    Play->RemoveFromRoot();
    FlushRenderingCommands();
    DestroyPackage("EF_QJ_BTL_01");
    World->CleanupWorld();
    World->RemoveFromRoot();
    // The old world returns before the manager goes and garbage is collected; by then neither the
    // timeline nor the test's world is rooted any more.
    GWorld = SavedWorld;
    Vorls.reset();
    UObject::CollectGarbage();
}

TEST_F(BattleEffectImageTest, ThePopupShowsTheWordOfItsIndexAndNothingForAnIndexWithout)
{
    FImageTestContext Context(96, 32);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadEffect("VFX_PopupFont.VFX_PopupFont");
    ASSERT_NE(System, nullptr);
    // For this effect the display value is the index of a word.
    struct FCase
    {
        int32 Index;
        const char* Fixture; // null: nothing drawn
    } Cases[] = {{2, "BattlePopupGuard.png"}, {4, "BattlePopupCounter.png"}, {7, nullptr}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Index);
        UVFXParticleSystemComponent* Component = Play(System, 2, C.Index);
        // The particle must be alive even for index 7, so an empty picture there means that no
        // word was drawn and not that nothing was playing.
        ASSERT_EQ(LiveParticles(Component), 1);
        const FImage Frame = Draw(Context, Component, 96, 32, 32.0f);
        if (C.Fixture)
        {
            EXPECT_TRUE(MatchesImageFixture(Frame, C.Fixture));
            continue;
        }
        int32 Lit = 0;
        // Pixels take four bytes each and the fourth is left out of the test: 0, 0, 0, 255 counts
        // as dark, while 0, 1, 0, 0 counts as lit.
        for (size_t I = 0; I < Frame.Pixels.size(); I += 4)
            Lit += (Frame.Pixels[I] | Frame.Pixels[I + 1] | Frame.Pixels[I + 2]) != 0;
        EXPECT_EQ(Lit, 0);
    }
}
