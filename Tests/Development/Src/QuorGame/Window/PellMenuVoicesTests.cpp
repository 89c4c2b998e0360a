#include "Development/Src/QuorGame/Window/PellMenuVoices.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Tests/Development/Src/QuorGame/Window/PellMenuResourcesTestKit.h"

namespace
{
using namespace QuorPlanSheet;

class PellMenuVoicesTest : public FPellMenuResourcesTest
{
protected:
    void SetUp() override
    {
        FPellMenuResourcesTest::SetUp();
        ASSERT_TRUE(Device.Init(false));
        Resources = std::make_unique<FPellMenuResources>();
        Voices = std::make_unique<FPellMenuVoices>(*Resources);
        Sheets.SetRows(unit_battle_pc, 8, 4);
        Sheets.SetRows(unit_characters, 112, 4);
    }
    void TearDown() override
    {
        Voices.reset();
        Resources.reset();
        Device.Teardown();
        FPellMenuResourcesTest::TearDown();
    }

    // unit_battle_pc row Pc is character Pc with voice set Set.
    void Voiced(int32 Pc, uint8 VoiceSet)
    {
        Sheets.Poke<int16>(unit_battle_pc, Pc, 0, int16(Pc));
        Sheets.Poke<uint8>(unit_characters, Pc, 66, VoiceSet);
    }

    // The nine tables: set 7 talks "VO_TALK" (alternative "VO_TALK_ALT" once
    // work 40 reaches 3) and grows with "VO_GROW"; set 3 only leads.
    void VoiceTables()
    {
        const FString P = PELL_VOICE_PACKAGE;
        Table(P, TEXT("menu_voice_ptalk"), {{"a", "7", "VOICE_PKG", "VO_TALK", "VO_TALK_ALT", "40", "3"}});
        Table(P, TEXT("menu_voice_leader"),
              {{"b", "3", "VOICE_PKG", "VO_LEAD"}, {"c", "7", "VOICE_PKG", ""}});
        Table(P, TEXT("menu_voice_growth"), {{"d", "7", "VOICE_PKG", "VO_GROW"}});
        for (const char* Name : {"VO_TALK", "VO_TALK_ALT", "VO_LEAD", "VO_GROW"})
            Cue(TEXT("VOICE_PKG"), FString::FromUtf8(Name));
        FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
        Voices->ReadVoiceTables();
    }

    void Field(bool bVoiceOn, int32 Work = 0)
    {
        FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
        Links.HasField = [] { return true; };
        Links.IsVoiceOn = [bVoiceOn] { return bVoiceOn; };
        Links.GetWorkById = [this](int32 Id) { return Id == 40 ? WorkValue : 0; };
        WorkValue = Work;
    }

    std::string CueOf(int32 Kind) const
    {
        const UAudioComponent* Slot = Voices->GetVoiceSlot(Kind);
        return Slot && Slot->SoundCue ? Slot->SoundCue->GetName().ToUtf8() : "none";
    }

