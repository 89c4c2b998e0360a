// The key-signal panels: the strip of button guides under a shop list. The
// list that owns the keys says which guides apply; the panel takes no input
// and draws them every frame. One for the shop's goods list, one for each
// list of the customise shop.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;

// Guide types of the shop's panel.
inline constexpr int32 PELLKEYSIGNAL_NONE = -1;
inline constexpr int32 PELLKEYSIGNAL_BUY = 1;
inline constexpr int32 PELLKEYSIGNAL_SELL = 2;
inline constexpr int32 PELLKEYSIGNAL_MARK = 3;

// Flags of the create panel.
inline constexpr uint32 PELLCREATESIGNAL_HIDE = 0x1;
inline constexpr uint32 PELLCREATESIGNAL_TOGGLE = 0x2;
inline constexpr uint32 PELLCREATESIGNAL_SORT = 0x4;
// Flags of the dismantle panel.
inline constexpr uint32 PELLDISMANTLESIGNAL_SORT = 0x1;
// Flags of the strengthen panel.
inline constexpr uint32 PELLSTRENGTHENSIGNAL_LAYOUT_B = 0x1;
inline constexpr uint32 PELLSTRENGTHENSIGNAL_HIDE = 0x2;
inline constexpr uint32 PELLSTRENGTHENSIGNAL_TOGGLE = 0x4;
inline constexpr uint32 PELLSTRENGTHENSIGNAL_SORT = 0x8;

// One guide line as a panel lays it out: the text, or for a label widget
// (Text null) its own label.
struct FPellKeySignalLine
{
    int32 WidgetId = -1;
    int32 Root = -1;
    const FPellCodes* Text = nullptr;
};

class UPellShopKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellShopKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: layer 0, no frame, scene 11, the layers.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Type -1, no labels, then opening.
    virtual void Open();
    // The guide texts of a type (1 buy, 2 sell, 3 marking); the same type
    // keeps them, another type without guides empties them.
    virtual void SetType(int32 InType);
    void Reset();
    // The guide lines the goods list's state calls for, in row order.
    TArray<const FPellCodes*> BuildLines() const;

    // Fields, in their order.
    TArray<FPellCodes> m_Labels;
    int32 m_Type = PELLKEYSIGNAL_NONE;
};

class UPellCustomizeShopCreateKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopCreateKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The hide state set, the two hide texts, then opening.
    virtual void Open();
    void LoadTexts();
    void SetHideState(int32 bOn);
    void SetLines(int32 bToggle, int32 bSort);
    // The lines drawn now (none while the sort menu is over the list).
    TArray<FPellKeySignalLine> BuildLines() const;

    // Fields, in their order.
    FPellCodes m_HideOnText;
    FPellCodes m_HideOffText;
    uint32 m_SignalFlags = 0;
};

class UPellCustomizeShopDismantleKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopDismantleKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void Open() { SetState(PELLWINDOW_OPENING); }
    void SetLabelLine(int32 bShown);
    TArray<FPellKeySignalLine> BuildLines() const;

    uint32 m_SignalFlags = 0;
};

class UPellCustomizeShopStrengthenKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: layer 0, no frame, scene 16; the layers are bound by SetLayout.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Layout 1 (B) for the target list, 0 (A) for the candidacy list; an
    // open panel (hidden included) is only shown, in the layout it has.
    virtual void Open(int32 Layout);
    void SetLayout(int32 Layout);
    void SetHideState(int32 bOn);
    void SetLines(int32 bToggle, int32 bSort);
    TArray<FPellKeySignalLine> BuildLines() const;

    // Fields, in their order.
    FPellCodes m_HideOnText;
    FPellCodes m_HideOffText;
    uint32 m_SignalFlags = 0;
};
