/*
 * Drives the render command queue, the resource list and the RHI calls against a recording backend
 * and compares the text lines it leaves behind. Commands run at once on the test's thread until
 * StartRenderingThread is called; after that they are queued, so results are read only once a
 * flush, a fence wait or a stop has let them finish. Tests that start no thread call the RHI
 * functions directly. TakeLines hands over the recorded lines and empties the record, so calls
 * made as preparation are drained before the part under test.
 */
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Support/TestSupport.h"

#include <condition_variable>
#include <mutex>

namespace
{
// Adds nothing to the fixture but the suite name. TearDown still stops the thread and releases
// resources when an ASSERT leaves a test early.
class RenderCoreTest : public FRecordingRenderTest
{
};

// A small frame: a buffer, a draw, a present.
void EnqueueSmallFrame()
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(MakeBuffer,
                                  []
                                  {
                                      // The static reference outlives the command, so it is
                                      // released by hand. That puts the Release line at a fixed
                                      // place, after SetStreamSource and before Clear, and leaves
                                      // no buffer held when the backend goes.
                                      static FVertexBufferRHIRef Buffer;
                                      Buffer = RHICreateVertexBuffer(48, nullptr, true);
                                      RHISetStreamSource(0, Buffer, 16);
                                      Buffer.SafeRelease();
                                  });
    // Captured by value, because with a thread running this function may return before the draw
    // command is executed.
    const uint32 Prims = 2;
    ENQUEUE_UNIQUE_RENDER_COMMAND(Draw,
                                  [Prims]
                                  {
                                      // Colour and depth are cleared and stencil is not, which is
                                      // why the expected Clear line has Color and Depth parts
                                      // only.
                                      RHIClear(true, FLinearColor(0.5f, 0.25f, 0.0f, 1.0f), true, 1.0f, false,
                                               0);
                                      RHIDrawPrimitive(PT_TriangleStrip, 0, Prims);
                                      RHIPresent();
                                  });
}

TEST_F(RenderCoreTest, ThreadedCommandsRecordTheSameCallsAsInline)
{
    EnqueueSmallFrame();
    // Taking the lines here empties the record, so the threaded pass below is compared on its own.
    const TArray<std::string> Inline = Recorder->TakeLines();
    const TArray<std::string> Expected = {
        "CreateVertexBuffer VB1 Size=48 Dynamic=1",
        "SetStreamSource 0 VB1 Stride=16",
        "Release VB1",
        "Clear Color=0.5,0.25,0,1 Depth=1",
        "DrawPrimitive PT_TriangleStrip Base=0 Prims=2",
        "Present",
    };
    EXPECT_EQ(Inline, Expected);

    StartRenderingThread(nullptr);
    ASSERT_TRUE(GIsThreadedRendering);
    EnqueueSmallFrame();
    // Waits for the queued commands; without it the lines could be read before the frame has been
    // recorded.
    FlushRenderingCommands();
    StopRenderingThread();
    TArray<std::string> Threaded = Recorder->TakeLines();
    // The second buffer is numbered on from the first.
    ASSERT_EQ(Threaded.size(), Expected.size());
    EXPECT_EQ(Threaded[0], "CreateVertexBuffer VB2 Size=48 Dynamic=1");
    EXPECT_EQ(Threaded[2], "Release VB2");
    // The first three lines carry the buffer's number, VB1 in one pass and VB2 in the other, so
    // only the tail from index 3 can be compared as it stands.
    EXPECT_EQ(std::vector(Threaded.begin() + 3, Threaded.end()),
              std::vector(Expected.begin() + 3, Expected.end()));
}

