// The console report of a benchmark program that compares itself with a
// peer: it keeps each run's time per iteration by benchmark name, for the
// ratio the program prints at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class FRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& R : Runs)
            if (R.run_type == Run::RT_Iteration && !R.error_occurred)
                Seconds[R.benchmark_name()] = R.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    // Time per iteration (in the benchmark's unit) by benchmark name.
    std::map<std::string, double> Seconds;
    // The time of the run named Name, or of Name with the options the name
    // carries ("BM_X/iterations:1/manual_time"); 0 when there is none.
    double SecondsOf(const std::string& Name) const
    {
        for (const auto& [Run, Time] : Seconds)
            if (Run == Name || Run.rfind(Name + "/", 0) == 0)
                return Time;
        return 0.0;
    }
};

// Runs the benchmarks the command line selects into Reporter; false (after
// saying why) when the command line has arguments the library does not know.
inline bool RunRatioBenchmarks(int& Argc, char** Argv, FRatioReporter& Reporter)
{
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return true;
}

// A comparing program's main: runs the benchmarks, then, when both ran,
// Report(time of Subject, time of Baseline); 1 on a bad command line.
template <class TReport>
int RunRatioMain(int Argc, char** Argv, const char* Subject, const char* Baseline, TReport&& Report)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(Argc, Argv, Reporter))
        return 1;
    const double SubjectTime = Reporter.SecondsOf(Subject);
    const double BaselineTime = Reporter.SecondsOf(Baseline);
    if (SubjectTime > 0 && BaselineTime > 0)
        Report(SubjectTime, BaselineTime);
    return 0;
}