    FAudioDevice Device;
    std::unique_ptr<FPellMenuResources> Resources;
    std::unique_ptr<FPellMenuVoices> Voices;
    int32 WorkValue = 0;
};

TEST_F(PellMenuVoicesTest, TheTablesGiveOneRecordPerVoiceSetInTheOrderFirstMet)
{
    VoiceTables();
    const TArray<FPellVoiceRecord>& Records = Voices->GetRecords();
    ASSERT_EQ(Records.size(), 2u);
    EXPECT_EQ(Records[0].VoiceSetId, 7);
    EXPECT_EQ(Records[1].VoiceSetId, 3);
    EXPECT_EQ(Records[0].TalkCue.ToUtf8(), "VO_TALK");
    EXPECT_EQ(Records[0].TalkAlternativeCue.ToUtf8(), "VO_TALK_ALT");
    EXPECT_EQ(Records[0].TalkWorkId, 40);
    EXPECT_EQ(Records[0].TalkThreshold, 3);
    EXPECT_EQ(Records[0].Cues[size_t(EPellVoiceKind::Growth)].ToUtf8(), "VO_GROW");
    EXPECT_EQ(Records[1].TalkWorkId, -1);
    EXPECT_EQ(Records[1].TalkThreshold, -1);
    EXPECT_EQ(Records[1].Cues[size_t(EPellVoiceKind::Leader)].ToUtf8(), "VO_LEAD");
}

TEST_F(PellMenuVoicesTest, AVoicePlaysOnceInItsSlotWithTheVoiceFlags)
{
    VoiceTables();
    Voiced(1, 7);
    ASSERT_EQ(Voices->PlayVoice(0, 1), 1);
    UAudioComponent* Slot = Voices->GetVoiceSlot(0);
    ASSERT_NE(Slot, nullptr);
    EXPECT_EQ(CueOf(0), "VO_TALK");
    EXPECT_EQ(Slot->AudioFlags &
                  (AC_AutoDestroy | AC_AllowSpatialization | AC_PausedWithGame | AC_AlwaysPlay),
              AC_AlwaysPlay);

    EXPECT_EQ(Voices->PlayVoice(0, 1), 0); // still playing
    EXPECT_EQ(Voices->GetVoiceSlot(0), Slot);
    EXPECT_EQ(Voices->PlayVoice(5, 1), 1); // another kind's slot

    Slot->AudioFlags |= AC_Finished;
    Voices->UpdateSlots();
    EXPECT_EQ(Voices->GetVoiceSlot(0), nullptr);
    EXPECT_TRUE(Slot->IsPendingKill());
    EXPECT_EQ(Voices->PlayVoice(0, 1), 1);
}

TEST_F(PellMenuVoicesTest, VoicesThatCannotPlayAnswerZero)
{
    VoiceTables();
    Voiced(1, 7);
    Voiced(2, 9);                                 // no record
    Voiced(3, 3);                                 // leads only
    Sheets.Poke<int16>(unit_battle_pc, 0, 0, 50); // no character row
    struct FCase
    {
        int32 Kind;
        int32 Row;
        const char* Why;
    };
    const FCase Cases[] = {
        {-1, 1, "kind below 0"},      {9, 1, "kind past 8"},      {0, -1, "negative row"},
        {0, 4, "row past the sheet"}, {0, 0, "no character"},     {0, 2, "no voice record"},
        {0, 3, "no talk cue"},        {1, 1, "empty leader cue"}, {6, 1, "no chance cue"},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Voices->PlayVoice(C.Kind, C.Row), 0) << C.Why;
        EXPECT_EQ(Voices->GetVoiceSlot(C.Kind), nullptr) << C.Why;
    }
    // A cue whose package is missing.
    Table(PELL_VOICE_PACKAGE, TEXT("menu_voice_uinfo"), {{"e", "7", "NO_SUCH_PACKAGE", "VO_INFO"}});
    {
        FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
        Voices->ReadVoiceTables();
        EXPECT_EQ(Voices->PlayVoice(2, 1), 0);
        EXPECT_TRUE(Quiet.Contains("NO_SUCH_PACKAGE"));
    }
}

TEST_F(PellMenuVoicesTest, TheFieldsVoiceConditionSilencesEveryRowButTheFirst)
{
    VoiceTables();
    Voiced(0, 7);
    Voiced(1, 7);
    Field(false);
    EXPECT_EQ(Voices->PlayVoice(0, 1), 0);
    EXPECT_EQ(Voices->PlayVoice(0, 0), 1);
}

TEST_F(PellMenuVoicesTest, PartyTalkTakesTheAlternativeCueOnceTheWorkReachesTheThreshold)
{
    VoiceTables();
    Voiced(1, 7);
    for (const auto& [Work, Expected] :
         {std::pair{2, "VO_TALK"}, std::pair{3, "VO_TALK_ALT"}, std::pair{9, "VO_TALK_ALT"}})
    {
        Field(true, Work);
        ASSERT_EQ(Voices->PlayVoice(0, 1), 1) << Work;
        EXPECT_EQ(CueOf(0), Expected) << Work;
        Voices->GetVoiceSlot(0)->AudioFlags |= AC_Finished;
        Voices->UpdateSlots();
    }
}

TEST_F(PellMenuVoicesTest, UnitVoicesGoThroughTheUnitsBattleCharacter)
{
    VoiceTables();
    Voiced(3, 3);
    Sheets.SetRows(t_unit_param, 12, 2);
    Sheets.Poke<int16>(t_unit_param, 1, 6, 3);
    EXPECT_EQ(Voices->PlayUnitVoice(1, 1), 1);
    EXPECT_EQ(CueOf(1), "VO_LEAD");
    EXPECT_EQ(Voices->PlayUnitVoice(1, 2), 0);
    EXPECT_EQ(Voices->PlayUnitVoice(1, -1), 0);
}

