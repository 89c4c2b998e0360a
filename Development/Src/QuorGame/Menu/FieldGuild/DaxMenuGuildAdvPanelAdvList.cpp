// The adventure list: row texts, cursor and first visible row, the smooth
// scroll, the fade band, the rows with their marks and effects, the scroll
// bar and cursor hand, the decide effect; and the drawing blocks the other
// adventure panels share.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <array>
#include <cmath>

// Draws the adventure list from the controller's cursor and tab and the guild manager's entries,
// and supplies the text, image and effect helpers used for it. Set-up runs once a scene is known,
// from Init or from AttachScene. Each Draw rebuilds the row texts if the list generation or the
// tab has changed, clamps the cursor, picks the first visible row and sets a scroll target; Tick
// moves the real offset towards that target. Rows are drawn at the moving offset and dimmed by a
// fade band at the top and bottom. The decide effect is started by the controller, which then
// polls for its end.
IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelAdvList)

namespace
{
// Widgets of the list.
constexpr int32 Root = 29;
// The list widget supplies the cell offsets and the rows per page; the row widgets below are laid
// out once and drawn again for each row with a vertical shift.
constexpr int32 ListWidget = 30;
constexpr int32 HandAnchor = 31;
constexpr int32 CursorBar = 33;
constexpr int32 EmptyText = 38;
constexpr int32 RowTitle = 43;
constexpr int32 NewMark = 45;
constexpr int32 RowCaption = 46;
constexpr int32 DecideEffect = 47;
constexpr int32 Emblem = 51;
constexpr int32 OpenMark = 13;
constexpr int32 ClearedMark = 17;
constexpr int32 AchievedMark = 71;
// One widget serves as the pattern for all the looping row effects.
constexpr int32 RowEffect = 74;
constexpr int32 RowNumber = 112;
constexpr std::array<int32, 3> Decorations = {153, 154, 155};

constexpr const TCHAR* EmblemPackage = TEXT("MENU_9100_10_INTER");
// In the order plain, byte 2, byte 4, which is how Draw indexes the loaded textures.
constexpr std::array<const TCHAR*, 3> EmblemNames = {TEXT("me1v_guild_01a"), TEXT("me1v_guild_02a"),
                                                     TEXT("me1v_guild_03a")};

// Row brightness by state, and the cursor bar of a row with nothing to report.
constexpr float ClearedBrightness = 0.25f;
constexpr float EnteredBrightness = 0.8f;
const FLinearColor GreyBar(0.5f, 0.5f, 0.5f, 1.0f);

// The fade band: its top fade ends 15 below the top, the bottom one starts
// 35 above the root's bottom and ends 20 above it.
constexpr float FadeInLength = 15.0f;
// Both are measured up from the root's bottom: a root 300 high starts fading at 265 and shows
// nothing past 280.
constexpr float FadeOutFromBottom = 35.0f;
constexpr float BandEndFromBottom = 20.0f;

UDaxMenuGuild* FindGuild()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuGuild() : nullptr;
}

UUIScene* CtrlScene()
{
    const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    return Ctrl ? Ctrl->GetUIScene() : nullptr;
}
} // namespace

// ---- Shared blocks ----

FPellCodes DaxGuildAdv_SheetText(int32 Sheet, const TCHAR* Label)
{
    FPellCodes Codes;
    // A failed search may not leave part of a text behind; the caller gets the blank text instead.
    if (!Label || !PellWindow_FindSheetText(Sheet, Label, Codes))
        Codes.clear();
    return DaxGuildAdv_TextOrBlank(Codes);
}

FPellCodes DaxGuildAdv_TextOrBlank(const FPellCodes& Text)
{
    // A text of nothing but its end is empty too.
    if (Text.empty() || PellMessageManager::ToPlainText(Text).IsEmpty())
        return PellMenuScreen_BlankText();
    return Text;
}

