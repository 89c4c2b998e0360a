// The staff roll: the script read from its table, the items it places, their
// scroll and drawing over the looping movie, framed as 16:9.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopStaffroll.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

// Plays a table of commands as a scrolling credits screen. Init reads the table into Rows; Tick
// runs ReadRows to turn the next rows into Items, moves those up, and asks the menu manager to end
// the roll once the rows, the wait and the shown items are used up. NextRow, Wait, VisibleCount
// and the held bit link the two: ReadRows stops on a wait or a hold, and Tick decides when it goes
// on. Draw only reads Items and paints the black bars last.
IMPLEMENT_CLASS(UDaxMenuTitleloopStaffrollCtrl)

namespace
{
constexpr int32 Anchor = 1;
constexpr float FramesPerSecond = 30.0f;
constexpr float WideAspect = 1.7777778f;

bool IsPauseMenuOpen()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus && Menus->GetPauseMenuId() != -1;
}

bool IsMoviePlaying()
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    // Looks at whichever movie was played last, not just the roll's own.
    const FString Last = Movie.GameThreadGetLastMovieName();
    return !Last.IsEmpty() && !Movie.GameThreadIsMovieFinished(Last);
}
} // namespace

int32 DaxStaffroll_ParseInt(const FString& Text)
{
    const std::string Digits = Text.Trim().ToUtf8();
    if (Digits.empty())
        return 0;
    size_t At = 0;
    // One leading sign is taken. A sign alone gives 0, and so does a non-digit further on: "12a"
    // is 0, not 12.
    const bool bNegative = Digits[0] == '-';
    if (Digits[0] == '-' || Digits[0] == '+')
        At = 1;
    if (At >= Digits.size())
        return 0;
    int64 Value = 0;
    for (; At < Digits.size(); ++At)
    {
        if (Digits[At] < '0' || Digits[At] > '9')
            return 0;
        // Capping at 2^31 on each digit keeps a long text from overflowing, yet lets both limits
        // through: "-2147483648" stays exact, while "99999999999" is held at 2147483648 and the
        // clamp below makes it 2147483647.
        Value = std::min<int64>(Value * 10 + (Digits[At] - '0'), int64(1) << 31);
    }
    Value = bNegative ? -Value : Value;
    return int32(std::clamp<int64>(Value, INT32_MIN, INT32_MAX));
}

bool DaxStaffroll_BlackBars(int32 W, int32 H, float OutFirst[4], float OutSecond[4])
{
    if (W <= 0 || H <= 0)
        return false;
    const float Aspect = float(W) / float(H);
    if (Aspect > WideAspect)
    {
        // At 2560 x 1080 the picture is 1920 wide, so Bar is (2560 - 1920) / 2 = 320 and the
        // second bar starts at x 2240. Cutting to whole pixels can give a bar of 0 and still
        // return true: 1366 x 768 leaves 1366 - 1365 = 1, halved to 0.
        const int32 Bar = int32((float(W) - float(int32(float(H) * WideAspect))) * 0.5f);
        const float First[4] = {0.0f, 0.0f, float(Bar), float(H)};
        const float Second[4] = {float(W - Bar), 0.0f, float(Bar), float(H)};
        std::copy(First, First + 4, OutFirst);
        std::copy(Second, Second + 4, OutSecond);
        return true;
    }
    if (Aspect < WideAspect)
    {
        // At 1920 x 1200 the picture is 1080 high: Bar is (1200 - 1080) / 2 = 60 and the lower bar
        // starts at y 1140.
        const int32 Bar = int32((float(H) - float(int32(float(W) * 0.5625f))) * 0.5f);
        const float First[4] = {0.0f, 0.0f, float(W), float(Bar)};
        const float Second[4] = {0.0f, float(H - Bar), float(W), float(Bar)};
        std::copy(First, First + 4, OutFirst);
        std::copy(Second, Second + 4, OutSecond);
        return true;
    }
    return false;
}

// ---- Opening and closing ----

