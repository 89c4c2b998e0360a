/*
 * Formats report texts and passes them to a single shared sink pointer. The pointer starts at the
 * log writer and a null sink is replaced by it, so PlanData_Report can call it without a test.
 */
#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"

#include "Platform/Core/Log.h"

namespace
{
void _ReportToLog(FJxScriptVM* /*Context*/, int32 /*Level*/, const FString& Text)
{
    GLog->Log(NAME_Warning, Text);
}

FPlanDataReportSink GReportSink = &_ReportToLog;
} // namespace

FPlanDataReportSink PlanData_SetReportSink(FPlanDataReportSink Sink)
{
    FPlanDataReportSink Old = GReportSink;
    GReportSink = Sink ? Sink : &_ReportToLog;
    return Old;
}

FPlanDataReportSink PlanData_GetReportSink()
{
    return GReportSink;
}

void PlanData_Report(FJxScriptVM* Context, const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    const FString Text = FString::VPrintf(Fmt, Args);
    va_end(Args);
    GReportSink(Context, 1, Text);
}