// Puts a text record at a fixed index, so that rows can find theirs by arithmetic. An existing
// record is returned unchanged, and its text must then be set with DaxGuildAdv_SetRecordText.
int32 DaxGuildAdv_MakeTextRecord(UPellGeneralWindow& Window, int32 Index, int32 WidgetId,
                                 const FPellCodes* Text, bool bScale)
{
    if (Index < 0)
        return -1;
    // Grown before the new text is added, so the added record lands behind Index and can be taken
    // off the end again. With 2 records and Index 4 the array grows to 5, the text arrives at 5,
    // is copied to 4, and the array is 5 long again. The filler handle -1 marks a slot as empty.
    if (Window.OwnedTexts.size() <= size_t(Index))
        Window.OwnedTexts.resize(size_t(Index) + 1, UPellGeneralWindow::FOwnedText{-1, 0, 0});
    if (Window.OwnedTexts[size_t(Index)].Handle > 0)
        return Window.OwnedTexts[size_t(Index)].Handle;
    const int32 Made = PellMenuScreen_AddWidgetText(Window, WidgetId, Text);
    // The slot stays empty after a failure, so a later call can try again.
    if (Made < 0)
        return -1;
    // Copied by value, because the next line removes the original.
    const UPellGeneralWindow::FOwnedText Record = Window.OwnedTexts[size_t(Made)];
    Window.OwnedTexts.pop_back();
    Window.OwnedTexts[size_t(Index)] = Record;
    if (bScale)
        if (UUIObject* Widget = Window.FindChildWidget(WidgetId))
            PellMessageManager::Get().SetTextBox(Record.Handle, Widget->Size.X, Widget->Size.Y);
    return Record.Handle;
}

void DaxGuildAdv_SetRecordText(UPellGeneralWindow& Window, int32 Index, const FPellCodes& Text)
{
    // A slot that never got its record is skipped, so callers need not check whether making it
    // succeeded.
    if (Index < 0 || size_t(Index) >= Window.OwnedTexts.size() ||
        Window.OwnedTexts[size_t(Index)].Handle <= 0)
        return;
    PellMessageManager::Get().SetTextString(Window.OwnedTexts[size_t(Index)].Handle,
                                            DaxGuildAdv_TextOrBlank(Text));
}

// Returns the alpha that was drawn, or 0 when nothing was. DrawRows relies on this to tell a fully
// visible mark from a fading one.
float DaxGuildAdv_DrawImage(UPellMenuScreenPanel& Panel, FCanvas* Canvas, int32 Id, int32 RootId, float DY,
                            const UDaxMenuGuildAdvPanelAdvList* Band, UObject* Surface,
                            const FLinearColor* Replace)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !Panel.PrepareWidget(Id, RootId, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return 0.0f;
    // Shifted before the band is asked, since the fade depends on where the image really ends up.
    Draw.Y += DY;
    // Replaces the widget's own colour, alpha included; only the panel's colour still applies.
    if (Replace)
        Draw.Colour = *Replace * Panel.Color;
    if (Band)
        Draw.Colour.A *= Band->GetFadeFactor(Draw.Y, Draw.Height);
    // A material image draws as a material whatever texture is chosen.
    if (Surface && !Cast<UMaterialInstanceConstant>(Draw.Surface))
        Draw.Surface = Surface;
    if (Draw.Colour.A <= 0.0f || !Panel.DrawPreparedWidget(Canvas, Draw))
        return 0.0f;
    return Draw.Colour.A;
}

