// The general window's frame drawn from its three-band skin, the scroll bars
// beside its list widgets, the cache of its scene's widgets by id, and the
// texts, effects and models it owns and releases when it is destroyed.
#include "Development/Src/QuorGame/Script/MenuModels.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// The skin's bands: a top band and a bottom band of fixed height, the middle
// (the rest of the skin) repeated down the window.
constexpr float FRAME_TOP = 16.0f;
constexpr float FRAME_BOTTOM = 32.0f;
// The skin and the window both give up these 48 units before their middle is measured, so the same
// constant serves for texture rows and for screen height.
constexpr float FRAME_BANDS = FRAME_TOP + FRAME_BOTTOM;
// The middle tiles start this far (a fraction of the skin) into the middle band.
constexpr float FRAME_MIDDLE_INSET = 0.05f;

// Scroll-bar materials of the menu manager.
enum EScrollBarMaterial : int32
{
    // The values are passed as they stand to the menu manager's GetScrollBarMaterial, so their
    // order must match the order in which it keeps the materials.
    SCROLL_VTrack = 0,
    SCROLL_VThumb = 1,
    SCROLL_Up = 2,
    SCROLL_Down = 3,
    // Takes the place of an arrow when the list can go no further that way.
    SCROLL_VEnd = 4,
    SCROLL_HTrack = 5,
    SCROLL_HThumb = 6,
    SCROLL_Left = 7,
    SCROLL_Right = 8,
    SCROLL_HEnd = 9,
};
constexpr float SCROLL_ARROW = 16.0f;
// The thumb's two ends keep this length whatever the thumb's size; only the piece between them
// stretches.
constexpr float SCROLL_CAP = 3.0f;

// Horizontal texture run of a frame style: (U, UL).
struct FFrameRun
{
    float U;
    // A negative run reads the texture from right to left, starting at U.
    float UL;
    bool bTop;
};
// Indexed by FrameStyle - 2, so a new style needs its row here and a wider range check in Draw.
constexpr FFrameRun FrameRuns[] = {
    {0.0f, 1.0f, true},   // 2: plain
    {1.0f, -1.0f, true},  // 3: mirrored
    {1.0f, -1.0f, false}, // 4: mirrored, no top band
    {0.0f, 2.0f, true},   // 5: the skin twice across
};

// A piece of a scroll bar: material N of the menu manager, its "Color" the
// window's colour. Nothing when the material is missing.
void _DrawScrollPiece(FCanvas* Canvas, int32 N, const FLinearColor& Color, float X, float Y, float W, float H,
                      float U, float V, float UL, float VL)
{
    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    UMaterialInstanceConstant* Material = Menu ? Menu->GetScrollBarMaterial(N) : nullptr;
    if (!Material)
        return;
    // The colour is written into the material the menu manager hands out, not into a copy made
    // here, so it is set again before each piece.
    Material->SetVectorParameterValue(FName(TEXT("Color")), Color);
    DrawCanvasTriangleScaled(Canvas, X, Y, W, H, U, V, UL, VL, Material->GetRenderProxy());
}
} // namespace

// Binary search over ChildWidgets, which AddChildWidget keeps sorted by id. With ids 3, 7, 12 and
// 20, a search for 12 looks at index 1 (7), moves Low to 2 and finds it there.
UUIObject* UPellGeneralWindow::FindChildWidget(int32 Id)
{
    // Signed on purpose: an empty cache gives High = -1 and the loop is skipped, and High may also
    // fall to -1 when the id is below the first entry.
    int32 Low = 0, High = int32(ChildWidgets.size()) - 1;
    while (Low <= High)
    {
        const int32 Middle = (Low + High) / 2;
        const int32 MiddleId = ChildWidgets[size_t(Middle)].Id;
        if (MiddleId == Id)
            return ChildWidgets[size_t(Middle)].Widget;
        if (MiddleId < Id)
            Low = Middle + 1;
        else
            High = Middle - 1;
    }
    // A miss is cached too: the scene is searched once per id.
    UUIObject* Widget = PellUI_FindChildWidget(UIScene, Id);
    AddChildWidget(Id, Widget);
    return Widget;
}

