/*
 * Turns ASE text into static mesh triangles and builds them into one LOD of a mesh. A file's bytes
 * are decoded to text, and FAseReader walks it line by line, with a stack of open blocks deciding
 * how each line is understood. An object's entries gather in one FAseObject, which becomes
 * triangles only when its block closes, because its game lists can be judged only as a whole.
 * Materials must come before the objects that refer to them. The first error stops the reader and
 * its output is emptied; the import changes the mesh only after reading, material matching and the
 * build.
 */
#include "Platform/Editor/AseMesh.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/StaticMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace
{
using FCorners = std::array<int32, 3>;

// The game's sections: the block word and the entry word with its word count.
enum class EQuorSection : uint8
{
    None,
    NormalValues,
    NormalFaces,
    ColorValues,
    ColorFaces,
};

struct FQuorSectionWords
{
    std::u16string_view Section;
    std::u16string_view Entry;
    // Words the entry line must have, its own word included: 5 for a number and three values, 6
    // for a number and four. A line of another length is passed over, not refused.
    size_t Words;
    EQuorSection Kind;
};

constexpr FQuorSectionWords QuorSections[] = {
    {u"*QUOR_MESH_NVERTLIST", u"*QUOR_MESH_VERTNRM", 5, EQuorSection::NormalValues},
    {u"*QUOR_MESH_NFACELIST", u"*QUOR_MESH_NFACE", 5, EQuorSection::NormalFaces},
    {u"*QUOR_MESH_CVERTLIST", u"*QUOR_MESH_VERTCOL", 6, EQuorSection::ColorValues},
    {u"*QUOR_MESH_CFACELIST", u"*QUOR_MESH_CFACE", 5, EQuorSection::ColorFaces},
};

constexpr std::u16string_view CollisionPrefixes[] = {u"UCX", u"MCDCX", u"UBX", u"USP"};

constexpr FColor OpaqueWhite(255, 255, 255, 255);

// The fallback covers numbers inside the declared range for which the file gave no entry. The
// result is a copy, so a temporary can be passed as Otherwise.
template <class T> T _Find(const std::map<int32, T>& Entries, int32 Number, const T& Otherwise)
{
    const auto Found = Entries.find(Number);
    return Found != Entries.end() ? Found->second : Otherwise;
}

// Block and entry words match in either case; the braces are compared exactly in ReadLine.
bool _Is(std::u16string_view Word, std::u16string_view Match)
{
    return appStricmp(Word, Match) == 0;
}

// A face entry of the game's lists, with its line for the checks made when
// the object ends.
struct FQuorFace
{
    FCorners Corners{};
    int32 Line = 0;
};

// One texture channel: its declared counts and entries.
struct FUVChannel
{
    int32 NumVertices = 0;
    int32 NumFaces = 0;
    std::map<int32, FVector2D> Vertices;
    std::map<int32, FCorners> Faces;
};

// Smoothing and material keep these defaults when the face line leaves them out, while a missing
// corner is refused.
struct FAseFace
{
    FCorners Corners{};
    uint32 SmoothingMask = 0;
    int32 MaterialId = 0;
};

// Replaced by a fresh one when an outermost *GEOMOBJECT opens, so nothing carries over from the
// object before.
struct FAseObject
{
    FString Name;
    bool bCollision = false;
    int32 NumVertices = 0;
    int32 NumFaces = 0;
    // Entries by number: memory follows the entries given, never the counts
    // declared.
    std::map<int32, FVector> Vertices;
    std::map<int32, FAseFace> Faces;
    std::array<FUVChannel, MaxStaticMeshTexCoords> Channels;
    // INDEX_NONE means the object names no material; its triangles then get material index 0.
    int32 MaterialRef = INDEX_NONE;
    int32 MaterialRefLine = 0;
    // The game's lists, by number (numbers below the highest that were not
    // given hold the list's fill value).
    std::map<int32, FVector> Normals;
    std::map<int32, FQuorFace> NormalFaces;
    std::map<int32, FColor> Colors;
    std::map<int32, FQuorFace> ColorFaces;
};

struct FAseMaterial
{
    FString Name;
    // Zero means a plain material, which still takes one material index. Otherwise the material
    // takes one index per sub-material and its own name is not used.
    int32 NumSubMaterials = 0;
    std::map<int32, FString> SubMaterials;
};

// Material indices of triangles are 16-bit.
constexpr int32 MaxMaterials = 65536;

// An open block: its word, the line that opened it and the texture channel
// its entries go to.
struct FBlock
{
    std::u16string_view Word;
    int32 Line = 0;
    // Zero-based and inherited by inner blocks, so a *MESH_TVERTLIST inside *MESH_MAPPINGCHANNEL 2
    // fills channel 1.
    int32 Channel = 0;
};

// Holds references to the options and the output and views into the text, so all three must
// outlive its work. Materials, Blocks and Error are not reset by Read, so each text needs a new
// reader.
class FAseReader
{
public:
    FAseReader(const FAseImportOptions& InOptions, FAseMesh& InOut) : Options(InOptions), Out(InOut) {}

    bool Read(std::u16string_view Text)
    {
        int32 LineNumber = 0;
        bool bHeader = false;
        // At may equal the size, so that a last line without a newline, or an empty text, still
        // gets its pass; At is then size + 1 and the loop ends. A failed line ends it too, by
        // setting Error.
        for (size_t At = 0; At <= Text.size() && Error.IsEmpty();)
        {
            // On the last line find gives npos, which min turns into the end of the text.
            const size_t End = std::min(Text.find(u'\n', At), Text.size());
            Line = ++LineNumber;
            Split(Text.substr(At, End - At));
            At = End + 1;
            if (Words.empty())
                continue;
            if (!bHeader)
            {
                if (!_Is(Words[0], u"*3DSMAX_ASCIIEXPORT"))
                    return Fail(TEXT("not an ASE file (it does not begin with *3DSMAX_ASCIIEXPORT)"));
                bHeader = true;
                continue;
            }
            ReadLine();
        }
        if (!Error.IsEmpty())
            return false;
        if (!bHeader)
            return Fail(TEXT("not an ASE file (it does not begin with *3DSMAX_ASCIIEXPORT)"));
        if (!Blocks.empty())
        {
            // Points the message at the line that opened the innermost open block instead of at
            // the end of the text.
            Line = Blocks.back().Line;
            return Fail(FString::Printf(TEXT("the block %s is not closed"), *FString(Blocks.back().Word)));
        }
        // Lays the names out in the order in which EndObject numbers materials. A plain material,
        // one with 3 sub-materials and another plain one take index 0, indices 1 to 3 and index 4.
        // A sub-material that was not given keeps its place with an empty name.
        for (const FAseMaterial& Material : Materials)
        {
            if (Material.NumSubMaterials == 0)
                Out.MaterialNames.push_back(Material.Name);
            for (int32 Sub = 0; Sub < Material.NumSubMaterials; ++Sub)
            {
                const auto Found = Material.SubMaterials.find(Sub);
                Out.MaterialNames.push_back(Found != Material.SubMaterials.end() ? Found->second : FString());
            }
        }
        return true;
    }

    FString Error;

private:
    bool Fail(const FString& Why)
    {
        // The first cause is kept, so a later failure on the way out cannot replace it. The
        // constant false lets callers fail and return in one statement.
        if (Error.IsEmpty())
            Error = FString::Printf(TEXT("line %d: %s"), Line, *Why);
        return false;
    }

    void Split(std::u16string_view Text)
    {
        // Kept for QuotedRest, which needs the spacing inside a name that the separate words lose.
        LineText = Text;
        Words.clear();
        for (size_t I = 0; I < Text.size();)
        {
            while (I < Text.size() && appIsWhitespace(Text[I]))
                ++I;
            const size_t Start = I;
            while (I < Text.size() && !appIsWhitespace(Text[I]))
                ++I;
            if (I > Start)
                Words.push_back(Text.substr(Start, I - Start));
        }
    }

    // The block the line is in (a word of depth D, 0 the outermost).
    std::u16string_view BlockAt(size_t D) const { return D < Blocks.size() ? Blocks[D].Word : std::u16string_view(); }
    // Looks at the outermost block only, so an object nested in some other block is not read.
    bool InGeomObject() const { return _Is(BlockAt(0), u"*GEOMOBJECT"); }

    // A word past the end of the line reads as 0 instead of failing; Real does the same.
    int32 Int(size_t I) const { return I < Words.size() ? FString(Words[I]).ToInt() : 0; }
    bool Real(size_t I, float& OutValue)
    {
        const double Value = I < Words.size() ? FString(Words[I]).ToDouble() : 0.0;
        // 3.4e38 lies just under the largest float, so the cast below stays in range. A missing
        // word gives 0 and passes this test, so Words[I] exists whenever the message is made.
        if (!std::isfinite(Value) || std::fabs(Value) > 3.4e38)
            return Fail(FString::Printf(TEXT("%s is not a finite number"), *FString(Words[I])));
        OutValue = float(Value);
        return true;
    }
    // A quoted name: the text after the word, without its quotes.
    FString QuotedRest() const
    {
        // Words[0] is a view into LineText, so the difference of the data pointers is the offset
        // just past that word.
        std::u16string_view Rest = LineText.substr(size_t(Words[0].data() + Words[0].size() - LineText.data()));
        while (!Rest.empty() && appIsWhitespace(Rest.front()))
            Rest.remove_prefix(1);
        while (!Rest.empty() && appIsWhitespace(Rest.back()))
            Rest.remove_suffix(1);
        // Quotes are removed only as a pair; a name written without them is kept as it stands.
        if (Rest.size() >= 2 && Rest.front() == u'"' && Rest.back() == u'"')
            Rest = Rest.substr(1, Rest.size() - 2);
        return FString(Rest);
    }
    // Accepts 0 to Count - 1. A count not yet declared is 0 and refuses every value, so counts
    // must come before the entries they govern.
    bool CheckIndex(int32 Value, int32 Count, const TCHAR* What)
    {
        if (Value >= 0 && Value < Count)
            return true;
        return Fail(FString::Printf(TEXT("%s %d is outside the %d declared"), What, Value, Count));
    }

    void ReadLine()
    {
        // A closing brace counts only when alone on its line, an opening one only as the line's
        // last word.
        if (Words.size() == 1 && Words[0] == u"}")
        {
            if (Blocks.empty())
            {
                Fail(TEXT("a } closes no block"));
                return;
            }
            // Only the close of the outermost block finishes an object; inner blocks such as *MESH
            // are just popped.
            if (_Is(Blocks.back().Word, u"*GEOMOBJECT") && Blocks.size() == 1)
                EndObject();
            Blocks.pop_back();
            return;
        }
        const bool bOpens = Words.back() == u"{";
        if (bOpens)
        {
            OpenBlock();
            return;
        }
        if (_Is(BlockAt(0), u"*MATERIAL_LIST"))
            ReadMaterialLine();
        else if (InGeomObject())
            ReadObjectLine();
    }

    void OpenBlock()
    {
        // Blocks that no reader cares for are pushed as well, because every } has to find its own
        // block on the stack.
        FBlock Block{Words[0], Line, Blocks.empty() ? 0 : Blocks.back().Channel};
        if (Blocks.empty() && _Is(Words[0], u"*GEOMOBJECT"))
            Object = FAseObject();
        else if (_Is(BlockAt(0), u"*MATERIAL_LIST") && Blocks.size() == 1 && _Is(Words[0], u"*MATERIAL"))
        {
            const int32 Index = Int(1);
            if (!CheckIndex(Index, int32(Materials.size()), TEXT("material")))
                return;
            // ReadMaterialLine indexes Materials with this unchecked. That holds because Materials
            // is resized only directly inside the list, never while a *MATERIAL block is open.
            CurrentMaterial = Index;
        }
        else if (_Is(BlockAt(0), u"*MATERIAL_LIST") && Blocks.size() == 2 && _Is(BlockAt(1), u"*MATERIAL") &&
                 _Is(Words[0], u"*SUBMATERIAL"))
        {
            const int32 Index = Int(1);
            // The count is 0 until *NUMSUBMTLS is read, so that line has to come before the first
            // *SUBMATERIAL.
            if (!CheckIndex(Index, Materials[size_t(CurrentMaterial)].NumSubMaterials, TEXT("sub-material")))
                return;
            CurrentSubMaterial = Index;
        }
        else if (InGeomObject() && _Is(Words[0], u"*MESH_MAPPINGCHANNEL"))
            Block.Channel = Int(1) - 1; // channel 1 is the mesh's own
        // Not reached after a failed index check. The stack then lacks this block, but Error is
        // set and Read stops before another line could notice.
        Blocks.push_back(Block);
    }

    void ReadMaterialLine()
    {
        if (Blocks.size() == 1 && _Is(Words[0], u"*MATERIAL_COUNT"))
        {
            if (!Materials.empty())
            {
                Fail(TEXT("a second *MATERIAL_COUNT"));
                return;
            }
            const int32 Count = Int(1);
            if (Count < 0 || Count > MaxMaterials)
            {
                Fail(FString::Printf(TEXT("%d materials (at most %d)"), Count, MaxMaterials));
                return;
            }
            Materials.resize(size_t(Count));
            // Every material starts out as one index; *NUMSUBMTLS adjusts the total.
            NumMaterialIndices = Count;
            return;
        }
        if (Blocks.size() < 2 || !_Is(BlockAt(1), u"*MATERIAL"))
            return;
        FAseMaterial& Material = Materials[size_t(CurrentMaterial)];
        if (Blocks.size() == 2 && _Is(Words[0], u"*MATERIAL_NAME"))
            Material.Name = QuotedRest();
        else if (Blocks.size() == 2 && _Is(Words[0], u"*NUMSUBMTLS"))
        {
            const int32 Count = Int(1);
            // Takes back what this material counted so far before adding its new share, so a
            // repeated line is not counted twice. With 3 materials the total is 3; giving one of
            // them 4 sub-materials makes it 3 - 1 + 4 = 6. The max keeps a plain material at one
            // index.
            NumMaterialIndices -= std::max(Material.NumSubMaterials, 1);
            if (Count < 0 || NumMaterialIndices + std::max(Count, 1) > MaxMaterials)
            {
                Fail(FString::Printf(TEXT("%d sub-materials: more than %d materials in all"), Count, MaxMaterials));
                return;
            }
            Material.NumSubMaterials = Count;
            Material.SubMaterials.clear();
            NumMaterialIndices += std::max(Count, 1);
        }
        else if (Blocks.size() == 3 && _Is(BlockAt(2), u"*SUBMATERIAL") && _Is(Words[0], u"*MATERIAL_NAME"))
            Material.SubMaterials[CurrentSubMaterial] = QuotedRest();
    }

    void ReadObjectLine()
    {
        const std::u16string_view Block = Blocks.back().Word;
        // The sections are matched on the innermost block alone and before the *MESH test, so they
        // are read at whatever depth of the object they stand. Returning on a match keeps their
        // lines away from the mesh entries below.
        for (const FQuorSectionWords& Section : QuorSections)
            if (_Is(Block, Section.Section))
            {
                if (!Object.bCollision && Words.size() == Section.Words && _Is(Words[0], Section.Entry))
                    ReadQuorEntry(Section.Kind);
                return;
            }
        if (Blocks.size() == 1)
        {
            if (_Is(Words[0], u"*NODE_NAME"))
            {
                Object.Name = QuotedRest();
                // The start of the name decides, so "UCX_Crate" is a collision shape. Game entries
                // read before the name do no harm, as EndObject tests the flag again.
                Object.bCollision = std::any_of(std::begin(CollisionPrefixes), std::end(CollisionPrefixes),
                                                [&](std::u16string_view P) { return Object.Name.StartsWith(P); });
            }
            else if (_Is(Words[0], u"*MATERIAL_REF"))
            {
                Object.MaterialRef = Int(1);
                Object.MaterialRefLine = Line;
                // Materials holds only what has been read so far, so the material list has to
                // precede the object. Passing here is what lets EndObject index Materials
                // directly.
                CheckIndex(Object.MaterialRef, int32(Materials.size()), TEXT("material"));
            }
            return;
        }
        const int32 Channel = Blocks.back().Channel;
        const bool bInMesh = _Is(BlockAt(1), u"*MESH");
        if (!bInMesh)
            return;
        if (Channel < 0 || Channel >= MaxStaticMeshTexCoords)
            return; // channels the mesh cannot hold are passed over
        FUVChannel& UV = Object.Channels[size_t(Channel)];
        const std::u16string_view Word = Words[0];
        if (_Is(Word, u"*MESH_NUMVERTEX"))
        {
            // A negative count becomes 0. Entries from an earlier declaration are dropped, since
            // their numbers were checked against the old count.
            Object.NumVertices = std::max(Int(1), 0);
            Object.Vertices.clear();
        }
        else if (_Is(Word, u"*MESH_NUMFACES"))
        {
            Object.NumFaces = std::max(Int(1), 0);
            Object.Faces.clear();
        }
        else if (_Is(Word, u"*MESH_NUMTVERTEX"))
        {
            UV.NumVertices = std::max(Int(1), 0);
            UV.Vertices.clear();
        }
        else if (_Is(Word, u"*MESH_NUMTVFACES"))
        {
            UV.NumFaces = std::max(Int(1), 0);
            UV.Faces.clear();
        }
        else if (_Is(Word, u"*MESH_VERTEX") && _Is(Block, u"*MESH_VERTEX_LIST"))
        {
            const int32 I = Int(1);
            FVector V;
            // The chain stops at the first failure, so an entry is stored only when its number and
            // all three values are accepted. Negating Y changes the handedness: (1, 2, 3) is
            // stored as (1, -2, 3). A repeated number replaces the earlier entry.
            if (CheckIndex(I, Object.NumVertices, TEXT("vertex")) && Real(2, V.X) && Real(3, V.Y) && Real(4, V.Z))
                Object.Vertices[I] = FVector(V.X, -V.Y, V.Z);
        }
        else if (_Is(Word, u"*MESH_FACE") && _Is(Block, u"*MESH_FACE_LIST"))
            ReadFace();
        else if (_Is(Word, u"*MESH_TVERT") && _Is(Block, u"*MESH_TVERTLIST"))
        {
            const int32 I = Int(1);
            float U = 0, V = 0;
            // Flips V, so 0.25 in the file is stored as 0.75.
            if (CheckIndex(I, UV.NumVertices, TEXT("texture vertex")) && Real(2, U) && Real(3, V))
                UV.Vertices[I] = FVector2D(U, 1.0f - V);
        }
        else if (_Is(Word, u"*MESH_TFACE") && _Is(Block, u"*MESH_TFACELIST"))
        {
            const int32 I = Int(1);
            if (!CheckIndex(I, UV.NumFaces, TEXT("texture face")))
                return;
            FCorners Corners{Int(2), Int(3), Int(4)};
            // Corners are held against the declared count, not the entries given: a texture vertex
            // that is declared but has no entry is accepted here and gets a fallback in EndObject.
            for (int32 Corner : Corners)
                if (!CheckIndex(Corner, UV.NumVertices, TEXT("texture vertex")))
                    return;
            UV.Faces[I] = Corners;
        }
    }

    // "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1,2 *MESH_MTLID 0"
    void ReadFace()
    {
        const int32 Index = Int(1);
        if (!CheckIndex(Index, Object.NumFaces, TEXT("face")))
            return;
        FAseFace Face;
        bool bCorner[3] = {};
        for (size_t W = 2; W < Words.size(); ++W)
        {
            const std::u16string_view Word = Words[W];
            // A label's value follows it, or is written onto it ("A:0").
            auto Value = [&](size_t LabelLength) {
                // ++W also moves the outer loop past the value. "A:" followed by "7" uses up two
                // words, "A:7" only one.
                return Word.size() > LabelLength ? FString(Word.substr(LabelLength)).ToInt() : Int(++W);
            };
            static constexpr std::u16string_view Labels[3] = {u"A:", u"B:", u"C:"};
            bool bLabel = false;
            // The first two characters must be the whole label, so the edge flags "AB:", "BC:" and
            // "CA:" do not match.
            for (int32 C = 0; C < 3; ++C)
                if (Word.size() >= 2 && _Is(Word.substr(0, 2), Labels[C]) && (Word.size() == 2 || Word[2] != u':'))
                {
                    Face.Corners[size_t(C)] = Value(2);
                    bCorner[C] = bLabel = true;
                    break;
                }
            if (bLabel)
                continue;
            if (_Is(Word, u"*MESH_SMOOTHING"))
            {
                // The word may stand without a list. Without the test for *, a following
                // *MESH_MTLID would be taken as the list and the face would lose its material.
                if (W + 1 < Words.size() && Words[W + 1][0] != u'*')
                    Face.SmoothingMask = SmoothingMask(Words[++W]);
            }
            else if (_Is(Word, u"*MESH_MTLID"))
                Face.MaterialId = std::max(Int(++W), 0);
        }
        for (int32 C = 0; C < 3; ++C)
        {
            // Labels may come in any order, but all three must appear; a missing one would
            // otherwise pass as vertex 0.
            if (!bCorner[C])
            {
                Fail(FString::Printf(TEXT("face %d has no corner %c"), Index, int32(u"ABC"[C])));
                return;
            }
            if (!CheckIndex(Face.Corners[size_t(C)], Object.NumVertices, TEXT("vertex")))
                return;
        }
        Object.Faces[Index] = Face;
    }

    // "1,2,5": the groups' bits (group n is bit n - 1; groups above 32 add none).
    static uint32 SmoothingMask(std::u16string_view List)
    {
        // "1,2,5" gives 1 + 2 + 16 = 19. The range test also keeps the shift within the 32 bits of
        // the mask.
        uint32 Mask = 0;
        for (const FString& Group : FString(List).Split(TEXT(",")))
        {
            const int32 N = Group.ToInt();
            if (N >= 1 && N <= 32)
                Mask |= 1u << (N - 1);
        }
        return Mask;
    }

    void ReadQuorEntry(EQuorSection Kind)
    {
        // Only the sign is checked here. Face numbers meet their upper limit in CheckQuorFaces,
        // once the object is complete.
        const int32 Number = Int(1);
        if (Number < 0)
        {
            Fail(FString::Printf(TEXT("%s %d: a negative number"), *FString(Words[0]), Number));
            return;
        }
        switch (Kind)
        {
        case EQuorSection::NormalValues:
        {
            FVector N;
            // Stored as written; EndObject negates Y when it makes the record.
            if (Real(2, N.X) && Real(3, N.Y) && Real(4, N.Z))
                Object.Normals[Number] = N;
            return;
        }
        case EQuorSection::ColorValues:
        {
            float V[4] = {};
            for (size_t C = 0; C < 4; ++C)
                if (!Real(2 + C, V[C]))
                    return;
            // Rounds down and then clamps: 0.5 gives 127.5 and so 127, 1.2 gives 306 and so 255.
            // The clamp must come before the cast, which is undefined for a float outside the
            // byte's range.
            auto Byte = [](float Value) { return uint8(std::clamp(std::floor(Value * 255.0f), 0.0f, 255.0f)); };
            Object.Colors[Number] = FColor(Byte(V[0]), Byte(V[1]), Byte(V[2]), Byte(V[3]));
            return;
        }
        case EQuorSection::NormalFaces:
        case EQuorSection::ColorFaces:
        {
            auto& Faces = Kind == EQuorSection::NormalFaces ? Object.NormalFaces : Object.ColorFaces;
            // Corners are not checked yet, because the value list may still be incomplete or come
            // later; the line is kept for that check's message.
            Faces[Number] = FQuorFace{{Int(2), Int(3), Int(4)}, Line};
            return;
        }
        case EQuorSection::None:
            return;
        }
    }

    // Checks one of the game's face lists against the object's face count
    // and the value list its corners name; true when it holds a face for
    // every face of the object.
    template <class T>
    bool CheckQuorFaces(const std::map<int32, FQuorFace>& Faces, const std::map<int32, T>& Values,
                        const TCHAR* What)
    {
        // With no values the maximum is INDEX_NONE, and no corner is accepted.
        const int32 MaxValue = Values.empty() ? INDEX_NONE : Values.rbegin()->first;
        for (const auto& [Number, Face] : Faces)
        {
            // Fail reports Line, so it is pointed at the entry under test; EndObject puts it back
            // afterwards.
            Line = Face.Line;
            if (!CheckIndex(Number, Object.NumFaces, TEXT("face")))
                return false;
            for (int32 Corner : Face.Corners)
                if (Corner < 0 || Corner > MaxValue)
                    return Fail(FString::Printf(TEXT("%s %d is not in the object's list (0 to %d)"), What, Corner,
                                                MaxValue));
        }
        // Numbers are unique and below the face count: a full list has them all.
        return int32(Faces.size()) == Object.NumFaces;
    }

    void EndObject()
    {
        if (Object.bCollision)
            return;
        const int32 SavedLine = Line;
        // Both lists are checked even when the options discard them, so a bad corner refuses the
        // file either way. Error has to be tested as well, since false alone may just mean a list
        // that does not cover all faces.
        const bool bColors = CheckQuorFaces(Object.ColorFaces, Object.Colors, TEXT("colour"));
        const bool bNormals = Error.IsEmpty() && CheckQuorFaces(Object.NormalFaces, Object.Normals, TEXT("normal"));
        if (!Error.IsEmpty())
            return;
        Line = SavedLine;
        const size_t First = Out.RawTriangles.size();
        // A record holds its triangle's index in 16 bits, so 65535 is the last one it can name.
        // With 65530 triangles already read, an object of 6 faces fits and one of 7 is refused.
        if (bNormals && !Options.bDiscardVertexNormal && First + size_t(Object.NumFaces) > 65536)
        {
            Fail(FString::Printf(TEXT("\"%s\" brings normals for triangles past the 65536th"), *Object.Name));
            return;
        }

        // Adds up the indices taken by the materials before this one: after a plain material and
        // one with 3 sub-materials the base is 1 + 3 = 4. This must agree with the order in which
        // Read lays out the names.
        int32 MaterialBase = 0;
        int32 NumSub = 0;
        if (Object.MaterialRef != INDEX_NONE)
        {
            for (int32 M = 0; M < Object.MaterialRef; ++M)
                MaterialBase += std::max(Materials[size_t(M)].NumSubMaterials, 1);
            NumSub = Materials[size_t(Object.MaterialRef)].NumSubMaterials;
        }
        // One past the highest channel that declares faces. An empty channel below it keeps its
        // place, so the later ones do not shift down.
        int32 NumUVs = 0;
        for (int32 C = 0; C < MaxStaticMeshTexCoords; ++C)
            if (Object.Channels[size_t(C)].NumFaces > 0)
                NumUVs = C + 1;

        // Every face must be given; vertices and texture entries that are
        // not read as zero.
        for (int32 T = 0; T < Object.NumFaces; ++T)
            if (!Object.Faces.count(T))
            {
                Fail(FString::Printf(TEXT("face %d of \"%s\" is not given"), T, *Object.Name));
                return;
            }
        // The loop above has shown every face number to be present, so at(T) cannot throw.
        for (int32 T = 0; T < Object.NumFaces; ++T)
        {
            const FAseFace& Face = Object.Faces.at(T);
            FStaticMeshTriangle Triangle;
            for (int32 K = 0; K < 3; ++K)
                Triangle.Vertices[K] = _Find(Object.Vertices, Face.Corners[size_t(K)], FVector());
            for (int32 C = 0; C < NumUVs; ++C)
            {
                const FUVChannel& UV = Object.Channels[size_t(C)];
                // Corners of -1 match no entry, so a face without a texture face falls back to
                // default coordinates.
                const FCorners Corners = _Find(UV.Faces, T, FCorners{-1, -1, -1});
                for (int32 K = 0; K < 3; ++K)
                    Triangle.UVs[K][C] = _Find(UV.Vertices, Corners[size_t(K)], FVector2D());
            }
            Triangle.NumUVs = NumUVs;
            Triangle.SmoothingMask = Face.SmoothingMask;
            // Ids past the last sub-material wrap round: with base 4 and 3 sub-materials, id 5
            // gives 4 + 5 % 3 = 6. A plain material ignores the id, and the test also avoids a
            // remainder by zero.
            Triangle.MaterialIndex = MaterialBase + (NumSub > 0 ? Face.MaterialId % NumSub : 0);
            for (int32 K = 0; K < 3; ++K)
            {
                Triangle.Colors[K] = OpaqueWhite;
                if (bColors && !Options.bDiscardVertexColor)
                {
                    // bColors promises an entry for every face, so at(T) finds one. A corner whose
                    // number was skipped in the colour list turns white.
                    Triangle.Colors[K] = _Find(Object.Colors, Object.ColorFaces.at(T).Corners[size_t(K)], OpaqueWhite);
                }
            }
            if (bNormals && !Options.bDiscardVertexNormal)
            {
                FStaticMeshImportedNormal Record;
                // Read before the push_back below, so the size is this triangle's own index; the
                // limit checked above keeps the cast from cutting it.
                Record.TriangleIndex = uint16(Out.RawTriangles.size());
                for (int32 K = 0; K < 3; ++K)
                {
                    const FVector N = _Find(Object.Normals, Object.NormalFaces.at(T).Corners[size_t(K)], FVector());
                    Record.Normals[K] = FVector(N.X, -N.Y, N.Z);
                }
                Out.ImportedNormals.push_back(Record);
            }
            Out.RawTriangles.push_back(Triangle);
        }
    }

    const FAseImportOptions& Options;
    FAseMesh& Out;
    int32 Line = 0;
    std::u16string_view LineText;
    TArray<std::u16string_view> Words;
    TArray<FBlock> Blocks;
    TArray<FAseMaterial> Materials;
    int32 CurrentMaterial = INDEX_NONE;
    int32 NumMaterialIndices = 0; // the material indices the materials give
    int32 CurrentSubMaterial = INDEX_NONE;
    FAseObject Object;
};
} // namespace

