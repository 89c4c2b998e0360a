/*
 * Checks how message boxes and file dialogs get their answers when nobody sits at the screen. An
 * answer queued by a script comes first, then the installed handler, and with neither the call
 * falls back to a default: No or Cancel, or OK for a box that has only OK. A query can declare the
 * session unattended, and then the handlers are passed over. Whatever the source, the answer is
 * fitted to the buttons the box has, and the outcome is logged as one line.
 */
#include "Platform/Editor/EditorMessage.h"

#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Queues, handlers and the query are global, and the handlers here capture locals of the test by
// reference. They are cleared after every test so that no later call runs a handler whose
// variables are gone.
class EditorMessageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        appClearScriptedAnswers();
        appSetMessageBoxHandler(nullptr);
        appSetFileDialogHandler(nullptr);
        appSetDialogsUnattendedQuery(nullptr);
    }
};

// Every box type with no answer queued, and with each answer a script can queue.
TEST_F(EditorMessageTest, BoxAnswersFitTheBoxTypeAndAreLogged)
{
    struct FCase
    {
        EAppMsgType Type;
        int32 Queued; // -1: nothing queued
        // The value the caller gets, after fitting. It can differ from the queued one: a queued
        // Cancel on a Yes/No box comes back as 0, which is No.
        int32 Expected;
        const char* Line;
    };
    // The Yes/No/Cancel box is the one to watch: with nothing queued, or with the unknown answer
    // 7, it gives 0 for No, and it gives 2 for Cancel only when that was asked for.
    const FCase Cases[] = {
        {AMT_OK, -1, 1, "Message: hello -> OK"},
        {AMT_YesNo, -1, 0, "Message: hello -> No"},
        {AMT_OKCancel, -1, 0, "Message: hello -> Cancel"},
        {AMT_YesNoCancel, -1, 0, "Message: hello -> No"},
        {AMT_OK, AMA_No, 1, "Message: hello -> OK"},
        {AMT_YesNo, AMA_Yes, 1, "Message: hello -> Yes"},
        {AMT_YesNo, AMA_Cancel3, 0, "Message: hello -> No"},
        {AMT_OKCancel, AMA_OK, 1, "Message: hello -> OK"},
        {AMT_OKCancel, AMA_Cancel3, 0, "Message: hello -> Cancel"},
        {AMT_YesNoCancel, AMA_Yes, 1, "Message: hello -> Yes"},
        {AMT_YesNoCancel, AMA_No, 0, "Message: hello -> No"},
        {AMT_YesNoCancel, AMA_Cancel3, 2, "Message: hello -> Cancel"},
        {AMT_YesNoCancel, 7, 0, "Message: hello -> No"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Line) + " queued " + std::to_string(C.Queued));
        // A new capture for each case, so that a line logged by an earlier case cannot satisfy
        // this one.
        FLogCapture Log(NAME_Log, ELogEcho::Mute);
        if (C.Queued >= 0)
            appPushMessageAnswer(C.Queued);
        EXPECT_EQ(appMsgf(C.Type, TEXT("%s"), TEXT("hello")), C.Expected);
        EXPECT_TRUE(Log.Has(C.Line)) << Log.All();
        // An answer that does not fit is used up all the same and cannot spill over into the next
        // box.
        EXPECT_EQ(appNumMessageAnswers(), 0);
    }
}

TEST_F(EditorMessageTest, QueuedAnswersAreTakenInOrderBeforeTheHandler)
{
    int32 HandlerCalls = 0;
    appSetMessageBoxHandler(
        [&](EAppMsgType, const FString&, const FString&)
        {
            ++HandlerCalls;
            return int32(AMA_Yes);
        });
    appPushMessageAnswer(AMA_No);
    appPushMessageAnswer(AMA_Yes);
    FLogCapture Log(NAME_Log, ELogEcho::Mute);
    // The handler would say Yes, so the No here can only have come from the queue.
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("first")), 0);
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("second")), 1);
    EXPECT_EQ(HandlerCalls, 0);
    // The queue is empty by now, so this is the first box to reach the handler.
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("third")), 1);
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_TRUE(Log.Has("Message: first -> No"));
    EXPECT_TRUE(Log.Has("Message: second -> Yes"));
}

TEST_F(EditorMessageTest, HandlerGetsTitleAndPlainTextAndItsAnswerIsFitted)
{
    EAppMsgType GotType = AMT_OK;
    FString GotTitle, GotText;
    appSetMessageBoxHandler(
        [&](EAppMsgType Type, const FString& Title, const FString& Text)
        {
            GotType = Type;
            GotTitle = Title;
            GotText = Text;
            // The same raw answer serves both calls below. The OK/Cancel box turns it into 0,
            // while the Yes/No/Cancel box has a third button for it and returns 2.
            return int32(AMA_Cancel3);
        });
    EXPECT_EQ(appMsgf(AMT_OKCancel, TEXT("%d%% done"), 50), 0);
    EXPECT_EQ(GotType, AMT_OKCancel);
    EXPECT_EQ(GotTitle, FString(TEXT("Message")));
    EXPECT_EQ(GotText, FString(TEXT("50% done")));
    // A ready text is not a format.
    EXPECT_EQ(appMessageBox(AMT_YesNoCancel, FString(TEXT("確認")), FString(TEXT("100%s"))), 2);
    EXPECT_EQ(GotTitle, FString(TEXT("確認")));
    EXPECT_EQ(GotText, FString(TEXT("100%s")));
}

