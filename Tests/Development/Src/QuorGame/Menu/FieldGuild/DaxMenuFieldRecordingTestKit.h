// A field menu that records the calls of the windows and Kismet actions in
// the controller journal as "MenuField.<call>" (a line as 0 upper, 1 lower),
// lent to the menu manager by the tests of those callers. Its busy states
// are set by the test.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Window/PellControllerJournal.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Object/ObjectModel.h"

class FDaxRecordingFieldMenu : public IDaxMenuField
{
public:
    // Lent to the menu manager at once; taken back when this goes.
    explicit FDaxRecordingFieldMenu(UPellMenuManager* InMenu) : Menu(InMenu)
    {
        if (Menu)
            Menu->LendFieldMenu(this);
    }
    ~FDaxRecordingFieldMenu() override
    {
        if (Menu && UPellMenuManager::GetInstance() == Menu && Menu->GetFieldMenu() == this)
            Menu->LendFieldMenu(nullptr);
    }
    FDaxRecordingFieldMenu(const FDaxRecordingFieldMenu&) = delete;
    FDaxRecordingFieldMenu& operator=(const FDaxRecordingFieldMenu&) = delete;

    UObject* AsObject() override { return nullptr; }
    void Tick(float) override { ++TickCount; }
    void CloseAll() override { Record(TEXT("CloseAll")); }
    void ClosePanels() override { Record(TEXT("ClosePanels")); }
    void ResetFieldParamPanel() override { Record(TEXT("ResetFieldParamPanel")); }
    void ShowLocationName(const FString& Text, int32 Value) override
    {
        LocationName = Text;
        LocationNameValue = Value;
        Record(TEXT("ShowLocationName"));
    }
    void SetLocationMapOpen(bool bOpen) override
    {
        Record(*FString::Printf(TEXT("SetLocationMapOpen(%d)"), bOpen ? 1 : 0));
    }
    bool IsLocationMapActive() override { return bLocationMapBusy; }
    void SetMessageLabel(bool bUpper, const FString& Label, bool bAutoClose) override
    {
        Record(
            *FString::Printf(TEXT("SetMessageLabel(%d,%s,%d)"), LineOf(bUpper), *Label, bAutoClose ? 1 : 0));
    }
    void ClearMessage(bool bUpper) override
    {
        Record(*FString::Printf(TEXT("ClearMessage(%d)"), LineOf(bUpper)));
    }
    void SetMessageFlag(bool bUpper, bool bTucked) override
    {
        bMessageFlag[LineOf(bUpper)] = bTucked;
        Record(*FString::Printf(TEXT("SetMessageFlag(%d,%d)"), LineOf(bUpper), bTucked ? 1 : 0));
    }
    bool IsMessageShown(bool bUpper) const override { return bMessageLineBusy[LineOf(bUpper)]; }
    bool IsMessageVisible(bool bUpper) const override { return bMessageLineBusy[LineOf(bUpper)]; }

    static int32 LineOf(bool bUpper) { return bUpper ? 0 : 1; }
    static void Record(const TCHAR* Call)
    {
        PellControllerJournal().push_back(FString(TEXT("MenuField.")) + Call);
    }

    UPellMenuManager* Menu = nullptr;
    int32 TickCount = 0;
    FString LocationName;
    int32 LocationNameValue = 0;
    bool bMessageFlag[2] = {false, false};
    bool bMessageLineBusy[2] = {false, false};
    bool bLocationMapBusy = false;
};