void UDaxMenuTitleloopStaffrollCtrl::Init()
{
    // A second call must stop here, as the rest empties the rows and items.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    const FString Suffix = Pell_CurrentLanguageSuffix();
    SetRemoveOnCloseAll(false);
    SetLayer(9);
    SetLateDraw(true);
    Rows.clear();
    Items.clear();
    Skin = nullptr;
    FrameStyle = 0;
    Time = 0.0f;

    // The scene is this controller's own: the menu manager does not cache it.
    FString Error;
    if (UUIScene* Loaded = UUIScene::LoadScene(TEXT("MENU_0080_00") + Suffix, TEXT("ui_staff_01"), Error))
    {
        Loaded->SceneFlags &= ~UISCENEFLAG_0800;
        UUISceneClient* Client = GetUISceneClient();
        UIScene = Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
        if (UIScene)
            UIScene->UpdateScene(0.0f);
    }
    NextRow = 0;

    const UPellMenuData* Table = UPellMenuData::Load(TEXT("STAFF_ROLL_0") + Suffix, TEXT("staff_roll"));
    if (!Table)
        return; // the loader has warned; an empty script ends the roll at once
    bool bScrolls = false;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        FDaxStaffrollRow Entry;
        // Cell 0 is passed over. A blank or unreadable number becomes 0 and the row is still kept.
        Entry.Command = Table->GetCell(Row, 1);
        Entry.A = DaxStaffroll_ParseInt(Table->GetCell(Row, 2));
        Entry.B = DaxStaffroll_ParseInt(Table->GetCell(Row, 3));
        Entry.Label1 = Table->GetCell(Row, 4);
        Entry.Label2 = Table->GetCell(Row, 5);
        bScrolls = bScrolls || Entry.Command.Equals(TEXT("as_on"), ESearchCase::IgnoreCase);
        Rows.push_back(Entry);
    }
    if (!bScrolls)
        warnf(
            TEXT("Staff roll: the script STAFF_ROLL_0%s.staff_roll has no \"as_on\" row; nothing scrolls and "
                 "the roll does not end by itself"),
            *Suffix);
}

void UDaxMenuTitleloopStaffrollCtrl::CreatePanels()
{
    UPellMenuScreenCtrl::CreatePanels(); // opening, the input, the running bit; no panels
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // One animation panel serves as start, main and end layer; without the scene or the panel no
    // layer is bound.
    auto* Animation =
        UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("staff_roll_Panel")))) : nullptr;
    if (Animation)
        for (int32 Type : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            BindLayer(Type, Animation);
}

void UDaxMenuTitleloopStaffrollCtrl::Close()
{
    if (IsMoviePlaying())
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
    // The window only starts closing here; Tick lets go of the scene once the state reaches
    // closed.
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    SetState(PELLWINDOW_CLOSING);
}

void UDaxMenuTitleloopStaffrollCtrl::PlayMovie()
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    Movie.GameThreadSetMovieSkippable(false);
    // The looping comes from Tick, which calls this again when the movie has ended.
    Movie.GameThreadPlayMovie(EMovieMode(0), DAXSTAFFROLL_MOVIE, 0);
}

bool UDaxMenuTitleloopStaffrollCtrl::IsRollLive() const
{
    if (GIsRequestingExit)
        return false;
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return !Info || !Info->IsQuitRequested();
}

// ---- The script ----

float UDaxMenuTitleloopStaffrollCtrl::NextLineY() const
{
    // VisibleCount must be up to date: Tick recounts it before ReadRows, and placing an item
    // raises it, so a line placed in the same call is already seen.
    if (VisibleCount < 1 || Items.empty())
        return DAXSTAFFROLL_BOTTOM;
    size_t Last = 0;
    // Searched from the back, since items are appended in script order and those scrolled away
    // stay in the array with their visible bit off.
    for (size_t I = Items.size(); I-- > 0;)
        if (Items[I].IsVisible())
        {
            Last = I;
            break;
        }
    // The columns of one line share their y: the next line starts below the
    // taller of them.
    float Bottom = Items[Last].Y + Items[Last].Height;
    // Two columns at y 700 with heights 30 and 42 give 742, whichever was added last.
    for (size_t I = Last; I-- > 0 && Items[I].Y == Items[Last].Y;)
        if (Items[I].IsVisible())
            Bottom = std::max(Bottom, Items[I].Y + Items[I].Height);
    return Bottom;
}

