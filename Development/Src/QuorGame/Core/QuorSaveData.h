// Saved games: one file "savegame%02d" per numbered slot in the engine's save
// directory. A file is one image of fixed layout (little-endian):
//
//   offset  size   content
//        0     4   signature "SAVE"
//        4     4   version 1
//        8     4   total size of the file
//       12    20   SHA-1 digest of bytes 32 .. end
//       32   144   slot header (FQuorSaveHeader)
//      176    48   the configuration screen's settings record
//      224 20100   the menu manager's system data
//    20324     4   the exact size of the sheet save data
//    20328     8   the sheet save data's layout key
//    20336 97136   the field manager's state block
//   117472     S   the sheet save data, zero-padded to a multiple of 16
//
// A file is accepted only at exactly the size the current sheet set gives and
// only when the sheets' saved layout is the one it was written with. A file
// whose sheet size and key are zero (12 zero bytes after the menu data)
// records no layout and is accepted on its size and digest. Every
// check (signature, version, size, digest, the header's slot and title, the
// sheet layout, each section owner's own check) comes before anything is
// applied, so a rejected image changes nothing. Files are written to a
// temporary file and renamed into place.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <span>
#include <type_traits>

inline constexpr uint32 SAVE_FILE_SIGNATURE = 0x45564153; // "SAVE"
inline constexpr uint32 SAVE_FILE_VERSION = 1;
inline constexpr uint32 SAVE_FILE_DIGEST_OFFSET = 12;
inline constexpr uint32 SAVE_FILE_HEADER_OFFSET = 32;
inline constexpr uint32 SAVE_FILE_SETTINGS_OFFSET = 176;
inline constexpr uint32 SAVE_FILE_MENU_OFFSET = 224;
inline constexpr uint32 SAVE_FILE_SHEET_SIZE_OFFSET = 20324;
inline constexpr uint32 SAVE_FILE_SHEET_KEY_OFFSET = 20328;
inline constexpr uint32 SAVE_FILE_FIELD_OFFSET = 20336;
inline constexpr int32 SAVE_TITLE_LENGTH = 64; // UTF-16 units with the terminator

// FQuorSaveHeader::Flags.
enum ESaveHeaderFlags : uint8
{
    SHF_Empty = 1u << 0,         // no valid file behind the slot
    SHF_MenuValueMask = 7u << 1, // the menu manager's value - 1
    SHF_MenuFlag = 1u << 4,      // bit 0 of the menu manager's flag byte
    SHF_FieldFlag = 1u << 5,     // the field's boolean work (8, 123)
};

// The slot header the save and load screens show, 144 bytes, stored as is.
struct FQuorSaveHeader
{
    uint8 Slot = 0;
    uint8 Year = 0; // year - 2000, local time
    uint8 Month = 0;
    uint8 Day = 0;
    uint8 Hour = 0;
    uint8 Minute = 0;
    uint8 Second = 0;
    uint8 Flags = 0;      // ESaveHeaderFlags
    uint8 CallerByte = 0; // given by the caller of SaveSlot_InitHeader
    uint8 MenuByte = 0;   // taken from the menu manager
    uint8 Reserved[6] = {};
    TCHAR Title[SAVE_TITLE_LENGTH] = {}; // zero-terminated

    bool IsEmpty() const { return (Flags & SHF_Empty) != 0; }
    // The title up to its terminator.
    FString GetTitle() const;

    friend bool operator==(const FQuorSaveHeader&, const FQuorSaveHeader&) = default;
};
static_assert(sizeof(FQuorSaveHeader) == 144 && std::is_trivially_copyable_v<FQuorSaveHeader>);

// What a save operation came to; every failure is also logged.
enum class ESaveResult : int32
{
    Ok,
    NoFile,         // the slot has no file
    CannotOpen,     // the file could not be opened for reading or writing
    ReadFailed,     // reading the file failed
    WriteFailed,    // writing or closing the file failed
    DeleteFailed,   // the file could not be deleted
    BufferTooSmall, // the image does not fit the buffer it is built in
    SectionRefused, // a section's owner refused its block
    Truncated,      // the image is shorter than its header or its stored size
    BadSignature,
    BadVersion,
    WrongSize, // the stored or actual size is not the current save size
    BadDigest,
    BadSlot,       // the stored header belongs to another slot
    BadTitle,      // the stored title has no terminator
    SheetMismatch, // the sheets' saved layout changed since the image was written
    NoWorld,       // no world or no player controller 0
    Busy,          // another spread operation is pending
    NoRequest,     // the spread operation has no matching request
};
const TCHAR* SaveResult_ToString(ESaveResult Result);
// The result of the last image, slot or spread operation.
ESaveResult SaveSlot_GetLastResult();

// Header and paths.

// Clears the header and fills the slot, the local date and time, the flags
// (the menu manager's value and flag, the field flag; not empty), the
// caller's byte, the menu manager's byte and the title (cut to 63 units).
void SaveSlot_InitHeader(FQuorSaveHeader& Header, int32 Slot, const FString& Title, uint8 CallerByte);
FString SaveSlot_GetFileName(const FQuorSaveHeader& Header); // "savegame%02d"
FString SaveSlot_GetDirectory();
FString SaveSlot_GetPath(const FQuorSaveHeader& Header); // directory, "\", file name
// Slots that exist: the menu manager's slot count, at most 256.
int32 SaveSlot_GetSlotCount();
// The controller id of the first local player, or -1 without a world or
// player controller.
int32 SaveSlot_GetControllerId();

