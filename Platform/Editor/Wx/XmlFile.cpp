/*
 * Turns raw XML bytes into a tree of plain FXmlNode values. The bytes pass through fixed stages:
 * iconv makes them UTF-8, expat checks form and depth, wx builds its document, and a recursive
 * copy lifts that into FXmlNode. Each stage relies on the one before it, and the first that fails
 * ends the read with its reason in OutError. The caller's root is replaced only after the last
 * stage.
 */
#include "Platform/Editor/Wx/XmlFile.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <string>

namespace
{
// Stores the reason and yields false, so a caller can refuse in a single return statement.
bool _Fail(FString& OutError, const FString& Why)
{
    OutError = Why;
    return false;
}

bool _IsXmlSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// Where a declaration's encoding value sits in Text: its offset and length,
// or a length of 0 when Text has no declaration or it names no encoding.
struct FDeclaredEncoding
{
    size_t At = 0;
    size_t Size = 0;
};

FDeclaredEncoding _FindDeclaredEncoding(std::string_view Text)
{
    FDeclaredEncoding Found;
    // The sixth character must be white space, which keeps out other instructions such as
    // "<?xml-stylesheet".
    if (Text.size() < 6 || Text.substr(0, 5) != "<?xml" || !_IsXmlSpace(Text[5]))
        return Found;
    // The declaration ends at its first '>', which must close "?>".
    const size_t End = Text.find('>');
    // The first six characters are known to hold no '>', so End - 1 stays inside Text.
    if (End == std::string_view::npos || Text[End - 1] != '?')
        return Found;
    const std::string_view Decl = Text.substr(0, End - 1);
    size_t At = Decl.find("encoding");
    // Decl starts with "<?xml", so a match is never at offset 0 and At - 1 is valid. The white
    // space before it shows that the match is a whole name and not the tail of a longer one.
    if (At == std::string_view::npos || !_IsXmlSpace(Decl[At - 1]))
        return Found;
    // Steps over the eight letters of "encoding"; white space may stand on both sides of the '='.
    At += 8;
    while (At < Decl.size() && _IsXmlSpace(Decl[At]))
        ++At;
    if (At >= Decl.size() || Decl[At] != '=')
        return Found;
    ++At;
    while (At < Decl.size() && _IsXmlSpace(Decl[At]))
        ++At;
    if (At >= Decl.size() || (Decl[At] != '"' && Decl[At] != '\''))
        return Found;
    // Searches for the same quote character that opened the value, so the other kind may not close
    // it.
    const size_t Close = Decl.find(Decl[At], At + 1);
    if (Close == std::string_view::npos)
        return Found;
    // For <?xml encoding="SJIS"?> the opening quote is at 15 and the closing one at 20, giving At
    // 16 and Size 4. An empty value gives Size 0 and so counts as no encoding.
    Found.At = At + 1;
    Found.Size = Close - Found.At;
    return Found;
}

// An encoding name as XML allows it: a letter, then letters, digits, '.', '_' and '-'.
bool _IsEncodingName(std::string_view Name)
{
    const auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
    // The name goes on to iconv_open and into messages. The allowed characters leave out '/', so a
    // document cannot append iconv suffixes such as "//IGNORE".
    if (Name.empty() || Name.size() > 40 || !Letter(Name[0]))
        return false;
    return std::all_of(Name.begin(), Name.end(),
                       [&](char C)
                       { return Letter(C) || (C >= '0' && C <= '9') || C == '.' || C == '_' || C == '-'; });
}

// The iconv name of an XML encoding name: the Shift_JIS family is code page 932.
std::string _IconvName(std::string_view Name)
{
    static constexpr std::string_view ShiftJis[] = {"Shift_JIS", "Shift-JIS",   "SJIS",  "x-sjis",
                                                    "MS_Kanji",  "Windows-31J", "CP932", "MS932"};
    const auto Same = [&](std::string_view Alias)
    {
        // Sizes are compared first because std::equal reads as many characters from Name as Alias
        // has. The casts to uint8 matter since std::tolower is undefined for negative values.
        return Alias.size() == Name.size() &&
               std::equal(Alias.begin(), Alias.end(), Name.begin(),
                          [](char A, char B) { return std::tolower(uint8(A)) == std::tolower(uint8(B)); });
    };
    if (std::any_of(std::begin(ShiftJis), std::end(ShiftJis), Same))
        return "CP932";
    return std::string(Name);
}

int32 _LineAt(std::string_view Utf8)
{
    return 1 + int32(std::count(Utf8.begin(), Utf8.end(), '\n'));
}

// Bytes in the encoding Name as UTF-8; any sequence the encoding does not
// hold is refused with its line.
bool _ToUtf8(std::string_view Bytes, std::string_view Name, std::string& Out, FString& OutError)
{
    const std::string From = _IconvName(Name);
    const iconv_t Cd = iconv_open("UTF-8", From.c_str());
    if (Cd == reinterpret_cast<iconv_t>(-1))
        return _Fail(OutError,
                     FString::Printf(TEXT("the encoding \"%hs\" is not known"), std::string(Name).c_str()));
    Out.clear();
    // iconv's signature wants a non-const pointer, but it only advances the pointer and does not
    // write to the input.
    char* Src = const_cast<char*>(Bytes.data());
    size_t SrcLeft = Bytes.size();
    char Buffer[4096];
    bool bOk = true;
    // Each pass converts as much as fits in Buffer, while iconv moves Src and SrcLeft past what it
    // consumed. An input of any length thus needs only this fixed buffer.
    while (SrcLeft > 0)
    {
        char* Dst = Buffer;
        size_t DstLeft = sizeof(Buffer);
        const size_t R = iconv(Cd, &Src, &SrcLeft, &Dst, &DstLeft);
        // Appended before the error test, so that on a fault Out holds everything up to the bad
        // character and _LineAt can count its line.
        Out.append(Buffer, size_t(Dst - Buffer));
        // E2BIG only means that Buffer is full, and the next pass carries on from Src. EINVAL is a
        // sequence cut off by the end of the input; other errors are reported as invalid text.
        if (R == size_t(-1) && errno != E2BIG)
        {
            OutError = errno == EINVAL
                           ? FString::Printf(TEXT("line %d: the text ends inside a %hs character"),
                                             _LineAt(Out), std::string(Name).c_str())
                           : FString::Printf(TEXT("line %d: the text is not valid %hs"), _LineAt(Out),
                                             std::string(Name).c_str());
            // Leaves the loop instead of returning, so the descriptor is still closed below.
            bOk = false;
            break;
        }
    }
    iconv_close(Cd);
    return bOk;
}

// The bytes as UTF-8 text whose declaration, if it names an encoding, names UTF-8.
bool _DecodeDocument(std::string_view Bytes, std::string_view DefaultEncoding, std::string& Out,
                     FString& OutError)
{
    std::string_view Encoding;
    switch (appTextEncodingOf(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size()))
    {
        case ETextEncoding::Utf8Bom:
            // The mark has to go: converted, it would stand as a character before "<?xml" and hide
            // the declaration from the search on Out.
            Bytes.remove_prefix(3);
            Encoding = "UTF-8";
            break;
        case ETextEncoding::Utf16Le:
            Bytes.remove_prefix(2);
            Encoding = "UTF-16LE";
            break;
        case ETextEncoding::Utf16Be:
            Bytes.remove_prefix(2);
            Encoding = "UTF-16BE";
            break;
        case ETextEncoding::Utf8:
            // Without a mark, a document starting "<?" in two-byte units is UTF-16.
            if (Bytes.substr(0, 4) == std::string_view("<\0?\0", 4))
                Encoding = "UTF-16LE";
            else if (Bytes.substr(0, 4) == std::string_view("\0<\0?", 4))
                Encoding = "UTF-16BE";
            else if (const FDeclaredEncoding Declared = _FindDeclaredEncoding(Bytes); Declared.Size > 0)
                Encoding = Bytes.substr(Declared.At, Declared.Size);
            else
                Encoding = DefaultEncoding;
            break;
    }
    // Applies to the caller's default encoding as well as to a name taken from the document.
    if (!_IsEncodingName(Encoding))
        return _Fail(OutError, FString::Printf(TEXT("line 1: \"%hs\" is not an encoding name"),
                                               std::string(Encoding).c_str()));
    // Text already in UTF-8 takes this path too, which is how malformed UTF-8 gets refused with a
    // line number.
    if (!_ToUtf8(Bytes, Encoding, Out, OutError))
        return false;
    // The text is UTF-8 now, and a reader that obeyed the old name would decode it a second time.
    // The place is searched for again because conversion can shift offsets: UTF-16 input had two
    // bytes for each of these characters.
    if (const FDeclaredEncoding Declared = _FindDeclaredEncoding(Out); Declared.Size > 0)
        Out.replace(Declared.At, Declared.Size, "UTF-8");
    return true;
}

// Expat's first look: well-formed and nested no deeper than GMaxXmlDepth.
// wx's reader logs its faults instead of returning them and frees its nodes
// recursively, so the document reaches it only when it will take it.
struct FXmlCheck
{
    // Kept here so that Start can ask for the current line and stop the parse.
    XML_Parser Parser = nullptr;
    int32 Depth = 0;
    // Line of the first element past the limit, or 0 while none has been met.
    int32 TooDeepLine = 0;

