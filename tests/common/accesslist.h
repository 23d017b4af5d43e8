// Windows: what the access list of a file or folder says, read back with the
// system's own calls, to check that the program made it its user's alone.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QDir>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include <aclapi.h>

namespace karvio::test {

// Wine keeps no access lists: it turns one into Unix permission bits and,
// when asked, makes one up from them. What a test reads back there is not
// what the program wrote.
inline bool runsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Empty when the access list of `path` holds a single entry that allows the
// user this test runs as to read and write, and inherits none from the folders
// above; else what is wrong with it.
inline QString accessListProblem(const QString &path)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QStringLiteral("no process token");
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<std::uint64_t> userBuffer(size / sizeof(std::uint64_t) + 1);
    const bool gotUser = GetTokenInformation(token, TokenUser, userBuffer.data(), size, &size);
    CloseHandle(token);
    if (!gotUser)
        return QStringLiteral("no user in the process token");
    const PSID user = reinterpret_cast<const TOKEN_USER *>(userBuffer.data())->User.Sid;

    std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD read = GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                             nullptr, nullptr, &acl, nullptr, &descriptor);
    if (read != ERROR_SUCCESS)
        return QStringLiteral("cannot read the access list: ") +
               qt_error_string(static_cast<int>(read));
    QString problem;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    void *ace = nullptr;
    if (!acl) {
        problem = QStringLiteral("no access list: everyone may enter");
    } else if (!GetSecurityDescriptorControl(descriptor, &control, &revision) ||
               !(control & SE_DACL_PROTECTED)) {
        problem = QStringLiteral("the access list inherits from the folders above");
    } else if (acl->AceCount != 1) {
        problem = QStringLiteral("%1 entries in the access list").arg(acl->AceCount);
    } else if (!GetAce(acl, 0, &ace) ||
               static_cast<const ACE_HEADER *>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) {
        problem = QStringLiteral("the entry does not allow access");
    } else {
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        const ACCESS_MASK needed = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
        if (!EqualSid(&allowed->SidStart, user))
            problem = QStringLiteral("the entry is for someone else");
        else if ((allowed->Mask & needed) != needed)
            problem = QStringLiteral("the entry does not let the user read and write");
    }
    LocalFree(descriptor);
    return problem;
}

} // namespace karvio::test
#endif