// Draws one record and reports whether it was drawn. Brightness scales red, green and blue only;
// alpha comes from the widget, the window and the fade band.
bool DaxGuildAdv_DrawText(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Index, int32 RootId, float DY,
                          float Brightness, const UDaxMenuGuildAdvPanelAdvList* Band)
{
    if (!Canvas || Index < 0 || size_t(Index) >= Window.OwnedTexts.size())
        return false;
    const UPellGeneralWindow::FOwnedText& Record = Window.OwnedTexts[size_t(Index)];
    if (Record.Handle <= 0)
        return false;
    FLinearColor Colour(1.0f, 1.0f, 1.0f, 1.0f);
    FVector2D At(Window.X, Window.Y);
    float Height = 0.0f;
    // A record made from a widget takes its colour, place and height from it, with Value2 as the
    // widget id. Any other record is drawn in white at the window's own position.
    if (Record.Value1 & PELLMENUSCREEN_TEXT_FROM_WIDGET)
    {
        UUIObject* Widget = Window.FindChildWidget(Record.Value2);
        if (const auto* Label = Cast<UPellUIText>(Widget))
            Colour = Label->GetColor();
        else if (const auto* Box = Cast<UPellUITextBox>(Widget))
            Colour = Box->GetColor();
        At = PellMenuScreen_WidgetPlace(Window, Widget, RootId);
        Height = Widget ? Widget->Size.Y : 0.0f;
    }
    At.Y += DY;
    Colour.R *= Brightness * Window.Color.R;
    Colour.G *= Brightness * Window.Color.G;
    Colour.B *= Brightness * Window.Color.B;
    Colour.A *= Window.Color.A;
    if (Band)
        Colour.A *= Band->GetFadeFactor(At.Y, Height);
    if (Colour.A <= 0.0f)
        return false;
    PellMessageManager& Messages = PellMessageManager::Get();
    // Place and colour are stored with the text handle, so both are set before each draw.
    Messages.SetTextPosition(Record.Handle, At.X, At.Y);
    Messages.SetTextColor(Record.Handle, Colour.R, Colour.G, Colour.B, Colour.A);
    Messages.DrawText(Canvas, Record.Handle);
    return true;
}

// Gives null when the widget is not an effect widget or no effect could be made. The result starts
// hidden, and the caller has to release it.
UParticleSystemComponent* DaxGuildAdv_MakeWidgetEffect(UPellGeneralWindow& Window, int32 WidgetId)
{
    const auto* Widget = Cast<UPellUIVFX>(Window.FindChildWidget(WidgetId));
    UParticleSystemComponent* Effect = Widget ? PellHelp_CreatePageEffect(Widget->m_Template) : nullptr;
    if (!Effect)
        return nullptr;
    const FVector2D At = PellWindow_ScenePosition(Widget);
    SetComponentScreenPosition(*Effect, At.X, At.Y, 0.0f);
    PellHelp_SetEffectShown(Effect, false);
    return Effect;
}

void DaxGuildAdv_ShowEffectAtWidget(UPellGeneralWindow& Window, UParticleSystemComponent* Effect,
                                    int32 WidgetId, int32 RootId)
{
    UUIObject* Widget = Window.FindChildWidget(WidgetId);
    if (!Effect || !Widget)
        return;
    const FVector2D At = PellMenuScreen_WidgetPlace(Window, Widget, RootId);
    const float Z = GetComponentScreenPosition(*Effect).Z;
    // Effects are placed by their centre, widgets by their corner: a 60 by 20 widget at (100, 40)
    // puts the effect at (130, 50). The depth is kept.
    SetComponentScreenPosition(*Effect, At.X + Widget->Size.X * 0.5f, At.Y + Widget->Size.Y * 0.5f, Z);
    PellHelp_SetEffectShown(Effect, true);
}

bool DaxGuildAdv_IsEffectDone(const UParticleSystemComponent* Effect)
{
    // A missing effect counts as done, so nobody waits for one that could not be made.
    return !Effect || Effect->AllEmittersComplete();
}

// ---- Rules of the list ----

float DaxGuildAdvList_StepScroll(float Offset, float Target, float DeltaSeconds)
{
    const float D = Target - Offset;
    if (D == 0.0f)
        return Offset;
    // The step is a share of the remaining distance, so the scroll slows down as it arrives. With
    // 90 left and a frame of 1/60 second it moves 90 / 60 * 15 = 22.5. The floor of 10 keeps the
    // last stretch from crawling: with 4 left it still moves 2.5.
    const float Step = std::max(10.0f, std::fabs(D)) * DeltaSeconds * 15.0f;
    // Stops exactly on the target instead of passing it; a frame of 1/15 second or longer gets
    // there in one step.
    if (Step >= std::fabs(D))
        return Target;
    return Offset + (D > 0.0f ? Step : -Step);
}

