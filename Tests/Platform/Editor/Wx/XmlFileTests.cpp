/*
 * Feeds hand-written byte strings to ParseXmlText, and small scratch files to LoadXmlFile, and
 * checks the tree or the error text that comes back. The accepted cases go through Parse, which
 * bundles flag, root and error into one value; the refused cases call ParseXmlText directly,
 * because they need a root filled in beforehand to see that a failure leaves it alone. Bytes
 * outside ASCII are spelled as hex escapes, so the tests do not depend on the encoding this source
 * is saved in. Texts are compared as UTF-8, which keeps failure messages readable.
 */
#include "Platform/Editor/Wx/XmlFile.h"

#include "Tests/Support/TestSupport.h"

#include <string>

namespace
{
using namespace std::string_literals;

// "カメラ" (katakana ka, me, ra) in code page 932, UTF-8 and UTF-16.
const std::string GCameraSjis = "\x83\x4A\x83\x81\x83\x89";
const std::string GCameraUtf8 = "\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9";
// Built from GCameraUtf8 during static initialisation, so it has to stay below it: globals of one
// source are initialised in the order they are written.
const FString GCamera = FString::FromUtf8(GCameraUtf8);

// Widens ASCII to UTF-16 by pairing each byte with a zero one, the zero first when big-endian: "<"
// becomes 3C 00 or 00 3C. Text beyond ASCII would come out wrong, and no byte order mark is added;
// the cases put it in front themselves.
std::string Utf16(const std::string& Ascii, bool bBigEndian)
{
    // The s suffix matters below: "\0"s is a string of one zero byte, while a plain "\0" would
    // append nothing.
    std::string Out;
    for (const char C : Ascii)
        Out += bBigEndian ? "\0"s + C : C + "\0"s;
    return Out;
}

struct FParsed
{
    bool bOk = false;
    FXmlNode Root;
    FString Error;
};

// Starts from a fresh root and error on every call, so nothing carries over between cases. Default
// is the encoding for text that neither a mark nor a declaration settles.
FParsed Parse(const std::string& Bytes, std::string_view Default = "Shift_JIS")
{
    FParsed P;
    P.bOk = ParseXmlText(Bytes, Default, P.Root, P.Error);
    return P;
}

TEST(XmlFileTest, TextIsReadInTheEncodingItsMarkDeclarationOrDefaultSays)
{
    // Where a declaration or a mark is under test, Default names a different encoding, so a reader
    // that ignored the declaration would decode the wrong characters and fail.
    const struct
    {
        const char* Case;
        std::string Bytes;
        std::string_view Default;
        FString Name; // of the root's attribute n
    } Cases[] = {
        {"no declaration: the default", "<a n=\"" + GCameraSjis + "\"/>", "Shift_JIS", GCamera},
        {"declared Shift_JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a n=\"" + GCameraSjis + "\"/>",
         "UTF-8", GCamera},
        {"declared in lower case, single quotes",
         "<?xml version='1.0' encoding='shift_jis'?><a n=\"" + GCameraSjis + "\"/>", "UTF-8", GCamera},
        // 0x95 0x5C is one character; a lone 0x5C is a backslash, never a yen sign.
        {"code page 932 trail byte 0x5C", "<a n=\"\x95\x5C\\\"/>", "Shift_JIS",
         FString::FromUtf8("\xE8\xA1\xA8\\")},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a n=\"" + GCameraUtf8 + "\"/>",
         "Shift_JIS", GCamera},
        {"UTF-8 mark over the default", "\xEF\xBB\xBF<a n=\"" + GCameraUtf8 + "\"/>", "Shift_JIS", GCamera},
        {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"caf\xE9\"/>",
         "Shift_JIS", FString::FromUtf8("caf\xC3\xA9")},
        {"declared EUC-JP", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a n=\"\xA5\xAB\xA5\xE1\xA5\xE9\"/>",
         "Shift_JIS", GCamera},
        {"UTF-16 LE with its mark",
         "\xFF\xFE" + Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n=\"x\"/>", false), "Shift_JIS",
         FString(TEXT("x"))},
        {"UTF-16 BE with its mark", "\xFE\xFF" + Utf16("<a n=\"x\"/>", true), "Shift_JIS",
         FString(TEXT("x"))},
        {"UTF-16 LE without a mark", Utf16("<?xml version=\"1.0\"?><a n=\"x\"/>", false), "Shift_JIS",
         FString(TEXT("x"))},
        {"entities and character references", "<a n=\"&lt;&#x30AB;&amp;\"/>", "Shift_JIS",
         FString::FromUtf8("<\xE3\x82\xAB&")},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Case);
        const FParsed P = Parse(C.Bytes, C.Default);
        ASSERT_TRUE(P.bOk) << P.Error.ToUtf8();
        // Has to be an ASSERT, since the next line dereferences the result; it ends the whole
        // test, so later cases are not run.
        ASSERT_NE(P.Root.FindAttribute(TEXT("n")), nullptr);
        EXPECT_EQ(P.Root.FindAttribute(TEXT("n"))->ToUtf8(), C.Name.ToUtf8());
    }
}

