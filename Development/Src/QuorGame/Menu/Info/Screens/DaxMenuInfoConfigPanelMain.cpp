// The configuration list: the row table over the scene's widgets, the list
// offsets (scroll and the shift of hidden rows), the fade band, the row
// drawers, the scroll bar, the cursor and the scroll target.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigPanelMain.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

// Draws the options list from a fixed row table and keeps the selected row's group in view. Init
// or AttachScene turns the table's widgets into text and effect entries as soon as a scene is
// known, and the row code then addresses them by index. A draw copies the controller's values,
// walks the rows from top to bottom while adding up the shift of hidden ones, then places the
// cursor and sets ScrollTarget. Tick moves Scroll towards that target, so a cursor move shows as
// scrolling only from the next tick on.
IMPLEMENT_CLASS(UDaxMenuInfoConfigPanelMain)

const int32 GDaxConfigPanelTextWidgets[DAXCONFIGPANEL_TEXT_COUNT] = {
    544, 542, 628, 530, 529, 526, 629, 522, 520, 517, 630, 513, 511, 22,  699, 695, 693, 691, 430,
    631, 418, 417, 445, 632, 433, 432, 460, 633, 448, 447, 475, 634, 463, 462, 234, 205, 635, 201,
    199, 258, 636, 254, 252, 232, 637, 220, 219, 279, 638, 275, 273, 287, 639, 283, 281, 295, 640,
    291, 289, 311, 641, 299, 298, 320, 642, 316, 314, 1,   663, 659, 657, 655, 687, 683, 681, 679,
    552, 643, 548, 546, 499, 644, 495, 493, 508, 645, 504, 502, 675, 671, 669, 667, 588, 586, 627,
};

const int32 GDaxConfigPanelEffectWidgets[DAXCONFIGPANEL_EFFECT_COUNT] = {
    538, 537, 426, 425, 441, 440, 456, 455, 471, 470, 228, 227, 307, 306,
};

