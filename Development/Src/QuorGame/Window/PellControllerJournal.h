// The calls the menu manager makes on menu controllers that are not built
// yet, in one process-wide order: each such controller records
// "<Controller>.<Call>" here instead of doing its work.
#pragma once

#include "Platform/Core/FString.h"

inline TArray<FString>& PellControllerJournal()
{
    static TArray<FString> Journal;
    return Journal;
}

// A controller whose calls are recorded under its name.
class FPellRecordingController
{
public:
    explicit FPellRecordingController(const TCHAR* InName) : Name(InName) {}
    void Record(const TCHAR* Call) const { PellControllerJournal().push_back(Name + TEXT(".") + Call); }
    const FString& GetControllerName() const { return Name; }
    // Ticks and draws are counted, not recorded: they come every frame.
    int32 TickCount = 0;
    int32 DrawCount = 0;

private:
    FString Name;
};