TEST_F(RenderCoreTest, CommandsRunOnTheRenderingThreadOnlyWhileItRuns)
{
    bool bInlineOnRenderSide = false;
    // With no thread running, the command executes inside the macro on the test's own thread,
    // which then counts as the rendering thread.
    ENQUEUE_UNIQUE_RENDER_COMMAND(Probe, [&] { bInlineOnRenderSide = IsInRenderingThread(); });
    EXPECT_TRUE(bInlineOnRenderSide);

    StartRenderingThread(nullptr);
    // Both start at the opposite of the expected value, so a command that never ran fails the
    // test. They are atomic because another thread writes them.
    std::atomic<bool> bThreadSide{false}, bGameSide{true};
    ENQUEUE_UNIQUE_RENDER_COMMAND(Probe,
                                  [&]
                                  {
                                      bThreadSide = IsInRenderingThread();
                                      bGameSide = IsInGameThread();
                                  });
    FlushRenderingCommands();
    EXPECT_TRUE(bThreadSide);
    EXPECT_FALSE(bGameSide);
    // The same question that was answered with true before the start: while the thread runs, the
    // test's thread is the game side only.
    EXPECT_FALSE(IsInRenderingThread());
    StopRenderingThread();
    EXPECT_FALSE(GIsThreadedRendering);
    EXPECT_TRUE(IsInRenderingThread());
}

TEST_F(RenderCoreTest, CapturedCopiesKeepTheirValueWhenTheSourceChanges)
{
    StartRenderingThread(nullptr);
    std::mutex Gate;
    Gate.lock();
    // The test holds Gate, so this command blocks the rendering thread and keeps the Copy command
    // behind it from running until Text has been changed.
    ENQUEUE_UNIQUE_RENDER_COMMAND(Hold, [&Gate] { std::lock_guard<std::mutex> Wait(Gate); });
    std::string Text = "before";
    std::string Seen;
    // Text is copied when the command is enqueued, while Seen is a reference written when it runs.
    // The copy holds "before", so the later assignment of "after" can't reach it.
    ENQUEUE_UNIQUE_RENDER_COMMAND(Copy, [Text, &Seen] { Seen = Text; });
    Text = "after";
    // Must come before the flush: the flush waits for Hold, and Hold waits for this mutex.
    Gate.unlock();
    FlushRenderingCommands();
    EXPECT_EQ(Seen, "before");
}

TEST_F(RenderCoreTest, FencePendsUntilTheRenderingThreadPassesIt)
{
    FRenderCommandFence Inline;
    // Without a thread the fence command runs at once, so the count is back to 0 before
    // BeginFence's caller looks at it.
    Inline.BeginFence();
    EXPECT_EQ(Inline.GetNumPendingFences(), 0);

    StartRenderingThread(nullptr);
    std::mutex Lock;
    std::condition_variable Wake;
    bool bRelease = false;
    ENQUEUE_UNIQUE_RENDER_COMMAND(Hold,
                                  [&]
                                  {
                                      std::unique_lock<std::mutex> Guard(Lock);
                                      // The predicate makes the order of wait and notify
                                      // irrelevant: if bRelease is already set when the command
                                      // gets here, it doesn't sleep at all.
                                      Wake.wait(Guard, [&] { return bRelease; });
                                  });
    FRenderCommandFence Fence;
    Fence.BeginFence();
    Fence.BeginFence();
    // Both fences are queued behind the held command, so neither can have passed. This is an
    // EXPECT because an early return would destroy Lock and Wake while the command is still
    // waiting on them.
    EXPECT_EQ(Fence.GetNumPendingFences(), 2);
    {
        std::lock_guard<std::mutex> Guard(Lock);
        // Set under the mutex so that the waiting command can't miss the change between testing
        // the predicate and going to sleep.
        bRelease = true;
    }
    Wake.notify_all();
    Fence.Wait();
    EXPECT_EQ(Fence.GetNumPendingFences(), 0);
}

// A resource that says what it does, in order.
class FLoggedResource : public FRenderResource
{
public:
    // The log is borrowed and must outlive the resource, so the tests declare it first. The
    // overrides may append from the rendering thread, so it is read only after a flush or a stop.
    FLoggedResource(std::string InName, TArray<std::string>& InLog) : Name(std::move(InName)), Log(InLog) {}
    void InitRHI() override
    {
        Log.push_back("Init " + Name);
        // Gives each Init a matching CreateVertexBuffer line in the recorder, so the log and the
        // backend's record can be checked against each other.
        Buffer = RHICreateVertexBuffer(16, nullptr, false);
    }
    void ReleaseRHI() override
    {
        Log.push_back("Release " + Name);
        // May run with no buffer held, as when a resource is updated without a backend; the log
        // entry is still written then.
        Buffer.SafeRelease();
    }
    // The dynamic pair only logs and touches no RHI object, so a dynamic reinit shows in the log
    // but adds no recorder line.
    void InitDynamicRHI() override { Log.push_back("InitDynamic " + Name); }
    void ReleaseDynamicRHI() override { Log.push_back("ReleaseDynamic " + Name); }

private:
    std::string Name;
    TArray<std::string>& Log;
    FVertexBufferRHIRef Buffer;
};

