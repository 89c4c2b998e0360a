// The employment screen's unit list: one row per unit the guild offers (its
// face, its name and, in a guild that charges, its cost), unaffordable rows
// dimmed; it follows the controller's cursor, glides to keep the cursor row
// in sight, fades rows at the band's edges and places the shared cursor.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// Text entries: 0-10 the free-row texts, 11 the empty-list text, 12 + j the
// name of row j.
inline constexpr int32 DAXGUILDEMPLOY_FREE_TEXTS = 11;
inline constexpr int32 DAXGUILDEMPLOY_EMPTY_TEXT = 11;
inline constexpr int32 DAXGUILDEMPLOY_NAME_TEXT = 12;

class UDaxMenuGuildEmployPanelUnitList : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildEmployPanelUnitList, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: scene 21, the free-row and empty-list texts, the fade band.
    void Init() override;
    // The panel keeps its own scene.
    void AttachScene(UUIScene* InScene) override { (void)InScene; }
    FString GetPanelName() const override { return TEXT("guild_list"); }
    // The base tick, then the scroll glides toward its target.
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;

    // The top row for cursor C over N rows of which V show, from top row T.
    static int32 ComputeTopIndex(int32 C, int32 N, int32 V, int32 T);
    // The alpha factor of an element at Y, H high, in the band below window y W.
    float BandFade(float Y, float H, float W) const;
    // One scroll step of DeltaSeconds.
    void StepScroll(float DeltaSeconds);

    int32 m_ListVersion = 0;
    int32 m_CursorIndex = 0;
    int32 m_TopIndex = 0;
    float m_ScrollY = 0.0f;
    float m_ScrollTargetY = 0.0f;
    float m_FadeTop = 0.0f;
    float m_FadeTopEnd = 0.0f;
    float m_FadeBottomStart = 0.0f;
    float m_FadeBottom = 0.0f;
    TArray<int32> m_Affordable;

private:
    void RebuildNames();
};
