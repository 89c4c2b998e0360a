/*
 * Records object states before an edit and swaps them back for undo and redo. UTransactor::Begin
 * publishes the open FTransaction through GUndo, SaveObject snapshots objects into it, and the
 * outermost End moves it into Queue. LiveCount splits that queue into done records below it and
 * undone ones from it on; Undo and Redo move the split by one and apply the record they pass.
 * Applying a record exchanges its snapshots with the objects' present state, so the same record
 * serves both directions. Objects are held weakly throughout, and those freed meanwhile are
 * skipped.
 */
#include "Platform/Editor/Transactor.h"

#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorEngine.h"

#include <algorithm>

IMPLEMENT_CLASS(UTransactor)

// ---- FEditorObjectRef ----

FEditorObjectRef::FEditorObjectRef(UObject* InObject)
    : Object(InObject), Index(InObject ? InObject->GetIndex() : INDEX_NONE),
      Class(InObject ? InObject->GetClass() : nullptr)
{
}

UObject* FEditorObjectRef::Get() const
{
    // The slot is compared before the object is touched: a freed object's
    // memory is never read.
    UObject* Live = Object ? UObject::GetIndexedObject(Index) : nullptr;
    // The class check also rejects a different kind of object that was created at the same address
    // and in the same slot.
    return Live == Object && Live && Live->GetClass() == Class ? Live : nullptr;
}

// ---- FObjectSnapshot ----

namespace
{
// Object references as slots of the snapshot's reference table.
class FSnapshotWriter : public FMemoryWriter
{
public:
    FSnapshotWriter(TArray<uint8>& InBytes, TArray<FEditorObjectRef>& InRefs)
        : FMemoryWriter(InBytes), Refs(InRefs)
    {
    }
    // Writes a table index instead of a pointer, and INDEX_NONE for null. References to A, B and A
    // again are written as 0, 1, 0 with two table entries.
    void SerializeObject(UObject*& Obj) override
    {
        int32 Slot = INDEX_NONE;
        if (Obj)
        {
            const FEditorObjectRef Ref(Obj);
            auto It = std::find(Refs.begin(), Refs.end(), Ref);
            // For a new object the distance to the end is the slot it is about to get. It is taken
            // before push_back, which can invalidate the iterator.
            Slot = int32(It - Refs.begin());
            if (It == Refs.end())
                Refs.push_back(Ref);
        }
        *this << Slot;
    }

private:
    TArray<FEditorObjectRef>& Refs;
};

class FSnapshotReader : public FMemoryReader
{
public:
    FSnapshotReader(const TArray<uint8>& InBytes, const TArray<FEditorObjectRef>& InRefs)
        : FMemoryReader(InBytes), Refs(InRefs)
    {
    }
    // Must read just what FSnapshotWriter::SerializeObject wrote, one int32 per reference, or the
    // rest of the stream shifts.
    void SerializeObject(UObject*& Obj) override
    {
        int32 Slot = INDEX_NONE;
        *this << Slot;
        Obj = nullptr;
        if (Slot == INDEX_NONE)
            return;
        if (Slot < 0 || Slot >= int32(Refs.size()))
        {
            SetError(FString::Printf(TEXT("object reference %d out of range"), Slot));
            return;
        }
        Obj = Refs[size_t(Slot)].Get(); // freed since: null
    }

private:
    const TArray<FEditorObjectRef>& Refs;
};
} // namespace

// Clears any earlier contents first, so a snapshot can be captured into again. Object must not be
// null.
bool FObjectSnapshot::Capture(UObject* Object, FString* OutError)
{
    Bytes.clear();
    References.clear();
    FSnapshotWriter Writer(Bytes, References);
    Object->Serialize(Writer);
    if (Writer.IsError())
    {
        if (OutError)
            *OutError = Writer.GetError();
        Bytes.clear();
        References.clear();
        return false;
    }
    return true;
}

// A failed read may leave Object partly overwritten; Apply therefore captures the present state
// before calling this.
bool FObjectSnapshot::Restore(UObject* Object, FString* OutError) const
{
    FSnapshotReader Reader(Bytes, References);
    Object->Serialize(Reader);
    if (Reader.IsError())
    {
        if (OutError)
            *OutError = Reader.GetError();
        return false;
    }
    return true;
}

// ---- FTransaction ----

