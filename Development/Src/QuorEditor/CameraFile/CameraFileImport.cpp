/*
 * Reads a camera XML document into a UQvFBXCameraData. Both entry points parse to an FXmlNode tree
 * and pass its root to _Import, which lets FCamFileReader fill a temporary object, validates it
 * and only then hands the contents to the caller's asset. The reader goes through models, cameras,
 * curves and clips in that order, because each later section refers to entries of the earlier ones
 * by index. Its methods return false at the first fault, with the error text already set, and the
 * callers pass that false straight up.
 */
#include "Development/Src/QuorEditor/CameraFile/CameraFileImport.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Editor/Wx/XmlFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <locale.h>
#include <string>

namespace
{
// The encoding of a file that declares none.
constexpr std::string_view GCamEncoding = "Shift_JIS";

// Tracks in stored order: 0-8 are the model's channels, then the camera's two.
constexpr const TCHAR* GTrackNames[] = {
    TEXT("ScalingX"),     TEXT("ScalingY"),  TEXT("ScalingZ"),     TEXT("RotationX"),
    TEXT("RotationY"),    TEXT("RotationZ"), TEXT("TranslationX"), TEXT("TranslationY"),
    TEXT("TranslationZ"), TEXT("Roll"),      TEXT("FieldOfView"),
};
constexpr int32 GTrackRoll = 9;
constexpr int32 GTrackFieldOfView = 10;
// ReadCurves uses a track number below GTrackRoll directly as a channel index, so the first nine
// names must match the model channels in number and order.
static_assert(GTrackRoll == QVCH_Count && std::size(GTrackNames) == GTrackFieldOfView + 1);

// Interpolation texts, their codes by position; any other text is 3.
constexpr const TCHAR* GInterpolationNames[] = {TEXT("Constant"), TEXT("Linear"), TEXT("Cubic")};
// One past the last index of GInterpolationNames; a name added to that list would take this code.
constexpr uint8 GOtherInterpolation = 3;

// Attribute names by channel index, in the same order as the first nine entries of GTrackNames.
constexpr const TCHAR* GModelNumbers[QVCH_Count] = {TEXT("sx"), TEXT("sy"), TEXT("sz"),
                                                    TEXT("rx"), TEXT("ry"), TEXT("rz"),
                                                    TEXT("tx"), TEXT("ty"), TEXT("tz")};

// The position of Text in Names, or -1. The match is case-sensitive, unlike that of model names:
// "roll" is not the track "Roll".
template <size_t N> int32 _IndexOf(const TCHAR* const (&Names)[N], const FString& Text)
{
    for (size_t I = 0; I < N; ++I)
        if (Text.Equals(Names[I], ESearchCase::CaseSensitive))
            return int32(I);
    return -1;
}

// The leading decimal number of Text (white space, sign, digits, fraction,
// exponent), read in the C locale whatever the program's; 0 when there is none.
double _LeadingNumber(const FString& Text)
{
    // S collects just the characters that belong to the number, so strtod_l never sees trailing
    // text or forms such as hexadecimal: "12.5mm" gives 12.5 and "0x10" gives 0.
    std::string S;
    int32 I = 0;
    const int32 Len = Text.Len();
    const auto Digit = [&](int32 At) { return At < Len && Text[At] >= '0' && Text[At] <= '9'; };
    while (I < Len && (Text[I] == ' ' || (Text[I] >= '\t' && Text[I] <= '\r')))
        ++I;
    if (I < Len && (Text[I] == '+' || Text[I] == '-'))
        S += char(Text[I++]);
    // Set by digits on either side of the point, so "5." and ".5" are numbers, while "-" and "."
    // give 0.
    bool bDigits = false;
    for (; Digit(I); ++I, bDigits = true)
        S += char(Text[I]);
    if (I < Len && Text[I] == '.')
    {
        S += '.';
        for (++I; Digit(I); ++I, bDigits = true)
            S += char(Text[I]);
    }
    if (!bDigits)
        return 0.0;
    if (I < Len && (Text[I] == 'e' || Text[I] == 'E'))
    {
        // Looks ahead before taking the exponent: without a digit after the "e" and its optional
        // sign, the exponent is dropped, so "2e+" reads as 2 and "2e+3" as 2000.
        int32 At = I + 1;
        if (At < Len && (Text[At] == '+' || Text[At] == '-'))
            ++At;
        if (Digit(At))
        {
            S += 'e';
            for (int32 K = I + 1; K < At; ++K)
                S += char(Text[K]);
            for (; Digit(At); ++At)
                S += char(Text[At]);
        }
    }
    // Made once, on the first call that gets this far, and kept. Under the program's own locale
    // the decimal separator could be a comma, which would cut "1.5" to 1.
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(S.c_str(), nullptr, CLocale);
}

// Reads one section at a time into Out; the first fault ends the read with
// OutError naming the element.
class FCamFileReader
{
public:
    FCamFileReader(UQvFBXCameraData& InOut, FString& InError) : Out(InOut), Error(InError) {}

