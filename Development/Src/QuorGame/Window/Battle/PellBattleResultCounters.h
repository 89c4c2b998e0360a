// The four counters a won battle shows before its rewards: the turns it
// took, the enemies defeated, the party's battle rank and the battle chain.
// Each opens with its animation from the start pose to the rest pose and,
// once open, counts its figure up from 0 in half a second; the battle menu
// starts them in that order and hides them when the pre-result ends.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

inline constexpr int32 PELLRESULT_SCENE = 70;
inline constexpr float PELLRESULT_COUNT_SECONDS = 0.5f;

// Where a counter's figure is read: a field of row 0 of a work sheet.
enum class EPellResultFigure : uint8
{
    Turn,   // t_battle_mainwork byte 68, plus 1
    Defeat, // t_battle_mainwork byte 1036
    Rank,   // t_system_work byte 6 (16-bit)
    Chain,  // t_battle_mainwork byte 72; opens only from 2
};

// The widgets of one counter in the results scene; every drawn widget is
// placed relative to the rest-pose panel.
struct FPellResultCounterWidgets
{
    int32 StartPanel = 0;
    int32 RestPanel = 0;
    int32 EndPanel = 0;
    int32 MaterialImage = 0; // "saido" 1 and "Color" the window colour
    int32 Number = 0;
    std::array<int32, 2> Images{-1, -1}; // -1: none
};

// The figure of a counter as the work sheets hold it now; false (Out left
// as it is) when the sheet lacks the row.
bool PellBattle_ReadResultFigure(EPellResultFigure Figure, int32& Out);

// What the four counters share; each class hands in its widgets and figure.
struct FPellResultCounter
{
    static void Init(UPellGeneralWindow& Window, const FPellResultCounterWidgets& W);
    // Takes the figure and opens; the chain below 2 (or a missing row)
    // leaves the window unopened and the stored figure as it was.
    static void StartPreResult(UPellGeneralWindow& Window, EPellResultFigure Figure, int32& ResultNum);
    static void Tick(UPellGeneralWindow& Window, FPellCountNumber& CountNum, int32 ResultNum,
                     float DeltaSeconds);
    static void Draw(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellResultCounterWidgets& W,
                     const FPellCountNumber& CountNum);
    static void OnRemove(UPellGeneralWindow& Window);
    static FPellCountNumber MakeCount();
};

#define PELL_RESULT_COUNTER_BODY(P_Figure, P_Start, P_Rest, P_End, P_Material, P_Number, P_ImageA, P_ImageB) \
public:                                                                                                      \
    static constexpr EPellResultFigure Figure = P_Figure;                                                    \
    static constexpr FPellResultCounterWidgets Widgets{P_Start,    P_Rest,   P_End,                          \
                                                       P_Material, P_Number, {P_ImageA, P_ImageB}};          \
    void Init() override                                                                                     \
    {                                                                                                        \
        FPellResultCounter::Init(*this, Widgets);                                                            \
    }                                                                                                        \
    void Show() override                                                                                     \
    {                                                                                                        \
        UPellGeneralWindow::Show();                                                                          \
    }                                                                                                        \
    void Hide() override                                                                                     \
    {                                                                                                        \
        UPellGeneralWindow::Hide();                                                                          \
    }                                                                                                        \
    void Close() override                                                                                    \
    {                                                                                                        \
        SetState(PELLWINDOW_CLOSING);                                                                        \
    }                                                                                                        \
    void OnRemove() override                                                                                 \
    {                                                                                                        \
        FPellResultCounter::OnRemove(*this);                                                                 \
    }                                                                                                        \
    void Draw(FCanvas* Canvas) override                                                                      \
    {                                                                                                        \
        FPellResultCounter::Draw(*this, Canvas, Widgets, m_CountNum);                                        \
    }                                                                                                        \
    void Tick(float DeltaSeconds) override                                                                   \
    {                                                                                                        \
        FPellResultCounter::Tick(*this, m_CountNum, m_ResultNum, DeltaSeconds);                              \
    }                                                                                                        \
    /* Reads the figure and opens (the chain only from 2). */                                                \
    virtual void StartPreResult()                                                                            \
    {                                                                                                        \
        FPellResultCounter::StartPreResult(*this, Figure, m_ResultNum);                                      \
    }                                                                                                        \
    /* The battle menu's name of the same operation. */                                                      \
    void Start()                                                                                             \
    {                                                                                                        \
        StartPreResult();                                                                                    \
    }                                                                                                        \
    FPellCountNumber m_CountNum = FPellResultCounter::MakeCount();                                           \
    int32 m_ResultNum = 0;

class UPellBattleResultTurnNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleResultTurnNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_RESULT_COUNTER_BODY(EPellResultFigure::Turn, 31, 0, 30, 65, 1, 2, -1)
};

class UPellBattleResultDefeatNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleResultDefeatNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_RESULT_COUNTER_BODY(EPellResultFigure::Defeat, 33, 5, 32, 64, 6, 7, 3)
};

class UPellBattleResultRankNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleResultRankNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_RESULT_COUNTER_BODY(EPellResultFigure::Rank, 40, 38, 39, 63, 37, 36, -1)
};

class UPellBattleResultChainNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleResultChainNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_RESULT_COUNTER_BODY(EPellResultFigure::Chain, 62, 60, 61, 66, 59, 58, -1)
};

#undef PELL_RESULT_COUNTER_BODY
