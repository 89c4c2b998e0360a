/*
 * Carries the editor's messages, question boxes and file dialogs to replaceable handlers, and lets
 * a script answer in their place. All functions share one state object. A box or dialog first
 * takes a queued answer, then asks the installed handler unless the unattended query answers true,
 * and otherwise falls back to a default. Queued and default answers are logged here; a handler's
 * answer is returned without a log line.
 */
#include "Platform/Editor/EditorMessage.h"

#include "Platform/Core/Log.h"

#include <cstdarg>
#include <deque>

namespace
{
// An empty function here means that nothing is installed; each use tests for that before calling.
// The two queues are served first in, first out.
struct FMessageState
{
    std::function<void(const FString&)> Sink;
    std::function<int32(EAppMsgType, const FString&, const FString&)> BoxHandler;
    std::function<bool(bool, const FString&, const FString&, const FString&, FString&)> FileHandler;
    std::function<bool()> UnattendedQuery;
    std::deque<int32> MessageAnswers;
    std::deque<FString> FileAnswers;
};

FMessageState& _State()
{
    // Built on the first call, so a handler can be installed even while other globals are still
    // being constructed.
    static FMessageState State;
    return State;
}

bool _AskHandler(bool bHasHandler)
{
    // The query runs only when there is a handler to hold back; with no query installed the
    // handler is always asked.
    return bHasHandler && !(_State().UnattendedQuery && _State().UnattendedQuery());
}

// The answer a box of that type can give for a wanted one.
int32 _FitAnswer(EAppMsgType Type, int32 Wanted)
{
    // The default case serves both two-way boxes, whose only answers are 1 and 0. A queued 7
    // becomes 0 in any box but the OK box.
    switch (Type)
    {
        case AMT_OK:
            return AMA_OK;
        case AMT_YesNoCancel:
            return Wanted == AMA_Yes || Wanted == AMA_Cancel3 ? Wanted : AMA_No;
        default:
            return Wanted == AMA_Yes ? AMA_Yes : AMA_No;
    }
}

const TCHAR* _AnswerName(EAppMsgType Type, int32 Answer)
{
    // OK and Yes are both 1, so only the box type can tell which word to log.
    const bool bOK = Type == AMT_OK || Type == AMT_OKCancel;
    if (Answer == AMA_Yes)
        return bOK ? TEXT("OK") : TEXT("Yes");
    // A 0 is Cancel in an OK/Cancel box but No in the other two-way box and in the three-way one.
    if (Answer == AMA_Cancel3 || Type == AMT_OKCancel)
        return TEXT("Cancel");
    return TEXT("No");
}
} // namespace

void appEditorMessage(const FString& Text)
{
    FString Line = Text;
    // Strips line breaks from the end only: "Done\r\n" becomes "Done", while breaks inside the
    // text stay.
    while (!Line.IsEmpty() && (Line[Line.Len() - 1] == u'\n' || Line[Line.Len() - 1] == u'\r'))
        Line = Line.Left(Line.Len() - 1);
    if (_State().Sink)
        _State().Sink(Line);
    else
        GLog->Log(NAME_Error, Line);
}

void appSetEditorMessageSink(std::function<void(const FString&)> Sink)
{
    _State().Sink = std::move(Sink);
}

int32 appMsgf(EAppMsgType Type, const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    const FString Text = FString::VPrintf(Fmt, Args);
    va_end(Args);
    // The text is passed on already formatted, so a '%' that came in through an argument is not
    // read as a format again.
    return appMessageBox(Type, FString(), Text);
}

int32 appMessageBox(EAppMsgType Type, const FString& Title, const FString& Text)
{
    FMessageState& State = _State();
    int32 Answer;
    // Queued answers win even when a handler is installed and someone could be asked.
    if (!State.MessageAnswers.empty())
    {
        Answer = _FitAnswer(Type, State.MessageAnswers.front());
        State.MessageAnswers.pop_front();
    }
    else if (_AskHandler(bool(State.BoxHandler)))
        return _FitAnswer(Type,
                          State.BoxHandler(Type, Title.IsEmpty() ? FString(TEXT("Message")) : Title, Text));
    else
        Answer = Type == AMT_OK ? AMA_OK : AMA_No;
    GLog->Log(NAME_Log, FString::Printf(TEXT("Message: %s -> %s"), *Text, _AnswerName(Type, Answer)));
    return Answer;
}

void appPushMessageAnswer(int32 Answer)
{
    _State().MessageAnswers.push_back(Answer);
}

int32 appNumMessageAnswers()
{
    return int32(_State().MessageAnswers.size());
}

void appSetMessageBoxHandler(
    std::function<int32(EAppMsgType, const FString& Title, const FString& Text)> Handler)
{
    _State().BoxHandler = std::move(Handler);
}

bool appEditorFileDialog(bool bSave, const FString& Title, const FString& Wildcard, const FString& DefaultDir,
                         FString& OutPath)
{
    FMessageState& State = _State();
    // Stays empty when nothing is queued and no handler is asked, which reads as a cancel below.
    FString Answer;
    if (!State.FileAnswers.empty())
    {
        Answer = State.FileAnswers.front();
        State.FileAnswers.pop_front();
    }
    else if (_AskHandler(bool(State.FileHandler)))
        return State.FileHandler(bSave, Title, Wildcard, DefaultDir, OutPath);
    GLog->Log(NAME_Log, FString::Printf(TEXT("File dialog: %s -> %s"), *Title,
                                        Answer.IsEmpty() ? TEXT("cancel") : *Answer));
    // A cancel leaves OutPath as the caller had it.
    if (Answer.IsEmpty())
        return false;
    OutPath = Answer;
    return true;
}

void appPushFileDialogAnswer(const FString& PathOrEmptyForCancel)
{
    _State().FileAnswers.push_back(PathOrEmptyForCancel);
}

int32 appNumFileDialogAnswers()
{
    return int32(_State().FileAnswers.size());
}

void appSetFileDialogHandler(std::function<bool(bool bSave, const FString& Title, const FString& Wildcard,
                                                const FString& DefaultDir, FString& OutPath)>
                                 Handler)
{
    _State().FileHandler = std::move(Handler);
}

void appSetDialogsUnattendedQuery(std::function<bool()> Query)
{
    _State().UnattendedQuery = std::move(Query);
}

void appClearScriptedAnswers()
{
    // Only the answers go; the sink, the handlers and the query stay installed.
    _State().MessageAnswers.clear();
    _State().FileAnswers.clear();
}