TEST_F(RenderCoreTest, ResourcesInitOnceAndReleaseNewestFirst)
{
    TArray<std::string> Log;
    FLoggedResource A("A", Log), B("B", Log);
    StartRenderingThread(nullptr);
    BeginInitResource(&A);
    BeginInitResource(&B);
    BeginInitResource(&A); // already initialised: nothing
    FlushRenderingCommands();
    StopRenderingThread();
    // The list keeps the order of initialisation, and the repeated BeginInitResource has not added
    // A a second time. Stopping the thread leaves the resources initialised.
    EXPECT_EQ(FRenderResource::GetResourceList(), (TArray<FRenderResource*>{&A, &B}));

    // Releases the dynamic part of every listed resource first and only then makes them again,
    // both passes in list order. Init and Release are not called.
    FRenderResource::ReinitAllDynamicRHI();
    ReleaseAllRenderResources();
    // Three groups of four: the first initialisation with dynamic before static, the dynamic
    // reinit, then the release from the newest back with static before dynamic.
    const TArray<std::string> Expected = {
        "InitDynamic A",    "Init A",           "InitDynamic B", "Init B",
        "ReleaseDynamic A", "ReleaseDynamic B", "InitDynamic A", "InitDynamic B",
        "Release B",        "ReleaseDynamic B", "Release A",     "ReleaseDynamic A",
    };
    EXPECT_EQ(Log, Expected);
    EXPECT_TRUE(FRenderResource::GetResourceList().empty());
    EXPECT_FALSE(A.IsInitialized());
    const TArray<std::string> Calls = Recorder->TakeLines();
    // B was made second and so holds VB2, which goes first. The dynamic reinit in between has left
    // no call.
    const TArray<std::string> ExpectedCalls = {
        "CreateVertexBuffer VB1 Size=16 Dynamic=0",
        "CreateVertexBuffer VB2 Size=16 Dynamic=0",
        "Release VB2",
        "Release VB1",
    };
    EXPECT_EQ(Calls, ExpectedCalls);
}

// Without a backend a resource is listed but makes nothing; each backend
// that comes up makes its parts, and each that goes drops them.
TEST_F(RenderCoreTest, ResourcesMakeTheirPartsOnEachBackendThatComesUp)
{
    // Takes down the backend that SetUp installed. From here the test reads each new backend
    // through its own pointer and leaves Recorder alone.
    RHIExit();
    TArray<std::string> Log;
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FLoggedResource A("A", Log);
    BeginInitResource(&A);
    BeginUpdateResourceRHI(&A);
    FRenderResource::ReinitAllDynamicRHI();
    EXPECT_TRUE(A.IsInitialized());
    EXPECT_EQ(FRenderResource::GetResourceList(), (TArray<FRenderResource*>{&A}));
    // Only the release halves run without a backend: the update gives Release and ReleaseDynamic,
    // the reinit gives the second ReleaseDynamic, and the initialisation itself logs nothing.
    EXPECT_EQ(Log, (TArray<std::string>{"Release A", "ReleaseDynamic A", "ReleaseDynamic A"}));
    Log.clear();

    auto First = std::make_unique<FRecordingRHI>();
    // The raw pointer is taken before ownership moves into RHIInit, and is used only until the
    // next RHIInit replaces this backend.
    FRecordingRHI* FirstRecorder = First.get();
    RHIInit(std::move(First));
    // Nothing was enqueued for A after the log was cleared, so RHIInit itself has gone through the
    // list and made the buffer.
    EXPECT_EQ(FirstRecorder->TakeLines(), (TArray<std::string>{"CreateVertexBuffer VB1 Size=16 Dynamic=0"}));
    // A new backend: the old one's parts are dropped before it goes.
    auto Second = std::make_unique<FRecordingRHI>();
    FRecordingRHI* SecondRecorder = Second.get();
    RHIInit(std::move(Second));
    // VB1 again, since each recorder numbers its objects from 1.
    EXPECT_EQ(SecondRecorder->TakeLines(), (TArray<std::string>{"CreateVertexBuffer VB1 Size=16 Dynamic=0"}));
    RHIExit();
    // Losing the backend drops the parts but not the initialised state, which is what lets a later
    // backend make them again.
    EXPECT_TRUE(A.IsInitialized());
    const TArray<std::string> Expected = {
        "InitDynamic A", "Init A", "Release A", "ReleaseDynamic A",
        "InitDynamic A", "Init A", "Release A", "ReleaseDynamic A",
    };
    EXPECT_EQ(Log, Expected);
    EXPECT_EQ(Warnings.Lines, TArray<std::string>{});
    // A still counts as initialised, and destroying it in that state would log a warning, so it is
    // released by hand.
    A.ReleaseResource();
}

