// The three page windows of the accessory help: the description (1), the
// effect values with their change arrows (2) and the compared slot (3).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UPellAccessoryHelp;

// The compared-slot keys (pressed or repeating).
class UPellAccessoryHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellAccessoryHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow1();
    void SetItem(int32 Item, int32 SubValue) override;

protected:
    void TickPage(float DeltaSeconds) override;
};

class UPellAccessoryHelpWindow2 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellAccessoryHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow2();
    void SetItem(int32 Item, int32 SubValue) override;
    void SetComparedSlot(int32 bFirst) override;

    int32 ComparedSlot = -1;
};

class UPellAccessoryHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellAccessoryHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow3();
    void SetItem(int32 Item, int32 SubValue) override;
    void SetComparedSlot(int32 bFirst) override;

    int32 ComparedSlot = -1;
};

UPellAccessoryHelp* PellAccessoryHelp_GetController();