// Moves the page only as far as needed to keep the cursor on it. With 10 rows, 4 per page and
// First 2, cursor 6 gives 6 - 4 + 1 = 3, cursor 1 gives 1, and cursors 2 to 5 leave First at 2.
int32 DaxGuildAdvList_FirstVisibleRow(int32 Cursor, int32 Count, int32 RowsPerPage, int32 First)
{
    // The highest first row that still fills the page; 0 when all rows fit on one.
    const int32 Last = std::max(0, Count - RowsPerPage);
    if (Cursor <= 0)
        return 0;
    if (Cursor >= Count - 1)
        return Last;
    // Catches a First left over from a longer list. With First 6, 4 per page and now 8 rows, the
    // page would end at row 9, past row 7, so it goes back to 4.
    if (First + RowsPerPage - 1 > Count - 1)
        return Last;
    if (Cursor < First)
        return Cursor;
    if (Cursor > First + RowsPerPage - 1)
        return Cursor - RowsPerPage + 1;
    return First;
}

// ---- Panel ----

void UDaxMenuGuildAdvPanelAdvList::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    // Reported so that garbage collection keeps the loaded emblems while the panel lives; a slot
    // whose load failed is null.
    for (UTexture2D* Texture : Emblems)
        if (Texture)
            Out.push_back(Texture);
}

void UDaxMenuGuildAdvPanelAdvList::OnRemove()
{
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuGuildAdvPanelAdvList::FinishDestroy()
{
    // Released here as well as in OnRemove, which covers a panel destroyed without having been
    // removed.
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::FinishDestroy();
}

void UDaxMenuGuildAdvPanelAdvList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    RowReportable.clear();
    // There are three slots even if a load fails. A null emblem makes DaxGuildAdv_DrawImage keep
    // the widget's own image.
    Emblems.assign(EmblemNames.size(), nullptr);
    for (size_t I = 0; I < EmblemNames.size(); ++I)
    {
        FString Error;
        Emblems[I] = LoadObject<UTexture2D>(EmblemPackage, EmblemNames[I], &Error);
    }
    // Null while the guild manager does not know the controller yet; AttachScene then supplies the
    // scene and set-up runs from there.
    UIScene = CtrlScene();
    SetUpFromScene();
}

void UDaxMenuGuildAdvPanelAdvList::AttachScene(UUIScene* InScene)
{
    // The first scene found stays; a later one does not replace it.
    if (!UIScene)
        UIScene = InScene;
    SetUpFromScene();
}

void UDaxMenuGuildAdvPanelAdvList::SetUpFromScene()
{
    // Runs once, and only with a scene: the texts, effects and fade band all come from its
    // widgets.
    if (bSetUp || !UIScene)
        return;
    bSetUp = true;
    // Record 0 is the text of an empty list. The rows use the records from 1 up, two for each row.
    DaxGuildAdv_MakeTextRecord(*this, 0, EmptyText, nullptr, false);
    PellHelp_ReleasePageEffects(Effects);
    // Slot 0 is kept for the decide effect, which StartDecideEffect makes when needed; the looping
    // row effects start at 1.
    Effects.assign(size_t(DAXGUILDADV_ROW_EFFECTS) + 1, nullptr);
    for (int32 K = 1; K <= DAXGUILDADV_ROW_EFFECTS; ++K)
        Effects[size_t(K)] = DaxGuildAdv_MakeWidgetEffect(*this, RowEffect);
    if (const auto* Band = Cast<UPellUIAnimPanel>(FindChildWidget(Root)))
    {
        const float H = std::fabs(Band->Size.Y);
        FadeTop = 0.0f;
        FadeInEnd = FadeInLength;
        FadeOutStart = H - FadeOutFromBottom;
        FadeBottom = H - BandEndFromBottom;
    }
}