TEST_F(PellMenuVoicesTest, PartyPreloadsKeepTheMembersLaterCuesAndLoadTheirFaces)
{
    VoiceTables();
    Voiced(1, 7);
    Voiced(2, 3);
    Voiced(3, 7);
    Sheets.SetRows(t_unit_param, 12, 4);
    auto Unit = [this](int32 Row, uint8 On, uint8 InParty, int16 Pc, int8 Value)
    {
        Sheets.Poke<uint8>(t_unit_param, Row, 0, On);
        Sheets.Poke<uint8>(t_unit_param, Row, 1, InParty);
        Sheets.Poke<int16>(t_unit_param, Row, 6, Pc);
        Sheets.Poke<int8>(t_unit_param, Row, 8, Value);
    };
    Unit(0, 1, 1, 1, 0);  // set 7
    Unit(1, 1, 1, 2, 0);  // set 3
    Unit(2, 1, 0, 3, 0);  // not in the party
    Unit(3, 1, 1, 3, -1); // negative value
    // One union of units 1 and 3: their faces (battle characters 2 and 3) load.
    Sheets.SetRows(t_union_param, 24, 2);
    Sheets.Poke<uint8>(t_union_param, 0, 0, 1);
    for (int32 M = 0; M < 5; ++M)
        Sheets.Poke<int16>(t_union_param, 0, 14 + 2 * M, int16(M == 0 ? 1 : M == 1 ? 3 : -1));

    {
        FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
        Voices->PreloadPartyVoices();
    }
    const TArray<FPellPreloadedVoices>& Preloaded = Voices->GetPreloadedVoices();
    ASSERT_EQ(Preloaded.size(), 2u);
    EXPECT_EQ(Preloaded[0].VoiceSetId, 7);
    ASSERT_NE(Preloaded[0].Cues[0], nullptr);
    EXPECT_EQ(Preloaded[0].Cues[0]->GetName().ToUtf8(), "VO_GROW");
    EXPECT_EQ(Preloaded[1].VoiceSetId, 3);
    EXPECT_EQ(Preloaded[1].Cues[0], nullptr);
    EXPECT_EQ(Resources->GetFaceCacheSize(), 4); // rows 2 and 3 were asked for

    // The growth voice plays the kept cue even after its table row changed.
    FindObject<UPellMenuData>(FindObject<UPackage>(nullptr, PELL_VOICE_PACKAGE), TEXT("menu_voice_growth"))
        ->SetCell(0, 2, TEXT("NO_SUCH_PACKAGE"));
    {
        FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
        Voices->ReadVoiceTables();
    }
    EXPECT_EQ(Voices->PlayVoice(5, 1), 1);
    EXPECT_EQ(CueOf(5), "VO_GROW");
}

TEST_F(PellMenuVoicesTest, MonsterFacePreloadsReadTheEnemyUnionsMembers)
{
    Sheets.SetRows(t_union_battle, 24, 3);
    Sheets.SetRows(t_unit_battle, 16, 3);
    Sheets.SetRows(unit_battle_monster, 4, 8);
    auto Union = [this](int32 Row, uint8 InUse, uint8 Kind, int16 Member)
    {
        Sheets.Poke<uint8>(t_union_battle, Row, 1, InUse);
        Sheets.Poke<uint8>(t_union_battle, Row, 2, Kind);
        for (int32 M = 0; M < 5; ++M)
            Sheets.Poke<int16>(t_union_battle, Row, 14 + 2 * M, int16(M == 0 ? Member : -1));
    };
    Union(0, 1, 2, 0); // a party union
    Union(1, 1, 4, 1); // an enemy union: monster row 6
    Union(2, 0, 4, 2); // not in use
    Sheets.Poke<int16>(t_unit_battle, 0, 12, 3);
    Sheets.Poke<int16>(t_unit_battle, 1, 12, 6);
    Sheets.Poke<int16>(t_unit_battle, 2, 12, 7);
    FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
    Voices->PreloadMonsterFaces();
    EXPECT_EQ(Resources->GetMonsterFaceCacheSize(), 7);
}

// ---- Location names ----

