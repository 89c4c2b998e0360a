// The title screen's panels: layers, animation names, the fast step, the
// single images and the title menu's rows and cursor.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitlePanels.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <array>

// Registers the seven title panel classes, fills in their look entries and draws them. A panel
// keeps no pointer to the title controller; the fast step and the menu's drawing fetch it through
// the menu manager each time and cope with its absence. Single-image panels pass their look to a
// shared draw helper, while the menu builds its rows from one set of widgets shifted by list cell
// offsets. The menu's Init has to run before its own label textures can appear, and the
// controller's Cursor decides which row gets the bar and the pointer.
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelBlackBg)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelCopyright)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelMenu)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelFenqLogo)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelTitleBg)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelTitleLogo)
IMPLEMENT_CLASS(UDaxMenuTitleloopTitlePanelUe3Logo)

const FDaxTitlePanelLook GDaxTitleBlackBgLook{6, TEXT("black_bg"), 23, 30};
const FDaxTitlePanelLook GDaxTitleCopyrightLook{5, TEXT("copyright"), 6, 5};
// The panel body macro takes the layer and prefix from this entry; the menu's DrawWidgets uses the
// widget constants below, so a new anchor has to be changed there as well.
const FDaxTitlePanelLook GDaxTitleMenuLook{5, TEXT("title"), -1, 9};
const FDaxTitlePanelLook GDaxTitleFenqLogoLook{7, TEXT("fenq"), 24, 33};
// Shares its prefix with the black background, so both give the same panel name and differ in
// layer, 4 against 6.
const FDaxTitlePanelLook GDaxTitleTitleBgLook{4, TEXT("black_bg"), -1, -1};
const FDaxTitlePanelLook GDaxTitleTitleLogoLook{5, TEXT("title_logo"), 21, 39};
const FDaxTitlePanelLook GDaxTitleUe3LogoLook{7, TEXT("uteck"), 22, 36};

namespace
{
// Indexed by row, the same numbering as the controller's Cursor, so the order here decides which
// label each row shows. If DAXTITLE_ITEMS grows without a new entry, the array still compiles and
// ends in a null name.
constexpr std::array<const TCHAR*, DAXTITLE_ITEMS> ItemTextureNames = {
    TEXT("me1v_title_newgame01a"),
    TEXT("me1v_title_loadgame01a"),
    TEXT("me1v_title_system01a"),
    TEXT("me1v_title_quitgame01a"),
};

// Widgets of the title menu.
constexpr int32 MenuAnchor = 9;
// The list whose cell offsets space the rows.
constexpr int32 MenuList = 10;
constexpr int32 MenuCursorPlace = 11;
constexpr int32 MenuCursorBar = 13;
constexpr int32 MenuLabel = 16;
constexpr int32 MenuPlate = 26;

// The label texture of a row; null (after the loader's warning) when its
// package or the texture is missing.
UTexture2D* LoadItemTexture(const FString& Package, const TCHAR* Name)
{
    // Receives the loader's error text, which is dropped here; the caller sees just the null
    // texture.
    FString Error;
    return LoadObject<UTexture2D>(*Package, Name, &Error);
}
} // namespace

UDaxMenuTitleloopTitleCtrl* DaxMenuTitleloopTitle_FindCtrl()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UDaxMenuTitleloop* Titleloop = Menus ? Menus->FindMenuTitleloop() : nullptr;
    // Null when there is no manager, no title loop or no title screen, or when that screen is of
    // another class.
    return Titleloop ? Cast<UDaxMenuTitleloopTitleCtrl>(Titleloop->FindScreen(EDaxTitleloopScreen::Title))
                     : nullptr;
}

FString DaxMenuTitleloopTitle_ItemPackage()
{
    // The suffix brings its own leading underscore, so the literal ends without one.
    return TEXT("MENU_1080_00") + Pell_CurrentLanguageSuffix();
}

void DaxMenuTitleloopTitle_FastForward(UPellGeneralWindow& Panel)
{
    const UDaxMenuTitleloopTitleCtrl* Ctrl = DaxMenuTitleloopTitle_FindCtrl();
    if (Ctrl && (Ctrl->Flags & DAXTITLE_FAST) != 0)
    {
        // Runs before the base Tick, which then already sees the raised timers. It is repeated on
        // each tick while the flag is set, so an animation that starts later is cut short too.
        Panel.StateTimer = 10000.0f;
        Panel.DelayTimer = 10000.0f;
    }
}

