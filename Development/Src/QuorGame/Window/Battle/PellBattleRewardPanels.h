// The two small panels beside the battle reward list: the have-count panel
// (how many pieces of the cursor reward's kind the party holds, and the
// most it can hold) and the dismantle info (the parts a captured monster
// would give, with the party's stock of each). The reward list opens,
// fills and hides them; neither reads input.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class FCanvas;

inline constexpr int32 PELLREWARDPANEL_SCENE = 71;
// The most the party's store holds of weapons and shields, of accessories,
// and of any other item.
inline constexpr int32 PELLREWARDPANEL_MAX_EQUIPMENT = 100;
inline constexpr int32 PELLREWARDPANEL_MAX_ACCESSORY = 50;
inline constexpr int32 PELLREWARDPANEL_MAX_ITEM = 100;
// Byte offsets of the store counts in row 0 of t_system_work (s16 each).
inline constexpr int32 PELLREWARDPANEL_EQUIPMENT_COUNT_AT = 48;
inline constexpr int32 PELLREWARDPANEL_ACCESSORY_COUNT_AT = 64;

// Held count and maximum of a reward kind: false for kinds that show no
// count (money, key items, none). The counts are read anew on every call.
bool PellRewardPanel_GetHaveCount(uint8 Kind, int32 GlobalKey, int32& OutHeld, int32& OutMax);

class UPellBattleRewardHaveNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleRewardHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: skin, UI scene 71, the three layers.
    void Init() override;
    void Close() override;
    // The UI scene closed.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    // The frame, then caption, held count, separator and maximum by kind.
    void Draw(FCanvas* Canvas) override;

    // The reward shown; neither shows nor hides the panel.
    virtual void SetItem(uint8 Kind, int32 GlobalKey);
    // Opens with nothing shown.
    virtual void OpenEmpty();

    // Fields, in their order.
    int32 m_GlobalKey = -1;
    uint8 m_Kind = PELLREWARD_KIND_MONEY;
};

class UPellBattleDismantleInfo : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleDismantleInfo, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // Once: skin, UI scene 71, the three layers; no parts.
    void Init() override;
    void Close() override;
    // The UI scene closed.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    // The frame, a row per part (icon, name, count, stock), the panel images.
    void Draw(FCanvas* Canvas) override;

    // Shows the parts of a captured monster: opens, or shows again when
    // open; the party's stock of each part is taken here.
    virtual void SetRewardItem(FPellBattleRewardItem Entry);
    // The parts shown (a key of -1 ends them), at most four.
    int32 GetPartCount() const;

    // Fields, in their order.
    FPellBattleRewardItem m_RewardItem;
    std::array<int32, PELLREWARD_BREAK_LINES> m_StockNum{};
};