class PellLocationNameTest : public PellMenuVoicesTest
{
protected:
    void SetUp() override
    {
        PellMenuVoicesTest::SetUp();
        auto Words = [this](int32 Sheet, std::initializer_list<std::pair<const TCHAR*, const char16_t*>> Rows)
        {
            Sheets.SetRows(Sheet, 4, int32(Rows.size()));
            int32 Row = 0;
            for (const auto& [Label, Text] : Rows)
            {
                Sheets.Set->Sheets[Sheet].Labels[size_t(Row)] = FName(Label);
                Sheets.Set->StringTable.push_back(PellMessage_FromString(Text));
                Sheets.Poke<int32>(Sheet, Row++, 0, int32(Sheets.Set->StringTable.size()) - 1);
            }
        };
        Words(word_map, {{TEXT("GOTO_WORLD_001"), u"World Map"},
                         {TEXT("GOTO_CITY_001"), u"Town"},
                         {TEXT("none"), u""},
                         {TEXT("map_old_road"), u"Old Road"}});
        Words(word_menu_misc, {{TEXT("etc_type_divider"), u" / "}});
        Words(word_location, {{TEXT("loc_tess"), u"Tesswood"}, {TEXT("loc_harbour"), u"Harbour"}});
        FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
        Links.HasField = [] { return true; };
        Links.FindLocationWordRow = [](const FString& Key) {
            return Key == TEXT("TSW") ? 0 : Key == TEXT("KEY_A") ? 1 : Key == TEXT("KEY_EMPTY") ? 2 : -1;
        };
        Links.FindMapWordRow = [](const FString& Area) { return Area == TEXT("TSW_0001") ? 3 : -1; };
        Links.GetMapName = [] { return FString(TEXT("TSW_0000_MP0")); };
        Links.GetAreaName = [] { return FString(TEXT("TSW_0001")); };
        Links.GetLocationKey = [] { return FString(TEXT("KEY_A")); };
    }
};

TEST_F(PellLocationNameTest, TheTextFollowsTheWorldAndCityRules)
{
    struct FCase
    {
        const TCHAR* Map;
        const TCHAR* Area;
        const TCHAR* Key;
        const char* Text;
    };
    const FCase Cases[] = {
        {TEXT("WLD_0000_MP0"), TEXT("WLD_WRLD"), TEXT("KEY_A"), "World Map"},
        {TEXT("wld_0000_mp0"), TEXT("TSW_FLD1"), TEXT("KEY_A"), "Tesswood / Town"},
        {TEXT("WLD_0000_MP0"), TEXT("XYZ_FLD1"), TEXT("KEY_A"), "World Map / Town"},
        {TEXT("TSW_0000_MP0"), TEXT("TSW_CITY"), TEXT("KEY_A"), "Harbour / Town"},
        {TEXT("TSW_0000_MP0"), TEXT("TSW_CITY"), TEXT("NOKEY"), "Town"},
        {TEXT("TSW_0000_MP0"), TEXT("TSW_0001"), TEXT("NOKEY"), "Old Road"},
        {TEXT("TSW_0000_MP0"), TEXT("ABC_0002"), TEXT("KEY_A"), "Harbour"},
        {TEXT("TSW_0000_MP0"), TEXT("ABC_0002"), TEXT("NOKEY"), ""},
        {TEXT("TSW_0000_MP0"), TEXT("ABC_0002"), TEXT("KEY_EMPTY"), ""},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(FPellMenuVoices::GetLocationNameString(C.Map, C.Area, C.Key).ToUtf8(), C.Text)
            << FString(C.Area).ToUtf8() << " " << FString(C.Key).ToUtf8();
    // Joined texts stay one message: the first text's closing codes go.
    const FPellCodes Joined =
        FPellMenuVoices::BuildLocationNameText(TEXT("TSW_0000_MP0"), TEXT("TSW_CITY"), TEXT("KEY_A"));
    EXPECT_EQ(Joined, PellMessage_FromString(u"Harbour / Town"));
}

TEST_F(PellLocationNameTest, MissingArgumentsComeFromTheField)
{
    EXPECT_EQ(FPellMenuVoices::GetLocationNameString().ToUtf8(), "Harbour / Old Road");
    EXPECT_EQ(FPellMenuVoices::GetLocationNameString(TEXT("WLD_0000_MP0"), TEXT("WLD_WRLD")).ToUtf8(),
              "World Map");
}

TEST_F(PellLocationNameTest, WithoutAFieldOrWordsTheTextIsEmpty)
{
    PellMenu_GetFieldLinks().HasField = {};
    FPellCodes Empty;
    PellMessage_Close(Empty);
    EXPECT_EQ(FPellMenuVoices::BuildLocationNameText(TEXT("WLD_0000_MP0"), TEXT("WLD_WRLD")), Empty);

    PellMenu_GetFieldLinks().HasField = [] { return true; };
    PlanData_SetSheetSet(nullptr);
    EXPECT_EQ(FPellMenuVoices::BuildLocationNameText(TEXT("WLD_0000_MP0"), TEXT("WLD_WRLD")), Empty);
    PlanData_SetSheetSet(Set);
}
} // namespace
