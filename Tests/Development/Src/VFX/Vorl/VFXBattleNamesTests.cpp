/*
 * Checks how pawn models, sheet rows and battle commands turn into the text names of meshes,
 * animation sets, voice cues and timelines, and how an entry's package is requested by such a
 * name. Several tests run a table of cases through one naming function and compare its out text,
 * which starts as a marker word where a refused name has to leave it alone. Pawn tests feed in
 * dotted package and object names; voice and battle row tests lay out small sheets and install
 * lookup services. Language, services and the tree switch are global, so the tests that change
 * them set them back.
 */
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Localization.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

namespace
{
using VFXBattleNamesTest = FVorlResourceTest;

std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

TEST_F(VFXBattleNamesTest, ModelTextsShortenByType)
{
    AQuorPawnBase* Pawn = MakeUnitPawn("CA0100_00_00.CA0123_SK_00", "CA0000_MOT_0.MA0100_AS_00");
    struct FCase
    {
        int32 Type;
        const char* Mesh;
        const char* Motion;
        const char* Shortened; // ShortenModelCode of "WLA001"
    };
    // The three texts shorten at different speeds. Type 1 keeps three characters of the code, two
    // of the mesh and one of the motion and fills up with zeros: WLA000, CA0000, M00000. Type 2
    // keeps one fewer of each, and type 3 leaves the mesh all zeros while the motion is whole
    // again. Types 0 and 4 shorten nothing.
    const FCase Cases[] = {
        {0, "CA0123", "MA0100", "WLA001"}, {1, "CA0000", "M00000", "WLA000"},
        {2, "C00000", "000000", "WL0000"}, {3, "000000", "MA0100", "W00000"},
        {4, "CA0123", "MA0100", "WLA001"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Type);
        FString Mesh, Motion, Short;
        EXPECT_TRUE(GetMeshModelText(Pawn, Mesh, C.Type));
        EXPECT_TRUE(GetMotionModelText(Pawn, Motion, C.Type));
        EXPECT_TRUE(ShortenModelCode(TEXT("WLA001"), Short, C.Type));
        EXPECT_EQ(Utf8(Mesh), C.Mesh);
        EXPECT_EQ(Utf8(Motion), C.Motion);
        EXPECT_EQ(Utf8(Short), C.Shortened);
    }
}

TEST_F(VFXBattleNamesTest, NamesWithoutAnUnderscoreGiveNoModelTextAndNoNamesBuiltOnIt)
{
    AQuorPawnBase* Pawn = MakeUnitPawn("NoMark.PlainMesh", "NoMarkSet.PlainSet");
    // A marker: a refused name must leave the caller's text alone, so this has to survive all the
    // failed calls below.
    FString Text = TEXT("kept");
    FName Anim;
    EXPECT_FALSE(GetMeshModelText(Pawn, Text, 0));
    EXPECT_FALSE(GetMotionModelText(Pawn, Text, 0));
    EXPECT_FALSE(GetArtsSkillName(Pawn, 550, Text, 0));
    EXPECT_FALSE(ComposeMotionAnimName(Anim, Pawn, 1));
    EXPECT_EQ(Utf8(Text), "kept");
    // The cast picks the actor overload, and a null actor is refused like a name without an
    // underscore.
    EXPECT_FALSE(GetMeshModelText(static_cast<AActor*>(nullptr), Text, 0));
}

TEST_F(VFXBattleNamesTest, PawnNamesComposeModelFacingGroupAndNumber)
{
    AQuorPawnBase* Pawn = MakeUnitPawn("CA0100_00_00.CA0123_SK_00", "CA0000_MOT_0.CA0000_AS_01");
    Pawn->ModelGroup = 2;
    FName Anim;
    ASSERT_TRUE(ComposeMotionAnimName(Anim, Pawn, 7));
    // Motion text, facing letter, model group, then the number in three digits: CA0000, F for a
    // set ending in 1, group 2 and 007.
    EXPECT_EQ(Utf8(Anim.ToString()), "CA0000_F2007");
    ASSERT_TRUE(ComposeMeshMotionAnimName(Anim, Pawn, 11));
    // The same pattern, but the model text now comes from the body mesh (CA0123) and not from the
    // animation set.
    EXPECT_EQ(Utf8(Anim.ToString()), "CA0123_F2011");
    FString Text;
    ASSERT_TRUE(GetArtsSkillName(Pawn, 557, Text, 1));
    EXPECT_EQ(Utf8(Text), "ARTSKILL_255.CA0000_SKILL_255");
    ASSERT_TRUE(GetComboMotionText(Pawn, Text, 4)); // motion type 1, variant type 1
    EXPECT_EQ(Utf8(Text), "C00000_00");
    ASSERT_TRUE(GetComboMotionText(Pawn, Text, 0));
    // Type 0 keeps the motion text whole and takes the variant from the model group: 2 gives B2.
    EXPECT_EQ(Utf8(Text), "CA0000_B2");

    // Facing letters from the set's last character.
    struct FCase
    {
        const char* Set;
        bool bOk;
        const char* Letter;
    };
    // A last character of 0 gives B and 1 gives F. Anything else, here 2, returns false and must
    // leave the marker letter in place.
    const FCase Cases[] = {{"F0.S_0", true, "B"}, {"F1.S_1", true, "F"}, {"F2.S_2", false, "-"}};
    for (const FCase& C : Cases)
    {
        Pawn->GetBodyMesh()->AnimSets[0] = MakeNamed<UAnimSet>(C.Set);
        FString Letter = TEXT("-");
        EXPECT_EQ(GetFacingLetter(Pawn, Letter), C.bOk) << C.Set;
        EXPECT_EQ(Utf8(Letter), C.Letter);
    }
}

TEST(VFXBattleNames, CharacterResourceNamesByFamily)
{
    struct FCase
    {
        const char16_t* Code;
        bool bFirstSet;
        bool bTree10;
        const char* Set;
        const char* Tree;
    };
    // CC and M codes name their own set and tree, while CA and cb codes share one per two-letter
    // family, with the letter case kept: cb0200 uses cb0000. Without the first set the numbers
    // become 01, except for CC0010, which stays at 00. The tree switch shows only together with
    // the first set, where AT_00 becomes AT_10.
    const FCase Cases[] = {
        {u"CC0010", false, false, "CC0010_MOT_0.CC0010_AS_00", "CC0010_MOT_0.CC0010_AT_00"},
        {u"M10100", true, false, "M10100_MOT_0.M10100_AS_00", "M10100_MOT_0.M10100_AT_00"},
        {u"M10100", false, true, "M10100_MOT_0.M10100_AS_01", "M10100_MOT_0.M10100_AT_01"},
        {u"CA0100", true, false, "CA0000_MOT_0.CA0000_AS_00", "CA0000_MOT_0.CA0000_AT_00"},
        {u"cb0200", true, true, "cb0000_MOT_0.cb0000_AS_00", "cb0000_MOT_0.cb0000_AT_10"},
        {u"CA0100", false, true, "CA0000_MOT_0.CA0000_AS_01", "CA0000_MOT_0.CA0000_AT_01"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Code).ToUtf8());
        SetAnimTree10Switch(C.bTree10);
        FCharaResourceNames Names;
        BuildCharaResourceNames(C.Code, Names, C.bFirstSet);
        const std::string Code = FString(C.Code).ToUtf8();
        // Mesh and physics keep the character's own code even when the animations are shared:
        // CA0100 has CA0100_PH_00 beside the set CA0000_AS_00.
        EXPECT_EQ(Utf8(Names.SkeletalMesh), Code + "_00_00." + Code + "_SK_00");
        EXPECT_EQ(Utf8(Names.Physics), Code + "_MOT_0." + Code + "_PH_00");
        EXPECT_EQ(Utf8(Names.AnimSet), C.Set);
        EXPECT_EQ(Utf8(Names.AnimTree), C.Tree);
    }
    // The switch is global and outlives this test, so it goes back to off.
    SetAnimTree10Switch(false);
}

