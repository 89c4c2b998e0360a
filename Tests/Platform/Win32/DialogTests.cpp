/*
 * Checks dialogs, rich edit stream-in and message boxes when no display exists and answers come
 * from an environment variable or a terminal. LicenceDialogTest replaces the terminal with the
 * Input queue and the Out and Err strings, then Run drives LicenceProc through DialogBox. That
 * procedure streams RTF out of FByteSource through ReadChunk and hands the chosen button id back
 * through EndDialog. Procedures and stream callbacks here capture nothing, so test state reaches
 * them through globals and statics that must be set before DialogBox runs. Hooks, environment and
 * log suppression are process-wide, so the fixture restores them after each test.
 */
#include "Platform/Win32/Dialog.h"
#include "Platform/Win32/MessageBox.h"
#include "Platform/Win32/UserPrompt.h"

#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

namespace
{
constexpr int32 EditId = 1011;
constexpr int32 AgreeId = 1012;
constexpr int32 RefuseId = 1013;

FDialogTemplate LicenceTemplate()
{
    FDialogTemplate T;
    T.Id = 103;
    T.Caption = TEXT("Vendrake");
    T.Width = 353;
    T.Height = 290;
    T.Controls = {
        {EditId, EDialogControl::RichEdit, FString(), 7, 7, 339, 257},
        {AgreeId, EDialogControl::Button, TEXT("Yes"), 95, 269, 50, 14},
        {RefuseId, EDialogControl::Button, TEXT("No"), 207, 269, 50, 14},
    };
    // These two ids tell the dialog which button a yes or a no stands for; an answer comes back to
    // the procedure as WM_COMMAND with one of them in the low word.
    T.AcceptButtonId = AgreeId;
    T.RefuseButtonId = RefuseId;
    return T;
}

// A stream the read callback hands out a few bytes at a time.
struct FByteSource
{
    std::string Bytes;
    size_t Pos = 0;
    // Upper limit for one read. Three bytes is less than an RTF escape such as \'93, so each such
    // escape is split across reads and the parser has to keep its state between them.
    LONG Chunk = 3;
};

DWORD ReadChunk(DWORD_PTR Cookie, LPBYTE Buffer, LONG Wanted, LONG* Read)
{
    auto* Source = reinterpret_cast<FByteSource*>(Cookie);
    // The smallest of the room offered, the chunk limit and what is left. Seven bytes with Chunk 3
    // come out as 3, 3, 1 and then 0; the zero with a return of 0 marks the end of the stream.
    const LONG N =
        LONG(std::min<size_t>({size_t(Wanted), size_t(Source->Chunk), Source->Bytes.size() - Source->Pos}));
    std::copy_n(Source->Bytes.data() + Source->Pos, N, Buffer);
    Source->Pos += size_t(N);
    *Read = N;
    return 0;
}

// Shared state between the test and the dialog procedure under test.
struct FProcRecord
{
    FByteSource Source;
    TArray<UINT> Messages;
    bool bEndOnCommand = true;
};
// Points at the running fixture's Record. SetUp sets it and TearDown clears it, so LicenceProc
// must not run outside that span.
FProcRecord* GRecord = nullptr;

// The licence page's procedure, as the game writes it.
INT_PTR LicenceProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM)
{
    GRecord->Messages.push_back(Message);
    if (Message == WM_INITDIALOG)
    {
        // Replaces the template's "Yes" and "No" before any question is asked, so the terminal
        // prompt shows these texts and accepts them as typed answers.
        SetDlgItemText(Dialog, AgreeId, u"\u540C\u610F\u3059\u308B");        // 同意する
        SetDlgItemText(Dialog, RefuseId, u"\u540C\u610F\u3057\u306A\u3044"); // 同意しない
        SendDlgItemMessage(Dialog, EditId, EM_SETTARGETDEVICE, 0, 0);
        EDITSTREAM Stream;
        // The cookie carries the source's address through the control to ReadChunk, which casts it
        // back. Both the source and the local Stream have to live until EM_STREAMIN returns.
        Stream.dwCookie = reinterpret_cast<DWORD_PTR>(&GRecord->Source);
        Stream.pfnCallback = &ReadChunk;
        SendDlgItemMessage(Dialog, EditId, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&Stream));
        // Streaming text in marks the control as modified, so the flag is cleared afterwards to
        // make the loaded agreement count as untouched.
        SendDlgItemMessage(Dialog, EditId, EM_SETMODIFY, 0, 0);
        return 1;
    }
    // With bEndOnCommand off the command falls through to return 0 and the dialog gets no result,
    // the case that makes DialogBox answer -1.
    if (Message == WM_COMMAND && GRecord->bEndOnCommand &&
        (LOWORD(WParam) == AgreeId || LOWORD(WParam) == RefuseId))
    {
        EndDialog(Dialog, LOWORD(WParam));
        return 1;
    }
    return 0;
}

class LicenceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An optional keeps "was unset" apart from "was set but empty", so TearDown can restore
        // either state exactly.
        if (const char* Old = std::getenv("VENDRAKE_EULA"))
            OldAnswer = Old;
        unsetenv("VENDRAKE_EULA");
        // The control has to drop the font table, turn \par into a line break and join the bytes
        // 93 AF and 88 D3 into two characters of code page 932.
        Record.Source.Bytes = R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0 MS;}}\f0 Terms\par \'93\'af\'88\'d3})";
        GRecord = &Record;
        FUserPromptHooks Hooks;
        // Without a display the answer has to come from the environment or the terminal, so no
        // test waits for a real window.
        Hooks.HasDisplay = [] { return false; };
        Hooks.IsTerminal = [this] { return bTerminal; };
        // False means end of input, which an empty queue gives at once; a question is then
        // answered with the refusing button instead of blocking.
        Hooks.ReadLine = [this](std::string& Line)
        {
            if (Input.empty())
                return false;
            Line = Input.front();
            Input.pop_front();
            return true;
        };
        Hooks.WriteOut = [this](const std::string& Text) { Out += Text; };
        Hooks.WriteErr = [this](const std::string& Text) { Err += Text; };
        appSetUserPromptHooks(Hooks);
        GLog->Suppress(NAME_Warning);
    }
    void TearDown() override
    {
        // The installed hooks hold this fixture's address, so they must be replaced before the
        // fixture is destroyed.
        appSetUserPromptHooks(FUserPromptHooks());
        GLog->Suppress(NAME_Warning, false);
        GRecord = nullptr;
        if (OldAnswer)
            setenv("VENDRAKE_EULA", OldAnswer->c_str(), 1);
        else
            unsetenv("VENDRAKE_EULA");
    }

    // Gives the id passed to EndDialog, 1012 for agreement or 1013 for refusal, or -1 when the
    // procedure ends nothing.
    INT_PTR Run() { return DialogBox(LicenceTemplate(), &LicenceProc); }

    FProcRecord Record;
    bool bTerminal = false;
    std::deque<std::string> Input;
    std::string Out;
    std::string Err;
    std::optional<std::string> OldAnswer;
};

// One row sets up the places an answer can come from and names the button id that must result. An
// empty Input on a terminal acts as end of input.
struct FAnswerCase
{
    const char* Name;
    const char* Environment; // nullptr: unset
    bool bTerminal;
    std::deque<std::string> Input;
    INT_PTR Result;
    bool bComplains; // the "needs an answer" message on stderr
};
// GoogleTest finds this by argument type and prints the row's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const FAnswerCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class LicenceAnswerTest : public LicenceDialogTest, public ::testing::WithParamInterface<FAnswerCase>
{
};

// Whatever the source of the answer, the procedure must see the same two messages in the same
// order, so game code needs no special path for running without a display.
TEST_P(LicenceAnswerTest, EndsWithTheAnsweredButton)
{
    const FAnswerCase& Case = GetParam();
    if (Case.Environment)
        setenv("VENDRAKE_EULA", Case.Environment, 1);
    bTerminal = Case.bTerminal;
    // Copied because ReadLine pops lines from the queue, while the parameter is const and shared.
    Input = Case.Input;
    EXPECT_EQ(Run(), Case.Result);
    EXPECT_EQ(
        Err.find("The licence agreement needs an answer: run on a terminal or set VENDRAKE_EULA=agree") !=
            std::string::npos,
        Case.bComplains);
    // Fatal on purpose: the lines below index the array and would read past its end if a message
    // were missing.
    ASSERT_EQ(Record.Messages.size(), 2u);
    EXPECT_EQ(Record.Messages[0], WM_INITDIALOG);
    EXPECT_EQ(Record.Messages[1], WM_COMMAND);
}