    bool Read(const FXmlNode& Root)
    {
        if (!Root.IsElement(TEXT("quorcam")))
            return Fail(Root, FString::Printf(TEXT("the root element is <%s>, not <quorcam>"), *Root.Name));
        static constexpr const TCHAR* SectionNames[] = {TEXT("models"), TEXT("cameras"), TEXT("curves"),
                                                        TEXT("clips")};
        // Filled by name, so the sections may stand in any order in the file; a null left after
        // the loop marks a missing one.
        const FXmlNode* Sections[4] = {};
        for (const FXmlNode& Child : Root.Children)
            if (Child.Kind == EXmlNodeKind::Element)
                if (const int32 S = _IndexOf(SectionNames, Child.Name); S >= 0)
                    Sections[S] = &Child; // the last one counts
        for (int32 S = 0; S < 4; ++S)
            if (!Sections[S])
                return Fail(Root, FString::Printf(TEXT("the section <%s> is missing"), SectionNames[S]));
        // The order matters: cameras look up models, curves look up models and cameras, and clips
        // look up both. The && chain stops at the first section that fails.
        return ReadModels(*Sections[0]) && ReadCameras(*Sections[1]) && ReadCurves(*Sections[2]) &&
               ReadClips(*Sections[3]);
    }

private:
    bool Fail(const FXmlNode& Node, const FString& Why)
    {
        FString Where = FString::Printf(TEXT("line %d: <%s"), Node.Line, *Node.Name);
        for (const TCHAR* Key : {TEXT("name"), TEXT("owner"), TEXT("track"), TEXT("camera"), TEXT("time")})
            if (const FString* Value = Node.FindAttribute(Key))
                Where += FString::Printf(TEXT(" %s=\"%s\""), Key, **Value);
        Error = Where + TEXT(">: ") + Why;
        return false;
    }

    // Every listed attribute is required: the first one missing is the fault.
    bool HasAll(const FXmlNode& Node, std::initializer_list<const TCHAR*> Attributes)
    {
        for (const TCHAR* Attribute : Attributes)
            if (!Node.FindAttribute(Attribute))
                return Fail(Node, FString::Printf(TEXT("the attribute \"%s\" is missing"), Attribute));
        return true;
    }

    // Only an absent attribute is a fault; an empty value is passed on.
    bool Text(const FXmlNode& Node, const TCHAR* Attribute, FString& Value)
    {
        const FString* Found = Node.FindAttribute(Attribute);
        if (!Found)
            return Fail(Node, FString::Printf(TEXT("the attribute \"%s\" is missing"), Attribute));
        Value = *Found;
        return true;
    }

    // A number attribute as a 32-bit float; a value beyond the float range is refused.
    bool Number(const FXmlNode& Node, const TCHAR* Attribute, float& Value)
    {
        FString Written;
        if (!Text(Node, Attribute, Written))
            return false;
        // Text without a leading number gives 0 and is accepted. "1e39" is refused below, and so
        // is "1e999", which strtod_l turns into infinity.
        const double D = _LeadingNumber(Written);
        // Below FLT_MAX and half its step: what still rounds to a float.
        if (!(std::fabs(D) < double(FLT_MAX) * (1.0 + 0x1p-25)))
            return Fail(Node, FString::Printf(TEXT("the attribute \"%s\" (\"%s\") is beyond a 32-bit float"),
                                              Attribute, *Written));
        Value = float(D);
        return true;
    }

    // The model named by the attribute (-1 for an empty text when Optional).
    bool ModelNamed(const FXmlNode& Node, const TCHAR* Attribute, bool bOptional, int32& Index)
    {
        FString Name;
        if (!Text(Node, Attribute, Name))
            return false;
        if (bOptional && Name.IsEmpty())
        {
            Index = -1;
            return true;
        }
        // Searches just the models stored so far. While ReadModels runs, a parent must therefore
        // stand above its child in the file, and a model cannot name itself as parent unless an
        // earlier one has that name.
        Index = Out.FindModel(FName(Name));
        if (Index < 0)
            return Fail(Node,
                        FString::Printf(TEXT("the %s \"%s\" is not a model read before"), Attribute, *Name));
        return true;
    }