bool ReadAseMesh(std::u16string_view Text, const FAseImportOptions& Options, FAseMesh& Out, FString& OutError)
{
    Out = FAseMesh();
    FAseReader Reader(Options, Out);
    if (Reader.Read(Text))
    {
        OutError.Empty();
        return true;
    }
    // Objects finished before the error have already put their triangles in Out, so it is emptied
    // again.
    Out = FAseMesh();
    OutError = Reader.Error;
    return false;
}

bool ReadAseMeshBytes(const uint8* Bytes, size_t Size, const FAseImportOptions& Options, FAseMesh& Out,
                      FString& OutError)
{
    const ETextEncoding Encoding = appTextEncodingOf(Bytes, Size);
    FString Text;
    // Bytes classed as Utf8 are converted whole from code page 932; for other encodings the mark
    // is skipped before decoding.
    if (Encoding == ETextEncoding::Utf8)
        Text = appFromCP932(std::string_view(reinterpret_cast<const char*>(Bytes), Size));
    else
    {
        const size_t Skip = appTextMark(Encoding).size();
        Text = FString(appDecodeText(Bytes + Skip, Size - Skip, Encoding));
    }
    // Text lives until the call returns, which the reader's views into it require.
    return ReadAseMesh(Text.Str(), Options, Out, OutError);
}

