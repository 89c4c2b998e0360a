/*
 * Shows one battle message as running text and reports through a flag when it is over. ShowMessage
 * turns a message number into a plan data string and creates a text in the message manager; the
 * handle it stores drives the rest. Tick places, colours and advances that text, starts the close
 * at its end, and sets the done bit when the window is closed. OnRemove then releases the text and
 * closes the scene, while FinishDestroy covers a window destroyed with a text still held.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellBattleSeqMsg)

namespace
{
// Widgets of scene 68.
constexpr int32 W_START = 34;
// Bound as the main layer and also used by Tick, which measures the text box's offset from it.
constexpr int32 W_MAIN = 29; // the reference of the text
constexpr int32 W_END = 28;
constexpr int32 W_TEXT = 78;
} // namespace

void UPellBattleSeqMsg::FinishDestroy()
{
    // -1 means no text is held. The release comes before the base class teardown, while the window
    // is still whole.
    if (m_TextHandle != -1)
        PellMessageManager::Get().ReleaseText(m_TextHandle);
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleSeqMsg::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    // If the plate cannot be loaded, SetSkin is not called and the window keeps the skin it had.
    if (UTexture2D* Plate = LoadObject<UTexture2D>(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")))
        SetSkin(Plate);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLSEQMSG_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    SetFlag(PELLWINDOW_OVERLAY_PASS, true);
    // One window a message: once closed it leaves the window manager.
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
}

// One text at a time: a call made while a handle is held is dropped, not queued.
void UPellBattleSeqMsg::ShowMessage(int32 N)
{
    if (m_TextHandle != -1)
        return;
    // The row must hold at least the 4 bytes of the string index read from its start.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::msg_battle_seqmes, N, int32(sizeof(int32)));
    auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_TEXT));
    if (!Row || !Box)
    {
        // Nothing to wait for: the script's poll answers done at once.
        GLog->Logf(NAME_Warning, TEXT("Battle sequence message %d: %s"), N,
                   Row ? TEXT("the window has no text box") : TEXT("no such row of msg_battle_seqmes"));
        // The window is not opened on this path, so Tick would never reach the closed state for
        // it. Setting the bit here keeps the waiting script from hanging on a bad number.
        m_SeqMsgFlags |= PELLSEQMSG_DONE;
        return;
    }
    // Cleared before opening, so a poll cannot take the done bit of an earlier call for this
    // message.
    m_SeqMsgFlags &= ~PELLSEQMSG_DONE;
    SetState(PELLWINDOW_OPENING);
    int32 Index = 0;
    // The row is raw bytes, so the index is copied out and not read through a cast pointer, which
    // would assume alignment.
    std::memcpy(&Index, Row, sizeof(Index));
    const FLinearColor C = Box->GetColor();
    PellMessageManager& Messages = PellMessageManager::Get();
    // Created at (0, 0) because the window may still move; Tick sets the real position before each
    // advance of the text.
    m_TextHandle = Messages.CreateText(PlanData_GetString(Index), 0.0f, 0.0f, PellFontManager::GetFont(Box->m_FontNo),
                                       C.R, C.G, C.B, C.A, Box->m_FontScale[0], Box->m_FontScale[1],
                                       float(Box->m_CharSpacing), float(Box->m_LineSpacing), 0, 0, Box->Size.X,
                                       Box->Size.Y);
    Messages.SetTextBox(m_TextHandle, Box->Size.X, Box->Size.Y);
}

void UPellBattleSeqMsg::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // The text advances only while the window counts as open and a handle is held.
    if (IsOpen() && m_TextHandle != -1)
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        // The window's corner serves as fallback when the text box is missing. Otherwise the box's
        // offset is added: a window at (100, 40) and an offset of (12, 8) put the text at (112,
        // 48).
        FVector2D At(X, Y);
        if (UUIObject* Box = FindChildWidget(W_TEXT))
        {
            const FVector2D Inside = Box->GetPositionSumTo(FindChildWidget(W_MAIN));
            At = FVector2D(X + Inside.X, Y + Inside.Y);
        }
        Messages.SetTextPosition(m_TextHandle, At.X, At.Y);
        Messages.SetTextColor(m_TextHandle, Color.R, Color.G, Color.B, Color.A);
        Messages.UpdateText(DeltaSeconds, m_TextHandle);
        // The end of the text only starts the close. The done bit follows below once the state is
        // closed, so the script waits for the closing as well.
        if (Messages.GetTextMode(m_TextHandle) == PTM_Ended && !IsDone())
            Close();
    }
    if (State == PELLWINDOW_CLOSED)
    {
        m_SeqMsgFlags |= PELLSEQMSG_DONE;
        OnRemove();
    }
}

void UPellBattleSeqMsg::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    // Drawn after the base class, so the text lies over the window frame.
    if (IsActive() && m_TextHandle != -1)
        PellMessageManager::Get().DrawText(Canvas, m_TextHandle);
}

void UPellBattleSeqMsg::OnRemove()
{
    // Without Init there is neither a scene nor a text to give up.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (m_TextHandle != -1)
        PellMessageManager::Get().ReleaseText(m_TextHandle);
    PellWindow_CloseScene(UIScene);
}
