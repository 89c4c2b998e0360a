// Socket list files ("vkt") of the AnimSet viewer's socket manager: a
// skeletal mesh's sockets written as seven-line records and read back in
// place of the mesh's socket list. The windows (file dialogs, the warning
// box, the bone combo) stay with the caller; these functions only talk to it
// through FSocketListUI.
//
// A record, CR LF after each line (%f with six decimals):
//   SocketNo[%d]
//   \tSocketName: %s
//   \tBoneName: %s
//   \tRelativeLocation: X(%f) Y(%f) Z(%f)
//   \tRelativeRotation: Pitch(%d) Yaw(%d) Roll(%d)
//   \tRelativeScale: X(%f) Y(%f) Z(%f)
//   (empty)
// Files are written as UTF-8 after a byte-order mark, so every name comes
// back as it was; a file without a mark is read one character per byte.
#pragma once

#include "Platform/Engine/SkeletalMesh.h"

#include <functional>
#include <string_view>

inline constexpr const TCHAR* SocketListExtension = TEXT("vkt");
// A record number may exceed the mesh's socket count by this much at most.
inline constexpr int32 SocketListNumberSlack = 1024;
// Lines are read in pieces of at most this many characters.
inline constexpr size_t SocketListMaxPiece = 1023;

// The messages of both commands, shown in the warning box "Quor Warning!".
inline constexpr const TCHAR* SocketListWarningTitle = TEXT("Quor Warning!");
inline constexpr const TCHAR* SocketListNoSocketManager = u"SocketManagerが起動していないと実行できません";
inline constexpr const TCHAR* SocketListNoMesh = u"SkelMeshが選択されていません";
inline constexpr const TCHAR* SocketListCannotWrite = u"Exportファイルの書き込み準備ができませんでした";
inline constexpr const TCHAR* SocketListChooseOneFile = u"Importは、１ファイルを選んでください";
inline constexpr const TCHAR* SocketListCannotOpen = u"Importファイルが開けませんでした";
inline constexpr const TCHAR* SocketListCannotConstruct = u"追加Socketの生成に失敗しました";
inline constexpr const TCHAR* SocketListNothingRead = u"ImportファイルからSocketデータが１つも読み込めません";
inline constexpr const TCHAR* SocketListBoneMismatch = u"BoneNameに不一致が有るので、置き換え対象の選択を行います";
inline constexpr const TCHAR* SocketListBoneCancelled = u"BoneName置き換えをキャンセルしました";
inline constexpr const TCHAR* SocketListChooseBoneTitle = TEXT("Choose Bone");
inline constexpr const TCHAR* SocketListChooseBoneCaption = TEXT("Bone[%s] ->"); // the socket's bone

// What the import asks of its window.
struct FSocketListUI
{
    // Shows a message in the warning box.
    std::function<void(const FString& Message)> ShowMessage;
    // The combo entry dialog: Title, Caption, the options and the selected
    // one (0 on entry). True on OK with InOutChoice the chosen option.
    std::function<bool(const FString& Title, const FString& Caption, const TArray<FString>& Options,
                       int32& InOutChoice)>
        ChooseBone;
};

// The checks both commands start with: the message that ends the command,
// empty when both pass.
FString SocketList_CheckCommand(bool bSocketManagerOpen, const USkeletalMesh* Mesh);

// The export's default file name "SocketList_<mesh>.vkt" and its filter.
FString SocketList_DefaultFileName(const USkeletalMesh& Mesh);
FString SocketList_FileFilter();

// The records of Sockets, in list order (empty text for none).
FString SocketList_Format(const TArray<USkeletalMeshSocket*>& Sockets);

// Writes the mesh's socket list to Path (UTF-8 after its mark, replacing the
// file only when the whole list is written). The message that ends the
// command on failure, empty on success.
FString SocketList_Export(const USkeletalMesh& Mesh, const FString& Path);

// Reads the records of Text (as the file's text decodes) into new sockets of
// Mesh, in number order, creating every socket up to the highest number
// given; the mesh's list is not touched. False with the message when a
// number is above the mesh's socket count + SocketListNumberSlack (Message
// names it and its line) or no socket was read.
bool SocketList_Read(std::u16string_view Text, USkeletalMesh& Mesh, TArray<USkeletalMeshSocket*>& OutSockets,
                     FString& OutMessage);

// Lets the user replace every bone name of Sockets that the mesh lacks: the
// mismatch notice once, then the combo per such socket. False when the user
// cancels (after the cancel message); Sockets may then be partly changed.
bool SocketList_ReplaceBones(const USkeletalMesh& Mesh, const TArray<USkeletalMeshSocket*>& Sockets,
                             const FSocketListUI& UI);

// The import of Path: read, bone check, then the mesh's socket list becomes
// the read sockets. True when the list was replaced; otherwise the mesh's
// sockets are as they were and the message was shown.
bool SocketList_Import(USkeletalMesh& Mesh, const FString& Path, const FSocketListUI& UI);
