// The editor's messages to the designer. Commandlet runs have no window:
// appEditorMessage's text goes to the engine log as an error line (and so to
// stderr). appMsgf asks through the installed message box (the wx layer puts
// one in); with none, or with answers queued by a script, it logs the text
// and takes the queued answer or the default.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

void appEditorMessage(const FString& Text);

// Replaces where the messages go (tests capture them); null restores the log.
void appSetEditorMessageSink(std::function<void(const FString&)> Sink);

enum EAppMsgType
{
    AMT_OK,
    AMT_YesNo,
    AMT_OKCancel,
    AMT_YesNoCancel,
};

// What a box answers: 1 for OK/Yes, 0 for No/Cancel. Only the three-way box
// tells Cancel from No: it answers 2 for Cancel.
enum EAppMsgAnswer : int32
{
    AMA_No = 0,
    AMA_Cancel = 0,
    AMA_Yes = 1,
    AMA_OK = 1,
    AMA_Cancel3 = 2, // Cancel of AMT_YesNoCancel
};

// Shows the formatted text in a box titled "Message" and answers the choice.
int32 appMsgf(EAppMsgType Type, const TCHAR* Fmt, ...);
// The same for a ready text (a '%' in it is shown as it is); an empty title is "Message".
int32 appMessageBox(EAppMsgType Type, const FString& Title, const FString& Text);

// Queues the answer of the next box (a script's "answer" line). An answer a
// box cannot give becomes its No/Cancel (2 in a two-way box is 0; any answer
// to an OK box is 1).
void appPushMessageAnswer(int32 Answer);
// Queued answers not yet taken.
int32 appNumMessageAnswers();

// The real box (the wx layer's); null restores the unattended behaviour.
void appSetMessageBoxHandler(
    std::function<int32(EAppMsgType, const FString& Title, const FString& Text)> Handler);

// The editor's open/save file dialog. True with the chosen path; false when
// cancelled. A queued answer is taken first; with no answer and no handler
// the dialog is cancelled (and logged).
bool appEditorFileDialog(bool bSave, const FString& Title, const FString& Wildcard, const FString& DefaultDir,
                         FString& OutPath);
// Queues the next file dialog's answer; an empty path cancels it.
void appPushFileDialogAnswer(const FString& PathOrEmptyForCancel);
int32 appNumFileDialogAnswers();
void appSetFileDialogHandler(std::function<bool(bool bSave, const FString& Title, const FString& Wildcard,
                                                const FString& DefaultDir, FString& OutPath)>
                                 Handler);

// While Query answers true (an event script plays) no handler is asked: the
// boxes log their text and take the queued answer or the default.
void appSetDialogsUnattendedQuery(std::function<bool()> Query);

// Drops every queued message and file-dialog answer (a script that stops early).
void appClearScriptedAnswers();
