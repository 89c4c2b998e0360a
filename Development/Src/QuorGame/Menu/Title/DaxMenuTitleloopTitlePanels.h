// The title screen's seven panels: black background, copyright, the title
// menu, the maker's logo, the title background, the title logo and the
// engine's logo. Each animates in and out and draws one image of scene 73;
// the title menu draws its four items and places the shared menu cursor;
// the title background draws nothing (the controller waits on its state).
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UTexture2D;
class UDaxMenuTitleloopTitleCtrl;

// Title menu rows: new game, load game, system settings, quit game.
inline constexpr int32 DAXTITLE_ITEMS = 4;

// The title controller the title-loop manager holds; null when none is open.
UDaxMenuTitleloopTitleCtrl* DaxMenuTitleloopTitle_FindCtrl();
// The package of the title menu's label textures: "MENU_1080_00_" and the
// current language code in upper case.
FString DaxMenuTitleloopTitle_ItemPackage();

// One title panel: its layer, layer-name prefix and image widget (-1 for
// none) with the anchor its place is summed up to.
struct FDaxTitlePanelLook
{
    uint8 Layer;
    const TCHAR* Prefix;
    int32 ImageId;
    int32 AnchorId;
};

// The steps every title panel shares: while the controller runs fast its
// animations end at once, and a single-image panel draws its image.
#define DAXTITLE_PANEL_BODY(Look)                                                                  \
public:                                                                                            \
    uint8 GetPanelLayer() const override { return (Look).Layer; }                                  \
    FString GetPanelName() const override { return (Look).Prefix; }                                \
    void Tick(float DeltaSeconds) override                                                         \
    {                                                                                              \
        DaxMenuTitleloopTitle_FastForward(*this);                                                  \
        UPellMenuScreenPanel::Tick(DeltaSeconds);                                                  \
    }

// Both timers of the panel at 10000 s while the title controller has its
// fast flag: whatever animation runs ends in this tick.
void DaxMenuTitleloopTitle_FastForward(UPellGeneralWindow& Panel);
// The image widget of a single-image panel, placed up to its anchor.
void DaxMenuTitleloopTitle_DrawImage(UPellMenuScreenPanel& Panel, FCanvas* Canvas, const FDaxTitlePanelLook& Look);

extern const FDaxTitlePanelLook GDaxTitleBlackBgLook;
extern const FDaxTitlePanelLook GDaxTitleCopyrightLook;
extern const FDaxTitlePanelLook GDaxTitleMenuLook;
extern const FDaxTitlePanelLook GDaxTitleFenqLogoLook;
extern const FDaxTitlePanelLook GDaxTitleTitleBgLook;
extern const FDaxTitlePanelLook GDaxTitleTitleLogoLook;
extern const FDaxTitlePanelLook GDaxTitleUe3LogoLook;

#define DAXTITLE_IMAGE_PANEL(Class, Look)                                                          \
    class Class : public UPellMenuScreenPanel                                                      \
    {                                                                                              \
        DECLARE_CLASS(Class, UPellMenuScreenPanel, CLASS_Transient, QuorGame)                      \
        DAXTITLE_PANEL_BODY(Look)                                                                  \
        void DrawWidgets(FCanvas* Canvas) override { DaxMenuTitleloopTitle_DrawImage(*this, Canvas, Look); } \
    };

DAXTITLE_IMAGE_PANEL(UDaxMenuTitleloopTitlePanelBlackBg, GDaxTitleBlackBgLook)
DAXTITLE_IMAGE_PANEL(UDaxMenuTitleloopTitlePanelCopyright, GDaxTitleCopyrightLook)
DAXTITLE_IMAGE_PANEL(UDaxMenuTitleloopTitlePanelFenqLogo, GDaxTitleFenqLogoLook)
DAXTITLE_IMAGE_PANEL(UDaxMenuTitleloopTitlePanelTitleLogo, GDaxTitleTitleLogoLook)
DAXTITLE_IMAGE_PANEL(UDaxMenuTitleloopTitlePanelUe3Logo, GDaxTitleUe3LogoLook)

// The title background: an animation and an open state, nothing drawn.
class UDaxMenuTitleloopTitlePanelTitleBg : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopTitlePanelTitleBg, UPellMenuScreenPanel, CLASS_Transient, QuorGame)
    DAXTITLE_PANEL_BODY(GDaxTitleTitleBgLook)
};

// The title menu: per row the item plate (26), the cursor bar (13) on the
// cursor's row and the label (16) with the row's texture; then, while open
// and the controller is in its menu state, the shared cursor at widget 11
// of the cursor's row.
class UDaxMenuTitleloopTitlePanelMenu : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopTitlePanelMenu, UPellMenuScreenPanel, CLASS_Transient, QuorGame)
    DAXTITLE_PANEL_BODY(GDaxTitleMenuLook)
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: the frame's panel set-up and the four label textures (an entry
    // stays null when its texture is missing).
    void Init() override;
    void DrawWidgets(FCanvas* Canvas) override;

    // The offset of row R from row 0 of the list (widget 10) for item Id.
    FVector2D GetRowOffset(int32 Id, int32 Row);

    TArray<UTexture2D*> ItemTextures;
};

#undef DAXTITLE_IMAGE_PANEL
