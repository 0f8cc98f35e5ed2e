; The Windows installer: a per-user installation (no administrator rights) into
; %LOCALAPPDATA%\Programs\Loxera with a Start menu entry and an uninstaller. makensis is run by the
; build's target `windows_installer` with STAGE (the folder `cmake --install` filled), VERSION and
; OUTFILE defined.
Unicode true
; A 64-bit installer for the 64-bit program (and for systems without 32-bit support).
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "Loxera ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Loxera"
InstallDirRegKey HKCU "Software\Loxera" "InstallDir"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Loxera"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "French"

Section "Loxera"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\Loxera"
    CreateShortcut "$SMPROGRAMS\Loxera\Loxera.lnk" "$INSTDIR\loxera.exe"
    WriteRegStr HKCU "Software\Loxera" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Loxera"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Loxera"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there and nothing else: the user's maps, atlases and settings in
; %APPDATA%\Loxera stay.
Section "Uninstall"
    SetShellVarContext current
    !include "${STAGE_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Loxera\Loxera.lnk"
    RMDir "$SMPROGRAMS\Loxera"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Loxera"
SectionEnd
