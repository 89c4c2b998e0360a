// Shared by the unit and union entry tests.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <algorithm>
#include <string>

// Whether an assertion with this format text failed.
inline bool EntryTest_Reported(const FRecordingBuiltins& B, const std::string& Text)
{
    const auto Failed = B.FailedAsserts();
    return std::find(Failed.begin(), Failed.end(), Text) != Failed.end();
}
