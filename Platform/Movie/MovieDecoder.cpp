/*
 * Decodes a movie file with FFmpeg, one picture per call, and finds movie files by path. Open
 * builds the whole state in FImpl and drops it again on failure, so a present Impl means an open
 * movie. DecodeVideoFrame feeds packets until a picture comes out; sound packets met on the way
 * are resampled and handed to the callback before that picture returns. Rewind seeks back and
 * clears the decoders for another pass. The state has no lock of its own.
 */
#include "Platform/Movie/MovieDecoder.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Math.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>

namespace
{
// The largest picture side a movie texture takes.
constexpr int32 MaxMovieSide = 8192;

FString AvErrorText(int Code)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> Buf{};
    av_strerror(Code, Buf.data(), Buf.size());
    return FString::FromUtf8(Buf.data());
}

// Owns its decoder context. A failed Open may leave it half set up; the caller then resets it or
// drops the whole FImpl.
struct FCodec
{
    AVCodecContext* Context = nullptr;
    int StreamIndex = -1;
    ~FCodec() { Reset(); }
    void Reset()
    {
        avcodec_free_context(&Context);
        StreamIndex = -1;
    }

    // Opens the best stream of Type; false when there is none or it cannot be decoded.
    bool Open(AVFormatContext* Format, AVMediaType Type)
    {
        const AVCodec* Codec = nullptr;
        StreamIndex = av_find_best_stream(Format, Type, -1, -1, &Codec, 0);
        if (StreamIndex < 0 || !Codec)
            return false;
        Context = avcodec_alloc_context3(Codec);
        if (!Context || avcodec_parameters_to_context(Context, Format->streams[StreamIndex]->codecpar) < 0)
            return false;
        // One thread: the decoding runs on the caller's thread.
        Context->thread_count = 1;
        return avcodec_open2(Context, Codec, nullptr) >= 0;
    }
};
} // namespace

struct FMovieDecoder::FImpl
{
    AVFormatContext* Format = nullptr;
    FCodec Video;
    FCodec Audio;
    bool bHasAudio = false;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    AVFrame* AudioFrame = nullptr;
    SwsContext* Scaler = nullptr;
    SwrContext* Resampler = nullptr;
    std::vector<int16> AudioOut;
    double FrameRate = 30.0;
    double TimeBase = 0.0;
    int64 StartPts = 0;
    int32 NextFrame = 0;
    bool bInputDone = false; // no more packets; decoders drained

    // Also runs after an Open that failed midway; the free functions accept what is still null.
    // Video and Audio free their contexts after this body, with Format already closed, which works
    // because the stream parameters were copied into them.
    ~FImpl()
    {
        sws_freeContext(Scaler);
        swr_free(&Resampler);
        av_frame_free(&Frame);
        av_frame_free(&AudioFrame);
        av_packet_free(&Packet);
        avformat_close_input(&Format);
    }

    bool OpenAudio()
    {
        if (!Audio.Open(Format, AVMEDIA_TYPE_AUDIO))
            return false;
        AVChannelLayout OutLayout;
        av_channel_layout_default(&OutLayout, MovieNumChannels);
        AVChannelLayout InLayout;
        if (Audio.Context->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
            Audio.Context->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&InLayout, Max(Audio.Context->ch_layout.nb_channels, 1));
        else if (av_channel_layout_copy(&InLayout, &Audio.Context->ch_layout) < 0)
            return false;
        const int Result =
            swr_alloc_set_opts2(&Resampler, &OutLayout, AV_SAMPLE_FMT_S16, MovieSampleRate, &InLayout,
                                Audio.Context->sample_fmt, Audio.Context->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&InLayout);
        av_channel_layout_uninit(&OutLayout);
        // The order matters: swr_init must not run on a resampler that could not be allocated.
        return Result >= 0 && Audio.Context->sample_rate > 0 && swr_init(Resampler) >= 0;
    }

    // Takes out all the sound frames the decoder has ready. AudioOut is reused for the next frame,
    // so the callback must be done with the samples, or have copied them, when it returns.
    void DeliverAudio(const FMovieAudioCallback& OnAudio)
    {
        while (avcodec_receive_frame(Audio.Context, AudioFrame) >= 0)
        {
            // An upper bound that counts samples still held in the resampler; Got is the real
            // number, in frames rather than single samples.
            const int MaxOut = swr_get_out_samples(Resampler, AudioFrame->nb_samples);
            if (MaxOut > 0)
            {
                AudioOut.resize(size_t(MaxOut) * MovieNumChannels);
                uint8* Out[1] = {reinterpret_cast<uint8*>(AudioOut.data())};
                const int Got =
                    swr_convert(Resampler, Out, MaxOut, const_cast<const uint8**>(AudioFrame->extended_data),
                                AudioFrame->nb_samples);
                if (Got > 0 && OnAudio)
                    OnAudio(AudioOut.data(), Got);
            }
            av_frame_unref(AudioFrame);
        }
    }

