// Canvas quads a frame at 1280 x 720, headless: through the canvas, render
// commands, the rendering thread and the OpenGL backend; then the same
// quads by a minimal OpenGL loop on the same context. Both end each frame
// in glFinish. Prints both rates and their ratio (goal: 0.7 or better).
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderingThread.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
constexpr uint32 GSizeX = 1280, GSizeY = 720;

// Supplies only a size and the back buffer flag; it holds no surface of its own.
class FBackBuffer : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return GSizeX; }
    uint32 GetRenderTargetSizeY() const override { return GSizeY; }
    bool IsBackBuffer() const override { return true; }
};

class FBenchTexture : public FTexture
{
public:
    explicit FBenchTexture(uint8 Shade) : Shade(Shade) {}
    void InitRHI() override
    {
        // 1024 bytes, all set to Shade, alpha included. With the channels equal, their order in
        // the format makes no difference to the picture, so the plain path's GL_RGBA upload
        // matches.
        std::vector<uint8> Pixels(16 * 16 * 4, Shade);
        TextureRHI = RHICreateTexture2D(16, 16, PF_A8R8G8B8, 1, TexCreate_None);
        RHIUpdateTexture2D(TextureRHI, 0, Pixels.data(), uint32(Pixels.size()));
        SamplerStateRHI = TStaticSamplerState<SF_Bilinear>::GetRHI();
    }
    uint8 Shade;
};

FBenchTexture GTextureA(200), GTextureB(90);

// Quads a second by path and count.
std::map<std::pair<int, int64>, double> GRates;

bool StartDevice()
{
    // The device is started at most once and the outcome is remembered, failure included, so every
    // later call returns the first answer. Any kind of device but a headless one counts as
    // failure.
    static bool bStarted = false, bOk = false;
    if (!bStarted)
    {
        bStarted = true;
        FRenderDeviceOptions Options;
        Options.SizeX = int32(GSizeX);
        Options.SizeY = int32(GSizeY);
        bOk = appInitRenderDevice(Options) == ERenderDeviceKind::Headless;
    }
    return bOk;
}

// Where quad I of N goes: a grid over the screen, first half one texture.
void QuadPlace(int64 I, float& X, float& Y)
{
    // The remainder keeps the 32-pixel quad on the screen: X is at most 1247 and Y at most 687.
    // Quad 100 lands at 3700 % 1248 = 1204 and 5300 % 688 = 484. Both paths call this, so they
    // cover the same pixels.
    X = float((I * 37) % (GSizeX - 32));
    Y = float((I * 53) % (GSizeY - 32));
}

void BM_CanvasQuads(benchmark::State& State)
{
    if (!StartDevice())
        return State.SkipWithError("no headless OpenGL context");
    // Queued ahead of the first frame, so the textures exist by the time the rendering thread
    // reaches the tiles that use them.
    BeginInitResource(&GTextureA);
    BeginInitResource(&GTextureB);
    const FTexture* A = &GTextureA;
    const FTexture* B = &GTextureB;
    FBackBuffer Target;
    FCanvas Canvas(&Target);
    const int64 N = State.range(0);
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        Canvas.BeginFrame();
        Canvas.Clear(FLinearColor(0, 0, 0, 1));
        for (int64 I = 0; I < N; ++I)
        {
            float X, Y;
            QuadPlace(I, X, Y);
            // The first half uses A and the rest B, so the texture changes only once a frame, as
            // in the plain loop's two draws. Alpha 0.5 makes blending matter.
            Canvas.DrawTile(X, Y, 32, 32, 0, 0, 1, 1, FLinearColor(1, 1, 1, 0.5f), I < N / 2 ? A : B);
        }
        Canvas.Flush();
        // Queued behind the canvas's own commands, so it waits for the GPU to finish them. The
        // flush then holds this thread until the rendering thread has run everything; without the
        // pair, the time would cover little more than queueing.
        ENQUEUE_UNIQUE_RENDER_COMMAND(FinishFrameCommand, [] { RHIFinish(); });
        FlushRenderingCommands();
    }
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    // Path 0 is the canvas and 1 plain OpenGL. With 1000 quads, 200 iterations in half a second
    // give 400000 quads a second. A later call with the same count overwrites the entry.
    GRates[{0, N}] = double(N) * double(State.iterations()) / Seconds;
    State.SetItemsProcessed(State.iterations() * N);
}
// Much of the work happens on the rendering thread, so wall time is what counts. Each Arg becomes
// N and must match the counts that main looks up.
BENCHMARK(BM_CanvasQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two inputs are matched by name with the outputs of the vertex shader, so they can't be
// renamed here alone. The sampler uniform is never set and keeps its default, texture unit 0.
constexpr const char* GPlainPS = R"(#version 330
in vec2 VTexCoord;
in vec4 VColor;
uniform sampler2D Texture;
out vec4 OutColor;
void main() { OutColor = VColor * texture(Texture, VTexCoord); }
)";

