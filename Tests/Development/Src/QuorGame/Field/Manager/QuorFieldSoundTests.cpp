// The timeline and sound registries and the location's music and ambient cues.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Engine/SoundCue.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <functional>
#include <string>

namespace
{
class FieldSoundTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        USoundCue::StaticClass();
        FFieldTest::SetUp();
    }
    // The cue is made in memory in a package of the given name, so registering by package and name
    // finds it with no file behind it.
    USoundCue* Cue(const TCHAR* Package, const TCHAR* Name)
    {
        return ConstructObject<USoundCue>(CreatePackage(Package), FName(Name));
    }
    // DATA_LOCA with music (21) and ambient (22) columns, the row of Label selected.
    void SelectLocation(const char16_t* Label)
    {
        std::string Columns = "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\n";
        // Columns are addressed by number, so 18 fillers are needed to bring the two cue columns
        // to their places.
        for (int32 C = 3; C <= 20; ++C)
            Columns += "Column none\n";
        Columns += "Column text MUSIC\nColumn text AMBIENT\n";
        PutTableText(FIELD_DATA_PACKAGE, Columns + "Row 0 \"LOUD\" \"BGM_A\" \"AMB_A\"\n"
                                                   "Row 1 \"MISSING\" \"BGM_NONE\" -\n"
                                                   "Row 2 \"QUIET\" - -\nEnd\n");
        ASSERT_TRUE(Field->Tables.Locations.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
        // The result is not asserted, because the NOWHERE case relies on a label that has no row.
        Field->Tables.Locations.SelectLocation(Label);
    }
};

TEST_F(FieldSoundTest, RegistryReusesFreeSlotsAndKeepsPermanentEntries)
{
    Cue(TEXT("SE_TEST_00"), TEXT("A"));
    Cue(TEXT("SE_TEST_00"), TEXT("B"));
    Cue(TEXT("SE_TEST_00"), TEXT("C"));
    // The third argument makes the entry permanent: A passes true and outlives ClearSounds, B
    // passes false and does not.
    const int32 A = Field->FindOrRegisterSound(TEXT("SE_TEST_00"), TEXT("A"), true, false);
    const int32 B = Field->FindOrRegisterSound(TEXT("SE_TEST_00"), TEXT("B"), false, false);
    EXPECT_EQ(A, 0);
    EXPECT_EQ(B, 1);
    // Registered twice by name: the first entry.
    EXPECT_EQ(Field->FindOrRegisterSound(TEXT("SE_TEST_00"), TEXT("A"), false, false), A);
    EXPECT_EQ(Field->FindSoundSlot(TEXT("a")), A);

    // The clear frees the transient entry only; its slot is taken again.
    Field->ClearSounds();
    EXPECT_EQ(Field->FindSoundSlot(TEXT("A")), A);
    EXPECT_EQ(Field->FindSoundSlot(TEXT("B")), -1);
    // Clearing leaves a hole instead of moving entries up, so the index 0 that a caller holds for
    // A stays valid. C then fills the hole at 1, and the list does not grow past 2.
    EXPECT_EQ(Field->FindOrRegisterSound(TEXT("SE_TEST_00"), TEXT("C"), false, false), 1);
    EXPECT_EQ(Field->Sounds.Entries.size(), 2u);

    // Missing assets register nothing; free and out-of-range slots play nothing.
    EXPECT_EQ(Field->RegisterSoundByName(TEXT("SE_TEST_00"), TEXT("NOPE"), 1, false), -1);
    // Slot 5 lies beyond the two entries, and -1 is what a failed registration hands on, so
    // playing has to accept both and answer -1.
    EXPECT_EQ(Field->PlaySoundAtLocation(5, FVector(), 0.0f, true), -1);
    EXPECT_EQ(Field->PlaySoundAtLocation(-1, FVector(), 0.0f, true), -1);
}

TEST_F(FieldSoundTest, RegisteringANameTwiceFindsTheFirstEntry)
{
    Cue(TEXT("SE_TEST_00"), TEXT("A"));
    Cue(TEXT("SE_TEST_00"), TEXT("B"));
    // The field tests link no timeline class: any object stands in for one.
    for (const TCHAR* Name : {TEXT("A"), TEXT("B")})
        ConstructObject<UQuorBinaryResource>(CreatePackage(TEXT("VORL_TEST")), FName(Name));
    struct FCase
    {
        const char* What;
        std::function<int32(const TCHAR*, int32)> Register; // name, play count
        const FQuorAssetRegistry& Registry;
    };
    const FCase Cases[] = {
        {"sounds",
         [this](const TCHAR* N, int32 Count)
         { return Field->RegisterSoundByName(TEXT("SE_TEST_00"), N, Count, false); },
         Field->Sounds},
        {"timelines",
         [this](const TCHAR* N, int32 Count)
         { return Field->RegisterTimelineByName(TEXT("VORL_TEST"), N, Count, false); },
         Field->Timelines},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const int32 A = C.Register(TEXT("A"), 1);
        EXPECT_EQ(A, 0);
        // A repeated name gives back the old slot and ignores the new arguments: the entry made
        // with a play count of 1 keeps it although -1 is passed here.
        EXPECT_EQ(C.Register(TEXT("A"), -1), A);
        EXPECT_EQ(C.Register(TEXT("a"), -1), A) << "names compare without case";
        EXPECT_EQ(C.Register(TEXT("B"), -1), 1);
        EXPECT_EQ(C.Registry.Entries.size(), 2u);
        EXPECT_EQ(C.Registry.Entries[size_t(A)].PlayCount, 1) << "the first entry as it was made";
        EXPECT_EQ(C.Register(TEXT("NOPE"), 1), -1);
    }
}

