#include "Development/Src/QuorEditor/InfoText/QuorInfoText.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/LineScan.h"

#include <algorithm>
#include <string>

namespace
{
// Lines are read into a buffer of 1024 characters: at most 1023 a piece.
constexpr size_t MaxPieceLength = 1023;

// One line kind: what begins it, the format it is read with, and where its
// values go (a vector's or rotator's three members, or the field of view).
struct FLineKind
{
    std::u16string_view Prefix;
    std::u16string_view Format;
    bool FQuorInfoText::*Found;
    FVector FQuorInfoText::*Vector;
    FRotator FQuorInfoText::*Rotator;
    float FQuorInfoText::*Scalar;
};

constexpr FLineKind LineKinds[] = {
    {u"PlayerLocation:", u"PlayerLocation: X(%f) Y(%f) Z(%f)", &FQuorInfoText::bPlayerLocation,
     &FQuorInfoText::PlayerLocation, nullptr, nullptr},
    {u"PlayerRotation:", u"PlayerRotation: Pitch(%d) Yaw(%d) Roll(%d)", &FQuorInfoText::bPlayerRotation,
     nullptr, &FQuorInfoText::PlayerRotation, nullptr},
    {u"CameraLocation:", u"CameraLocation: X(%f) Y(%f) Z(%f)", &FQuorInfoText::bCameraLocation,
     &FQuorInfoText::CameraLocation, nullptr, nullptr},
    {u"CameraRotation:", u"CameraRotation: Pitch(%d) Yaw(%d) Roll(%d)", &FQuorInfoText::bCameraRotation,
     nullptr, &FQuorInfoText::CameraRotation, nullptr},
    {u"CameraFovy:", u"CameraFovy:     Fovy(%f)", &FQuorInfoText::bCameraFovy, nullptr, nullptr,
     &FQuorInfoText::CameraFovy},
};

// The entries of a location and rotation, in the dialog's order.
struct FLocRotChoice
{
    const TCHAR* Label;
    bool bCamera;
    bool bLocation;
    bool bRotation;
};

constexpr FLocRotChoice LocRotChoices[] = {
    {TEXT("Player - Location & Rotation"), false, true, true},
    {TEXT("Player - Location"), false, true, false},
    {TEXT("Player - Rotation"), false, false, true},
    {TEXT("Camera - Location & Rotation"), true, true, true},
    {TEXT("Camera - Location"), true, true, false},
    {TEXT("Camera - Rotation"), true, false, true},
};

constexpr const TCHAR* FovyChoice = TEXT("Camera - Fovy");

void _ReadPiece(std::u16string_view Piece, FQuorInfoText& Info)
{
    // The line is a C string: it ends at a NUL.
    Piece = Piece.substr(0, Piece.find(u'\0'));
    for (const FLineKind& Kind : LineKinds)
    {
        if (!Piece.starts_with(Kind.Prefix))
            continue;
        Info.*Kind.Found = true;
        float* Floats[3] = {};
        int32* Ints[3] = {};
        if (Kind.Vector)
        {
            FVector& V = Info.*Kind.Vector;
            Floats[0] = &V.X;
            Floats[1] = &V.Y;
            Floats[2] = &V.Z;
        }
        else if (Kind.Rotator)
        {
            FRotator& R = Info.*Kind.Rotator;
            Ints[0] = &R.Pitch;
            Ints[1] = &R.Yaw;
            Ints[2] = &R.Roll;
        }
        else
            Floats[0] = &(Info.*Kind.Scalar);
        appScanLine(Piece, Kind.Format, {Floats, Ints, nullptr, EScanIntRange::Wrap});
        return;
    }
}

const FLocRotChoice* _FindOffered(const FQuorInfoText& Info, const FString& Choice)
{
    for (const FLocRotChoice& Entry : LocRotChoices)
    {
        const bool bLocation = Entry.bCamera ? Info.bCameraLocation : Info.bPlayerLocation;
        const bool bRotation = Entry.bCamera ? Info.bCameraRotation : Info.bPlayerRotation;
        if ((!Entry.bLocation || bLocation) && (!Entry.bRotation || bRotation) &&
            appStricmp(Choice.Str(), Entry.Label) == 0)
            return &Entry;
    }
    return nullptr;
}
} // namespace

FQuorInfoText InfoText_Parse(std::u16string_view Text)
{
    // Text mode: CR LF reads as LF.
    std::u16string Lines;
    Lines.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I)
        if (!(Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n'))
            Lines += Text[I];

    FQuorInfoText Info;
    const std::u16string_view All(Lines);
    for (size_t At = 0; At < All.size();)
    {
        const size_t LineFeed = All.find(u'\n', At);
        const size_t LineEnd = LineFeed == std::u16string_view::npos ? All.size() : LineFeed + 1;
        const size_t Length = std::min(LineEnd - At, MaxPieceLength);
        _ReadPiece(All.substr(At, Length), Info);
        At += Length;
    }
    return Info;
}

bool InfoText_ReadFile(const FString& Path, FQuorInfoText& Out)
{
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path))
    {
        Out = FQuorInfoText();
        return false;
    }
    Out = InfoText_Parse(Text.Str());
    return true;
}

TArray<FString> InfoText_LocRotChoices(const FQuorInfoText& Info)
{
    TArray<FString> Choices;
    for (const FLocRotChoice& Entry : LocRotChoices)
        if (_FindOffered(Info, Entry.Label) == &Entry)
            Choices.push_back(Entry.Label);
    return Choices;
}

bool InfoText_ApplyLocRotChoice(const FQuorInfoText& Info, const FString& Choice, FVector& Location,
                                FRotator& Rotation)
{
    const FLocRotChoice* Entry = _FindOffered(Info, Choice);
    if (!Entry)
        return false;
    if (Entry->bLocation)
        Location = Entry->bCamera ? Info.CameraLocation : Info.PlayerLocation;
    if (Entry->bRotation)
        Rotation = Entry->bCamera ? Info.CameraRotation : Info.PlayerRotation;
    return true;
}

TArray<FString> InfoText_FloatChoices(const FQuorInfoText& Info)
{
    if (!Info.bCameraFovy)
        return {};
    return {FString(FovyChoice)};
}

bool InfoText_ApplyFloatChoice(const FQuorInfoText& Info, const FString& Choice, float& Value)
{
    if (!Info.bCameraFovy || appStricmp(Choice.Str(), FovyChoice) != 0)
        return false;
    Value = Info.CameraFovy;
    return true;
}
