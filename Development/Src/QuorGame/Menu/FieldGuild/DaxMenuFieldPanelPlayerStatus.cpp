// The player-status panel: three sliding, blinking, stacking status lines.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/UIScene.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_CLASS(UDaxMenuFieldPanelPlayerStatus)

namespace
{
// The anchor of the panel's widgets: its one animation panel "status_Panel".
constexpr int32 AnchorWidget = 11;
// sin's argument per second of the blink timer: one period in 0.6 s.
constexpr float BlinkRate = 10.471975f;

// A slide speed from an animation panel's length in frames of 1/30 s.
float SlideSpeed(const UUIObject* Widget)
{
    // The result is the share of the slide distance covered per second, which Tick multiplies by
    // SlideDistance. A 15-frame panel gives 30 / 15 = 2, a full slide in half a second.
    const auto* Panel = Cast<UPellUIAnimPanel>(Widget);
    // Without an animation panel a slide takes one second. A length of one frame or less gets 1000
    // instead, which also keeps zero out of the division.
    if (!Panel)
        return 1.0f;
    return Panel->m_Duration <= 1.0f ? 1000.0f : 30.0f / Panel->m_Duration;
}

// A text that shows nothing: no codes, or its end at once.
bool IsEmptyText(const FPellCodes& Text)
{
    // Only the first code is read, so a text that opens with any other code counts as filled, even
    // if nothing visible follows.
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Text, Pos);
    return First == PELLCODE_MessageEnd || First == PELLCODE_StreamEnd;
}
} // namespace

int32 UDaxMenuFieldPanelPlayerStatus::SlotIndex(int32 Slot)
{
    // Any number folds onto an existing slot: 4 gives 1, and so does -4. Widening to 64 bits first
    // matters for the lowest int32, whose magnitude does not fit in 32 bits.
    return int32(std::llabs(int64(Slot)) % DAXSTATUS_SLOT_COUNT);
}

void UDaxMenuFieldPanelPlayerStatus::Init()
{
    // A second run would append more text entries and read the scene again, so a repeated call
    // ends here.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    AttachScene(DaxMenuField_MenuScene(DAXSTATUS_SCENE));
    const FPellCodes Unknown = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    // A failed text still takes its place in OwnedTexts, with handle -1. Otherwise later entries
    // would move down and entry i would no longer belong to slot i.
    for (int32 I = 0; I < DAXSTATUS_SLOT_COUNT; ++I)
        if (AddWidgetText(DAXSTATUS_TEXT_WIDGET, &Unknown) < 0)
            OwnedTexts.push_back({-1, 0, DAXSTATUS_TEXT_WIDGET});

    const UUIObject* In = FindChildWidget(DAXSTATUS_SLIDE_IN_WIDGET);
    const UUIObject* Out = FindChildWidget(DAXSTATUS_SLIDE_OUT_WIDGET);
    SlideInSpeed = SlideSpeed(In);
    SlideOutSpeed = SlideSpeed(Out);
    // The distance is the horizontal gap between the two slide widgets, whichever lies further
    // left. With either one missing it is 0: Tick then shows and removes lines without sliding,
    // and DrawWidgets draws them unfaded.
    SlideDistance = In && Out ? std::fabs(In->Position.X - Out->Position.X) : 0.0f;
    const UUIObject* Frame = FindChildWidget(DAXSTATUS_FRAME_WIDGET);
    RowHeight = Frame ? Frame->Size.Y : 0.0f;
    ReadStatusTexts();
}

void UDaxMenuFieldPanelPlayerStatus::ReadStatusTexts()
{
    // Kinds without a usable row keep an empty text, which SetStatusSlot treats as a request to
    // clear the slot.
    StatusTexts.assign(DAXSTATUS_KIND_COUNT, FPellCodes());
    const UPellMenuData* Table = UPellMenuData::Load(DaxMenuField_MessagePackage(), TEXT("fld_pc_status_msg"));
    if (!Table)
        return;
    for (int32 Kind = 0; Kind < DAXSTATUS_KIND_COUNT; ++Kind)
        for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        {
            // Column 1 holds the kind and column 2 the name of its text. An empty cell is skipped
            // before the conversion, so it cannot be taken for kind 0.
            const FString Cell = Table->GetCell(Row, 1);
            if (Cell.IsEmpty() || Cell.ToInt() != Kind)
                continue;
            FPellCodes Codes;
            if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, Table->GetCell(Row, 2), Codes))
                StatusTexts[size_t(Kind)] = Codes;
            // The first row of a kind decides, even if its text was not found; later rows for that
            // kind are not tried.
            break;
        }
}

UPellUIAnimPanel* UDaxMenuFieldPanelPlayerStatus::FindAnimation(int32 Type) const
{
    (void)Type;
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("status_Panel")))) : nullptr;
}

