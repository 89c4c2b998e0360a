// The game editor's script classes in registration order, as the game
// module's lists (QuorGameClassList.h): C(Class, Config) for a class that is
// built, P(Class, Config) for one that is not here yet (kept as a row, so
// counts and order hold). Building a class: include its header in
// QuorEditorClasses.cpp and turn its P into C.
#pragma once

// clang-format off

// "QuorEditor": factories, commandlets, renderers, browser types and the
// timeline editor's classes.
#define VDK_QUOREDITOR_CLASS_LIST(C, P) \
    C(UPellMenuDataFactory, Engine) \
    C(UQuorBattleAImapFactory, Engine) \
    C(UQuorBattleScriptFactory, Engine) \
    C(UQuorBinaryFactory, Engine) \
    C(UQuorMessageFactory, Engine) \
    C(UQuorPlanDataFactory, Engine) \
    C(UQuorSetAlwaysLocaliseCommandlet, Engine) \
    C(UQuorSetTextureGroupCommandlet, Engine) \
    C(UUIContainerThumbnailRenderer, Engine) \
    C(UVFXVorlFactoryNew, Engine) \
    C(UQuorEditorGenericBrowserType_PellMenuData, Engine) \
    C(UQuorEditorGenericBrowserType_QuorBattleAImap, Engine) \
    C(UQuorEditorGenericBrowserType_QuorBattleScript, Engine) \
    C(UQuorEditorGenericBrowserType_QuorPlanData, Engine) \
    C(UQuorEditorGenericBrowserType_Vorl, Engine) \
    C(UQuorEditorGenericBrowserType_VorlPoint, Engine) \
    C(UQuorEditorGenericBrowserType_QuorMessageResource, Engine) \
    C(UQuorEditorGenericBrowserType_QuorBinaryResource, Engine) \
    C(UVFXTrackHelper, Engine) \
    C(UVFXTrackHelperAnim, Engine) \
    C(UVFXTrackHelperFaceFX, Engine) \
    C(UVFXVorlLabelRenderer, Engine) \
    C(UVFXVorlOptions, EditorUserSettings) \
    C(UVFXVorlPointLabelRenderer, Engine) \
    C(UVFXVorlPreviewComponent, Engine)

// "OrvoQuorEditor": the game's commandlets.
#define VDK_ORVOQUOREDITOR_CLASS_LIST(C, P) \
    C(UOrvoPlanDataImportCommandlet, Engine) \
    C(UOrvoPlanScriptImportCommandlet, Engine) \
    C(UOrvoQuorPlanBattleHeadMakeCommandlet, Engine) \
    C(UOrvoPlanAImapImportCommandlet, Engine) \
    C(UOrvoVorlResaveCommandlet, Engine) \
    C(UOrvoVorlListCommandlet, Engine) \
    C(UOrvoMakeBattleOnlyPackageCommandlet, Engine)

// clang-format on
