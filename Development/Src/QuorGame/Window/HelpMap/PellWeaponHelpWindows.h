// The four page windows of the weapon help: the description (1), the values
// with their change arrows (2), the compared slot (3) and the model view (4).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UPellWeaponHelp;

// The model-view key and the compared-slot keys.
class UPellWeaponHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow1();
    void SetItem(int32 Item, int32 SubValue) override;

protected:
    void TickPage(float DeltaSeconds) override;
};

class UPellWeaponHelpWindow2 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow2();
    void SetItem(int32 Item, int32 SubValue) override;
    void SetComparedSlot(int32 bFirst) override;

    int32 ComparedSlot = -1; // the last slot asked for
};

class UPellWeaponHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow3();
    void SetItem(int32 Item, int32 SubValue) override;
    // Reads the controller's bit 2 itself.
    void SetComparedSlot(int32 bFirst) override;

    int32 ShownItem = -1;
    int32 ShownSubValue = -1;
    int32 ComparedSlot = -1;
};

class UPellWeaponHelpWindow4 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow4, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow4();
    void SetItem(int32 Item, int32 SubValue) override;
    // Starts the preload of the page's models.
    void StartModelLoad() override;
    // Both preloads pending (neither handle -1).
    bool AreBothModelsLoading() const { return m_PreloadHandles[0] != -1 && m_PreloadHandles[1] != -1; }

    int32 ShownItem = -1;
    // Preload handles of models A and B: -1 none, -2 ready.
    int32 m_PreloadHandles[2] = {-1, -1};
};

UPellWeaponHelp* PellWeaponHelp_GetController();
