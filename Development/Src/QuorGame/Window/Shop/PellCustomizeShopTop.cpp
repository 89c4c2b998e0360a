/*
 * Runs the first menu of the customise shop, where the player picks strengthen, create or
 * dismantle. CreatePanels builds the rows, works out which modes have anything to offer and places
 * the pointer; Tick then turns keys into cursor moves or a decision. m_Result carries the outcome:
 * -2 while choosing, -1 for cancel, otherwise the row picked. The cursor row also selects the
 * keeper's line, so each move speaks again. Release undoes the setup and is reached both from a
 * closed window and from destruction.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellCustomizeShopTop)

namespace
{
// Widgets of scene 15.
constexpr int32 W_ROOT = 74;
constexpr int32 W_START = 84;
constexpr int32 W_END = 73;
constexpr int32 W_LIST = 78;
constexpr int32 W_ANCHOR = 79;
constexpr int32 W_HIGHLIGHT = 81;
constexpr int32 W_TEXT = 83;

constexpr int32 SE_OPEN = 282;
constexpr int32 SE_MOVE = 258;
constexpr int32 SE_DECIDE = 259;
constexpr int32 SE_CANCEL = 260;
constexpr int32 SE_REFUSED = 24;
// Handed to MoveTo on each Draw without any frame time.
constexpr float CURSOR_RATE = 0.5f;
constexpr float DIM = 0.5f;

// "equipment_data": the not-dismantlable byte.
constexpr int32 EQUIPMENT_NO_BREAK = 33;

// Row order is the contract here: Cursor indexes these labels, LINE_FIELDS and m_ItemEnabled
// alike, while ComputeAvailability fills the flags by PELLCUSTOMISE_MODE_*. A changed order must
// be made in all of them.
constexpr const TCHAR* ITEM_LABELS[PELLCUSTOMISETOP_ITEMS] = {
    TEXT("custormize_modification"), TEXT("custormize_create"), TEXT("custormize_disassemble")};
// The keeper's line fields of the shop row by mode: available, not available.
constexpr int32 LINE_FIELDS[PELLCUSTOMISETOP_ITEMS][2] = {{1, 1}, {2, 4}, {3, 5}};

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    // Copied bytewise, as a field in raw row data need not be aligned for an int32.
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// Some row of Sheet has a first field other than -1 (and passes Accept).
template <class TAccept> bool _AnyRow(int32 Sheet, TAccept Accept)
{
    // Stops at the first match. The 4 asks for enough bytes for the int32 at offset 0, and a row
    // that cannot be had is skipped like one holding -1.
    const int32 Count = PellSheet_RowCount(Sheet);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const uint8* Data = PellSheet_FindRow(Sheet, Row, 4);
            Data && _ReadInt(Data, 0) != -1 && Accept(Data))
            return true;
    return false;
}

bool _Dismantlable(const uint8* StoreRow)
{
    // Only the low 16 bits name the equipment row: a stored 0x00030012 looks up row 0x12, that is
    // 18.
    const int32 Row = _ReadInt(StoreRow, 0) & 0xFFFF;
    // The flag is byte 33, so the row must have 34 bytes. Equipment without such a row counts as
    // not dismantlable.
    const uint8* Equipment = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIPMENT_NO_BREAK + 1);
    return Equipment && Equipment[EQUIPMENT_NO_BREAK] == 0;
}
} // namespace

bool PellCustomise_HasDismantlable()
{
    // Accessories are searched only when no weapon qualifies.
    return _AnyRow(QuorPlanSheet::t_party_equipment_weapon, _Dismantlable) ||
           _AnyRow(QuorPlanSheet::t_party_equipment_accessory, _Dismantlable);
}

void UPellCustomizeShopTop::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellCustomizeShopTop::FinishDestroy()
{
    // The cursor is rooted, so it still exists at this point. If OnRemove has already released it,
    // m_Cursor is null and that part is skipped.
    Release();
    UPellSelectWindow::FinishDestroy();
}

void UPellCustomizeShopTop::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(PELLCUSTOMISETOP_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_ROOT)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooted until Release, which must take it off the root again or the cursor would never be
        // collected.
        m_Cursor->AddToRoot();
        m_Cursor->Create(0);
        // Hidden until CreatePanels has given it a position.
        m_Cursor->SetActive(0);
    }
}

void UPellCustomizeShopTop::ComputeAvailability()
{
    m_ItemEnabled.assign(PELLCUSTOMISETOP_ITEMS, 0);
    int32 Ignored = 0;
    // Both listings must run before the sheets are tested below, or the flags would describe an
    // earlier listing. The strengthen candidacy list reads t_customise_list as well, so its rows
    // hold whatever was listed last.
    BattleFunction_Call("Script_CustomiseImpro_ListUp_TargetEq", nullptr, 0, Ignored);
    BattleFunction_Call("Script_CustomiseCreate_ListUp", nullptr, 0, Ignored);
    const auto Any = [](const uint8*) { return true; };
    m_ItemEnabled[PELLCUSTOMISE_MODE_STRENGTHEN] = _AnyRow(QuorPlanSheet::t_customise_impro_target, Any);
    m_ItemEnabled[PELLCUSTOMISE_MODE_CREATE] = _AnyRow(QuorPlanSheet::t_customise_list, Any);
    m_ItemEnabled[PELLCUSTOMISE_MODE_DISMANTLE] = PellCustomise_HasDismantlable();
}

void UPellCustomizeShopTop::BuildMenu()
{
    m_ItemTexts.clear();
    for (const TCHAR* Label : ITEM_LABELS)
        m_ItemTexts.push_back(PellReward_SheetText(QuorPlanSheet::word_menu_command, Label));
    ItemCount = int32(m_ItemTexts.size());
    ClearDecided();
    Cursor = 0;
    m_Result = -2;
    // Comes before the first SayCursorLine, which picks its line by these flags.
    ComputeAvailability();
}

void UPellCustomizeShopTop::SayCursorLine()
{
    UPellCustomizeShop* Shop = PellCustomise_GetShop();
    if (!Shop || Cursor < 0 || Cursor >= PELLCUSTOMISETOP_ITEMS)
        return;
    // Create is row 1: field 2 when available, field 4 when not. Strengthen has field 1 in both
    // places, so its line does not change.
    Shop->SayLine(LINE_FIELDS[Cursor][IsItemEnabled(Cursor) ? 0 : 1], 0);
}

FVector2D UPellCustomizeShopTop::GetPointerPlace()
{
    return PellPanel_GetCell(*this, W_LIST, W_ROOT, W_ANCHOR, 0, Cursor).At;
}

void UPellCustomizeShopTop::CreatePanels()
{
    PellWindow_PlaySound(SE_OPEN);
    BuildMenu();
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    SayCursorLine();
    Tick(0.0f);
    if (m_Cursor)
    {
        // Sets the pointer straight on its row; later moves glide there through MoveTo in Draw.
        const FVector2D At = GetPointerPlace();
        m_Cursor->SetPosition(At.X, At.Y);
        m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
        m_Cursor->SetActive(1);
    }
}

void UPellCustomizeShopTop::Show()
{
    SetState(PELLWINDOW_SHOWING);
    // Worked out anew because the party's goods may have changed since the menu was built. The
    // cursor stays on its row.
    ComputeAvailability();
    SayCursorLine();
}

void UPellCustomizeShopTop::CursorDown(int32 Step)
{
    // The base moves Cursor first, so the line spoken belongs to the new row.
    UPellSelectWindow::CursorDown(Step);
    SayCursorLine();
}

void UPellCustomizeShopTop::CursorUp(int32 Step)
{
    UPellSelectWindow::CursorUp(Step);
    SayCursorLine();
}

void UPellCustomizeShopTop::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Keys count only while fully open and undecided, and the else chain allows one action a tick.
    if (IsOpen() && State == PELLWINDOW_OPEN && !IsDecided())
    {
        UObject* In = PlayerInput;
        // Key repeat moves only inside the list; at either end a fresh press is needed. Holding
        // down from row 0 of three goes to 1, then 2, and rests there until the key is pressed
        // again.
        if (PellWindow_IsVKeyRpt(In, PELLKEY_UP) && Cursor > 0)
        {
            PellWindow_PlaySound(SE_MOVE);
            CursorUp(1);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_UP) && Cursor == 0)
        {
            PellWindow_PlaySound(SE_MOVE);
            CursorUp(1);
        }
        else if (PellWindow_IsVKeyRpt(In, PELLKEY_DOWN) && Cursor < ItemCount - 1)
        {
            PellWindow_PlaySound(SE_MOVE);
            CursorDown(1);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_DOWN) && Cursor == ItemCount - 1)
        {
            PellWindow_PlaySound(SE_MOVE);
            CursorDown(1);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_DECIDE))
        {
            if (IsItemEnabled(Cursor))
            {
                PellWindow_PlaySound(SE_DECIDE);
                // Written before SetDecided, so a decided menu never still shows -2. A refused row
                // changes neither, and choosing goes on.
                m_Result = Cursor;
                SetDecided();
            }
            else
                PellWindow_PlaySound(SE_REFUSED);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_CANCEL))
        {
            PellWindow_PlaySound(SE_CANCEL);
            m_Result = -1;
            SetDecided();
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopTop::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        Release();
}

void UPellCustomizeShopTop::Release()
{
    m_ItemTexts.clear();
    m_ItemEnabled.clear();
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    PellWindow_CloseScene(UIScene);
    PlayerInput = nullptr;
}

void UPellCustomizeShopTop::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // Bounded by the texts as well, since Release empties them but leaves ItemCount alone.
    for (int32 Row = 0; Row < ItemCount && Row < int32(m_ItemTexts.size()); ++Row)
    {
        const bool bEnabled = IsItemEnabled(Row);
        const float Factor = bEnabled ? 1.0f : DIM;
        // Alpha is left whole: a colour of (1, 0.8, 0.6, 1) becomes (0.5, 0.4, 0.3, 1) on an
        // unavailable row.
        const FLinearColor Dimmed(Color.R * Factor, Color.G * Factor, Color.B * Factor, Color.A);
        if (Row == Cursor)
        {
            const FPellPanelCell Highlight = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_HIGHLIGHT, 0, Row);
            // A dimmed highlight leaves the image's own colour out.
            auto* Image = Cast<UUIImage>(Highlight.Element);
            UUIComp_DrawImage* Look = Image ? Image->ImageComponent : nullptr;
            // The style belongs to the widget, not to this row, so it is saved here and put back
            // after drawing; otherwise the cleared flag would stay for later draws.
            const uint32 Style = Look ? Look->StyleFlags : 0;
            if (Look && !bEnabled)
                Look->StyleFlags &= ~uint32(UIIMAGESTYLE_OverrideColor);
            PellPanel_DrawImageAt(Canvas, Highlight.Element, Highlight.At, bEnabled ? Color : Dimmed);
            if (Look)
                Look->StyleFlags = Style;
        }
        const FPellPanelCell Text = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_TEXT, 0, Row);
        PellPanel_DrawTextAt(Canvas, Text.Element, Text.At, Dimmed, &m_ItemTexts[size_t(Row)]);
    }
    if (m_Cursor)
    {
        const FVector2D At = GetPointerPlace();
        m_Cursor->MoveTo(At.X, At.Y, CURSOR_RATE);
        m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
    }
}
