/*
 * Loads, lays out and draws trees of UI widgets whose roots are scenes, held open by a scene
 * client. Scenes come from text files imported into packages; OpenScene then initialises their
 * widgets and lays them out. UpdateScenes turns positions and sizes into absolute bounds and
 * RenderScenes draws with those bounds, so a moved widget shows in its new place only after an
 * update. Parent and Children are two sides of one link, and InsertChild, RemoveChild and
 * BeginDestroy change both together.
 */
#include "Platform/Engine/UIScene.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UUIObject)
IMPLEMENT_CLASS(UUIPanel)
IMPLEMENT_CLASS(UUITexture)
IMPLEMENT_STRUCT(FTextureCoordinates)
IMPLEMENT_CLASS(UUIComp_DrawImage)
IMPLEMENT_CLASS(UUIImage)
IMPLEMENT_CLASS(UUIScene)
IMPLEMENT_CLASS(UUISceneClient)

bool GIsUIScenePreview = false;

namespace
{
constexpr float LayoutWidth = 1280.0f;
constexpr float LayoutHeight = 720.0f;

// The client, checked against the object table so that a reset of the
// object system never leaves a dangling client behind.
UUISceneClient* GClient = nullptr;
int32 GClientIndex = INDEX_NONE;

UUISceneClient* LiveClient()
{
    // The table slot is compared before the pointer is followed, because the client may already
    // have been freed. IsPendingKill runs only when the slot still holds this address.
    if (GClient && GClientIndex != INDEX_NONE && UObject::GetIndexedObject(GClientIndex) == GClient &&
        !GClient->IsPendingKill())
        return GClient;
    GClient = nullptr;
    GClientIndex = INDEX_NONE;
    return nullptr;
}

// A package name a file may be made from: no path, no dots.
bool IsPlainPackageName(const FString& Name)
{
    return !Name.IsEmpty() && Name.InStr(TEXT("\\")) == INDEX_NONE && Name.InStr(TEXT("/")) == INDEX_NONE &&
           Name.InStr(TEXT(".")) == INDEX_NONE;
}

// The top-level object block of Text named Name (its Begin Object line to
// its End Object line), empty when there is none.
FString TopLevelBlock(const FString& Text, const FString& Name)
{
    const TArray<FString> Lines = Text.Replace(TEXT("\r"), TEXT("")).Split(TEXT("\n"), false);
    FString Block;
    int32 Depth = 0;
    bool bInside = false;
    for (const FString& Raw : Lines)
    {
        const FString Line = Raw.Trim();
        if (Line.StartsWith(TEXT("Begin Object")))
        {
            // Only a block opened at depth 0 has its name compared. If a scene Main holds a child
            // also named Main, the inner block is at depth 1 and is simply copied along.
            if (Depth++ == 0)
            {
                const int32 At = Line.InStr(TEXT(" Name="));
                // The six characters skipped are the search text with its leading space, which
                // keeps a longer key that ends in Name from matching. "Begin Object Class=UIScene
                // Name=Main" gives "Main".
                FString Found = At == INDEX_NONE ? FString() : Line.Mid(At + 6);
                if (const int32 Space = Found.InStr(TEXT(" ")); Space != INDEX_NONE)
                    Found = Found.Left(Space);
                bInside = Found.Equals(Name);
            }
        }
        // Added before the test for the end, so that the closing line belongs to the block.
        if (bInside)
            Block += Raw + TEXT("\n");
        // Depth is tested before it is lowered, so a stray End Object cannot take it below zero. A
        // block that is never closed falls out of the loop and gives the empty result.
        if (Line.StartsWith(TEXT("End Object")) && Depth > 0 && --Depth == 0 && bInside)
            return Block;
    }
    return FString();
}
} // namespace

