// The top screen's command menu: the column laid out from the controller's
// command list every frame, the frame stretched around it, the highlight and
// the shared menu cursor on the command under the controller's cursor.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMainMenu.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UDaxMenuPartyTopPanelMainMenu)

namespace
{
// Space above a separator, and what the column's end leaves below the frame.
constexpr float SEPARATOR_GAP = 8.0f;
constexpr float COLUMN_END_TRIM = 12.0f;
constexpr float PITCH_TRIM = 4.0f;
// Greyed: the text at a quarter, the highlight mid-grey.
const FLinearColor GREYED_TEXT(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor GREYED_HIGHLIGHT(0.5f, 0.5f, 0.5f, 1.0f);

// The command ids that open each group after the first: 2, 5 and 7.
bool StartsGroupAfter(int32 Id, int32 Bound)
{
    return Id > Bound;
}
} // namespace

void DaxPartyTopMenu_Layout(const TArray<int32>& CommandIds, float Pitch, float SeparatorHeight,
                            TArray<FDaxTopMenuRow>& OutRows, float& OutEnd)
{
    OutRows.clear();
    float Y = 0.0f;
    // Flags for ids above 6, above 4 and above 1; a match clears it and every
    // flag after it.
    constexpr int32 Bounds[3] = {6, 4, 1};
    bool Open[3] = {true, true, true};
    for (size_t P = 0; P < CommandIds.size(); ++P)
    {
        const int32 Id = CommandIds[P];
        for (int32 F = 0; F < 3; ++F)
        {
            if (!Open[F] || !StartsGroupAfter(Id, Bounds[F]))
                continue;
            if (!OutRows.empty())
            {
                Y += SEPARATOR_GAP;
                OutRows.push_back({-1, -1, Y});
                Y += SeparatorHeight;
            }
            for (int32 G = F; G < 3; ++G)
                Open[G] = false;
            break;
        }
        OutRows.push_back({Id, int32(P), Y});
        Y += Pitch;
    }
    OutEnd = Y;
}

void UDaxMenuPartyTopPanelMainMenu::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    MakeCommandTexts();
}

void UDaxMenuPartyTopPanelMainMenu::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeCommandTexts();
}

void UDaxMenuPartyTopPanelMainMenu::MakeCommandTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    // Only a text box makes the names; anything else leaves the table empty.
    if (!Cast<UPellUITextBox>(FindChildWidget(DAXTOPMENU_KEY_TEXT)))
        return;
    for (int32 Item = 0; Item < DAXPARTYTOP_ITEM_COUNT; ++Item)
    {
        FPellCodes Caption;
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command,
                                      FString(DaxPartyTop_CaptionLabel(Item)), Caption) ||
            Caption.empty())
            Caption = PellMenuScreen_BlankText();
        const int32 Index = CreateWidgetText(DAXTOPMENU_KEY_TEXT, &Caption);
        if (Index != Item)
            return; // the table is the commands' alone
    }
}

void UDaxMenuPartyTopPanelMainMenu::DrawWidgets(FCanvas* Canvas)
{
    const UDaxMenuPartyTopCtrl* Ctrl = FindControllerAs<UDaxMenuPartyTopCtrl>();
    if (Ctrl)
    {
        CommandIds.clear();
        Availability.clear();
        for (uint8 Id : Ctrl->MenuItems)
            CommandIds.push_back(int32(Id));
        Availability = Ctrl->ItemEnabled;
    }
    Rows.clear();
    // Without names there is no pitch to lay the rows out by.
    if (CommandIds.empty() || OwnedTexts.empty() || OwnedTexts[0].Handle <= 0)
        return;

    const float Pitch = PellMessageManager::Get().GetTextSize(OwnedTexts[0].Handle, 0).Height - PITCH_TRIM;
    const UUIObject* Separator = Cast<UPellUIImage>(FindChildWidget(DAXTOPMENU_KEY_SEPARATOR));
    const UUIObject* Middle = Cast<UPellUIImage>(FindChildWidget(DAXTOPMENU_KEY_FRAME_MIDDLE));
    const float SeparatorHeight = Separator ? Separator->Size.Y : DAXTOPMENU_DEFAULT_SEPARATOR;
    const float FrameHeight = Middle ? Middle->Size.Y : DAXTOPMENU_DEFAULT_FRAME;

    float End = 0.0f;
    DaxPartyTopMenu_Layout(CommandIds, Pitch, SeparatorHeight, Rows, End);
    const float Total = End - COLUMN_END_TRIM;
    const float Stretch = FrameHeight > 0.0f ? Total / FrameHeight : 1.0f;
    const float Shift = Total - FrameHeight;

    const int32 Root = GetRootKey();
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    FPellMenuWidgetDraw Draw;
    DrawImageWidget(Canvas, DAXTOPMENU_KEY_FRAME_TOP);
    if (PrepareWidget(DAXTOPMENU_KEY_FRAME_MIDDLE, Root, White, Draw))
    {
        Draw.Height *= Stretch;
        DrawPreparedWidget(Canvas, Draw);
    }
    if (PrepareWidget(DAXTOPMENU_KEY_FRAME_BOTTOM, Root, White, Draw))
    {
        Draw.Y += Shift;
        DrawPreparedWidget(Canvas, Draw);
    }

    const FDaxTopMenuRow* CursorRow = nullptr;
    for (const FDaxTopMenuRow& Row : Rows)
    {
        if (Row.Kind < 0)
        {
            if (PrepareWidget(DAXTOPMENU_KEY_SEPARATOR, Root, White, Draw))
            {
                Draw.Y += Row.Offset;
                DrawPreparedWidget(Canvas, Draw);
            }
            continue;
        }
        const bool bAvailable =
            Row.Index >= 0 && size_t(Row.Index) < Availability.size() && Availability[size_t(Row.Index)] != 0;
        if (Ctrl && Row.Index == Ctrl->Cursor)
        {
            CursorRow = &Row;
            if (PrepareWidget(DAXTOPMENU_KEY_HIGHLIGHT, Root, White, Draw))
            {
                Draw.Y += Row.Offset;
                if (!bAvailable)
                    Draw.Colour = GREYED_HIGHLIGHT * Color;
                DrawPreparedWidget(Canvas, Draw);
            }
        }
        if (size_t(Row.Kind) < OwnedTexts.size() && OwnedTexts[size_t(Row.Kind)].Handle >= 1)
            DrawWidgetText(Canvas, Row.Kind, 0.0f, Row.Offset, bAvailable ? White : GREYED_TEXT);
    }

    // The shared cursor only while the menu is open and no question covers it.
    if (!CursorRow || GetState() != PELLWINDOW_OPEN || Ctrl->ConfirmDialogId >= 0)
        return;
    const UUIObject* Highlight = Cast<UPellUIImage>(FindChildWidget(DAXTOPMENU_KEY_HIGHLIGHT));
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Highlight || !Info)
        return;
    const FVector2D At = GetWidgetPlace(Highlight, Root);
    Info->ShowCursorAt(At.X, At.Y + CursorRow->Offset + Highlight->Size.Y * 0.5f);
}