void UDaxMenuGuildAdvPanelAdvList::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    // The offset also moves while the panel is opening or closing, and stands still only when it
    // is closed.
    if (GetState() != PELLWINDOW_CLOSED)
        ScrollOffset = DaxGuildAdvList_StepScroll(ScrollOffset, ScrollTarget, DeltaSeconds);
}

bool UDaxMenuGuildAdvPanelAdvList::IsScrolling() const
{
    // Less than one unit from the target counts as arrived, so the tail of the scroll does not
    // hold back the decide key.
    return std::fabs(ScrollOffset - ScrollTarget) >= 1.0f;
}

// Gives 0 to 1 for something of height H at InY. The top fade looks at its upper edge and the
// bottom fade at its lower edge. With a root 300 high, an item 20 high fades to 6 / 15 = 0.4 when
// it is 6 below the panel's top, and to 1 - 5 / 15, about 0.67, at 250.
float UDaxMenuGuildAdvPanelAdvList::GetFadeFactor(float InY, float H) const
{
    const float Top = Y + FadeTop;
    // An item that sticks out of the band on either side is not drawn at all, as nothing here
    // clips it.
    if (InY < Top || InY + H > Y + FadeBottom)
        return 0.0f;
    if (InY < Y + FadeInEnd)
        return (InY - Top) / (FadeInEnd - FadeTop);
    if (InY + H > Y + FadeOutStart)
        return 1.0f - (InY + H - (Y + FadeOutStart)) / (FadeBottom - FadeOutStart);
    return 1.0f;
}

// The distance from row 0 to Row for one widget. Taking the difference removes the widget's own
// place inside the cell, which callers add themselves.
FVector2D UDaxMenuGuildAdvPanelAdvList::GetRowShift(int32 Id, int32 Row)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(ListWidget));
    if (!List)
        return {0.0f, 0.0f};
    const FVector2D At = List->GetCellOffset(Id, 0, Row);
    const FVector2D First = List->GetCellOffset(Id, 0, 0);
    return {At.X - First.X, At.Y - First.Y};
}

float UDaxMenuGuildAdvPanelAdvList::GetRowPitch()
{
    return GetRowShift(CursorBar, 1).Y;
}

int32 UDaxMenuGuildAdvPanelAdvList::GetRowsPerPage()
{
    const auto* List = Cast<UPellUIList>(FindChildWidget(ListWidget));
    // Never below 1, so the page arithmetic has at least one row to work with.
    return List ? std::max(1, List->m_RowCount) : 1;
}

void UDaxMenuGuildAdvPanelAdvList::RebuildRows(UDaxMenuGuildAdvCtrl& Ctrl)
{
    const UDaxMenuGuild* Guild = FindGuild();
    // Generation and tab are noted before the early return, so an empty list does not ask for a
    // rebuild on every draw.
    ListGenerationSeen = Guild ? Guild->m_ListGeneration : 0;
    TabSeen = Ctrl.Tab;
    const TArray<FDaxGuildAdventureEntry>* List = Ctrl.GetShownList();
    const int32 Count = List ? int32(List->size()) : 0;
    if (Count <= 0)
        return;
    const FPellCodes Unknown = DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    for (int32 Row = 0; Row < Count; ++Row)
    {
        // Row 0 uses records 1 and 2, row 3 uses 7 and 8. Records are reused by later lists; those
        // left from a longer list stay but are not drawn, as DrawRows stops at the current row
        // count.
        DaxGuildAdv_MakeTextRecord(*this, 2 * Row + 1, RowCaption, nullptr, false);
        DaxGuildAdv_MakeTextRecord(*this, 2 * Row + 2, RowTitle, &Unknown, true);
        // Needed even right after the record was made: it replaces the placeholder, or the title
        // of the list shown before.
        DaxGuildAdv_SetRecordText(*this, 2 * Row + 2, (*List)[size_t(Row)].Title);
    }
    // A snapshot taken at the rebuild. When UpdatePending marks the entry cleared, the cursor bar
    // keeps its colour until the lists are built anew.
    RowReportable.assign(size_t(Count), 0.0f);
    for (int32 Row = 0; Row < Count; ++Row)
        RowReportable[size_t(Row)] = (*List)[size_t(Row)].State == DAXGUILD_ADV_STATE_ACHIEVED ? 1.0f : 0.0f;
}

