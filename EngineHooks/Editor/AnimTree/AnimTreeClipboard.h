// The game's copy and paste of animation-tree nodes: copy keeps duplicates
// of the selected nodes, with the child links among them, in the editor
// engine's node clipboard (positions relative to the mouse); paste puts
// duplicates of the clipboard into the edited tree at the mouse. The
// clipboard outlives the editor window, so nodes carry from one tree to
// another.
#pragma once

#include "Platform/Editor/AnimTreeEditor.h"

class UEditorEngine;

enum EQuorAnimTreeCommand : int32
{
    IDM_QUOR_ANIMTREE_COPY = 11593,
    IDM_QUOR_ANIMTREE_PASTE = 11594,
};

// Copies the editor's selected nodes into Editor's clipboard; nothing (the
// clipboard keeps what it had) when none is selected. The tree's root is
// never copied: its copy would carry a hidden copy of every node inside it.
void QuorAnimTree_CopySelectedNodes(FAnimTreeEditor& TreeEd, UEditorEngine& Editor);
// Pastes the clipboard into the edited tree at the mouse, as one undoable
// step; an empty clipboard adds nothing but still refreshes and dirties.
// Answers the new nodes in clipboard order.
TArray<UAnimNode*> QuorAnimTree_PasteNodes(FAnimTreeEditor& TreeEd, UEditorEngine& Editor);

// The menu items "Paste (Quor)" (first in the menu over empty space) and
// "Copy (Quor)" (after the node menu's BreakAllLinks) and their commands.
class FQuorAnimTreeEditorExtension : public FAnimTreeEditorExtension
{
public:
    void ExtendNewNodeMenu(FAnimTreeEditor& TreeEd, FEditorMenu& Menu) override;
    void ExtendNodeOptionsMenu(FAnimTreeEditor& TreeEd, FEditorMenu& Menu) override;
    bool OnMenuCommand(FAnimTreeEditor& TreeEd, int32 Command) override;
};

// Installs the extension in every animation-tree editor (once at start-up).
void QuorEditor_InstallAnimTreeClipboard();
