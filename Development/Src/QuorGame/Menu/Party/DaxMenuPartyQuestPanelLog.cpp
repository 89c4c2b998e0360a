// The quest log panel: the selected quest's pages loaded from the log's
// message resources by label (both label hashes), one page shown in the
// text box as the controller's log entry index says.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelLog.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Core/Object/Package.h"

// Draw compares the controller's tab, quest cursor and log entry index with the ones this panel
// last handled. A new tab or cursor reloads all page texts through Rebuild; a new index alone just
// hands one cached page to the message manager. Init has to come first, because it makes the text
// entries that Draw fills and shows. The panel only reads the controller, so it never turns a page
// itself.
IMPLEMENT_CLASS(UDaxMenuPartyQuestPanelLog)

namespace
{
constexpr int32 BODY = 55;
constexpr int32 EARLIER = 10, LATER = 14, END = 39;
constexpr int32 EARLIER_EFFECT = 208, LATER_EFFECT = 209;
constexpr int32 FRAME[] = {19, 25, 26};
constexpr int32 FOOT = 58;

// The texts a resource answers when it holds no such message.
bool IsLookupError(const TArray<uint8>& Text)
{
    // A failed lookup comes back as ordinary message bytes, so it can only be told from a real
    // page by comparing with the encoded form of these texts.
    static const TCHAR* const Errors[] = {TEXT("Versions are different."), TEXT("There is not Message."),
                                          TEXT("MessageLabel was not found."),
                                          TEXT("MessageLabel was not found. Pattern_A")};
    for (const TCHAR* Error : Errors)
        if (Text == Message_MakeErrorText(Error))
            return true;
    return false;
}
} // namespace

// An empty resource name, a resource that does not load and a label that is not found all end in
// an empty result, which Draw shows as a blank body. The page still counts, since Rebuild stores
// it anyway.
FPellCodes DaxQuest_LoadPageText(const FString& Resource, const FString& Label)
{
    if (Resource.IsEmpty())
        return {};
    const FString Package = FString(TEXT("QUEST_LOG_01")) + Pell_CurrentLanguageSuffix();
    const UQuorMessageResource* Messages = LoadObject<UQuorMessageResource>(*Package, *Resource);
    if (!Messages)
        return {};
    TArray<uint8> Text = Messages->FindMessage(MessageLabel_Crc32(Label), MessageLabel_Crc16(Label));
    if (IsLookupError(Text))
        return {};
    return Text;
}

void UDaxMenuPartyQuestPanelLog::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    PageTexts.clear();
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    BodyText = CreateWidgetText(BODY, &Unknown);
    // The text index is -1 when the widget is missing, so it is tested before it is used on
    // OwnedTexts.
    if (BodyText >= 0 && OwnedTexts[size_t(BodyText)].Handle > 0)
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(BodyText)].Handle, PellMenuScreen_BlankText());
    EarlierText = CreateWidgetText(EARLIER);
    LaterText = CreateWidgetText(LATER);
    EndText = CreateWidgetText(END);
    CreateWidgetEffect(0, EARLIER_EFFECT);
    CreateWidgetEffect(1, LATER_EFFECT);
}

void UDaxMenuPartyQuestPanelLog::Rebuild(int32 Tab, int32 Quest, const FDaxQuestRecord* Record)
{
    bBuilt = true;
    BuiltTab = Tab;
    BuiltQuest = Quest;
    // No page has index -1, so Draw sets the body again even if the index stays the same, as when
    // the cursor goes from page 0 of one quest to page 0 of the next.
    ShownPage = -1;
    PageTexts.clear();
    if (!Record)
        return;
    // Empty texts are kept too, so that page i stays the text of entry i.
    for (const FDaxQuestEntry& Entry : Record->Entries)
        PageTexts.push_back(DaxQuest_LoadPageText(Entry.Resource, Entry.Label));
}

void UDaxMenuPartyQuestPanelLog::Draw(FCanvas* Canvas)
{
    // Done before the active check, so that a panel no longer active leaves no arrow effect
    // behind.
    HideWidgetEffects();
    if (!IsActive())
        return;
    if (const auto* Ctrl = FindControllerAs<UDaxMenuPartyQuestCtrl>())
    {
        const int32 Tab = Ctrl->GetShownTab();
        if (!bBuilt || Tab != BuiltTab || Ctrl->QuestCursor != BuiltQuest)
            Rebuild(Tab, Ctrl->QuestCursor, Ctrl->GetSelectedQuest());
        if (Ctrl->LogEntryIndex != ShownPage)
        {
            ShownPage = Ctrl->LogEntryIndex;
            if (BodyText >= 0 && OwnedTexts[size_t(BodyText)].Handle > 0)
            {
                // The range test stands before the index, since the controller's entry index may
                // lie outside the pages just built.
                const bool bPage = ShownPage >= 0 && ShownPage < GetPageCount() && !PageTexts[size_t(ShownPage)].empty();
                const int32 Handle = OwnedTexts[size_t(BodyText)].Handle;
                PellMessageManager::Get().SetTextString(Handle, bPage ? PageTexts[size_t(ShownPage)]
                                                                      : PellMenuScreen_BlankText());
                PellMessageManager::Get().SetTextSkip(Handle, 1);
            }
        }
    }
    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);
    DrawWidgetText(Canvas, BodyText);
    DrawImageWidget(Canvas, FOOT);
    const int32 Pages = GetPageCount();
    // With three pages the end mark shows at index 2. With no page the limit is -1, so index 0
    // passes as well and the mark is drawn over the blank body.
    if (ShownPage >= Pages - 1)
        DrawWidgetText(Canvas, EndText);
    if (Pages <= 1)
        return;
    // Of three pages, index 0 gets only the later mark, index 1 both and index 2 only the earlier
    // one.
    if (ShownPage > 0)
    {
        DrawWidgetText(Canvas, EarlierText);
        PlaceWidgetEffect(0, EARLIER_EFFECT);
    }
    if (ShownPage < Pages - 1)
    {
        DrawWidgetText(Canvas, LaterText);
        PlaceWidgetEffect(1, LATER_EFFECT);
    }
}
