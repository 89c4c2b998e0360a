// The wx message box and file dialog behind appMsgf and appEditorFileDialog.
// While an event script plays, nothing is shown: the box logs its text and
// takes the default answer (queued answers are taken before it is asked).
#pragma once

#include "Platform/Editor/EditorMessage.h"

void WxInstallDialogHandlers();
void WxRemoveDialogHandlers();

// Files chosen in the editor's open or save dialog over the editor's parent,
// several when bMultiple. Queued answers, a playing script or no wx
// application answer through appEditorFileDialog (one path, never empty).
// False when cancelled.
bool WxChooseFiles(bool bSave, const FString& Title, const FString& Wildcard, const FString& DefaultDir,
                   const FString& DefaultFile, bool bMultiple, TArray<FString>& OutPaths);