TEST_F(FieldSoundTest, LocalisedEntriesAreReregistered)
{
    Cue(TEXT("SE_TEST_00"), TEXT("VOICE"));
    Cue(TEXT("SE_TEST_00"), TEXT("STEP"));
    const int32 Voice = Field->RegisterSoundByName(TEXT("SE_TEST_00"), TEXT("VOICE"), -1, true);
    Field->RegisterSoundByName(TEXT("SE_TEST_00"), TEXT("STEP"), -1, false);
    // The reload frees the entry registered as localised and leaves the other alone. Slot 0 is
    // then empty, STEP keeps its index 1, and registering VOICE again lands in slot 0.
    Field->ReloadLocalisedSounds(); // no OBJECT_SE table: the localised entry is gone
    EXPECT_EQ(Field->FindSoundSlot(TEXT("VOICE")), -1);
    EXPECT_EQ(Field->FindSoundSlot(TEXT("STEP")), 1);
    EXPECT_EQ(Field->RegisterSoundByName(TEXT("SE_TEST_00"), TEXT("VOICE"), -1, true), Voice);
}

TEST_F(FieldSoundTest, ObjectListRegistersEachRowOnce)
{
    Cue(TEXT("SE_TEST_00"), TEXT("DOOR"));
    PutTableText(FIELD_DATA_PACKAGE,
                 "Table OBJECT_SE\nColumn text PACKAGE\nColumn text NAME\nColumn int LOC\n"
                 "Row \"SE_TEST_00\" \"DOOR\" 0\nRow \"SE_TEST_00\" \"DOOR\" 0\n"
                 "Row \"SE_TEST_00\" \"GONE\" 0\nEnd\n");
    // The list may be loaded more than once, and a row may be repeated: both find the entry that
    // DOOR already has. GONE has no cue and registers nothing, so one entry is left from three
    // rows read twice.
    Field->LoadObjectSounds();
    Field->LoadObjectSounds();
    EXPECT_EQ(Field->FindSoundSlot(TEXT("DOOR")), 0);
    EXPECT_EQ(Field->Sounds.Entries.size(), 1u);
}

TEST_F(FieldSoundTest, LocationMusicAndAmbientComeFromTheLocationRow)
{
    Cue(TEXT("MUSIC_MAP_00"), TEXT("BGM_A"));
    Cue(TEXT("SE_BG_TST_00"), TEXT("AMB_A"));
    // The ambient cue's package name contains the area code, here SE_BG_TST_00, so the area has to
    // be set before the music starts. The music package, MUSIC_MAP_00, does not depend on it.
    Field->AreaCode = TEXT("TST");
    // The cases run on one manager, so MISSING after LOUD shows that the old cue is cleared, and
    // the closing LOUD that a miss does not last.
    struct FCase
    {
        const char16_t* Location;
        const char* Music;
        const char* Ambient;
    } Cases[] = {
        {u"LOUD", "BGM_A", "AMB_A"}, {u"MISSING", "None", "None"}, // the cue does not load: no music
        {u"QUIET", "None", "None"},  {u"NOWHERE", "None", "None"}, // no row
        {u"LOUD", "BGM_A", "AMB_A"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Location).ToUtf8());
        SelectLocation(C.Location);
        Field->StartLocationMusic();
        EXPECT_EQ(U8(Field->MusicName), C.Music);
        EXPECT_EQ(Field->MusicCue != nullptr, std::string(C.Music) != "None");
        EXPECT_EQ(U8(Field->AmbientName), C.Ambient);
        EXPECT_EQ(Field->AmbientCue != nullptr, std::string(C.Ambient) != "None");
    }
}

TEST_F(FieldSoundTest, OverrideMusicIsTakenOnceAndSetsTheFlag)
{
    Cue(TEXT("MUSIC_MAP_00"), TEXT("BGM_A"));
    Cue(TEXT("MUSIC_MAP_00"), TEXT("BGM_BOSS"));
    SelectLocation(u"LOUD");
    // The override goes ahead of the row's BGM_A and is reset to None once used, so the second
    // start falls back to the row.
    Field->OverrideMusicName = TEXT("BGM_BOSS");
    Field->StartLocationMusic();
    EXPECT_EQ(U8(Field->MusicName), "BGM_BOSS");
    EXPECT_EQ(Field->MusicOverrideFlag, 1);
    EXPECT_EQ(U8(Field->OverrideMusicName), "None");
    Field->StartLocationMusic();
    EXPECT_EQ(U8(Field->MusicName), "BGM_A");
}
} // namespace
