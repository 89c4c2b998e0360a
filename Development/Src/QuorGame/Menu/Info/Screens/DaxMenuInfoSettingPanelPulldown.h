// The settings screen's pull-down: the list of choices that opens beside a
// pull-down row at the anchor the row writes to the controller. It shows the
// items the controller gives it (frame, rows, the cursor row's highlight, a
// scroll bar once the list is longer than its window, the shared cursor);
// the controller keeps and moves the cursor and applies the choice.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UPellUIList;

// Items a list holds; one text per row and text set beyond that.
inline constexpr int32 DAXSETTINGPULLDOWN_MAX_ITEMS = 100;
inline constexpr int32 DAXSETTINGPULLDOWN_SET_TEXTS = DAXSETTINGPULLDOWN_MAX_ITEMS + 1;
// Widgets of the settings scene.
inline constexpr int32 DAXSETTINGPULLDOWN_ROOT = 61;
inline constexpr int32 DAXSETTINGPULLDOWN_LIST = 57;
inline constexpr int32 DAXSETTINGPULLDOWN_HIGHLIGHT = 56;
inline constexpr int32 DAXSETTINGPULLDOWN_CURSOR = 62;
inline constexpr int32 DAXSETTINGPULLDOWN_FIRST_TEXT = 5190;
inline constexpr int32 DAXSETTINGPULLDOWN_SECOND_TEXT = 5620;
// Bit 0 of the list flags: the rows use the first text set.
inline constexpr uint32 DAXSETTINGPULLDOWN_FIRST_SET = 0x1;

class UDaxMenuInfoSettingPanelPulldown : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelPulldown, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    static constexpr int32 MaxItems = DAXSETTINGPULLDOWN_MAX_ITEMS;

    // Once: layer 9, no skin, no frame, kept through close-all; the
    // controller's scene; the 202 row texts and the fade band.
    void Init() override;
    // A scene given later builds the texts and the band then, once.
    void AttachScene(UUIScene* InScene) override;
    uint8 GetPanelLayer() const override { return 9; }
    // "pulldown" for all three layers.
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    // The kit's binding (opening, white, the three layers), then menu sound 200.
    void BindAnimations() override;
    void BindPanelAnimations() { BindAnimations(); }
    void Close() override;
    // The general window's tick; closed: the scene closed once and let go
    // (held while there is no scene client); otherwise the rows glide
    // toward their target offset.
    void Tick(float DeltaSeconds) override;
    // Frame, rows, highlight, scroll bar and cursor at the controller's
    // anchor; nothing without the settings controller or items.
    void Draw(FCanvas* Canvas) override;

    // Empties the list; bit 0 of Mode chooses the first text set (else the
    // second) for the items that follow. Old strings stay until overwritten.
    void ResetList(int32 Mode);
    // One encoded message text as the next item (the empty text for an
    // empty one). Past 100 items nothing is added and the list warns once.
    void AddItem(const FPellCodes& Text);
    void AddItemText(const FPellCodes& Text) { AddItem(Text); }
    // A plain string as the next item, character by character, closed.
    void AddItemString(const FString& Text);
    int32 GetItemCount() const { return m_ItemCount; }
    // The text entry row I of the current set uses; -1 for none.
    int32 GetRowText(int32 I) const;
    // The codes item I shows, null outside the list or without its text.
    const FPellCodes* GetItem(int32 I) const;

    // The row step R of the list (its cell height; 28 without the list).
    float GetRowHeight(UPellUIList* List) const;

    // Own fields, in their order.
    int32 m_Cursor = 0;
    float m_AnchorX = 0.0f;
    float m_AnchorY = 0.0f;
    int32 m_ItemCount = 0;
    uint32 m_ListFlags = 0;
    int32 m_LastItemCount = 0;
    int32 m_TopRow = 0;
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    // Fade-in start, fade-in end, fade-out start, fade-out end, below the
    // window's y plus the anchor's.
    float m_FadeBand[4] = {};

private:
    void BuildFromScene();
    void AddRowText(int32 WidgetId, int32 Entry, const FPellCodes& Start);
    // Whether one more item fits; the first refused item of a list warns.
    bool TakesItem();
    // A frame piece at the anchor, its height times Scale, moved by Shift.
    void DrawFramePiece(FCanvas* Canvas, int32 Id, float AnchorX, float AnchorY, float Scale, float Shift);
    // How far the widget Widget of the list's cell lies in row I from row 0.
    static FVector2D RowOffset(UPellUIList& List, const UUIObject& Widget, int32 I);

    bool bSceneBuilt = false;
    bool bWarnedFull = false;
};