TEST(XmlFileTest, BadTextOrDocumentsAreRefusedWithTheLineAndTheRootKept)
{
    std::string Deep;
    // The <= gives one opening tag more than the limit. None is closed, so the depth fault has to
    // be raised before the missing end tags are noticed.
    for (int32 I = 0; I <= GMaxXmlDepth; ++I)
        Deep += "<a>";
    const struct
    {
        std::string Bytes;
        // A part of the message, not the whole. Lines and columns count from 1, and the column is
        // where the parser stopped: in "</a>" the name starts at column 3, and the second x of <a
        // x="1" x="2"/> stands at column 10.
        std::string Fault;
    } Cases[] = {
        {"<a>\n<b n=\"\x81\x20\"/></a>", "line 2: the text is not valid Shift_JIS"},
        {"<a>\n\xFF</a>", "line 2: the text is not valid Shift_JIS"},
        {"<a>\x83", "line 1: the text ends inside a Shift_JIS character"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xC3</a>", "line 2: the text is not valid UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"x-no-such-code\"?><a/>",
         "the encoding \"x-no-such-code\" is not known"},
        {"<?xml version=\"1.0\" encoding=\"../../lib/x\"?><a/>", "\"../../lib/x\" is not an encoding name"},
        {"<a>\n<b>\n</a>", "line 3, column 3: mismatched tag"},
        {"<a x=\"1\" x=\"2\"/>", "line 1, column 10: duplicate attribute"},
        {"", "no element found"},
        {"just text", "line 1, column 1: syntax error"},
        {"<a/><b/>", "junk after document element"},
        {"<a>&undefined;</a>", "undefined entity"},
        {"<a>\0</a>"s, "not well-formed"},
        {Deep, "line 1: elements nest deeper than 256"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Fault);
        FXmlNode Root;
        // A mark to recognise the root by: a parser that filled the caller's root while reading
        // would have overwritten it by the time the fault shows.
        Root.Name = TEXT("kept");
        FString Error;
        EXPECT_FALSE(ParseXmlText(C.Bytes, "Shift_JIS", Root, Error));
        EXPECT_NE(Error.ToUtf8().find(C.Fault), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Root.Name.ToUtf8(), "kept");
    }
    // As deep as allowed is read.
    std::string Deepest;
    for (int32 I = 0; I < GMaxXmlDepth; ++I)
        Deepest += "<a>";
    for (int32 I = 0; I < GMaxXmlDepth; ++I)
        Deepest += "</a>";
    EXPECT_TRUE(Parse(Deepest).bOk);
}

