/*
 * Runs the guild's top menu from opening to closing: it loads scene and texts, has the guild's
 * lists rebuilt, turns keys into screen changes and draws a frame that fits the number of items.
 * The guild menu is looked up through the menu manager at each use and may be null; its lists and
 * its full-guild state decide which items exist and can be chosen. Tick reads input only once the
 * window is open. Draw first brings the talk window up to date and picks the next talk index near
 * its end, so a new cursor position reaches the talk line one draw later. The unit count, talk and
 * name windows are held by id, with -1 for none, and are closed together with the menu.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <cstdlib>

IMPLEMENT_CLASS(UDaxMenuGuildTopPanelMenu)

namespace
{
// Widgets of scene 19.
constexpr int32 W_ROOT = 74;
constexpr int32 W_FRAME_BOTTOM = 75;
constexpr int32 W_FRAME_MIDDLE = 76;
constexpr int32 W_FRAME_TOP = 77;
constexpr int32 W_LIST = 78;
constexpr int32 W_POINTER = 79;
constexpr int32 W_HIGHLIGHT = 81;
constexpr int32 W_TEXT = 83;

// Row distance used when the list's first two cells cannot both be found.
constexpr float DEFAULT_PITCH = 24.0f;
constexpr float DEFAULT_MIDDLE_HEIGHT = 128.0f;
// Taken off the rows' total height to get the height of the frame's middle piece.
constexpr float FRAME_INSET = 16.0f;
// Scales red, green and blue of an item that cannot be chosen; alpha stays as it is.
constexpr float DISABLED = 0.25f;

constexpr int32 SE_OPEN = 281;
constexpr int32 SE_MOVE = 106;
constexpr int32 SE_DECIDE = 107;
constexpr int32 SE_REFUSED = 108;
constexpr int32 SE_CANCEL = 109;

// Item labels of "word_menu_command": full guild, small guild.
constexpr const TCHAR* ITEM_LABELS[DAXGUILDTOP_ITEMS][2] = {
    {TEXT("guilds_employ"), TEXT("guild2_employ")},
    {TEXT("guilds_dismiss"), TEXT("guild2_dismiss")},
    {TEXT("guild_adventure"), TEXT("guild_adventure")},
};

// Null when there is no menu manager, so callers check the result before using it.
UDaxMenuGuild* _Guild()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuGuild() : nullptr;
}

UPellWindowManager* _Windows()
{
    return UPellWindowManager::GetInstance();
}

// Resets the caller's id even when the window is already gone. A second call with the same id
// therefore does nothing, which lets Close and Tick both clean up.
void _CloseWindow(int32& Id)
{
    if (Id > 0)
        if (UPellWindowManager* Windows = _Windows())
            if (UPellWindow* Window = Windows->FindWindow(Id))
                Window->Close();
    Id = -1;
}

void _RequestGarbageCollection()
{
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}
} // namespace

// PlayerInput is a plain pointer, so it is reported here to the garbage collector. This class
// itself forces collections after opening the employ and adventure screens.
void UDaxMenuGuildTopPanelMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UDaxMenuGuildTopPanelMenu::Init()
{
    // A repeated call must not reset the cursor or load the texts again.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    bLateDraw = false;
    Cursor = DAXGUILDTOP_EMPLOY;
    Skin = nullptr;
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXGUILD_TOP_SCENE);
    const UDaxMenuGuild* Guild = _Guild();
    // Without a guild menu the small guild's labels are used, in line with GetItemCount, which
    // then gives 2.
    const size_t Column = Guild && Guild->IsFullGuild() ? 0 : 1;
    m_ItemTexts.clear();
    // All three texts are loaded even for a small guild, so an item's number is also its index in
    // m_ItemTexts.
    for (const auto& Labels : ITEM_LABELS)
    {
        FPellCodes Text;
        // A label that is missing or empty becomes a blank text instead of being skipped; skipping
        // it would shift the later items' texts.
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, FString(Labels[Column]), Text) ||
            Text.empty())
            Text = PellMenuScreen_BlankText();
        m_ItemTexts.push_back(std::move(Text));
    }
    ItemCount = GetItemCount();
}

// Prepares one opening of the menu. What Init loaded is kept, while the guild's lists and the item
// count are brought up to date.
void UDaxMenuGuildTopPanelMenu::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    PellWindow_PlaySound(SE_OPEN);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus)
        Menus->ClearInfoMessage1();
    // Rebuilt before anything is drawn or decided, since IsItemEnabled looks at these lists.
    if (UDaxMenuGuild* Guild = _Guild())
        Guild->BuildLists();
    ItemCount = GetItemCount();
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // A missing scene passes a null panel to BindLayer.
    const auto Bind = [this](int32 Type, const TCHAR* Name)
    { BindLayer(Type, Cast<UPellUIAnimPanel>(UIScene ? UIScene->FindChildByName(FName(Name)) : nullptr)); };
    Bind(PELLWINDOW_LAYER_START, TEXT("guild_top_Panel_start"));
    Bind(PELLWINDOW_LAYER_MAIN, TEXT("guild_top_Panel"));
    Bind(PELLWINDOW_LAYER_END, TEXT("guild_top_Panel_end"));
    UPellWindowManager* Windows = _Windows();
    // An id still held from an earlier opening is kept, so no second panel is made.
    if (m_UnitNumPanel <= 0 && Windows)
    {
        m_UnitNumPanel = Windows->CreateWindow<UDaxMenuGuildTopPanelUnionUnitNum>();
        // The new window is looked up by type before use; if that fails, the id goes back to -1
        // and the next opening tries again.
        if (auto* Panel = Windows->FindWindow<UDaxMenuGuildTopPanelUnionUnitNum>(m_UnitNumPanel))
            Panel->BindAnimations();
        else
            m_UnitNumPanel = -1;
    }
}

void UDaxMenuGuildTopPanelMenu::CloseOwned()
{
    _CloseWindow(m_UnitNumPanel);
    _CloseWindow(m_TalkWindow);
    _CloseWindow(m_NameWindow);
}

// The owned windows are closed first, while their ids are still held; the base class then closes
// the menu itself.
void UDaxMenuGuildTopPanelMenu::Close()
{
    CloseOwned();
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    UPellSelectWindow::Close();
}

int32 UDaxMenuGuildTopPanelMenu::GetItemCount() const
{
    const UDaxMenuGuild* Guild = _Guild();
    // Adventures are the last item, so a count of 2 drops exactly that one and leaves the other
    // numbers unchanged.
    return Guild && Guild->IsFullGuild() ? DAXGUILDTOP_ITEMS : DAXGUILDTOP_ITEMS - 1;
}

// Adventures count as enabled even without a guild menu; ReadInput tests for the guild separately
// before it acts on an item.
bool UDaxMenuGuildTopPanelMenu::IsItemEnabled(int32 Item) const
{
    const UDaxMenuGuild* Guild = _Guild();
    switch (Item)
    {
        case DAXGUILDTOP_EMPLOY:
            return Guild && !Guild->m_EmployList.empty();
        case DAXGUILDTOP_DISMISS:
            return Guild && Guild->m_LeavableCount >= 1;
        default:
            return true;
    }
}

// Employ and dismiss each have a second talk line for when they cannot be chosen, so the line
// agrees with the dimmed item.
int32 UDaxMenuGuildTopPanelMenu::PickTalkIndex() const
{
    switch (Cursor)
    {
        case DAXGUILDTOP_EMPLOY:
            return IsItemEnabled(DAXGUILDTOP_EMPLOY) ? DAXGUILD_TALK_EMPLOY : DAXGUILD_TALK_NO_EMPLOY;
        case DAXGUILDTOP_DISMISS:
            return IsItemEnabled(DAXGUILDTOP_DISMISS) ? DAXGUILD_TALK_DISMISS : DAXGUILD_TALK_NO_DISMISS;
        default:
            return DAXGUILD_TALK_ADVENTURE;
    }
}

// ---- Frame ----

void UDaxMenuGuildTopPanelMenu::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Checked after the base class's tick, which may have changed the state. After a normal Close
    // the owned ids are already -1 and CloseOwned has no effect.
    if (State == PELLWINDOW_CLOSED)
    {
        CloseOwned();
        PellWindow_CloseScene(UIScene);
        return;
    }
    // Keys pressed during the opening or closing states are ignored.
    if (State == PELLWINDOW_OPEN && IsInputEnabled())
        ReadInput();
}

// Handles one action per tick, in the order decide, cancel, up, down. Deciding and cancelling need
// a fresh press, while up and down also answer to repeats.
void UDaxMenuGuildTopPanelMenu::ReadInput()
{
    UObject* In = PlayerInput;
    UDaxMenuGuild* Guild = _Guild();
    const int32 Count = GetItemCount();
    if (PellWindow_IsVKeyTrg(In, PELLKEY_DECIDE))
    {
        if (!Guild || !IsItemEnabled(Cursor))
        {
            PellWindow_PlaySound(SE_REFUSED);
            return;
        }
        PellWindow_PlaySound(SE_DECIDE);
        switch (Cursor)
        {
            case DAXGUILDTOP_EMPLOY:
                Guild->SetEmployOpen(1);
                _RequestGarbageCollection();
                break;
            case DAXGUILDTOP_DISMISS:
                // Dismissing is handled by the party menu, opened here in its guild form, and not
                // by a guild screen.
                if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                    if (auto* Party = Menus->GetMenuParty())
                        Party->SetMemberOpenFromGuild(1);
                break;
            default:
                Guild->SetAdvOpen(1);
                _RequestGarbageCollection();
                break;
        }
    }
    else if (PellWindow_IsVKeyTrg(In, PELLKEY_CANCEL))
    {
        PellWindow_PlaySound(SE_CANCEL);
        if (Guild)
            Guild->SetOpen(0, 1);
    }
    else if (PellWindow_IsVKeyRpt(In, PELLKEY_UP) || PellWindow_IsVKeyTrg(In, PELLKEY_UP))
    {
        // A repeating key stops at the first item and only a fresh press wraps. In a full guild,
        // up from item 0 goes to 2.
        if (Cursor > 0)
        {
            --Cursor;
            PellWindow_PlaySound(SE_MOVE);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_UP))
        {
            Cursor = Count - 1;
            PellWindow_PlaySound(SE_MOVE);
        }
    }
    else if (PellWindow_IsVKeyRpt(In, PELLKEY_DOWN) || PellWindow_IsVKeyTrg(In, PELLKEY_DOWN))
    {
        // The end depends on the guild: with two items, a fresh down on item 1 returns to 0.
        if (Cursor < Count - 1)
        {
            ++Cursor;
            PellWindow_PlaySound(SE_MOVE);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_DOWN))
        {
            Cursor = 0;
            PellWindow_PlaySound(SE_MOVE);
        }
    }
}

// Creates the talk and name windows on demand and updates them when the talk index changes. The
// shown index starts at -1 and the wanted one at 0, so the first draw gets past this test.
void UDaxMenuGuildTopPanelMenu::UpdateTalk()
{
    if (State == PELLWINDOW_HIDING || State == PELLWINDOW_HIDDEN || State == PELLWINDOW_CLOSING ||
        State == PELLWINDOW_CLOSED || m_TalkIndex == m_ShownTalkIndex)
        return;
    const UDaxMenuGuild* Guild = _Guild();
    UPellWindowManager* Windows = _Windows();
    // Leaves the shown index alone, so the next draw tries again.
    if (!Guild || !Windows)
        return;
    // The absolute value and the remainder keep the index inside m_TalkRows. A row of -1 means no
    // line: no talk window is made, and an existing one keeps its message.
    const int32 Row = Guild->m_TalkRows[size_t(std::abs(m_TalkIndex) % DAXGUILD_TALK_ROWS)];
    auto* Talk = m_TalkWindow > 0 ? Windows->FindWindow<UPellShopTalkWindow>(m_TalkWindow) : nullptr;
    if (!Talk && Row != -1)
    {
        m_TalkWindow = Windows->CreateWindow<UPellShopTalkWindow>();
        Talk = Windows->FindWindow<UPellShopTalkWindow>(m_TalkWindow);
        if (Talk)
            Talk->Open();
        else
            m_TalkWindow = -1;
    }
    if (Talk && Row != -1)
        Talk->SetMessage(Row, 0);
    // Also true when the id is held but its window no longer exists; the name window is then made
    // again, provided the guild has a clerk.
    if ((m_NameWindow <= 0 || !Windows->FindWindow(m_NameWindow)) && Guild->m_Clerk != -1)
    {
        m_NameWindow = Windows->CreateWindow<UPellShopTalkCharaNameWindow>();
        if (auto* Name = Windows->FindWindow<UPellShopTalkCharaNameWindow>(m_NameWindow))
            Name->OpenForKeeper(PELLSHOP_KEEPER_GUILD);
        else
            m_NameWindow = -1;
    }
    // Recorded even when the row was -1, so that nothing is looked up again until the index
    // changes.
    m_ShownTalkIndex = m_TalkIndex;
}

void UDaxMenuGuildTopPanelMenu::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    UpdateTalk();

    const int32 Count = GetItemCount();
    const FPellPanelCell Row0 = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_HIGHLIGHT, 0, 0);
    const FPellPanelCell Row1 = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_HIGHLIGHT, 0, 1);
    // The pitch is measured from the scene's own rows. With the default of 24, three items give a
    // span of 3 * 24 - 16 = 56 and two items give 32.
    const float Pitch = Row0.Element && Row1.Element ? Row1.At.Y - Row0.At.Y : DEFAULT_PITCH;
    const float Span = float(Count) * Pitch - FRAME_INSET;
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

    FPellMenuWidgetDraw Frame;
    if (PellMenuScreen_PrepareWidget(*this, W_FRAME_TOP, W_ROOT, White, Frame))
        PellMenuScreen_DrawPreparedWidget(Canvas, Frame);
    float Middle = DEFAULT_MIDDLE_HEIGHT;
    if (PellMenuScreen_PrepareWidget(*this, W_FRAME_MIDDLE, W_ROOT, White, Frame))
    {
        // The piece's own height is saved before the span replaces it, because the bottom piece's
        // offset is worked out from it.
        if (Frame.Height > 0.0f)
            Middle = Frame.Height;
        Frame.Height = Span;
        PellMenuScreen_DrawPreparedWidget(Canvas, Frame);
    }
    if (PellMenuScreen_PrepareWidget(*this, W_FRAME_BOTTOM, W_ROOT, White, Frame))
    {
        // The bottom piece is placed for the original middle height, so it moves by the
        // difference: a span of 56 against a height of 128 lifts it by 72.
        Frame.Y += Span - Middle;
        PellMenuScreen_DrawPreparedWidget(Canvas, Frame);
    }

    // The item count keeps the third text out of a small guild's list; the size test covers a draw
    // before the texts are loaded.
    for (int32 Item = 0; Item < Count && Item < int32(m_ItemTexts.size()); ++Item)
    {
        const float Factor = IsItemEnabled(Item) ? 1.0f : DISABLED;
        const FLinearColor Tint(Color.R * Factor, Color.G * Factor, Color.B * Factor, Color.A);
        // Drawn before the text so that the text lies on top.
        if (Item == Cursor)
        {
            const FPellPanelCell Highlight = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_HIGHLIGHT, 0, Item);
            PellPanel_DrawImageAt(Canvas, Highlight.Element, Highlight.At, Color);
        }
        const FPellPanelCell Text = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_TEXT, 0, Item);
        PellPanel_DrawTextAt(Canvas, Text.Element, Text.At, Tint, &m_ItemTexts[size_t(Item)]);
    }

    // Comes before the return below, so the talk line is also chosen while the menu is still
    // opening.
    m_TalkIndex = PickTalkIndex();

    if (State != PELLWINDOW_OPEN)
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const FPellPanelCell Pointer = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_POINTER, 0, Cursor);
    // The shared cursor is moved only when the pointer's cell has an element in the scene.
    if (Menus && Pointer.Element)
        Menus->GetMenuInfo()->ShowCursorAt(Pointer.At.X, Pointer.At.Y);
}