// The same frame with bare OpenGL: one buffer of vertices and indices,
// two draws (one a texture), blending on.
struct FPlainGL
{
    GLuint Program = 0, VAO = 0, VBO = 0, IBO = 0, Tex[2] = {0, 0};
    GLint TransformLoc = -1;
    GLint Framebuffer = 0; // the context's back buffer
    // Creates the objects that Frame reuses. Has to run on the rendering thread, where the OpenGL
    // context is current, and before the first Frame.
    void Init()
    {
        // Selecting no target makes the backend bind its back buffer. The query then learns that
        // framebuffer's name, which needn't be 0 on a headless context.
        RHISetRenderTarget(nullptr, nullptr);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Framebuffer);
        const auto Compile = [](GLenum Kind, const char* Src)
        {
            GLuint S = glCreateShader(Kind);
            glShaderSource(S, 1, &Src, nullptr);
            glCompileShader(S);
            return S;
        };
        // The vertex shader comes from the renderer; its Transform uniform and attribute locations
        // 0, 4 and 7 are what Frame relies on.
        const GLuint VS = Compile(GL_VERTEX_SHADER, GetSimpleElementVertexShaderSource()),
                     PS = Compile(GL_FRAGMENT_SHADER, GPlainPS);
        Program = glCreateProgram();
        glAttachShader(Program, VS);
        glAttachShader(Program, PS);
        glLinkProgram(Program);
        // The linked program keeps working: attached shaders are only marked here and go away with
        // it.
        glDeleteShader(VS);
        glDeleteShader(PS);
        TransformLoc = glGetUniformLocation(Program, "Transform");
        glGenVertexArrays(1, &VAO);
        glGenBuffers(1, &VBO);
        glGenBuffers(1, &IBO);
        glGenTextures(2, Tex);
        for (int T = 0; T < 2; ++T)
        {
            // The same size and shades as GTextureA and GTextureB, in the same order.
            std::vector<uint8> Pixels(16 * 16 * 4, T ? 90 : 200);
            glBindTexture(GL_TEXTURE_2D, Tex[T]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
            // Needed because the default filter expects mipmaps; with only level 0 uploaded the
            // texture would be incomplete and not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
    }
    void Frame(int64 N)
    {
        std::vector<FSimpleElementVertex> V;
        std::vector<uint32> Idx;
        // Four vertices and six indices a quad, reserved up front so that filling the vectors
        // doesn't reallocate.
        V.reserve(size_t(N) * 4);
        Idx.reserve(size_t(N) * 6);
        const FLinearColor C(1, 1, 1, 0.5f);
        for (int64 I = 0; I < N; ++I)
        {
            float X, Y;
            QuadPlace(I, X, Y);
            const uint32 Base = uint32(V.size());
            V.push_back({{X, Y, 0, 1}, {0, 0}, C});
            V.push_back({{X + 32, Y, 0, 1}, {1, 0}, C});
            V.push_back({{X, Y + 32, 0, 1}, {0, 1}, C});
            V.push_back({{X + 32, Y + 32, 0, 1}, {1, 1}, C});
            // Two triangles sharing the edge between corners 1 and 2. For the second quad Base is
            // 4, giving 4 5 6 and 5 7 6.
            for (uint32 K : {0u, 1u, 2u, 1u, 3u, 2u})
                Idx.push_back(Base + K);
        }
        // The backend draws on this same context, so target, viewport and blending are set again
        // each frame and not assumed from the last one.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(Framebuffer));
        glViewport(0, 0, GSizeX, GSizeY);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(Program);
        const FMatrix M = GetCanvasPixelToClip(GSizeX, GSizeY);
        // Sent without transposing: the rows of FMatrix arrive as the columns of the shader's
        // matrix.
        glUniformMatrix4fv(TransformLoc, 1, GL_FALSE, &M.M[0][0]);
        glBindVertexArray(VAO);
        glBindBuffer(GL_ARRAY_BUFFER, VBO);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(V.size() * sizeof(V[0])), V.data(), GL_STREAM_DRAW);
        // The index buffer binding is stored in the bound vertex array, so the VAO has to be bound
        // first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IBO);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Idx.size() * 4), Idx.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        // The stride of 40 is 16 bytes of position, 8 of texture coordinates and 16 of colour, at
        // offsets 0, 16 and 24. A change to FSimpleElementVertex has to be carried over here.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 40, nullptr);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(24));
        // Counts indices, not quads: for 1000 quads the first draw takes 3000. An odd quad would
        // fall to the second draw, as it does on the canvas.
        const GLsizei Half = GLsizei(N / 2) * 6;
        glBindTexture(GL_TEXTURE_2D, Tex[0]);
        glDrawElements(GL_TRIANGLES, Half, GL_UNSIGNED_INT, nullptr);
        glBindTexture(GL_TEXTURE_2D, Tex[1]);
        // The last argument is a byte offset into the index buffer: 3000 indices of 4 bytes start
        // the second draw at 12000.
        glDrawElements(GL_TRIANGLES, GLsizei(Idx.size()) - Half, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(Half) * 4));
        // Unbound so that later index buffer or attribute calls by the backend don't alter this
        // vertex array.
        glBindVertexArray(0);
        glFinish();
    }
};

