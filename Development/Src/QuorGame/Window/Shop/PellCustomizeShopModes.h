// The customise shop's mode panels: invisible windows that own one mode's
// windows (title, key signal, have-num counter, category tab, need-item
// list and the mode's list; two lists and an info panel for strengthening),
// watch the mode's list for its end, close everything and report -1.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <initializer_list>

class FCanvas;

// The mode result: -2 while the mode runs, -1 once it has ended.
inline constexpr int32 PELLCUSTOMISEMODE_RUNNING = -2;
inline constexpr int32 PELLCUSTOMISEMODE_ENDED = -1;

// m_StepFlags of the strengthen panel.
inline constexpr uint32 PELLSTRENGTHEN_STEP_TARGET = 0x1;       // the target step (else the candidacy step)
inline constexpr uint32 PELLSTRENGTHEN_STEP_STRENGTHENED = 0x2; // a strengthening was made in this visit

// What the create and dismantle panels share: the frame of Init, Close over
// the window ids, OnRemove.
#define PELLCUSTOMISEMODE_BODY()                                                                             \
public:                                                                                                      \
    void Init() override;                                                                                    \
    void Close() override;                                                                                   \
    void OnRemove() override;                                                                                \
    void Draw(FCanvas* Canvas) override                                                                      \
    {                                                                                                        \
        UPellGeneralWindow::Draw(Canvas);                                                                    \
    }                                                                                                        \
    void Tick(float DeltaSeconds) override;                                                                  \
    /* Creates and opens the mode's windows, then opens the panel. */                                        \
    virtual void Start();                                                                                    \
    int32 GetResult() const                                                                                  \
    {                                                                                                        \
        return m_Result;                                                                                     \
    }

class UPellCustomizeShopCreate : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopCreate, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCUSTOMISEMODE_BODY()

    // Fields, in their order.
    int32 m_TitleWindowId = -1;
    int32 m_KeySignalWindowId = -1;
    int32 m_HaveNumWindowId = -1;
    int32 m_ListWindowId = -1;
    int32 m_CategoryTabWindowId = -1;
    int32 m_NeedItemListWindowId = -1;
    int32 m_Result = PELLCUSTOMISEMODE_RUNNING;
};

class UPellCustomizeShopDismantle : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopDismantle, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCUSTOMISEMODE_BODY()

    // Fields, in their order.
    int32 m_TitleWindowId = -1;
    int32 m_HaveNumWindowId = -1;
    int32 m_ListWindowId = -1;
    int32 m_CategoryTabWindowId = -1;
    int32 m_NeedItemListWindowId = -1;
    int32 m_KeySignalWindowId = -1;
    int32 m_Result = PELLCUSTOMISEMODE_RUNNING;
};

class UPellCustomizeShopStrengthen : public UPellSelectWindow
{
    DECLARE_CLASS(UPellCustomizeShopStrengthen, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Show() override {}
    void Hide() override {}
    void Close() override;
    void OnRemove() override {}
    void Draw(FCanvas*) override {}
    void Tick(float DeltaSeconds) override;
    // The start: the target step's windows created and opened.
    void CreatePanels() override;

    int32 GetResult() const { return m_Result; }
    bool HasStepFlag(uint32 Bit) const { return (m_StepFlags & Bit) != 0; }

    // Fields, in their order.
    int32 m_TitleWindowId = -1;
    int32 m_KeySignalWindowId = -1;
    int32 m_HaveNumWindowId = -1;
    int32 m_TargetListWindowId = -1;
    int32 m_CategoryTabWindowId = -1;
    int32 m_EquipInfoWindowId = -1;
    int32 m_NeedItemListWindowId = -1;
    int32 m_CandidacyListWindowId = -1;
    int32 m_Result = PELLCUSTOMISEMODE_RUNNING;
    uint32 m_StepFlags = 0;

private:
    void TickTargetStep();
    void TickCandidacyStep();
};

// Closes every window of Ids that resolves (its Close, then id -1); an id
// that is -1 is skipped, one that no longer resolves stays.
void PellCustomise_CloseWindows(std::initializer_list<int32*> Ids);
// Hides the pages of the item help, when there is one.
void PellCustomise_HideHelp();
// A new window of T into Id; it leaves the window manager once closed.
template <class T> T* PellCustomise_CreateInto(int32& Id)
{
    if (!GPellWindowManager)
        return nullptr;
    Id = GPellWindowManager->CreateWindow<T>();
    T* Window = GPellWindowManager->FindWindow<T>(Id);
    if (Window)
        Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    return Window;
}