bool FTransaction::ContainsObject(const UObject* Object) const
{
    // The address alone could match a freed object's record, so the reference must also still
    // resolve.
    return std::any_of(Records.begin(), Records.end(),
                       [Object](const FRecord& R) { return R.Object.Object == Object && R.Object.Get(); });
}

// Only the first save of an object counts, because it holds the state before the transaction's
// changes; a later one would capture a half-edited state. It must therefore be called before the
// object is changed.
bool FTransaction::SaveObject(UObject* Object)
{
    if (!Object)
        return false;
    // A record of a freed object whose memory came back for this one is stale.
    for (size_t I = 0; I < Records.size(); ++I)
        if (Records[I].Object.Object == Object)
        {
            if (Records[I].Object.Get())
                return true;
            Records.erase(Records.begin() + std::ptrdiff_t(I));
            break;
        }
    FRecord Record;
    Record.Object = FEditorObjectRef(Object);
    FString Error;
    if (!Record.Snapshot.Capture(Object, &Error))
    {
        GLog->Logf(NAME_Warning, TEXT("Transaction \"%s\": cannot record %s: %s"), *Title,
                   *Object->GetFullName(), *Error);
        return false;
    }
    Records.push_back(std::move(Record));
    return true;
}

// Example: a property went from 1 to 2, so the snapshot holds 1. Undo captures 2, restores 1 and
// keeps 2 in the snapshot; redo then does the reverse. An object that is skipped or fails keeps
// its old snapshot and is missing from the result.
TArray<UObject*> FTransaction::Apply(bool bUndo)
{
    TArray<UObject*> Restored;
    const int32 Num = int32(Records.size());
    for (int32 Step = 0; Step < Num; ++Step)
    {
        // With three records, undo visits 2, 1, 0 and redo 0, 1, 2.
        FRecord& R = Records[size_t(bUndo ? Num - 1 - Step : Step)];
        UObject* Object = R.Object.Get();
        if (!Object || Object->HasAnyFlags(RF_PendingKill | RF_BeginDestroyed))
            continue;
        FObjectSnapshot Current;
        FString Error;
        if (!Current.Capture(Object, &Error))
        {
            GLog->Logf(NAME_Warning, TEXT("Transaction \"%s\": cannot record %s: %s"), *Title,
                       *Object->GetFullName(), *Error);
            continue;
        }
        if (!R.Snapshot.Restore(Object, &Error))
        {
            // Back to what it was, so that a bad read leaves no half-restored object.
            Current.Restore(Object);
            GLog->Logf(NAME_Warning, TEXT("Transaction \"%s\": cannot restore %s: %s"), *Title,
                       *Object->GetFullName(), *Error);
            continue;
        }
        // Replaced only after a successful restore, so the record then holds the state for the
        // opposite direction.
        R.Snapshot = std::move(Current);
        Restored.push_back(Object);
    }
    return Restored;
}

int64 FTransaction::GetSize() const
{
    int64 Size = 0;
    for (const FRecord& R : Records)
        Size += R.Snapshot.GetSize();
    return Size;
}

// ---- UTransactor ----

namespace
{
// Runs after the whole record is applied, so each PostEditChange sees the other objects restored
// too. The callback names the object when exactly one was restored and passes null otherwise.
void NotifyRestored(const TArray<UObject*>& Objects, bool bBroadcast)
{
    for (UObject* Object : Objects)
        Object->PostEditChange(nullptr);
    if (bBroadcast)
        GCallbackEvent().Send(CALLBACK_Undo, Objects.size() == 1 ? Objects[0] : nullptr);
}
} // namespace

UTransactor::~UTransactor()
{
    if (Open && GUndo == Open.get())
        GUndo = nullptr;
}

void UTransactor::BeginDestroy()
{
    // GUndo is a raw pointer into Open and would dangle once this object goes. It is cleared only
    // if it still points there, leaving another transactor's transaction alone.
    if (Open && GUndo == Open.get())
        GUndo = nullptr;
    Super::BeginDestroy();
}

int32 UTransactor::Begin(const TCHAR* SessionName)
{
    if (ActiveCount++ == 0)
    {
        Open = std::make_unique<FTransaction>(FString(SessionName ? SessionName : TEXT("")));
        if (GUndo)
            GLog->Logf(NAME_Warning, TEXT("Transaction \"%s\" opens while another transaction is open"),
                       *Open->GetTitle());
        GUndo = Open.get();
    }
    // The outermost End will store the record at this index: with LiveCount 2 it becomes Queue[2].
    return LiveCount;
}

