// The editor's undo buffer: transactions of object snapshots.
#pragma once

#include "Platform/Core/Object/Object.h"

#include <memory>

// A reference that does not keep its object alive: Get answers null once
// the object has been freed (its table slot emptied or reused).
struct FEditorObjectRef
{
    FEditorObjectRef() = default;
    explicit FEditorObjectRef(UObject* InObject);
    UObject* Get() const;
    bool operator==(const FEditorObjectRef& Other) const { return Object == Other.Object; }

    UObject* Object = nullptr;
    int32 Index = INDEX_NONE;
    UClass* Class = nullptr;
};

// One object's state as its Serialize writes it (declared properties and
// native data), object references kept as weak references.
struct FObjectSnapshot
{
    TArray<uint8> Bytes;
    TArray<FEditorObjectRef> References;

    // False (and the snapshot empty) when the object's data does not write.
    bool Capture(UObject* Object, FString* OutError = nullptr);
    // Reads the snapshot back into Object; references to freed objects come
    // back null. False when the data does not read.
    bool Restore(UObject* Object, FString* OutError = nullptr) const;
    int64 GetSize() const
    {
        return int64(Bytes.size()) + int64(References.size() * sizeof(FEditorObjectRef));
    }
};

// One undoable step: its title and the state of every object it recorded.
class FTransaction : public FTransactionRecorder
{
public:
    explicit FTransaction(const FString& InTitle) : Title(InTitle) {}

    // Snapshots Object the first time it is recorded; true when it is in the record.
    bool SaveObject(UObject* Object) override;
    // Swaps each live recorded object with its snapshot (the snapshot then
    // holds the state it had before), last recorded first when undoing.
    // Objects freed since are skipped. Answers the objects it restored.
    TArray<UObject*> Apply(bool bUndo);

    const FString& GetTitle() const { return Title; }
    int32 NumObjects() const { return int32(Records.size()); }
    bool ContainsObject(const UObject* Object) const;
    int64 GetSize() const;

private:
    struct FRecord
    {
        FEditorObjectRef Object;
        FObjectSnapshot Snapshot;
    };
    FString Title;
    TArray<FRecord> Records;
};

class UTransactor : public UObject
{
    DECLARE_CLASS(UTransactor, UObject, CLASS_None, Editor)

public:
    ~UTransactor() override;
    void BeginDestroy() override;

    // Opens a transaction; nested calls join the open one (only the
    // outermost Begin/End pair makes a record). Answers the index the record
    // takes in the undo queue, for Cancel.
    int32 Begin(const TCHAR* SessionName);
    // Closes one level; the outermost End keeps the record when it recorded
    // anything and drops whatever had been undone (no redo after it).
    void End();
    // Drops the open transaction (at any nesting depth) and puts its objects
    // back as they were. StartIndex is what Begin answered; another index
    // does nothing.
    void Cancel(int32 StartIndex);
    // Puts the objects of the last record back as they were before it, then
    // PostEditChange on each and CALLBACK_Undo. False when there is nothing
    // to undo or a transaction is open.
    bool Undo();
    bool Redo();
    bool CanUndo(FString* OutTitle = nullptr) const;
    bool CanRedo(FString* OutTitle = nullptr) const;
    // Forgets every record (not an open transaction); the reason is logged.
    void Reset(const TCHAR* Reason);
    bool IsActive() const { return ActiveCount > 0; }
    // Records that Undo can step back through / that Redo can reapply.
    int32 UndoCount() const { return LiveCount; }
    int32 RedoCount() const { return int32(Queue.size()) - LiveCount; }
    // Bytes of snapshots held; past MaxMemory the oldest records go.
    int64 GetUndoSize() const;
    int64 MaxMemory = 16 << 20;

private:
    // Ends the open transaction, handing its record over.
    std::unique_ptr<FTransaction> CloseOpen();
    void TrimQueue();

    TArray<std::unique_ptr<FTransaction>> Queue;
    int32 LiveCount = 0; // records [0, LiveCount) are done; the rest were undone
    std::unique_ptr<FTransaction> Open;
    int32 ActiveCount = 0;
};
