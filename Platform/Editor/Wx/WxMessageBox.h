// The wx message box and file dialog behind appMsgf and appEditorFileDialog.
// While an event script plays, nothing is shown: the box logs its text and
// takes the default answer (queued answers are taken before it is asked).
#pragma once

#include "Platform/Editor/EditorMessage.h"

void WxInstallDialogHandlers();
void WxRemoveDialogHandlers();