TEST_F(RenderCoreTest, ResourceDestroyedWhileInitialisedLeavesTheList)
{
    TArray<std::string> Log;
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    {
        FLoggedResource A("A", Log);
        BeginInitResource(&A);
        ASSERT_EQ(FRenderResource::GetResourceList().size(), 1u);
    }
    // FLoggedResource has no destructor of its own, so the base class takes it off the list. The
    // ReleaseRHI override can't be reached by then, hence the warning that asks for a release
    // beforehand.
    EXPECT_TRUE(FRenderResource::GetResourceList().empty());
    EXPECT_TRUE(Warnings.Contains("destroyed while initialised"));
}

TEST_F(RenderCoreTest, StateObjectsRecordTheirSettings)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Make;
        std::string Line;
    };
    // The order matters, as the expected names count up per kind: the second blend state is BS2,
    // while the first depth state is DS1. The translucent case gives no alpha test and so shows
    // the defaults, Always/0.
    const FCase Cases[] = {
        {"translucent blend",
         [] {
             RHICreateBlendState({BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha, BO_Add, BF_One, BF_Zero});
         },
         "CreateBlendState BS1 Color=Add(SrcAlpha,InvSrcAlpha) Alpha=Add(One,Zero) AlphaTest=Always/0"},
        {"masked blend",
         [] {
             RHICreateBlendState({BO_Add, BF_One, BF_Zero, BO_Add, BF_One, BF_Zero, CF_Greater, 128});
         },
         "CreateBlendState BS2 Color=Add(One,Zero) Alpha=Add(One,Zero) AlphaTest=Greater/128"},
        {"depth read only",
         [] {
             RHICreateDepthState({false, CF_Less});
         },
         "CreateDepthState DS1 Write=0 Test=Less"},
        {"reversed culling",
         [] {
             RHICreateRasterizerState({FM_Solid, CM_CCW, 0.0f, 0.0f});
         },
         "CreateRasterizerState RS1 Fill=Solid Cull=CCW DepthBias=0 SlopeBias=0"},
        {"clamped bilinear",
         [] {
             RHICreateSamplerState({SF_Bilinear, AM_Clamp, AM_Clamp, AM_Wrap, 0.0f});
         },
         "CreateSamplerState SS1 Filter=Bilinear Address=Clamp,Clamp,Wrap MipBias=0"},
    };
    for (const FCase& C : Cases)
    {
        C.Make();
        const TArray<std::string> Lines = Recorder->TakeLines();
        ASSERT_FALSE(Lines.empty()) << C.Name;
        // Only the first line is compared. Make drops the returned reference at once, and whatever
        // that may record is left out.
        EXPECT_EQ(Lines[0], C.Line) << C.Name;
    }
}

