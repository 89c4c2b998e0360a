// The shared talk window at a priced choice, over the game's talk layout,
// drawn headless by the OpenGL backend at half the layout's size with the JA
// font of the built game tree: the text, the speaker's name, the choices, the
// price list and the money beside it. The scenes' textures are flat colours.
#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using namespace QuorPlanSheet;

// Half of 1280 x 720. The back buffer in Frames and the image context share this size.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
// The step of each Tick in Frames, so the test's 120 frames stand for 4 seconds.
constexpr float Dt = 1.0f / 30.0f;

// SetUp registers the classes and starts the managers, MakeTalk fills in textures, message, words
// and price, and Frames then runs the windows. The talk has to start after MakeTalk, since it
// looks up its text and price by label.
class PellTalkWindowImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UMaterial, UPellTalkWindow, UPellTalkCharaNameWindow,
                   UPellTalkCharaFaceWindow, UPellTalkSelectWindow, UPellTalkSupportItemList,
                   UPellTalkSupportMoneyWindow, UPellCursor2D, UQuorMessageResource>();
        StartManagers();
        // GIsGame is a global shared with other tests, so its old value is kept here and put back
        // in TearDown.
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void TearDown() override
    {
        GIsGame = SavedIsGame;
        FPellBattleImageTest::TearDown();
    }

    // The materials of a content menu package over flat textures of every
    // texture they name.
    static void ImportFlatMaterials(const char* Package, FColor C)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/" + Package + ".t3d", std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        const std::string Text = Read.str();
        // Captures the name between the quotes: Texture2D'abc' gives abc. A name with a dot or
        // another character outside the class does not match and gets no texture here.
        const std::regex Reference("Texture2D'([A-Za-z0-9_]+)'");
        const FString Name = FString::FromUtf8(Package);
        // The textures are made before the import, so the names exist when the materials that
        // refer to them are read. A name found twice is just filled again with the same colour.
        for (std::sregex_iterator It(Text.begin(), Text.end(), Reference), End; It != End; ++It)
            FillNamed(*Name, *FString::FromUtf8((*It)[1].str()), C);
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), CreatePackage(Name), Objects, Error)) << Error.ToUtf8();
        // A second pass, so PostLoad runs when all objects of the text have been imported.
        for (UObject* Object : Objects)
            Object->PostLoad();
    }

    // A fatal assertion leaves just the helper it stands in, so HasFatalFailure is asked after the
    // importing steps to stop here as well.
    void MakeTalk()
    {
        UseGameTree();
        ImportMenuMaterials();
        ASSERT_FALSE(HasFatalFailure());
        ImportFlatMaterials("MENU_9000_00_INTER", FColor(250, 220, 120, 255));
        ASSERT_FALSE(HasFatalFailure());
        // Filled after the package's common colour, so that the two plates end up with colours of
        // their own and can be told apart in the picture.
        FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(40, 60, 110, 230));
        FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(60, 40, 30, 230));
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_none"), FColor(120, 120, 120, 255));
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0060_00"), "MENU_0060_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        LoadBenchDigits();
        ASSERT_FALSE(HasFatalFailure());
        Menu->PrepareResident();
        if (!UseGameFont())
            return;

        FMessageListing Listing;
        Listing.Resource = TEXT("TALK_IMAGE");
        TArray<uint8> Codes;
        FString Why;
        // The first number of an item is the value it answers with: 0 pays, 1 declines. The
        // choice's label PRICE_GATE must equal the label given to the event_price row below, or
        // the list would find no such price.
        ASSERT_TRUE(MessageListing_ReadText(u"<speaker \"npc\">ここを通るには おかねが いる。<br>はらうかね？"
                                            u"<choice \"PRICE_GATE\"><item 0 2>はらう<itemend><item 1 1>やめる<itemend>"
                                            u"<choiceend 1>",
                                            Codes, Why))
            << Why.ToUtf8();
        Listing.Messages.push_back({TEXT("GATE"), Codes});
        // The package carries the language suffix while LoadMessageResource below is given the
        // bare name. The data block is assigned before that load.
        auto* Resource = ConstructObject<UQuorMessageResource>(CreatePackage(TEXT("TALK_IMAGE_JA")),
                                                               FName(TEXT("TALK_IMAGE")));
        Resource->MessageData = MessageListing_BuildBlock(Listing);
        PellMessageManager::Get().LoadMessageResource(TEXT("TALK_IMAGE"), TEXT(""));
        // Ignores the id it is given, so any speaker is shown under this one name. The source
        // outlives the fixture unless cleared, which the test does as its last step.
        PellMessage_SetActorNameSource([](const FString&) { return FCodes().Text(u"ばんにん").Close(); });

        // The price: 300 money, two herbs and three fangs.
        Words(word_item_dougu, {u"やくそう"});
        Words(word_item_material, {u"獣の牙"});
        Words(word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"おかね").End()}, {TEXT("rew_money")});
        // SetRows takes the sheet, the bytes of a row and the number of rows; Poke then writes at
        // a row and byte offset.
        Sheets.SetRows(item_dougu, 24, 1);
        Sheets.SetRows(item_material, 24, 1);
        Sheets.SetRows(t_party_common, 16, 1);
        // The money held, 1250, is more than the price of 300.
        Sheets.Poke<int32>(t_party_common, 0, 0, 1250);
        Sheets.SetRows(event_price, 36, 1);
        Set->Sheets[size_t(event_price)].Labels[0] = FName(TEXT("PRICE_GATE"));
        Sheets.Poke<int32>(event_price, 0, 0, 300);
        // An item id has its sheet in the upper 16 bits and its row in the lower. A price row is
        // 36 bytes: the money at 0, then four slots of 8 bytes from offset 4, each with an id and,
        // 4 bytes on, the count needed.
        Sheets.Poke<int32>(event_price, 0, 4, (item_dougu << 16) | 0);
        Sheets.Poke<uint8>(event_price, 0, 8, 2);
        Sheets.Poke<int32>(event_price, 0, 12, (item_material << 16) | 0);
        Sheets.Poke<uint8>(event_price, 0, 16, 3);
        // The last two slots, at 20 and 28, are marked empty with -1, which leaves the three rows
        // the test expects: money, herbs and fangs.
        for (int32 Slot : {20, 28})
            Sheets.Poke<int32>(event_price, 0, Slot, -1);
    }
    void Frames(int32 Count)
    {
        // One target serves all frames, while each frame gets its own canvas. Windows tick before
        // they draw, and the manager's list may hold null entries, which are skipped.
        FBackBufferTarget Target(GShotWidth, GShotHeight);
        for (int32 I = 0; I < Count; ++I)
        {
            Windows->Tick(Dt);
            FCanvas Canvas(&Target);
            for (UPellWindow* Window : Windows->Windows)
                if (Window)
                    Window->Draw(&Canvas);
            Canvas.Flush();
        }
    }

    bool SavedIsGame = false;
    // A member, so it lives as long as the fixture and covers the drawing in the test.
    FSourceShaderDirectory Shaders;
};