void UPellGeneralWindow::AddChildWidget(int32 Id, UUIObject* Widget)
{
    // Inserting at the upper bound keeps the order the binary search depends on. An id already
    // present is not replaced: the new entry goes behind the old one.
    const auto At = std::upper_bound(ChildWidgets.begin(), ChildWidgets.end(), Id,
                                     [](int32 Key, const FChildWidget& Entry) { return Key < Entry.Id; });
    ChildWidgets.insert(At, FChildWidget{Id, Widget});
}

// Style 1 stretches the whole skin over the window, styles 2 to 5 build the frame from bands, and
// any other style draws nothing.
void UPellGeneralWindow::Draw(FCanvas* Canvas)
{
    if (!Canvas || !Skin || !IsActive() || !IsVisible())
        return;
    const FTexture* Texture = Skin->Resource;
    if (FrameStyle == 1)
    {
        DrawCanvasTileScaled(Canvas, X, Y, Width, Height, 0.0f, 0.0f, 1.0f, 1.0f, Color, Texture, true);
        return;
    }
    if (FrameStyle < 2 || FrameStyle > 5)
        return;
    const FFrameRun& Run = FrameRuns[FrameStyle - 2];
    // Band heights are in skin rows, and dividing by H turns them into the 0 to 1 texture range
    // the tile call takes.
    const float H = float(Skin->GetSurfaceHeight());
    const float Band = H - FRAME_BANDS;
    const float Middle = Height - FRAME_BANDS;
    // Style 4 skips only the drawing: its middle still starts 16 below the window's top, which
    // leaves that strip empty.
    if (Run.bTop)
        DrawCanvasTileScaled(Canvas, X, Y, Width, FRAME_TOP, Run.U, 0.0f, Run.UL, FRAME_TOP / H, Color,
                             Texture, true);
    // A skin without a middle band (48 high or less) repeats nothing; a
    // window lower than its two bands has no middle.
    if (Band > 0.0f && Middle > 0.0f)
    {
        const float MiddleV = FRAME_TOP / H + FRAME_MIDDLE_INSET;
        // A 64 high skin has a 16 high middle band. In a 100 high window the middle is 52, so
        // Repeats is 3.25: the loop draws three whole tiles and leaves with K = 4, and Rest is 52
        // - 48 = 4.
        const float Repeats = Middle / Band;
        int32 K = 1;
        for (; Repeats > float(K); ++K)
            DrawCanvasTileScaled(Canvas, X, Y + FRAME_TOP + float(K - 1) * Band, Width, Band, Run.U, MiddleV,
                                 Run.UL, Band / H - FRAME_MIDDLE_INSET, Color, Texture, true);
        // The comparison in the loop is strict, so Rest is not zero when the bands fit exactly:
        // with a middle of 48 and bands of 16, two tiles come from the loop and the third is drawn
        // here at full height.
        const float Rest = Middle - float(K - 1) * Band;
        DrawCanvasTileScaled(Canvas, X, Y + FRAME_TOP + float(K - 1) * Band, Width, Rest, Run.U, MiddleV,
                             Run.UL, Rest / H, Color, Texture, true);
    }
    // Placed from the window's lower edge, so it does not depend on how many middle tiles were
    // drawn.
    DrawCanvasTileScaled(Canvas, X, Y + Height - FRAME_BOTTOM, Width, FRAME_BOTTOM, Run.U,
                         (H - FRAME_BOTTOM) / H, Run.UL, FRAME_BOTTOM / H, Color, Texture, true);
}