    bool ReadModels(const FXmlNode& Section)
    {
        for (const FXmlNode& Node : Section.Children)
        {
            if (!Node.IsElement(TEXT("model")))
                continue;
            FQvFBXModel Model;
            FString Name;
            if (!HasAll(Node, {TEXT("name"), TEXT("parent"), TEXT("sx"), TEXT("sy"), TEXT("sz"), TEXT("rx"),
                               TEXT("ry"), TEXT("rz"), TEXT("tx"), TEXT("ty"), TEXT("tz")}) ||
                !Text(Node, TEXT("name"), Name) || !ModelNamed(Node, TEXT("parent"), true, Model.Parent))
                return false;
            Model.Name = FName(Name);
            for (int32 C = 0; C < QVCH_Count; ++C)
                if (!Number(Node, GModelNumbers[C], Model.Channels[C]))
                    return false;
            // -1 means that no curve drives the channel, which then has just the number read
            // above. ReadCurves replaces it for channels that have a curve with keys.
            std::fill(std::begin(Model.ChannelCurves), std::end(Model.ChannelCurves), -1);
            Out.Models.push_back(Model);
        }
        return true;
    }

    // A camera has no name of its own: its "name" must be that of a model, and the camera stores
    // that model's index. An empty "interest" is allowed and stored as -1.
    bool ReadCameras(const FXmlNode& Section)
    {
        for (const FXmlNode& Node : Section.Children)
        {
            if (!Node.IsElement(TEXT("camera")))
                continue;
            FQvFBXCamera Camera;
            if (!HasAll(Node, {TEXT("name"), TEXT("interest"), TEXT("roll"), TEXT("fov")}) ||
                !ModelNamed(Node, TEXT("name"), false, Camera.Model) ||
                !ModelNamed(Node, TEXT("interest"), true, Camera.Interest) ||
                !Number(Node, TEXT("roll"), Camera.Roll) || !Number(Node, TEXT("fov"), Camera.FieldOfView))
                return false;
            // No curve yet, as with the model channels; ReadCurves sets these for the tracks
            // "Roll" and "FieldOfView".
            Camera.RollCurve = Camera.FieldOfViewCurve = -1;
            Out.Cameras.push_back(Camera);
        }
        return true;
    }

    bool ReadKey(const FXmlNode& Node, FQvFBXCurveKey& Key)
    {
        FString Interpolation;
        // Checks for the whole set first, so a missing attribute is reported before a number that
        // is out of range in another one.
        if (!HasAll(Node,
                    {TEXT("interpolation"), TEXT("time"), TEXT("value"), TEXT("left"), TEXT("right")}) ||
            !Text(Node, TEXT("interpolation"), Interpolation))
            return false;
        // "Linear" gives 1; "linear" or an unknown text is no fault and gives 3.
        const int32 Code = _IndexOf(GInterpolationNames, Interpolation);
        Key.Interpolation = Code >= 0 ? uint8(Code) : GOtherInterpolation;
        return Number(Node, TEXT("time"), Key.Time) && Number(Node, TEXT("value"), Key.Value) &&
               Number(Node, TEXT("left"), Key.Left) && Number(Node, TEXT("right"), Key.Right);
    }