EUIRunMode GetUIRunMode()
{
    // The order decides overlaps: the preview wins over everything, and playing inside the editor
    // counts as Game although GIsEditor may be set.
    if (GIsUIScenePreview)
        return EUIRunMode::ScenePreview;
    if (GIsGame || GIsPlayInEditorWorld || !GIsEditor)
        return EUIRunMode::Game;
    return EUIRunMode::Editor;
}

// ---- UUIObject ----

void UUIObject::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUIObject, WidgetId, CPF_Edit);
    VDK_PROPERTY(UUIObject, Position, CPF_Edit);
    VDK_PROPERTY(UUIObject, Size, CPF_Edit);
    VDK_PROPERTY(UUIObject, Opacity, CPF_Edit);
    VDK_PROPERTY(UUIObject, bHidden, CPF_Edit);
    VDK_PROPERTY(UUIObject, RenderBounds, CPF_Transient);
    VDK_PROPERTY(UUIObject, CellOffset, CPF_Transient);
}

void UUIObject::PostLoad()
{
    Super::PostLoad();
    // Neither Parent nor Children is a registered property, so the tree is rebuilt from the
    // nesting of the objects: a widget joins the widget that is its outer. One that already has a
    // parent keeps its place.
    if (!Parent)
        if (UUIObject* Enclosing = Cast<UUIObject>(GetOuter()))
            Enclosing->InsertChild(this);
}

void UUIObject::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Links are reported in both directions, so a reference to one widget keeps its whole tree
    // alive, up to the root and down through the other branches.
    if (Parent)
        Out.push_back(Parent);
    for (UUIObject* Child : Children)
        if (Child)
            Out.push_back(Child);
}

void UUIObject::BeginDestroy()
{
    // Every object being freed runs this before any is deleted, so both
    // sides of each link are still there.
    if (Parent && !Parent->HasAnyFlags(RF_BeginDestroyed))
        Parent->Children.erase(std::remove(Parent->Children.begin(), Parent->Children.end(), this),
                               Parent->Children.end());
    // A parent that has begun its own destruction is skipped above, since its BeginDestroy empties
    // its list itself.
    Parent = nullptr;
    for (UUIObject* Child : Children)
        if (Child && Child->Parent == this)
            Child->Parent = nullptr;
    Children.clear();
    // The proxy is reference counted and can outlive the widget if something else still holds it;
    // its way back is cleared so that it does not point at freed memory.
    if (HitProxy)
        static_cast<HUIHitProxy*>(HitProxy.GetReference())->Widget = nullptr;
    HitProxy = nullptr;
    Super::BeginDestroy();
}

UUIScene* UUIObject::GetScene() const
{
    const UUIObject* Top = this;
    // A tree whose root is not a scene gives null; a scene without a parent gives itself.
    while (Top->Parent)
        Top = Top->Parent;
    return const_cast<UUIScene*>(Cast<UUIScene>(Top));
}

bool UUIObject::InsertChild(UUIObject* Child, int32 Index)
{
    if (!Child)
        return false;
    // Refuses this widget itself and its ancestors as a child. Such a link would close a cycle,
    // and the walks up Parent and the recursion down Children would not end.
    for (const UUIObject* W = this; W; W = W->Parent)
        if (W == Child)
            return false;
    // Detached before Index is checked, because a move within the same parent shortens the list.
    // With A, B, C, inserting A at 2 gives B, C, A; 3 is then past the end and appends, with the
    // same result.
    if (Child->Parent)
        Child->Parent->RemoveChild(Child);
    if (Index < 0 || Index > int32(Children.size()))
        Index = int32(Children.size());
    Children.insert(Children.begin() + Index, Child);
    Child->Parent = this;
    return true;
}

bool UUIObject::RemoveChild(UUIObject* Child)
{
    const auto It = std::find(Children.begin(), Children.end(), Child);
    // Child is tested too, since a null entry in the list would otherwise be found and then
    // followed.
    if (!Child || It == Children.end())
        return false;
    Children.erase(It);
    Child->Parent = nullptr;
    return true;
}

