// The settings screen's panels: the main panel (category row, OK button and
// the pages), the pull-down list and the analog-stick dialog. Each opens,
// hides and keeps what the controller writes; their drawing is not built
// yet.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelAnalogSet.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSettingPanelPulldown : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelPulldown, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    static constexpr int32 MaxItems = 100;

    uint8 GetPanelLayer() const override { return 9; }
    // "pulldown" for all three layers; menu sound 200.
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void BindAnimations() override;
    // The controller's cursor, clamped to the items.
    void Tick(float DeltaSeconds) override;

    // Empties the list; bit 0 of Mode chooses the first text set (else the
    // second) for the items that follow.
    void ResetList(int32 Mode);
    // One encoded message text as the next item; nothing at 100 items.
    void AddItem(const FPellCodes& Text);
    void AddItemText(const FPellCodes& Text) { AddItem(Text); }
    // A plain string as the next item (its characters, message end, stream end).
    void AddItemString(const FString& Text);
    int32 GetItemCount() const { return ItemCount; }
    // The text of item I, null outside the list.
    const FPellCodes* GetItem(int32 I) const;

    int32 Cursor = 0;
    int32 ItemCount = 0;
    int32 LastItemCount = -1;
    uint32 ListFlags = 0; // bit 0 the first text set
    TArray<FPellCodes> FirstSet;
    TArray<FPellCodes> SecondSet;
};