    static void XMLCALL Start(void* User, const XML_Char*, const XML_Char**)
    {
        FXmlCheck& Self = *static_cast<FXmlCheck*>(User);
        // The root has depth 1, so an element at depth 256 passes and one at 257 stops the parse.
        if (++Self.Depth > GMaxXmlDepth && Self.TooDeepLine == 0)
        {
            Self.TooDeepLine = int32(XML_GetCurrentLineNumber(Self.Parser));
            // XML_FALSE makes the stop final rather than a pause, and XML_Parse then reports an
            // error.
            XML_StopParser(Self.Parser, XML_FALSE);
        }
    }
    static void XMLCALL End(void* User, const XML_Char*) { --static_cast<FXmlCheck*>(User)->Depth; }
};

bool _CheckWellFormed(const std::string& Utf8, FString& OutError)
{
    // XML_Parse takes its length as an int, so the cast below would spoil a larger size.
    if (Utf8.size() > size_t(INT_MAX))
        return _Fail(OutError, TEXT("the document is larger than the XML reader takes"));
    FXmlCheck Check;
    Check.Parser = XML_ParserCreate("UTF-8");
    if (!Check.Parser)
        return _Fail(OutError, TEXT("the XML reader could not start"));
    XML_SetUserData(Check.Parser, &Check);
    XML_SetElementHandler(Check.Parser, &FXmlCheck::Start, &FXmlCheck::End);
    // The whole text goes in as one final piece, so an element still open at the end is an error.
    const bool bParsed = XML_Parse(Check.Parser, Utf8.data(), int(Utf8.size()), XML_TRUE) == XML_STATUS_OK;
    bool bOk = true;
    // Tested before bParsed, because stopping the parser also makes XML_Parse fail and would
    // otherwise give only expat's generic message. In the other branch 1 is added to the column,
    // which expat counts from 0.
    if (Check.TooDeepLine > 0)
        bOk = _Fail(OutError, FString::Printf(TEXT("line %d: elements nest deeper than %d"),
                                              Check.TooDeepLine, GMaxXmlDepth));
    else if (!bParsed)
        bOk = _Fail(OutError, FString::Printf(TEXT("line %d, column %d: %hs"),
                                              int32(XML_GetCurrentLineNumber(Check.Parser)),
                                              int32(XML_GetCurrentColumnNumber(Check.Parser)) + 1,
                                              XML_ErrorString(XML_GetErrorCode(Check.Parser))));
    // Freed only now, since the messages above read the position and error code from the parser.
    XML_ParserFree(Check.Parser);
    return bOk;
}

// wx's node and what lies below it, as plain data (depth is bounded by the check).
void _CopyNode(const wxXmlNode& From, FXmlNode& To)
{
    // Attributes and children are appended, so To must arrive as a fresh node.
    To.Kind = EXmlNodeKind::Element;
    To.Name = FromWx(From.GetName());
    To.Line = From.GetLineNumber();
    for (const wxXmlAttribute* A = From.GetAttributes(); A; A = A->GetNext())
        To.Attributes.push_back({FromWx(A->GetName()), FromWx(A->GetValue())});
    for (const wxXmlNode* C = From.GetChildren(); C; C = C->GetNext())
    {
        switch (C->GetType())
        {
            case wxXML_ELEMENT_NODE:
                To.Children.emplace_back();
                // The reference to back() stays valid during the recursion, which adds to the
                // child's own array and not to this one.
                _CopyNode(*C, To.Children.back());
                break;
            case wxXML_TEXT_NODE:
            case wxXML_CDATA_SECTION_NODE:
            {
                // Text and CDATA pieces each become a node of their own and are not joined, so an
                // element's text can be spread over several children.
                FXmlNode& Text = To.Children.emplace_back();
                Text.Kind = EXmlNodeKind::Text;
                Text.Text = FromWx(C->GetContent());
                Text.Line = C->GetLineNumber();
                break;
            }
            default: // comments, processing instructions
                break;
        }
    }
}
} // namespace