UUIObject* UUIObject::FindChildById(int32 Id, bool bRecurse) const
{
    for (UUIObject* Child : Children)
    {
        if (!Child)
            continue;
        if (Child->WidgetId == Id)
            return Child;
        // The search goes depth first: a child's whole subtree comes before its next sibling, so
        // among duplicate ids the first in drawing order is returned. The widget the search starts
        // from is not tested.
        if (bRecurse)
            if (UUIObject* Found = Child->FindChildById(Id, true))
                return Found;
    }
    return nullptr;
}

UUIObject* UUIObject::FindChildByName(FName Name, bool bRecurse) const
{
    if (Name.IsNone())
        return nullptr;
    for (UUIObject* Child : Children)
    {
        if (!Child)
            continue;
        if (Child->GetFName() == Name)
            return Child;
        if (bRecurse)
            if (UUIObject* Found = Child->FindChildByName(Name, true))
                return Found;
    }
    return nullptr;
}

void UUIObject::Initialize(UUIScene* /*InScene*/, UUIObject* /*InParent*/) {}

void UUIObject::SetRenderBounds(float Left, float Top, float Right, float Bottom)
{
    RenderBounds[UIFACE_Left] = Left;
    RenderBounds[UIFACE_Top] = Top;
    RenderBounds[UIFACE_Right] = Right;
    RenderBounds[UIFACE_Bottom] = Bottom;
}

// Shifts this widget alone, not its children, and the shift lasts until the next
// UpdateRenderBounds computes the bounds afresh.
void UUIObject::MoveRenderBounds(float DX, float DY)
{
    RenderBounds[UIFACE_Left] += DX;
    RenderBounds[UIFACE_Right] += DX;
    RenderBounds[UIFACE_Top] += DY;
    RenderBounds[UIFACE_Bottom] += DY;
}

void UUIObject::UpdateRenderBounds()
{
    // Reads the parent's bounds as they stand, so they have to be current. The recursion sees to
    // that by setting a widget's bounds before those of its children. With a parent's left at 100,
    // a Position.X of 20 and a Size.X of 50, left is 120 and right is 170.
    const float ParentLeft = Parent ? Parent->GetLeft() : 0.0f;
    const float ParentTop = Parent ? Parent->GetTop() : 0.0f;
    const float Left = ParentLeft + Position.X;
    const float Top = ParentTop + Position.Y;
    SetRenderBounds(Left, Top, Left + Size.X, Top + Size.Y);
    for (UUIObject* Child : Children)
        if (Child)
            Child->UpdateRenderBounds();
}

FVector2D UUIObject::GetPositionSumTo(const UUIObject* Ancestor) const
{
    FVector2D Sum(0.0f, 0.0f);
    // Ancestor's own position is left out. When Ancestor is null or not above this widget, the
    // walk runs to the root and includes it. A widget at X 10 inside one at 20 inside Ancestor
    // gives 30.
    for (const UUIObject* W = this; W && W != Ancestor; W = W->Parent)
    {
        Sum.X += W->Position.X;
        Sum.Y += W->Position.Y;
    }
    return Sum;
}

void UUIObject::RenderChildren(FCanvas* Canvas)
{
    // A child may close its scene or change the tree while it renders.
    const TArray<UUIObject*> Order = Children;
    for (UUIObject* Child : Order)
        RenderWidget(Canvas, Child);
}

