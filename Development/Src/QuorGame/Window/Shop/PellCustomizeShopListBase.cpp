/*
 * Carries a customise list from set-up to removal and leaves the row work to hooks that a derived
 * list fills in. Init builds the look, the pointer and the icon table; CreatePanels, which may run
 * again for a later opening, lists the rows and puts that same pointer on the first one. Close
 * only starts the closing state, so the rows, the pointer and the scene last until OnRemove.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopListBase.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"

namespace
{
// Takes the pointer by reference and leaves it null, so FinishDestroy finds nothing left to
// release when OnRemove has already run.
void _ReleaseCursor(UPellCursor2D*& Cursor)
{
    if (!Cursor)
        return;
    Cursor->Release();
    Cursor->RemoveFromRoot();
    Cursor = nullptr;
}
} // namespace

void UPellCustomizeShopListBase::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (PlayerInput)
        Out.push_back(PlayerInput);
    for (const FPellRewardIcon& Icon : m_IconTable)
        if (Icon.Texture)
            Out.push_back(reinterpret_cast<UObject*>(Icon.Texture));
}

void UPellCustomizeShopListBase::FinishDestroy()
{
    _ReleaseCursor(m_Cursor);
    UPellSelectWindow::FinishDestroy();
}

void UPellCustomizeShopListBase::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    const FPellCustomiseListLook Look = GetLook();
    if (Look.bBottomLayer)
        Layer = 0;
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 3;
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(Look.Scene);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Open)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Loop)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Close)));
    // The pointer: rooted, with its effect, hidden until the list shows it.
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooting keeps the garbage collector off the pointer until _ReleaseCursor takes it out of
        // the root set.
        m_Cursor->AddToRoot();
        m_Cursor->Create(0);
        m_Cursor->SetActive(0);
    }
    PellCustomise_LoadIcons(m_IconTable);
}

void UPellCustomizeShopListBase::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UPellCustomizeShopListBase::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    ReleaseRows();
    _ReleaseCursor(m_Cursor);
    PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopListBase::CreatePanels()
{
    ListUp();
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // A zero-length tick updates the window in its opening state without time passing; the
    // pointer's position and colour are read only after it.
    Tick(0.0f);
    if (m_Cursor)
    {
        const FPellCustomiseListLook Look = GetLook();
        const FVector2D At = PellPanel_GetCell(*this, Look.List, Look.Root, Look.Anchor, 0, 0).At;
        m_Cursor->SetPosition(At.X, At.Y);
        const FLinearColor C = GetColor();
        m_Cursor->SetColor(C.R, C.G, C.B, C.A);
    }
    // Last, so a derived list finds its rows listed and the pointer already placed.
    AfterCreatePanels();
}

void UPellCustomizeShopListBase::GetItemName(int32 ItemKey, FPellCodes& Name, int32 Level) const
{
    PellCustomise_GetItemName(ItemKey, Name, Level);
}

void UPellCustomizeShopListBase::GetItemIcon(int32 ItemKey, UTexture2D*& Icon) const
{
    PellCustomise_GetItemIcon(m_IconTable, ItemKey, Icon);
}
