// Removing one entry of a folder by its handle, after checking, where the native layer follows links, that the
// handle holds that very entry.
#include "files/EntryRemoval.h"

#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <vector>

#include "core/Handle.h"
#include "files/LongPath.h"

namespace {

// The delete that takes the name away at once, declared here since the headers offer it only to programs that
// require Windows 10.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
struct DispositionInfoEx {
    DWORD flags;
};

const std::wstring kDosNamePrefix = L"\\??\\";

// The object's name as the native layer holds it; empty when it cannot say.
std::wstring ObjectName(void* handle)
{
    std::vector<unsigned char> buffer(sizeof(UNICODE_STRING) + 1024);
    for (;;) {
        ULONG size = 0;
        const NTSTATUS status = NtQueryObject(handle, ObjectNameInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &size);
        if (status >= 0) {
            UNICODE_STRING name;
            std::memcpy(&name, buffer.data(), sizeof name);
            return std::wstring(name.Buffer, name.Length / sizeof(wchar_t));
        }
        if (size <= buffer.size()) {
            return std::wstring();
        }
        buffer.resize(size);
    }
}

NativeNameQuery nativeName = ObjectName;

// The "\\?\" form of a native name in the DOS form "\??\X:\...", or empty for a name in any other form.
std::wstring DosPath(const std::wstring& name)
{
    if (name.compare(0, kDosNamePrefix.size(), kDosNamePrefix) != 0) {
        return std::wstring();
    }
    return LongPath(name.substr(kDosNamePrefix.size()));
}

// Whether the object at `finalPath` is the entry `name` of the folder at `folderPath`, which the call opens to learn
// where it really is. Names are compared exactly, as they are on disk: a case-sensitive folder may hold a "Demos"
// beside a "demos", or an "A.dm_68" beside an "a.dm_68".
bool IsEntryOf(const std::wstring& finalPath, const std::wstring& folderPath, const std::wstring& name)
{
    FileHandle folder(CreateFileW(LongPath(folderPath).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder) {
        return false;
    }
    std::wstring expected = DosPath(nativeName(folder.Get()));
    if (expected.empty()) {
        return false;
    }
    if (expected.back() != L'\\') {
        expected += L'\\';
    }
    return finalPath == expected + name;
}

// Marks the open entry for removal. With POSIX semantics its name goes at once, even while an indexer, a scanner or
// a sync client holds the file open with delete sharing; otherwise the name stays listed until they let go. Systems
// and volumes without them (before Windows 10, FAT, network shares, Wine) refuse, and the classic delete serves. A
// read-only entry is refused by both.
bool MarkForRemoval(HANDLE entry)
{
    DispositionInfoEx posix{kDispositionDelete | kDispositionPosixSemantics};
    if (SetFileInformationByHandle(entry, kFileDispositionInfoEx, &posix, sizeof posix)) {
        return true;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

} // namespace

bool RemoveEntry(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos || separator + 1 == path.size()) {
        return false; // a drive root is no entry of a folder
    }
    const std::wstring win32Path = LongPath(path);
    FileHandle entry(CreateFileW(win32Path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!entry) {
        return false;
    }
    const std::wstring name = nativeName(entry.Get());
    if (name.empty()) {
        return false; // what was opened cannot be told
    }
    // Windows names an open file after its volume's device and, under FILE_FLAG_OPEN_REPARSE_POINT, has opened the
    // entry itself: a link, or one name of a file with several. Only the native layer that names files by their DOS
    // path follows a link despite the flag; there the name must show that the handle is this entry. Where the path
    // leads without a link, a short name or another case on the way, the name says so at once; only otherwise is the
    // folder opened to learn where it really is.
    const std::wstring finalPath = DosPath(name);
    if (!finalPath.empty() && finalPath != win32Path) {
        const std::wstring folder = separator == 2 && IsDrivePath(path) ? path.substr(0, 3) : path.substr(0, separator);
        if (!IsEntryOf(finalPath, folder, path.substr(separator + 1))) {
            return false;
        }
    }
    return MarkForRemoval(entry.Get());
}

NativeNameQuery SetNativeNameQuery(NativeNameQuery query)
{
    const NativeNameQuery previous = nativeName;
    nativeName = query != nullptr ? query : ObjectName;
    return previous;
}
