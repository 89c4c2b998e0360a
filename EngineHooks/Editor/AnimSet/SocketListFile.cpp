/*
 * Writes a skeletal mesh's sockets to a text file and reads such a file back into a mesh. Export
 * turns the sockets into numbered records and saves them as marked UTF-8. Import builds new
 * sockets from the text, has the user choose a bone for each socket whose bone the mesh lacks, and
 * only then replaces the mesh's list, so a failure or cancel on the way leaves that list alone.
 * The labels SocketList_Format writes must match the prefixes and formats the reader looks for.
 */
#include "EngineHooks/Editor/AnimSet/SocketListFile.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/LineScan.h"

#include <algorithm>
#include <climits>
#include <string>

namespace
{
constexpr std::u16string_view NumberPrefix = u"SocketNo[";

enum class EField : uint8
{
    SocketName,
    BoneName,
    Location,
    Rotation,
    Scale,
};

// The record's field lines: what begins each and the format it is read with.
struct FFieldLine
{
    std::u16string_view Prefix;
    std::u16string_view Format;
    EField Field;
};

// Each prefix includes the leading tab, so a field line without it is passed over. No prefix
// begins another one, so the order of the rows does not matter.
constexpr FFieldLine FieldLines[] = {
    {u"\tSocketName:", u"\tSocketName: %s", EField::SocketName},
    {u"\tBoneName:", u"\tBoneName: %s", EField::BoneName},
    {u"\tRelativeLocation:", u"\tRelativeLocation: X(%f) Y(%f) Z(%f)", EField::Location},
    {u"\tRelativeRotation:", u"\tRelativeRotation: Pitch(%d) Yaw(%d) Roll(%d)", EField::Rotation},
    {u"\tRelativeScale:", u"\tRelativeScale: X(%f) Y(%f) Z(%f)", EField::Scale},
};

// The scan gets one set of targets for each kind of value: floats for vectors, integers for the
// rotation, and a word for names. Targets the line's format does not use stay null.
void _ReadField(const FFieldLine& Line, std::u16string_view Piece, USkeletalMeshSocket& Socket)
{
    float* Floats[3] = {};
    int32* Ints[3] = {};
    FString Word;
    switch (Line.Field)
    {
    case EField::SocketName:
    case EField::BoneName:
        appScanLine(Piece, Line.Format, {Floats, Ints, &Word});
        // A name line with nothing after its label leaves the socket's name as it was.
        if (!Word.IsEmpty())
            (Line.Field == EField::SocketName ? Socket.SocketName : Socket.BoneName) = FName(Word);
        return;
    case EField::Location:
    case EField::Scale:
    {
        FVector& V = Line.Field == EField::Location ? Socket.RelativeLocation : Socket.RelativeScale;
        Floats[0] = &V.X;
        Floats[1] = &V.Y;
        Floats[2] = &V.Z;
        break;
    }
    case EField::Rotation:
        Ints[0] = &Socket.RelativeRotation.Pitch;
        Ints[1] = &Socket.RelativeRotation.Yaw;
        Ints[2] = &Socket.RelativeRotation.Roll;
        break;
    }
    appScanLine(Piece, Line.Format, {Floats, Ints});
}

// The pieces the C runtime's text mode gives for Text: CR LF reads as LF,
// and a line longer than the buffer comes in pieces; each piece ends at its
// first NUL, as a C string does.
template <class FVisit> void _ForEachPiece(std::u16string_view Text, FVisit&& Visit)
{
    // A copy without the CR of each CR LF pair; a CR that stands alone is kept.
    std::u16string Lines;
    Lines.reserve(Text.size());
    int32 LineNumber = 1;
    for (size_t I = 0; I < Text.size(); ++I)
        if (!(Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n'))
            Lines += Text[I];
    const std::u16string_view All(Lines);
    for (size_t At = 0; At < All.size();)
    {
        const size_t LineFeed = All.find(u'\n', At);
        const size_t LineEnd = LineFeed == std::u16string_view::npos ? All.size() : LineFeed + 1;
        // A line five characters over the limit comes as two pieces, one of full length and one of
        // five. The visitor sees the second like the start of a line, but with the same line
        // number.
        const size_t Length = std::min(LineEnd - At, SocketListMaxPiece);
        std::u16string_view Piece = All.substr(At, Length);
        At += Length;
        // The cut at a NUL shortens only what the visitor sees. At has already moved past the
        // whole piece, so the text after the NUL is skipped.
        if (!Visit(Piece.substr(0, Piece.find(u'\0')), LineNumber))
            return;
        if (At == LineEnd)
            ++LineNumber;
    }
}

// Six decimals are written, as in X(1.500000), so finer differences are lost between export and
// import.
FString _FormatVector(const TCHAR* Label, const FVector& V)
{
    return FString::Printf(TEXT("\t%s: X(%f) Y(%f) Z(%f)\r\n"), Label, double(V.X), double(V.Y), double(V.Z));
}
} // namespace

// An empty result means the command may run. The socket manager is tested first, so its message is
// the one given when the mesh is absent too.
FString SocketList_CheckCommand(bool bSocketManagerOpen, const USkeletalMesh* Mesh)
{
    if (!bSocketManagerOpen)
        return SocketListNoSocketManager;
    if (!Mesh)
        return SocketListNoMesh;
    return FString();
}

FString SocketList_DefaultFileName(const USkeletalMesh& Mesh)
{
    return FString::Printf(TEXT("SocketList_%s.%s"), *Mesh.GetName(), SocketListExtension);
}

FString SocketList_FileFilter()
{
    return FString::Printf(TEXT("SocketList files (*.%s)|*.%s|All files (*.*)|*.*"), SocketListExtension,
                           SocketListExtension);
}

FString SocketList_Format(const TArray<USkeletalMeshSocket*>& Sockets)
{
    FString Text;
    // A null entry writes no record but still uses up its number. With sockets A, null, C the file
    // holds numbers 0 and 2, and reading it back puts a newly constructed socket at 1.
    for (size_t No = 0; No < Sockets.size(); ++No)
    {
        const USkeletalMeshSocket* Socket = Sockets[No];
        if (!Socket)
            continue;
        const FRotator& R = Socket->RelativeRotation;
        Text += FString::Printf(TEXT("SocketNo[%d]\r\n"), int32(No));
        Text += FString::Printf(TEXT("\tSocketName: %s\r\n"), *Socket->SocketName.ToString());
        Text += FString::Printf(TEXT("\tBoneName: %s\r\n"), *Socket->BoneName.ToString());
        Text += _FormatVector(TEXT("RelativeLocation"), Socket->RelativeLocation);
        Text += FString::Printf(TEXT("\tRelativeRotation: Pitch(%d) Yaw(%d) Roll(%d)\r\n"), R.Pitch, R.Yaw, R.Roll);
        Text += _FormatVector(TEXT("RelativeScale"), Socket->RelativeScale);
        Text += TEXT("\r\n");
    }
    return Text;
}

FString SocketList_Export(const USkeletalMesh& Mesh, const FString& Path)
{
    std::unique_ptr<FArchive> Writer = GFileManager->CreateFileWriter(Path);
    if (!Writer)
        return SocketListCannotWrite;
    // A mesh without sockets gives an empty file, without the mark.
    const FString Text = SocketList_Format(Mesh.Sockets);
    TArray<uint8> Bytes;
    if (!Text.IsEmpty())
    {
        const std::string_view Mark = appTextMark(ETextEncoding::Utf8Bom);
        Bytes.insert(Bytes.end(), Mark.begin(), Mark.end());
        appAppendEncodedText(Bytes, Text.Str(), ETextEncoding::Utf8);
    }
    if (!Bytes.empty())
        Writer->Serialize(Bytes.data(), int64(Bytes.size()));
    // A failure that shows only on closing is reported as well, so an empty result means the close
    // succeeded.
    if (!Writer->Close())
        return SocketListCannotWrite;
    return FString();
}

// Header lines choose the current socket and the field lines after them fill it. Unknown lines are
// skipped. On false OutSockets is empty and OutMessage tells why.
bool SocketList_Read(std::u16string_view Text, USkeletalMesh& Mesh, TArray<USkeletalMeshSocket*>& OutSockets,
                     FString& OutMessage)
{
    OutSockets.clear();
    OutMessage.Empty();
    // A header's number decides how many sockets get constructed, so it is held to the mesh's own
    // count plus a slack. The sum is made in 64 bits so that it cannot overflow before the limit
    // is applied.
    const int32 MaxNumber = int32(std::min<int64>(int64(Mesh.Sockets.size()) + SocketListNumberSlack, INT32_MAX));
    int32 Current = INDEX_NONE;
    bool bFailed = false;
    _ForEachPiece(Text, [&](std::u16string_view Piece, int32 LineNumber) {
        if (Piece.starts_with(NumberPrefix))
        {
            size_t At = NumberPrefix.size();
            appScanSkipWhitespace(Piece, At);
            int32 Number = INDEX_NONE;
            // An unreadable or negative number leaves no current socket, and the field lines that
            // follow are skipped until the next good header. A number too large for 32 bits is
            // clamped, not wrapped round to a small one.
            Current = appScanInt(Piece, At, Number, EScanIntRange::Clamp) && Number >= 0 ? Number : INDEX_NONE;
            if (Current > MaxNumber)
            {
                OutMessage = FString::Printf(TEXT("SocketNo[%d] (line %d): a socket list of this mesh numbers "
                                                  "its sockets up to %d"),
                                             Current, LineNumber, MaxNumber);
                bFailed = true;
                return false;
            }
            // Fills every place up to the number: a first header of 3 constructs sockets 0 to 3. A
            // number seen before constructs nothing, and its fields are written over the earlier
            // ones.
            while (int32(OutSockets.size()) < Current + 1)
            {
                auto* Socket = ConstructObject<USkeletalMeshSocket>(&Mesh);
                if (!Socket)
                {
                    OutMessage = SocketListCannotConstruct;
                    bFailed = true;
                    return false;
                }
                OutSockets.push_back(Socket);
            }
            return true;
        }
        if (Current == INDEX_NONE || Current >= int32(OutSockets.size()))
            return true;
        for (const FFieldLine& Line : FieldLines)
            if (Piece.starts_with(Line.Prefix))
            {
                _ReadField(Line, Piece, *OutSockets[size_t(Current)]);
                break;
            }
        return true;
    });
    if (bFailed)
    {
        // Sockets made before the failure are dropped, so the caller gets no partial list.
        OutSockets.clear();
        return false;
    }
    if (OutSockets.empty())
    {
        OutMessage = SocketListNothingRead;
        return false;
    }
    return true;
}

// Changes only the sockets passed in, never the mesh. Two sockets with the same unknown bone are
// asked about separately.
bool SocketList_ReplaceBones(const USkeletalMesh& Mesh, const TArray<USkeletalMeshSocket*>& Sockets,
                             const FSocketListUI& UI)
{
    // Kept in the skeleton's order, because the chosen index is used on RefSkeleton below.
    TArray<FString> Options;
    for (const FMeshBone& Bone : Mesh.RefSkeleton)
        Options.push_back(Bone.Name.ToString());
    bool bNoticed = false;
    for (USkeletalMeshSocket* Socket : Sockets)
    {
        const bool bKnown = std::any_of(Mesh.RefSkeleton.begin(), Mesh.RefSkeleton.end(),
                                        [&](const FMeshBone& Bone) { return Bone.Name == Socket->BoneName; });
        if (bKnown)
            continue;
        // The general notice comes once, before the first question, however many sockets need a
        // bone.
        if (!bNoticed)
        {
            UI.ShowMessage(SocketListBoneMismatch);
            bNoticed = true;
        }
        int32 Choice = 0;
        const FString Caption = FString::Printf(SocketListChooseBoneCaption, *Socket->BoneName.ToString());
        // An index outside the list counts as a cancel, so a mesh without bones cannot get past
        // this point.
        if (!UI.ChooseBone(SocketListChooseBoneTitle, Caption, Options, Choice) || Choice < 0 ||
            Choice >= int32(Options.size()))
        {
            UI.ShowMessage(SocketListBoneCancelled);
            return false;
        }
        Socket->BoneName = Mesh.RefSkeleton[size_t(Choice)].Name;
    }
    return true;
}

bool SocketList_Import(USkeletalMesh& Mesh, const FString& Path, const FSocketListUI& UI)
{
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path, EUnmarkedText::Bytewise))
    {
        UI.ShowMessage(SocketListCannotOpen);
        return false;
    }
    TArray<USkeletalMeshSocket*> Sockets;
    FString Message;
    if (!SocketList_Read(Text.Str(), Mesh, Sockets, Message))
    {
        UI.ShowMessage(Message);
        return false;
    }
    // No message here: the user has already been told of the cancel.
    if (!SocketList_ReplaceBones(Mesh, Sockets, UI))
        return false;
    // The new list takes the place of the old one as a whole; nothing is merged by name or number.
    Mesh.Sockets = std::move(Sockets);
    return true;
}
