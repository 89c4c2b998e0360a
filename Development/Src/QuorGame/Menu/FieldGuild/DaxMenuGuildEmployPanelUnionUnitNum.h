// The employment screen's unit count: the counted party leaders against the
// party limit, red once the limit is reached. The numbers are read on the
// first draw and again after each refresh request.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

inline constexpr uint32 DAXGUILDEMPLOY_COUNT_REFRESH = 0x1;

class UDaxMenuGuildEmployPanelUnionUnitNum : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildEmployPanelUnionUnitNum, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: a refresh requested, scene 21, texts on widgets 106, 95 and 93.
    void Init() override;
    // The panel keeps its own scene.
    void AttachScene(UUIScene* InScene) override { (void)InScene; }
    FString GetPanelName() const override { return TEXT("union_unit_count"); }
    void DrawWidgets(FCanvas* Canvas) override;

    void RequestRefresh() { m_bRefresh |= DAXGUILDEMPLOY_COUNT_REFRESH; }

    uint32 m_bRefresh = 0;
    int32 m_UnitMax = 0;
    int32 m_LeaderCount = 0;
};