// Count must be at least 1, or the clamp would have its upper bound below its lower one; Draw
// calls this only for a list with rows. It corrects the controller's own cursor, not a copy.
void UDaxMenuGuildAdvPanelAdvList::PlaceRows(UDaxMenuGuildAdvCtrl& Ctrl, int32 Count)
{
    Ctrl.Cursor = std::clamp(Ctrl.Cursor, 0, Count - 1);
    FirstVisibleRow = DaxGuildAdvList_FirstVisibleRow(Ctrl.Cursor, Count, GetRowsPerPage(), FirstVisibleRow);
    // Scrolling down moves the rows up, so the target is negative: first row 3 with a pitch of 40
    // gives -120.
    ScrollTarget = -(float(FirstVisibleRow) * GetRowPitch());
}

void UDaxMenuGuildAdvPanelAdvList::Draw(FCanvas* Canvas)
{
    // Hidden before the early return, so no row effect stays on screen when the panel goes
    // inactive; DrawRows shows again those it needs. Slot 0 is left out because the decide effect
    // runs on its own.
    for (size_t K = 1; K < Effects.size(); ++K)
        PellHelp_SetEffectShown(Effects[K], false);
    UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    if (!IsActive() || !Ctrl)
        return;
    const UDaxMenuGuild* Guild = FindGuild();
    // Both are compared because a tab change shows another list without raising the generation.
    if ((Guild ? Guild->m_ListGeneration : 0) != ListGenerationSeen || Ctrl->Tab != TabSeen)
        RebuildRows(*Ctrl);

    // Where the cursor row stands, for the mask.
    if (Ctrl->Cursor >= 0)
    {
        UUIObject* List = FindChildWidget(ListWidget);
        const FVector2D At = GetWidgetPlace(List, Root);
        const FVector2D Shift = GetRowShift(CursorBar, Ctrl->Cursor - FirstVisibleRow);
        Ctrl->CursorRowPosition = {At.X + Shift.X, At.Y + Shift.Y};
    }
    else
        Ctrl->CursorRowPosition = {0.0f, -100.0f};

    for (int32 Id : Decorations)
        DaxGuildAdv_DrawImage(*this, Canvas, Id, Root);
    const uint32 Kind = Guild ? Guild->m_GuildKind : 1u;
    UTexture2D* EmblemTexture = Emblems.size() < 3             ? nullptr
                                : (Kind & DAXGUILD_KIND_BYTE2) ? Emblems[1]
                                : (Kind & DAXGUILD_KIND_BYTE4) ? Emblems[2]
                                                               : Emblems[0];
    DaxGuildAdv_DrawImage(*this, Canvas, Emblem, Root, 0.0f, nullptr, EmblemTexture);

    const int32 Count = Ctrl->GetShownCount();
    const int32 RowsPerPage = GetRowsPerPage();
    if (Count <= 0)
    {
        // Starts from the top again, so a scroll position from a longer list does not carry over.
        FirstVisibleRow = 0;
        ScrollTarget = 0.0f;
        DaxGuildAdv_DrawText(*this, Canvas, 0, Root);
    }
    else
    {
        // Must come before DrawRows, which uses the clamped cursor to find the highlighted row.
        PlaceRows(*Ctrl, Count);
        DrawRows(Canvas, *Ctrl);
    }
    // The total is raised to at least one page, so a short list gives the bar a single full page.
    DrawScrollBar(Canvas, Root, ListWidget, std::max(Count, RowsPerPage), RowsPerPage, FirstVisibleRow,
                  -(GetRowPitch() * float(FirstVisibleRow)), 0.0f, 0.0f);
    if (GetState() == PELLWINDOW_OPEN && Count > 0)
        DrawCursorHand(*Ctrl, Count);
}