bool ReadAseMeshFile(const FString& Path, const FAseImportOptions& Options, FAseMesh& Out, FString& OutError)
{
    TArray<uint8> Bytes;
    if (!GFileManager->LoadFileToArray(Bytes, Path))
    {
        Out = FAseMesh();
        OutError = FString::Printf(TEXT("%s cannot be read"), *Path);
        return false;
    }
    if (!ReadAseMeshBytes(Bytes.data(), Bytes.size(), Options, Out, OutError))
    {
        OutError = Path + TEXT(": ") + OutError;
        return false;
    }
    return true;
}

uint32 GetAseBuildOptions(const FAseImportOptions& Options)
{
    // The normal and colour discards have no part in this word; the reader has already applied
    // them.
    return MakeStaticMeshBuildOptions(ETangentCalculationMethod(Options.CalculationMethod),
                                      Options.ReferenceUVChannel, Options.bDiscardUVChannel);
}

bool ImportAseMeshLOD(UStaticMesh& Mesh, int32 LODIndex, const FString& Path,
                      const FAseImportOptions& Options, FString& OutError)
{
    const int32 NumLODs = int32(Mesh.LODModels.size());
    if (LODIndex < 0 || LODIndex > NumLODs)
    {
        OutError = FString::Printf(TEXT("%s has %d LODs: LOD %d cannot be imported"), *Mesh.GetName(),
                                   NumLODs, LODIndex);
        return false;
    }
    FAseMesh Ase;
    if (!ReadAseMeshFile(Path, Options, Ase, OutError))
        return false;
    if (Ase.RawTriangles.empty())
    {
        OutError = Path + TEXT(": the file holds no triangles");
        return false;
    }

    // The file's material indices become the mesh's, by name.
    TArray<FName> MaterialNames = Mesh.MaterialNames;
    // Maps a file's material index to the mesh's. With mesh names {Wood} and file names {Steel,
    // Wood, Steel} it becomes {1, 0, 1}, and Steel is added once, because names just added are
    // searched too.
    TArray<int32> MeshMaterialOf;
    for (const FString& Name : Ase.MaterialNames)
    {
        const FName Material(*Name);
        const auto Found = std::find(MaterialNames.begin(), MaterialNames.end(), Material);
        // For a name not found this is the old size, the very place the new name takes. It is
        // worked out before push_back, which may invalidate Found.
        MeshMaterialOf.push_back(int32(Found - MaterialNames.begin()));
        if (Found == MaterialNames.end())
            MaterialNames.push_back(Material);
    }
    // Counts the mesh's own names together with the added ones. They are still in the local copy,
    // so failing here leaves the mesh as it was.
    if (MaterialNames.size() > 65536)
    {
        OutError = FString::Printf(TEXT("%s: more than 65536 materials on %s"), *Path, *Mesh.GetName());
        return false;
    }
    FStaticMeshLODModel LOD;
    LOD.RawTriangles = std::move(Ase.RawTriangles);
    LOD.ImportedNormals = std::move(Ase.ImportedNormals);
    for (FStaticMeshTriangle& T : LOD.RawTriangles)
        if (T.MaterialIndex >= 0 && size_t(T.MaterialIndex) < MeshMaterialOf.size())
            T.MaterialIndex = MeshMaterialOf[size_t(T.MaterialIndex)];
        else
            T.MaterialIndex = 0; // a file without materials
    TArray<FString> Messages;
    // Works on the local LOD, before Modify. Its messages are reported at the end and do not stop
    // the import.
    BuildStaticMeshLOD(LOD, GetAseBuildOptions(Options), Mesh.GetName(), Messages);

    Mesh.Modify();
    Mesh.MaterialNames = std::move(MaterialNames);
    if (LODIndex == NumLODs)
        Mesh.LODModels.push_back(std::move(LOD));
    else
        Mesh.LODModels[size_t(LODIndex)] = std::move(LOD);
    // Has to follow the store above, so that the new LOD is in place; replacing or adding a higher
    // LOD leaves the bounds alone.
    if (LODIndex == 0)
        Mesh.UpdateBounds();
    for (const FString& Message : Messages)
    {
        warnf(TEXT("%s"), *Message);
        if (!GIsUnattended)
            appMessageBox(AMT_OK, FString(), Message);
    }
    OutError.Empty();
    return true;
}