TEST(VFXBattleNames, FixedPatternsAndSmallTextTests)
{
    // The flags are right hand, shield and second, in that order; each is set alone first, then
    // all together.
    EXPECT_EQ(Utf8(GetWeaponSocketName(true, false, false)), "R_Wep");
    EXPECT_EQ(Utf8(GetWeaponSocketName(false, true, false)), "L_Shield");
    EXPECT_EQ(Utf8(GetWeaponSocketName(false, false, true)), "L_Wep2");
    EXPECT_EQ(Utf8(GetWeaponSocketName(true, true, true)), "R_Shield2");
    // The leading WP_ is dropped from the object name, and the package is the same fixed name
    // whatever the weapon.
    EXPECT_EQ(Utf8(MakeWeaponMeshName(TEXT("WP_WLA001"))), "WP_000000000.WLA001_SK_00");
    EXPECT_EQ(Utf8(MakeEmbeddedMaterialName(TEXT("E01"))), "CHR_emb.E01");
    FString Text;
    GetBattleVariantText(7, Text, 1);
    EXPECT_EQ(Utf8(Text), "00"); // type 1 ignores the number
    GetBattleVariantText(7, Text, 0);
    EXPECT_EQ(Utf8(Text), "B7");

    struct FDigit
    {
        const char16_t* Text;
        int32 Digit;
    };
    // The digit is the eleventh character, right after the ten letters, and what follows it is
    // ignored. A 0 there counts as no digit, as do a letter and a text too short to have an
    // eleventh character.
    const FDigit Digits[] = {{u"ABCDEFGHIJ5", 5},
                             {u"ABCDEFGHIJ9xx", 9},
                             {u"ABCDEFGHIJ0", -1},
                             {u"ABCDEFGHIJx", -1},
                             {u"SHORT", -1}};
    for (const FDigit& D : Digits)
        EXPECT_EQ(GetNameDigit(D.Text), D.Digit) << FString(D.Text).ToUtf8();
    EXPECT_TRUE(IsGradeG(TEXT("g01")));
    EXPECT_FALSE(IsGradeG(TEXT("")));
    EXPECT_FALSE(IsGradeG(TEXT("H01")));
}

