/*
 * Draws a texture with the selected sprite's UV keys outlined over it, and lets the mouse select
 * and move the corners of those keys. Draw gives the corner handles hit proxies and ends by taking
 * over the canvas's hit records. InputKey looks up the proxy under the mouse to pick a corner or
 * start a box, and it sets the drag state that MouseMove advances until the button is released.
 * Mouse positions, boxes and drawn keys share one pixel space, the texture size times ImageScale,
 * so both drawing and dragging depend on GetDrawnTextureSize.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const FLinearColor BackgroundColour = EditorRgb(64, 64, 64);
const FLinearColor OutlineColour = EditorRgb(255, 255, 255);
const FLinearColor HandleColour = EditorRgb(255, 255, 255);
const FLinearColor SelectedHandleColour = EditorRgb(255, 128, 0);
const FLinearColor KeysSelectedRectColour = EditorRgb(128, 255, 255);
const FLinearColor NewKeyRectColour = EditorRgb(255, 128, 0);

void Outline(FCanvas* Canvas, float X0, float Y0, float X1, float Y1, const FLinearColor& Colour)
{
    Canvas->DrawBox(FVector2D(X0, Y0), FVector2D(X1 - X0, Y1 - Y0), Colour);
}

// Null-tolerant range check. Code that indexes UVKeys with a stored key index relies on it,
// because keys can go away while a reference to them is still held.
bool IsValidKey(const UVFXSpriteInfo* Sprite, int32 Index)
{
    return Sprite && Index >= 0 && Index < int32(Sprite->UVKeys.size());
}

// The key's coordinates that a corner uses: U1 or U2, then V1 or V2.
float& CornerU(FVFXUVKey& Key, int32 Corner)
{
    // Corners run 0 to 3: the odd ones lie on the U1 side, and 2 and 3 on the V1 side, so corner 0
    // is (U0, V0) and corner 3 is (U1, V1). The result refers into the key itself, so writing
    // through it edits the sprite.
    return (Corner == 1 || Corner == 3) ? Key.U1 : Key.U0;
}

float& CornerV(FVFXUVKey& Key, int32 Corner)
{
    return Corner >= 2 ? Key.V1 : Key.V0;
}
} // namespace

FVFXSpriteTexturePreviewClient::FVFXSpriteTexturePreviewClient() = default;

FVFXSpriteTexturePreviewClient::~FVFXSpriteTexturePreviewClient() = default;

// Null when nothing is selected or when the selected object is not a sprite, so callers must test
// the result.
UVFXSpriteInfo* FVFXSpriteTexturePreviewClient::GetSelectedSprite() const
{
    return Cast<UVFXSpriteInfo>(GetSelectedObject());
}

void FVFXSpriteTexturePreviewClient::GetDrawnTextureSize(int32& OutW, int32& OutH) const
{
    int32 W = 0, H = 0;
    if (!GetTextureSize(Texture, W, H))
    {
        // The negative size marks "no size"; callers test for values above 0 before they divide by
        // it or draw with it.
        OutW = OutH = -1;
        return;
    }
    OutW = W * ImageScale;
    OutH = H * ImageScale;
}

void FVFXSpriteTexturePreviewClient::SetTexture(UTexture* InTexture)
{
    Texture = InTexture;
    if (Texture)
    {
        int32 W = 0, H = 0;
        GetDrawnTextureSize(W, H);
        // Without a size there is nothing to fit and no texel size.
        if (W > 0 && H > 0)
        {
            FitToTexture(W, H);
            // W and H are the scaled size here, so dividing by ImageScale gives back the texture's
            // own size for the title and the texel steps.
            SetPreviewTitle(FString::Printf(TEXT("テクスチャプレビュー: %s %dx%d"), *Texture->GetPathName(),
                                            W / ImageScale, H / ImageScale));
            TexelSizeU = 1.0f / float(W / ImageScale);
            TexelSizeV = 1.0f / float(H / ImageScale);
        }
    }
    // Redraws for a null texture too, so that the previous image is replaced by the plain
    // background.
    RefreshViewport();
}

void FVFXSpriteTexturePreviewClient::SnapPoint(int32 X, int32 Y, int32& OutX, int32& OutY) const
{
    // At least 1, so a zero snap size cannot divide by zero. In the default rounding mode halves
    // go to the even multiple: with a snap of 8, 12 becomes 16, but 20 becomes 16 as well.
    const float Snap = float(std::max(SnapSize, 1));
    OutX = int32(std::nearbyint(float(X) / Snap) * Snap);
    OutY = int32(std::nearbyint(float(Y) / Snap) * Snap);
}

// Does not look for duplicates. A corner held twice still moves once, since MoveSelectedVertices
// keeps one pointer per coordinate.
void FVFXSpriteTexturePreviewClient::AddSelectedVertex(UVFXSpriteInfo* Sprite, int32 KeyIndex, int32 Corner)
{
    SelectedVertices.push_back({Sprite, KeyIndex, Corner, 0});
}

void FVFXSpriteTexturePreviewClient::DropStaleVertices()
{
    std::erase_if(SelectedVertices, [](const FUvEditVertexRef& R) { return !IsValidKey(R.SpriteInfo, R.KeyIndex); });
}

void FVFXSpriteTexturePreviewClient::MoveSelectedVertices(int32 DX, int32 DY)
{
    // Must come first: the loop below indexes UVKeys without a check of its own.
    DropStaleVertices();
    // The field each coordinate comes from: the last reference using it.
    float* FieldU1 = nullptr;
    float* FieldU2 = nullptr;
    float* FieldV1 = nullptr;
    float* FieldV2 = nullptr;
    // With corners 0 and 3 of one key selected, all four pointers are set and the whole rectangle
    // moves; with corner 3 alone only U1 and V1 move, which resizes it.
    for (const FUvEditVertexRef& Ref : SelectedVertices)
    {
        FVFXUVKey& Key = Ref.SpriteInfo->UVKeys[size_t(Ref.KeyIndex)];
        const bool bRight = Ref.Corner == 1 || Ref.Corner == 3;
        const bool bBottom = Ref.Corner >= 2;
        (bRight ? FieldU2 : FieldU1) = &CornerU(Key, Ref.Corner);
        (bBottom ? FieldV2 : FieldV1) = &CornerV(Key, Ref.Corner);
    }
    int32 W = 0, H = 0;
    GetDrawnTextureSize(W, H);
    if (W <= 0 || H <= 0)
        return; // no drawn texture: no UV scale to move by
    // Turns a pixel delta into whole snap steps in UV units and carries the rest to the next call,
    // so slow drags are not lost. With a size of 256 and a snap of 8, a step is 0.03125: a first
    // move of 3 pixels gives 0.375 steps and changes nothing, a second makes 0.75, which rounds to
    // one step and leaves a remainder of -0.0078.
    const auto Move = [this](float& Remainder, int32 Delta, int32 Size, float* A, float* B)
    {
        const float Step = float(SnapSize) / float(Size);
        Remainder += float(Delta) / float(Size);
        const float D = std::nearbyint(Remainder / Step) * Step;
        Remainder -= D;
        for (float* Field : {A, B})
            if (Field)
                *Field = std::clamp(*Field + D, 0.0f, 1.0f);
    };
    Move(DragRemainderU, DX, W, FieldU1, FieldU2);
    Move(DragRemainderV, DY, H, FieldV1, FieldV2);
}

int32 FVFXSpriteTexturePreviewClient::ParseSizeText(const FString& Text, int32 Minimum, bool& OutReplaced)
{
    const std::string Narrow = Text.ToUtf8();
    // Text without a leading number parses as 0 and trailing text is ignored. With a Minimum of 1,
    // "abc" yields 1 with OutReplaced set, while "12px" yields 12 without it.
    const long Parsed = std::strtol(Narrow.c_str(), nullptr, 10);
    // Clamped before the cast, because long can be wider than int32 and an oversized number would
    // otherwise wrap.
    int32 V = int32(std::clamp<long>(Parsed, INT32_MIN, INT32_MAX));
    OutReplaced = V < Minimum;
    if (OutReplaced)
        V = Minimum;
    return V;
}

void FVFXSpriteTexturePreviewClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColour);
    if (Texture)
    {
        // Done before the handles are drawn, so that no handle is coloured by a reference to a key
        // that no longer exists.
        DropStaleVertices();
        int32 W = 0, H = 0;
        GetDrawnTextureSize(W, H);
        if (W > 0 && H > 0)
        {
            if (Texture->Resource)
                DrawCanvasTile(Canvas, 0.0f, 0.0f, float(W), float(H), 0.0f, 0.0f, 1.0f, 1.0f,
                               FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Texture->Resource, false);
            if (bShowGrid)
            {
                const FLinearColor Grid(GridColor);
                // The lower bound of 2 keeps the loops advancing when GridSize is 0 or negative.
                const int32 Step = std::max(GridSize, 2);
                for (int32 X = 0; X < W; X += Step)
                    Canvas->DrawLine(FVector2D(float(X), 0.0f), FVector2D(float(X), float(H)), Grid);
                for (int32 Y = 0; Y < H; Y += Step)
                    Canvas->DrawLine(FVector2D(0.0f, float(Y)), FVector2D(float(W), float(Y)), Grid);
            }
            UVFXSpriteInfo* Sprite = GetSelectedSprite();
            const TArray<FSelectedUvKey>* Keys = GetSelectedKeys();
            if (Sprite && Keys)
            {
                bool bFirst = true;
                for (const FSelectedUvKey& Entry : *Keys)
                {
                    if (!IsValidKey(Sprite, Entry.KeyIndex))
                        continue;
                    const FVFXUVKey& K = Sprite->UVKeys[size_t(Entry.KeyIndex)];
                    // Truncates to whole pixels, so an outline and its handles land on the same
                    // spot.
                    const auto PX = [W](float U) { return float(int32(U * float(W))); };
                    const auto PY = [H](float V) { return float(int32(V * float(H))); };
                    Outline(Canvas, PX(K.U0), PY(K.V0), PX(K.U1), PY(K.V1), OutlineColour);
                    // Every valid selected key gets an outline, but only the first one gets
                    // handles, so only its corners can be picked with the mouse.
                    if (!bFirst)
                        continue;
                    bFirst = false;
                    // Two opposite corners are enough to reach all four coordinates of the key.
                    for (int32 Corner : {0, 3})
                    {
                        const float CX = Corner == 0 ? PX(K.U0) : PX(K.U1);
                        const float CY = Corner == 0 ? PY(K.V0) : PY(K.V1);
                        // Built with the same zero last member that AddSelectedVertex stores, so
                        // that the search compares like with like.
                        const FUvEditVertexRef Ref{Sprite, Entry.KeyIndex, Corner, 0};
                        const bool bSelected =
                            std::find(SelectedVertices.begin(), SelectedVertices.end(), Ref) != SelectedVertices.end();
                        Canvas->SetHitProxy(new HVFXSpriteSetEdUvEditVertex(Sprite, Entry.KeyIndex, Corner));
                        Canvas->DrawTile(CX - 3.0f, CY - 3.0f, 6.0f, 6.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                                         bSelected ? SelectedHandleColour : HandleColour);
                        // Reset at once, so that whatever is drawn next does not answer to this
                        // handle.
                        Canvas->SetHitProxy(nullptr);
                    }
                }
            }
        }
        // In new-key mode the rectangle is drawn even when no drag is running, so it stays visible
        // after the button is released.
        if (bBoxSelecting || IsNewKeyRectMode())
        {
            const TArray<FSelectedUvKey>* Keys = GetSelectedKeys();
            Outline(Canvas, float(std::min(BoxStartX, BoxEndX)), float(std::min(BoxStartY, BoxEndY)),
                    float(std::max(BoxStartX, BoxEndX)), float(std::max(BoxStartY, BoxEndY)),
                    Keys && !Keys->empty() ? KeysSelectedRectColour : NewKeyRectColour);
        }
    }
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

bool FVFXSpriteTexturePreviewClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                              EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    // Runs before the early returns, so a modifier pressed or released during the ignored events
    // is still tracked.
    Modifiers.Update(Key, Event);
    if (InputSkipCount < IgnoredInputEvents)
    {
        ++InputSkipCount;
        return false;
    }
    if (!InViewport)
        return true;
    Viewport = InViewport;
    const int32 X = InViewport->GetMouseX();
    const int32 Y = InViewport->GetMouseY();
    const FHitProxyRef HitRef(GetHitProxyAt(X, Y));
    HHitProxy* Hit = HitRef.GetReference();
    const bool bShift = Modifiers.IsShiftDown();
    if (Key == EditorInputKeys().LeftMouseButton && Event == EInputEvent::Pressed)
    {
        if (auto* Vertex = dynamic_cast<HVFXSpriteSetEdUvEditVertex*>(Hit))
        {
            // A plain click replaces the selection; Shift adds to it.
            if (!bShift)
                ClearVertexSelection();
            AddSelectedVertex(Vertex->SpriteInfo, Vertex->KeyIndex, Vertex->Corner);
        }
        else if (!Hit && !Modifiers.IsCtrlDown())
        {
            BoxStartX = BoxEndX = X;
            BoxStartY = BoxEndY = Y;
            // A box starts only on empty space without Ctrl. Ctrl is left free because MouseMove
            // uses it to move the selected corners, and that drag may begin anywhere.
            bBoxSelecting = 1;
            if (IsNewKeyRectMode())
            {
                SnapPoint(X, Y, BoxStartX, BoxStartY);
                BoxEndX = BoxStartX;
                BoxEndY = BoxStartY;
            }
        }
        CaptureMouse(true);
        bMouseDown = 1;
        OldMouseX = X;
        OldMouseY = Y;
        DragDistance = 0;
        // Clears what an earlier drag left over, which would otherwise shift the first step of
        // this one.
        DragRemainderU = DragRemainderV = 0.0f;
        return true;
    }
    if (Key == EditorInputKeys().LeftMouseButton && Event == EInputEvent::Released)
    {
        // A plain click on empty space also ends here, as a box one pixel across that finds
        // nothing and so clears the selection. The other branch serves Ctrl: a click that travels
        // less than 4 pixels over empty space clears the selection, and a longer drag keeps it.
        if (bBoxSelecting)
        {
            const int32 MaxX = InViewport->GetSizeX() - 1, MaxY = InViewport->GetSizeY() - 1;
            // The drag may run in any direction, so the ends are sorted, then limited to the
            // viewport. A box from 50 to 50 becomes 50 to 51.
            const int32 X0 = std::max(std::min(BoxStartX, BoxEndX), 0);
            const int32 Y0 = std::max(std::min(BoxStartY, BoxEndY), 0);
            const int32 X1 = std::min(std::max(BoxStartX, BoxEndX) + 1, MaxX);
            const int32 Y1 = std::min(std::max(BoxStartY, BoxEndY) + 1, MaxY);
            TArray<HHitProxy*> InBox;
            GetHitProxiesInBox(X0, Y0, X1, Y1, InBox);
            TArray<FUvEditVertexRef> Found;
            for (HHitProxy* Proxy : InBox)
                if (auto* Vertex = dynamic_cast<HVFXSpriteSetEdUvEditVertex*>(Proxy))
                {
                    const FUvEditVertexRef Ref{Vertex->SpriteInfo, Vertex->KeyIndex, Vertex->Corner, 0};
                    // Compared by value, since separate proxies can name the same corner.
                    if (std::find(Found.begin(), Found.end(), Ref) == Found.end())
                        Found.push_back(Ref);
                }
            if (!bShift)
                ClearVertexSelection();
            SelectedVertices.insert(SelectedVertices.end(), Found.begin(), Found.end());
        }
        else if (DragDistance < 4 && !Hit)
            ClearVertexSelection();
        CaptureMouse(false);
        DragDistance = 0;
        bMouseDown = 0;
        // Only the flag is cleared; the box coordinates stay for the new-key rectangle.
        bBoxSelecting = 0;
        RefreshViewport();
        return true;
    }
    if (Event == EInputEvent::Released)
        RefreshViewport();
    return true;
}

void FVFXSpriteTexturePreviewClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    const int32 DX = X - OldMouseX;
    const int32 DY = Y - OldMouseY;
    // Sums the path travelled, not the distance from the start, so moving out and back still
    // counts as a drag.
    if (bMouseDown)
        DragDistance += std::abs(DX) + std::abs(DY);
    // Updated even with no button down, and only after DX and DY are taken, so each delta covers
    // one move.
    OldMouseX = X;
    OldMouseY = Y;
    if (!bMouseDown)
        return;
    if (InViewport)
        Viewport = InViewport;
    if (bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
        if (IsNewKeyRectMode())
        {
            SnapPoint(X, Y, BoxEndX, BoxEndY);
            int32 W = 0, H = 0;
            GetDrawnTextureSize(W, H);
            // Applied after snapping, so the rectangle can end exactly on the texture's edge: with
            // a width of 100 and a snap of 8, 103 snaps to 104 and is cut to 100.
            BoxEndX = std::min(BoxEndX, W);
            BoxEndY = std::min(BoxEndY, H);
        }
    }
    else if (Modifiers.IsCtrlDown() && DragDistance > 0)
        MoveSelectedVertices(DX, DY);
    RefreshViewport();
}
