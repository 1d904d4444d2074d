// Removing one entry of a folder, a file or an empty folder, and never what a link there leads to.
#pragma once

#include <string>

// Removes the entry at the canonical full `path` and nothing else; true when it went. The entry is opened without
// following links and removed through that handle. Windows opens a link itself there, on every kind of volume; Wine
// follows a link to a file or folder all the same, and removing what it opened (as DeleteFileW does there) would
// remove the target outside the folder, so where the native layer names files by their DOS path the handle is
// removed only when that name shows it is this entry. Where the system can, the name goes at once, even while
// another program holds the file open.
bool RemoveEntry(const std::wstring& path);

// How the native layer names an open file or folder, given its handle; empty when it cannot say. Tests put another
// query here to see the removal as it goes where names have another form (Windows names a file after its volume's
// device, "\Device\HarddiskVolume3\..."). Nil puts back the native query; the one replaced is returned.
using NativeNameQuery = std::wstring (*)(void* handle);
NativeNameQuery SetNativeNameQuery(NativeNameQuery query);
