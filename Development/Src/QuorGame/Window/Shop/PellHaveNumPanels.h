// The have-num panels: a small framed counter beside a goods or customise
// list, "caption, held count, separator, limit" for the row under the
// list's cursor: for equipment the party's weapons and shields together or
// its accessories, for items the party's stock of that item. The shop's
// counter reads the count at every draw; the customise counters work it
// out when their list hands them a selection.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;

// Kind bytes: the help kinds of the listed rows.
inline constexpr uint8 PELLHAVENUM_WEAPON = 1;
inline constexpr uint8 PELLHAVENUM_SHIELD = 2;
inline constexpr uint8 PELLHAVENUM_ACCESSORY = 3;
inline constexpr uint8 PELLHAVENUM_TOOL = 4;
inline constexpr uint8 PELLHAVENUM_MATERIAL = 5;
inline constexpr uint8 PELLHAVENUM_MONSTER = 6;
inline constexpr uint8 PELLHAVENUM_KEY = 8;
inline constexpr uint8 PELLHAVENUM_NONE = 255;
// The carry limits shown.
inline constexpr int32 PELLHAVENUM_LIMIT_EQUIPMENT = 100;
inline constexpr int32 PELLHAVENUM_LIMIT_ACCESSORY = 50;
inline constexpr int32 PELLHAVENUM_LIMIT_ITEM = 100;

// The held count of a kind: kinds 1 and 2 the weapons and shields held
// (s16 at byte 48 of row 0 of "t_system_work"), kind 3 the accessories
// (byte 64), other kinds the party's stock of the item. False, and 0, when
// there is nothing to count: an item kind without a single item (key -1).
bool PellHaveNum_CountHeld(uint8 Kind, int32 ItemKey, int32& OutCount);

// One member's widgets and rules.
struct FPellHaveNumLook
{
    int32 Scene;
    int32 OpenLayer;
    int32 LoopLayer;
    int32 CloseLayer;
    int32 Root;
    // Captions for kinds 1 and 2, kind 3, tools to monster parts, key
    // items (-1: that kind draws the frame only).
    int32 CaptionEquipment;
    int32 CaptionAccessory;
    int32 CaptionItem;
    int32 CaptionKey;
    int32 Count;
    int32 Separator;
    int32 Limit;
    // The limit is always 100, whatever the kind (the strengthen counter).
    bool bFixedLimit;
    // Whether the panel closes its UI scene when removed.
    bool bOwnsScene;
};

class FPellHaveNumParts
{
protected:
    // Once: layer 0, skin, frame style 4, the scene, the layers.
    static void InitLook(UPellGeneralWindow& Window, const FPellHaveNumLook& Look);
    // The frame, then (while active) caption, count, separator and limit of
    // the kind; a kind the look has no caption for, or no count for, draws
    // the frame only.
    static void DrawLook(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellHaveNumLook& Look, uint8 Kind,
                         bool bHasCount, int32 Count);
    static void CloseScene(UPellGeneralWindow& Window, const FPellHaveNumLook& Look);
};

class UPellShopHaveNum : public UPellGeneralWindow, protected FPellHaveNumParts
{
    DECLARE_CLASS(UPellShopHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: scene 11, layers 164, 165, 171.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // Nothing: the shop's windows share the scene.
    void OnRemove() override {}
    void Tick(float DeltaSeconds) override;
    // Root 165; the count is read now.
    void Draw(FCanvas* Canvas) override;

    // Stores both; nothing else.
    virtual void SetItem(uint8 Kind, int32 ItemKey);
    // Opening, with nothing selected (kind 255, key -1).
    virtual void Open();

    static const FPellHaveNumLook Look;
    int32 m_ItemKey = -1;
    uint8 m_Kind = PELLHAVENUM_NONE;
};

// The customise counters keep the count SetItem worked out.
#define PELLHAVENUM_CUSTOMISE_BODY(Class)                                                                          \
public:                                                                                                            \
    void Init() override;                                                                                          \
    void Close() override { SetState(PELLWINDOW_CLOSING); }                                                        \
    void OnRemove() override { CloseScene(*this, Look); }                                                          \
    void Tick(float DeltaSeconds) override;                                                                        \
    void Draw(FCanvas* Canvas) override;                                                                           \
    virtual void SetItem(int32 ItemKey, uint8 Kind);                                                               \
    virtual void Open() { SetState(PELLWINDOW_OPENING); }                                                          \
    static const FPellHaveNumLook Look;                                                                            \
    uint8 m_Kind = 0;                                                                                              \
    int32 m_ItemKey = 0;                                                                                           \
    int32 m_HaveCount = 0;                                                                                         \
    /* Whether m_HaveCount holds a count (an item kind with key -1 holds none). */                                 \
    bool bHasCount = false;

// Create mode: scene 17; captions 51, 70, 172; count 157, limit 32.
class UPellCustomizeShopCreateHaveNum : public UPellGeneralWindow, protected FPellHaveNumParts
{
    DECLARE_CLASS(UPellCustomizeShopCreateHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLHAVENUM_CUSTOMISE_BODY(UPellCustomizeShopCreateHaveNum)
};

// Dismantle mode: scene 18; equipment kinds only; the count of other kinds
// is kept from before.
class UPellCustomizeShopDismantleHaveNum : public UPellGeneralWindow, protected FPellHaveNumParts
{
    DECLARE_CLASS(UPellCustomizeShopDismantleHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLHAVENUM_CUSTOMISE_BODY(UPellCustomizeShopDismantleHaveNum)
};

// Strengthen mode: scene 16; always caption 51 and limit 100.
class UPellCustomizeShopStrengthenHaveNum : public UPellGeneralWindow, protected FPellHaveNumParts
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLHAVENUM_CUSTOMISE_BODY(UPellCustomizeShopStrengthenHaveNum)
};

#undef PELLHAVENUM_CUSTOMISE_BODY