void UUIObject::RenderWidget(FCanvas* Canvas, UUIObject* Widget)
{
    if (!Canvas || !Widget || Widget->bHidden)
        return;
    // Noted before drawing, so parents come before their children in the list, and a hidden widget
    // is missing from it along with its subtree.
    if (UUIScene* Scene = Widget->GetScene())
        Scene->AddRenderedWidget(Widget);
    // The transform stays pushed until the children and PostRender are done, so it carries the
    // whole subtree. Each push needs its pop on the way out, which is why nothing returns between
    // the two.
    Widget->PushRenderTransform(Canvas);
    const float SavedAlpha = Canvas->GetAlpha();
    const bool bHitProxies = IsCollectingHitProxies(Canvas);
    if (bHitProxies)
    {
        // The tile covers the widget's full bounds under its proxy, so the widget can be hit even
        // where Render draws nothing. It is drawn before the widget's own opacity is applied.
        Canvas->SetHitProxy(Widget->GetHitProxy());
        DrawCanvasTileScaled(Canvas, Widget->GetLeft(), Widget->GetTop(), Widget->GetWidth(),
                             Widget->GetHeight(), 0.0f, 0.0f, 1.0f, 1.0f,
                             FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), nullptr, false);
    }
    // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25 of the canvas's starting alpha.
    // Children take this value as their own saved alpha, and the last line restores it for the
    // siblings.
    Canvas->SetAlpha(SavedAlpha * Widget->Opacity);
    Widget->Render(Canvas);
    // Cleared before the children draw; each visible child sets its own proxy, and what PostRender
    // draws belongs to none.
    if (bHitProxies)
        Canvas->SetHitProxy(nullptr);
    Widget->RenderChildren(Canvas);
    Widget->PostRender(Canvas);
    Widget->PopRenderTransform(Canvas);
    Canvas->SetAlpha(SavedAlpha);
}

FMatrix UUIObject::GetRenderTransform() const
{
    return FMatrix::Identity;
}

void UUIObject::PushRenderTransform(FCanvas* Canvas) const
{
    if (Canvas)
        Canvas->PushRelativeTransform(GetRenderTransform());
}

void UUIObject::PopRenderTransform(FCanvas* Canvas) const
{
    if (Canvas)
        Canvas->PopTransform();
}

HHitProxy* UUIObject::GetHitProxy()
{
    // Made on first use and then kept, so a widget is represented by the same proxy in each pass.
    if (!HitProxy)
        HitProxy = new HUIHitProxy(this);
    return HitProxy.GetReference();
}

bool UUIObject::IsCollectingHitProxies(const FCanvas* Canvas)
{
    // Uses LiveClient and not GetUISceneClient, so that drawing does not create a client as a side
    // effect.
    const UUISceneClient* Client = LiveClient();
    return Canvas && Client && Client->bRenderHitProxies;
}

// ---- Images ----

void UUITexture::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUITexture, ImageTexture, CPF_Edit);
}

void UUITexture::SetImageTexture(UObject* Surface)
{
    // An object that is neither a texture nor a material clears the image, the same as null does.
    ImageTexture = (Cast<UTexture>(Surface) || Cast<UMaterialInterface>(Surface)) ? Surface : nullptr;
}

const FTexture* UUITexture::GetTextureResource() const
{
    const UTexture* Texture = Cast<UTexture>(ImageTexture);
    return Texture ? Texture->Resource : nullptr;
}

const FMaterialRenderProxy* UUITexture::GetMaterialProxy() const
{
    const UMaterialInterface* Material = Cast<UMaterialInterface>(ImageTexture);
    return Material ? Material->GetRenderProxy() : nullptr;
}

float UUITexture::GetSurfaceWidth() const
{
    // Only a UTexture2D has a size here. A material, and also a render target, which derives from
    // UTexture directly, reports 0, and GetDrawCoordinates then falls back to the whole image.
    const UTexture2D* Texture = Cast<UTexture2D>(ImageTexture);
    return Texture ? float(Texture->GetSurfaceWidth()) : 0.0f;
}

float UUITexture::GetSurfaceHeight() const
{
    const UTexture2D* Texture = Cast<UTexture2D>(ImageTexture);
    return Texture ? float(Texture->GetSurfaceHeight()) : 0.0f;
}

void FTextureCoordinates::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FTextureCoordinates, U, CPF_Edit);
    VDK_PROPERTY(FTextureCoordinates, V, CPF_Edit);
    VDK_PROPERTY(FTextureCoordinates, UL, CPF_Edit);
    VDK_PROPERTY(FTextureCoordinates, VL, CPF_Edit);
}

