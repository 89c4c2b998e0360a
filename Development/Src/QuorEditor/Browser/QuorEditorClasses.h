// The classes of the game's editor packages "QuorEditor" and
// "OrvoQuorEditor" and their registrant.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "Platform/Editor/Thumbnails.h"

#include <span>

// The user-interface container's thumbnails: drawn exactly as its base draws.
class UUIContainerThumbnailRenderer : public UIconThumbnailRenderer
{
    DECLARE_CLASS(UUIContainerThumbnailRenderer, UIconThumbnailRenderer, CLASS_None, QuorEditor)
};

// "QuorEditor", then "OrvoQuorEditor" (QuorEditorClassList.h), in the order
// the registrant runs them.
std::span<const FClassList> QuorEditor_GetClassLists();

// The class registrant of package "QuorEditor": its classes in list order,
// then the commandlets of "OrvoQuorEditor", then the registrant of
// "VFXEditor" with the same running count of native lookups; then the
// editor module's other classes (the AI map and FBX camera imports, the
// field, message and menu-data tools).
void QuorEditor_RegisterClasses(int32& LookupCount);
// The same, the running count being the length of the native lookup list.
void QuorEditor_RegisterClasses();
// The commandlets of "OrvoQuorEditor" in list order (the engine's "Editor"
// registrant runs it too; a second run changes nothing).
void OrvoQuorEditor_RegisterCommandlets();

// The package's name registration and its per-package native step: empty
// for "QuorEditor" and "OrvoQuorEditor", then those of "VFXEditor".
void QuorEditor_RegisterNames();
void QuorEditor_RegisterNatives(int32& LookupCount);
