// The field's full-screen location map: the area's map texture seen through
// a window the player pans with the direction keys and zooms with two keys,
// with icons for the player, the player's view and the flagged field pawns,
// the area's exit lines, scroll arrows and the zoom key signals. The field
// menu manager creates it, opens it with CreatePanels and closes it; it can
// hand over to the party menu and come back.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UMaterialInstanceConstant;
class UTexture2D;

// The menu scene of the screen ("ui_lmap_01") and its widgets. The widgets
// stand in the shown layer's panel (the anchor); their places are relative
// to it.
inline constexpr int32 DAXLMAP_SCENE = 50;
inline constexpr int32 DAXLMAP_ANCHOR = 2;
inline constexpr int32 DAXLMAP_WIDGET_ARROW_LEFT = 10;  // view Y above the origin
inline constexpr int32 DAXLMAP_WIDGET_ARROW_RIGHT = 11; // view Y below its far limit
inline constexpr int32 DAXLMAP_WIDGET_ARROW_UP = 12;    // view X below the origin
inline constexpr int32 DAXLMAP_WIDGET_ARROW_DOWN = 13;  // view X above its far limit
inline constexpr int32 DAXLMAP_WIDGET_CAPTION = 22;
inline constexpr int32 DAXLMAP_WIDGET_MAP = 27;
inline constexpr int32 DAXLMAP_WIDGET_ZOOM_OUT = 28;
inline constexpr int32 DAXLMAP_WIDGET_ZOOM_IN = 29;

// Bits of MapFlags.
inline constexpr uint32 DAXLMAP_PARTY_ALLOWED = 0x1; // the party menu may open from here
inline constexpr uint32 DAXLMAP_TEXTURE_KNOWN = 0x2; // the texture's size is read
inline constexpr uint32 DAXLMAP_WAIT_PARTY = 0x4;    // waiting for the party menu to close

// Entries of the window's text list (OwnedTexts), in order.
enum : int32
{
    DAXLMAP_TEXT_CAPTION = 0,
    DAXLMAP_TEXT_ZOOM_OUT = 1,
    DAXLMAP_TEXT_ZOOM_OUT_DISABLED = 2,
    DAXLMAP_TEXT_ZOOM_IN = 3,
    DAXLMAP_TEXT_ZOOM_IN_DISABLED = 4,
};

// Keys read by the screen (virtual keys of the player input).
inline constexpr uint8 DAXLMAP_KEY_UP = 28;
inline constexpr uint8 DAXLMAP_KEY_DOWN = 29;
inline constexpr uint8 DAXLMAP_KEY_LEFT = 30;
inline constexpr uint8 DAXLMAP_KEY_RIGHT = 31;
inline constexpr uint8 DAXLMAP_KEY_CANCEL = 33;
inline constexpr uint8 DAXLMAP_KEY_ZOOM_OUT = 42;
inline constexpr uint8 DAXLMAP_KEY_ZOOM_IN = 43;
inline constexpr uint8 DAXLMAP_KEY_PARTY = 62;
inline constexpr uint8 DAXLMAP_KEY_CLOSE = 63;

// World units a tick of a held direction key moves the view, per unit of zoom.
inline constexpr float DAXLMAP_PAN_STEP = 500.0f;
// World units of half the view's height per unit of zoom.
inline constexpr float DAXLMAP_ZOOM_UNITS = 10000.0f;
// Icons and exit lines fade over this many pixels at the view box's edges.
inline constexpr float DAXLMAP_FADE_BAND = 50.0f;

class UDaxMenuFieldPanelLocationMap : public UPellSelectWindow
{
    DECLARE_CLASS(UDaxMenuFieldPanelLocationMap, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the view at the player, the map data's frame and exit lines,
    // the icon names, the texts, the texture and the icons (hidden).
    void Init() override;
    // Opens the screen: input taken, the three layers bound, the location
    // name as the guidance line, the menu back panel shown.
    void CreatePanels() override;
    // The back panel hidden, the guidance line cleared, input off, closing.
    void Close() override;
    // Input, the party-menu detour and the icons' places.
    void Tick(float DeltaSeconds) override;
    // Arrows, texts, the map and the exit lines while active.
    void Draw(FCanvas* Canvas) override;
    // The icons handed back and the scene closed.
    void OnRemove() override;

    // ---- The view's geometry, exposed for the tests ----
    // A world point on the screen, by the current view.
    FVector2D WorldToScreen(float WorldX, float WorldY) const;
    // 0 outside the view box, 1 inside, linear over the bands at its edges.
    float EdgeFade(float ScreenX, float ScreenY) const;
    // The map's texture window: U start and size, V start and size.
    void GetTextureWindow(float& OutUStart, float& OutUSize, float& OutVStart, float& OutVSize) const;
    // The menu manager's "define_menu" zoom limits and rate (rows 21, 22, 23).
    static float GetZoomMaximum();
    static float GetZoomMinimum();
    static float GetZoomRate();

    // Fields, in their order.
    uint32 MapFlags = 0;
    TArray<FString> IconEffectNames; // by field icon kind
    float ViewX = 0.0f, ViewY = 0.0f, ViewZ = 0.0f;
    float Zoom = 1.0f;
    float OriginX = 0.0f, OriginY = 0.0f;
    float ExtentX = 0.0f, ExtentY = 0.0f;
    float PanRangeX = 0.0f, PanRangeY = 0.0f;
    float TextureWidth = 1.0f, TextureHeight = 1.0f;
    float CentreX = 640.0f, CentreY = 360.0f;
    float BoxLeft = 320.0f, BoxTop = 40.0f, BoxRight = 960.0f, BoxBottom = 680.0f;
    TArray<FVector> JumpStarts;
    TArray<FVector> JumpEnds;
    TArray<FVector> IconLocations;
    TArray<float> IconAngles;
    TArray<float> IconDepths;

    // The map texture, the private copy of the map widget's material and
    // the player input the keys are read from.
    UTexture2D* MapTexture = nullptr;
    UMaterialInstanceConstant* MapMaterial = nullptr;
    UObject* PlayerInput = nullptr;

private:
    void ReadIconNames();
    void ReadMapData();
    void AddText(int32 WidgetId, const FPellCodes* Text);
    void CreateTexts();
    void FindMapTexture();
    void CreateIcons();
    void AddIcon(const FString& EffectName, const FVector& Location, float Angle, float Depth, float Alpha);
    void ReleaseIcons();
    void HideIcons();
    // False when the screen closed or was left (the icons are not placed).
    bool HandleInput(float DeltaSeconds);
    void PlayZoomSound();
    void PlaceIcons();
    void DrawMap(FCanvas* Canvas);
    void DrawJumpLines(FCanvas* Canvas);
    void ShowLocationName();
    // Through the field menu manager, which forgets the screen's handle and
    // leaves the menu mode.
    void CloseMap();
};