TEST_F(RenderCoreTest, StaticStatesAreMadeOncePerBackend)
{
    using FAlphaBlend = TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha>;
    FBlendStateRHIParamRef First = FAlphaBlend::GetRHI();
    EXPECT_EQ(FAlphaBlend::GetRHI(), First);
    EXPECT_NE(TStaticBlendState<>::GetRHI(), First);
    using FReadOnlyDepth = TStaticDepthState<false, CF_Always>;
    EXPECT_EQ(FReadOnlyDepth::GetRHI(), FReadOnlyDepth::GetRHI());
    // Five GetRHI calls have led to three creations, as repeated template arguments share one
    // object.
    EXPECT_EQ(Recorder->TakeLines().size(), 3u); // two blend states, one depth state

    // A new backend makes its own.
    RHIInit(std::make_unique<FRecordingRHI>());
    // The backend was moved into RHIInit, so it is reached again through the global pointer.
    auto* Second = static_cast<FRecordingRHI*>(GDynamicRHI);
    FAlphaBlend::GetRHI();
    // The state cached for the earlier backend was not handed out again: the same type had to
    // create its object here, giving one line.
    EXPECT_EQ(Second->GetLines().size(), 1u);
}

TEST_F(RenderCoreTest, VertexDeclarationKeepsTheEngineElementCodes)
{
    // A 64-byte dynamic vertex: position, two texture coordinates, colour.
    const FVertexDeclarationElementList Elements = {
        {0, 0, VET_Float4, VEU_Position, 0},
        {0, 16, VET_Float2, VEU_TextureCoordinate, 0},
        {0, 24, VET_Float4, VEU_TextureCoordinate, 1},
        {0, 40, VET_Float3, VEU_Normal, 0},
        {0, 52, VET_Color, VEU_Color, 0},
    };
    // Pins the enum values as plain numbers: VET_Float2 is 2 and VEU_Normal, on the next line, is
    // 4. Reordering either enum breaks this even where the names still match.
    EXPECT_EQ(Elements[1].Type, 2);
    EXPECT_EQ(Elements[3].Usage, 4);
    RHICreateVertexDeclaration(Elements);
    EXPECT_EQ(
        Recorder->TakeLines()[0],
        "CreateVertexDeclaration VD1 [0+0 VET_Float4 VEU_Position0] [0+16 VET_Float2 VEU_TextureCoordinate0] "
        "[0+24 VET_Float4 VEU_TextureCoordinate1] [0+40 VET_Float3 VEU_Normal0] [0+52 VET_Color VEU_Color0]");

    struct FLocation
    {
        EVertexElementUsage Usage;
        uint8 Index;
        int32 Location;
    };
    // Texture coordinates take consecutive locations from 7, so index 7 gives 7 + 7 = 14. Index 8
    // has no location and yields -1, as does a second position.
    const FLocation Locations[] = {
        {VEU_Position, 0, 0},
        {VEU_Normal, 0, 1},
        {VEU_Tangent, 0, 2},
        {VEU_Color, 0, 4},
        {VEU_BlendWeight, 0, 5},
        {VEU_TextureCoordinate, 0, 7},
        {VEU_TextureCoordinate, 7, 14},
        {VEU_TextureCoordinate, 8, -1},
        {VEU_Position, 1, -1},
    };
    for (const FLocation& L : Locations)
        EXPECT_EQ(RHIGetVertexAttributeLocation(L.Usage, L.Index), L.Location)
            << int(L.Usage) << "/" << int(L.Index);
}

TEST_F(RenderCoreTest, PrimitiveCountsGiveVertexCounts)
{
    struct FCase
    {
        EPrimitiveType Type;
        uint32 Prims;
        uint32 Vertices;
    };
    // Lists multiply (2 triangles need 2 * 3 = 6), strips and fans add two (2 + 2 = 4, 1 + 2 = 3).
    // Zero primitives give 0 vertices, not the 2 that the strip formula alone would give.
    const FCase Cases[] = {{PT_TriangleList, 2, 6}, {PT_TriangleStrip, 2, 4}, {PT_TriangleStrip, 0, 0},
                           {PT_LineList, 3, 6},     {PT_PointList, 5, 5},     {PT_TriangleFan, 1, 3}};
    for (const FCase& C : Cases)
        EXPECT_EQ(RHIGetVertexCountForPrimitiveCount(C.Prims, C.Type), C.Vertices) << int(C.Type);
}

