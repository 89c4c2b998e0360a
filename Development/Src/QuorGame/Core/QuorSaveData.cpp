/*
 * Packs settings, menu, field and sheet state into one save image per slot, and checks and applies
 * such an image on reading. A write gathers the sections in memory, seals them with a SHA-1 digest
 * and then writes the file; a read checks the image before it changes game state. For writes,
 * reads and deletes, a Begin call stores a request in the shared module state and the matching
 * Poll call carries it out. A listing with a callback advances step by step from a draw hook, and
 * a Begin is refused while steps are pending. The last result is shared by all operations.
 */
#include "Development/Src/QuorGame/Core/QuorSaveData.h"

#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Sha1.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The header and the settings are copied into the image as raw memory, so their byte order is that
// of the machine.
static_assert(std::endian::native == std::endian::little, "save images and sheet rows are little-endian");

namespace
{
// Rounds up to a multiple of 16 and leaves exact multiples alone: 1 becomes 16, 20112 stays 20112.
// The sum is made in 64 bits, so adding 15 to a 32-bit size cannot wrap before the mask.
constexpr uint32 _Align16(uint64 N)
{
    return uint32((N + 15) & ~uint64(15));
}

constexpr uint32 SettingsSize = sizeof(FDaxConfigValues);
constexpr uint32 MenuBlockSize = _Align16(PELL_MENU_SYSTEM_DATA_SIZE);
constexpr uint32 FieldBlockSize = _Align16(FIELD_STATE_SIZE);
// The sheets are the one section whose size is asked for at run time. Standing last, they can grow
// without moving another section.
constexpr uint32 SheetOffset = SAVE_FILE_FIELD_OFFSET + FieldBlockSize;
constexpr int32 MaxSlots = 256; // a header keeps the slot in one byte

// Pins the layout to literal numbers: a change to the size of the settings, menu or field block
// stops the build here instead of silently shifting the sections of existing files.
static_assert(SettingsSize == 48 && MenuBlockSize == 20112 && SheetOffset == 117472);
static_assert(SAVE_FILE_SETTINGS_OFFSET == SAVE_FILE_HEADER_OFFSET + sizeof(FQuorSaveHeader));
static_assert(SAVE_FILE_MENU_OFFSET == SAVE_FILE_SETTINGS_OFFSET + SettingsSize);
static_assert(SAVE_FILE_FIELD_OFFSET == SAVE_FILE_MENU_OFFSET + MenuBlockSize);
// The sheet size and layout key live in the padding between the end of the menu data and the field
// block, so they take no room of their own.
static_assert(SAVE_FILE_SHEET_SIZE_OFFSET == SAVE_FILE_MENU_OFFSET + PELL_MENU_SYSTEM_DATA_SIZE);
static_assert(SAVE_FILE_SHEET_KEY_OFFSET + 8 == SAVE_FILE_FIELD_OFFSET);

constexpr int32 HeaderWorkKind = 8;
constexpr int32 HeaderWorkIndex = 123;

// The state shared by all save operations. There is one status, so a new Begin overwrites the
// request and results of the one before.
struct FSaveModule
{
    FQuorSaveTaskStatus Status;
    // True from the start of a listing with a callback until its closing call, SaveTask_Finish or
    // the loss of its hook. While it is set, a Begin answers Busy.
    bool bStepPending = false;
    // The draw hook that runs the listing step; cleared when the hook ends.
    FViewportDrawHook* StepHook = nullptr;
    std::array<bool, 2> ErrorIndicators{};
    ESaveResult LastResult = ESaveResult::Ok;
};

FSaveModule& _Module()
{
    static FSaveModule Module;
    return Module;
}

// Returns its argument, so that a check can record its outcome and leave in one statement. It logs
// nothing; failures that should reach the log go through _Fail.
ESaveResult _Done(ESaveResult Result)
{
    _Module().LastResult = Result;
    return Result;
}

// Records a failure and logs which check or step it was.
void _Fail(ESaveResult Result, int32 Slot, const TCHAR* Operation)
{
    _Done(Result);
    warnf(TEXT("Save slot %d: %s failed: %s"), Slot, Operation, SaveResult_ToString(Result));
}

// Hashes from the header to the end of the image. The signature, version and total size in front
// of the header are not covered and are compared directly by SaveFile_CheckImage.
void _Digest(std::span<const uint8> Image, uint32 Size, uint8 Out[20])
{
    FSHA1::HashBuffer(Image.data() + SAVE_FILE_HEADER_OFFSET, Size - SAVE_FILE_HEADER_OFFSET, Out);
}

// Copies the header out, because a byte buffer gives no promise of the alignment the struct needs.
FQuorSaveHeader _StoredHeader(std::span<const uint8> Image)
{
    FQuorSaveHeader Header;
    std::memcpy(&Header, Image.data() + SAVE_FILE_HEADER_OFFSET, sizeof(Header));
    return Header;
}

bool _HasPlayer()
{
    return GWorld && GWorld->GetPlayerController(0);
}

bool _IsSlot(int32 Slot)
{
    return Slot >= 0 && Slot < MaxSlots;
}

// Only the slot number enters the path, so an otherwise default header is enough. The slot must
// already be in range: the cast to a byte would turn 256 into 0.
FString _SlotPath(int32 Slot)
{
    FQuorSaveHeader Header;
    Header.Slot = uint8(Slot);
    return SaveSlot_GetPath(Header);
}

// The size of a slot's file checked against the save size; Ok when they agree.
ESaveResult _CheckFileSize(int64 FileSize)
{
    // A negative size is how a missing file shows itself; a file of zero bytes exists and counts
    // as truncated.
    if (FileSize < 0)
        return ESaveResult::NoFile;
    const uint32 Total = SaveFile_GetSize();
    if (FileSize == int64(Total))
        return ESaveResult::Ok;
    return FileSize < int64(Total) ? ESaveResult::Truncated : ESaveResult::WrongSize;
}

bool _LoadFile(const FString& Path, TArray<uint8>& Bytes)
{
    return GFileManager->LoadFileToArray(Bytes, Path);
}

void _ClearErrorIndicators()
{
    _Module().ErrorIndicators = {};
}

// A Begin is refused without a player or while a listing step is pending.
bool _RefuseBegin()
{
    if (!_HasPlayer())
    {
        _Done(ESaveResult::NoWorld);
        return true;
    }
    if (_Module().bStepPending)
    {
        _Done(ESaveResult::Busy);
        return true;
    }
    return false;
}

// The per-frame routine of the listing's hook: steps while this hook is the
// pending one and takes itself off the hook once nothing is pending.
void _StepFromHook(float, FViewportDrawHook& Hook, float)
{
    FSaveModule& M = _Module();
    if (M.StepHook == &Hook && M.bStepPending)
        SaveTask_StepList();
    // Tested again after the step, because the step may have finished the listing or its callback
    // may have changed which hook is pending.
    if (M.StepHook != &Hook || !M.bStepPending)
    {
        Hook.Update = nullptr; // ends at the next draw
        if (M.StepHook == &Hook)
            M.StepHook = nullptr;
    }
}

// A hook that ends before its listing has finished drops the listing, so
// the next Begin is not refused for ever.
void _OnStepHookEnd(FViewportDrawHook& Hook)
{
    FSaveModule& M = _Module();
    // A hook that has been replaced or released must not cancel the listing that another hook now
    // drives.
    if (M.StepHook != &Hook)
        return;
    M.StepHook = nullptr;
    if (M.bStepPending)
    {
        warnf(TEXT("Save slot listing dropped: its draw hook ended"));
        M.Status.bDone = true;
        M.bStepPending = false;
    }
}

// Adds the operation's priority-0 hook to the current draw mode; with
// bStep it runs the listing step each frame and is kept as the pending one.
// Without a current mode the step waits for direct SaveTask_StepList calls.
void _AddSaveHook(bool bStep)
{
    FViewportDrawMode* Mode = GetCurrentViewportDrawMode();
    if (!Mode)
        return;
    FViewportDrawHook* Hook = Mode->AddDrawHook(0);
    if (!bStep)
        return;
    Hook->Update = &_StepFromHook;
    Hook->End = &_OnStepHookEnd;
    _Module().StepHook = Hook;
}

// Stores a copy of the header as the single request and does no file work. Returns 1 when the
// request is taken and 2 when it is refused; a refusal leaves the status as it was.
int32 _BeginRequest(ESaveTaskKind Kind, const FQuorSaveHeader& Header)
{
    if (_RefuseBegin())
        return 2;
    _ClearErrorIndicators();
    FQuorSaveTaskStatus& S = _Module().Status;
    S = FQuorSaveTaskStatus{};
    S.ControllerId = SaveSlot_GetControllerId();
    S.Kind = Kind;
    S.Requests.push_back(Header);
    // Nothing has to be waited for, so the first Poll of the same kind already does the work.
    S.bDone = true;
    // An older listing hook that is still attached finds that it is no longer the pending one and
    // takes itself off.
    _Module().StepHook = nullptr;
    _AddSaveHook(false);
    _Done(ESaveResult::Ok);
    return 1;
}

// The pending request of a kind, or nullptr (recorded as NoRequest).
FQuorSaveHeader* _Request(ESaveTaskKind Kind)
{
    FQuorSaveTaskStatus& S = _Module().Status;
    if (S.Kind != Kind || S.Requests.empty())
    {
        _Done(ESaveResult::NoRequest);
        return nullptr;
    }
    // The request is handed out in place and is not removed. A read therefore updates the stored
    // header, and a further Poll runs the same operation again.
    return &S.Requests.front();
}

// Answers 0 while an operation of this kind is unfinished, otherwise the answer of Run. With
// another kind in the status, Run finds no request and answers 2.
int32 _Poll(ESaveTaskKind Kind, int32 (*Run)())
{
    const FQuorSaveTaskStatus& S = _Module().Status;
    if (S.Kind == Kind && !S.bDone)
        return 0;
    return Run();
}
} // namespace