void UDaxMenuFieldPanelPlayerStatus::SetStatusSlot(int32 Slot, int32 Kind, float Value)
{
    // The upper bound is the size of StatusTexts, so before Init has filled it every kind ends in
    // a clear.
    if (Kind < 0 || size_t(Kind) >= StatusTexts.size() || IsEmptyText(StatusTexts[size_t(Kind)]))
    {
        ClearStatusSlot(Slot);
        return;
    }
    FieldStatusSlot& S = Slots[size_t(SlotIndex(Slot))];
    // This also catches a line already sliding out: setting ACTIVE again makes it slide back in
    // from where it stands, and a kind that was waiting is dropped.
    if (S.IsVisible() && S.Kind == Kind)
    {
        S.SlotFlags |= DAXSTATUS_ACTIVE;
        S.Value = Value;
        S.ChangeFlags &= ~DAXSTATUS_CHANGE_WAITS;
        return;
    }
    // Dropping ACTIVE starts the slide out, and Tick takes the new kind once Slide is 0. With kind
    // 2 shown and 5 requested, 2 leaves first; an empty slot takes 5 on the next tick. Repeated
    // calls meanwhile just overwrite the waiting kind and value.
    S.SlotFlags &= ~DAXSTATUS_ACTIVE;
    S.ChangeFlags |= DAXSTATUS_CHANGE_WAITS;
    S.NewKind = Kind;
    S.NewValue = Value;
}

void UDaxMenuFieldPanelPlayerStatus::ClearStatusSlot(int32 Slot)
{
    FieldStatusSlot& S = Slots[size_t(SlotIndex(Slot))];
    // VISIBLE and Slide are left alone, so the line keeps its row and is still drawn until Tick
    // has slid it out.
    S.SlotFlags &= ~DAXSTATUS_ACTIVE;
    S.ChangeFlags &= ~DAXSTATUS_CHANGE_WAITS;
}

void UDaxMenuFieldPanelPlayerStatus::ResetStatusSlots()
{
    // Zeroing Slide skips the slide out. The text entries stay allocated and are replaced when a
    // slot next takes a kind.
    for (FieldStatusSlot& S : Slots)
    {
        S.SlotFlags &= ~(DAXSTATUS_ACTIVE | DAXSTATUS_VISIBLE);
        S.ChangeFlags &= ~DAXSTATUS_CHANGE_WAITS;
        S.Slide = S.OffsetY = S.Value = S.BlinkTimer = 0.0f;
        S.Kind = S.NewKind = -1;
    }
}

bool UDaxMenuFieldPanelPlayerStatus::IsSlotActive(int32 Slot) const
{
    return GetSlot(Slot).IsActive();
}

bool UDaxMenuFieldPanelPlayerStatus::IsSlotVisible(int32 Slot) const
{
    return GetSlot(Slot).IsVisible();
}

float UDaxMenuFieldPanelPlayerStatus::GetRowTarget(int32 Slot) const
{
    // VISIBLE is counted rather than ACTIVE, so a line sliding out holds its row until it is gone.
    // With rows 40 high and slots 0 and 1 visible, slot 2 aims at -80; once slot 0 is gone, at
    // -40.
    int32 Below = 0;
    for (int32 I = 0; I < SlotIndex(Slot); ++I)
        Below += Slots[size_t(I)].IsVisible() ? 1 : 0;
    return -RowHeight * float(Below);
}

float UDaxMenuFieldPanelPlayerStatus::GetBlinkFactor(int32 Slot) const
{
    // A timer of 0 means no blinking and full strength. Otherwise the sine is mapped to 0..1: 0.15
    // s gives 1, 0.45 s gives 0.
    const float Timer = GetSlot(Slot).BlinkTimer;
    return Timer > 0.0f ? (std::sin(Timer * BlinkRate) + 1.0f) * 0.5f : 1.0f;
}

void UDaxMenuFieldPanelPlayerStatus::RemakeSlotText(int32 I)
{
    if (OwnedTexts.size() <= size_t(I))
        OwnedTexts.resize(size_t(I) + 1, FOwnedText{-1, 0, DAXSTATUS_TEXT_WIDGET});
    PellMessageManager& Messages = PellMessageManager::Get();
    if (OwnedTexts[size_t(I)].Handle > 0)
        Messages.ReleaseText(OwnedTexts[size_t(I)].Handle);
    // The released handle is forgotten at once, so a failed AddWidgetText leaves the slot without
    // a text instead of with a stale handle.
    OwnedTexts[size_t(I)].Handle = -1;
    const FPellCodes Unknown = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    const int32 Made = AddWidgetText(DAXSTATUS_TEXT_WIDGET, &Unknown);
    if (Made < 0)
        return;
    // The appended entry moves into the slot's place and its duplicate record is dropped, which
    // keeps the list length and the slot order. The handle itself stays alive.
    OwnedTexts[size_t(I)] = OwnedTexts[size_t(Made)];
    OwnedTexts.pop_back();
    const FieldStatusSlot& S = Slots[size_t(I)];
    const bool bHasText =
        S.Kind >= 0 && size_t(S.Kind) < StatusTexts.size() && !IsEmptyText(StatusTexts[size_t(S.Kind)]);
    Messages.SetTextString(OwnedTexts[size_t(I)].Handle,
                           bHasText ? StatusTexts[size_t(S.Kind)] : PellMenuScreen_BlankText());
}

