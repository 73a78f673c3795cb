// glyfor-screenshot <image.png> [language]: opens the font generator dialog as a user would,
// makes a small "1B+2B" font from a few Traditional Chinese characters, shows one of them in
// the glyph editor and saves a picture of the dialog (for the documentation).
#include "fontgen/dialogs/font_ge_dlg.h"
#include "fontgen/dialogs/font_text.h"
#include "fontgen/font_files.h"
#include "fontgen/font_head.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <image.png> [language 0-5]\n", argv[0]);
        return 2;
    }
    QTemporaryDir scratch;
    const std::string folder = scratch.path().toStdString() + "/";
    constexpr int kBig5 = 136;
    const CString source = *fontgen::ToFontBytes(kBig5, QString::fromUtf8("條碼終端機字型"));
    if (!fontgen::WriteWholeFile(folder + "CT.txt", {reinterpret_cast<const std::uint8_t*>(source.GetString()),
                                                      static_cast<size_t>(source.GetLength())}))
        return 1;

    FONTINFO info{};
    info.kind = 2;
    info.charSet = kBig5;
    fontgen::CopyFaceName(info.faceName, "AR PL UMing TW");
    CFontGeDlg dialog(info, nullptr, CString(folder + "CT.txt"), CString(folder), nullptr);
    dialog.SelectLanguage(argc == 3 ? std::atoi(argv[2]) : fontgen::kLanguageEnglish);
    bool saved = false;
    CDialog::SetModalHook([&](CDialog& shown) {
        shown.GetDlgItem(IDC_GE_DESCRIPTION).UserType("Scanner texts");
        shown.GetDlgItem(IDC_GE_MAKE).Click();
        shown.GetDlgItem(IDC_GE_NEXT).Click();
        shown.GetWindow()->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        saved = shown.GetWindow()->grab().save(QString::fromLocal8Bit(argv[1]));
        shown.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    if (!saved) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
