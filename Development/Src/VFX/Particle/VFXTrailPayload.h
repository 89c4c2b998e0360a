// The per-particle payload of trail emitters: the point history of one
// particle's trail and the two memory blocks that hold it.
#pragma once

#include "Platform/Core/Math.h"

struct FVFXTrailPayload
{
    FVector* Points = nullptr;    // N positions, index 0 the head (first block)
    FVector* OldPoints = nullptr; // N positions before their last move (first block)
    float TravelledDistance = 0.0f;
    float TimeSinceRecord = 0.0f;
    int32 ValidCount = 0;      // points from the head that form the drawn trail
    FVector* EdgesA = nullptr; // N (second block, when edges are recorded)
    FVector* EdgesB = nullptr;
    FVector* ControlPoints = nullptr; // P (first block, subdivided trails only)
    FVector* ControlEdgesA = nullptr; // P (second block)
    FVector* ControlEdgesB = nullptr;
    int32 Initialised = 0;
};

// Makes the payload's blocks for N points (and P control points when P > 0;
// edges when bEdges), zeroed; false with nothing held when memory runs out.
bool AllocateTrailBlocks(FVFXTrailPayload& Payload, int32 N, int32 P, bool bEdges);
// Frees both blocks and clears every pointer into them; the trail is left
// with no time since its last record and a valid count of 2.
void ReleaseTrailBlocks(FVFXTrailPayload& Payload);