void UDaxMenuTitleloopStaffrollCtrl::AddImage(int32 Id)
{
    const float Y = NextLineY() + Spacing;
    auto* Image = UIScene ? Cast<UPellUIImage>(UIScene->FindChildById(Id)) : nullptr;
    // An unknown id adds nothing, so the next line takes the place this one would have had.
    if (!Image)
        return;
    Items.push_back({1, Id, 0, Y, Image->Size.Y, DAXSTAFFROLL_VISIBLE});
    ++VisibleCount;
}

bool UDaxMenuTitleloopStaffrollCtrl::AddText(int32 Id, const FString& Label, float Y)
{
    // An empty label skips the column, so a row can fill just one of its two.
    if (Id < 0 || Label.IsEmpty() || !UIScene || !Cast<UPellUITextBox>(UIScene->FindChildById(Id)))
        return false;
    // The entry is made with a placeholder, then given the name.
    FPellCodes Codes;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"), Codes) || Codes.empty())
        Codes = PellMenuScreen_BlankText();
    const int32 Index = PellMenuScreen_AddWidgetText(*this, Id, &Codes);
    float Height = 0.0f;
    // Without a text entry or handle the item is still placed, with height 0.
    if (Index >= 0 && OwnedTexts[size_t(Index)].Handle > 0)
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        const int32 Handle = OwnedTexts[size_t(Index)].Handle;
        FPellCodes Name;
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_staff_name, Label, Name) || Name.empty())
        {
            warnf(TEXT("Staff roll: no name \"%s\" in word_staff_name"), *Label);
            Name = PellMenuScreen_BlankText();
        }
        Messages.SetTextString(Handle, Name);
        // Measured after the name is set; before that the size would be the placeholder's.
        Height = Messages.GetTextSize(Handle, 0).Height;
    }
    Items.push_back({0, Id, Index, Y, Height, DAXSTAFFROLL_VISIBLE});
    ++TextCount;
    ++VisibleCount;
    return true;
}

void UDaxMenuTitleloopStaffrollCtrl::ReadRows()
{
    while (NextRow >= 0 && size_t(NextRow) < Rows.size())
    {
        const FDaxStaffrollRow Row = Rows[size_t(NextRow)];
        // Moved on before the command runs, so that a return on a wait or a hold resumes at the
        // row after it.
        ++NextRow;
        const FString& C = Row.Command;
        if (C.Equals(TEXT("wait"), ESearchCase::IgnoreCase))
        {
            // Row numbers count frames at 30 a second: a wait of 60 is 2 seconds, and an "as_on"
            // of 2 is a speed of 60 units a second.
            Wait = float(Row.A) * (1.0f / FramesPerSecond);
            return;
        }
        if (C.Equals(TEXT("as_off"), ESearchCase::IgnoreCase))
        {
            Flags |= DAXSTAFFROLL_ROWS_HELD;
            return;
        }
        if (C.Equals(TEXT("as_on"), ESearchCase::IgnoreCase))
            Speed = float(Row.A) * FramesPerSecond;
        else if (C.Equals(TEXT("as_space"), ESearchCase::IgnoreCase))
            Spacing = float(Row.A);
        else if (C.Equals(TEXT("as_image"), ESearchCase::IgnoreCase))
            AddImage(Row.A);
        else if (C.Equals(TEXT("as_text"), ESearchCase::IgnoreCase))
        {
            // Taken once for both columns: the first AddText changes what NextLineY gives, and the
            // second would land a line lower.
            const float Y = NextLineY() + Spacing;
            AddText(Row.A, Row.Label1, Y);
            AddText(Row.B, Row.Label2, Y);
        }
    }
}

// ---- Tick ----

