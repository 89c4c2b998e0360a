// Headless benchmark frames: the frame times that the benchmark log records
// hold the frames' drawing, as measured by OpenGL on the rendering thread.
#include "EngineTestTree.h"

#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderResource.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* GFullScreenVS = R"(#version 330
layout(location = 0) in vec2 Position;
void main()
{
    gl_Position = vec4(Position, 0.0, 1.0);
}
)";

// Enough arithmetic per pixel that llvmpipe takes tens of milliseconds over
// a 1280x720 frame.
constexpr const char* GHeavyPS = R"(#version 330
out vec4 OutColor;
void main()
{
    vec2 P = gl_FragCoord.xy * 0.001;
    float A = 0.0;
    for (int I = 0; I < 100; ++I)
        A = fract(sin(A + P.x * 12.9898 + P.y * 78.233 + float(I)) * 43758.5453);
    OutColor = vec4(A, A, A, 1.0);
}
)";

struct FPositionVertex
{
    float X, Y;
};

// One heavy full-screen draw a frame, timed on the rendering thread from the
// draw's start until OpenGL has finished it: the GL clock when the draw
// begins, and a timestamp query that the GL writes once the drawing before it
// is done. The queries are read when the device goes (a read waits, and must
// not hold a frame back while the run is measured).
class FTimedHeavyDraw : public FRenderResource
{
public:
    void InitRHI() override
    {
        FString Error;
        FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}});
        FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("FullScreenVS"), GFullScreenVS, Error);
        FPixelShaderRHIRef PS = RHICreatePixelShader(TEXT("HeavyPS"), GHeavyPS, Error);
        State = RHICreateBoundShaderState(Decl, VS, PS, Error);
        ShaderError = Error;
    }
    void ReleaseRHI() override
    {
        for (const FQuery& Q : Queries)
        {
            GLuint64 Done = 0;
            glGetQueryObjectui64v(Q.Id, GL_QUERY_RESULT, &Done);
            DrawSeconds[Q.Frame] = double(GLint64(Done) - Q.Start) * 1e-9;
            glDeleteQueries(1, &Q.Id);
        }
        Queries.clear();
        State.SafeRelease();
    }

    // Rendering thread, inside the frame's draw.
    void Draw(size_t Frame)
    {
        if (!State)
            return;
        FQuery Q{0, Frame, 0};
        glGenQueries(1, &Q.Id);
        glGetInteger64v(GL_TIMESTAMP, &Q.Start);
        RHISetBoundShaderState(State);
        RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
        RHISetBlendState(TStaticBlendState<>::GetRHI());
        const FPositionVertex Triangle[] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};
        RHIDrawPrimitiveUP(PT_TriangleList, 1, Triangle, sizeof(FPositionVertex));
        glQueryCounter(Q.Id, GL_TIMESTAMP);
        Queries.push_back(Q);
    }

    FString ShaderError;
    // Per game frame; -1 until its query is read.
    std::vector<double> DrawSeconds;

private:
    struct FQuery
    {
        GLuint Id;
        size_t Frame;
        GLint64 Start; // nanoseconds of the GL clock
    };
    FBoundShaderStateRHIRef State;
    std::vector<FQuery> Queries;
};

struct FRunCase
{
    const char* Name;
    const TCHAR* CmdLine;
};
void PrintTo(const FRunCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

// The engine tree on the real clock.
class HeadlessFrameTimeTest : public FEngineTreeTest, public ::testing::WithParamInterface<FRunCase>
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        FFakeClock::Remove();
    }
    void TearDown() override
    {
        GetViewportDrawHooks() = FViewportDrawHooks();
        FEngineTreeTest::TearDown();
    }
};

// The game thread runs at most one frame ahead of the drawing: the drawing
// of the frame begun at tick t ends before tick t+2 begins (inline, before
// tick t+1), so it lies inside the two frame times recorded at ticks t+1 and
// t+2. The counted frame times then add up to at least the drawing of every
// frame whose two recorded times are both counted.
TEST_P(HeadlessFrameTimeTest, RecordedFrameTimesHoldTheirDrawing)
{
    // About 30 frames of 1/30 s game time, measured as the game measures
    // them: the clock taken at each frame start.
    WriteMap("BEN_0000_MP0", 1.0, "QUIT");
    GetEngineHooks().CapElapsedTime = [](double) { return 1.0 / 30.0; };
    double LastStart = -1.0;
    GetEngineHooks().FrameStart = [&LastStart]
    {
        const double Now = appSeconds();
        if (LastStart >= 0.0)
            GetBenchmarkFrameLog().AddFrame(Now - LastStart);
        LastStart = Now;
    };
    FTimedHeavyDraw Heavy;
    BeginInitResource(&Heavy); // made with the device
    bool bHeadless = false;
    std::vector<int32> RecordedBeforeFrame;
    GetViewportDrawHooks().DrawEnd = [&](UGameViewportClient*, FViewport*, FCanvas* Canvas)
    {
        bHeadless = appGetRenderDeviceKind() == ERenderDeviceKind::Headless;
        if (!bHeadless)
            return;
        const size_t Frame = RecordedBeforeFrame.size();
        RecordedBeforeFrame.push_back(GetBenchmarkFrameLog().Num());
        Heavy.DrawSeconds.push_back(-1.0);
        Canvas->AddRenderCall([&Heavy, Frame] { Heavy.Draw(Frame); });
    };

    ASSERT_EQ(GuardedMain(GetParam().CmdLine), 0);
    if (!bHeadless)
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL)";
    ASSERT_TRUE(Heavy.ShaderError.IsEmpty()) << Heavy.ShaderError.ToUtf8();

    const TArray<double>& Times = GetBenchmarkFrameLog().GetFrameTimes();
    const int32 Num = int32(Times.size());
    ASSERT_GT(Num, FBenchmarkFrameLog::SkippedFrames + 10);
    double Counted = 0.0;
    for (int32 I = FBenchmarkFrameLog::SkippedFrames; I < Num; ++I)
        Counted += Times[size_t(I)];
    double Drawn = 0.0;
    int32 DrawnFrames = 0;
    for (size_t T = 0; T + 2 < RecordedBeforeFrame.size(); ++T)
    {
        // The times recorded at ticks t+1 and t+2 have these indices.
        const int32 First = RecordedBeforeFrame[T];
        const bool bBothCounted = First >= FBenchmarkFrameLog::SkippedFrames && First + 1 < Num &&
                                  RecordedBeforeFrame[T + 2] == First + 2;
        if (!bBothCounted)
            continue;
        ASSERT_GT(Heavy.DrawSeconds[T], 0.0) << "frame " << T;
        Drawn += Heavy.DrawSeconds[T];
        ++DrawnFrames;
    }
    ASSERT_GT(DrawnFrames, 10);
    EXPECT_GE(Counted, Drawn) << Num - FBenchmarkFrameLog::SkippedFrames << " frames counted in " << Counted
                              << " s hold " << DrawnFrames << " frames drawn in " << Drawn << " s";
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessFrameTimeTest,
                         ::testing::Values(FRunCase{"RenderingThread", TEXT("BEN_0000_MP0")},
                                           FRunCase{"OneThread", TEXT("BEN_0000_MP0 -onethread")}),
                         [](const ::testing::TestParamInfo<FRunCase>& Info)
                         { return std::string(Info.param.Name); });
} // namespace
