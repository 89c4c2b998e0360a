// The field's disc-shaped navigation map: a disc of the area's map texture
// centred on the player, with icons for the player, the camera's view, the
// current target, the compass marks and the flagged field pawns, and the
// area's jump lines. Fixed (north up) or turning with the camera.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"

class AActor;
class FCanvas;
class UParticleSystem;
class UParticleSystemComponent;
class UTexture2D;

// FPellNaviIcon::Kind.
enum EPellNaviIconKind : int32
{
    PNIK_Player = 0,
    PNIK_View = 1,
    PNIK_Target = 2,
    PNIK_Compass = 3,
    PNIK_FieldPawn = 4,
};

// FPellNaviIcon::Flags.
inline constexpr uint32 PNIF_Shown = 1u << 0; // shown on the map this frame

// The icon templates' slots (IconTemplates); field icon kind k is slot
// PNIT_FieldIconBase + k.
enum EPellNaviIconTemplate : int32
{
    PNIT_Player = 0,
    PNIT_View = 1,
    PNIT_Target0 = 2, // three target cursors, 2..4
    PNIT_North = 5,
    PNIT_OtherCompass = 6,
    PNIT_FieldIconBase = 7,
};
inline constexpr int32 PELL_NAVI_TARGET_CURSORS = 3;
inline constexpr int32 PELL_NAVI_COMPASS_MARKS = 4;
// The effect package of the icons.
inline constexpr const TCHAR* PELL_NAVI_ICON_PACKAGE = TEXT("MENU_1020_00_INTER");
// The UI scene number of the map's layout and its panel's name.
inline constexpr int32 PELL_NAVI_SCENE = 54;
// World units across the visible window.
inline constexpr float PELL_NAVI_VIEW_SPAN = 8000.0f;
// Where the map slides to when away (beyond the 1280-wide screen).
inline constexpr float PELL_NAVI_AWAY_X = 1400.0f;
// The field pawns' trace against the camera line.
inline constexpr uint32 PELL_NAVI_TRACE_FLAGS = 8398;

struct FPellNaviIcon
{
    FVector Point;     // screen point (x, y) and depth z
    FRotator Rotation; // only the yaw is used
    int32 Kind = PNIK_Player;
    int32 EffectIndex = -1; // the template slot its effect was made from
    uint32 Flags = 0;
    float Fade = 0.0f;
    AActor* Source = nullptr;
    UParticleSystemComponent* Effect = nullptr; // owned

    bool IsShown() const { return (Flags & PNIF_Shown) != 0; }
};

// An exit line: start, middle (their mean) and end, in the world and on the
// screen, each with its rim fade.
struct FPellNaviJumpLine
{
    FVector World[3];
    FVector Map[3];
    float Fade[3] = {0.0f, 0.0f, 0.0f};
    FLinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
};

class APellLocationNaviMap : public APellNaviMap
{
    DECLARE_CLASS(APellLocationNaviMap, APellNaviMap, CLASS_None, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Releases the icons' effects when the field did not.
    void BeginDestroy() override;

    // Once, after MapTexture, WorldOrigin and WorldExtent are set: the
    // layout from UI scene 54, the texture window's size, the icon
    // templates and one icon per player part, compass mark and field pawn
    // that exists now.
    void Init();
    // Away: target x beyond the screen; back: target = home.
    void SetMenuAway(bool bAway) override;
    void TickNavi(float DeltaSeconds) override;
    void DrawNavi(FCanvas* Canvas) override;
    // 1 turns with the camera; anything else is fixed.
    void SetRotateMode(uint8 Mode) { RotateMode = Mode; }
    // Hands every icon's effect back and forgets it.
    void ReleaseIcons();

    // ---- Map coordinates ----
    // Texture coordinates of a world point (texture right = world +Y, up = +X).
    FVector2D WorldToTexture(float WorldX, float WorldY) const;
    // Its point in map pixels (from the map's top left).
    FVector WorldToMapPixel(const FVector& World) const;
    // In rotating mode the point turns about ViewCentre by the inverse view
    // rotation and the view yaw comes off the rotation; then the map's
    // position is added.
    void ToMapScreen(FVector& Point, FRotator& Rotation) const;
    // 1 inside 75 % of the radius, 0 beyond it, linear between.
    float RimFade(const FVector& ScreenPoint) const;
    // The icon at the actor: point, yaw, rim fade, effect placed and shown.
    void PlaceActorIcon(FPellNaviIcon& Icon, AActor* Actor);
    // One triangle of MapTexture into the disc's elements.
    void AddMapTriangle(FPellNaviMapElements& Elements, const FVector2D Points[3], const FVector2D UVs[3]) const;

    // Whether the field pawn's icon qualifies and is shown this frame; its
    // field icon kind in OutKind. Exposed for the tests of the filters.
    bool IsFieldPawnShown(AActor* Pawn, int32& OutKind) const;

    UTexture2D* MapTexture = nullptr;
    float WorldOriginX = 0.0f, WorldOriginY = 0.0f;
    float WorldExtentX = 0.0f, WorldExtentY = 0.0f;
    float TextureWidth = 0.0f, TextureHeight = 0.0f;
    float UVStartX = 0.0f, UVStartY = 0.0f;
    float UVSizeX = 0.0f, UVSizeY = 0.0f;
    TArray<FPellNaviJumpLine> JumpLines;
    TArray<FPellNaviIcon> NaviIcons;
    FRotator ViewRotation;
    FVector ViewCentre;
    uint8 RotateMode = 0;
    // The icon templates, by EPellNaviIconTemplate slot (empty slots null).
    TArray<UParticleSystem*> IconTemplates;

private:
    void UpdatePlayer();
    void UpdateViewIcon();
    void UpdateTargetCursors();
    void UpdateFieldPawnIcons();
    void UpdateCompassMarks();
    void UpdateJumpLines();
    void LoadIconTemplates();
    // A new icon with an effect of template slot Template attached to the UI
    // effect actor.
    FPellNaviIcon& AddIcon(int32 Kind, int32 Template, AActor* Source, float Depth);
    void DrawJumpLine(FCanvas* Canvas, const FPellNaviJumpLine& Line) const;
    AActor* GetPlayerPawn() const;
};

// An exit line from Start to End (1280 x 720 screen units) in Colour: 16
// pixels wide in window skin 2, the whole texture up to 14 pixels long, else
// caps of 7 pixels and a stretched middle. Nothing for a line of no length.
void PellNaviMap_DrawJumpLine(FCanvas* Canvas, const FVector2D& Start, const FVector2D& End,
                              const FLinearColor& Colour);

// What the field's map start hands the map (the current map's row).
struct FPellLocationNaviMapSetup
{
    FString TexturePackage;
    FString TextureName;
    float WorldOriginX = 0.0f, WorldOriginY = 0.0f;
    float WorldExtentX = 0.0f, WorldExtentY = 0.0f;
};

// The field's map start: a new map in the transient package with the row's
// texture and world frame, handed to the map manager and initialised (a held
// one is ended first). Nothing without a map manager. The new map.
APellLocationNaviMap* PellLocationNaviMap_Start(const FPellLocationNaviMapSetup& Setup);
// The field's map end: the held map's icons released, the map destroyed and
// forgotten, the menu manager's layer filter back to -1.
void PellLocationNaviMap_End();
// Fills the field's two slots with the above.
void PellLocationNaviMap_InstallFieldLinks();