void UDaxMenuFieldPanelPlayerStatus::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    DaxMenuField_UpdateTexts(*this, DeltaSeconds);
    const float D = SlideDistance;
    for (int32 I = 0; I < DAXSTATUS_SLOT_COUNT; ++I)
    {
        FieldStatusSlot& S = Slots[size_t(I)];
        if (S.IsActive())
        {
            S.SlotFlags |= DAXSTATUS_VISIBLE;
            if (S.Slide < D)
                S.Slide = Min(D, S.Slide + SlideInSpeed * D * DeltaSeconds);
            // Value is not counted down here; it changes when SetStatusSlot brings a new one.
            if (S.Value < DAXSTATUS_BLINK_BELOW)
            {
                // The timer wraps in whole milliseconds: 0.59 s plus 0.033 s gives 623, which
                // becomes 23, or 0.023 s.
                const int32 Ms = int32((S.BlinkTimer + DeltaSeconds) * 1000.0f);
                S.BlinkTimer = float(Ms % 600) / 1000.0f;
            }
            else
                S.BlinkTimer = 0.0f;
        }
        else if (S.Slide > 0.0f)
        {
            // BlinkTimer stands still during the slide out, so the text fades from the strength it
            // had when the line was let go.
            S.Slide -= SlideOutSpeed * D * DeltaSeconds;
            if (S.Slide <= 0.0f)
            {
                S.Slide = 0.0f;
                S.SlotFlags &= ~DAXSTATUS_VISIBLE;
            }
        }
        else
        {
            // The slot is fully out. A waiting kind is taken here and not in the tick that ends
            // the slide, so old and new text never share a slide.
            S.SlotFlags &= ~(DAXSTATUS_ACTIVE | DAXSTATUS_VISIBLE);
            S.Slide = S.OffsetY = 0.0f;
            S.Kind = -1;
            S.Value = 0.0f;
            if (S.ChangeFlags & DAXSTATUS_CHANGE_WAITS)
            {
                S.SlotFlags |= DAXSTATUS_ACTIVE | DAXSTATUS_VISIBLE;
                S.Value = S.NewValue;
                // Kind must be set before RemakeSlotText, which picks the text by it.
                S.Kind = S.NewKind;
                RemakeSlotText(I);
                // The new line starts in its own row instead of gliding up from the bottom. Lower
                // slots were updated earlier in this loop, so their visibility is current.
                S.OffsetY = GetRowTarget(I);
                S.ChangeFlags &= ~DAXSTATUS_CHANGE_WAITS;
            }
        }
        const float Target = GetRowTarget(I);
        const float Step = DAXSTATUS_ROW_GLIDE * DeltaSeconds;
        // Closer than one step, the line snaps to its row; a full step would overshoot and make it
        // swing around the target.
        if (std::fabs(Target - S.OffsetY) < Step)
            S.OffsetY = Target;
        else
            S.OffsetY += Target > S.OffsetY ? Step : -Step;
    }
}

void UDaxMenuFieldPanelPlayerStatus::DrawWidgets(FCanvas* Canvas)
{
    const float D = SlideDistance;
    for (int32 I = 0; I < DAXSTATUS_SLOT_COUNT; ++I)
    {
        const FieldStatusSlot& S = Slots[size_t(I)];
        if (!S.IsVisible())
            continue;
        // A scene without a slide distance shows its lines in place.
        const float Fade = D > 0.0f ? S.Slide / D : 1.0f;
        const float ShiftX = S.Slide - D;
        const float ShiftY = S.OffsetY;
        FPellMenuWidgetDraw Draw;
        if (PrepareWidget(DAXSTATUS_FRAME_WIDGET, AnchorWidget, FLinearColor(1.0f, 1.0f, 1.0f, Fade), Draw))
        {
            Draw.X += ShiftX;
            Draw.Y += ShiftY;
            DrawPreparedWidget(Canvas, Draw, 0);
        }
        // The blink factor goes to the text alone, so the frame stays steady while the text
        // pulses. Both share the slide's fade and shift.
        DrawTextEntry(Canvas, I, AnchorWidget, ShiftX, ShiftY, GetBlinkFactor(I) * Fade);
    }
}
