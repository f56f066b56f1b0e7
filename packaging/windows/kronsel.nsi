; SPDX-License-Identifier: MIT
; The setup of Кронсель for Windows: per user, without an administrator, into
; %LOCALAPPDATA%\Programs\Кронсель, with a Start-menu shortcut, an entry among the installed
; programs and an uninstaller. scripts/windows gives it, in the file SETTINGS:
;   VERSION, VERSION4 (four numbers), PUBLISHER, HOMEPAGE, ICON, OUTFILE, SIZE_KB,
;   FILES (the File lines of every file of the zip) and UNFILES (their Delete lines).
!include "${SETTINGS}"
Unicode true
; Debian's makensis makes a 32-bit setup otherwise, which a 64-bit-only Windows cannot run.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Кронсель"
!define SHORTCUT "$SMPROGRAMS\Кронсель.lnk"

Name "Кронсель"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Кронсель"
; a newer version goes where the older one is
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Кронсель ${VERSION}"
SetDatablockOptimize on

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kronsel.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--in-documents"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Кронсель"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка игры «Кронсель»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "MIT License"

Section
    ; An older copy goes first, by its own list of files: one copy and one entry remain,
    ; and whatever else is in its folder (logs saved beside the game) stays.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ; _?= runs it in place and waits for it
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; started from the menu, the game saves its logs among the documents
    CreateShortcut "${SHORTCUT}" "$INSTDIR\kronsel.exe" "--in-documents" "$INSTDIR\kronsel.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Кронсель"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kronsel.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Every installed file by its name, then the folders if they are empty: never a log.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
