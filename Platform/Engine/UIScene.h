// The UI scene system: scenes of widgets laid out in the UI editor and
// stored in the text form of assets, the scene client that opens, updates,
// renders and closes them, widgets (a base with an integer id, a name, a
// position relative to its parent and render bounds that the scene update
// computes), images with their draw component, panels and UI texture
// objects.
//
// A scene package is a text file "..\QuorGame\UI\<Package>.t3d" read like a
// map, each scene one top-level object with its widgets nested inside:
//
//   Begin Object Class=UIScene Name=menu_01
//       Begin Object Class=UIPanel Name=frame
//           WidgetId=2
//           Position=(X=100.000000,Y=40.000000)
//           Size=(X=300.000000,Y=200.000000)
//           Begin Object Class=UIImage Name=icon
//               WidgetId=3
//               ...
//           End Object
//       End Object
//   End Object
//
// A widget's children are the widgets nested in it, in the order of the text.
// Positions and sizes are in units of the 1280 x 720 layout; the canvas
// drawing functions apply the screen layout transform.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/Canvas.h"

class FCanvas;
class FMaterialRenderProxy;
class FSceneView;
class FTexture;
class ULocalPlayer;
class UMaterialInterface;
class UUIScene;
class UUISceneClient;

// ---- Run modes ----

// What a widget is drawn for.
enum class EUIRunMode : uint8
{
    ScenePreview, // the UI editor plays a scene in a preview world
    Game,         // the game world runs (also when played from the editor)
    Editor,       // the editor runs and neither of the above
};

// Set by the UI editor while it plays a scene in its preview world.
extern bool GIsUIScenePreview;

// Scene preview while GIsUIScenePreview is set; else game when the game
// runs (GIsGame, or the play-in-editor world); else editor.
EUIRunMode GetUIRunMode();
inline bool IsUIScenePreview()
{
    return GetUIRunMode() == EUIRunMode::ScenePreview;
}
inline bool IsUIGameRunning()
{
    return GetUIRunMode() == EUIRunMode::Game;
}
inline bool IsUIEditorMode()
{
    return GetUIRunMode() == EUIRunMode::Editor;
}

// ---- Widgets ----

// The faces of a widget's render bounds.
enum EUIWidgetFace : uint8
{
    UIFACE_Left,
    UIFACE_Top,
    UIFACE_Right,
    UIFACE_Bottom,
    UIFACE_MAX
};

class UUIObject;

// The hit proxy of a widget: what the canvas answers for a pixel the widget covers.
class HUIHitProxy : public HHitProxy
{
public:
    explicit HUIHitProxy(UUIObject* InWidget) : Widget(InWidget) {}
    UUIObject* Widget; // null once the widget is gone
};

