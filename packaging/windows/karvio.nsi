; The Karvio installer for 64-bit Windows.
;
;   makensis -DVERSION=0.1.0 -DPAYLOAD=/abs/folder/with/karvio.exe -DOUTFILE=/abs/setup.exe karvio.nsi
;
; Installs for all users into Program Files (when run as an administrator) or
; for the current user only into %LOCALAPPDATA%\Programs; /AllUsers or
; /CurrentUser on the command line choose, /S installs silently. It adds a
; Start menu shortcut and opens .krv match files with Karvio. The uninstaller
; removes the files it installed and its registry entries, never the user's
; matches, settings (%LOCALAPPDATA%\Karvio\database.ini, the recent matches
; under HKCU\Software\Karvio) or recovery copies (%APPDATA%\Karvio\Karvio).

; A 64-bit installer: it runs on wine64 too, which has no 32-bit side.
Target amd64-unicode
!ifndef VERSION
  !error "give -DVERSION=x.y.z"
!endif
!ifndef PAYLOAD
  !error "give -DPAYLOAD=folder holding karvio.exe and its DLLs"
!endif
!ifndef OUTFILE
  !define OUTFILE "Karvio-${VERSION}-setup.exe"
!endif

!define APPNAME "Karvio"
!define PUBLISHER "The Karvio developers"
!define PROGID "Karvio.Match"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvio"
!define APPKEY "Software\Karvio"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

; The exact file lists of the payload, for installing and uninstalling.
!tempfile FILELIST
!system '"${__FILEDIR__}/nsis-filelist.sh" "${PAYLOAD}" "${FILELIST}"' = 0

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel highest
SetCompressor /SOLID lzma
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APPNAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${APPNAME} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" ""

Var AllUsers

!define MUI_ABORTWARNING
!define MUI_ICON "${__FILEDIR__}\karvio.ico"
!define MUI_UNICON "${__FILEDIR__}\karvio.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\karvio.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Finnish"

; All users when the installer runs with administrator rights, unless
; /CurrentUser is given; /AllUsers insists on all users.
Function .onInit
  ; $INSTDIR is empty here unless /D=folder was given.
  StrCpy $3 $INSTDIR
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${APPNAME} needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "Installing for all users needs administrator rights." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\${APPNAME}"
  ${Else}
    SetShellVarContext current
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APPNAME}"
  ${EndIf}
  ; An update goes where the earlier install went; /D=folder wins over both.
  ReadRegStr $2 SHCTX "${UNINSTKEY}" "InstallLocation"
  ${If} $2 != ""
    StrCpy $INSTDIR $2
  ${EndIf}
  ${If} $3 != ""
    StrCpy $INSTDIR $3
  ${EndIf}
FunctionEnd

Section "Karvio" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${FILELIST}-install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\karvio.exe"

  ; .krv match files open with Karvio (the file as the first argument).
  WriteRegStr SHCTX "Software\Classes\.krv" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\.krv\OpenWithProgids" "${PROGID}" ""
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Karvio match"
  ; The second icon of karvio.exe is the match file's.
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\karvio.exe,1"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\karvio.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\Applications\karvio.exe\shell\open\command" "" '"$INSTDIR\karvio.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\Applications\karvio.exe\SupportedTypes" ".krv" ""
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\karvio.exe,0"
  WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTKEY}" "EstimatedSize" "$0"
SectionEnd

; The uninstaller works in the context the install used: all users when
; the all-users uninstall entry points at its folder.
Function un.onInit
  SetRegView 64
  SetShellVarContext all
  ReadRegStr $0 HKLM "${UNINSTKEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${FILELIST}-uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: anything a user put there stays.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APPNAME}.lnk"

  ; The association is removed only while it is still Karvio's.
  ReadRegStr $0 SHCTX "Software\Classes\.krv" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.krv" ""
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\.krv\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.krv\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.krv"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "Software\Classes\Applications\karvio.exe"
  DeleteRegKey SHCTX "${UNINSTKEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
