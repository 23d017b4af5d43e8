/*
 * On Windows, gives a file or folder an access list whose one entry grants full access to the user
 * this process runs as. currentUser reads that user's identifier out of the process token;
 * restrictToCurrentUser builds a one-entry list around it and sets it as protected, so nothing is
 * inherited from the folders above. Both buffers are vectors of 64-bit words, so the structures
 * cast onto them are aligned.
 */
#include "model/owneronly.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include <aclapi.h>

namespace karvio {

namespace {

// Room for `bytes` bytes aligned for any of the structures the security calls fill in.
std::vector<std::uint64_t> alignedBuffer(DWORD bytes)
{
    // Rounds up to whole words: 13 bytes give 2 words, that is 16 bytes.
    return std::vector<std::uint64_t>((bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
}

// The TOKEN_USER of this process, which holds the user's security identifier.
bool currentUser(std::vector<std::uint64_t> *buffer, QString *reason)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        *reason = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }
    DWORD size = 0;
    // This first call, with no buffer, only reports the size needed; its failure is expected and
    // not checked.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    *buffer = alignedBuffer(size);
    // A size of zero means the first call reported nothing, so the second is not made.
    const bool ok = size > 0 && GetTokenInformation(token, TokenUser, buffer->data(), size, &size);
    if (!ok)
        *reason = qt_error_string(static_cast<int>(GetLastError()));
    // The token is closed on both the success and the failure path.
    CloseHandle(token);
    return ok;
}

} // namespace

bool restrictToCurrentUser(const QString &path, QString *reason)
{
    std::vector<std::uint64_t> userBuffer;
    if (!currentUser(&userBuffer, reason))
        return false;
    // The identifier points into userBuffer, which must outlive every use of `user` below.
    const PSID user = reinterpret_cast<const TOKEN_USER *>(userBuffer.data())->User.Sid;

    // Room for a list with one allowed entry: the entry's last DWORD is where the identifier
    // begins, so it is subtracted before the identifier's length is added.
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
    std::vector<std::uint64_t> aclBuffer = alignedBuffer(aclSize);
    const PACL acl = reinterpret_cast<PACL>(aclBuffer.data());
    // Only a folder gets inherit flags, so files and folders made in it receive the same entry.
    const DWORD inherit = QFileInfo(path).isDir() ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, user)) {
        *reason = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }

    std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD result =
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, acl, nullptr);
    // This call returns its error code rather than setting the last error.
    if (result != ERROR_SUCCESS) {
        *reason = qt_error_string(static_cast<int>(result));
        return false;
    }
    return true;
}

} // namespace karvio
#endif
