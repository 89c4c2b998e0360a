// The field menu manager's and message panel's tests: the field HUD panels'
// kit with the menu manager's field menu, a field manager whose map table
// lists one map per location-map case, a message table of the labels the
// tests show, and the manager's link slots put back after each test.
#pragma once

#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

// The map table: a map whose location map needs no item, one with none,
// one that needs map item 5, and one with no location-map column value.
inline constexpr const char* FieldMenuTestMaps = R"(
Table DATA_MAP
Column text MAP_NAME
Column none
Column none
Column none
Column byte SETTING_0
Column byte MAP_FLAG
Column real NAVI_ORIGIN_X
Column real NAVI_ORIGIN_Y
Column int NAVI_EXTENT_X
Column int NAVI_EXTENT_Y
Column text LOCATION_MAP
Column text LOCATION_TEXTURE
Column int VISITED_WORK
Column real COLOR_R
Column real COLOR_G
Column real COLOR_B
Column int COLOR_VALUE
Column byte SETTING_1
Column byte SETTING_2
Column byte SETTING_3
Column int LMAP_ORIGIN
Column int LMAP_EXTENT
Column int MAP_ITEM
Row "HUD_FREE" 0 0 0.0 0.0 0 0 "FLD_LMAP_TST" "tx_lmap" -1 1.0 1.0 1.0 0 0 0 0 0 0 -2
Row "HUD_NONE" 0 0 0.0 0.0 0 0 "FLD_LMAP_TST" "tx_lmap" -1 1.0 1.0 1.0 0 0 0 0 0 0 -1
Row "HUD_ITEM" 0 0 0.0 0.0 0 0 "FLD_LMAP_TST" "tx_lmap" -1 1.0 1.0 1.0 0 0 0 0 0 0 5
Row "HUD_BARE" 0 0 0.0 0.0 0 0 "0" - -1 1.0 1.0 1.0 0 0 0 0 0 0 -2
End
)";

