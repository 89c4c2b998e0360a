// The game's classes declared in the engine's "Engine" package, in the
// order the engine registers them among its own classes. Same row kinds as
// the game module's lists: C(Class, Config) built, P(Class, Config) not here
// yet, N(Class) appends the class's native lookup function. The N rows of
// USkeletalMeshComponent and UParticleSystemComponent are the engine
// classes' own lookups, whose tables carry the game's natives.
//
// USeqAct_ToggleHidden is an engine class whose accessor is the game's; it
// keeps its engine place.
#pragma once

// clang-format off
#define VDK_ENGINE_GAME_CLASS_LIST(C, P, N) \
    C(UQvLevelInitializer, Engine) \
    C(AQUORDirectionalLightForMatinee, Engine) \
    N(USkeletalMeshComponent) \
    C(UAnimNodeBlendQuor, Engine) \
    C(UAnimNodeChangeByIdleType, Engine) \
    C(UAnimNodeExpression, Engine) \
    C(UAnimNodeExpression4IK, Engine) \
    C(UAnimNodeQuorBlendPerBone, Engine) \
    N(UAnimNodeQuorBlendPerBone) \
    C(UAnimNodeQuorChangeRandTime, Engine) \
    C(UAnimNodeQuorCustomTbl, Engine) \
    C(UAnimNodeQuorHub, Engine) \
    C(USkelControlSingleBoneQuor, Engine) \
    C(UInterpTrackAimLookAtQuor, Engine) \
    C(UInterpTrackAnimCtrlMerge, Engine) \
    C(UInterpTrackAnimNodeCtrlFloat, Engine) \
    C(UInterpTrackAnimNodeCtrlInt, Engine) \
    C(UInterpTrackAnimTreePlayRate, Engine) \
    C(UInterpTrackBoneCtrlQuor, Engine) \
    C(UInterpTrackInstAimLookAtQuor, Engine) \
    C(UInterpTrackInstAnimCtrlMerge, Engine) \
    C(UInterpTrackInstAnimNodeCtrlFloat, Engine) \
    C(UInterpTrackInstAnimNodeCtrlInt, Engine) \
    C(UInterpTrackInstAnimTreePlayRate, Engine) \
    C(UInterpTrackInstBoneCtrlQuor, Engine) \
    C(UInterpTrackInstQvAnimNotifyReceiver, Engine) \
    C(UInterpTrackInstQvAttach, Engine) \
    C(UInterpTrackInstQvCastShadowControl, Engine) \
    C(UInterpTrackInstQvExtrusionBias, Engine) \
    C(UInterpTrackInstQvFBXCamera, Engine) \
    C(UInterpTrackInstQvForceTranslucent, Engine) \
    C(UInterpTrackInstQvForceTranslucentBlendColor, Engine) \
    C(UInterpTrackInstQvShadowBias, Engine) \
    C(UInterpTrackInstOverridePostProcess, Engine) \
    C(UInterpTrackInstQuorEyeCtrl, Engine) \
    C(UInterpTrackInstQuorForceFeedback, Engine) \
    C(UInterpTrackInstQuorForceLod, Engine) \
    C(UInterpTrackInstQuorPlayFaceFx, Engine) \
    C(UInterpTrackInstQuorPlayVorl, Engine) \
    C(UInterpTrackInstQuorSubtitle, Engine) \
    C(UInterpTrackInstQuorToggleHidden, Engine) \
    C(UInterpTrackInstQuorVFXSlomo, Engine) \
    C(UInterpTrackInstVfxMapColor, Engine) \
    C(UInterpTrackQvAnimNotifyReceiver, Engine) \
    C(UInterpTrackQvAttach, Engine) \
    C(UInterpTrackQvCastShadowControl, Engine) \
    C(UInterpTrackQvExtrusionBias, Engine) \
    C(UInterpTrackQvFBXCamera, Engine) \
    C(UInterpTrackQvForceTranslucent, Engine) \
    C(UInterpTrackQvForceTranslucentBlendColor, Engine) \
    C(UInterpTrackQvShadowBias, Engine) \
    C(UInterpTrackOverridePostProcess, Engine) \
    C(UInterpTrackQuorEyeCtrl, Engine) \
    C(UInterpTrackQuorForceFeedback, Engine) \
    C(UInterpTrackQuorForceLod, Engine) \
    C(UInterpTrackQuorPlayFaceFx, Engine) \
    C(UInterpTrackQuorPlayVorl, Engine) \
    C(UInterpTrackQuorSubtitle, Engine) \
    C(UInterpTrackQuorToggleHidden, Engine) \
    C(UInterpTrackQuorVFXSlomo, Engine) \
    C(UInterpTrackVfxMapColor, Engine) \
    C(UMaterialExpressionVFXBGColor, Engine) \
    C(UMaterialExpressionVFXBGColorAlpha, Engine) \
    C(UMaterialExpressionVFXBlurMask, Engine) \
    C(UMaterialExpressionVFXColor, Engine) \
    C(UMaterialExpressionVFXConstant, Engine) \
    C(UMaterialExpressionVFXDepthBiasBlend, Engine) \
    C(UMaterialExpressionVFXDepthBiasedAlpha, Engine) \
    C(UMaterialExpressionVFXDepthBiasedBlend, Engine) \
    C(UMaterialExpressionVFXEffectSubUV, Engine) \
    C(UMaterialExpressionVFXMeshSubUV, Engine) \
    C(UMaterialExpressionVFXPanner, Engine) \
    C(UMaterialExpressionVFXParticleSubUV, Engine) \
    C(UMaterialExpressionVFXSceneTexture, Engine) \
    C(UMaterialExpressionVFXStatus, Engine) \
    C(UMaterialExpressionVFXStatusID, Engine) \
    C(UMaterialExpressionVFXTrailBlurTexture, Engine) \
    C(UMaterialExpressionVFXVector, Engine) \
    N(UParticleSystemComponent) \
    P(UOrvoSeqEvent_Hit, Engine) \
    P(UOrvoSeqEvent_HitIndiv, Engine) \
    N(UOrvoSeqEvent_HitIndiv) \
    C(USeqAct_QuorChangeIdling, Engine) \
    C(USeqAct_QuorEyeCtrl, Engine) \
    C(USeqAct_QuorForceUpdateOcclusion, Engine) \
    C(USeqAct_QuorMenuStarting, Engine) \
    C(USeqAct_QuorMovement, Engine) \
    C(USeqAct_QuorPlayAnim, Engine) \
    C(USeqAct_QuorPlayFaceFx, Engine) \
    C(USeqAct_QuorToggleFieldMenu, Engine) \
    C(USeqAct_QuorTurn, Engine) \
    C(USeqAct_ToggleHidden, Engine) \
    C(USeqCond_QuorPlayerMoveCondition, Engine)

// The package's trailing group, registered after the whole list.
#define VDK_ENGINE_TRAILING_CLASS_LIST(C, P, N) \
    C(UAnimExpressionAsset, Engine) \
    C(UQvFBXCameraData, Engine) \
    N(UQvFBXCameraData)
// clang-format on