TEST_F(VFXBattleNamesTest, UniqueTrackNamesSkipEveryOtherTrackOfTheAsset)
{
    // Hit and Hit_0 are both taken, so the first free name for another track that asks for Hit is
    // Hit_1.
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_Unique", 1.0f,
                          {{"VorlTestTrack", "Hit"}, {"VorlTestTrack", "Hit_0"}, {"VorlTestTrack", "Spin"}}));
    UVFXTrack* Hit = Asset->Tracks[0];
    UVFXTrack* Spin = Asset->Tracks[2];
    EXPECT_EQ(MakeUniqueTrackName(Asset, Hit, FName(TEXT("Hit"))), FName(TEXT("Hit"))); // its own name
    EXPECT_EQ(MakeUniqueTrackName(Asset, Spin, FName(TEXT("Hit"))), FName(TEXT("Hit_1")));
    EXPECT_EQ(MakeUniqueTrackName(Asset, Spin, FName(TEXT("New"))), FName(TEXT("New")));
    for (UVFXTrack* T : Asset->Tracks)
    {
        // Spin is left out because a track does not clash with itself; the result only has to
        // differ from the names of the other tracks.
        if (T != Spin)
        {
            EXPECT_NE(MakeUniqueTrackName(Asset, Spin, FName(TEXT("Hit_0"))), T->m_strName);
        }
    }

    // An edit of the name goes through the same rule.
    FString Error;
    ASSERT_TRUE(appEditProperty(Spin, TEXT("m_strName"), TEXT("Hit"), Error)) << Error.ToUtf8();
    EXPECT_EQ(Spin->m_strName, FName(TEXT("Hit_1")));
    // Setting a track to the name it already has must not number it, though Spin is now Hit_1
    // beside it.
    ASSERT_TRUE(appEditProperty(Hit, TEXT("m_strName"), TEXT("Hit"), Error));
    EXPECT_EQ(Hit->m_strName, FName(TEXT("Hit")));
}

// Gives the voice names three character rows: one with Japanese voices, one whose prefix is "-1"
// and one without Japanese voices. Rows are reached directly by index or through a unit lookup.
class VFXVoiceNamesTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        Sheets.Sheet("unit_characters", {"$voice_prefix", "$voice_actor", "voice_ja"});
        Sheets.Row("unit_characters", {"CHR_A", "010", "1"});
        Sheets.Row("unit_characters", {"-1", "020", "1"});
        Sheets.Row("unit_characters", {"CHR_C", "030", "0"});
        // Unit 40 is row 0, and unit 39 becomes -1, which is no row at all.
        VFXVorl_InstallBattleServices({[](int32 Unit) { return Unit - 40; }, nullptr});
    }
    void TearDown() override
    {
        VFXVorl_InstallBattleServices({});
        // The cases switch the global language, so it is put back for the tests that follow.
        appChangeLanguage(TEXT("INT"));
        FVorlResourceTest::TearDown();
    }
    FVorlSheetSet Sheets;
};