// Stops at the terminator or at the end of the array, so a title without a terminator is still
// read within bounds.
FString FQuorSaveHeader::GetTitle() const
{
    int32 Len = 0;
    while (Len < SAVE_TITLE_LENGTH && Title[Len] != 0)
        ++Len;
    return FString(Title, Len);
}

const TCHAR* SaveResult_ToString(ESaveResult Result)
{
    switch (Result)
    {
        case ESaveResult::Ok:
            return TEXT("ok");
        case ESaveResult::NoFile:
            return TEXT("the slot has no file");
        case ESaveResult::CannotOpen:
            return TEXT("the file cannot be opened");
        case ESaveResult::ReadFailed:
            return TEXT("the file cannot be read");
        case ESaveResult::WriteFailed:
            return TEXT("the file cannot be written");
        case ESaveResult::DeleteFailed:
            return TEXT("the file cannot be deleted");
        case ESaveResult::BufferTooSmall:
            return TEXT("the image does not fit its buffer");
        case ESaveResult::SectionRefused:
            return TEXT("a section's owner refused its block");
        case ESaveResult::Truncated:
            return TEXT("the image is truncated");
        case ESaveResult::BadSignature:
            return TEXT("the signature is not \"SAVE\"");
        case ESaveResult::BadVersion:
            return TEXT("the version is not 1");
        case ESaveResult::WrongSize:
            return TEXT("the size does not match the current save size");
        case ESaveResult::BadDigest:
            return TEXT("the digest does not match");
        case ESaveResult::BadSlot:
            return TEXT("the header belongs to another slot");
        case ESaveResult::BadTitle:
            return TEXT("the title is not terminated");
        case ESaveResult::SheetMismatch:
            return TEXT("the saved sheets do not match the current sheet set");
        case ESaveResult::NoWorld:
            return TEXT("there is no world or player");
        case ESaveResult::Busy:
            return TEXT("another save operation is pending");
        case ESaveResult::NoRequest:
            return TEXT("no such operation was started");
    }
    return TEXT("unknown");
}