bool FXmlNode::IsElement(const TCHAR* Element) const
{
    return Kind == EXmlNodeKind::Element && Name.Equals(Element, ESearchCase::CaseSensitive);
}

// The result points into this node's own array and holds only until Attributes changes or the node
// goes away.
const FString* FXmlNode::FindAttribute(const TCHAR* Attribute) const
{
    for (const FXmlAttribute& A : Attributes)
        if (A.Name.Equals(Attribute, ESearchCase::CaseSensitive))
            return &A.Value;
    return nullptr;
}

bool ParseXmlText(std::string_view Bytes, std::string_view DefaultEncoding, FXmlNode& OutRoot,
                  FString& OutError)
{
    std::string Utf8;
    if (!_DecodeDocument(Bytes, DefaultEncoding, Utf8, OutError) || !_CheckWellFormed(Utf8, OutError))
        return false;
    // The stream reads from Utf8's buffer without copying it, so Utf8 has to outlive the load.
    wxMemoryInputStream Stream(Utf8.data(), Utf8.size());
    wxXmlDocument Doc;
    {
        // Silences wx's log until the end of this block, so a refusal reaches the user only
        // through OutError.
        wxLogNull Quiet;
        // Without wxXMLDOC_KEEP_WHITESPACE_NODES wx drops text that is only white space, so
        // indentation between elements does not turn into text nodes.
        if (!Doc.Load(Stream, wxT("UTF-8")) || !Doc.GetRoot())
            return _Fail(OutError, TEXT("the XML reader refused the document"));
    }
    // Built aside and moved in at the end, which keeps OutRoot unchanged on every failing path
    // above.
    FXmlNode Root;
    _CopyNode(*Doc.GetRoot(), Root);
    OutRoot = std::move(Root);
    return true;
}

bool LoadXmlFile(const FString& File, std::string_view DefaultEncoding, FXmlNode& OutRoot, FString& OutError)
{
    TArray<uint8> Bytes;
    if (!GFileManager->LoadFileToArray(Bytes, File))
        return _Fail(OutError, File + TEXT(": the file does not read"));
    if (ParseXmlText(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()),
                     DefaultEncoding, OutRoot, OutError))
        return true;
    OutError = File + TEXT(": ") + OutError;
    return false;
}
