// Message resources: texts addressed by label, kept as the message file's
// block and read in place.
//
// Block layout (little-endian): uint32 Version (2), uint32 EntryCount, 24
// reserved bytes, then EntryCount entries of 12 bytes sorted by LabelCrc32,
// then the encoded texts. An encoded text is a run of 16-bit units, low byte
// first, ending with 0xE00B.
#pragma once

#include "Platform/Core/Object/Object.h"

#include <functional>

inline constexpr uint16 MESSAGE_CODE_LINE_END = 0xE001;
inline constexpr uint16 MESSAGE_CODE_TAG = 0xE02A;
inline constexpr uint16 MESSAGE_CODE_END = 0xE00B;
inline constexpr uint32 MESSAGE_BLOCK_VERSION = 2;
inline constexpr int32 MESSAGE_HEADER_SIZE = 32;
inline constexpr int32 MESSAGE_ENTRY_SIZE = 12;

// One entry of the table.
struct FMessageEntry
{
    uint32 LabelCrc32 = 0;
    uint16 LabelCrc16 = 0;
    uint8 SharedHash = 0; // more than one label of the block has this CRC-32
    uint8 Continues = 0;  // continues the run of the entry before it
    uint32 TextOffset = 0;
};

// The two hashes of a label, over its CP932 bytes: CRC-32/BZIP2, and a
// CRC-16 (0x1021, start 0xFFFF, inverted) fed from the last byte to the first.
uint32 MessageLabel_Crc32(const FString& Label);
uint16 MessageLabel_Crc16(const FString& Label);
uint32 MessageLabel_Crc32Bytes(const uint8* Bytes, size_t Count);
uint16 MessageLabel_Crc16Bytes(const uint8* Bytes, size_t Count);

class UQuorMessageResource : public UObject
{
    DECLARE_CLASS(UQuorMessageResource, UObject, CLASS_None, QuorGame)

public:
    // The message file's bytes, unchanged.
    TArray<uint8> MessageData;

    static void StaticRegisterProperties(UClass* Class);

    // The text of a label (both hashes of the same label), or an error text:
    // "Versions are different.", "There is not Message.", "MessageLabel was
    // not found." or "MessageLabel was not found. Pattern_A", each followed
    // by 0xE001 and 0xE00B.
    TArray<uint8> FindMessage(uint32 Crc32, uint16 Crc16) const;
    // The entry at a byte position of the block; false when it lies outside.
    bool ReadEntry(int32 Position, FMessageEntry& Out) const;
};

// An error text: the message's characters, then 0xE001 and 0xE00B.
TArray<uint8> Message_MakeErrorText(const TCHAR* Message);
// Units of an encoded text up to and including its end code.
TArray<uint16> Message_ToUnits(const TArray<uint8>& Text);
TArray<uint8> Message_FromUnits(const TArray<uint16>& Units);

// The nine name tags, in the order of the menu manager's replacement texts.
inline constexpr int32 MESSAGE_TAG_COUNT = 9;
extern const TCHAR* const GMessageTagNames[MESSAGE_TAG_COUNT];

// Where Message_ExpandTags takes the replacement text of tag N from; the menu
// manager holds them. Without a source every tag is replaced by nothing.
using FMessageTagSource = std::function<TArray<uint8>(int32 TagIndex)>;
FMessageTagSource Message_SetTagSource(FMessageTagSource Source);

// The text with every name tag (0xE02A, int16 n, n units of name, int16)
// replaced by the content of its replacement text; a tag of an unknown name
// disappears with its parameters.
TArray<uint8> Message_ExpandTags(const TArray<uint8>& Text);