// Holds the outcome recorded last, which need not describe a whole operation. After a listing it
// belongs to the last slot examined, so a good listing whose last slot is unused leaves NoFile.
ESaveResult SaveSlot_GetLastResult()
{
    return _Module().LastResult;
}

void SaveSlot_InitHeader(FQuorSaveHeader& Header, int32 Slot, const FString& Title, uint8 CallerByte)
{
    Header = FQuorSaveHeader{};
    Header.Slot = uint8(Slot);

    int32 Year, Month, DayOfWeek, Day, Hour, Minute, Second, MSec;
    appSystemTime(Year, Month, DayOfWeek, Day, Hour, Minute, Second, MSec);
    // The year is kept as an offset from 2000 in one byte, which reaches up to 2255.
    Header.Year = uint8(Year - 2000);
    Header.Month = uint8(Month);
    Header.Day = uint8(Day);
    Header.Hour = uint8(Hour);
    Header.Minute = uint8(Minute);
    Header.Second = uint8(Second);

    const FPellMenuSaveValues Menu = PellMenu_GetSaveValues();
    // The menu value is stored less one and shifted past bit 0: a value of 3 gives 2, shifted to
    // 4. The mask then keeps it from spilling into the other flags.
    uint32 Flags = (uint32(Menu.MenuValue - 1) << 1) & SHF_MenuValueMask;
    if (Menu.FlagByte & 1)
        Flags |= SHF_MenuFlag;
    // Without a field manager the flag simply stays clear; a header can be made before the field
    // exists.
    if (GQuorField && GQuorField->GetBoolWork(HeaderWorkKind, HeaderWorkIndex) == 1)
        Flags |= SHF_FieldFlag;
    Header.Flags = uint8(Flags);
    Header.CallerByte = CallerByte;
    Header.MenuByte = Menu.HeaderByte;

    // At most 63 units, never half of a surrogate pair.
    int32 Len = std::min(Title.Len(), SAVE_TITLE_LENGTH - 1);
    // When the cut falls after the first half of a pair, that half goes too: if unit 63 of a
    // 70-unit title is a high surrogate, 62 units are copied. A title that fits is not touched.
    if (Len < Title.Len() && Len > 0 && Title[Len - 1] >= 0xD800 && Title[Len - 1] <= 0xDBFF)
        --Len;
    std::copy_n(Title.Str().data(), Len, Header.Title);
}

