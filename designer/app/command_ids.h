// Command ids of the main menu, the toolbar and the project tree's popup menu.
#pragma once

namespace cmd {

inline constexpr int kHelp = 9;
inline constexpr int kTreeNew = 32771;
inline constexpr int kTreeEdit = 32772;
inline constexpr int kTreeDelete = 32773;
inline constexpr int kNewActionForm = 32776;
inline constexpr int kNewMenuForm = 32777;
inline constexpr int kNewDataFile = 32778;
inline constexpr int kNewTransForm = 32779;
inline constexpr int kNewDataManager = 32780;
inline constexpr int kBuildCompile = 32781;
inline constexpr int kCommSetup = 32782;
inline constexpr int kDownloadProject = 32783;
inline constexpr int kFileTransmission = 32784;
inline constexpr int kBuildSimulator = 32785;
inline constexpr int kConvertTable = 32787;
inline constexpr int kVariableTable = 32788;
inline constexpr int kTemplateRecord = 32790;
inline constexpr int kTemplateInsert = 32791;
inline constexpr int kNewOptionMenu = 32792;
inline constexpr int kNewDataMagic = 32794;
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFileMru1 = 57616;  // and the three after it
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

// Object codes of CMainFrame::NewObjectOfKind: a FormKind, or one of these.
inline constexpr int kObjectDataMagic = 254;
inline constexpr int kObjectDataFile = 255;

}  // namespace cmd
