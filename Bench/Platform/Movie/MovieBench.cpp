// Pictures decoded and converted to RGBA a second: the player's decoder
// against a plain FFmpeg loop (read, decode, sws_scale) over the same clip,
// in the same run; prints the ratio.
#include "Platform/Movie/MovieDecoder.h"

#include <benchmark/benchmark.h>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// VDK_GAME_DIR is a string macro supplied by the build. Both loops open this one path.
const std::string ClipPath = std::string(VDK_GAME_DIR) + "/QuorGame/Movies/loading.mkv";
// Pictures a second of the last run of each loop.
std::map<std::string, double> GRates;

// The steady clock can't jump when the system time is changed, so a measured span is never
// negative.
double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void BM_MovieDecoderPictures(benchmark::State& State)
{
    // Opening happens before Start is taken, so the rate covers decoding, conversion and rewinding
    // but not the file's setup.
    FMovieDecoder Decoder;
    FString Error;
    if (!Decoder.Open(ClipPath, Error))
    {
        State.SkipWithError("the clip does not open");
        return;
    }
    FMovieVideoFrame Frame;
    int64 Pictures = 0;
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        // One iteration is a whole pass over the clip: the loop ends when the decoder returns no
        // further picture.
        while (Decoder.DecodeVideoFrame(Frame, {}, Error))
            ++Pictures;
        benchmark::DoNotOptimize(Frame.Pixels.data());
        // Without this the next iteration would begin at the end of the clip and count nothing.
        // Its cost is inside the timing, as the seek and flush are in the FFmpeg loop.
        Decoder.Rewind();
    }
    // The library may call this function several times with growing iteration counts; each call
    // overwrites the entry, so the last one stands.
    GRates["player"] = double(Pictures) / SecondsSince(Start);
    State.SetItemsProcessed(Pictures);
}
// Wall time also covers work done on other threads, which the calling thread's CPU time would
// miss.
BENCHMARK(BM_MovieDecoderPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// FFmpeg's own loop: the first video stream, one decoding thread, RGBA out.
void BM_FFmpegPictures(benchmark::State& State)
{
    AVFormatContext* Format = nullptr;
    if (avformat_open_input(&Format, ClipPath.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(Format, nullptr) < 0)
    {
        State.SkipWithError("the clip does not open");
        return;
    }
    const AVCodec* Codec = nullptr;
    const int Stream = av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, &Codec, 0);
    AVCodecContext* Context = avcodec_alloc_context3(Codec);
    avcodec_parameters_to_context(Context, Format->streams[Stream]->codecpar);
    // Has to be set before avcodec_open2, which fixes the threading of the context.
    Context->thread_count = 1;
    avcodec_open2(Context, Codec, nullptr);
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Frame = av_frame_alloc();
    SwsContext* Scaler = nullptr;
    // Four bytes a pixel at the codec's size; the cast comes first so that the product is computed
    // in size_t.
    std::vector<uint8_t> Pixels(size_t(Context->width) * Context->height * 4);
    int64 Pictures = 0;
    const auto Receive = [&]
    {
        // One packet can yield no picture or several, so this drains until the decoder asks for
        // more input or reports the end.
        while (avcodec_receive_frame(Context, Frame) >= 0)
        {
            // Returns the same scaler while size and format stay the same and builds a new one
            // when they change. The output size is fixed to the context's, so Pixels always fits.
            Scaler = sws_getCachedContext(Scaler, Frame->width, Frame->height, AVPixelFormat(Frame->format),
                                          Context->width, Context->height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                          nullptr, nullptr, nullptr);
            // RGBA is packed into a single plane, so the other three pointers and strides stay
            // empty.
            uint8_t* Dest[4] = {Pixels.data(), nullptr, nullptr, nullptr};
            int Stride[4] = {Context->width * 4, 0, 0, 0};
            sws_scale(Scaler, Frame->data, Frame->linesize, 0, Frame->height, Dest, Stride);
            av_frame_unref(Frame);
            ++Pictures;
        }
    };
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        while (av_read_frame(Format, Packet) >= 0)
        {
            // Packets of other streams, such as sound, are skipped here but still released below.
            if (Packet->stream_index == Stream && avcodec_send_packet(Context, Packet) >= 0)
                Receive();
            av_packet_unref(Packet);
        }
        // A null packet starts draining: the decoder gives up pictures it held back for
        // reordering. Without it the last ones of the clip would go uncounted.
        avcodec_send_packet(Context, nullptr);
        Receive();
        benchmark::DoNotOptimize(Pixels.data());
        // Back to the start for the next pass. The flush must follow, because a drained decoder
        // accepts no packets until its buffers are reset.
        av_seek_frame(Format, Stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(Context);
    }
    GRates["ffmpeg"] = double(Pictures) / SecondsSince(Start);
    State.SetItemsProcessed(Pictures);
    sws_freeContext(Scaler);
    av_frame_free(&Frame);
    av_packet_free(&Packet);
    avcodec_free_context(&Context);
    avformat_close_input(&Format);
}
BENCHMARK(BM_FFmpegPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Runs the benchmarks, then prints both rates and their ratio.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left is an unknown argument
    // and ends the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto Ours = GRates.find("player");
    const auto Peer = GRates.find("ffmpeg");
    // A loop that was skipped or filtered out wrote no rate, and then no ratio is printed. Rates
    // divide directly: 450 against 500 pictures gives 0.90.
    if (Ours != GRates.end() && Peer != GRates.end() && Peer->second > 0)
        std::printf("pictures a second: player %.0f, FFmpeg's loop %.0f; the player runs at %.2f of FFmpeg's "
                    "speed (goal 0.9)\n",
                    Ours->second, Peer->second, Ours->second / Peer->second);
    return 0;
}