FString SaveSlot_GetFileName(const FQuorSaveHeader& Header)
{
    // Two digits are a minimum, not a limit: slot 7 gives savegame07 and slot 123 gives
    // savegame123.
    return FString::Printf(TEXT("savegame%02d"), int32(Header.Slot));
}

FString SaveSlot_GetDirectory()
{
    return appSaveGameDir();
}

FString SaveSlot_GetPath(const FQuorSaveHeader& Header)
{
    return SaveSlot_GetDirectory() + TEXT("\\") + SaveSlot_GetFileName(Header);
}

int32 SaveSlot_GetSlotCount()
{
    // The upper limit keeps the highest slot at 255, the largest number a header can hold; a
    // negative count becomes 0 and gives an empty list.
    return std::clamp(PellMenu_GetSaveValues().SaveSlotCount, 0, MaxSlots);
}

int32 SaveSlot_GetControllerId()
{
    // The one local player has controller id 0.
    return _HasPlayer() ? 0 : -1;
}

uint32 SaveFile_GetSettingsSize()
{
    return SettingsSize;
}

uint32 SaveFile_GetMenuBlockSize()
{
    return MenuBlockSize;
}

uint32 SaveFile_GetFieldBlockSize()
{
    return FieldBlockSize;
}

uint32 SaveFile_GetSheetBlockSize()
{
    return _Align16(GetSheetSaveSize());
}

uint32 SaveFile_GetSize()
{
    // A sheet block that does not fit 32 bits gives a size no image can have.
    const uint32 Sheets = GetSheetSaveSize();
    // Tested before rounding: UINT32_MAX rounded up to 16 is 2 to the power 32, which becomes 0 in
    // 32 bits, and the total would pass for a plain 117472.
    if (Sheets == UINT32_MAX)
        return UINT32_MAX;
    const uint64 Total = uint64(SheetOffset) + _Align16(Sheets);
    return Total >= UINT32_MAX ? UINT32_MAX : uint32(Total);
}

int32 SaveSlot_CanSave()
{
    SaveFile_GetFieldBlockSize();
    SaveFile_GetSheetBlockSize();
    return 1;
}

// Fills the first SaveFile_GetSize bytes of the buffer and ignores the rest. On a refused section
// it returns 0 with the image half built and without a digest, so the buffer must then be thrown
// away.
int32 SaveFile_WriteToBuffer(const FQuorSaveHeader& Header, std::span<uint8> Buffer)
{
    const uint32 Total = SaveFile_GetSize();
    if (Total == UINT32_MAX || Buffer.size() < Total)
    {
        _Fail(ESaveResult::BufferTooSmall, Header.Slot, TEXT("writing the image"));
        return 0;
    }
    const std::span<uint8> Image = Buffer.first(Total);
    // Padding between the sections is part of the digest, so leftovers in a reused buffer would
    // otherwise end up in the file.
    std::fill(Image.begin(), Image.end(), uint8(0));
    appStoreLittle32(Image.data(), SAVE_FILE_SIGNATURE);
    appStoreLittle32(Image.data() + 4, SAVE_FILE_VERSION);
    appStoreLittle32(Image.data() + 8, Total);
    FQuorSaveHeader Stored = Header;
    // SaveFile_CheckImage rejects a title without a terminator, so one is forced here, whatever
    // the caller put in the last unit.
    Stored.Title[SAVE_TITLE_LENGTH - 1] = 0;
    std::memcpy(Image.data() + SAVE_FILE_HEADER_OFFSET, &Stored, sizeof(Stored));

    FDaxConfigValues Settings;
    FDaxConfigValues::Read(Settings, FDaxConfigValues::AllItems);
    std::memcpy(Image.data() + SAVE_FILE_SETTINGS_OFFSET, &Settings, SettingsSize);

    // The owners are asked in turn and the first refusal stops the chain. The field manager is
    // tested before it is used.
    if (!PellMenu_SaveSystemData(Image.subspan(SAVE_FILE_MENU_OFFSET, PELL_MENU_SYSTEM_DATA_SIZE)) ||
        !GQuorField || !GQuorField->SaveFieldState(Image.subspan(SAVE_FILE_FIELD_OFFSET, FIELD_STATE_SIZE)) ||
        !WriteSheetSaveData(Image.subspan(SheetOffset)))
    {
        _Fail(ESaveResult::SectionRefused, Header.Slot, TEXT("writing the image"));
        return 0;
    }
    // The total alone cannot tell sheet sets apart, because it is rounded: sheet sizes of 1000 and
    // 1008 both take 1008 bytes. The exact size and the key settle it on reading.
    appStoreLittle32(Image.data() + SAVE_FILE_SHEET_SIZE_OFFSET, GetSheetSaveSize());
    appStoreLittle64(Image.data() + SAVE_FILE_SHEET_KEY_OFFSET, GetSheetSaveLayoutKey());

    uint8 Digest[20];
    // Has to come after the last change to the sections, the sheet size and key included; a later
    // change would make the image fail its own check.
    _Digest(Image, Total, Digest);
    std::memcpy(Image.data() + SAVE_FILE_DIGEST_OFFSET, Digest, sizeof(Digest));
    _Done(ESaveResult::Ok);
    return 1;
}

