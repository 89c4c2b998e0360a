// The employment screen over the game's layout of scenes 20 and 21, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree: three units offered at 100, 200 and 300 with 250
// in hand, the question on the second unit, and the list after employing
// it. The layout's textures are flat colours.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

// The image kit's content helpers.
struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::ImportMenuMaterials;
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};

const TArray<UFont*>* FontSlots()
{
    static TArray<UFont*> Slots;
    return &Slots;
}

class DaxGuildEmployImageTest : public FDaxGuildEmployScreenTest
{
protected:
    void SetUp() override
    {
        (void)UDaxMenuInfoPanelCursor::StaticClass();
        FDaxGuildEmployScreenTest::SetUp();
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        PellFontManager::SetFontSlotSource(nullptr);
        const_cast<TArray<UFont*>*>(FontSlots())->clear();
        FDaxGuildEmployScreenTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GFileManager->SetBaseDir(FString());
        ResetPackageSearchPaths();
        appSetLanguage(SavedLanguage);
    }
    // The built game tree in Japanese, its JA font in every slot; false
    // (with a failure) without the font.
    bool UseGameTree()
    {
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        UFont* Font = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
        if (!Font)
        {
            ADD_FAILURE() << "the game tree's JA font (FontContent)";
            return false;
        }
        Font->InitTextures();
        *const_cast<TArray<UFont*>*>(FontSlots()) = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&FontSlots);
        return true;
    }
    // Strings of the sheet set, one per text; each text ended.
    int32 AddText(std::u16string_view Text)
    {
        TArray<uint8>& Codes = Sheets->Set->StringTable.emplace_back();
        for (char16_t C : Text)
            PellMessage_WriteCode(Codes, uint16(C));
        PellMessage_WriteCode(Codes, PELLCODE_MessageEnd);
        PellMessage_WriteCode(Codes, PELLCODE_StreamEnd);
        return int32(Sheets->Set->StringTable.size()) - 1;
    }
    // A labelled message or word sheet of the given rows.
    template <class TRow>
    void Labelled(int32 Sheet, const std::vector<std::pair<const TCHAR*, std::u16string_view>>& Rows)
    {
        Sheets->Rows<TRow>(Sheet, int32(Rows.size()));
        for (size_t R = 0; R < Rows.size(); ++R)
        {
            Sheets->Poke<int32>(Sheet, int32(R), 0, AddText(Rows[R].second));
            Sheets->Set->Sheets[size_t(Sheet)].Labels[R] = FName(Rows[R].first);
        }
    }
    // Unit C's name through its battle character, character and word rows.
    void Names(const std::vector<std::u16string_view>& Texts)
    {
        const int32 N = int32(Texts.size());
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, N);
        Sheets->Rows<FQuorPlanDataword_characterSt>(PLANDTID_word_character, N);
        for (int32 C = 0; C < N; ++C)
        {
            Sheets->Poke<int16>(PLANDTID_unit_battle_pc, C, 0, int16(C));
            Sheets->Poke<int16>(PLANDTID_unit_characters, C, 0, int16(C));
            Sheets->Poke<int32>(PLANDTID_word_character, C, 0, AddText(Texts[size_t(C)]));
        }
    }
    // The panels, then any dialog, as the window manager draws them.
    TArray<UPellWindow*> Shown()
    {
        TArray<UPellWindow*> Out;
        for (int32 Slot : {DAXGUILDEMPLOY_PANEL_UNIT_LIST, DAXGUILDEMPLOY_PANEL_UNIT_COUNT, DAXGUILDEMPLOY_PANEL_MONEY,
                           DAXGUILDEMPLOY_PANEL_TITLE, DAXGUILDEMPLOY_PANEL_KEY_SIGNAL})
            Out.push_back(Ctrl()->FindPanelWindow(Slot));
        Out.push_back(Dialog());
        return Out;
    }

    // One frame drawn and dropped, so the glyphs the texts need are made.
    void DrawUnseen(const TArray<UPellWindow*>& Shown)
    {
        FBackBufferTarget Target(GShotWidth, GShotHeight);
        FCanvas Canvas(&Target);
        for (UPellWindow* Window : Shown)
            if (Window)
                Window->Draw(&Canvas);
        Canvas.Flush();
        FlushRenderingCommands();
        Tick();
    }

    FString SavedLanguage;
    FDaxMenuInfoLinks SavedInfoLinks;
    TArray<FVector2D> CursorPoints; // the shared cursor's requests
};