TEST_F(VFXVoiceNamesTest, CueNamesByLanguageVariantAndVoiceRow)
{
    struct FCase
    {
        const char16_t* Language;
        int32 Id;
        bool bUnit;
        int32 Variant;
        const char* Name;
    };
    // A name is built from the prefix, the language part, BU, the actor with its leading zeros,
    // the cue number in three digits, an optional variant and the cue ending. Row 0, cue 7 and
    // variant 2 in Japanese give CHR_ABU_JA.BV_BU010007_2_jaCue. The language matches in either
    // letter case, and a variant of -1 adds nothing.
    const FCase Cases[] = {
        {u"JA", 0, false, -1, "CHR_ABU_JA.BV_BU010007_jaCue"},
        {u"ja", 40, true, 2, "CHR_ABU_JA.BV_BU010007_2_jaCue"},
        {u"INT", 0, false, -1, "CHR_ABU_INTER.BV_BU010007_usCue"},
        {u"JA", 2, false, 3, "CHR_CBU_INTER.BV_BU030007_3_usCue"}, // no Japanese voices
        {u"JA", 1, false, -1, ""},                                 // prefix "-1": empty, not missing
        {u"JA", -1, false, -1, "untouched"},
        {u"JA", 39, true, -1, "untouched"}, // unit without a character row
        {u"JA", 9, false, -1, "untouched"}, // row beyond the sheet
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        appChangeLanguage(C.Language);
        // The marker tells a cleared name (prefix "-1") from one that was not written because the
        // row does not exist.
        FString Out = TEXT("untouched");
        GetVoiceCueName(C.Id, 7, C.Variant, Out, C.bUnit);
        EXPECT_EQ(Utf8(Out), C.Name);
    }
}

TEST(VFXBattleVorlNames, PrefixKinds)
{
    struct FCase
    {
        const char16_t* Prefix;
        int32 Kind;
    };
    const FCase Cases[] = {{u"B", 0},  {u"M", 1}, {u"I", 2},  {u"EABCDE", 3}, {u"KABCDE", 4},
                           {u"X", -1}, {u"", 0},  {u"BB", 0}, {u"EABCD", 0}};
    for (const FCase& C : Cases)
        EXPECT_EQ(GetBattleVorlNameKind(C.Prefix), C.Kind) << FString(C.Prefix).ToUtf8();
}

TEST(VFXBattleVorlNames, NamesByKindMotionAndPlay)
{
    struct FCase
    {
        bool bIdle;
        FBattleVorlNameParts Parts;
        const char* Name;
        int32 Result;
    };
    auto P = [](int32 A, const char16_t* S, const char16_t* Pre, int32 V, int32 W, bool bSecond = false)
    {
        FBattleVorlNameParts Parts;
        Parts.Motion = A;
        Parts.Suffix = S;
        Parts.Prefix = Pre;
        Parts.Variant = V;
        Parts.Weapon = W;
        Parts.bSecondTurn = bSecond;
        return Parts;
    };
    const FCase Cases[] = {
        {false, P(12, u"_a", u"B", -1, 3), "B3_000_3000T.12_aC", 0},
        {true, P(55, u"x", u"B", -1, 2), "B2_000_255xI.55x", 1},
        {false, P(55, u"x", u"", -1, 2), "B2_000_255xC.55x", 1}, // empty prefix as "B"
        {false, P(55, u"x", u"M", 1, 2), "M1_000_X55xC.55x", 1},
        {true, P(7, u"", u"I", 4, 2), "I4_000_X07I.07", 1},
        {false, P(60, u"_b", u"EF0010", 9, 2), "EF0010_X60_bC.60_b", 1},
        {true, P(60, u"_b", u"KD0010", 200, 2), "KD0010_260_bI.60_b", 1},
        {true, P(60, u"_b", u"KD0010", 5, 2), "KD0010_560_bc.60_b", 1}, // the lower-case 'c' kept
        {false, P(49, u"_b", u"KD0010", 5, 2, true), "KD0010_2000T.49_bC", 0},
        {false, P(49, u"_b", u"KD0010", 5, 2), "KD0010_1000T.49_bC", 0},
        {false, P(12, u"_a", u"Q", -1, 3), "unchanged", 0}, // another single letter: no name
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FString Name = TEXT("unchanged");
        // A result of 1 goes with a package for the single motion. 0 covers both the shared turn
        // package and no name at all, so only the text tells those two apart.
        EXPECT_EQ(FormatBattleVorlName(C.bIdle, C.Parts, Name), C.Result);
        EXPECT_EQ(Utf8(Name), C.Name);
    }
}