void UUIComp_DrawImage::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUIComp_DrawImage, ImageRef, CPF_Edit);
    VDK_PROPERTY(UUIComp_DrawImage, StyleFlags, CPF_Edit);
    VDK_PROPERTY(UUIComp_DrawImage, ColorOverride, CPF_Edit);
    VDK_PROPERTY(UUIComp_DrawImage, Coordinates, CPF_Edit);
}

void UUIComp_DrawImage::SetImage(UObject* Surface)
{
    if (!ImageRef)
        ImageRef = ConstructObject<UUITexture>(GetOutermost());
    // The UUITexture is changed in place, so another component that refers to the same one shows
    // the new surface as well.
    if (ImageRef)
        ImageRef->SetImageTexture(Surface);
}

void UUIComp_DrawImage::SetColorOverride(const FLinearColor& Color, bool bEnable)
{
    // The colour is stored even when bEnable is false; GetDrawColor passes over it until the flag
    // is set.
    ColorOverride = Color;
    if (bEnable)
        StyleFlags |= UIIMAGESTYLE_OverrideColor;
    else
        StyleFlags &= ~UIIMAGESTYLE_OverrideColor;
}

FLinearColor UUIComp_DrawImage::GetDrawColor() const
{
    return IsColorOverridden() ? ColorOverride : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void UUIComp_DrawImage::GetDrawCoordinates(float& U, float& V, float& UL, float& VL) const
{
    U = 0.0f;
    V = 0.0f;
    UL = 1.0f;
    VL = 1.0f;
    const float SizeX = ImageRef ? ImageRef->GetSurfaceWidth() : 0.0f;
    const float SizeY = ImageRef ? ImageRef->GetSurfaceHeight() : 0.0f;
    // The whole image, set above, stands when there is no override or the size is unknown. This
    // also keeps the divisions below from dividing by zero.
    if (!AreCoordinatesOverridden() || SizeX <= 0.0f || SizeY <= 0.0f)
        return;
    // Turns texels into fractions of the surface: on a texture 256 wide, a U of 64 and a UL of 32
    // become 0.25 and 0.125.
    U = Coordinates.U / SizeX;
    V = Coordinates.V / SizeY;
    UL = Coordinates.UL / SizeX;
    VL = Coordinates.VL / SizeY;
}

void UUIComp_DrawImage::RenderComponent(FCanvas* Canvas, float Left, float Top, float Width,
                                        float Height) const
{
    if (!Canvas || !ImageRef || !ImageRef->GetSurface())
        return;
    // A material fills the rectangle with coordinates 0 to 1; neither the coordinate override nor
    // the override colour reaches it.
    if (const FMaterialRenderProxy* Material = ImageRef->GetMaterialProxy())
    {
        DrawCanvasTriangleScaled(Canvas, Left, Top, Width, Height, 0.0f, 0.0f, 1.0f, 1.0f, Material);
        return;
    }
    float U, V, UL, VL;
    GetDrawCoordinates(U, V, UL, VL);
    DrawCanvasTileScaled(Canvas, Left, Top, Width, Height, U, V, UL, VL, GetDrawColor(),
                         ImageRef->GetTextureResource(), true);
}

void UUIImage::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUIImage, ImageComponent, CPF_Edit);
}

void UUIImage::PostLoad()
{
    Super::PostLoad();
    // Without a component from the property, the image adopts the first UUIComp_DrawImage found
    // among the objects inside it.
    if (ImageComponent)
        return;
    TArray<UObject*> Inner;
    GetObjectsWithOuter(this, Inner, false);
    for (UObject* Obj : Inner)
        if (UUIComp_DrawImage* Component = Cast<UUIComp_DrawImage>(Obj))
        {
            ImageComponent = Component;
            break;
        }
}

void UUIImage::Render(FCanvas* Canvas)
{
    if (ImageComponent)
        ImageComponent->RenderComponent(Canvas, GetLeft(), GetTop(), GetWidth(), GetHeight());
}

