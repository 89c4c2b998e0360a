// The settings screen's panels: the main panel (category row, OK button and
// the pages), the pull-down list and the analog-stick dialog. Each opens,
// hides and keeps what the controller writes; their drawing is not built
// yet.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSettingPanelMain : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelMain, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 8; }
    // Layers "system_Panel_start", "system_Panel", "system_Panel_end".
    FString GetPanelName() const override { return TEXT("system"); }
    // Rebuilds the rows on the next draw: the controller's category and the
    // cursor of its page taken, the cached row dropped. Counted.
    void Refresh();

    int32 RefreshCount = 0;
    int32 CachedRow = -1;
    int32 ShownCategory = 0;
    int32 ShownCursor = 0;
};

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

class UDaxMenuInfoSettingPanelAnalogSet : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelAnalogSet, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 9; }
    // "confirmation_window_start", "confirmation_window", "confirmation_window_end".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;

    // What the stick step shows (written by the controller).
    int32 AssignStep = 0;
    uint32 bYesSelected = 0;
    float StickX = 0.0f;
    float StickY = 0.0f;
};