    bool ReadCurves(const FXmlNode& Section)
    {
        for (const FXmlNode& Node : Section.Children)
        {
            if (!Node.IsElement(TEXT("curve")))
                continue;
            int32 Owner = -1;
            FString TrackName;
            if (!HasAll(Node, {TEXT("owner"), TEXT("track")}) ||
                !ModelNamed(Node, TEXT("owner"), false, Owner) || !Text(Node, TEXT("track"), TrackName))
                return false;
            const int32 Track = _IndexOf(GTrackNames, TrackName);
            if (Track < 0)
                return Fail(Node, FString::Printf(TEXT("\"%s\" is not a track"), *TrackName));
            FQvFBXCurve Curve;
            for (const FXmlNode& KeyNode : Node.Children)
            {
                if (!KeyNode.IsElement(TEXT("key")))
                    continue;
                FQvFBXCurveKey Key;
                if (!ReadKey(KeyNode, Key))
                    return false;
                // The asset's curves are searched by time.
                if (!Curve.Keys.empty() && Key.Time < Curve.Keys.back().Time)
                    return Fail(KeyNode, FString::Printf(TEXT("the key comes before the one above it (%g)"),
                                                         double(Curve.Keys.back().Time)));
                // Equal times are kept in file order: keys at 0, 5, 5 pass, while 0, 5, 4 is
                // refused at the third.
                Curve.Keys.push_back(Key);
            }
            // Leaves before any link is set, so an empty curve does not displace an earlier one of
            // the same owner and track. It also skips the camera check below.
            if (Curve.Keys.empty())
                continue; // links nothing
            // The position the curve takes when it is pushed at the end of this pass: with two
            // curves stored, the link is 2. Nothing may be added to Out.Curves in between.
            const int32 Index = int32(Out.Curves.size());
            if (Track < GTrackRoll)
                Out.Models[size_t(Owner)].ChannelCurves[Track] = Index;
            else
            {
                // Roll and field of view belong to the camera, not the model, so the owner's model
                // index has to lead to a camera.
                const int32 Camera = Out.FindCamera(Owner);
                if (Camera < 0)
                    return Fail(Node, FString::Printf(TEXT("the model \"%s\" carries no camera"),
                                                      *Out.Models[size_t(Owner)].Name.ToString()));
                FQvFBXCamera& Target = Out.Cameras[size_t(Camera)];
                (Track == GTrackRoll ? Target.RollCurve : Target.FieldOfViewCurve) = Index;
            }
            Out.Curves.push_back(std::move(Curve));
        }
        return true;
    }

    bool ReadClips(const FXmlNode& Section)
    {
        // Starting values that the first clip time replaces on both sides. Clips of 10 to 50 and
        // 30 to 80 give 10 and 80. Without any clip they are stored as they stand, for Validate to
        // judge.
        float Smallest = FLT_MAX, Largest = -FLT_MAX;
        for (const FXmlNode& Node : Section.Children)
        {
            if (!Node.IsElement(TEXT("clip")))
                continue;
            FString Name;
            FQvFBXClip Clip;
            if (!HasAll(Node, {TEXT("camera"), TEXT("start"), TEXT("stop")}) ||
                !Text(Node, TEXT("camera"), Name))
                return false;
            // Goes from name to model to camera, so a model without a camera gets the same message
            // as an unknown name.
            Clip.Camera = Out.FindCamera(Out.FindModel(FName(Name)));
            if (Clip.Camera < 0)
                return Fail(Node, FString::Printf(TEXT("\"%s\" is not a camera"), *Name));
            if (!Number(Node, TEXT("start"), Clip.Start) || !Number(Node, TEXT("stop"), Clip.Stop))
                return false;
            // Both times enter both bounds, so the range does not depend on start being the
            // smaller one.
            for (const float Time : {Clip.Start, Clip.Stop})
            {
                Smallest = std::min(Smallest, Time);
                Largest = std::max(Largest, Time);
            }
            Out.Clips.push_back(Clip);
        }
        Out.StartTime = Smallest;
        Out.EndTime = Largest;
        return true;
    }

    // References to the caller's objects: the reader must not outlive them, and what it has stored
    // before a fault stays in Out.
    UQvFBXCameraData& Out;
    FString& Error;
};

// Shared by both entry points. Data changes only after reading and validation have both succeeded.
bool _Import(const FXmlNode& Root, UQvFBXCameraData* Data, FString& OutError)
{
    // Read aside, so that a refused file leaves the asset as it was.
    UQvFBXCameraData* Made = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    // Validate runs only on a complete read, so its message cannot overwrite the reader's.
    const bool bOk = FCamFileReader(*Made, OutError).Read(Root) && Made->Validate(OutError);
    if (bOk)
        Data->TakeContentsOf(*Made);
    // Reached on success and failure alike. It must come after TakeContentsOf, which still needs
    // the object.
    UObject::StaticDestroyObject(Made);
    return bOk;
}
} // namespace

bool ImportQvFBXCameraText(std::string_view Bytes, UQvFBXCameraData* Data, FString& OutError)
{
    FXmlNode Root;
    return ParseXmlText(Bytes, GCamEncoding, Root, OutError) && _Import(Root, Data, OutError);
}

bool ImportQvFBXCameraFile(const FString& File, UQvFBXCameraData* Data, FString& OutError)
{
    FXmlNode Root;
    if (!LoadXmlFile(File, GCamEncoding, Root, OutError))
        return false;
    if (_Import(Root, Data, OutError))
        return true;
    // Read and validation errors know just the line and element, so the file is put in front here.
    // An error from LoadXmlFile is returned unchanged above.
    OutError = File + TEXT(": ") + OutError;
    return false;
}