namespace
{
// Flag bit 0 of a text or effect entry: it stands for its widget.
constexpr int32 EntryUsesWidget = 0x1;
// The define_menu row of the list panels' scroll-speed factor.
constexpr int32 DefineMenuScrollSpeed = 9;
// Used only when the scene lacks the view widget: the scroll target then works with 496 and the
// scroll bar with 400.
constexpr float DefaultViewHeight = 496.0f;
constexpr float DefaultBarHeight = 400.0f;
// The slider frame's tint on the selected row.
const FLinearColor SelectedTint(3.0f, 1.5f, 0.25f, 1.0f);

// A piece of a row: a text entry (bText) or an image widget; N < 0: none.
struct FPiece
{
    bool bText = false;
    // A default piece is an image with number -1, which DrawListImage skips, so unfilled slots of
    // a row draw nothing. For a text, N is an index into GDaxConfigPanelTextWidgets; for an image
    // it is the widget number itself.
    int32 N = -1;
};
// T(2) means text entry 2, which belongs to widget 628, while I(541) means widget 541. Mixing the
// two up still compiles, but draws the wrong element or nothing.
constexpr FPiece T(int32 N)
{
    return {true, N};
}
constexpr FPiece I(int32 N)
{
    return {false, N};
}

// Picks the control drawn between a row's First piece and its other pieces. A Button has no
// control code, so its row consists of pieces alone.
enum class ERowKind : uint8
{
    Slider,
    Switch,
    Button,
};

struct FConfigRow
{
    // The position of an entry in Rows is its row number. CursorRow, the slider values, the switch
    // bits and GroupEnds all go by that number, so moving a row means changing them as well.
    ERowKind Kind;
    // For a switch, text 0 goes with image 0 as the on side and text 1 with image 1 as the off
    // side. Buttons hold -1.
    int32 Texts[2];  // slider captions, or the switch's on and off texts
    // A slider uses all five, and the one at index 2 decides whether its arrows may light. A
    // switch fills the first two; its other three are zero and are not drawn.
    int32 Images[5]; // slider frame, or the switch's on and off images
    // Right and Left index the effect entries, Knob is a widget number. Row 0 has Right 1 and Left
    // 0, so its arrows come from widgets 537 and 538. Rows without a slider hold -1.
    int32 Right, Left, Knob;
    FPiece First; // drawn before the control
    FPiece Selected[2];
    FPiece Always[3];
    // Target is the widget the cursor is put beside. Group is the widget whose height the scroll
    // brings into view, so rows of one group scroll alike; -1 leaves the scroll alone.
    int32 Target, Group;
};

// clang-format off
constexpr FConfigRow Rows[DAXCONFIG_ROWS] = {
    {ERowKind::Slider, {4, 3}, {532, 533, 534, 535, 536}, 1, 0, 539, {}, {T(2), I(541)}, {T(1), I(527)}, 541, 509},
    {ERowKind::Switch, {8, 7}, {521, 523}, -1, -1, -1, {}, {T(6), I(525)}, {T(5), I(518)}, 525, 509},
    {ERowKind::Switch, {12, 11}, {512, 514}, -1, -1, -1, {}, {T(10), I(516)}, {T(9)}, 516, 509},
    {ERowKind::Slider, {21, 20}, {420, 421, 422, 423, 424}, 3, 2, 427, {}, {T(19), I(429)}, {T(18), I(98)}, 429, 12},
    {ERowKind::Slider, {25, 24}, {435, 436, 437, 438, 439}, 5, 4, 442, {}, {T(23), I(444)}, {T(22), I(99)}, 444, 12},
    {ERowKind::Slider, {29, 28}, {450, 451, 452, 453, 454}, 7, 6, 457, {}, {T(27), I(459)}, {T(26), I(100)}, 459, 12},
    {ERowKind::Slider, {33, 32}, {465, 466, 467, 468, 469}, 9, 8, 472, {}, {T(31), I(474)}, {T(30)}, 474, 12},
    {ERowKind::Switch, {38, 37}, {200, 202}, -1, -1, -1, {}, {T(36), I(204)}, {T(35), I(217)}, 204, 197},
    {ERowKind::Switch, {42, 41}, {253, 255}, -1, -1, -1, {}, {T(40), I(257)}, {T(39), I(206)}, 257, 197},
    {ERowKind::Slider, {46, 45}, {222, 223, 224, 225, 226}, 11, 10, 229, {}, {T(44), I(231)}, {T(43), I(269)}, 231, 197},
    {ERowKind::Switch, {66, 65}, {315, 317}, -1, -1, -1, {}, {T(64), I(319)}, {T(63)}, 319, 197},
    {ERowKind::Switch, {71, 70}, {656, 658}, -1, -1, -1, {}, {T(69), I(662)}, {T(68), I(688)}, 662, 11},
    {ERowKind::Switch, {75, 74}, {680, 682}, -1, -1, -1, {}, {T(73), I(686)}, {T(72)}, 686, 11},
    {ERowKind::Switch, {79, 78}, {547, 549}, -1, -1, -1, I(58), {T(77), I(551)}, {T(76)}, 551, 11},
    {ERowKind::Switch, {83, 82}, {494, 496}, -1, -1, -1, I(491), {T(81), I(498)}, {T(80)}, 498, 11},
    {ERowKind::Switch, {87, 86}, {503, 505}, -1, -1, -1, I(500), {T(85), I(507)}, {T(84)}, 507, 11},
    {ERowKind::Switch, {91, 90}, {668, 670}, -1, -1, -1, I(676), {T(89), I(674)}, {T(88)}, 674, 11},
    {ERowKind::Button, {-1, -1}, {}, -1, -1, -1, {}, {I(585)}, {T(93), I(651), T(94)}, 585, 560},
    {ERowKind::Button, {-1, -1}, {}, -1, -1, -1, {}, {}, {I(139)}, 68, -1},
};
// clang-format on

// The spacer widget of rows 13..16.
constexpr int32 SpacerWidgets[4] = {648, 649, 650, 665};

// Group-end pieces after rows 2, 6, 10 and 16.
struct FGroupEnd
{
    // The pieces are drawn even when this row is hidden, so the last group keeps its end while row
    // 16 is unavailable.
    int32 AfterRow;
    FPiece Pieces[4];
};
constexpr FGroupEnd GroupEnds[4] = {
    {2, {I(555), I(554), T(13), I(97)}},
    {6, {I(556), I(557), T(34), I(233)}},
    {10, {I(558), I(559), T(67), I(664)}},
    {16, {I(590), I(589), T(92), I(587)}},
};

constexpr int32 OkImage = 68;
constexpr int32 OkSelectedImage = 652;
constexpr int32 FixedImages[4] = {34, 33, 32, 37};

UDaxMenuInfoConfigCtrl* FindConfigCtrl()
{
    // Looked up on each call, so no pointer to the controller is held here. Callers must handle
    // null, which also covers a controller of another class.
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info ? Cast<UDaxMenuInfoConfigCtrl>(Info->GetConfigCtrl()) : nullptr;
}

float MenuScrollSpeed()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // A missing manager counts as factor 0, which the fallback below turns into 1. A negative
    // factor ends there too, so the list cannot run away from its target.
    const float Factor =
        Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(DefineMenuScrollSpeed) : 0.0f;
    // Without the table the list still moves (at the plain speed).
    return Factor > 0.0f ? Factor : 1.0f;
}
} // namespace