TEST_F(EditorMessageTest, FileDialogTakesQueuedPathsAndCancels)
{
    appPushFileDialogAnswer(FString(TEXT("/tmp/a.msg")));
    // An empty path in the queue stands for a cancelled dialog.
    appPushFileDialogAnswer(FString());
    FLogCapture Log(NAME_Log, ELogEcho::Mute);
    FString Path(TEXT("untouched"));
    EXPECT_TRUE(appEditorFileDialog(false, FString(TEXT("Import")), FString(TEXT("*.msg")), FString(), Path));
    EXPECT_EQ(Path, FString(TEXT("/tmp/a.msg")));
    // The first call wrote its path here, so the marker is set again to show that a cancelled
    // dialog leaves the caller's path alone.
    Path = FString(TEXT("untouched"));
    EXPECT_FALSE(appEditorFileDialog(true, FString(TEXT("Save")), FString(), FString(), Path));
    EXPECT_EQ(Path, FString(TEXT("untouched")));
    // Nothing queued and no dialog: cancelled.
    EXPECT_FALSE(appEditorFileDialog(false, FString(TEXT("Open")), FString(), FString(), Path));
    EXPECT_EQ(Path, FString(TEXT("untouched")));
    EXPECT_TRUE(Log.Has("File dialog: Import -> /tmp/a.msg"));
    EXPECT_TRUE(Log.Has("File dialog: Save -> cancel"));
    EXPECT_TRUE(Log.Has("File dialog: Open -> cancel"));
}

TEST_F(EditorMessageTest, FileDialogHandlerIsAskedOnlyWithNothingQueued)
{
    bool bGotSave = false;
    FString GotWildcard;
    appSetFileDialogHandler(
        [&](bool bSave, const FString&, const FString& Wildcard, const FString&, FString& Out)
        {
            bGotSave = bSave;
            GotWildcard = Wildcard;
            Out = FString(TEXT("/picked"));
            return true;
        });
    // One queued path and two calls: the first takes the path from the queue, the second finds it
    // empty and asks the handler.
    appPushFileDialogAnswer(FString(TEXT("/queued")));
    FString Path;
    ASSERT_TRUE(appEditorFileDialog(false, FString(), FString(), FString(), Path));
    EXPECT_EQ(Path, FString(TEXT("/queued")));
    ASSERT_TRUE(appEditorFileDialog(true, FString(), FString(TEXT("*.jxx")), FString(), Path));
    EXPECT_EQ(Path, FString(TEXT("/picked")));
    // The flag began as false and the first call passed false, so true shows that the handler saw
    // the arguments of the second call.
    EXPECT_TRUE(bGotSave);
    EXPECT_EQ(GotWildcard, FString(TEXT("*.jxx")));
}

// While a script plays, the installed boxes are not shown: the defaults are taken.
TEST_F(EditorMessageTest, UnattendedQuerySkipsTheHandlers)
{
    int32 Calls = 0;
    // The comma counts the call and then yields the answer. Both handlers use the same counter, so
    // zero means that neither was asked.
    appSetMessageBoxHandler([&](EAppMsgType, const FString&, const FString&)
                            { return ++Calls, int32(AMA_Yes); });
    appSetFileDialogHandler(
        [&](bool, const FString&, const FString&, const FString&, FString& Out)
        {
            ++Calls;
            Out = FString(TEXT("/picked"));
            return true;
        });
    bool bScripted = true;
    // The query reads the flag by reference, so changing the flag later takes effect at the next
    // box without installing anything again.
    appSetDialogsUnattendedQuery([&] { return bScripted; });
    FLogCapture Log(NAME_Log, ELogEcho::Mute);
    FString Path;
    // The answer is the default No, although the handler would have said Yes.
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("Overwrite?")), 0);
    EXPECT_FALSE(appEditorFileDialog(false, FString(TEXT("Import")), FString(), FString(), Path));
    EXPECT_EQ(Calls, 0);
    EXPECT_TRUE(Log.Has("Message: Overwrite? -> No"));
    bScripted = false;
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("Overwrite?")), 1);
    EXPECT_TRUE(appEditorFileDialog(false, FString(), FString(), FString(), Path));
    // Two calls in all: one box and one file dialog, both made after the flag was lowered.
    EXPECT_EQ(Calls, 2);
}

TEST_F(EditorMessageTest, ClearDropsBothQueues)
{
    appPushMessageAnswer(AMA_Yes);
    appPushFileDialogAnswer(FString(TEXT("/x")));
    appClearScriptedAnswers();
    EXPECT_EQ(appNumMessageAnswers(), 0);
    EXPECT_EQ(appNumFileDialogAnswers(), 0);
    FLogCapture Log(NAME_Log, ELogEcho::Mute);
    // Had the queued Yes survived the clearing, this would be 1.
    EXPECT_EQ(appMsgf(AMT_YesNo, TEXT("q")), 0);
}
} // namespace