// Closes all nesting levels at once, which is what lets Cancel work at any depth. Open is null
// afterwards.
std::unique_ptr<FTransaction> UTransactor::CloseOpen()
{
    if (GUndo == Open.get())
        GUndo = nullptr;
    ActiveCount = 0;
    return std::move(Open);
}

void UTransactor::End()
{
    if (ActiveCount == 0)
    {
        GLog->Logf(NAME_Warning, TEXT("UTransactor::End without an open transaction"));
        return;
    }
    if (--ActiveCount > 0)
        return;
    std::unique_ptr<FTransaction> Done = CloseOpen();
    // A transaction that recorded nothing returns before the queue is cut, so records waiting for
    // redo survive it.
    if (Done->NumObjects() == 0)
        return;
    // Cuts off the undone records. With five records and LiveCount 3, the queue shrinks to three,
    // the new one makes four, and LiveCount becomes 4.
    Queue.resize(size_t(LiveCount));
    Queue.push_back(std::move(Done));
    LiveCount = int32(Queue.size());
    TrimQueue();
}

void UTransactor::Cancel(int32 StartIndex)
{
    if (ActiveCount == 0 || StartIndex != LiveCount)
    {
        GLog->Logf(NAME_Warning, TEXT("UTransactor::Cancel(%d): not the open transaction"), StartIndex);
        return;
    }
    // Closed before it is applied, so GUndo no longer points at the record being rolled back.
    // Queue is not touched, so redo stays possible.
    std::unique_ptr<FTransaction> Dropped = CloseOpen();
    NotifyRestored(Dropped->Apply(true), false);
}

bool UTransactor::Undo()
{
    if (IsActive())
    {
        GLog->Logf(NAME_Warning, TEXT("Cannot undo while a transaction is open"));
        return false;
    }
    if (LiveCount == 0)
        return false;
    // The record stays in the queue for Redo. With LiveCount 3 this steps to 2 and applies
    // Queue[2].
    FTransaction& T = *Queue[size_t(--LiveCount)];
    debugf(TEXT("Undo %s"), *T.GetTitle());
    NotifyRestored(T.Apply(true), true);
    return true;
}

bool UTransactor::Redo()
{
    if (IsActive())
    {
        GLog->Logf(NAME_Warning, TEXT("Cannot redo while a transaction is open"));
        return false;
    }
    if (LiveCount == int32(Queue.size()))
        return false;
    // The mirror of Undo: applies the first undone record, then counts it as done.
    FTransaction& T = *Queue[size_t(LiveCount++)];
    debugf(TEXT("Redo %s"), *T.GetTitle());
    NotifyRestored(T.Apply(false), true);
    return true;
}

bool UTransactor::CanUndo(FString* OutTitle) const
{
    if (IsActive() || LiveCount == 0)
        return false;
    if (OutTitle)
        *OutTitle = Queue[size_t(LiveCount - 1)]->GetTitle();
    return true;
}

bool UTransactor::CanRedo(FString* OutTitle) const
{
    if (IsActive() || LiveCount == int32(Queue.size()))
        return false;
    if (OutTitle)
        *OutTitle = Queue[size_t(LiveCount)]->GetTitle();
    return true;
}

void UTransactor::Reset(const TCHAR* Reason)
{
    debugf(TEXT("Undo buffer reset: %s"), Reason ? Reason : TEXT(""));
    Queue.clear();
    LiveCount = 0;
}

int64 UTransactor::GetUndoSize() const
{
    int64 Size = 0;
    for (const auto& T : Queue)
        Size += T->GetSize();
    return Size;
}

void UTransactor::TrimQueue()
{
    // The newest record stays whatever its size.
    int64 Size = GetUndoSize();
    size_t Drop = 0;
    // Counts the oldest records to drop, then erases them in one go. With a limit of 16 and sizes
    // 6, 8 and 7, the total of 21 falls to 15 after one drop.
    while (Size > MaxMemory && Queue.size() - Drop > 1)
        Size -= Queue[Drop++]->GetSize();
    if (Drop == 0)
        return;
    Queue.erase(Queue.begin(), Queue.begin() + std::ptrdiff_t(Drop));
    // Indices shift down with the erased front. End calls this when every record is done, so
    // LiveCount still matches the queue's length afterwards.
    LiveCount -= int32(Drop);
}
