// The top menu's unit count: the party's leaders against the party's limit,
// read once per panel; the count is tinted once the limit is reached.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

inline constexpr uint32 DAXGUILDTOP_COUNT_REFRESH = 0x1;

class UDaxMenuGuildTopPanelUnionUnitNum : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildTopPanelUnionUnitNum, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: a refresh requested, scene 19, texts on widgets 106, 95 and 93.
    void Init() override;
    // The panel keeps its own scene.
    void AttachScene(UUIScene* InScene) override { (void)InScene; }
    FString GetPanelName() const override { return TEXT("union_unit_count"); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void DrawWidgets(FCanvas* Canvas) override;

    void RequestRefresh() { m_Refresh |= DAXGUILDTOP_COUNT_REFRESH; }

    // Fields, in their order.
    uint32 m_Refresh = 0;
    int32 m_UnitMax = 0;
    int32 m_LeaderCount = 0;
};