// Sizes.
uint32 SaveFile_GetSettingsSize();   // 48
uint32 SaveFile_GetMenuBlockSize();  // 20112
uint32 SaveFile_GetFieldBlockSize(); // the field state, rounded up to 16
uint32 SaveFile_GetSheetBlockSize(); // the sheet save data, rounded up to 16
uint32 SaveFile_GetSize();           // the whole image
// Works out the section sizes; there is always room: 1.
int32 SaveSlot_CanSave();

// Images.

// Builds the image in the first SaveFile_GetSize() bytes of Buffer, which
// must be zero-filled. 1, or 0 when it does not fit or an owner refuses.
int32 SaveFile_WriteToBuffer(const FQuorSaveHeader& Header, std::span<uint8> Buffer);
// Checks an image without applying anything: signature, version, exact size,
// digest, then the stored header (its slot must be ExpectedSlot unless that
// is -1; its title must be terminated), the sheet layout, then each section
// owner's check.
ESaveResult SaveFile_CheckImage(std::span<const uint8> Image, int32 ExpectedSlot);
// Checks the image (the expected slot is Header's) and applies it: the
// header into Header, then the settings, menu, field and sheet sections.
// 1 only when every step succeeds; a failed check applies nothing.
int32 SaveFile_ReadFromBuffer(FQuorSaveHeader& Header, std::span<const uint8> Image);
// The same checks; copies the stored header into Header only.
int32 SaveFile_ReadHeaderFromBuffer(FQuorSaveHeader& Header, std::span<const uint8> Image);

// Whole-slot operations, at once.

// 0 when the slot has no file. Otherwise 1, with the stored header, or for a
// file that fails a check a fresh header of the slot with the empty flag.
int32 SaveSlot_ReadHeader(int32 Slot, FQuorSaveHeader& Header);
// Appends the header of every slot that has a file.
void SaveSlot_List(TArray<FQuorSaveHeader>& List);
// Clears the error indicators and the list, then lists.
void SaveSlot_ClearAndList(TArray<FQuorSaveHeader>& List);
// Writes the slot's file; 1 when it was written and closed without error.
int32 SaveSlot_Write(const FQuorSaveHeader& Header);
// Sets the empty flag, reads and applies the slot's file and clears the flag
// on success; 1 on success, else 0.
int32 SaveSlot_Read(FQuorSaveHeader& Header);
// Deletes the slot's file; 1 when it was deleted.
int32 SaveSlot_Delete(const FQuorSaveHeader& Header);
// The same on the first header of the pending request: 1 done, 2 failed.
int32 SaveSlot_WriteRequest();
int32 SaveSlot_ReadRequest();
int32 SaveSlot_DeleteRequest();
// Clear the error indicators, then as above; 0 without a world or player
// controller 0.
int32 SaveSlot_WriteRequestChecked();
int32 SaveSlot_ReadRequestChecked();
int32 SaveSlot_DeleteRequestChecked();

// Operations spread over frames; one is pending at a time.

enum class ESaveTaskKind : int32
{
    None = 0,
    List = 1,
    Write = 2,
    Read = 3,
    Delete = 4,
};

// Called as Callback(0, header) once per frame for each slot that has a file
// (a non-zero answer ends the scan), then once as Callback(1, zero header).
using FSaveListCallback = std::function<int32(int32 Stage, const FQuorSaveHeader& Header)>;

struct FQuorSaveTaskStatus
{
    ESaveTaskKind Kind = ESaveTaskKind::None;
    int32 ControllerId = -1;
    bool bDone = false;
    TArray<FQuorSaveHeader> Requests;
    int32 Cursor = 0; // next slot of a listing
    FSaveListCallback Callback;
};
const FQuorSaveTaskStatus& SaveTask_GetStatus();

// Each Begin answers 2 (refused) without a world or player controller 0 or
// while a listing step is pending, else 1; the status is cleared first. An
// accepted Begin adds a priority-0 hook to the current viewport draw mode: a
// listing with a callback runs SaveTask_StepList from the hook's update each
// frame until nothing is pending; the other hooks have no routine and end at
// the next draw.
int32 SaveTask_BeginList(FSaveListCallback Callback);
int32 SaveTask_BeginListPolled();
// 0 while the listing is not done; else clears and fills List and answers 1.
int32 SaveTask_PollList(TArray<FQuorSaveHeader>& List);
int32 SaveTask_BeginWrite(const FQuorSaveHeader& Header);
int32 SaveTask_BeginRead(const FQuorSaveHeader& Header);
int32 SaveTask_BeginDelete(const FQuorSaveHeader& Header);
// 0 while not done; else carry the request out: 1 done, 2 failed.
int32 SaveTask_PollWrite();
int32 SaveTask_PollRead();
int32 SaveTask_PollDelete();

// Whether a listing step waits for the per-frame hook.
bool SaveTask_HasPendingStep();
// The per-frame step of a listing, run by the viewport draw hook: at most one
// slot file is read per call. Answers the callback's answer at the final
// stage, else 0; does nothing when no step is pending.
int32 SaveTask_StepList();
// Marks the operation done and forgets its step and hook.
void SaveTask_Finish();
// Puts the listing step back (on its hook, or a new one when it has none)
// when a callback is set, else finishes.
void SaveTask_Rearm();

// The two indicators the save and load screens choose their failure texts
// by. Every operation clears them when it starts.
bool SaveTask_GetErrorIndicator(int32 Which);
void SaveTask_SetErrorIndicator(int32 Which, bool bSet);