// Checks an image without changing game state and records the first failure, going from the cheap
// prefix tests to the digest and then to the contents. An ExpectedSlot of -1 accepts an image from
// any slot. It does not log; that is left to the caller.
ESaveResult SaveFile_CheckImage(std::span<const uint8> Image, int32 ExpectedSlot)
{
    // The fixed-offset loads below need the bytes in front of the header to be there.
    if (Image.size() < SAVE_FILE_HEADER_OFFSET)
        return _Done(ESaveResult::Truncated);
    if (appLoadLittle32(Image.data()) != SAVE_FILE_SIGNATURE)
        return _Done(ESaveResult::BadSignature);
    if (appLoadLittle32(Image.data() + 4) != SAVE_FILE_VERSION)
        return _Done(ESaveResult::BadVersion);
    const uint32 Stored = appLoadLittle32(Image.data() + 8);
    if (Image.size() < Stored)
        return _Done(ESaveResult::Truncated);
    // Both comparisons are needed: the first refuses an image made for another save size, the
    // second one with extra bytes after its end.
    if (Stored != SaveFile_GetSize() || Image.size() != Stored)
        return _Done(ESaveResult::WrongSize);

    uint8 Digest[20];
    _Digest(Image, Stored, Digest);
    if (std::memcmp(Digest, Image.data() + SAVE_FILE_DIGEST_OFFSET, sizeof(Digest)) != 0)
        return _Done(ESaveResult::BadDigest);

    const FQuorSaveHeader Header = _StoredHeader(Image);
    // Catches a file that was copied or renamed to another slot, whose digest still matches.
    if (ExpectedSlot != -1 && Header.Slot != ExpectedSlot)
        return _Done(ESaveResult::BadSlot);
    if (std::find(std::begin(Header.Title), std::end(Header.Title), TCHAR(0)) == std::end(Header.Title))
        return _Done(ESaveResult::BadTitle);
    // A file whose size and key are zero records no sheet layout; its size
    // and digest, checked above, are all there is to check.
    const std::span<const uint8> Layout =
        Image.subspan(SAVE_FILE_SHEET_SIZE_OFFSET, SAVE_FILE_FIELD_OFFSET - SAVE_FILE_SHEET_SIZE_OFFSET);
    const bool bLayoutRecorded = std::any_of(Layout.begin(), Layout.end(), [](uint8 B) { return B != 0; });
    if (bLayoutRecorded && (appLoadLittle32(Layout.data()) != GetSheetSaveSize() ||
                            appLoadLittle64(Layout.data() + 4) != GetSheetSaveLayoutKey()))
        return _Done(ESaveResult::SheetMismatch);

    // The field block is taken as it comes.
    if (!PellMenu_CheckSystemData(Image.subspan(SAVE_FILE_MENU_OFFSET, PELL_MENU_SYSTEM_DATA_SIZE)))
        return _Done(ESaveResult::SectionRefused);
    return _Done(ESaveResult::Ok);
}

int32 SaveFile_ReadFromBuffer(FQuorSaveHeader& Header, std::span<const uint8> Image)
{
    // Taken before the header is overwritten, so that later log lines name the slot asked for. As
    // it comes from a byte it cannot be -1, and the slot check applies.
    const int32 Slot = Header.Slot;
    const ESaveResult Checked = SaveFile_CheckImage(Image, Slot);
    if (Checked != ESaveResult::Ok)
    {
        _Fail(Checked, Slot, TEXT("reading the image"));
        return 0;
    }
    // Tested before anything is applied, because the field section could not be loaded and the
    // settings would already have changed.
    if (!GQuorField)
    {
        _Fail(ESaveResult::SectionRefused, Slot, TEXT("reading the image without a field manager"));
        return 0;
    }
    // The caller's header is replaced before the sections are applied and stays replaced if one is
    // refused; SaveSlot_Read passes a copy for that reason.
    Header = _StoredHeader(Image);

    FDaxConfigValues Settings;
    std::memcpy(&Settings, Image.data() + SAVE_FILE_SETTINGS_OFFSET, SettingsSize);
    FDaxConfigValues::Apply(Settings, FDaxConfigValues::AllItems);

    // The owners checked their blocks above; a refusal now is their fault
    // and leaves the sections before it applied.
    if (!PellMenu_LoadSystemData(Image.subspan(SAVE_FILE_MENU_OFFSET, PELL_MENU_SYSTEM_DATA_SIZE)) ||
        !GQuorField->LoadFieldState(Image.subspan(SAVE_FILE_FIELD_OFFSET, FIELD_STATE_SIZE)) ||
        !ReadSheetSaveData(Image.subspan(SheetOffset)))
    {
        _Fail(ESaveResult::SectionRefused, Slot, TEXT("applying the image"));
        return 0;
    }
    _Done(ESaveResult::Ok);
    return 1;
}

