// Where the sheet store's reports go.
//
// Every checked sheet operation takes an optional script-machine instance as
// its report context and hands its text, with level 1, to the report sink.
// The script machine installs a sink that forwards to its own printer; until
// then (and after PlanData_SetReportSink(nullptr)) reports go to the log as
// warnings.
#pragma once

#include "Platform/Core/FString.h"

class FJxScriptVM;

using FPlanDataReportSink = void (*)(FJxScriptVM* Context, int32 Level, const FString& Text);

// Installs a sink; nullptr restores the log. Returns the sink it replaces.
FPlanDataReportSink PlanData_SetReportSink(FPlanDataReportSink Sink);
FPlanDataReportSink PlanData_GetReportSink();

// Formats a report and hands it to the sink with level 1.
void PlanData_Report(FJxScriptVM* Context, const TCHAR* Fmt, ...);