TEST_F(PellTalkWindowImageTest, APricedChoiceShowsTheChoicesThePriceAndTheMoney)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeTalk();
    ASSERT_FALSE(HasFatalFailure());
    // The -1 stands where a battle talk would give its row, so the text is looked up by resource
    // and label.
    ASSERT_EQ(Windows->Talk(TEXT("TALK_IMAGE"), TEXT("GATE"), -1), 1);
    auto* Talk = Cast<UPellTalkWindow>(Windows->GetTalkWindow());
    ASSERT_NE(Talk, nullptr);
    Frames(120);
    ASSERT_TRUE(Talk->HasTalkFlag(PELLTALK_CHOICE_OPEN)) << "the text reached its choice";
    auto* Prices = Windows->FindWindow<UPellTalkSupportItemList>(Talk->SupportListId);
    ASSERT_NE(Prices, nullptr);
    ASSERT_EQ(Prices->Rows.size(), 3u);
    ASSERT_EQ(Prices->GetState(), PELLWINDOW_OPEN);
    // The talk window holds the ids of the name, choice and price windows, but the money window's
    // id is kept by the price list, so that one is reached through Prices.
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f),
                            {Talk, Windows->FindWindow(Talk->NameWindowId), Windows->FindWindow(Talk->SelectWindowId),
                             Prices, Windows->FindWindow(Prices->MoneyWindowId)},
                            "TalkPricedChoice.png");
    PellMessage_SetActorNameSource({});
}
} // namespace
