/*
 * Runs the life of a help page window: set-up, opening, ticking, drawing and removal, with the
 * page's own content supplied through virtual hooks. Look steers the differences, above all when
 * the three animation layers are bound: in Init, at opening before the fill, or after a fill that
 * picks the scene. Layer binding and drawing both find widgets by id in the current scene, so a
 * scene has to be chosen before either. Drawing shifts the window position for the length of
 * DrawPage, and removal releases the page's resources before it closes the scene.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellHelpPageWindow)

void UPellHelpPageWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The input object is held by a plain pointer, so it is reported here to stay alive while the
    // page caches it.
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellHelpPageWindow::FinishDestroy()
{
    WidgetTexts.clear();
    PageWidgets.clear();
    UPellGeneralWindow::FinishDestroy();
}

void UPellHelpPageWindow::Init()
{
    // The flag is set before any other work, so a second call changes nothing.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    SetFlag(PELLWINDOW_INITIALISED, true);
    SetLayer(PELLHELP_PAGE_LAYER);
    FString Error;
    if (UTexture2D* Texture = LoadObject<UTexture2D>(PELLHELP_SKIN_PACKAGE, PELLHELP_SKIN_NAME, &Error))
        SetSkin(Texture);
    else
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UTexture2D)"), PELLHELP_SKIN_NAME);
    FrameStyle = PELLHELP_FRAME_STYLE;
    // A negative number leaves the scene to the page's fill. The scene comes before the binding
    // below, which looks its layer widgets up.
    if (Look.SceneNumber >= 0)
        UsePageScene(Look.SceneNumber);
    if (Look.bBindAtInit)
        BindPageLayers();
    InitPage();
}

void UPellHelpPageWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Pages with this option skip TickPage on the tick that finds them closed; the others run it
    // once more and are removed after it.
    if (Look.bClosedTestFirst && GetState() == PELLWINDOW_CLOSED)
    {
        OnRemove();
        return;
    }
    TickPage(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellHelpPageWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    // The widgets stand at their scene places: while the page draws them its
    // position is the frame's offset from where the loop layer was bound
    // (none once open), not the frame's own corner.
    const float FrameX = X, FrameY = Y;
    // With the loop layer bound at X 100 and the frame now at 130, X becomes 30 and a widget at
    // scene X 140 is drawn at 170.
    if (const FPellWindowLayer* Loop = GetLayerRecord(PELLWINDOW_LAYER_MAIN))
    {
        X -= Loop->Corners[0].X;
        Y -= Loop->Corners[0].Y;
    }
    DrawPage(Canvas);
    // The frame's own corner goes back, or each draw would shift the window further.
    X = FrameX;
    Y = FrameY;
}

void UPellHelpPageWindow::OnRemove()
{
    // The hook runs first, while the scene and its widgets are still there for the page to let go
    // of.
    ReleasePage();
    PellWindow_CloseScene(UIScene);
    // At -1 the early return in UsePageScene cannot match a real scene number, so the next use
    // fetches the scene again.
    SceneNumber = -1;
    ChildWidgets.clear();
}

void UPellHelpPageWindow::BeginOpen()
{
    SetState(PELLWINDOW_OPENING);
    // Pages bound in Init are done already, and those bound after the fill have no settled scene
    // yet.
    if (!Look.bBindAtInit && !Look.bBindAfterFill)
        BindPageLayers();
    if (Look.bCachesInput && !PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

void UPellHelpPageWindow::OpenWithItem(int32 Item, int32 SubValue)
{
    BeginOpen();
    FillForOpen(Item, SubValue);
    if (Look.bBindAfterFill)
        BindPageLayers();
}

void UPellHelpPageWindow::FillForOpen(int32 Item, int32 SubValue)
{
    SetItem(Item, SubValue);
    // Every page of one help compares the slot bit 2 names, from the opening on.
    if (Look.bComparesSlot)
        if (const FPellHelpPages* Controller = GetController())
            SetComparedSlot(Controller->GetComparedSlot());
}

void UPellHelpPageWindow::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellHelpPageWindow::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
}

UPellHelpMenu* UPellHelpPageWindow::GetHelpMenu()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetHelpMenu() : nullptr;
}

FPellHelpPages* UPellHelpPageWindow::GetController() const
{
    UPellHelpMenu* Help = GetHelpMenu();
    if (!Help)
        return nullptr;
    switch (Look.HelpKind)
    {
    case PELLHELP_KIND_WEAPON:
        return Help->GetWeaponHelp();
    case PELLHELP_KIND_SHIELD:
        return Help->GetShieldHelp();
    case PELLHELP_KIND_ACCESSORY:
        return Help->GetAccessoryHelp();
    case PELLHELP_KIND_COMPONENT:
        return Help->GetDouguHelp();
    default:
        return nullptr;
    }
}

uint32 UPellHelpPageWindow::GetDisplayFlags()
{
    const UPellHelpMenu* Help = GetHelpMenu();
    return Help ? Help->GetDisplayFlags() : 0;
}

bool UPellHelpPageWindow::ReadsKeys() const
{
    const UPellHelpMenu* Help = GetHelpMenu();
    // An opening or closing page takes no keys, even when the help menu's input is on.
    return IsOpen() && GetState() == PELLWINDOW_OPEN && Help && Help->IsInputOn();
}

void UPellHelpPageWindow::UsePageScene(int32 Number)
{
    // The scene pointer is tested as well, so a fetch that gave null is tried again on the next
    // call.
    if (Number == SceneNumber && UIScene)
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UIScene = Menus ? Menus->GetUIScene(Number) : nullptr;
    SceneNumber = Number;
    // The cached widgets belong to the scene just left.
    ChildWidgets.clear();
}

void UPellHelpPageWindow::BindPageLayers()
{
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(Look.StartId)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(Look.LoopId)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(Look.EndId)));
}

// ---- Drawing ----

void UPellHelpPageWindow::SetWidgetText(int32 Id, const FPellCodes& Text)
{
    // An id that is already listed has its text replaced, which keeps one entry per id.
    for (auto& [Key, Codes] : WidgetTexts)
        if (Key == Id)
        {
            Codes = Text;
            return;
        }
    WidgetTexts.emplace_back(Id, Text);
}

// The pointer leads into WidgetTexts, so it holds only until that list is next added to or
// cleared.
const FPellCodes* UPellHelpPageWindow::FindWidgetText(int32 Id) const
{
    for (const auto& [Key, Codes] : WidgetTexts)
        if (Key == Id)
            return &Codes;
    return nullptr;
}

void UPellHelpPageWindow::DrawPage(FCanvas* Canvas)
{
    for (int32 Id : PageWidgets)
        DrawChildWidget(Canvas, Id);
}

bool UPellHelpPageWindow::DrawChildWidget(FCanvas* Canvas, int32 Id, const FLinearColor* Colour)
{
    UUIObject* Widget = FindChildWidget(Id);
    // The window's own colour stands in when the caller gives none.
    return Widget && DrawWidgetObject(Canvas, Widget, Id, Colour ? *Colour : Color);
}

bool UPellHelpPageWindow::DrawWidgetObject(FCanvas* Canvas, UUIObject* Widget, int32 Id, const FLinearColor& Colour)
{
    if (!Canvas || !Widget)
        return false;
    if (Cast<UUIImage>(Widget))
    {
        PellWindow_DrawImageWidget(Canvas, Widget, X, Y, Colour);
        return true;
    }
    if (auto* Label = Cast<UPellUIText>(Widget))
    {
        PellWindow_DrawTextWidget(Canvas, Label, X, Y, Colour);
        return true;
    }
    if (auto* Box = Cast<UPellUITextBox>(Widget))
    {
        const FPellCodes* Text = FindWidgetText(Id);
        // A text box without a string counts as handled: the result is true though nothing is
        // drawn, since false means a missing widget or an unknown kind.
        if (!Text || Text->empty())
            return true;
        const FVector2D At = PellWindow_ScenePosition(Box);
        const FLinearColor Tint = Box->GetColor() * Colour;
        PellMessageManager::Get().DrawTextImmediate(
            Canvas, X + At.X, Y + At.Y, *Text, PellFontManager::GetFont(Box->m_FontNo), Tint.R, Tint.G, Tint.B,
            Tint.A, Box->m_FontScale[0], Box->m_FontScale[1], float(Box->m_CharSpacing), float(Box->m_LineSpacing),
            Box->Size.X, Box->Size.Y, 0, 0);
        return true;
    }
    return false;
}
