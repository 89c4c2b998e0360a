/*
 * Checks how a resource template such as "EF_@chr@.@mot@_X" becomes a resource name and how that
 * name is then looked up. The fixture owns one pawn, one play request and a logging loader; Expand
 * covers the text step alone, while Resolve runs expansion and lookup together and leaves the
 * found name in its out parameter. The request is shared by the calls within a test, because
 * resolving a timeline can advance its hit counter. The closing tests go through the manager's own
 * loader and the process-wide editor and ground state instead.
 */
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/Field/GroundTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

namespace
{
// A loader that logs each lookup ("<name>" or "<name> noload") and finds
// only the names it was given.
struct FCountingLoader
{
    std::vector<std::string> Calls;
    std::vector<std::string> Known;
    UObject* Answer = nullptr;

    // The returned function captures this, so the struct must outlive it, and later edits to Known
    // or Answer take effect at once. The resource kind is ignored, and a known name still yields
    // null while Answer is null.
    FVorlResourceLoader Loader()
    {
        return [this](EVorlResourceKind, const FString& Name, bool bNoLoad) -> UObject*
        {
            // Logged before the search, so failed lookups and empty names leave an entry too.
            Calls.push_back(Name.ToUtf8() + (bNoLoad ? " noload" : ""));
            for (const std::string& K : Known)
                if (K == Name.ToUtf8())
                    return Answer;
            return nullptr;
        };
    }
};

class VFXTemplateTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        // The tokens read the part after the dot up to the first underscore: CA0123 for chr and
        // MA0100 for mot, not the package names in front.
        Pawn = Keep(MakeUnitPawn("CA0100_00_00.CA0123_SK_00", "CA0000_MOT_0.MA0100_AS_00"));
        Loader.Answer = Pawn; // any object stands for a found resource
    }
    FString Expand(const char* Template)
    {
        // Counters start afresh on each call, so one expansion cannot influence the next.
        FVorlTemplateCounters Counters;
        return ExpandResourceTemplate(FString::FromUtf8(Template), Counters, Pawn, Request, FVector());
    }
    UObject* Resolve(const char* Template, FString& Name, EVorlResourceKind Kind = EVorlResourceKind::Vorl)
    {
        return ResolveTrackResource(Name, Kind, Pawn, Request, FString::FromUtf8(Template), FVector(),
                                    Loader.Loader());
    }

    AQuorPawnBase* Pawn = nullptr;
    FVorlPlayParam Request;
    FCountingLoader Loader;
};

