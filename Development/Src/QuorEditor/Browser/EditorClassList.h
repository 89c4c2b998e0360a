// The classes of the engine's "Editor" package with the game's classes among
// them, in the order its registrant asks for them (alphabetical, letter case
// ignored, by the name without the prefix letter). Rows as in
// QuorEditorClassList.h: C(Class, Config) built, P(Class, Config) not here
// yet. Building a game class: include its header in EditorPackageClasses.cpp
// and turn its P into C.
#pragma once

// clang-format off
#define VDK_EDITOR_CLASS_LIST(C, P) \
    C(UEditorEngine, Engine) \
    C(UFontImportCommandlet, Engine) \
    C(UGenericBrowserType, Engine) \
    C(UGenericBrowserType_AnimExpressionAsset, Engine) \
    C(UGenericBrowserType_QvFBXCameraData, Engine) \
    C(UIconThumbnailRenderer, Engine) \
    C(UInterpTrackHelper, Engine) \
    C(UInterpTrackQvFBXCameraHelper, Engine) \
    C(UMeshImportCommandlet, Engine) \
    C(UPellDependPackageCommandlet, Engine) \
    C(UQuorBin2UpkCommandlet, Engine) \
    C(UQuorLangReplaceCommandlet, Engine) \
    C(UQvAnimInfoCommandlet, Engine) \
    C(UQvFBXCameraDataFactoryNew, Engine) \
    C(UQvMakeHashCommandlet, Engine) \
    C(UQvMergePackagesCommandlet, Engine) \
    C(UQvMoveScriptCommandlet, Engine) \
    C(UQvSplitPackageCommandlet, Engine) \
    C(USelection, Engine) \
    C(USoundImportCommandlet, Engine) \
    C(UThumbnailLabelRenderer, Engine) \
    C(UThumbnailRenderer, Engine) \
    C(UTransactor, Engine)
// clang-format on
