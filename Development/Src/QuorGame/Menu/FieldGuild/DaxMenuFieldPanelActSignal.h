// The action signal of the field HUD: the name of the action that the
// player's target offers, read per action id from the "fld_action_message"
// table. The field menu manager shows and hides it and writes its target
// and flags every frame while it is shown.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class AActor;

// Bits of SignalFlags.
inline constexpr int32 DAXACTSIGNAL_ACTION_TARGET = 0x1;   // the action target, not the locked target
inline constexpr int32 DAXACTSIGNAL_GATHER_EXHAUSTED = 0x2; // a gather point with no gathers left
inline constexpr int32 DAXACTSIGNAL_USE_FIRST_TEXT = 0x4;

// The menu scene of the panel ("ui_act_signal_01") and its widgets.
inline constexpr int32 DAXACTSIGNAL_SCENE = 46;
inline constexpr int32 DAXACTSIGNAL_FRAME_WIDGET = 6;
inline constexpr int32 DAXACTSIGNAL_TEXT_WIDGET = 2;

class UDaxMenuFieldPanelActSignal : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelActSignal, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: kept through close-all, scene 46, two texts per action id of the
    // text table (entries 2 x id and 2 x id + 1 of OwnedTexts).
    void Init() override;
    // "ks_Panel_start", "ks_Panel", "ks_Panel_end".
    FString GetPanelName() const override { return TEXT("ks"); }
    // Opening, white, the three layers bound.
    void BindPanelAnimations() { BindAnimations(); }
    // The general tick, the texts advanced; closed, the scene let go.
    void Tick(float DeltaSeconds) override;
    // The frame, then the text of the current action.
    void DrawWidgets(FCanvas* Canvas) override;

    // The text entry the draw shows: 2 x CurrentAction, plus 1 unless the
    // first text is used.
    int32 GetShownEntry() const;

    // Fields, in their order. OwnedTexts holds the text entries
    // {handle, flags, widget} (a handle of -1: none).
    AActor* Target = nullptr;
    int32 SignalFlags = 0;
    int32 ActionIdLimit = 0;
    int32 CurrentAction = 0;

private:
    // Entry K on the text widget, created when missing or -1.
    void EnsureTextEntry(int32 K);
    // Entry K's string from the word_menu_command row Label; a missing row
    // leaves the default text.
    void SetEntryFromLabel(int32 K, const FString& Label);
};