    bool Convert(FMovieVideoFrame& Out, FString& OutError)
    {
        // The scaler is kept between pictures and made anew when the size or format changes.
        Scaler = sws_getCachedContext(Scaler, Frame->width, Frame->height, AVPixelFormat(Frame->format),
                                      Video.Context->width, Video.Context->height, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!Scaler)
        {
            OutError = TEXT("the picture format cannot be converted");
            return false;
        }
        Out.SizeX = Video.Context->width;
        Out.SizeY = Video.Context->height;
        Out.Pixels.resize(size_t(Out.SizeX) * Out.SizeY * 4);
        uint8* Dest[4] = {Out.Pixels.data(), nullptr, nullptr, nullptr};
        // Rows are packed without padding: 1920x1080 gives a stride of 7680 bytes and 8294400
        // bytes in all.
        int DestStride[4] = {Out.SizeX * 4, 0, 0, 0};
        sws_scale(Scaler, Frame->data, Frame->linesize, 0, Frame->height, Dest, DestStride);
        return true;
    }
};

FMovieDecoder::FMovieDecoder() = default;
FMovieDecoder::~FMovieDecoder() = default;

bool FMovieDecoder::Open(const std::string& NativePath, FString& OutError)
{
    // Faults come back as our own warnings, naming the file.
    static const bool bQuiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)bQuiet;
    // A movie that was open before is dropped here, even if the new one then fails.
    Impl = std::make_unique<FImpl>();
    FImpl& I = *Impl;
    int Result = avformat_open_input(&I.Format, NativePath.c_str(), nullptr, nullptr);
    if (Result >= 0)
        Result = avformat_find_stream_info(I.Format, nullptr);
    if (Result < 0)
    {
        OutError = FString::Printf(TEXT("not a movie (%s)"), *AvErrorText(Result));
        Impl.reset();
        return false;
    }
    if (!I.Video.Open(I.Format, AVMEDIA_TYPE_VIDEO))
    {
        OutError = TEXT("no picture that can be decoded");
        Impl.reset();
        return false;
    }
    const AVCodecContext* V = I.Video.Context;
    if (V->width <= 0 || V->height <= 0 || V->width > MaxMovieSide || V->height > MaxMovieSide)
    {
        OutError = FString::Printf(TEXT("picture size %dx%d cannot be shown"), V->width, V->height);
        Impl.reset();
        return false;
    }
    const AVStream* Stream = I.Format->streams[I.Video.StreamIndex];
    const AVRational Rate = av_guess_frame_rate(I.Format, const_cast<AVStream*>(Stream), nullptr);
    // 24000/1001 is taken as about 23.976; an unknown 0/0 or a rate of 90000 leaves the default of
    // 30. The denominator is tested before av_q2d divides by it.
    if (Rate.num > 0 && Rate.den > 0 && av_q2d(Rate) > 0.5 && av_q2d(Rate) <= 1000.0)
        I.FrameRate = av_q2d(Rate);
    I.TimeBase = av_q2d(Stream->time_base);
    // Some streams do not start at 0. With a start of 40 and a time base of 1/1000, a stamp of 540
    // becomes 0.5 seconds.
    I.StartPts = Stream->start_time == AV_NOPTS_VALUE ? 0 : Stream->start_time;
    I.bHasAudio = I.OpenAudio();
    // Sound that cannot be decoded does not fail the movie; it plays as one without sound.
    if (!I.bHasAudio)
        I.Audio.Reset();
    I.Packet = av_packet_alloc();
    I.Frame = av_frame_alloc();
    I.AudioFrame = av_frame_alloc();
    if (!I.Packet || !I.Frame || !I.AudioFrame)
    {
        OutError = TEXT("out of memory");
        Impl.reset();
        return false;
    }
    return true;
}

bool FMovieDecoder::IsOpen() const
{
    return Impl != nullptr;
}

int32 FMovieDecoder::GetSizeX() const
{
    return Impl ? Impl->Video.Context->width : 0;
}

int32 FMovieDecoder::GetSizeY() const
{
    return Impl ? Impl->Video.Context->height : 0;
}

double FMovieDecoder::GetFrameRate() const
{
    return Impl ? Impl->FrameRate : 30.0;
}

bool FMovieDecoder::HasAudio() const
{
    return Impl && Impl->bHasAudio;
}