TEST_F(VFXTemplateTest, ExpansionReplacesTokensAndRefusesAnUnpairedMark)
{
    struct FCase
    {
        const char* Template;
        const char* Expanded;
    };
    // Tokens match without regard to case, and an unknown token loses its marks but keeps its
    // text. An odd number of marks empties the whole result: "@chr@.@mot" has three, so even its
    // valid chr part is dropped.
    const FCase Cases[] = {
        {"EF_ALL.Plain", "EF_ALL.Plain"},
        {"EF_@chr@.@mot@_X", "EF_CA0123.MA0100_X"},
        {"@CHR@@Mot@", "CA0123MA0100"},
        {"A@chr@B@unknown@C@atkwr1@", "ACA0123BunknownCatkwr1"},
        {"@chr@.@mot", ""},
        {"odd@", ""},
        {"@py@_@has@", "PY_NORM"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Expand(C.Template).ToUtf8(), C.Expanded) << C.Template;
}

TEST_F(VFXTemplateTest, UnitRequestAndWeaponTokens)
{
    FVorlSheetSet Sheets;
    Sheets.Sheet("unit_characters", {"effect_number"});
    Sheets.Row("unit_characters", {"0"});
    Sheets.Row("unit_characters", {"37"});
    // Acts as a zero-based row number: 1 picks the second row, so efx gives 37 and not 0.
    Pawn->CharacterId = 1;
    Pawn->UnitIndex = 45;
    Pawn->ModelGroup = 3;
    // Returns false here yet leaves the slots in place, which must exist before WeaponSlots[1] is
    // written below.
    ASSERT_FALSE(AttachUnitWeapon(Pawn, nullptr, true, false, false, 0, -1)); // four empty slots
    Pawn->WeaponSlots[1].Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    Pawn->WeaponSlots[1].Mesh->SkeletalMesh = MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
    Pawn->WeaponSlots[1].WeaponId = 812;
    int32 Command[32] = {11};
    Request.SequenceCommand = Command;
    struct FCase
    {
        const char* Template;
        const char* Expanded;
    };
    // Slot 1 answers for wr1: its mesh name is cut to WLA001 and its id gives 812. An empty slot
    // leaves the token text for the mesh name and gives -1 for the id.
    const FCase Cases[] = {
        {"@py@", "EM"},         {"@has@", "PWR1"},    {"@efx@", "37"},
        {"@btl@", "B3"},        {"@wr1@", "WLA001"},  {"@wep@", "WLA001"}, // the caster's slot byte 1
        {"@wl1@", "wl1"},       {"@gekwr1@", "812"},  {"@gekwl2@", "-1"},
        {"@se_wt_wr1@", "S"},   {"@se_ws_wr1@", "B"}, {"@se_wt_wl1@", "M"}, // no weapon there
        {"@chb@", "MA0100_B3"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Expand(C.Template).ToUtf8(), C.Expanded) << C.Template;
    // With this flag wep no longer looks at the slots, so the mesh still sitting in slot 1 does
    // not count.
    Request.PlayFlags |= VORLPLAY_OwnMeshIsWeapon;
    EXPECT_EQ(Expand("@wep@").ToUtf8(), "wep"); // a pawn is not a skeletal-mesh actor
}

// The motion part is widened first, MA0100 to M00000 to 000000, and then the character part,
// CA0123 to CA0000 to C00000 to 000000. That makes six names, walked once without loading and once
// with it: twelve lookups for a full miss.
TEST_F(VFXTemplateTest, FallbackOrderWalksMotionThenCharacterInEachPass)
{
    FString Name;
    EXPECT_EQ(Resolve("@mot@_@chr@", Name), nullptr);
    const std::vector<std::string> Pass = {"MA0100_CA0123", "M00000_CA0123", "000000_CA0123",
                                           "000000_CA0000", "000000_C00000", "000000_000000"};
    std::vector<std::string> Expected;
    for (const std::string& N : Pass)
        Expected.push_back(N + " noload");
    Expected.insert(Expected.end(), Pass.begin(), Pass.end());
    EXPECT_EQ(Loader.Calls, Expected);
    EXPECT_TRUE(Name.IsEmpty());

    // A family resource found in the loading pass is the answer and its name.
    Loader.Calls.clear();
    Loader.Known = {"000000_CA0000"};
    EXPECT_EQ(Resolve("@mot@_@chr@", Name), Pawn);
    EXPECT_EQ(Name.ToUtf8(), "000000_CA0000");
    // 000000_CA0000 is fourth in the list and the fake already answers it in the no-load pass, so
    // the search stops after four lookups.
    EXPECT_EQ(Loader.Calls.size(), 4u);
}

TEST_F(VFXTemplateTest, TemplatesWithoutCountingTokensAreTriedOncePerPass)
{
    struct FCase
    {
        const char* Template;
        std::vector<std::string> Calls;
    };
    // The hit token has no wider form to fall back to, so it gives one candidate. An unpaired mark
    // gives an empty name, which still reaches the loader in both passes.
    const FCase Cases[] = {
        {"EF_ALL.Plain", {"EF_ALL.Plain noload", "EF_ALL.Plain"}},
        {"EF_@hit@", {"EF_HIT noload", "EF_HIT"}},
        {"EF_@odd", {" noload", ""}},
    };
    for (const FCase& C : Cases)
    {
        Loader.Calls.clear();
        // Starts non-empty so that the check below proves a failed lookup clears it.
        FString Name = TEXT("x");
        EXPECT_EQ(Resolve(C.Template, Name), nullptr) << C.Template;
        EXPECT_EQ(Loader.Calls, C.Calls) << C.Template;
        EXPECT_TRUE(Name.IsEmpty());
    }
}

TEST_F(VFXTemplateTest, TimelinesFoundThroughHitReadTheNextBitOfTheMask)
{
    // Read from the lowest bit up, the mask gives 1, 0, 1, 0: a set bit becomes HIT and a clear
    // one MIS.
    Request.HitMask = 0b101;
    Loader.Known = {"EF.HIT", "EF.MIS"};
    FString Name;
    const char* Expected[] = {"EF.HIT", "EF.MIS", "EF.HIT", "EF.MIS"};
    for (const char* E : Expected)
    {
        ASSERT_NE(Resolve("EF.@hit@", Name), nullptr);
        EXPECT_EQ(Name.ToUtf8(), E);
    }
    EXPECT_EQ(Request.TemplateHitCounter, 4u);
    // Only timelines move the counter; so does nothing else found.
    ASSERT_NE(Resolve("EF.@hit@", Name, EVorlResourceKind::SoundCue), nullptr);
    // A timeline found through a template without the hit token leaves the counter alone as well.
    ASSERT_NE(Resolve("EF.HIT", Name), nullptr);
    EXPECT_EQ(Request.TemplateHitCounter, 4u);
    Request.TemplateHitCounter = 0xFFFFFFFFu; // bit 31, then bit 0 after the wrap
    Request.HitMask = 0x80000000u;
    ASSERT_NE(Resolve("EF.@hit@", Name), nullptr);
    EXPECT_EQ(Name.ToUtf8(), "EF.HIT");
    EXPECT_EQ(Request.TemplateHitCounter, 0u);
}

TEST_F(VFXTemplateTest, ManagerLoaderFindsLoadedObjectsOfTheKindsClass)
{
    UObject* Mesh = MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
    EXPECT_EQ(LoadVorlResource(EVorlResourceKind::SkeletalMesh, TEXT("WP_000000000.WLA001_SK_00"), true),
              Mesh);
    // The name exists but belongs to a mesh, so asking for a timeline must give null and not an
    // object of another class.
    EXPECT_EQ(LoadVorlResource(EVorlResourceKind::Vorl, TEXT("WP_000000000.WLA001_SK_00"), true), nullptr);
    FString Name;
    EXPECT_EQ(ResolveTrackResource(Name, EVorlResourceKind::SkeletalMesh, Pawn, Request,
                                   TEXT("WP_000000000.@wr1@_SK_00"), FVector()),
              nullptr); // the pawn has no right weapon: the token stays "wr1"
    EXPECT_EQ(GetGroundMaterialName(FVector()), NAME_None); // no world
}
TEST_F(VFXTemplateTest, TheGroundIsThePreviewGroundOnlyWhileTheEditorPreviews)
{
    appRegisterPhysicsClasses();
    SpawnGroundBrush(World, FName(TEXT("rock")));
    FVFXVorlManager::SetPreviewGroundMaterial(FName(TEXT("water")));
    struct FCase
    {
        bool bEditor, bGame;
        const char* Ground;
    };
    // These globals and the preview ground outlive the test, so they are put back at the end. The
    // loop uses EXPECT, which carries on after a failure; a failed ASSERT would return before the
    // restore.
    const bool bSavedEditor = GIsEditor, bSavedGame = GIsGame;
    for (const FCase& C :
         {FCase{false, false, "rock"}, FCase{true, true, "rock"}, FCase{true, false, "water"}})
    {
        GIsEditor = C.bEditor;
        GIsGame = C.bGame;
        FVorlTemplateCounters Counters;
        EXPECT_EQ(
            ExpandResourceTemplate(TEXT("EF_@map@"), Counters, Pawn, Request, FVector(10, 0, 5)).ToUtf8(),
            std::string("EF_") + C.Ground)
            << C.bEditor << C.bGame;
        EXPECT_EQ(GetVorlGroundName(FVector(10, 0, 5)), FName(FString::FromUtf8(C.Ground)));
    }
    GIsEditor = bSavedEditor;
    GIsGame = bSavedGame;
    FVFXVorlManager::SetPreviewGroundMaterial(NAME_None);
}
} // namespace
