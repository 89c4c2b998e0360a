// A blend list whose active child follows how fast the mesh's owner moves.
#pragma once

#include "Platform/Engine/AnimNode.h"

class UAnimNodeBlendBySpeed : public UAnimNodeBlendList
{
    DECLARE_CLASS(UAnimNodeBlendBySpeed, UAnimNodeBlendList, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // Child i is active while the owner's speed lies in Constraints[i] ..
    // Constraints[i + 1]; below the first bound child 0, above the last the
    // last child. Going up blends over BlendUpTime, down over BlendDownTime.
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // The child for a speed.
    int32 ChildForSpeed(float Speed) const;

    TArray<float> Constraints;
    float BlendUpTime = 0.1f;
    float BlendDownTime = 0.1f;
    float Speed = 0.0f; // the last speed seen
};