// A widget of a UI scene.
class UUIObject : public UObject
{
    DECLARE_CLASS(UUIObject, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // A widget read from the text form joins its enclosing widget's children.
    void PostLoad() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void BeginDestroy() override;

    // ---- Tree ----

    // The widget this one is a child of (null for a scene or a loose widget).
    UUIObject* GetParent() const { return Parent; }
    // The scene the widget is in (the scene itself for a scene).
    UUIScene* GetScene() const;
    const TArray<UUIObject*>& GetChildren() const { return Children; }
    // Adds Child at Index (the end when out of range), taking it from its old
    // parent first. False for null, this widget itself, or one of its parents.
    bool InsertChild(UUIObject* Child, int32 Index = -1);
    // False when Child is not a child of this widget.
    bool RemoveChild(UUIObject* Child);

    // The first widget among the children, child by child and inside each
    // depth first, whose id is Id (FindChildById) or whose name is Name
    // (FindChildByName); only the direct children without bRecurse. Null when none.
    UUIObject* FindChildById(int32 Id, bool bRecurse = true) const;
    UUIObject* FindChildByName(FName Name, bool bRecurse = true) const;
    // The widget's name (its object name).
    FName GetWidgetName() const { return GetFName(); }
    int32 GetWidgetId() const { return WidgetId; }

    // Called for every widget, parents first, each time its scene opens.
    virtual void Initialize(UUIScene* InScene, UUIObject* InParent);

    // ---- Geometry ----

    // Render bounds in layout units, set by the scene update: the parent's
    // render left / top plus Position, and Size.
    float GetBounds(EUIWidgetFace Face) const { return RenderBounds[Face]; }
    float GetLeft() const { return RenderBounds[UIFACE_Left]; }
    float GetTop() const { return RenderBounds[UIFACE_Top]; }
    float GetRight() const { return RenderBounds[UIFACE_Right]; }
    float GetBottom() const { return RenderBounds[UIFACE_Bottom]; }
    float GetWidth() const { return RenderBounds[UIFACE_Right] - RenderBounds[UIFACE_Left]; }
    float GetHeight() const { return RenderBounds[UIFACE_Bottom] - RenderBounds[UIFACE_Top]; }
    void SetRenderBounds(float Left, float Top, float Right, float Bottom);
    // Moves the render bounds (not the position values) by (DX, DY).
    void MoveRenderBounds(float DX, float DY);
    // Computes the render bounds of this widget from its parent's, then those
    // of its children.
    void UpdateRenderBounds();
    // The sum of the position values of this widget and its parents below
    // Ancestor (every parent when Ancestor is null or not a parent).
    FVector2D GetPositionSumTo(const UUIObject* Ancestor) const;

    // ---- Rendering ----

    // The widget's own drawing (nothing by default).
    virtual void Render(FCanvas* /*Canvas*/) {}
    // After the children.
    virtual void PostRender(FCanvas* /*Canvas*/) {}
    // The 3D drawing of a widget that shows a model, with the view of the frame.
    virtual void Render3D(const FSceneView& /*View*/) {}
    // Renders every child with RenderWidget, in order.
    virtual void RenderChildren(FCanvas* Canvas);
    // A widget's render step: nothing for a null or hidden widget; else it
    // joins its scene's rendered-widget list, pushes its render transform,
    // answers its hit proxy while the scene client renders hit proxies,
    // draws with the canvas alpha multiplied by its opacity (Render, then
    // RenderChildren, then PostRender) and restores the alpha and transform.
    static void RenderWidget(FCanvas* Canvas, UUIObject* Widget);

    // The transform pushed (relative) around the widget's drawing: identity.
    virtual FMatrix GetRenderTransform() const;
    void PushRenderTransform(FCanvas* Canvas) const;
    void PopRenderTransform(FCanvas* Canvas) const;

    // The widget's hit proxy, made on first use.
    HHitProxy* GetHitProxy();
    // Whether the canvas is collecting hit proxies (the scene client renders them).
    static bool IsCollectingHitProxies(const FCanvas* Canvas);

    bool IsHidden() const { return bHidden; }
    void SetHidden(bool bInHidden) { bHidden = bInHidden; }
    float GetOpacity() const { return Opacity; }
    void SetOpacity(float InOpacity) { Opacity = InOpacity; }

    // ---- Data ----

    int32 WidgetId = 0;
    FVector2D Position{0.0f, 0.0f}; // left / top from the parent's render left / top
    FVector2D Size{0.0f, 0.0f};     // width / height
    float Opacity = 1.0f;
    bool bHidden = false;

    float RenderBounds[UIFACE_MAX] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Where the widget stands from the origin of a list cell while a list
    // renders it; (-1, -1) when not taken.
    FVector2D CellOffset{-1.0f, -1.0f};

protected:
    UUIObject* Parent = nullptr;
    TArray<UUIObject*> Children;
    FHitProxyRef HitProxy;
};

// A widget that groups others; draws nothing itself.
class UUIPanel : public UUIObject
{
    DECLARE_CLASS(UUIPanel, UUIObject, CLASS_None, Engine)
};

// ---- Images ----

// What an image draws: a surface, a texture or a material instance.
class UUITexture : public UObject
{
    DECLARE_CLASS(UUITexture, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // Only a texture or a material takes; anything else leaves null.
    void SetImageTexture(UObject* Surface);
    UObject* GetSurface() const { return ImageTexture; }
    // The texture's resource (null for a material or none).
    const FTexture* GetTextureResource() const;
    // The material's render proxy (null for a texture or none).
    const FMaterialRenderProxy* GetMaterialProxy() const;
    // The texture's size in texels; 0 for a material or none.
    float GetSurfaceWidth() const;
    float GetSurfaceHeight() const;

    UObject* ImageTexture = nullptr; // a UTexture or a UMaterialInterface
};

// Style flags of an image's draw component.
inline constexpr uint32 UIIMAGESTYLE_OverrideColor = 0x1;       // ColorOverride multiplies the colour
inline constexpr uint32 UIIMAGESTYLE_OverrideCoordinates = 0x4; // Coordinates pick the texels drawn

// A rectangle of texels.
struct FTextureCoordinates
{
    DECLARE_STRUCT(FTextureCoordinates)
    static void StaticRegisterProperties(UScriptStruct*);
    float U = 0.0f, V = 0.0f, UL = 0.0f, VL = 0.0f;
};

// How an image draws its surface.
class UUIComp_DrawImage : public UObject
{
    DECLARE_CLASS(UUIComp_DrawImage, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Hands a surface to the UI texture object, making one in the widget's
    // package when there is none.
    void SetImage(UObject* Surface);
    void SetTexture(UUITexture* InTexture) { ImageRef = InTexture; }
    UUITexture* GetTexture() const { return ImageRef; }
    UObject* GetSurface() const { return ImageRef ? ImageRef->GetSurface() : nullptr; }
    bool IsColorOverridden() const { return (StyleFlags & UIIMAGESTYLE_OverrideColor) != 0; }
    bool AreCoordinatesOverridden() const { return (StyleFlags & UIIMAGESTYLE_OverrideCoordinates) != 0; }
    void SetColorOverride(const FLinearColor& Color, bool bEnable);

    // The colour the image draws in: ColorOverride when bit 0 is set, white otherwise.
    FLinearColor GetDrawColor() const;
    // The texture rectangle in 0..1: Coordinates over the surface's size
    // when bit 2 is set, the whole surface otherwise.
    void GetDrawCoordinates(float& U, float& V, float& UL, float& VL) const;
    // Draws the surface over the rectangle (layout units): a blended
    // texture tile, or a material tile; nothing without a surface.
    void RenderComponent(FCanvas* Canvas, float Left, float Top, float Width, float Height) const;

    UUITexture* ImageRef = nullptr;
    uint32 StyleFlags = 0;
    FLinearColor ColorOverride{1.0f, 1.0f, 1.0f, 1.0f};
    FTextureCoordinates Coordinates;
};

// A widget that draws an image over its render bounds.
class UUIImage : public UUIObject
{
    DECLARE_CLASS(UUIImage, UUIObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // Takes a draw component nested in it when none is named.
    void PostLoad() override;
    void Render(FCanvas* Canvas) override;

    // The draw component, made on first use.
    UUIComp_DrawImage* GetImageComponent();
    // Through the draw component.
    void SetImage(UObject* Surface);
    void SetTexture(UUITexture* Texture);
    UObject* GetSurface() const { return ImageComponent ? ImageComponent->GetSurface() : nullptr; }

    UUIComp_DrawImage* ImageComponent = nullptr;
};

// ---- Scenes ----

// Bit of a scene's flag word that the game clears before it opens one of
// its menu scenes; the platform keeps it as read.
inline constexpr uint32 UISCENEFLAG_0800 = 0x800;

// A screen of widgets. Its own position and size default to the whole
// 1280 x 720 layout.
class UUIScene : public UUIObject
{
    DECLARE_CLASS(UUIScene, UUIObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UUIScene();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The scene SceneName of the UI scene package Package: found in memory,
    // else read from the package's text file (once: a package read already
    // is not read again). Null with OutError naming the
    // package, the file line and what is wrong; a failed read leaves nothing
    // of the package in memory.
    static UUIScene* LoadScene(const FString& Package, const FString& SceneName, FString& OutError);
    // Makes the objects of Text in the package PackageName (made when
    // missing); every top-level object must be a scene. OutScenes gets them
    // in order. On a fault nothing made stays and OutError is "line N: ...".
    static bool ImportScenesText(const FString& Text, const FString& PackageName,
                                 TArray<UUIScene*>& OutScenes, FString& OutError);
    // "..\QuorGame\UI\<Package>.t3d".
    static FString ScenePackagePath(const FString& Package);

    // The per-frame update: the layout.
    virtual void UpdateScene(float DeltaSeconds);
    // The render bounds of the scene and every widget in it.
    void UpdateLayout();
    // Renders the widgets (the rendered-widget list starts empty).
    void RenderScene(FCanvas* Canvas);

    bool IsOpen() const { return bOpen; }
    ULocalPlayer* GetPlayerOwner() const { return PlayerOwner; }
    UUISceneClient* GetSceneClient() const { return SceneClient; }

    // The widgets rendered this frame, in order.
    const TArray<UUIObject*>& GetRenderedWidgets() const { return RenderedWidgets; }
    void AddRenderedWidget(UUIObject* Widget);

    uint32 SceneFlags = 0;

private:
    friend class UUISceneClient;
    void InitializeWidgets();

    bool bOpen = false;
    ULocalPlayer* PlayerOwner = nullptr;
    UUISceneClient* SceneClient = nullptr;
    TArray<UUIObject*> RenderedWidgets;
};

// Opens, updates, renders and closes scenes.
class UUISceneClient : public UObject
{
    DECLARE_CLASS(UUISceneClient, UObject, CLASS_None, Engine)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Opens Scene (for Player; null opens it without a player): initialises
    // its widgets, lays them out and answers it (the caller runs its first
    // update). An open scene is answered as it is. Null for a null scene.
    UUIScene* OpenScene(UUIScene* Scene, ULocalPlayer* Player = nullptr);
    // False when the scene is not open here.
    bool CloseScene(UUIScene* Scene);
    void CloseAllScenes();
    // The update of every open scene, in the order they were opened.
    void UpdateScenes(float DeltaSeconds);
    // Renders every open scene, in the order they were opened.
    void RenderScenes(FCanvas* Canvas);
    const TArray<UUIScene*>& GetActiveScenes() const { return ActiveScenes; }

    // While set, widgets answer hit proxies as they render and draw a white
    // tile over their bounds for them (a hit-proxy pass of its own).
    bool bRenderHitProxies = false;

private:
    TArray<UUIScene*> ActiveScenes;
};

// Makes the UI classes known by name (the engine's class registration calls it).
void appRegisterUIClasses();

// The engine's scene client, made (rooted) on first use.
UUISceneClient* GetUISceneClient();
// Closes every scene and drops the client (engine exit, tests).
void ShutdownUISceneClient();