void UDaxMenuInfoConfigPanelMain::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the objects the panel holds by plain pointer, so that garbage collection does not
    // free them while they are in use. Entries whose widget or effect was missing hold null and
    // are left out.
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    if (Scene)
        Out.push_back(Scene);
    for (const FEffectEntry& Entry : EffectEntries)
        if (Entry.Component)
            Out.push_back(Entry.Component);
}

void UDaxMenuInfoConfigPanelMain::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UDaxMenuInfoConfigCtrl* Ctrl = FindConfigCtrl())
        Scene = Ctrl->GetScene();
    if (Scene)
    {
        // UIScene has to be set before MakeEntries, which looks the widgets up by number. Without
        // a scene from the controller nothing is built here, and AttachScene does it later.
        UIScene = Scene;
        MakeEntries();
    }
}

void UDaxMenuInfoConfigPanelMain::AttachScene(UUIScene* InScene)
{
    UPellMenuScreenPanel::AttachScene(InScene);
    // A scene already taken from the controller in Init is kept.
    if (!Scene)
        Scene = InScene;
    // The flag prevents a second build when Init has already made the entries. The base call comes
    // first because UIScene is tested here.
    if (!bEntriesMade && UIScene)
        MakeEntries();
}

void UDaxMenuInfoConfigPanelMain::MakeEntries()
{
    bEntriesMade = true;
    // Texts: one per table entry, made from the widget's label of its kind.
    TextEntries.assign(DAXCONFIGPANEL_TEXT_COUNT, FTextEntry());
    for (int32 K = 0; K < DAXCONFIGPANEL_TEXT_COUNT; ++K)
    {
        const int32 Owned = AddWidgetText(GDaxConfigPanelTextWidgets[K]);
        // A skipped entry keeps its slot with Flags 0, so DrawListText ignores it and the indexes
        // in Rows still fit the other texts.
        if (Owned < 0)
            continue;
        float Alpha = 1.0f;
        if (const auto* Label = Cast<UPellUIText>(FindChildWidget(GDaxConfigPanelTextWidgets[K])))
            Alpha = Label->GetColor().A;
        TextEntries[size_t(K)] = {Owned, EntryUsesWidget, Alpha};
    }

    // Effects: each a component of the widget's template on the UI effect actor.
    ReleaseEffects();
    // The old components have to be released before this, since the assignment drops the pointers
    // to them.
    EffectEntries.assign(DAXCONFIGPANEL_EFFECT_COUNT, FEffectEntry());
    for (int32 K = 0; K < DAXCONFIGPANEL_EFFECT_COUNT; ++K)
    {
        const auto* Widget = Cast<UPellUIVFX>(FindChildWidget(GDaxConfigPanelEffectWidgets[K]));
        if (!Widget)
            continue;
        UParticleSystemComponent* Component = PellHelp_CreatePageEffect(Widget->m_Template);
        if (!Component)
            continue;
        // Lit only by a selected slider's draw.
        Component->bAutoActivate = false;
        Component->SetActive(false);
        EffectEntries[size_t(K)] = {Component, EntryUsesWidget, 1.0f};
    }

    // The band: the top fade zone's edges, the bottom zone's edges plus 8.
    if (const UUIObject* Top = FindChildWidget(DAXCONFIGPANEL_W_FADE_TOP))
    {
        // Example: a top zone at 100 of height 40 gives 100 and 140, a bottom zone at 560 of
        // height 40 gives 568 and 608. Rows are then at full strength between 140 and 568. A
        // missing zone widget leaves its two default edges in place.
        const float Y = PellWindow_ScenePosition(Top).Y;
        Band[0] = Y;
        Band[1] = Y + Top->Size.Y;
    }
    if (const UUIObject* Bottom = FindChildWidget(DAXCONFIGPANEL_W_FADE_BOTTOM))
    {
        const float Y = PellWindow_ScenePosition(Bottom).Y;
        Band[2] = Y + 8.0f;
        Band[3] = Y + Bottom->Size.Y + 8.0f;
    }
}