// The environment outranks the terminal: "agree" wins over a queued "n", and a different value,
// even an empty one, refuses despite a queued "y". On a terminal case and outer spaces are
// ignored, so " YES " agrees, but the whole word has to match, so "yess" refuses. The complaint is
// expected just where neither source exists.
const FAnswerCase AnswerCases[] = {
    {"EnvironmentAgree", "agree", false, {}, AgreeId, false},
    {"EnvironmentAgreeWinsOverTerminal", "agree", true, {"n"}, AgreeId, false},
    {"EnvironmentOtherValueRefuses", "no", true, {"y"}, RefuseId, false},
    {"EnvironmentEmptyRefuses", "", false, {}, RefuseId, false},
    {"NobodyToAnswerRefuses", nullptr, false, {}, RefuseId, true},
    {"TerminalYes", nullptr, true, {"y"}, AgreeId, false},
    {"TerminalYesWord", nullptr, true, {" YES "}, AgreeId, false},
    {"TerminalButtonText",
     nullptr,
     true,
     {"\xE5\x90\x8C\xE6\x84\x8F\xE3\x81\x99\xE3\x82\x8B"},
     AgreeId,
     false},
    {"TerminalNo", nullptr, true, {"n"}, RefuseId, false},
    {"TerminalOtherText", nullptr, true, {"yess"}, RefuseId, false},
    {"TerminalEndOfInput", nullptr, true, {}, RefuseId, false},
};

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Answers, LicenceAnswerTest, ::testing::ValuesIn(AnswerCases),
                         [](const ::testing::TestParamInfo<FAnswerCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(LicenceDialogTest, TerminalShowsTheAgreementAndTheButtonTexts)
{
    bTerminal = true;
    Input = {"y"};
    ASSERT_EQ(Run(), AgreeId);
    EXPECT_NE(Out.find("Terms\n\xE5\x90\x8C\xE6\x84\x8F"), std::string::npos) << Out; // "Terms\n同意"
    // "MS;" stands in the font table of the RTF, so finding it in the output would mean that
    // header data leaked into the visible text.
    EXPECT_EQ(Out.find("MS;"), std::string::npos);
    EXPECT_NE(Out.find("\xE5\x90\x8C\xE6\x84\x8F\xE3\x81\x99\xE3\x82\x8B (y)"), std::string::npos);
    EXPECT_NE(Out.find("\xE5\x90\x8C\xE6\x84\x8F\xE3\x81\x97\xE3\x81\xAA\xE3\x81\x84 (n)"),
              std::string::npos);
}

TEST_F(LicenceDialogTest, ProcedureThatNeverEndsTheDialogAnswersMinusOne)
{
    // The command still arrives but is left unhandled. Run must come back with -1 rather than ask
    // again or hang.
    Record.bEndOnCommand = false;
    setenv("VENDRAKE_EULA", "agree", 1);
    EXPECT_EQ(Run(), -1);
}

TEST_F(LicenceDialogTest, MissingAgreementStillLetsTheButtonsWork)
{
    // ReadChunk then reports zero bytes on its first call; an empty agreement must not keep the
    // answer from reaching the procedure.
    Record.Source.Bytes.clear();
    setenv("VENDRAKE_EULA", "agree", 1);
    EXPECT_EQ(Run(), AgreeId);
}

// Stream-in straight through the control, outside a dialog procedure.
class RichEditStreamTest : public ::testing::Test
{
protected:
    // Streams during WM_INITDIALOG and reads text and modify flag back while the controls still
    // exist. Ending the dialog in the same message means that no button has to be answered.
    static INT_PTR Capture(HWND Dialog, UINT Message, WPARAM, LPARAM)
    {
        if (Message == WM_INITDIALOG)
        {
            GStream->dwCookie = reinterpret_cast<DWORD_PTR>(GSource);
            *GStreamed =
                SendDlgItemMessage(Dialog, EditId, EM_STREAMIN, GFormat, reinterpret_cast<LPARAM>(GStream));
            *GText = GetDlgItemText(Dialog, EditId);
            *GModified = SendDlgItemMessage(Dialog, EditId, EM_GETMODIFY, 0, 0);
            EndDialog(Dialog, 0);
        }
        return 0;
    }
    // Parks pointers to the caller's objects in the statics for Capture. This works because
    // DialogBox returns only after Capture has run, so the references are still alive; afterwards
    // the pointers are stale until the next call.
    LRESULT Stream(FByteSource& Source, EDITSTREAM& S, WPARAM Format, FString& Text)
    {
        GSource = &Source;
        GStream = &S;
        GFormat = Format;
        GStreamed = &Streamed;
        GText = &Text;
        GModified = &Modified;
        DialogBox(LicenceTemplate(), &Capture);
        return Streamed;
    }
    static inline FByteSource* GSource = nullptr;
    static inline EDITSTREAM* GStream = nullptr;
    static inline WPARAM GFormat = SF_RTF;
    static inline LRESULT* GStreamed = nullptr;
    static inline FString* GText = nullptr;
    static inline LRESULT* GModified = nullptr;
    LRESULT Streamed = 0;
    LRESULT Modified = 0;
};

TEST_F(RichEditStreamTest, SmallChunksMakeTheWholeText)
{
    // One byte per read splits even the two-byte character 82 A0, which must still become one
    // character. The result counts raw bytes taken in, here 28, not the 13 characters of text.
    FByteSource Source{R"({\rtf1 Hello \'82\'a0 world})", 0, 1};
    EDITSTREAM S;
    S.pfnCallback = &ReadChunk;
    FString Text;
    EXPECT_EQ(Stream(Source, S, SF_RTF, Text), LRESULT(Source.Bytes.size()));
    EXPECT_EQ(Text.Str(), u"Hello \u3042 world");
    EXPECT_EQ(S.dwError, 0u);
    EXPECT_EQ(Modified, 1);
}

TEST_F(RichEditStreamTest, PlainTextFormatTakesTheBytesAsText)
{
    // The same kind of input under SF_TEXT keeps its braces and control word, so the format flag
    // decides on parsing, not the content.
    FByteSource Source{"{\\rtf1 not parsed}", 0, 100};
    EDITSTREAM S;
    S.pfnCallback = &ReadChunk;
    FString Text;
    Stream(Source, S, SF_TEXT, Text);
    EXPECT_EQ(Text.Str(), u"{\\rtf1 not parsed}");
}

TEST_F(RichEditStreamTest, CallbackErrorStopsAndIsKept)
{
    FByteSource Source{"abc", 0, 3};
    EDITSTREAM S;
    S.pfnCallback = [](DWORD_PTR, LPBYTE, LONG, LONG* Read) -> DWORD
    {
        *Read = 0;
        // A nonzero return ends the stream; the control stores it in dwError for the caller, and
        // no bytes are counted.
        return 5;
    };
    FString Text;
    EXPECT_EQ(Stream(Source, S, SF_RTF, Text), 0);
    EXPECT_EQ(S.dwError, 5u);
}

TEST_F(RichEditStreamTest, CallbackClaimingMoreThanTheBufferIsCut)
{
    FByteSource Source{"", 0, 0};
    EDITSTREAM S;
    static int Calls;
    // Reset here because a static keeps its value when the test is repeated in one process; a
    // leftover count would make the first read report the end.
    Calls = 0;
    S.pfnCallback = [](DWORD_PTR, LPBYTE Buffer, LONG Wanted, LONG* Read) -> DWORD
    {
        if (Calls++ > 0)
        {
            *Read = 0;
            return 0;
        }
        std::fill_n(Buffer, Wanted, uint8('x'));
        *Read = Wanted * 4; // a faulty reader
        return 0;
    };
    FString Text;
    // The reader fills one 4096-byte buffer but claims 16384. Trusting the claim would read beyond
    // the buffer, so just the real 4096 may be counted and kept.
    EXPECT_EQ(Stream(Source, S, SF_TEXT, Text), 4096);
    EXPECT_EQ(Text.Len(), 4096);
}

TEST_F(RichEditStreamTest, StreamThatNeverEndsIsCutOffWithAnError)
{
    FByteSource Source{"", 0, 0};
    EDITSTREAM S;
    S.pfnCallback = [](DWORD_PTR, LPBYTE Buffer, LONG Wanted, LONG* Read) -> DWORD
    {
        std::fill_n(Buffer, Wanted, uint8('a'));
        *Read = Wanted;
        return 0;
    };
    FString Text;
    GLog->Suppress(NAME_Warning);
    EXPECT_LE(Stream(Source, S, SF_TEXT, Text), MaxRichEditStreamBytes);
    GLog->Suppress(NAME_Warning, false);
    // The callback returned 0 each time, so this error can only come from the control, telling a
    // cut stream from one that ended by itself.
    EXPECT_NE(S.dwError, 0u);
}

TEST(DialogControls, UnknownControlsAndWindowsAreRefused)
{
    EXPECT_FALSE(SetDlgItemText(nullptr, AgreeId, TEXT("x")));
    EXPECT_EQ(SendDlgItemMessage(nullptr, EditId, EM_GETMODIFY, 0, 0), 0);
    EXPECT_FALSE(EndDialog(nullptr, 1));
    bool bChecked = false;
    static bool* GChecked;
    // The lambda captures nothing, so it reaches the local flag through this static pointer.
    GChecked = &bChecked;
    FDialogTemplate T = LicenceTemplate();
    const INT_PTR Result = DialogBox(T,
                                     [](HWND Dialog, UINT Message, WPARAM, LPARAM) -> INT_PTR
                                     {
                                         if (Message != WM_INITDIALOG)
                                             return 0;
                                         *GChecked = !SetDlgItemText(Dialog, 9999, TEXT("x")) &&
                                                     SendDlgItemMessage(Dialog, AgreeId, EM_STREAMIN, SF_RTF,
                                                                        0) == 0 && // not a rich edit
                                                     GetDlgItemText(Dialog, AgreeId) == TEXT("Yes");
                                         // 42 is no control id, which shows that EndDialog's value
                                         // passes through DialogBox unchanged.
                                         EndDialog(Dialog, 42);
                                         return 1;
                                     });
    EXPECT_EQ(Result, 42);
    EXPECT_TRUE(bChecked);
}

// Message boxes without a display.
class MessageBoxTest : public LicenceDialogTest
{
};

struct FBoxCase
{
    const char* Name;
    UINT Type;
    bool bTerminal;
    std::deque<std::string> Input;
    int32 Result;
};
void PrintTo(const FBoxCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class MessageBoxAnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<FBoxCase>
{
};

TEST_P(MessageBoxAnswerTest, AnswersWithoutADisplay)
{
    const FBoxCase& Case = GetParam();
    bTerminal = Case.bTerminal;
    Input = Case.Input;
    EXPECT_EQ(MessageBox(TEXT("Text"), TEXT("Caption"), Case.Type), Case.Result);
    // The mask strips icon bits before the comparison: MB_OK | MB_ICONERROR is 0x10, and 0x10 &
    // 0xF leaves 0, which is MB_OK.
    if ((Case.Type & MB_TYPEMASK) == MB_OK)
    {
        EXPECT_TRUE(Out.empty()); // an OK box asks nothing
    }
}

// "YesNoNobodyAnswersNo" queues a "y" that must stay unread because there is no terminal. With
// nobody to ask, or at end of input, a question gets its declining answer, IDNO or IDCANCEL.
const FBoxCase BoxCases[] = {
    {"OkNobody", MB_OK, false, {}, IDOK},
    {"OkOnTerminal", MB_OK | MB_ICONERROR, true, {}, IDOK},
    {"YesNoNobodyAnswersNo", MB_YESNO, false, {"y"}, IDNO},
    {"YesNoTerminalYes", MB_YESNO, true, {"y"}, IDYES},
    {"YesNoTerminalNo", MB_YESNO, true, {"n"}, IDNO},
    {"YesNoTerminalEndOfInput", MB_YESNO, true, {}, IDNO},
    {"OkCancelNobodyCancels", MB_OKCANCEL, false, {}, IDCANCEL},
    {"OkCancelTerminalOk", MB_OKCANCEL, true, {"ok"}, IDOK},
};

INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxAnswerTest, ::testing::ValuesIn(BoxCases),
                         [](const ::testing::TestParamInfo<FBoxCase>& Info)
                         { return std::string(Info.param.Name); });

struct FLineCapture : FOutputDevice
{
    void Serialize(const TCHAR* Text, FName Category) override
    {
        Lines.push_back(FString(Category.ToString() + TEXT(": ") + Text).ToUtf8());
    }
    TArray<std::string> Lines;
};

TEST_F(MessageBoxTest, TextIsLogged)
{
    FLineCapture Capture;
    GLog->AddOutputDevice(&Capture);
    // SetUp silenced warnings, and the box text is logged as one, so it would not reach Capture
    // otherwise.
    GLog->Suppress(NAME_Warning, false);
    testing::internal::CaptureStderr();
    MessageBox(u"\u89E3\u50CF\u5EA6", TEXT("Vendrake"), MB_OK);
    const std::string Stderr = testing::internal::GetCapturedStderr();
    // Capture lives on the stack, so it is detached before the ASSERT below, which can leave the
    // function early and would leave the log with a dangling device.
    GLog->RemoveOutputDevice(&Capture);
    ASSERT_EQ(Capture.Lines.size(), 1u);
    EXPECT_EQ(Capture.Lines[0], "Warning: Vendrake: \xE8\xA7\xA3\xE5\x83\x8F\xE5\xBA\xA6");
    EXPECT_NE(Stderr.find("Vendrake: \xE8\xA7\xA3\xE5\x83\x8F\xE5\xBA\xA6"), std::string::npos);
}
} // namespace