UUIComp_DrawImage* UUIImage::GetImageComponent()
{
    // Made on demand, so an image on which nothing was ever set needs no component, and Render
    // skips it.
    if (!ImageComponent)
        ImageComponent = ConstructObject<UUIComp_DrawImage>(this);
    return ImageComponent;
}

void UUIImage::SetImage(UObject* Surface)
{
    if (UUIComp_DrawImage* Component = GetImageComponent())
        Component->SetImage(Surface);
}

void UUIImage::SetTexture(UUITexture* Texture)
{
    if (UUIComp_DrawImage* Component = GetImageComponent())
        Component->SetTexture(Texture);
}

// ---- Scenes ----

void UUIScene::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUIScene, SceneFlags, CPF_Edit);
}

UUIScene::UUIScene()
{
    Size = FVector2D(LayoutWidth, LayoutHeight);
}

void UUIScene::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // PlayerOwner is not a registered property, so it is reported here to keep the player alive
    // while the scene refers to it.
    if (PlayerOwner)
        Out.push_back(PlayerOwner);
}

FString UUIScene::ScenePackagePath(const FString& Package)
{
    return TEXT("..\\QuorGame\\UI\\") + Package + TEXT(".t3d");
}

bool UUIScene::ImportScenesText(const FString& Text, const FString& PackageName, TArray<UUIScene*>& OutScenes,
                                FString& OutError)
{
    if (!IsPlainPackageName(PackageName))
    {
        OutError = FString::Printf(TEXT("'%s' is not a package name"), *PackageName);
        return false;
    }
    // Looked up before CreatePackage, so that the failure path can tell a package made by this
    // call from one that was there before.
    UObject* Existing = FObjectTable::FindInOuter(nullptr, FName(*PackageName, FNAME_Find));
    if (Existing && !Cast<UPackage>(Existing))
    {
        OutError = FString::Printf(TEXT("'%s' names an object that is not a package"), *PackageName);
        return false;
    }
    UPackage* Package = CreatePackage(PackageName);
    if (!Package)
    {
        OutError = FString::Printf(TEXT("cannot make the package %s"), *PackageName);
        return false;
    }
    TArray<UObject*> Made;
    FString Error;
    bool bOk = ImportObjectsText(Text, Package, Made, Error);
    // A single top-level object that is not a scene refuses the whole import. This check is also
    // what the static_cast further down rests on.
    if (bOk)
        for (UObject* Obj : Made)
            if (!Cast<UUIScene>(Obj))
            {
                Error = FString::Printf(TEXT("%s is a %s, not a UI scene"), *Obj->GetName(),
                                        *Obj->GetClass()->GetName());
                bOk = false;
                break;
            }
    if (!bOk)
    {
        // An import is all or nothing: what was made is destroyed, then the package if this call
        // made it. An older package keeps its earlier contents, and OutScenes has not been touched
        // yet.
        for (UObject* Obj : Made)
            UObject::StaticDestroyObject(Obj);
        if (!Existing)
            UObject::StaticDestroyObject(Package);
        OutError = Error;
        return false;
    }
    for (UObject* Obj : Made)
        OutScenes.push_back(static_cast<UUIScene*>(Obj));
    return true;
}

