// The frame every help page window shares: skin, layer, frame style and UI
// scene at initialisation; the opening with its three animation layers;
// the tick order; the closing of the scene at removal; the drawing of the
// page's image, text box and label widgets. A page adds its content through
// the page hooks below (InitPage, SetItem, SetComparedSlot, TickPage,
// DrawPage, ReleasePage) and keeps the frame as it is.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <utility>

class FCanvas;
class FPellHelpPages;
class UPellHelpMenu;
class UUIObject;

// Where a page stands: its help, its UI scene and its layer widgets.
struct FPellHelpPageLook
{
    uint8 HelpKind = 0;     // 1 weapon, 2 shield, 3 accessory, 4 item
    int32 SceneNumber = -1; // the menu manager's scene number; -1: chosen by the page's fill
    int32 StartId = 0;
    int32 LoopId = 0;
    int32 EndId = 0;
    bool bCachesInput = false;  // the page reads keys of the player input
    bool bComparesSlot = false; // the page compares with an equipped slot
    bool bBindAtInit = false;   // the layers are bound once in Init, not at every opening
    bool bBindAfterFill = false; // the fill chooses the scene that holds the layers
    bool bClosedTestFirst = false; // the closed test runs before the page's own tick work
};

// The thirteen pages, in controller and page order.
enum class EPellHelpPage : uint8
{
    Weapon1, Weapon2, Weapon3, Weapon4,
    Shield1, Shield2, Shield3, Shield4,
    Accessory1, Accessory2, Accessory3,
    Dougu1, Dougu2,
    Count
};

// Help, scene, layer widgets and frame options of every page.
inline constexpr FPellHelpPageLook PELLHELP_PAGE_LOOKS[size_t(EPellHelpPage::Count)] = {
    {.HelpKind = 1, .SceneNumber = 27, .StartId = 144, .LoopId = 48, .EndId = 139, .bCachesInput = true},
    {.HelpKind = 1, .SceneNumber = 27, .StartId = 143, .LoopId = 97, .EndId = 140, .bCachesInput = true,
     .bComparesSlot = true},
    {.HelpKind = 1, .SceneNumber = 27, .StartId = 142, .LoopId = 127, .EndId = 141, .bComparesSlot = true},
    {.HelpKind = 1, .SceneNumber = 27, .StartId = 149, .LoopId = 147, .EndId = 148, .bClosedTestFirst = true},
    {.HelpKind = 2, .SceneNumber = 28, .StartId = 144, .LoopId = 48, .EndId = 139, .bCachesInput = true},
    {.HelpKind = 2, .SceneNumber = 28, .StartId = 143, .LoopId = 97, .EndId = 140, .bComparesSlot = true},
    {.HelpKind = 2, .SceneNumber = 28, .StartId = 142, .LoopId = 127, .EndId = 141, .bComparesSlot = true},
    {.HelpKind = 2, .SceneNumber = 28, .StartId = 149, .LoopId = 147, .EndId = 148, .bClosedTestFirst = true},
    {.HelpKind = 3, .SceneNumber = 29, .StartId = 144, .LoopId = 59, .EndId = 139, .bCachesInput = true},
    {.HelpKind = 3, .SceneNumber = 29, .StartId = 143, .LoopId = 97, .EndId = 140, .bComparesSlot = true},
    {.HelpKind = 3, .SceneNumber = 29, .StartId = 142, .LoopId = 127, .EndId = 141, .bComparesSlot = true},
    // The item pages: page 1 takes scene 30 or 31 at each fill.
    {.HelpKind = 4, .SceneNumber = -1, .StartId = 8, .LoopId = 1, .EndId = 0, .bBindAfterFill = true},
    {.HelpKind = 4, .SceneNumber = 30, .StartId = 25, .LoopId = 11, .EndId = 24, .bCachesInput = true,
     .bBindAtInit = true},
};
constexpr const FPellHelpPageLook& PellHelp_PageLook(EPellHelpPage Page)
{
    return PELLHELP_PAGE_LOOKS[size_t(Page)];
}