// Takes its geometry from the list's own cells. The track runs from cell 0 to the cell just past
// the visible ones, and every piece is centred 10 units right of the cells: the track is 2 wide at
// +9, the thumb 4 wide at +8, the arrows 16 wide at +2.
void UPellGeneralWindow::DrawVerticalScrollBar(FCanvas* Canvas, int32 ContainerId, int32 ListId, int32 Total,
                                               int32 Visible, int32 First, float ScrollOffset, float OffsetX,
                                               float OffsetY)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(ListId));
    if (!Canvas || !List)
        return;
    // A list with fewer rows than fit counts as exactly full, so it gets the bare track, without
    // thumb or arrows.
    const int32 Count = std::max(Total, Visible);
    const float CellW = List->GetWidth(), CellH = List->GetHeight();
    const FVector2D P0 = List->GetCellPositionIn(ContainerId, ListId, 0, 0);
    const FVector2D P1 = List->GetCellPositionIn(ContainerId, ListId, 0, Visible);
    const float X0 = X + OffsetX + P0.X, Y0 = Y + OffsetY + P0.Y;
    const float Track = std::trunc(P1.Y - P0.Y);

    _DrawScrollPiece(Canvas, SCROLL_VTrack, Color, X0 + CellW + 9.0f, Y0, 2.0f, Track, 0.0f, 0.0f, 1.0f,
                     1.0f);
    // The height test also guards the division that follows.
    if (Count <= Visible || CellH == 0.0f)
        return;
    const float K = 1.0f / (float(Count) * CellH);
    // The thumb takes the same share of the track as the track takes of the whole content. Ten
    // rows of 20 with a track of 100 give K = 1/200 and a thumb of 50; a ScrollOffset of -40 puts
    // it 20 below the track's top, so negative offsets move it down.
    const float Thumb = Track * Track * K;
    const float Top = Y0 - ScrollOffset * K * Track;
    const float ThumbX = X0 + CellW + 8.0f;
    _DrawScrollPiece(Canvas, SCROLL_VThumb, Color, ThumbX, Top, 4.0f, SCROLL_CAP, 0.0f, 0.0f, 1.0f, 0.375f);
    // The three pieces split the texture 0.375, 0.25 and 0.375, which keeps the rounded-off shares
    // of the ends out of the stretched part.
    _DrawScrollPiece(Canvas, SCROLL_VThumb, Color, ThumbX, Top + SCROLL_CAP, 4.0f, Thumb - 2.0f * SCROLL_CAP,
                     0.0f, 0.375f, 1.0f, 0.25f);
    _DrawScrollPiece(Canvas, SCROLL_VThumb, Color, ThumbX, Top + Thumb - SCROLL_CAP, 4.0f, SCROLL_CAP, 0.0f,
                     0.625f, 1.0f, 0.375f);

    const float ArrowX = X0 + CellW + 2.0f;
    // The arrow is 16 high and stands 2 clear of the track, hence the 18.
    _DrawScrollPiece(Canvas, First > 0 ? SCROLL_Up : SCROLL_VEnd, Color, ArrowX, Y0 - 18.0f, SCROLL_ARROW,
                     SCROLL_ARROW, 0.0f, 0.0f, 1.0f, 1.0f);
    // With ten rows and five visible, the last possible First is 5; from there on the end piece
    // replaces the arrow.
    _DrawScrollPiece(Canvas, First < Count - Visible ? SCROLL_Down : SCROLL_VEnd, Color, ArrowX,
                     Y0 + Track + 2.0f, SCROLL_ARROW, SCROLL_ARROW, 0.0f, 0.0f, 1.0f, 1.0f);
}

