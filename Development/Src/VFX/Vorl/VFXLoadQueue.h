// The battle script's load queue and the reference-counted resident data
// it and the resident requests register.
#pragma once

#include "Platform/Core/FString.h"

class UObject;

// Kinds of load-queue entries.
inline constexpr int32 LOADQUEUE_UnitCharacter = 0;
inline constexpr int32 LOADQUEUE_EquipmentModel = 1;

void ClearLoadQueue();
void AddLoadQueue(int32 Kind, int32 Id);
// Requests every queued entry's resources (and, unless bRequestOnly, loads
// them at once and empties the queue).
void StartLoadQueue(bool bRequestOnly);
// 1 when every entry's requests are done (the queue is then emptied), else 0.
int32 IsLoadQueueFinished();

// Registers a completed request's object under (Type, Index); a second
// registration of the same object raises its count. Null objects and
// negative types or indices are ignored.
void RecordResidentData(UObject* Object, int32 Serial, int32 Type, int32 Index);
// One registration less for every entry of (Type, Index); the last lets the object go.
void ReleaseResidentData(int32 Type, int32 Index);
void ReleaseAllResidentData();
// The reference count of (Type, Index, Object), 0 when not registered.
int32 GetResidentDataRefCount(int32 Type, int32 Index, const UObject* Object);
