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
    P(AQUORDirectionalLightForMatinee, Engine) \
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
    P(UInterpTrackAimLookAtQuor, Engine) \
    P(UInterpTrackAnimCtrlMerge, Engine) \
    P(UInterpTrackAnimNodeCtrlFloat, Engine) \
    P(UInterpTrackAnimNodeCtrlInt, Engine) \
    P(UInterpTrackAnimTreePlayRate, Engine) \
    P(UInterpTrackBoneCtrlQuor, Engine) \
    P(UInterpTrackInstAimLookAtQuor, Engine) \
    P(UInterpTrackInstAnimCtrlMerge, Engine) \
    P(UInterpTrackInstAnimNodeCtrlFloat, Engine) \
    P(UInterpTrackInstAnimNodeCtrlInt, Engine) \
    P(UInterpTrackInstAnimTreePlayRate, Engine) \
    P(UInterpTrackInstBoneCtrlQuor, Engine) \
    C(UInterpTrackInstQvAnimNotifyReceiver, Engine) \
    P(UInterpTrackInstQvAttach, Engine) \
    P(UInterpTrackInstQvCastShadowControl, Engine) \
    P(UInterpTrackInstQvExtrusionBias, Engine) \
    P(UInterpTrackInstQvFBXCamera, Engine) \
    P(UInterpTrackInstQvForceTranslucent, Engine) \
    P(UInterpTrackInstQvForceTranslucentBlendColor, Engine) \
    P(UInterpTrackInstQvShadowBias, Engine) \
    P(UInterpTrackInstOverridePostProcess, Engine) \
    P(UInterpTrackInstQuorEyeCtrl, Engine) \
    P(UInterpTrackInstQuorForceFeedback, Engine) \
    P(UInterpTrackInstQuorForceLod, Engine) \
    P(UInterpTrackInstQuorPlayFaceFx, Engine) \
    P(UInterpTrackInstQuorPlayVorl, Engine) \
    P(UInterpTrackInstQuorSubtitle, Engine) \
    P(UInterpTrackInstQuorToggleHidden, Engine) \
    P(UInterpTrackInstQuorVFXSlomo, Engine) \
    P(UInterpTrackInstVfxMapColor, Engine) \
    C(UInterpTrackQvAnimNotifyReceiver, Engine) \
    P(UInterpTrackQvAttach, Engine) \
    P(UInterpTrackQvCastShadowControl, Engine) \
    P(UInterpTrackQvExtrusionBias, Engine) \
    P(UInterpTrackQvFBXCamera, Engine) \
    P(UInterpTrackQvForceTranslucent, Engine) \
    P(UInterpTrackQvForceTranslucentBlendColor, Engine) \
    P(UInterpTrackQvShadowBias, Engine) \
    P(UInterpTrackOverridePostProcess, Engine) \
    P(UInterpTrackQuorEyeCtrl, Engine) \
    P(UInterpTrackQuorForceFeedback, Engine) \
    P(UInterpTrackQuorForceLod, Engine) \
    P(UInterpTrackQuorPlayFaceFx, Engine) \
    P(UInterpTrackQuorPlayVorl, Engine) \
    P(UInterpTrackQuorSubtitle, Engine) \
    P(UInterpTrackQuorToggleHidden, Engine) \
    P(UInterpTrackQuorVFXSlomo, Engine) \
    P(UInterpTrackVfxMapColor, Engine) \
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
    P(USeqAct_QuorChangeIdling, Engine) \
    P(USeqAct_QuorEyeCtrl, Engine) \
    P(USeqAct_QuorForceUpdateOcclusion, Engine) \
    C(USeqAct_QuorMenuStarting, Engine) \
    P(USeqAct_QuorMovement, Engine) \
    P(USeqAct_QuorPlayAnim, Engine) \
    P(USeqAct_QuorPlayFaceFx, Engine) \
    C(USeqAct_QuorToggleFieldMenu, Engine) \
    P(USeqAct_QuorTurn, Engine) \
    C(USeqAct_ToggleHidden, Engine) \
    P(USeqCond_QuorPlayerMoveCondition, Engine)

// The package's trailing group, registered after the whole list.
#define VDK_ENGINE_TRAILING_CLASS_LIST(C, P, N) \
    C(UAnimExpressionAsset, Engine) \
    C(UQvFBXCameraData, Engine) \
    N(UQvFBXCameraData)
// clang-format on