// The skin every page wears.
inline constexpr const TCHAR* PELLHELP_SKIN_PACKAGE = TEXT("MENU_9000_00_INTER");
inline constexpr const TCHAR* PELLHELP_SKIN_NAME = TEXT("me1v_window_plate02c");
inline constexpr uint8 PELLHELP_PAGE_LAYER = 9;
inline constexpr uint8 PELLHELP_FRAME_STYLE = 2;

// Virtual keys and menu sounds of the first pages.
inline constexpr uint8 PELLHELP_KEY_MODEL_VIEW = 38;
inline constexpr uint8 PELLHELP_KEY_SLOT_PREV = 42;
inline constexpr uint8 PELLHELP_KEY_SLOT_NEXT = 43;
inline constexpr int32 PELLHELP_SE_SLOT = 208;
inline constexpr int32 PELLHELP_SE_MODEL_VIEW = 286;

class UPellHelpPageWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellHelpPageWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: layer 9, the skin (a failure text naming UTexture2D when it is
    // missing), frame style 2, the page's scene, then InitPage.
    void Init() override;
    // The general window's tick, the page's work, then OnRemove once closed.
    void Tick(float DeltaSeconds) override;
    // The frame, then (only while active) DrawPage.
    void Draw(FCanvas* Canvas) override;
    // ReleasePage, then the page's scene closed and forgotten.
    void OnRemove() override;

    // ---- Page operations ----
    // First showing with an item: state 1, the layers bound, the input
    // cached, then FillForOpen.
    virtual void OpenWithItem(int32 Item, int32 SubValue);
    // The page's fill for a new item; no state change.
    virtual void SetItem(int32 Item, int32 SubValue);
    // The equipped slot the page compares with (1 first, 0 second).
    virtual void SetComparedSlot(int32 bFirst);
    // Starts the preload of the page's models (the model-view pages).
    virtual void StartModelLoad() {}

    const FPellHelpPageLook& GetLook() const { return Look; }
    // The help menu of the menu manager, null when none.
    static UPellHelpMenu* GetHelpMenu();
    // The controller of this page's help (its flags and pages), null when none.
    FPellHelpPages* GetController() const;
    // The help menu's display flags (0 without one).
    static uint32 GetDisplayFlags();
    // The page takes keys: open, state 2 and the help menu's input flag set.
    bool ReadsKeys() const;

    // ---- What the page draws ----
    // The string a text box of the page shows (set by the page's fill).
    void SetWidgetText(int32 Id, const FPellCodes& Text);
    const FPellCodes* FindWidgetText(int32 Id) const;
    void ClearWidgetTexts() { WidgetTexts.clear(); }
    // One child widget by its kind: an image as a tile of its texture, a
    // text box with the page's string for it, a label text with its
    // authored label; Colour in place of the window's colour when given.
    // False when the page has no such widget or it is of another kind.
    bool DrawChildWidget(FCanvas* Canvas, int32 Id, const FLinearColor* Colour = nullptr);
    bool DrawWidgetObject(FCanvas* Canvas, UUIObject* Widget, int32 Id, const FLinearColor& Colour);

    // The scene of number N becomes the page's scene; the widget cache is
    // emptied when it changes.
    void UsePageScene(int32 Number);
    // The three layer widgets bound (start, loop, end).
    void BindPageLayers();

    // Fields, in their order.
    FPellHelpPageLook Look;
    UObject* PlayerInput = nullptr; // cached at opening on the pages that read keys
    // The widgets the default DrawPage draws, in order.
    TArray<int32> PageWidgets;
    TArray<std::pair<int32, FPellCodes>> WidgetTexts;
    int32 SceneNumber = -1; // the scene in UIScene

protected:
    // ---- Page hooks ----
    // Page-specific set-up after the frame's initialisation.
    virtual void InitPage() {}
    // The fill at opening: SetItem, then, on a page that compares, the slot
    // that the controller's bit 2 names.
    virtual void FillForOpen(int32 Item, int32 SubValue);
    // The page's own tick work (keys, models, paging).
    virtual void TickPage(float DeltaSeconds) { (void)DeltaSeconds; }
    // The page's widgets: by default each id of PageWidgets.
    virtual void DrawPage(FCanvas* Canvas);
    // The page's own resources, released before the scene closes.
    virtual void ReleasePage() {}
    // The common opening steps before the fill.
    void BeginOpen();
};