// Runs the full check, digest included, though just the header is wanted. On failure the caller's
// header stays as it was.
int32 SaveFile_ReadHeaderFromBuffer(FQuorSaveHeader& Header, std::span<const uint8> Image)
{
    const ESaveResult Checked = SaveFile_CheckImage(Image, Header.Slot);
    if (Checked != ESaveResult::Ok)
    {
        _Fail(Checked, Header.Slot, TEXT("reading the header"));
        return 0;
    }
    Header = _StoredHeader(Image);
    return 1;
}

// Returns whether the slot is occupied, not whether its file is good: 0 for a bad slot number or a
// missing file, 1 for a damaged file as well. A damaged file is recognised by SHF_Empty, which
// stays set.
int32 SaveSlot_ReadHeader(int32 Slot, FQuorSaveHeader& Header)
{
    if (!_IsSlot(Slot))
    {
        _Fail(ESaveResult::BadSlot, Slot, TEXT("reading the header"));
        return 0;
    }
    SaveSlot_InitHeader(Header, Slot, FString(), 0);
    Header.Flags |= SHF_Empty;

    const FString Path = SaveSlot_GetPath(Header);
    const ESaveResult SizeCheck = _CheckFileSize(GFileManager->FileSize(Path));
    if (SizeCheck == ESaveResult::NoFile)
    {
        _Done(ESaveResult::NoFile);
        return 0;
    }
    if (SizeCheck != ESaveResult::Ok)
    {
        _Fail(SizeCheck, Slot, TEXT("reading the header"));
        return 1;
    }
    TArray<uint8> Bytes;
    if (!_LoadFile(Path, Bytes))
    {
        _Fail(ESaveResult::ReadFailed, Slot, TEXT("reading the header"));
        return 1;
    }
    // The read works on a copy, so a failed check leaves the prepared header with its slot,
    // current time and empty flag.
    FQuorSaveHeader Stored = Header;
    if (SaveFile_ReadHeaderFromBuffer(Stored, Bytes))
    {
        Header = Stored;
        Header.Flags &= uint8(~SHF_Empty);
    }
    return 1;
}

// Appends to the list without clearing it. Slots with an unreadable file are included with
// SHF_Empty set, so a menu can still show them.
void SaveSlot_List(TArray<FQuorSaveHeader>& List)
{
    const int32 Count = SaveSlot_GetSlotCount();
    for (int32 Slot = 0; Slot < Count; ++Slot)
    {
        FQuorSaveHeader Header;
        if (SaveSlot_ReadHeader(Slot, Header))
            List.push_back(Header);
    }
}

void SaveSlot_ClearAndList(TArray<FQuorSaveHeader>& List)
{
    _ClearErrorIndicators();
    List.clear();
    SaveSlot_List(List);
}

// Overwrites an existing save of the slot without asking. Returns 1 on success and 0 on failure.
int32 SaveSlot_Write(const FQuorSaveHeader& Header)
{
    const uint32 Total = SaveFile_GetSize();
    if (Total == UINT32_MAX)
    {
        _Fail(ESaveResult::BufferTooSmall, Header.Slot, TEXT("writing"));
        return 0;
    }
    // The image is complete before the file is touched; the writer replaces
    // the old file only when it closes without error.
    TArray<uint8> Buffer(size_t(Total) + 1, 0);
    if (!SaveFile_WriteToBuffer(Header, std::span<uint8>(Buffer.data(), Total)))
        return 0;

    const FString Path = SaveSlot_GetPath(Header);
    std::unique_ptr<FArchive> Writer = GFileManager->CreateFileWriter(Path);
    if (!Writer)
    {
        _Fail(ESaveResult::CannotOpen, Header.Slot, TEXT("writing"));
        return 0;
    }
    Writer->Serialize(Buffer.data(), Total);
    // The outcome of the write is judged here alone; Serialize reports nothing to this function.
    if (!Writer->Close())
    {
        warnf(TEXT("Save slot %d: %s"), int32(Header.Slot), *Writer->GetError());
        _Fail(ESaveResult::WriteFailed, Header.Slot, TEXT("writing"));
        return 0;
    }
    _Done(ESaveResult::Ok);
    return 1;
}