TEST_F(RenderCoreTest, BadCallsWarnNamingTheCallAndDoNothing)
{
    // Twelve bytes at 2 bytes an index make 6 indices, the limit that the indexed draws below are
    // measured against.
    FIndexBufferRHIRef Indices = RHICreateIndexBuffer(2, 12, nullptr, false);
    FVertexBufferRHIRef Vertices = RHICreateVertexBuffer(32, nullptr, false);
    FTexture2DRHIRef Texture = RHICreateTexture2D(8, 4, PF_A8R8G8B8, 4, 0);
    Recorder->TakeLines();
    const uint8 Bytes[64] = {};
    struct FCase
    {
        const char* Call;
        std::function<void()> Run;
    };
    // Several cases miss by a little: 24 + 16 = 40 bytes overrun the 32-byte vertex buffer, an 8 x
    // 4 texture has 4 mips (8, 4, 2, 1) and not 5, and 2 triangles from index 3 need 3 + 6 = 9 of
    // 6 indices.
    const FCase Cases[] = {
        {"RHICreateIndexBuffer", [] { RHICreateIndexBuffer(3, 12, nullptr, false); }},
        {"RHICreateIndexBuffer", [] { RHICreateIndexBuffer(4, 6, nullptr, false); }},
        {"RHICreateVertexBuffer", [] { RHICreateVertexBuffer(0, nullptr, false); }},
        {"RHIUpdateVertexBuffer", [&] { RHIUpdateVertexBuffer(Vertices, 24, 16, Bytes); }},
        {"RHICreateVertexDeclaration",
         [] {
             RHICreateVertexDeclaration({{0, 0, 99, VEU_Position, 0}});
         }},
        {"RHICreateVertexDeclaration",
         [] {
             RHICreateVertexDeclaration({{9, 0, VET_Float3, VEU_Position, 0}});
         }},
        {"RHICreateTexture2D", [] { RHICreateTexture2D(0, 4, PF_A8R8G8B8, 1, 0); }},
        {"RHICreateTexture2D", [] { RHICreateTexture2D(8, 4, PF_A8R8G8B8, 5, 0); }},
        {"RHIUpdateTexture2D", [&] { RHIUpdateTexture2D(Texture, 1, Bytes, 64); }},
        {"RHIUpdateTexture2D", [&] { RHIUpdateTexture2D(Texture, 4, Bytes, 4); }},
        {"RHIDrawIndexedPrimitive",
         [&] { RHIDrawIndexedPrimitive(Indices, PT_TriangleList, 0, 0, 4, 3, 2); }},
        {"RHIDrawIndexedPrimitive", [] { RHIDrawIndexedPrimitive(nullptr, PT_TriangleList, 0, 0, 4, 0, 1); }},
        {"RHIDrawPrimitive", [] { RHIDrawPrimitive(EPrimitiveType(9), 0, 1); }},
        {"RHIDrawPrimitiveUP", [] { RHIDrawPrimitiveUP(PT_TriangleList, 1, nullptr, 16); }},
        {"RHIReadSurfaceData",
         []
         {
             FImage Out;
             // The back buffer is 64 wide, so a width of 65 is one pixel too many.
             RHIReadSurfaceData(RHIGetBackBuffer(), 0, 0, 65, 32, Out);
         }},
        {"RHISetStreamSource", [&] { RHISetStreamSource(8, Vertices, 16); }},
    };
    for (const FCase& C : Cases)
    {
        // A fresh capture for each case, so the count of one below covers this call alone.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        C.Run();
        ASSERT_EQ(Warnings.Lines.size(), 1u) << C.Call;
        // A result of 0 from rfind with position 0 means that the warning starts with the
        // function's name and a colon.
        EXPECT_EQ(Warnings.Lines[0].rfind(std::string(C.Call) + ": ", 0), 0u) << Warnings.Lines[0];
        EXPECT_TRUE(Recorder->TakeLines().empty()) << C.Call;
    }
    // The edge that fits is accepted.
    RHIDrawIndexedPrimitive(Indices, PT_TriangleList, 0, 0, 4, 3, 1);
    // One triangle from index 3 uses 3 + 3 = 6 indices, exactly the whole buffer.
    EXPECT_EQ(Recorder->TakeLines().size(), 1u);
}