void UDaxMenuGuildAdvPanelAdvList::DrawRows(FCanvas* Canvas, UDaxMenuGuildAdvCtrl& Ctrl)
{
    const TArray<FDaxGuildAdventureEntry>* List = Ctrl.GetShownList();
    if (!List)
        return;
    const float Pitch = GetRowPitch();
    // Covers the whole report: the wait, the update between the request and the change of state,
    // and the reward itself. Otherwise the row would drop to the cleared brightness as soon as its
    // state changes.
    const bool bReportShown = Ctrl.IsPending() || Ctrl.CurrentState == DAXGUILDADV_STATE_REWARD ||
                              Ctrl.RequestedState == DAXGUILDADV_STATE_REWARD;
    int32 NextEffect = 1;
    for (int32 Row = 0; Row < int32(List->size()); ++Row)
    {
        const FDaxGuildAdventureEntry& Entry = (*List)[size_t(Row)];
        // All rows are visited and the fade band drops those outside. With a pitch of 40 and an
        // offset of -120, row 3 is drawn where the widgets stand and row 2 lies 40 above.
        const float DY = float(Row) * Pitch + ScrollOffset;
        if (Row == Ctrl.Cursor)
        {
            const bool bReportable = size_t(Row) < RowReportable.size() && RowReportable[size_t(Row)] != 0.0f;
            // Drawn first so that the row's marks and texts lie on top of it. A row with nothing
            // to report gets the grey bar.
            DaxGuildAdv_DrawImage(*this, Canvas, CursorBar, Root, DY, this, nullptr,
                                  bReportable ? nullptr : &GreyBar);
        }
        if (Entry.IsNew())
            DaxGuildAdv_DrawImage(*this, Canvas, NewMark, Root, DY, this);
        float Brightness = 1.0f;
        if (Entry.State == DAXGUILD_ADV_STATE_CLEARED)
        {
            DaxGuildAdv_DrawImage(*this, Canvas, ClearedMark, Root, DY, this);
            Brightness = ClearedBrightness;
        }
        else if (Entry.State == DAXGUILD_ADV_STATE_ACHIEVED)
        {
            DaxGuildAdv_DrawImage(*this, Canvas, AchievedMark, Root, DY, this);
            const float Alpha = DaxGuildAdv_DrawImage(*this, Canvas, OpenMark, Root, DY, this);
            // Fully visible achieved rows loop their effect, ten at most.
            UUIObject* EffectWidget = FindChildWidget(RowEffect);
            UUIObject* Mark = FindChildWidget(OpenMark);
            // Effects do not take part in the fade band, so a row gets one only once its mark is
            // at full alpha.
            if (Alpha >= 1.0f && NextEffect <= DAXGUILDADV_ROW_EFFECTS &&
                size_t(NextEffect) < Effects.size() && EffectWidget && Mark)
            {
                UParticleSystemComponent* Effect = Effects[size_t(NextEffect++)];
                if (Effect)
                {
                    const FVector2D EffectAt = GetWidgetPlace(EffectWidget, Root);
                    // The height follows the mark with this row's shift, while the horizontal
                    // place comes from the effect widget.
                    const float MarkY = GetWidgetPlace(Mark, Root).Y + DY;
                    const float Z = GetComponentScreenPosition(*Effect).Z;
                    SetComponentScreenPosition(*Effect, EffectAt.X + EffectWidget->Size.X * 0.5f,
                                               MarkY + EffectWidget->Size.Y * 0.5f, Z);
                    PellHelp_SetEffectShown(Effect, true);
                }
            }
        }
        else
        {
            DaxGuildAdv_DrawImage(*this, Canvas, OpenMark, Root, DY, this);
            Brightness = EnteredBrightness;
        }
        // Comes after the state has set its value, so the reported row stays bright although it
        // now counts as cleared.
        if (Row == Ctrl.Cursor && bReportShown)
            Brightness = 1.0f;
        DaxGuildAdv_DrawText(*this, Canvas, 2 * Row + 2, Root, DY, Brightness, this);
        if (auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(RowNumber)); Number && Canvas)
        {
            const FVector2D At = GetWidgetPlace(Number, Root);
            FLinearColor C = Number->GetColor() * Color;
            C.R *= Brightness;
            C.G *= Brightness;
            C.B *= Brightness;
            // The number is drawn directly and not through the shared helpers, so it applies the
            // fade itself.
            C.A *= GetFadeFactor(At.Y + DY, Number->Size.Y);
            if (C.A > 0.0f)
                Number->DrawNumber(Canvas, At.X, At.Y + DY, Entry.Number, Number->m_Align, C.R, C.G, C.B, C.A,
                                   -1, false, true);
        }
        DaxGuildAdv_DrawText(*this, Canvas, 2 * Row + 1, Root, DY, Brightness, this);
    }
}