// Loads the slot named in the header and applies it to the running game. SHF_Empty is set first
// and cleared at the very end, so a header that comes back from any failure is marked empty.
int32 SaveSlot_Read(FQuorSaveHeader& Header)
{
    Header.Flags |= SHF_Empty;
    const int32 Slot = Header.Slot;
    const FString Path = SaveSlot_GetPath(Header);
    const ESaveResult SizeCheck = _CheckFileSize(GFileManager->FileSize(Path));
    if (SizeCheck != ESaveResult::Ok)
    {
        _Fail(SizeCheck, Slot, TEXT("loading"));
        return 0;
    }
    TArray<uint8> Bytes;
    if (!_LoadFile(Path, Bytes))
    {
        _Fail(ESaveResult::ReadFailed, Slot, TEXT("loading"));
        return 0;
    }
    // Keeps the caller's header from being replaced by the stored one when a section is refused
    // half way.
    FQuorSaveHeader Loaded = Header;
    if (!SaveFile_ReadFromBuffer(Loaded, Bytes))
        return 0;
    Header = Loaded;
    Header.Flags &= uint8(~SHF_Empty);
    return 1;
}

int32 SaveSlot_Delete(const FQuorSaveHeader& Header)
{
    const FString Path = SaveSlot_GetPath(Header);
    // Deleting an unused slot counts as a failure, with NoFile as its reason.
    if (!GFileManager->FileExists(Path))
    {
        _Fail(ESaveResult::NoFile, Header.Slot, TEXT("deleting"));
        return 0;
    }
    if (!GFileManager->Delete(Path))
    {
        _Fail(ESaveResult::DeleteFailed, Header.Slot, TEXT("deleting"));
        return 0;
    }
    _Done(ESaveResult::Ok);
    return 1;
}

// Turns the result of the write into the task layer's answers: 1 for success, 2 for a failure or
// when no write request is stored.
int32 SaveSlot_WriteRequest()
{
    const FQuorSaveHeader* Request = _Request(ESaveTaskKind::Write);
    return Request && SaveSlot_Write(*Request) ? 1 : 2;
}

int32 SaveSlot_ReadRequest()
{
    // Not const, because the stored request receives the loaded header; SaveTask_GetStatus shows
    // it afterwards.
    FQuorSaveHeader* Request = _Request(ESaveTaskKind::Read);
    return Request && SaveSlot_Read(*Request) ? 1 : 2;
}

int32 SaveSlot_DeleteRequest()
{
    const FQuorSaveHeader* Request = _Request(ESaveTaskKind::Delete);
    return Request && SaveSlot_Delete(*Request) ? 1 : 2;
}

// Adds a third answer to those of the plain request: 0 when there is no player, in which case the
// request stays stored and can be run later. The error indicators are cleared even then.
int32 SaveSlot_WriteRequestChecked()
{
    _ClearErrorIndicators();
    if (!_HasPlayer())
    {
        _Done(ESaveResult::NoWorld);
        return 0;
    }
    return SaveSlot_WriteRequest();
}

// The player test comes first because a successful read changes game state.
int32 SaveSlot_ReadRequestChecked()
{
    _ClearErrorIndicators();
    if (!_HasPlayer())
    {
        _Done(ESaveResult::NoWorld);
        return 0;
    }
    return SaveSlot_ReadRequest();
}

int32 SaveSlot_DeleteRequestChecked()
{
    _ClearErrorIndicators();
    if (!_HasPlayer())
    {
        _Done(ESaveResult::NoWorld);
        return 0;
    }
    return SaveSlot_DeleteRequest();
}

const FQuorSaveTaskStatus& SaveTask_GetStatus()
{
    return _Module().Status;
}

// With a callback the listing is left to the steps; without one it is done at once and
// SaveTask_PollList does the reading. Returns 2 when refused, and the callback is then not kept.
int32 SaveTask_BeginList(FSaveListCallback Callback)
{
    if (_RefuseBegin())
        return 2;
    _ClearErrorIndicators();
    FSaveModule& M = _Module();
    M.Status = FQuorSaveTaskStatus{};
    M.Status.ControllerId = SaveSlot_GetControllerId();
    M.Status.Kind = ESaveTaskKind::List;
    M.Status.Callback = std::move(Callback);
    M.StepHook = nullptr;
    if (M.Status.Callback)
        M.bStepPending = true;
    else
        M.Status.bDone = true;
    _AddSaveHook(M.bStepPending);
    _Done(ESaveResult::Ok);
    return 1;
}

int32 SaveTask_BeginListPolled()
{
    return SaveTask_BeginList(nullptr);
}