void DaxMenuTitleloopTitle_DrawImage(UPellMenuScreenPanel& Panel, FCanvas* Canvas, const FDaxTitlePanelLook& Look)
{
    // Zero counts as a real widget id; a negative one means no image.
    if (Look.ImageId >= 0)
        Panel.DrawWidget(Canvas, Look.ImageId, Look.AnchorId);
}

// ---- Title menu ----

void UDaxMenuTitleloopTitlePanelMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    // ItemTextures holds plain pointers, so the textures are reported here to keep the garbage
    // collector from freeing them while the panel still draws them.
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    for (UTexture2D* Texture : ItemTextures)
        if (Texture)
            Out.push_back(Texture);
}

void UDaxMenuTitleloopTitlePanelMenu::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    // The language is read at this point, so a later language change does not reach labels that
    // are already loaded.
    const FString Package = DaxMenuTitleloopTitle_ItemPackage();
    // Sized before loading, so a failed load leaves a null entry and the other rows keep their
    // index.
    ItemTextures.assign(DAXTITLE_ITEMS, nullptr);
    for (int32 Item = 0; Item < DAXTITLE_ITEMS; ++Item)
        ItemTextures[size_t(Item)] = LoadItemTexture(Package, ItemTextureNames[size_t(Item)]);
}

FVector2D UDaxMenuTitleloopTitlePanelMenu::GetRowOffset(int32 Id, int32 Row)
{
    // Without the list every row gets a zero offset and the rows draw on top of each other.
    auto* List = Cast<UPellUIList>(FindChildWidget(MenuList));
    if (!List)
        return {0.0f, 0.0f};
    const FVector2D At = List->GetCellOffset(Id, 0, Row);
    const FVector2D First = List->GetCellOffset(Id, 0, 0);
    // Relative to row 0 because the widget's own place already stands for the first row. With
    // cells at Y 40 and 100, row 0 gives 0 and the other row gives 60.
    return {At.X - First.X, At.Y - First.Y};
}

void UDaxMenuTitleloopTitlePanelMenu::DrawWidgets(FCanvas* Canvas)
{
    const UDaxMenuTitleloopTitleCtrl* Ctrl = DaxMenuTitleloopTitle_FindCtrl();
    if (!Ctrl)
        return;
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const auto DrawRowWidget = [&](int32 Id, int32 Row, UTexture2D* Texture)
    {
        // One widget serves all rows: it is prepared at its own place, moved by the row offset and
        // then drawn.
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Id, MenuAnchor, White, Draw))
            return;
        const FVector2D Offset = GetRowOffset(Id, Row);
        Draw.X += Offset.X;
        Draw.Y += Offset.Y;
        // A null texture leaves the surface that PrepareWidget chose, which is how plates, bars
        // and labels with a missing texture are drawn.
        if (Texture)
            Draw.Surface = Texture;
        DrawPreparedWidget(Canvas, Draw);
    };
    for (int32 Row = 0; Row < DAXTITLE_ITEMS; ++Row)
    {
        // Draw order matters: the bar covers the plate and the label covers both.
        DrawRowWidget(MenuPlate, Row, nullptr);
        if (Row == Ctrl->Cursor)
            DrawRowWidget(MenuCursorBar, Row, nullptr);
        // The size test covers a draw before Init has filled the array.
        DrawRowWidget(MenuLabel, Row, size_t(Row) < ItemTextures.size() ? ItemTextures[size_t(Row)] : nullptr);
    }
    // The rows above are also drawn while the panel animates; the shared cursor waits until the
    // panel is open and the controller accepts menu input.
    if (GetState() != PELLWINDOW_OPEN || Ctrl->CurrentState != DAXTITLE_STATE_MENU)
        return;
    UUIObject* Place = FindChildWidget(MenuCursorPlace);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Place || !Menus)
        return;
    const FVector2D At = GetWidgetPlace(Place, MenuAnchor);
    const FVector2D Offset = GetRowOffset(MenuCursorPlace, Ctrl->Cursor);
    Menus->GetMenuInfo()->ShowCursorAt(At.X + Offset.X, At.Y + Offset.Y);
}