UUIScene* UUIScene::LoadScene(const FString& Package, const FString& SceneName, FString& OutError)
{
    auto Fail = [&](const FString& Why) -> UUIScene*
    {
        OutError = FString::Printf(TEXT("UI scene %s.%s: %s"), *Package, *SceneName, *Why);
        warnf(TEXT("%s"), *OutError);
        return nullptr;
    };
    if (!IsPlainPackageName(Package))
        return Fail(TEXT("not a package name"));
    if (SceneName.IsEmpty())
        return Fail(TEXT("no scene name"));
    const FString Path = ScenePackagePath(Package);
    if (UObject* Existing = FObjectTable::FindInOuter(nullptr, FName(*Package, FNAME_Find)))
    {
        // A scene in memory is returned as it is, without reading the file, so callers asking for
        // the same name share one object and its current state.
        if (UObject* Found = StaticFindObject(nullptr, Existing, SceneName))
        {
            if (UUIScene* Scene = Cast<UUIScene>(Found))
                return Scene;
            return Fail(FString::Printf(TEXT("it is a %s, not a UI scene"), *Found->GetClass()->GetName()));
        }
        TArray<UObject*> Inner;
        GetObjectsWithOuter(Existing, Inner, false);
        // One scene in the package is taken to mean that the file was imported before. Reading it
        // whole again would import scenes that are still in memory, so only the block asked for
        // is. A package without scenes goes on to the full import below.
        for (UObject* Obj : Inner)
            if (Cast<UUIScene>(Obj))
            {
                // The package's other scenes are in memory; this one was never
                // kept or has been collected since: its block is read again.
                FString Whole;
                const FString Block =
                    GFileManager->LoadFileToString(Whole, Path) ? TopLevelBlock(Whole, SceneName) : FString();
                TArray<UUIScene*> Again;
                FString Error;
                if (Block.IsEmpty())
                    return Fail(FString::Printf(TEXT("%s holds no scene of that name"), *Path));
                if (!ImportScenesText(Block, Package, Again, Error))
                    return Fail(FString::Printf(TEXT("%s: %s"), *Path, *Error));
                return Again.size() == 1 ? Again[0] : nullptr;
            }
    }
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path))
        return Fail(FString::Printf(TEXT("cannot read %s"), *Path));
    TArray<UUIScene*> Scenes;
    FString Error;
    if (!ImportScenesText(Text, Package, Scenes, Error))
        return Fail(FString::Printf(TEXT("%s: %s"), *Path, *Error));
    // The import made every scene in the file. The others stay in the package, where a later
    // LoadScene finds them until they are collected.
    for (UUIScene* Scene : Scenes)
        if (Scene->GetName().Equals(SceneName))
            return Scene;
    return Fail(FString::Printf(TEXT("%s holds no scene of that name"), *Path));
}

void UUIScene::UpdateScene(float /*DeltaSeconds*/)
{
    UpdateLayout();
}

void UUIScene::UpdateLayout()
{
    UpdateRenderBounds();
}

void UUIScene::RenderScene(FCanvas* Canvas)
{
    // Cleared before the early return, so a hidden scene does not keep the widgets of an earlier
    // frame in its list.
    RenderedWidgets.clear();
    if (!Canvas || bHidden)
        return;
    const float SavedAlpha = Canvas->GetAlpha();
    // A scene does not pass through RenderWidget here, so it applies its own opacity. For the same
    // reason it is not in RenderedWidgets and its render transform is not pushed.
    Canvas->SetAlpha(SavedAlpha * Opacity);
    Render(Canvas);
    RenderChildren(Canvas);
    PostRender(Canvas);
    Canvas->SetAlpha(SavedAlpha);
}

void UUIScene::AddRenderedWidget(UUIObject* Widget)
{
    if (Widget)
        RenderedWidgets.push_back(Widget);
}

void UUIScene::InitializeWidgets()
{
    // Parents first; a widget may add children while it initialises.
    TArray<UUIObject*> Pending(Children.rbegin(), Children.rend());
    while (!Pending.empty())
    {
        UUIObject* Widget = Pending.back();
        Pending.pop_back();
        if (!Widget)
            continue;
        Widget->Initialize(this, Widget->GetParent());
        // Read after Initialize, so children the widget has just added are initialised too.
        const TArray<UUIObject*>& Inner = Widget->GetChildren();
        // Added in reverse because the next widget is taken from the back. For A with children A1
        // and A2, followed by B, the order is A, A1, A2, B.
        Pending.insert(Pending.end(), Inner.rbegin(), Inner.rend());
    }
}

// ---- Scene client ----