// The vertical bar with its axes swapped: the visible count goes into the column argument, and the
// bar lies below the cells, centred 10 units under them.
void UPellGeneralWindow::DrawHorizontalScrollBar(FCanvas* Canvas, int32 ContainerId, int32 ListId,
                                                 int32 Total, int32 Visible, int32 First, float ScrollOffset,
                                                 float OffsetX, float OffsetY)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(ListId));
    if (!Canvas || !List)
        return;
    const int32 Count = std::max(Total, Visible);
    const float CellW = List->GetWidth(), CellH = List->GetHeight();
    const FVector2D P0 = List->GetCellPositionIn(ContainerId, ListId, 0, 0);
    const FVector2D P1 = List->GetCellPositionIn(ContainerId, ListId, Visible, 0);
    const float X0 = X + OffsetX + P0.X, Y0 = Y + OffsetY + P0.Y;
    const float Track = std::trunc(P1.X - P0.X);

    _DrawScrollPiece(Canvas, SCROLL_HTrack, Color, X0, Y0 + CellH + 9.0f, Track, 2.0f, 0.0f, 0.0f, 1.0f,
                     1.0f);
    if (Count <= Visible || CellW == 0.0f)
        return;
    const float K = 1.0f / (float(Count) * CellW);
    // Eight columns of 50 with a track of 200 give K = 1/400 and a thumb of 100; a ScrollOffset of
    // -100 moves it 50 to the right.
    const float Thumb = Track * Track * K;
    const float Left = X0 - ScrollOffset * K * Track;
    const float ThumbY = Y0 + CellH + 8.0f;
    _DrawScrollPiece(Canvas, SCROLL_HThumb, Color, Left, ThumbY, SCROLL_CAP, 4.0f, 0.0f, 0.0f, 0.375f, 1.0f);
    _DrawScrollPiece(Canvas, SCROLL_HThumb, Color, Left + SCROLL_CAP, ThumbY, Thumb - 2.0f * SCROLL_CAP, 4.0f,
                     0.375f, 0.0f, 0.25f, 1.0f);
    _DrawScrollPiece(Canvas, SCROLL_HThumb, Color, Left + Thumb - SCROLL_CAP, ThumbY, SCROLL_CAP, 4.0f,
                     0.625f, 0.0f, 0.375f, 1.0f);

    const float ArrowY = Y0 + CellH + 2.0f;
    _DrawScrollPiece(Canvas, First >= 1 ? SCROLL_Left : SCROLL_HEnd, Color, X0 - 18.0f, ArrowY, SCROLL_ARROW,
                     SCROLL_ARROW, 0.0f, 0.0f, 1.0f, 1.0f);
    _DrawScrollPiece(Canvas, First < Count - Visible ? SCROLL_Right : SCROLL_HEnd, Color, X0 + Track + 2.0f,
                     ArrowY, SCROLL_ARROW, SCROLL_ARROW, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Reports objects held by pointer so that they stay alive with the window. Null entries are
// skipped, among them the misses cached by FindChildWidget. Texts and models are held by handle
// and are given back in FinishDestroy instead.
void UPellGeneralWindow::AddOwnedReferences(TArray<UObject*>& Out) const
{
    for (const FOwnedEffect& Effect : OwnedEffects)
        if (Effect.Component)
            Out.push_back(Effect.Component);
    for (UObject* Obj : WidgetList)
        if (Obj)
            Out.push_back(Obj);
    for (UObject* Obj : SecondList)
        if (Obj)
            Out.push_back(Obj);
    for (const FChildWidget& Child : ChildWidgets)
        if (Child.Widget)
            Out.push_back(Child.Widget);
}

void UPellGeneralWindow::FinishDestroy()
{
    ObjectList.clear();

    // A text handle counts as held from 1 up, while a model handle further down counts from 0.
    for (FOwnedText& Text : OwnedTexts)
        if (Text.Handle > 0)
            PellMessageManager::Get().ReleaseText(Text.Handle);
    OwnedTexts.clear();

    // The effects hang on the UI effect actor: detached there and handed back
    // to the effect system. No actor is spawned for this (a component can
    // hang only on one that exists); one being destroyed itself is forgotten.
    if (!OwnedEffects.empty())
    {
        AActor* EffectActor = GWorld ? GWorld->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY) : nullptr;
        for (FOwnedEffect& Effect : OwnedEffects)
        {
            UParticleSystemComponent* Component = Effect.Component;
            // The entry lets go first, so it never points at a component that has been given back.
            Effect.Component = nullptr;
            if (!Component || Component->HasAnyFlags(RF_BeginDestroyed))
                continue;
            if (EffectActor)
                EffectActor->DetachComponent(Component);
            Component->ReleaseVFX();
        }
        OwnedEffects.clear();
    }

    std::fill(WidgetList.begin(), WidgetList.end(), nullptr);
    WidgetList.clear();
    SecondList.clear();

    for (FOwnedModel& Model : OwnedModels)
        if (Model.Handle >= 0)
        {
            // Only the lowest bit of Kind chooses the call: kinds 1 and 3 go to MenuModel_Remove2,
            // kinds 0 and 2 to MenuModel_Remove.
            if (Model.Kind & 1u)
                MenuModel_Remove2(Model.Handle);
            else
                MenuModel_Remove(Model.Handle);
            Model.Handle = -1;
        }
    OwnedModels.clear();
    // Empties the cache only; the widgets it pointed at are not destroyed here.
    ChildWidgets.clear();

    // The base class comes last, after everything this class holds has been given back.
    UPellWindow::FinishDestroy();
}