TEST(XmlFileTest, TheTreeKeepsElementsAttributesAndTextInDocumentOrder)
{
    // One literal per document line, so that the Line values checked below, 3, 4 and 7, can be
    // counted off here.
    const FParsed P = Parse("<?xml version=\"1.0\"?>\n"
                            "<!-- a comment before the root -->\n"
                            "<Root b=\"2\" a=\"1\">\n"
                            "  <first>some <![CDATA[<raw>]]></first>\n"
                            "  <!-- skipped -->\n"
                            "  <?pi skipped?>\n"
                            "  <second/>\n"
                            "  tail\n"
                            "</Root>\n");
    ASSERT_TRUE(P.bOk) << P.Error.ToUtf8();
    const FXmlNode& Root = P.Root;
    EXPECT_TRUE(Root.IsElement(TEXT("Root")));
    EXPECT_FALSE(Root.IsElement(TEXT("root"))); // names are case-sensitive
    EXPECT_EQ(Root.Line, 3);
    ASSERT_EQ(Root.Attributes.size(), 2u);
    EXPECT_EQ(Root.Attributes[0].Name.ToUtf8(), "b");
    EXPECT_EQ(Root.Attributes[1].Value.ToUtf8(), "1");
    EXPECT_EQ(Root.FindAttribute(TEXT("A")), nullptr);
    EXPECT_EQ(Root.FindAttribute(TEXT("c")), nullptr);

    // Blank text between elements is dropped; comments and instructions too.
    ASSERT_EQ(Root.Children.size(), 3u);
    const FXmlNode& First = Root.Children[0];
    EXPECT_TRUE(First.IsElement(TEXT("first")));
    EXPECT_EQ(First.Line, 4);
    // The CDATA section stays a text node of its own instead of being joined to "some ", whose
    // trailing blank is kept.
    ASSERT_EQ(First.Children.size(), 2u);
    EXPECT_EQ(First.Children[0].Kind, EXmlNodeKind::Text);
    EXPECT_EQ(First.Children[0].Text.ToUtf8(), "some ");
    EXPECT_EQ(First.Children[1].Text.ToUtf8(), "<raw>");
    // A text node is no element, even when asked for by an empty name.
    EXPECT_FALSE(First.Children[1].IsElement(TEXT("")));
    EXPECT_TRUE(Root.Children[1].IsElement(TEXT("second")));
    EXPECT_EQ(Root.Children[1].Line, 7);
    EXPECT_EQ(Root.Children[2].Kind, EXmlNodeKind::Text);
    EXPECT_EQ(Root.Children[2].Text.Trim().ToUtf8(), "tail");
}

TEST(XmlFileTest, FilesAreReadThroughTheFileManagerAndAMissingOneIsNamed)
{
    FTestScratchDir Dir;
    Dir.Write("doc.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a n=\"" + GCameraSjis + "\"/>\n");
    FXmlNode Root;
    FString Error;
    // Written as doc.xml and asked for as DOC.XML: the name is found whatever its case.
    ASSERT_TRUE(LoadXmlFile(FString::FromUtf8((Dir.Path / "DOC.XML").string()), "Shift_JIS", Root, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Root.FindAttribute(TEXT("n"))->ToUtf8(), GCameraUtf8);

    Dir.Write("bad.xml", "<a>\n</b>");
    const FString Bad = FString::FromUtf8((Dir.Path / "bad.xml").string());
    // Root and Error still hold the results of the load before. The exact comparison that follows
    // shows that the message is replaced, not appended to, and that the path is put in front as it
    // was given.
    EXPECT_FALSE(LoadXmlFile(Bad, "Shift_JIS", Root, Error));
    EXPECT_EQ(Error.ToUtf8(), Bad.ToUtf8() + ": line 2, column 3: mismatched tag");

    const FString Missing = FString::FromUtf8((Dir.Path / "none.xml").string());
    EXPECT_FALSE(LoadXmlFile(Missing, "Shift_JIS", Root, Error));
    EXPECT_EQ(Error.ToUtf8(), Missing.ToUtf8() + ": the file does not read");
}
} // namespace