// False with OutError untouched means the end of the movie, or none open; a fault sets OutError.
// Without bConvert the number and time are still set but the pixels and size in Out stay as they
// were, which passes over a picture cheaply.
bool FMovieDecoder::DecodeVideoFrame(FMovieVideoFrame& Out, const FMovieAudioCallback& OnAudio,
                                     FString& OutError, bool bConvert)
{
    if (!Impl)
        return false;
    FImpl& I = *Impl;
    for (;;)
    {
        const int Got = avcodec_receive_frame(I.Video.Context, I.Frame);
        if (Got >= 0)
        {
            const int64 Pts = I.Frame->best_effort_timestamp;
            Out.FrameNumber = I.NextFrame++;
            // A picture without a stamp is placed by its number: number 60 at 30 per second is at
            // 2.0.
            Out.Time =
                Pts == AV_NOPTS_VALUE ? Out.FrameNumber / I.FrameRate : (Pts - I.StartPts) * I.TimeBase;
            if (Out.Time < 0.0)
                Out.Time = 0.0;
            const bool bOk = !bConvert || I.Convert(Out, OutError);
            // Comes after Convert, which reads the frame's data.
            av_frame_unref(I.Frame);
            return bOk;
        }
        // With the input done, a decoder asking for more gets nothing further, so the loop has to
        // end here.
        if (Got == AVERROR_EOF || (Got == AVERROR(EAGAIN) && I.bInputDone))
            return false;
        if (Got != AVERROR(EAGAIN))
        {
            OutError = FString::Printf(TEXT("picture does not decode (%s)"), *AvErrorText(Got));
            return false;
        }
        const int Read = av_read_frame(I.Format, I.Packet);
        if (Read < 0)
        {
            // The end, or a cut-off file: what the decoders hold still comes out.
            avcodec_send_packet(I.Video.Context, nullptr);
            // The null packet tells a decoder that no more follows. Held sound is delivered at
            // once, while held pictures come out one per call.
            if (I.bHasAudio)
            {
                avcodec_send_packet(I.Audio.Context, nullptr);
                I.DeliverAudio(OnAudio);
            }
            I.bInputDone = true;
            continue;
        }
        // The decoder has just asked for input, so it has room for this packet. A packet it
        // rejects is passed over and reading goes on.
        if (I.Packet->stream_index == I.Video.StreamIndex)
            avcodec_send_packet(I.Video.Context, I.Packet);
        else if (I.bHasAudio && OnAudio && I.Packet->stream_index == I.Audio.StreamIndex)
        {
            if (avcodec_send_packet(I.Audio.Context, I.Packet) >= 0)
                I.DeliverAudio(OnAudio);
        }
        // Each packet read holds a reference to its data, which would leak without this.
        av_packet_unref(I.Packet);
    }
}

bool FMovieDecoder::Rewind()
{
    if (!Impl)
        return false;
    FImpl& I = *Impl;
    // Lands at or before the first picture's stamp, so decoding can start from a key frame.
    if (av_seek_frame(I.Format, I.Video.StreamIndex, I.StartPts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops pictures from before the seek and ends the draining state, after which the decoder
    // takes packets again.
    avcodec_flush_buffers(I.Video.Context);
    if (I.bHasAudio)
        avcodec_flush_buffers(I.Audio.Context);
    I.NextFrame = 0;
    I.bInputDone = false;
    return true;
}

namespace
{
int32 LastSeparator(const FString& Path)
{
    return Max(Path.InStr(TEXT("\\"), true), Path.InStr(TEXT("/"), true));
}
} // namespace

FString GetMoviePathStem(const FString& Path)
{
    // The dot must come after the last separator: "Movies/Intro.bik" gives "Movies/Intro", but
    // "My.Dir/clip" stays whole, as its dot belongs to the folder.
    const int32 Dot = Path.InStr(TEXT("."), true);
    return Dot > LastSeparator(Path) ? Path.Left(Dot) : Path;
}

FString GetMovieBaseName(const FString& Path)
{
    const FString Stem = GetMoviePathStem(Path);
    return Stem.Mid(LastSeparator(Stem) + 1);
}

// Prefers the path as given, then the same stem with .mkv: "Movies/Intro.bik" may give
// "Movies/Intro.mkv". Empty when neither exists.
FString FindMovieFile(const FString& GamePath)
{
    FFileManager& Files = GetFileManager();
    if (Files.FileExists(GamePath))
        return GamePath;
    const FString Mkv = GetMoviePathStem(GamePath) + TEXT(".mkv");
    return Files.FileExists(Mkv) ? Mkv : FString();
}