void UDaxMenuGuildAdvPanelAdvList::DrawCursorHand(UDaxMenuGuildAdvCtrl& Ctrl, int32 Count)
{
    (void)Count;
    UUIObject* Anchor = FindChildWidget(HandAnchor);
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Anchor || !Info)
        return;
    const FVector2D At = GetWidgetPlace(Anchor, Root);
    // Uses the absolute cursor row together with the scroll offset, as DrawRows does, so the hand
    // travels with its row during a scroll.
    const FVector2D Shift = GetRowShift(HandAnchor, Ctrl.Cursor);
    const float HandY = At.Y + Shift.Y + ScrollOffset;
    // No hand is shown while its row is still inside one of the fades, for example as it scrolls
    // in.
    if (HandY < Y + FadeInEnd || HandY > Y + FadeOutStart)
        return;
    Info->ShowCursorAt(At.X + Shift.X, HandY);
}

// Called by the controller's Decide, with the cursor on the reported row.
void UDaxMenuGuildAdvPanelAdvList::StartDecideEffect()
{
    FVector2D Shift(0.0f, 0.0f);
    // The shift counts from the first visible row. This matches the drawn row because Decide is
    // not reached while the list scrolls.
    if (const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl())
        Shift = GetRowShift(DecideEffect, Ctrl->Cursor - FirstVisibleRow);
    // The slots are still missing if no scene was ever attached.
    if (Effects.empty())
        Effects.assign(size_t(DAXGUILDADV_ROW_EFFECTS) + 1, nullptr);
    // The effect of an earlier report is given back before its slot is filled again.
    PellHelp_ReleasePageEffect(Effects[0]);
    Effects[0] = DaxGuildAdv_MakeWidgetEffect(*this, DecideEffect);
    UParticleSystemComponent* Effect = Effects[0];
    if (!Effect)
        return;
    DaxGuildAdv_ShowEffectAtWidget(*this, Effect, DecideEffect, Root);
    const FVector Now = GetComponentScreenPosition(*Effect);
    // The helper has centred the effect on the widget's own place, that of the first visible row;
    // this moves it on to the cursor's row before it is restarted.
    SetComponentScreenPosition(*Effect, Now.X + Shift.X, Now.Y + Shift.Y, Now.Z);
    PellHelp_RestartEffect(Effect);
}

bool UDaxMenuGuildAdvPanelAdvList::IsDecideEffectDone() const
{
    // Also true when no effect was made, so the controller's wait then depends on the help panel
    // alone.
    return DaxGuildAdv_IsEffectDone(Effects.empty() ? nullptr : Effects[0]);
}