void UUISceneClient::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Keeps open scenes alive. Once closed, a scene needs another reference or it can be
    // collected.
    for (UUIScene* Scene : ActiveScenes)
        Out.push_back(Scene);
}

UUIScene* UUISceneClient::OpenScene(UUIScene* Scene, ULocalPlayer* Player)
{
    if (!Scene)
        return nullptr;
    // Opening a scene again on the same client changes nothing: Player is ignored and the widgets
    // are not initialised a second time.
    if (Scene->bOpen && Scene->SceneClient == this)
        return Scene;
    // Closed at the other client first, so that the scene does not stay in two lists.
    if (Scene->bOpen && Scene->SceneClient)
        Scene->SceneClient->CloseScene(Scene);
    // The links and the list entry are set before the widgets initialise, so a widget can already
    // reach the client and the player from its scene.
    Scene->bOpen = true;
    Scene->SceneClient = this;
    Scene->PlayerOwner = Player;
    ActiveScenes.push_back(Scene);
    Scene->InitializeWidgets();
    // Comes after InitializeWidgets so that widgets added there get bounds before the first draw.
    Scene->UpdateLayout();
    return Scene;
}

bool UUISceneClient::CloseScene(UUIScene* Scene)
{
    const auto It = std::find(ActiveScenes.begin(), ActiveScenes.end(), Scene);
    if (!Scene || It == ActiveScenes.end())
        return false;
    ActiveScenes.erase(It);
    Scene->bOpen = false;
    Scene->SceneClient = nullptr;
    Scene->PlayerOwner = nullptr;
    Scene->RenderedWidgets.clear();
    return true;
}

void UUISceneClient::CloseAllScenes()
{
    // Closes the scene opened last first. CloseScene removes the entry it is given, which is what
    // ends the loop.
    while (!ActiveScenes.empty())
        CloseScene(ActiveScenes.back());
}

void UUISceneClient::UpdateScenes(float DeltaSeconds)
{
    // Updating a scene may open or close scenes, so the loop runs over a copy. The SceneClient
    // test passes over those closed meanwhile, and newly opened ones wait for the next call.
    const TArray<UUIScene*> Order = ActiveScenes;
    for (UUIScene* Scene : Order)
        if (Scene->SceneClient == this)
            Scene->UpdateScene(DeltaSeconds);
}

void UUISceneClient::RenderScenes(FCanvas* Canvas)
{
    // Scenes are drawn in the order they were opened, so later ones cover earlier ones. The copy
    // and the test do the same as in UpdateScenes.
    const TArray<UUIScene*> Order = ActiveScenes;
    for (UUIScene* Scene : Order)
        if (Scene->SceneClient == this)
            Scene->RenderScene(Canvas);
}

void appRegisterUIClasses()
{
    UUIObject::StaticClass();
    UUIPanel::StaticClass();
    UUITexture::StaticClass();
    UUIComp_DrawImage::StaticClass();
    UUIImage::StaticClass();
    UUIScene::StaticClass();
    UUISceneClient::StaticClass();
}

UUISceneClient* GetUISceneClient()
{
    // After a reset of the object system this finds no live client, and a new one is made with no
    // scenes open.
    if (UUISceneClient* Client = LiveClient())
        return Client;
    GClient = ConstructObject<UUISceneClient>(GetTransientPackage());
    if (!GClient)
        return nullptr;
    // The root reference keeps the client from being collected when nothing else refers to it. The
    // index taken next is what LiveClient checks.
    GClient->AddToRoot();
    GClientIndex = GClient->GetIndex();
    return GClient;
}

void ShutdownUISceneClient()
{
    if (UUISceneClient* Client = LiveClient())
    {
        // The scenes are closed while the client is still rooted, so none keeps a SceneClient
        // pointer to an object that may then be collected.
        Client->CloseAllScenes();
        Client->RemoveFromRoot();
    }
    GClient = nullptr;
    GClientIndex = INDEX_NONE;
}
