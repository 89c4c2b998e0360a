// The four page windows of the shield help: the description (1), the evasion values
// with their arrows (2), the equip check (3) and the model view (4).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UPellShieldHelp;

// The model-view key.
class UPellShieldHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow1();
    void SetItem(int32 Item, int32 SubValue) override;

protected:
    void TickPage(float DeltaSeconds) override;
};

class UPellShieldHelpWindow2 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow2();
    void SetItem(int32 Item, int32 SubValue) override;
    void SetComparedSlot(int32 bFirst) override;

    int32 ComparedSlot = -1; // the last slot asked for
};

class UPellShieldHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow3();
    void SetItem(int32 Item, int32 SubValue) override;
    // One slot only: the argument is not used.
    void SetComparedSlot(int32 bFirst) override;

    int32 ShownItem = -1;
    int32 ShownSubValue = -1;
    int32 ComparedSlot = -1;
};

class UPellShieldHelpWindow4 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow4, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow4();
    void SetItem(int32 Item, int32 SubValue) override;
    // Starts the preload of the page's models.
    void StartModelLoad() override;
    // Both preloads pending (neither handle -1).
    bool AreBothModelsLoading() const { return m_PreloadHandles[0] != -1 && m_PreloadHandles[1] != -1; }

    int32 ShownItem = -1;
    // Preload handles of models A and B: -1 none, -2 ready.
    int32 m_PreloadHandles[2] = {-1, -1};
};

UPellShieldHelp* PellShieldHelp_GetController();
