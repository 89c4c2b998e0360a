// The tests of the party menu's quest screen: the party kit with the party
// scenes of the content, a "quest_log" table and a log resource made by the
// test, the titles and captions it names, the tab icons as small textures,
// held keys, and the shared cursor's requests recorded.
#pragma once

#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelLog.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelTitle.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace QuestKit
{
inline constexpr uint8 PREV_TAB = 30, NEXT_TAB = 31, MODIFIER = 34, PAGE_UP = 35, PAGE_DOWN = 36;
inline constexpr uint8 PREV_ENTRY = 42, NEXT_ENTRY = 43;
// The log resource the tables name.
inline constexpr const char16_t* LOG = u"QL";
// A table row: its cells by column.
using FRow = std::map<int32, std::u16string>;

// One stage of a quest row: threshold and status cells; its page is the
// resource LOG and the label "<suffix>_<k>".
struct FStage
{
    std::u16string Threshold;
    std::u16string Status;
};
// A quest row: suffix s, id, title "wordS_quest_title_t<s>", progress from
// work id 8000 + n, its stages.
inline FRow QuestRow(int32 N, const std::vector<FStage>& Stages, std::u16string Id = u"")
{
    const std::u16string S = std::u16string(1, char16_t(u'a' + N));
    FRow Row = {{0, u"q" + S},
                {1, S},
                {2, Id.empty() ? FString::Printf(TEXT("%d"), N + 1).Str() : Id},
                {3, u"wordS_quest_title_t" + S},
                {4, u"80" + std::u16string(N < 10 ? u"0" : u"") + std::u16string(1, char16_t(u'0' + N))}};
    for (size_t K = 0; K < Stages.size(); ++K)
    {
        const int32 Base = 7 + 4 * int32(K);
        Row[Base] = Stages[K].Threshold;
        Row[Base + 1] = Stages[K].Status;
        Row[Base + 2] = LOG;
        Row[Base + 3] = S + u"_" + std::u16string(1, char16_t(u'0' + K));
    }
    return Row;
}
} // namespace QuestKit

class FDaxPartyQuestTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyQuestPanelLog::StaticClass(), UDaxMenuPartyQuestPanelQuestList::StaticClass(),
                          UDaxMenuPartyQuestPanelQuestTab::StaticClass(),
                          UDaxMenuPartyQuestPanelTitle::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass(),
                          UQuorMessageResource::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        for (int32 C = 0; C < DAXQUEST_CATEGORY_COUNT; ++C)
            Icons[size_t(C)] = Texture(TEXT("MENU_9100_02"), DaxQuestTab_IconName(C));
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("que_category_all"), FCodes().Text(u"all").Close()},
                                                     {TEXT("que_category_occured"), FCodes().Text(u"occ").Close()},
                                                     {TEXT("que_category_inprogress"), FCodes().Text(u"run").Close()},
                                                     {TEXT("que_category_suspend"), FCodes().Text(u"sus").Close()},
                                                     {TEXT("que_category_faild"), FCodes().Text(u"fail").Close()}});
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
        FDaxPartyTest::TearDown();
    }

    // A 4 x 4 texture of the package (with the language suffix), kept.
    UTexture2D* Texture(const TCHAR* Package, const TCHAR* Name)
    {
        auto* Made = ConstructObject<UTexture2D>(UTexture2D::StaticClass(),
                                                 CreatePackage(FString(Package) + Pell_CurrentLanguageSuffix()),
                                                 FName(Name));
        Made->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Made->UpdateResource();
        Keep(Made);
        return Made;
    }
    void Keep(UObject* Object)
    {
        Object->AddToRoot();
        KeptObjects.push_back(Object);
    }
    // The content's "quest_log" table with these rows.
    UPellMenuData* Table(const std::vector<QuestKit::FRow>& Rows)
    {
        auto* Made = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("QUEST_LOG_00") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("quest_log")));
        for (size_t R = 0; R < Rows.size(); ++R)
            for (const auto& [Column, Text] : Rows[R])
                Made->SetCell(int32(R), Column, FString(Text));
        Keep(Made);
        return Made;
    }
    // The tables made so far out of the way (the next one takes the name).
    void DropTables()
    {
        for (UObject* Kept : KeptObjects)
            if (Kept->GetFName() == FName(TEXT("quest_log")))
            {
                Kept->RemoveFromRoot();
                Kept->Rename(FName(*FString::Printf(TEXT("quest_log_dropped_%d"), ++Dropped)));
            }
    }
    // The log resource Name of the log package with these pages.
    void LogResource(const char16_t* Name, const std::vector<std::pair<std::u16string, std::u16string>>& Pages)
    {
        FMessageListing Listing;
        Listing.Resource = FString(Name);
        for (const auto& [Label, Text] : Pages)
            Listing.Messages.push_back({FString(Label), FCodes().Text(Text).C});
        auto* Made = ConstructObject<UQuorMessageResource>(
            UQuorMessageResource::StaticClass(), CreatePackage(TEXT("QUEST_LOG_01") + Pell_CurrentLanguageSuffix()),
            FName(*FString(Name)));
        Made->MessageData = MessageListing_BuildBlock(Listing);
        Keep(Made);
    }
    void Titles(std::initializer_list<std::pair<const TCHAR*, FPellCodes>> Rows)
    {
        SheetRows(QuorPlanSheet::word_quest_title, Rows);
    }
    void SetWorkId(int32 Id, int32 Value) { Field->SetWorkById(Id, Value); }

    // The screen opened by its way in; the frames run until the list takes
    // keys (null when it never does).
    UDaxMenuPartyQuestCtrl* OpenQuest()
    {
        Party->SwitchToQuest(1);
        for (int32 I = 0; I < 200 && (!List() || List()->GetState() != PELLWINDOW_OPEN); ++I)
            Frame();
        return List() && List()->GetState() == PELLWINDOW_OPEN ? Quest() : nullptr;
    }
    UDaxMenuPartyQuestCtrl* Quest() const { return Screen<UDaxMenuPartyQuestCtrl>(Party->QuestCtrlId); }
    template <class T> T* Panel(int32 Slot) const
    {
        UDaxMenuPartyQuestCtrl* Ctrl = Quest();
        return Ctrl ? Cast<T>(Ctrl->FindPanelWindow(Slot)) : nullptr;
    }
    UDaxMenuPartyQuestPanelLog* Log() const { return Panel<UDaxMenuPartyQuestPanelLog>(DAXQUEST_SLOT_LOG); }
    UDaxMenuPartyQuestPanelQuestList* List() const
    {
        return Panel<UDaxMenuPartyQuestPanelQuestList>(DAXQUEST_SLOT_LIST);
    }
    UDaxMenuPartyQuestPanelQuestTab* Tab() const { return Panel<UDaxMenuPartyQuestPanelQuestTab>(DAXQUEST_SLOT_TAB); }

    // One frame with keys pressed (fresh, also repeating), repeating only
    // and held.
    void Keys(std::set<uint8> Fresh, std::set<uint8> Repeating = {}, std::set<uint8> Holding = {})
    {
        Held = std::move(Holding);
        std::set<uint8> Repeats = Repeating;
        Repeats.insert(Fresh.begin(), Fresh.end());
        Frame(std::move(Fresh), 1.0f / 30.0f, std::move(Repeats));
        Held.clear();
    }

    // The tab icons a drawing issued, as categories in drawing order, with
    // their colours.
    std::vector<std::pair<int32, FLinearColor>> DrawnIcons(UPellWindow* Window)
    {
        Glyphs();
        Window->Draw(Canvas.get());
        std::vector<std::pair<int32, FLinearColor>> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (int32 C = 0; C < DAXQUEST_CATEGORY_COUNT; ++C)
                if (Batch.Texture && Batch.Texture == Icons[size_t(C)]->Resource)
                    for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
                        Out.push_back({C, Batch.Vertices[V].Color});
        Glyphs();
        return Out;
    }

    std::set<uint8> Held;
    int32 Dropped = 0;
    std::array<UTexture2D*, DAXQUEST_CATEGORY_COUNT> Icons{};
    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
};