// Answers 0 until a listing is the current operation and is done. After that each call reads the
// slots from disk again and replaces the contents of the list.
int32 SaveTask_PollList(TArray<FQuorSaveHeader>& List)
{
    const FQuorSaveTaskStatus& S = _Module().Status;
    if (S.Kind != ESaveTaskKind::List || !S.bDone)
        return 0;
    SaveSlot_ClearAndList(List);
    return 1;
}

int32 SaveTask_BeginWrite(const FQuorSaveHeader& Header)
{
    return _BeginRequest(ESaveTaskKind::Write, Header);
}

int32 SaveTask_BeginRead(const FQuorSaveHeader& Header)
{
    return _BeginRequest(ESaveTaskKind::Read, Header);
}

int32 SaveTask_BeginDelete(const FQuorSaveHeader& Header)
{
    return _BeginRequest(ESaveTaskKind::Delete, Header);
}

int32 SaveTask_PollWrite()
{
    return _Poll(ESaveTaskKind::Write, &SaveSlot_WriteRequest);
}

int32 SaveTask_PollRead()
{
    return _Poll(ESaveTaskKind::Read, &SaveSlot_ReadRequest);
}

int32 SaveTask_PollDelete()
{
    return _Poll(ESaveTaskKind::Delete, &SaveSlot_DeleteRequest);
}

bool SaveTask_HasPendingStep()
{
    return _Module().bStepPending;
}

// Reports at most one file per call, skipping unused slots on the way. With 4 slots and files in 1
// and 3, the first step reports 1, the second reports 3, and the third makes the closing call with
// 1 as first argument and an empty header.
int32 SaveTask_StepList()
{
    FSaveModule& M = _Module();
    if (!M.bStepPending)
        return 0;
    FQuorSaveTaskStatus& S = M.Status;
    const int32 Count = SaveSlot_GetSlotCount();
    // The callback may start or end operations; it runs from a copy.
    const FSaveListCallback Callback = S.Callback;

    if (S.Cursor >= Count)
    {
        // Set before the closing call, so a callback that looks at the status sees the listing as
        // done.
        S.bDone = true;
        const int32 Answer = Callback ? Callback(1, FQuorSaveHeader{}) : 0;
        M.bStepPending = false;
        if (M.StepHook)
        {
            // Releases the hook here, so that its end is not mistaken for a listing cut short.
            M.StepHook->Update = nullptr;
            M.StepHook = nullptr;
        }
        return Answer;
    }
    while (S.Cursor < Count)
    {
        const int32 Slot = S.Cursor;
        // Unused slots are passed over by file size alone, without building a header or calling
        // back.
        if (GFileManager->FileSize(_SlotPath(Slot)) < 0)
        {
            ++S.Cursor;
            continue;
        }
        FQuorSaveHeader Header;
        SaveSlot_ReadHeader(Slot, Header);
        const int32 Answer = Callback ? Callback(0, Header) : 0;
        // A callback that called SaveTask_Finish has cleared the pending flag, and the cursor is
        // then left alone. A nonzero answer moves the cursor to the end, so the next step makes
        // the closing call.
        if (M.bStepPending)
            M.Status.Cursor = Answer != 0 ? Count : Slot + 1;
        break;
    }
    return 0;
}

// Ends the current operation without a closing call to the callback. The request, callback and
// cursor stay in the status; a hook still attached removes itself when it next runs.
void SaveTask_Finish()
{
    FSaveModule& M = _Module();
    M.Status.bDone = true;
    M.bStepPending = false;
    M.StepHook = nullptr;
}

// Sets the listing going again with the stored callback, from the cursor where it stands rather
// than from slot 0. Without a callback there is nothing to step, and the operation is finished
// instead.
void SaveTask_Rearm()
{
    FSaveModule& M = _Module();
    if (!M.Status.Callback)
    {
        SaveTask_Finish();
        return;
    }
    M.bStepPending = true;
    // A hook that is still held gets its routine back; adding a second one would leave two hooks
    // for one listing.
    if (M.StepHook)
        M.StepHook->Update = &_StepFromHook;
    else
        _AddSaveHook(true);
}

// An index other than 0 or 1 reads as false. The test for negatives comes before the cast, which
// would turn -1 into a huge index.
bool SaveTask_GetErrorIndicator(int32 Which)
{
    return Which >= 0 && Which < 2 && _Module().ErrorIndicators[size_t(Which)];
}

// An index out of range is ignored. The indicators last until the next accepted Begin, a checked
// request or SaveSlot_ClearAndList clears them.
void SaveTask_SetErrorIndicator(int32 Which, bool bSet)
{
    if (Which >= 0 && Which < 2)
        _Module().ErrorIndicators[size_t(Which)] = bSet;
}
