// The action signal: its texts per action id and its drawing.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UDaxMenuFieldPanelActSignal)

namespace
{
// The anchor of the panel's widgets: its main animation panel "ks_Panel".
constexpr int32 AnchorWidget = 11;
// An actor's action id is a byte: a table row beyond it can never show.
constexpr int32 LargestActionId = 255;
} // namespace

void UDaxMenuFieldPanelActSignal::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    // The target is a raw pointer, so it is reported here to stay referenced between frames; being
    // referenced does not keep the actor alive in play, which is why DrawWidgets still tests it.
    if (Target)
        Out.push_back(Target);
}

void UDaxMenuFieldPanelActSignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    AttachScene(DaxMenuField_MenuScene(DAXACTSIGNAL_SCENE));
    const UPellMenuData* Table = UPellMenuData::Load(DaxMenuField_MessagePackage(), TEXT("fld_action_message"));
    // Without the table ActionIdLimit stays 0, and DrawWidgets then accepts no action id.
    if (!Table)
        return;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        const int32 Id = Table->GetCell(Row, 1).ToInt();
        if (Id <= 0)
            continue;
        if (Id > LargestActionId)
        {
            GLog->Logf(NAME_Warning, TEXT("fld_action_message row %d: action id %d is above %d, skipped"), Row, Id,
                       LargestActionId);
            continue;
        }
        // One past the largest id read, whatever the row order: ids 3 and 7 give 8. Ids 4 to 6
        // pass the limit too, but their entries keep a handle of -1 and draw no text.
        ActionIdLimit = Max(ActionIdLimit, Id + 1);
        EnsureTextEntry(2 * Id);
        EnsureTextEntry(2 * Id + 1);
        SetEntryFromLabel(2 * Id, Table->GetCell(Row, 3));
        SetEntryFromLabel(2 * Id + 1, Table->GetCell(Row, 4));
    }
}

void UDaxMenuFieldPanelActSignal::EnsureTextEntry(int32 K)
{
    if (OwnedTexts.size() <= size_t(K))
        OwnedTexts.resize(size_t(K) + 1, FOwnedText{-1, 0, 0});
    if (OwnedTexts[size_t(K)].Handle > 0)
        return;
    const FPellCodes Default =
        DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_command, TEXT("ks_fld_action_default"));
    const int32 Made = AddWidgetText(DAXACTSIGNAL_TEXT_WIDGET, &Default);
    if (Made < 0)
        return;
    // The new text is taken to be the last entry, so it is moved down to K and the last one
    // dropped. With K = 14 and an empty list, the list grows to 15, the text is made at 15 and
    // ends up at 14.
    OwnedTexts[size_t(K)] = OwnedTexts[size_t(Made)];
    OwnedTexts.pop_back();
}

void UDaxMenuFieldPanelActSignal::SetEntryFromLabel(int32 K, const FString& Label)
{
    FPellCodes Codes;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Codes))
        return;
    const int32 Handle = OwnedTexts[size_t(K)].Handle;
    // A row that is found but empty shows a blank text, unlike a missing row, which has returned
    // above.
    if (Handle > 0)
        PellMessageManager::Get().SetTextString(Handle, Codes.empty() ? PellMenuScreen_BlankText() : Codes);
}

int32 UDaxMenuFieldPanelActSignal::GetShownEntry() const
{
    // Action 7 shows entry 14 with the first text and entry 15 without it.
    return 2 * CurrentAction + ((SignalFlags & DAXACTSIGNAL_USE_FIRST_TEXT) ? 0 : 1);
}

void UDaxMenuFieldPanelActSignal::DrawWidgets(FCanvas* Canvas)
{
    const auto* Actor = Cast<AQuorPawnFieldActor>(Target);
    // When the target is gone or offers no usable action, CurrentAction and the text choice keep
    // their last values, so the same text stays up while the panel is still being drawn.
    if (Actor && !Actor->IsPendingKill() && Actor->ActionId != 0 && int32(Actor->ActionId) < ActionIdLimit)
    {
        CurrentAction = Actor->ActionId;
        const bool bFirst =
            (SignalFlags & DAXACTSIGNAL_ACTION_TARGET) && !(SignalFlags & DAXACTSIGNAL_GATHER_EXHAUSTED);
        // Flags of 0x1 become 0x5 and pick the first text; 0x3, an exhausted gather point, picks
        // the second.
        SignalFlags = bFirst ? (SignalFlags | DAXACTSIGNAL_USE_FIRST_TEXT) : (SignalFlags & ~DAXACTSIGNAL_USE_FIRST_TEXT);
    }
    DrawWidget(Canvas, DAXACTSIGNAL_FRAME_WIDGET, AnchorWidget);
    const int32 K = GetShownEntry();
    if (K >= 0 && size_t(K) < OwnedTexts.size() && OwnedTexts[size_t(K)].Handle >= 1)
        DrawTextEntry(Canvas, K, AnchorWidget);
}

void UDaxMenuFieldPanelActSignal::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    DaxMenuField_UpdateTexts(*this, DeltaSeconds);
}