void UDaxMenuInfoConfigPanelMain::ReleaseEffects()
{
    for (FEffectEntry& Entry : EffectEntries)
        PellHelp_ReleasePageEffect(Entry.Component);
    // With the list empty, GetEffect returns null for every index and a second release does
    // nothing.
    EffectEntries.clear();
}

void UDaxMenuInfoConfigPanelMain::OnRemove()
{
    ReleaseEffects();
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuInfoConfigPanelMain::Close()
{
    // Only the state changes here. Scene stays referenced until Tick sees the closed state.
    SetState(PELLWINDOW_CLOSING);
}

void UDaxMenuInfoConfigPanelMain::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // The kit closed the scene through the scene client.
        Scene = nullptr;
        return;
    }
    if (SnapCounter > 0)
    {
        // ScrollTarget is set while drawing, so a count above one also carries over a target that
        // changes between two ticks, without a visible slide.
        Scroll = ScrollTarget;
        --SnapCounter;
        return;
    }
    if (Scroll == ScrollTarget)
        return;
    const float Remaining = ScrollTarget - Scroll;
    // The speed follows the distance left but never drops below that of 400 units, so the end is
    // reached and not just approached. At 1/60 s and factor 1, 1000 units left give a step of 33.3
    // and 100 units left give 13.3.
    const float Step = std::max(std::fabs(Remaining), 400.0f) * DeltaSeconds * 2.0f * MenuScrollSpeed();
    // A step as long as the rest lands exactly on the target, so the list cannot overshoot and
    // swing, and the equality test above then ends the movement.
    if (Step >= std::fabs(Remaining))
        Scroll = ScrollTarget;
    else
        Scroll += Remaining > 0.0f ? Step : -Step;
}

UParticleSystemComponent* UDaxMenuInfoConfigPanelMain::GetEffect(int32 Index) const
{
    // Null comes back both for an index out of range, such as the -1 of a switch row, and for an
    // entry whose effect could not be made.
    return Index >= 0 && size_t(Index) < EffectEntries.size() ? EffectEntries[size_t(Index)].Component
                                                              : nullptr;
}

float UDaxMenuInfoConfigPanelMain::HiddenRowsHeight()
{
    // DrawWidgets adds up the same spacers as a negative shift, so its final HiddenShift is minus
    // this height. A hidden row without its spacer widget counts as 0 in both.
    float Height = 0.0f;
    for (int32 Row = 13; Row <= 16; ++Row)
        if (!UDaxMenuInfoConfigCtrl::IsRowAvailable(Row))
            if (const UUIObject* Spacer = FindChildWidget(SpacerWidgets[Row - 13]))
                Height += Spacer->Size.Y;
    return Height;
}

void UDaxMenuInfoConfigPanelMain::CopyRecord()
{
    const UDaxMenuInfoConfigCtrl* Ctrl = FindConfigCtrl();
    // Without a controller the values copied last stay on show.
    if (!Ctrl)
        return;
    const FDaxConfigValues& R = Ctrl->Working;
    Brightness = R.Brightness;
    Volumes[0] = R.MainVolume;
    Volumes[1] = R.MusicVolume;
    Volumes[2] = R.EffectVolume;
    Volumes[3] = R.VoiceVolume;
    Sensitivity = R.Sensitivity;
    // Packs the flag words into the bits that SwitchBit in DrawWidgets names: view 0 and 1, camera
    // 2 and 3, follow 7, system 8 to 13, while 4 to 6 stay 0. SystemFlags 0x21 becomes 0x2100,
    // which turns on rows 11 and 16. A changed shift here needs the same change in that table.
    SwitchBits = (R.ViewFlags & 0x3u) | ((R.CameraFlags & 0x3u) << 2) | ((R.FollowFlags & 0x1u) << 7) |
                 ((R.SystemFlags & 0x3Fu) << 8);
}

