// Image tests: a headless OpenGL context (EGL surfaceless, llvmpipe) with
// the OpenGL backend installed, commands run inline, and the comparison of
// a read-back with a PNG of Tests/Fixtures/Images.
//
//   FImageTestContext Context(64, 64);
//   VDK_REQUIRE_IMAGE_CONTEXT(Context);
//   ... draw with the RHI calls ...
//   EXPECT_TRUE(MatchesImageFixture(Context.ReadBack(), "MyPicture.png"));
//
// VENDRAKE_UPDATE_FIXTURES=1 writes the fixture instead (look at it before
// committing it). On a mismatch the actual picture and a difference (x8)
// are written beside the test's output as <name>.actual.png / <name>.diff.png.
#pragma once

#include "Tests/Support/TestSupport.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/RenderResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The context's back buffer as a canvas target of its size.
class FBackBufferTarget : public FRenderTarget
{
public:
    FBackBufferTarget(uint32 InX, uint32 InY) : SizeX(InX), SizeY(InY) {}
    uint32 GetRenderTargetSizeX() const override { return SizeX; }
    uint32 GetRenderTargetSizeY() const override { return SizeY; }
    uint32 SizeX, SizeY;
};

class FImageTestContext
{
public:
    FImageTestContext(int32 SizeX, int32 SizeY)
    {
        Context = CreateHeadlessRenderContext(SizeX, SizeY, Reason);
        if (!Context)
            return;
        std::unique_ptr<FDynamicRHI> RHI = CreateOpenGLDynamicRHI(*Context, Reason);
        if (!RHI)
        {
            Context.reset();
            return;
        }
        RHIInit(std::move(RHI));
        RHISetRenderTarget(nullptr, nullptr);
        RHISetViewport(0, 0, 0.0f, uint32(SizeX), uint32(SizeY), 1.0f);
    }
    ~FImageTestContext()
    {
        if (!Context)
            return;
        ReleaseAllRenderResources();
        RHIExit();
        Context.reset();
    }
    FImageTestContext(const FImageTestContext&) = delete;
    FImageTestContext& operator=(const FImageTestContext&) = delete;

    bool IsReady() const { return Context != nullptr; }
    const FString& GetReason() const { return Reason; }

    // The whole back buffer, top row first.
    FImage ReadBack() const
    {
        FImage Out;
        FSurfaceRHIRef BackBuffer = RHIGetBackBuffer();
        RHIReadSurfaceData(BackBuffer, 0, 0, BackBuffer->SizeX, BackBuffer->SizeY, Out);
        return Out;
    }

private:
    std::unique_ptr<FRenderContext> Context;
    FString Reason;
};

#define VDK_REQUIRE_IMAGE_CONTEXT(Ctx)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        if (!(Ctx).IsReady())                                                                                \
            GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL): "                              \
                         << (Ctx).GetReason().ToUtf8();                                                      \
    } while (0)

// Channels within 3, at most 0.1% of the pixels outside.
inline constexpr int32 GImageChannelTolerance = 3;
inline constexpr double GImageOutlierFraction = 0.001;

// Pixels with a channel more than the tolerance apart; -1 when sizes differ.
inline int64 CountImageMismatches(const FImage& A, const FImage& B, FImage* OutDiff = nullptr)
{
    if (A.SizeX != B.SizeX || A.SizeY != B.SizeY)
        return -1;
    if (OutDiff)
        *OutDiff = FImage(A.SizeX, A.SizeY);
    int64 Count = 0;
    for (size_t I = 0; I < A.Pixels.size(); I += 4)
    {
        bool bOff = false;
        for (size_t C = 0; C < 4; ++C)
        {
            const int32 D = std::abs(int32(A.Pixels[I + C]) - int32(B.Pixels[I + C]));
            bOff |= D > GImageChannelTolerance;
            if (OutDiff)
                OutDiff->Pixels[I + C] = C == 3 ? 255 : uint8(std::min(255, D * 8));
        }
        Count += bOff;
    }
    return Count;
}

// OutlierFraction: how many pixels may lie outside the channel tolerance.
inline ::testing::AssertionResult MatchesImageFixture(const FImage& Actual, const std::string& FixtureName,
                                                      double OutlierFraction = GImageOutlierFraction)
{
    const std::string FixturePath = std::string(VDK_FIXTURE_DIR) + "/Images/" + FixtureName;
    FString Error;
    if (ShouldUpdateFixtures())
    {
        if (!appSavePng(FString::FromUtf8(FixturePath), Actual, Error))
            return ::testing::AssertionFailure() << Error.ToUtf8();
        return ::testing::AssertionSuccess() << "wrote " << FixturePath;
    }
    FImage Expected;
    if (!appLoadPng(FString::FromUtf8(FixturePath), Expected, Error))
        return ::testing::AssertionFailure() << Error.ToUtf8() << " (VENDRAKE_UPDATE_FIXTURES=1 makes it)";
    FImage Diff;
    const int64 Off = CountImageMismatches(Actual, Expected, &Diff);
    const int64 Allowed = int64(double(Actual.Pixels.size() / 4) * OutlierFraction);
    if (Off >= 0 && Off <= Allowed)
        return ::testing::AssertionSuccess();
    const std::string Stem = (std::filesystem::current_path() / FixtureName).replace_extension().string();
    appSavePng(FString::FromUtf8(Stem + ".actual.png"), Actual, Error);
    if (Off >= 0)
        appSavePng(FString::FromUtf8(Stem + ".diff.png"), Diff, Error);
    ::testing::AssertionResult Result = ::testing::AssertionFailure();
    if (Off < 0)
        Result << "size " << Actual.SizeX << "x" << Actual.SizeY << " differs from the fixture's "
               << Expected.SizeX << "x" << Expected.SizeY;
    else
        Result << Off << " pixels differ by more than " << GImageChannelTolerance << " (at most " << Allowed
               << " may)";
    return Result << "; wrote " << Stem << ".actual.png";
}