TEST_F(RenderCoreTest, BoundShaderStateMapsTheUniformsOfBothShaders)
{
    FString Error;
    FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float3, VEU_Position, 0}});
    // Tint is declared in both shaders, here with a trailing comment that must not disturb the
    // reading of the uniforms.
    FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("TestVS"),
                                                   "#version 330\nuniform mat4 LocalToWorld;\n"
                                                   "uniform vec4 Tint; // shared\nvoid main() {}\n",
                                                   Error);
    FPixelShaderRHIRef PS =
        RHICreatePixelShader(TEXT("TestPS"),
                             "#version 330\nuniform vec4 Tint;\nuniform sampler2D Diffuse;\n"
                             "uniform float Weights[4];\nvoid main() {}\n",
                             Error);
    FBoundShaderStateRHIRef State = RHICreateBoundShaderState(Decl, VS, PS, Error);
    ASSERT_TRUE(State);
    struct FCase
    {
        const char* Name;
        int32 Location;
        uint32 NumBytes;
        bool bSampler;
    };
    // Locations count up through the vertex shader's uniforms, then the pixel shader's new ones.
    // Tint keeps location 1 for both, so five declarations give four entries. Sizes are in bytes:
    // a mat4 is 16 * 4 = 64, four floats are 16, and a sampler has 0.
    const FCase Cases[] = {{"LocalToWorld", 0, 64, false},
                           {"Tint", 1, 16, false},
                           {"Diffuse", 2, 0, true},
                           {"Weights", 3, 16, false}};
    ASSERT_EQ(State->ParameterMap.GetParameters().size(), std::size(Cases));
    for (const FCase& C : Cases)
    {
        const FShaderParameterInfo* P = State->ParameterMap.FindParameter(FString::FromUtf8(C.Name));
        ASSERT_TRUE(P) << C.Name;
        EXPECT_EQ(P->Location, C.Location) << C.Name;
        EXPECT_EQ(P->NumBytes, C.NumBytes) << C.Name;
        EXPECT_EQ(P->bSampler, C.bSampler) << C.Name;
    }
    int32 Location = 0;
    uint32 Size = 1;
    // Names are case sensitive, so "tint" is not found. Location starts at 0 to show that a failed
    // lookup overwrites it with -1, the value that RHISetShaderParameter ignores.
    EXPECT_FALSE(State->ParameterMap.FindParameterAllocation(TEXT("tint"), Location, Size));
    EXPECT_EQ(Location, -1);

    Recorder->TakeLines();
    RHISetBoundShaderState(State);
    const float Tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    // The recorded line names Tint although only location 1 is passed; the name comes from the
    // bound state, so the state is set first.
    RHISetShaderParameter(1, Tint, sizeof(Tint));
    RHISetShaderParameter(-1, Tint, sizeof(Tint)); // an optional parameter not declared: nothing
    const TArray<std::string> Expected = {"SetBoundShaderState BSS1",
                                          "SetShaderParameter 1 Tint 1,0.5,0.25,1"};
    EXPECT_EQ(Recorder->TakeLines(), Expected);
}

TEST_F(RenderCoreTest, TargetSurfaceComesWithItsTexture)
{
    FSurfaceRHIRef Color = RHICreateTargetableSurface(32, 16, PF_A8R8G8B8);
    FSurfaceRHIRef Depth = RHICreateTargetableSurface(32, 16, PF_DepthStencil);
    // An ASSERT, since the resolve below goes through Color->Texture. The depth surface comes
    // without a texture.
    ASSERT_TRUE(Color && Color->Texture);
    EXPECT_FALSE(Depth->Texture);
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    // Leaves one warning and no SetRenderTarget line, so the only such line expected is that of
    // the call after it.
    RHISetRenderTarget(Depth, Color); // swapped: refused
    RHISetRenderTarget(Color, Depth);
    RHICopyToResolveTarget(Color, Color->Texture);
    const TArray<std::string> Expected = {
        "CreateTargetableSurface SF1 32x16 PF_A8R8G8B8 Texture=TX1",
        "CreateTargetableSurface SF2 32x16 PF_DepthStencil",
        "SetRenderTarget SF1 SF2",
        "CopyToResolveTarget SF1 TX1",
    };
    EXPECT_EQ(Recorder->TakeLines(), Expected);
    EXPECT_EQ(Warnings.Lines.size(), 1u);
}
} // namespace
