/*
 * Shows one system message in a window that loads its own scene. Init opens the scene and binds
 * the layers, SetMessage fetches the text and starts the opening, Tick waits for a key and closes
 * the scene after the closing, and Draw puts the parts on the main panel.
 */
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellWCMessageWindow)

namespace
{
constexpr int32 W_START = 7;
constexpr int32 W_MAIN = 1;
constexpr int32 W_END = 0;
constexpr int32 W_PLATE = 3;
constexpr int32 W_TEXT = 6;
constexpr int32 W_END_ICON = 36;
} // namespace

// The input object is held between frames, so it is reported to the garbage collector.
void UPellWCMessageWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellWCMessageWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    FString Error;
    // The language suffix is part of the package name, so each language loads its own package.
    if (UUIScene* Loaded = UUIScene::LoadScene(TEXT("MENU_0010_00") + Pell_CurrentLanguageSuffix(),
                                               TEXT("ui_point_birth_01"), Error))
    {
        Loaded->SceneFlags &= ~UISCENEFLAG_0800;
        UUISceneClient* Client = GetUISceneClient();
        // The window keeps the scene that OpenScene returns, not the loaded one; without a scene
        // client it has none.
        UIScene = Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
        if (UIScene)
            UIScene->UpdateScene(0.0f);
    }
    NoticeFlags &= ~PELLNOTICE_MESSAGE_SET;
    // Bound last, because the panels belong to the scene opened above.
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

void UPellWCMessageWindow::SetMessage(const FString& Label)
{
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // An empty label falls back to the row labelled "0".
    Message = PellReward_SheetText(QuorPlanSheet::msg_system_message, Label.IsEmpty() ? FString(TEXT("0")) : Label);
    NoticeFlags |= PELLNOTICE_MESSAGE_SET;
}

void UPellWCMessageWindow::OnRemove()
{
    PellWindow_CloseScene(UIScene);
}

void UPellWCMessageWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Keys count only in the open state, so a press during the opening does not dismiss the
    // message.
    if (IsOpen() && State == PELLWINDOW_OPEN &&
        (PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_DECIDE) || PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_CANCEL)))
    {
        PellWindow_PlaySound(PELLNOTICE_CLOSE_SOUND);
        Close();
    }
    if (State == PELLWINDOW_CLOSED && UIScene)
        OnRemove();
}

void UPellWCMessageWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // The plate is drawn first so that the text and the icon lie over it.
    PellPanel_DrawImage(*this, Canvas, W_PLATE, W_MAIN);
    PellPanel_DrawText(*this, Canvas, W_TEXT, W_MAIN, Message);
    PellPanel_DrawMaterialTile(*this, Canvas, W_END_ICON, W_MAIN, Color);
}