void BM_PlainGLQuads(benchmark::State& State)
{
    if (!StartDevice())
        return State.SkipWithError("no headless OpenGL context");
    // Static so that the OpenGL objects outlast this call and serve both quad counts. Only the
    // command below touches Plain and bInit, so they stay on the rendering thread.
    static FPlainGL Plain;
    static bool bInit = false;
    const int64 N = State.range(0);
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        ENQUEUE_UNIQUE_RENDER_COMMAND(PlainGLFrameCommand,
                                      [N]
                                      {
                                          // Set up inside the first command because this
                                          // benchmark's own thread isn't the one that issues
                                          // OpenGL calls.
                                          if (!bInit)
                                          {
                                              Plain.Init();
                                              bInit = true;
                                          }
                                          Plain.Frame(N);
                                      });
        FlushRenderingCommands();
    }
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    GRates[{1, N}] = double(N) * double(State.iterations()) / Seconds;
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_PlainGLQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Runs the benchmarks, prints the rates and ratios, then lets the device go.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int64 N : {1000, 10000})
    {
        const auto C = GRates.find({0, N}), P = GRates.find({1, N});
        // A path that was skipped or filtered out has no rate for this count, so the comparison is
        // left out.
        if (C == GRates.end() || P == GRates.end())
            continue;
        // These are rates, so the canvas goes on top: 700000 against 1000000 quads a second prints
        // 0.70. The cast makes N fit %lld whatever type int64 is.
        std::printf("%lld quads: canvas %.0f quads/s, plain OpenGL %.0f quads/s, ratio %.2f (goal 0.7)\n",
                    static_cast<long long>(N), C->second, P->second, C->second / P->second);
    }
    // Releases are queued while the device still exists; shutting it down first would leave
    // nothing to carry them out.
    BeginReleaseResource(&GTextureA);
    BeginReleaseResource(&GTextureB);
    appShutdownRenderDevice();
    return 0;
}