// Fixture base for tests of the field menu. The inherited kit supplies Menu, Windows, Player and
// Sheets. A test sets state on these or on Field, runs frames with Step or Steps, then reads the
// handles that Fields keeps.
class FFieldMenuTest : public FFieldHudPanelTest
{
protected:
    void SetUp() override
    {
        FFieldHudPanelTest::SetUp();
        UDaxMenuField::StaticClass();
        UDaxMenuFieldPanelMessage::StaticClass();
        UDaxMenuFieldPanelActSignal::StaticClass();
        UDaxMenuFieldPanelCollectionChain::StaticClass();
        UDaxMenuFieldPanelCollectionCount::StaticClass();
        UDaxMenuFieldPanelFieldIcons::StaticClass();
        UDaxMenuFieldPanelFieldParam::StaticClass();
        UDaxMenuFieldPanelLocationMap::StaticClass();
        UDaxMenuFieldPanelMapJumpGuide::StaticClass();
        UDaxMenuFieldPanelPlayerStatus::StaticClass();
        UDaxMenuFieldPanelTargetCursor::StaticClass();
        UPellSystemMessageWindow::StaticClass();
        UQuorMessageResource::StaticClass();
        UQuorBinaryResource::StaticClass();
        UQuorField::StaticClass();
        UObject::StaticInitClasses();
        // Whole copies of both link structs, taken before a test can replace a slot, so that
        // TearDown can put everything back by plain assignment.
        SavedFieldLinks = GetFieldLinks();
        SavedPlayerLinks = GetPlayerLinks();
        // A sleep flag left at 1 would keep the tick from making the panels, so each test starts
        // with it at 0.
        GQuorSleepCoreTask = 0;

        // The "unknown" word and a status text for every icon kind.
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Text(u"???")},
                                                  {TEXT("st_1"), Text(u"One")},
                                                  {TEXT("st_2"), Text(u"Two")},
                                                  {TEXT("st_3"), Text(u"Three")},
                                                  {TEXT("st_4"), Text(u"Four")},
                                                  {TEXT("st_5"), Text(u"Five")},
                                                  {TEXT("st_6"), Text(u"Six")},
                                                  {TEXT("st_7"), Text(u"Seven")},
                                                  {TEXT("st_8"), Text(u"Eight")}});
        // The third text of a row is one of the labels given to the sheet above: kind 3 goes with
        // st_3, which reads "Three".
        FieldTable(TEXT("fld_pc_status_msg"), {{TEXT("a"), TEXT("1"), TEXT("st_1")},
                                               {TEXT("b"), TEXT("2"), TEXT("st_2")},
                                               {TEXT("c"), TEXT("3"), TEXT("st_3")},
                                               {TEXT("d"), TEXT("4"), TEXT("st_4")},
                                               {TEXT("e"), TEXT("5"), TEXT("st_5")},
                                               {TEXT("f"), TEXT("6"), TEXT("st_6")},
                                               {TEXT("g"), TEXT("7"), TEXT("st_7")},
                                               {TEXT("h"), TEXT("8"), TEXT("st_8")}});
        FMessageListing Listing;
        Listing.Resource = TEXT("HUD_TEST");
        for (const auto& [Label, String] :
             {std::pair{TEXT("MSG_A"), u"Alpha"}, std::pair{TEXT("MSG_B"), u"Bravo"},
              std::pair{TEXT("MSG_C"), u"Charlie"}})
        {
            // Codes must hold at least the two elements that the next line takes off, which Text
            // provides with its end code even for an empty string.
            FPellCodes Codes = Text(String);
            Codes.resize(Codes.size() - 2); // without the stream end
            Listing.Messages.push_back({FString(Label), Codes});
        }
        // The object is made in the package with the language suffix and gets its finished block
        // before the load below, which asks for it by the bare name.
        auto* Resource = ConstructObject<UQuorMessageResource>(
            CreatePackage(TEXT("HUD_TEST") + Pell_CurrentLanguageSuffix()), FName(TEXT("HUD_TEST")));
        Resource->MessageData = MessageListing_BuildBlock(Listing);
        PellMessageManager::Get().LoadMessageResource(TEXT("HUD_TEST"), TEXT(""));

        // The text has to be stored under this name before Maps.Load asks for the same name
        // further down.
        PutTableText(TEXT("HUD_FIELD_DATA"), FieldMenuTestMaps);
        Field = ConstructObject<UQuorField>();
        // The fixture holds the field by a plain pointer, which does not keep an object alive, so
        // it stays in the root set until TearDown takes it out.
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;
        // A failed load ends SetUp here. The test body is then skipped but TearDown still runs, so
        // Field and SavedField have to be set before this line.
        ASSERT_TRUE(Field->Tables.Maps.Load(TEXT("HUD_FIELD_DATA"), TEXT("DATA_MAP")));
        Field->Tables.Maps.SortByText(1);
        // The default map's row ends in -2, so its location map opens with an empty item store.
        // Tests that need another case change the name themselves.
        Field->CurrentMapName = TEXT("HUD_FREE");

        // The field's start-up enables the HUD's system entries.
        for (int32 Entry = DAXFIELD_ENABLE_FIELD_PARAM; Entry <= DAXFIELD_ENABLE_COLLECTION_COUNT; ++Entry)
            Menu->SetMenuEnable(Entry, 1);
        // Borrowed from the menu manager: the fixture neither roots nor destroys it.
        Fields = Menu->GetMenuField();
        ASSERT_NE(Fields, nullptr);
    }
    void TearDown() override
    {
        // A test that stops at a fatal assertion halfway can leave the flag set, so it is cleared
        // here and not just at the end of the sleep test.
        GQuorSleepCoreTask = 0;
        // This also drops the lambdas a test put into the slots and whatever
        // DaxMenuField_InstallLinks filled in.
        GetFieldLinks() = SavedFieldLinks;
        GetPlayerLinks() = SavedPlayerLinks;
        PellMessageManager::Get().UnloadMessageResource(TEXT("HUD_TEST"));
        // The global is pointed back before the field leaves the root set, so it never names an
        // object that may be collected. The base kit goes last because the steps above still rely
        // on what it set up.
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        FFieldHudPanelTest::TearDown();
    }

    // One game frame: the menu manager's tick (the field menu's rules), then
    // the windows' tick and drawing.
    void Step(float Seconds = FieldHudFrame)
    {
        // With the manager first, a panel made or a request set by the rules is already there for
        // the windows' part of the same frame.
        Menu->Tick(Seconds);
        Frame({}, Seconds);
    }
    // Tests that wait for a panel to come up or go away run 12 or 15 frames, because IsActive is
    // checked after the transition and not on its first frame. A Count of 0 runs nothing.
    void Steps(int32 Count, float Seconds = FieldHudFrame)
    {
        for (int32 I = 0; I < Count; ++I)
            Step(Seconds);
    }

    // Handles are 0 before a panel is made, positive while it exists and -1 after the manager
    // closed it. Callers check the result for null.
    template <class T> T* Find(int32 Handle) const { return Windows->FindWindow<T>(Handle); }
    UDaxMenuFieldPanelMessage* MessagePanel() const
    {
        // The handle is read at the call, so a panel remade after a close is found under its new
        // handle.
        return Find<UDaxMenuFieldPanelMessage>(Fields->MessageHandle);
    }

    // The party's item store: (item id, count) rows of t_party_item.
    void SetPartyItems(const std::vector<std::pair<int32, uint8>>& Items)
    {
        // One row more than there are items, for the end mark: two items take rows 0 and 1 and the
        // mark takes row 2. A row is 8 bytes, with the id at byte 0 and the count at byte 4.
        Sheets.SetRows(QuorPlanSheet::t_party_item, 8, int32(Items.size()) + 1);
        int32 Row = 0;
        for (const auto& [Id, Count] : Items)
        {
            Sheets.Poke<int32>(QuorPlanSheet::t_party_item, Row, 0, Id);
            Sheets.Poke<uint8>(QuorPlanSheet::t_party_item, Row, 4, Count);
            ++Row;
        }
        // Row equals the number of items here, so an empty list still gets its end mark, in row 0.
        Sheets.Poke<int32>(QuorPlanSheet::t_party_item, Row, 0, -1);
    }

    // Rooted from SetUp to TearDown and set as GQuorField for that time. SavedField holds the
    // global's earlier value.
    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    UDaxMenuField* Fields = nullptr;
    FQuorFieldLinks SavedFieldLinks;
    FQuorPlayerLinks SavedPlayerLinks;
};
