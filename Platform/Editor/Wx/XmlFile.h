// XML documents read through wx's XML reader into plain data: elements with
// their attributes and text, in document order, with no wx type in sight.
//
// The bytes are turned into UTF-8 with iconv before the reader sees them: a
// byte-order mark decides first (UTF-8, UTF-16), then the declaration's
// encoding, then the caller's default encoding for a file that declares none.
// "Shift_JIS" and its aliases are read as Windows' code page 932, the way the
// files' tools write them (0x5C is a backslash, not a yen sign).
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

enum class EXmlNodeKind
{
    Element,
    Text, // character data and CDATA sections
};

struct FXmlAttribute
{
    FString Name;
    FString Value;
};

struct FXmlNode
{
    EXmlNodeKind Kind = EXmlNodeKind::Element;
    FString Name;                     // an element's name; empty for text
    FString Text;                     // a text node's characters
    TArray<FXmlAttribute> Attributes; // in document order
    TArray<FXmlNode> Children;        // in document order
    int32 Line = 0;                   // where the node starts, from 1

    // Whether this is an element named Element (names are case-sensitive).
    bool IsElement(const TCHAR* Element) const;
    // The value of the attribute named Attribute (case-sensitive), null when missing.
    const FString* FindAttribute(const TCHAR* Attribute) const;
};

// Elements nest no deeper than this; a deeper document is refused.
inline constexpr int32 GMaxXmlDepth = 256;

// Reads Bytes as an XML document into OutRoot (its root element). False with
// OutError naming the line and the fault for a text the encoding cannot read,
// an unknown encoding, or a document that is not well-formed; OutRoot is then
// left as it was.
bool ParseXmlText(std::string_view Bytes, std::string_view DefaultEncoding, FXmlNode& OutRoot,
                  FString& OutError);
// The same from a file (through the file manager); a file that does not read
// is refused with its name.
bool LoadXmlFile(const FString& File, std::string_view DefaultEncoding, FXmlNode& OutRoot, FString& OutError);