void UDaxMenuInfoConfigPanelMain::DrawListText(FCanvas* Canvas, int32 Text, const FPellMenuRowPlace& Row)
{
    if (Text < 0 || size_t(Text) >= TextEntries.size())
        return;
    const FTextEntry& Entry = TextEntries[size_t(Text)];
    if (Entry.Flags & EntryUsesWidget)
        DrawRowTextEntry(Canvas, Entry.Owned, 0, Row);
}

void UDaxMenuInfoConfigPanelMain::DrawListImage(FCanvas* Canvas, int32 Id, const FPellMenuRowPlace& Row)
{
    if (Id >= 0)
        DrawRowWidget(Canvas, Id, 0, Row, nullptr);
}

void UDaxMenuInfoConfigPanelMain::DrawSliderRow(FCanvas* Canvas, int32 TextA, int32 TextB,
                                                const int32 Frame[5], int32 RightEffect, int32 LeftEffect,
                                                int32 Knob, float Value, bool bSelected, int32& Counter,
                                                const FPellMenuRowPlace& Row)
{
    DrawListText(Canvas, TextA, Row);
    DrawListText(Canvas, TextB, Row);
    const FLinearColor Tint = bSelected ? SelectedTint : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int32 K = 0; K < 5; ++K)
        DrawRowWidget(Canvas, Frame[K], 0, Row, nullptr, Tint);

    UParticleSystemComponent* Right = GetEffect(RightEffect);
    UParticleSystemComponent* Left = GetEffect(LeftEffect);
    for (UParticleSystemComponent* Effect : {Right, Left})
        if (Effect)
        {
            // Both arrows go dark on each draw and are lit again below only if they qualify, so a
            // row that loses the selection or reaches an end value leaves none burning.
            Effect->SetActive(false);
            PellHelp_SetEffectShown(Effect, false);
        }
    if (bSelected)
    {
        bool bInside = false;
        if (const UUIObject* Middle = FindChildWidget(Frame[2]))
        {
            const float MiddleY = GetWidgetPlace(Middle, 0).Y + Row.OffsetY;
            // The arrows are given no fade band, so they show only while the frame's middle image
            // lies wholly in the full-strength part. With edges 140 and 568, an image at 530 of
            // height 50 ends at 580 and keeps them off.
            bInside = MiddleY >= Band[1] && MiddleY + Middle->Size.Y <= Band[2];
        }
        // An arrow shows only if the value can still move its way: at 1 just the left one, at 0
        // just the right one, at 0.5 both.
        const struct
        {
            UParticleSystemComponent* Effect;
            int32 Index;
            bool bOn;
        } Arrows[] = {{Right, RightEffect, Value < 1.0f}, {Left, LeftEffect, Value > 0.0f}};
        for (const auto& Arrow : Arrows)
        {
            if (!Arrow.Effect || !bInside || !Arrow.bOn)
                continue;
            const UUIObject* Widget = FindChildWidget(GDaxConfigPanelEffectWidgets[Arrow.Index]);
            PellHelp_PlaceEffectAtWidget(Arrow.Effect, Widget, X + Row.OffsetX, Y + Row.OffsetY, Color);
            PellHelp_SetEffectShown(Arrow.Effect, true);
            Arrow.Effect->SetActive(true);
        }
    }

    FPellMenuRowPlace KnobPlace = Row;
    // Value 0 puts the knob 240 units left of its authored place, 0.5 leaves it there and 1 puts
    // it 240 right. KnobPlace is a copy, so the shift does not reach the pieces drawn after it.
    KnobPlace.OffsetX += Value * DAXCONFIGPANEL_KNOB_RUN - DAXCONFIGPANEL_KNOB_RUN * 0.5f;
    DrawRowWidget(Canvas, Knob, 0, KnobPlace, &Counter);
}

