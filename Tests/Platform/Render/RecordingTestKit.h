// A recording backend of a 64 x 32 back buffer installed for a test,
// commands inline unless a test starts the thread (always stopped again).
#pragma once

#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

class FRecordingRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto Owned = std::make_unique<FRecordingRHI>(64, 32);
        Recorder = Owned.get();
        RHIInit(std::move(Owned));
    }
    void TearDown() override
    {
        StopRenderingThread();
        ReleaseAllRenderResources();
        RHIExit();
    }
    // Recorded lines so far that start with Prefix.
    size_t CountLines(const std::string& Prefix) const
    {
        const auto Lines = Recorder->GetLines();
        return size_t(std::count_if(Lines.begin(), Lines.end(),
                                    [&](const std::string& L) { return L.rfind(Prefix, 0) == 0; }));
    }
    FRecordingRHI* Recorder = nullptr;
};