class VFXBattleVorlRowTest : public FVorlResourceTest
{
protected:
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        Sheets.Sheet("battle_action_data", {"motion", "$vorl_suffix", "$vorl_prefix", "vorl_variant"});
        Sheets.Row("battle_action_data", {"12", "_a", "B", "-1"});
        Sheets.Row("battle_action_data", {"60", "_b", "KD0010", "-1"});
    }
    void TearDown() override
    {
        VFXVorl_InstallBattleServices({});
        FVorlResourceTest::TearDown();
    }
    FVorlSheetSet Sheets;
};

TEST_F(VFXBattleVorlRowTest, SequenceActionsTakeTheMotionIdAndIdleCommandsTheWeapon)
{
    AQuorPawnBase* Pawn = MakeUnitPawn("CC0010_00_00.CC0010_SK_00", "");
    Pawn->WeaponType = 2;
    // Only action 0 has a motion id, 4, which differs from weapon type 2 so that the name shows
    // which of the two was used.
    VFXVorl_InstallBattleServices({nullptr, [](int32 Action) { return Action == 0 ? 4 : -1; }});
    FString Name;
    EXPECT_EQ(BuildBattleVorlName(false, Pawn, 0, Name), 0);
    EXPECT_EQ(Utf8(Name), "B4_000_4000T.12_aC");
    // The idle form of the same action ignores the motion id and uses the weapon type, so B4 turns
    // into B2.
    EXPECT_EQ(BuildBattleVorlName(true, Pawn, 0, Name), 0);
    EXPECT_EQ(Utf8(Name), "B2_000_2000T.12_aI");
    EXPECT_EQ(BuildBattleVorlName(false, Pawn, 1, Name), 1); // no motion id: the weapon type
    EXPECT_EQ(Utf8(Name), "KD0010_260_bC.60_b");
    Name = TEXT("kept");
    EXPECT_EQ(BuildBattleVorlName(false, Pawn, 2, Name), 0); // no such row
    EXPECT_EQ(Utf8(Name), "kept");
    EXPECT_TRUE(UsesSecondTurnVariant(Pawn));
    Pawn->WeaponType = 1;
    EXPECT_FALSE(UsesSecondTurnVariant(Pawn));
}

TEST_F(VFXBattleVorlRowTest, EntryResourcesAreRequestedAndReleasedByName)
{
    MakeNamed<UAnimSet>("B3_000_355xC.55x");
    SavePackages({"B3_000_355xC"});
    // The package must be out of memory, or the request would find it loaded and there would be
    // nothing to wait for.
    Unload("B3_000_355xC");
    FVorlPlayParam Entry;
    Entry.VorlName = TEXT("B3_000_355xC.55x");
    float LoadWait = 4.0f;
    EXPECT_EQ(RequestEntryResources(Entry, LoadWait), 1);
    EXPECT_EQ(LoadWait, 0.0f);
    EXPECT_TRUE(Entry.PlayFlags & VORLPLAY_ResidentRequested);
    EXPECT_EQ(Entry.ResidentRequestSerial, 1);
    EXPECT_FALSE(IsResidentRequestDone(Entry.ResidentRequestSerial, 15));
    // The request stays open until the loader runs; the same serial is then reported as done.
    appProcessAsyncLoading();
    EXPECT_TRUE(IsResidentRequestDone(Entry.ResidentRequestSerial, 15));
    UPackage* Package = FindObject<UPackage>(nullptr, TEXT("B3_000_355xC"));
    ASSERT_NE(Package, nullptr);
    EXPECT_TRUE(Package->HasAnyFlags(RF_RootSet));

    ReleaseEntryResources(Entry);
    EXPECT_TRUE(GetVFXResidentState().Requests.empty());
    // Releasing drops the request and also the root flag that kept the package from being
    // collected.
    EXPECT_FALSE(Package->HasAnyFlags(RF_RootSet));

    // A name whose package has no file: nothing pending, the entry does not wait.
    FVorlPlayParam Missing;
    Missing.VorlName = TEXT("B9_000_999C.99");
    RequestEntryResources(Missing, LoadWait);
    // A serial of -2 stands for nothing to load, and the check below counts it as done.
    EXPECT_EQ(Missing.ResidentRequestSerial, -2);
    EXPECT_TRUE(IsResidentRequestDone(Missing.ResidentRequestSerial, 15));
}
} // namespace