void UDaxMenuInfoConfigPanelMain::DrawSwitchRow(FCanvas* Canvas, int32 OnText, int32 OnImage, int32 OffText,
                                                int32 OffImage, bool bOn, int32& Counter,
                                                const FPellMenuRowPlace& Row)
{
    // Each image shows a half of its texture: the left half lit, the right dim.
    auto DrawHalf = [&](int32 Id, bool bLit)
    {
        // The slot is taken before the image can be skipped, so a missing widget does not renumber
        // the material copies of the rows after it.
        const int32 Slot = Counter++;
        FPellMenuWidgetDraw Draw;
        if (!PrepareRowWidget(Id, 0, Row, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
            return;
        // UL and VL are sizes, not end points: U 0 shows 0 to 0.5 and U 0.5 shows 0.5 to 1. The
        // off image gets the opposite flag, so just one of the two is lit.
        Draw.U = bLit ? 0.0f : 0.5f;
        Draw.V = 0.0f;
        Draw.UL = 0.5f;
        Draw.VL = 1.0f;
        if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
            Draw.Surface = GetMaterialCopy(Slot, Material);
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
    };
    DrawListText(Canvas, OnText, Row);
    DrawHalf(OnImage, bOn);
    DrawListText(Canvas, OffText, Row);
    DrawHalf(OffImage, !bOn);
}

void UDaxMenuInfoConfigPanelMain::DrawWidgets(FCanvas* Canvas)
{
    // Has to run first, because the rows below read these copies and not the controller's record.
    CopyRecord();
    const UDaxMenuInfoConfigCtrl* Ctrl = FindConfigCtrl();
    const int32 CursorRow = Ctrl ? Ctrl->CursorRow : -1;

    for (int32 Id : FixedImages)
        DrawWidget(Canvas, Id, 0);

    FPellMenuRowPlace Place;
    // A negative Scroll lifts the rows. The list's pieces share this offset until a hidden row
    // changes it.
    Place.OffsetY = Scroll;
    Place.FadeBand = Band;
    auto DrawPiece = [&](const FPiece& Piece)
    {
        if (Piece.bText)
            DrawListText(Canvas, Piece.N, Place);
        else
            DrawListImage(Canvas, Piece.N, Place);
    };

    DrawListText(Canvas, 0, Place);
    DrawListImage(Canvas, 543, Place);

    // This table and the next are indexed by row. Entries past the listed values are 0 and are not
    // read, since slider rows use the first table and switch rows the second.
    const float Sliders[DAXCONFIG_ROWS] = {Brightness, 0,          0, Volumes[0], Volumes[1],
                                           Volumes[2], Volumes[3], 0, 0,          Sensitivity};
    const int32 SwitchBit[DAXCONFIG_ROWS] = {-1, 0, 1, -1, -1, -1, -1, 2, 3, -1, 7, 8, 9, 10, 11, 12, 13};
    int32 Counter = 0;
    float HiddenShift = 0.0f;
    // Cleared on each draw: if the cursor's row is hidden nothing sets them again, and both the
    // cursor and the scroll target are left alone.
    SelectedTarget = -1;
    SelectedGroup = -1;
    FPellMenuRowPlace SelectedPlace = Place;
    for (int32 RowIndex = 0; RowIndex < DAXCONFIG_ROWS; ++RowIndex)
    {
        const FConfigRow& Row = Rows[RowIndex];
        const bool bSelected = RowIndex == CursorRow;
        if (RowIndex >= 13 && RowIndex <= 16 && !UDaxMenuInfoConfigCtrl::IsRowAvailable(RowIndex))
        {
            // A hidden row pulls up what follows it in the list: with Scroll -100 and a spacer of
            // 40, the next rows draw at offset -140. Rows already drawn keep their place.
            if (const UUIObject* Spacer = FindChildWidget(SpacerWidgets[RowIndex - 13]))
                HiddenShift -= Spacer->Size.Y;
            Place.OffsetY = Scroll + HiddenShift;
        }
        else if (RowIndex == DAXCONFIG_ROW_OK)
        {
            // The OK button stays in view: the window offset alone.
            FPellMenuRowPlace Fixed;
            if (bSelected)
            {
                SelectedTarget = Row.Target;
                SelectedGroup = Row.Group;
                SelectedPlace = Fixed;
            }
            DrawListImage(Canvas, 139, Fixed);
            DrawListImage(Canvas, bSelected ? OkSelectedImage : OkImage, Fixed);
        }
        else
        {
            if (bSelected)
            {
                SelectedTarget = Row.Target;
                SelectedGroup = Row.Group;
                // Copied now because a hidden row further down changes Place, and the cursor must
                // match the offset this row was drawn with.
                SelectedPlace = Place;
            }
            DrawPiece(Row.First);
            // The value is clamped, so a record outside 0 to 1 cannot push the knob off its run or
            // light an arrow at the wrong end.
            if (Row.Kind == ERowKind::Slider)
                DrawSliderRow(Canvas, Row.Texts[0], Row.Texts[1], Row.Images, Row.Right, Row.Left, Row.Knob,
                              std::clamp(Sliders[RowIndex], 0.0f, 1.0f), bSelected, Counter, Place);
            else if (Row.Kind == ERowKind::Switch)
                DrawSwitchRow(Canvas, Row.Texts[0], Row.Images[0], Row.Texts[1], Row.Images[1],
                              (SwitchBits >> SwitchBit[RowIndex]) & 1u, Counter, Place);
            if (bSelected)
                for (const FPiece& Piece : Row.Selected)
                    DrawPiece(Piece);
            for (const FPiece& Piece : Row.Always)
                DrawPiece(Piece);
        }
        for (const FGroupEnd& End : GroupEnds)
            if (End.AfterRow == RowIndex)
                for (const FPiece& Piece : End.Pieces)
                    DrawPiece(Piece);
    }

    // HiddenShift is complete only after the loop, so the bar and the scroll target have to come
    // here.
    DrawScrollBar(Canvas, HiddenShift);
    // Without a controller CursorRow is -1, and the scroll target of the last draw stays.
    if (CursorRow >= 0 && CursorRow < DAXCONFIG_ROWS)
    {
        PlaceCursor(CursorRow, SelectedPlace);
        UpdateScrollTarget(CursorRow, HiddenShift);
    }
}

void UDaxMenuInfoConfigPanelMain::PlaceCursor(int32 Row, const FPellMenuRowPlace& Place)
{
    if (GetState() != PELLWINDOW_OPEN || SelectedTarget < 0)
        return;
    const UUIObject* Target = FindChildWidget(SelectedTarget);
    if (!Target)
        return;
    const FVector2D At = GetWidgetPlace(Target, 0);
    const float Left = At.X + Place.OffsetX;
    const float Middle = At.Y + Place.OffsetY + Target->Size.Y * 0.5f;
    // The row's centre must lie in the full-strength part of the band, so the cursor is not put on
    // a row that is still scrolling in. The OK row does not scroll and skips the test.
    if (Row != DAXCONFIG_ROW_OK && (Middle < Band[1] || Middle > Band[2]))
        return;
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(Left - 10.0f, Middle);
}

void UDaxMenuInfoConfigPanelMain::UpdateScrollTarget(int32 Row, float HiddenShift)
{
    if (SelectedGroup < 0)
        return;
    const UUIObject* Group = FindChildWidget(SelectedGroup);
    if (!Group)
        return;
    const UUIObject* ListTop = FindChildWidget(DAXCONFIGPANEL_W_LIST_TOP);
    const float Origin = ListTop ? PellWindow_ScenePosition(ListTop).Y : 0.0f;
    // Measured from the list's top and without Scroll. Rows 0 to 2 have the list top widget itself
    // as their group, so their Top is 0 and they bring the list back to its start.
    float Top = PellWindow_ScenePosition(Group).Y - Origin;
    float Bottom = Top + Group->Size.Y;
    if (Row >= 11 && Row <= 16)
        Bottom -= HiddenRowsHeight();
    else if (Row == DAXCONFIG_ROW_DEFAULT)
    {
        // This row lies below the hidden ones and moves up as a whole, so both edges take the
        // shift, which is 0 or negative.
        Top += HiddenShift;
        Bottom += HiddenShift;
    }
    const UUIObject* View = FindChildWidget(DAXCONFIGPANEL_W_VIEW);
    const float ViewHeight = View ? View->Size.Y : DefaultViewHeight;
    // Moves the target just far enough, and not at all when the group is already in view. With a
    // view of 496 and target 0, a group from 600 to 800 gives 496 - 800 = -304. Going back to a
    // group at 0 finds -304 + 0 below 0 and sets 0.
    if (ScrollTarget + Top < 0.0f)
        ScrollTarget = -Top;
    else if (ViewHeight < ScrollTarget + Bottom)
        ScrollTarget = ViewHeight - Bottom;
}

void UDaxMenuInfoConfigPanelMain::DrawScrollBar(FCanvas* Canvas, float HiddenShift)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus || !Canvas)
        return;
    const UUIObject* ListTop = FindChildWidget(DAXCONFIGPANEL_W_LIST_TOP);
    const UUIObject* ListBottom = FindChildWidget(DAXCONFIGPANEL_W_LIST_BOTTOM);
    const UUIObject* View = FindChildWidget(DAXCONFIGPANEL_W_VIEW);
    const float TopY = ListTop ? PellWindow_ScenePosition(ListTop).Y : 0.0f;
    const float BottomY = ListBottom ? PellWindow_ScenePosition(ListBottom).Y + ListBottom->Size.Y : 400.0f;
    const float V = View ? View->Size.Y : DefaultBarHeight;
    // Never less than V, so a list shorter than the view gives a thumb that fills the track and
    // not one longer than it.
    const float Content = std::max(std::fabs(BottomY - TopY + HiddenShift), V);
    // Content is a divisor below, and it can be 0 when the view has no height.
    if (Content <= 0.0f)
        return;
    const FVector2D ViewAt = View ? PellWindow_ScenePosition(View) : FVector2D(0.0f, 0.0f);
    // The bar stands at the right edge of the view and follows the window's offset, not Scroll.
    const float X0 = ViewAt.X + (View ? View->Size.X : 0.0f) + X;
    const float Y0 = ViewAt.Y + Y;

    auto Piece = [&](int32 Material, float PX, float PY, float W, float H, float V0, float V1)
    {
        FPellMenuWidgetDraw Draw;
        Draw.Surface = Menus->GetScrollBarMaterial(Material);
        Draw.X = PX;
        Draw.Y = PY;
        Draw.Width = W;
        Draw.Height = H;
        Draw.V = V0;
        Draw.VL = PellMenuScreen_SafeUVSize(V0, V1 - V0);
        Draw.Colour = Color;
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
    };
    Piece(0, X0 + 9.0f, Y0, 2.0f, V, 0.0f, 1.0f);
    // The list scrolls with negative values, hence the absolute value. With V 496, content 992 and
    // Scroll -248 the thumb starts 124 below the top and is 248 long; at Scroll -496 it ends
    // exactly at the bottom of the track.
    const float Thumb = std::fabs(Scroll / Content) * V + Y0;
    const float Length = V * V / Content;
    // The thumb is made of two caps of 3 units and a middle part that takes the remaining length,
    // so only the middle stretches.
    Piece(1, X0 + 8.0f, Thumb, 4.0f, 3.0f, 0.0f, 0.375f);
    Piece(1, X0 + 8.0f, Thumb + 3.0f, 4.0f, Length - 6.0f, 0.375f, 0.625f);
    Piece(1, X0 + 8.0f, Thumb + Length - 3.0f, 4.0f, 3.0f, 0.625f, 1.0f);
    // Each arrow changes to material 4 when the thumb is within 1 unit of its end, which absorbs
    // rounding. If the whole list fits and Scroll is 0, both ends match and both arrows use it.
    Piece(std::fabs(Thumb - Y0) <= 1.0f ? 4 : 2, X0 + 2.0f, Y0 - 18.0f, 16.0f, 16.0f, 0.0f, 1.0f);
    Piece(std::fabs(Thumb + Length - (Y0 + V)) <= 1.0f ? 4 : 3, X0 + 2.0f, Y0 + V + 2.0f, 16.0f, 16.0f, 0.0f,
          1.0f);
}