void UDaxMenuTitleloopStaffrollCtrl::Tick(float DeltaSeconds)
{
    if (!IsRollLive())
        return;
    // The state is read after this call, so a change it makes counts in the same tick.
    UPellSelectWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(UIScene);
        return;
    }
    if (!IsRunning() || IsPauseMenuOpen())
        return;
    // The first running tick places the opening rows, ends the loading screen and starts the
    // movie, but moves nothing.
    if (!(Flags & DAXSTAFFROLL_STARTED))
    {
        ReadRows();
        if (const auto& EndLoading = DaxMenuTitleloopTitle_GetLinks().NowLoadingEnd)
            EndLoading();
        PlayMovie();
        Flags |= DAXSTAFFROLL_STARTED | DAXSTAFFROLL_FIRST_FRAME;
        return;
    }
    float Step = DeltaSeconds;
    if (Flags & DAXSTAFFROLL_FIRST_FRAME)
    {
        Flags &= ~DAXSTAFFROLL_FIRST_FRAME;
        // A fixed step, however long the start took: at 60 units a second items move 0.06 units
        // and do not jump.
        Step = 0.001f;
    }
    else if (!IsMoviePlaying())
        PlayMovie(); // the movie loops

    // Rebuilt before any row is read, because ReadRows places new lines by it.
    VisibleCount = 0;
    for (FDaxStaffrollItem& Item : Items)
    {
        if (!Item.IsVisible())
            continue;
        Item.Y -= Speed * Step;
        // An item is gone once its lower edge passes the top: with height 30, when y drops under
        // -30.
        if (Item.Y + Item.Height < 0.0f)
            Item.Flags &= ~DAXSTAFFROLL_VISIBLE;
        else
            ++VisibleCount;
    }

    if (!(Flags & DAXSTAFFROLL_ROWS_HELD))
    {
        // A tick either counts the wait down or reads rows, so the script resumes on the tick
        // after the wait runs out. A hold ends the same way: one tick clears the bit, the next one
        // reads.
        if (Wait > 0.0f)
            Wait -= Step;
        else
            ReadRows();
    }
    else if (VisibleCount == 0)
        Flags &= ~DAXSTAFFROLL_ROWS_HELD;

    // Checked after ReadRows, so items placed and waits set in this tick keep the roll going.
    if (Wait > 0.0f || VisibleCount > 0 || size_t(NextRow) < Rows.size())
    {
        Time += Step;
        return;
    }
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->GetMenuTitleloop()->SetStaffroll(0);
}

// ---- Draw ----

// Items stand at their authored place when they reach the bottom edge.
void UDaxMenuTitleloopStaffrollCtrl::DrawImageItem(FCanvas* Canvas, const FDaxStaffrollItem& Item)
{
    FPellMenuWidgetDraw Draw;
    if (!PellMenuScreen_PrepareWidget(*this, Item.WidgetId, Anchor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    // At y 600 the offset is 600 - 720 = -120, so the image is drawn 120 units above its authored
    // place.
    Draw.Y += Item.Y - DAXSTAFFROLL_BOTTOM;
    PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

void UDaxMenuTitleloopStaffrollCtrl::DrawTextItem(FCanvas* Canvas, const FDaxStaffrollItem& Item)
{
    PellMenuScreen_DrawTextEntry(*this, Canvas, Item.TextIndex, Anchor, 0.0f, Item.Y - DAXSTAFFROLL_BOTTOM);
}

void UDaxMenuTitleloopStaffrollCtrl::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsRollLive() || IsPauseMenuOpen() || !IsActive())
        return;
    for (const FDaxStaffrollItem& Item : Items)
    {
        if (!Item.IsVisible() || Item.Y >= DAXSTAFFROLL_BOTTOM)
            continue;
        if (Item.Kind == 1)
            DrawImageItem(Canvas, Item);
        else
            DrawTextItem(Canvas, Item);
    }
    const FRenderTarget* Target = Canvas->GetRenderTarget();
    // Both arrays stay unset when there are no bars, and are read only after true. Drawn last, the
    // bars cover items that reach past the 16:9 picture.
    float First[4], Second[4];
    if (Target && DaxStaffroll_BlackBars(int32(Target->GetRenderTargetSizeX()),
                                         int32(Target->GetRenderTargetSizeY()), First, Second))
    {
        const FLinearColor Black(0.0f, 0.0f, 0.0f, 1.0f);
        DrawCanvasTile(Canvas, First[0], First[1], First[2], First[3], 0.0f, 0.0f, 1.0f, 1.0f, Black, nullptr,
                       false);
        DrawCanvasTile(Canvas, Second[0], Second[1], Second[2], Second[3], 0.0f, 0.0f, 1.0f, 1.0f, Black,
                       nullptr, false);
    }
}