TEST_F(DaxGuildEmployImageTest, TheListTheQuestionAndTheListAfterEmploying)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseGameTree())
        return;
    FImageKit::ImportMenuMaterials();
    ASSERT_FALSE(HasFatalFailure());
    FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FImageKit::FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"),
                                    FColor(60, 40, 90, 230));
    FImageKit::FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"),
                                    FColor(30, 50, 100, 230));
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0060_00"), "MENU_0060_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    FImageKit::LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    Menus->PrepareResident();
    // The labels the panels and the scenes' own texts read, as the content has them.
    Labelled<FQuorPlanDataword_menu_commandSt>(PLANDTID_word_menu_command,
                                               {{TEXT("guilds_employ"), u"雇用"},
                                                {TEXT("ks_check_unit_status"), u"ステータス確認"},
                                                {TEXT("ks_key_unit_status"), u"Ｙ"},
                                                {TEXT("confirm_yes"), u"はい"},
                                                {TEXT("confirm_no"), u"いいえ"}});
    Labelled<FQuorPlanDataword_menu_captionSt>(PLANDTID_word_menu_caption, {{TEXT("unit_count_caption"), u"人数"}});
    Labelled<FQuorPlanDataword_menu_miscSt>(PLANDTID_word_menu_misc,
                                            {{TEXT("unknown"), u"？？？"},
                                             {TEXT("guild_employ_free"), u"－－－－"},
                                             {TEXT("guild_employ_empty"), u"雇用できるユニットがいません"},
                                             {TEXT("guild_count_slash"), u"／"},
                                             {TEXT("guild_count_unit"), u"人"}});
    Labelled<FQuorPlanDatamsg_system_dialogSt>(PLANDTID_msg_system_dialog,
                                               {{TEXT("guilds_employ"), u"このユニットを雇用しますか？"}});
    Names({u"アレン", u"ベルタ", u"カイル"});

    Enter();
    ASSERT_FALSE(HasFatalFailure());
    Tick(30);
    DrawUnseen(Shown());
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), Shown(),
                            "GuildEmployList.png");

    // The shared cursor points at the cursor row: the list at (60, 120), the
    // list widget at (30, 20) in it, the cursor anchor at (-12, 28) in a row.
    ASSERT_FALSE(CursorPoints.empty());
    EXPECT_FLOAT_EQ(CursorPoints.back().X, 78.0f);
    EXPECT_FLOAT_EQ(CursorPoints.back().Y, 168.0f);

    Repeat(DAXGUILDKEY_DOWN);
    Press(DAXGUILDKEY_DECIDE);
    ASSERT_NE(Dialog(), nullptr);
    for (int32 I = 0; I < 60 && Dialog()->GetState() != PELLWINDOW_OPEN; ++I)
        Tick();
    Tick(10);
    CursorPoints.clear();
    DrawUnseen(Shown());
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), Shown(),
                            "GuildEmployQuestion.png");
    EXPECT_TRUE(CursorPoints.empty()) << "no shared cursor while the question is up";
    EXPECT_EQ(Money(), 250) << "nothing paid while the question is up";

    // Yes: the money panel shows the 50 left on the next frame, the count
    // panel the new leader, the list the two units still offered.
    Sheets->Param(1).km_is_party_leader = 1;
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(Ctrl()->JoinedMessage, 0);
    Dismiss(Ctrl()->JoinedMessage);
    ASSERT_FALSE(HasFatalFailure());
    Tick(10);
    DrawUnseen(Shown());
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), Shown(),
                            "GuildEmployJoined.png");
    EXPECT_EQ(Money(), 50);
}
} // namespace
