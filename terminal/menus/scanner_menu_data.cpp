// The reader settings menus as data: every menu, item and value list of the CCD and imager trees.
// Made from the menu text table's slot numbers; the texts themselves stay in the table.
#include "terminal/menus/scanner_menu_data.h"

namespace {

extern const ScanMenu kCcdScanner;
extern const ScanMenu kCcdIndication;
extern const ScanMenu kCcdCodeId;
extern const ScanMenu kCcdBarcodeConfig;
extern const ScanMenu kCcdCode11;
extern const ScanMenu kCcdCode39;
extern const ScanMenu kCcdCode93;
extern const ScanMenu kCcdCode128;
extern const ScanMenu kCcdEAN8;
extern const ScanMenu kCcdEAN13;
extern const ScanMenu kCcdUPCA;
extern const ScanMenu kCcdUPCE;
extern const ScanMenu kCcdIndustrial25;
extern const ScanMenu kCcdInterleaved25;
extern const ScanMenu kCcdStandard25;
extern const ScanMenu kCcdMSIPlessey;
extern const ScanMenu kCcdUKPlessey;
extern const ScanMenu kCcdRSS14;
extern const ScanMenu kCcdRSSLimited;
extern const ScanMenu kCcdRSSExpanded;
extern const ScanMenu kCcdCODABAR;
extern const ScanMenu kCcdTelepen;
extern const ScanMenu kCcdMatrix2of5;
extern const ScanMenu kCcdChinaPost;
extern const ScanMenu kCcdPharmacode;
extern const ScanMenu kImgIndication;
extern const ScanMenu kImgTransmission;
extern const ScanMenu kImgScanSet;
extern const ScanMenu kImgCode11;
extern const ScanMenu kImgCode39;
extern const ScanMenu kImgCode93;
extern const ScanMenu kImgCode128;
extern const ScanMenu kImgCodabar;
extern const ScanMenu kImgEan8;
extern const ScanMenu kImgI25;
extern const ScanMenu kImgMsi;
extern const ScanMenu kImgUpca;
extern const ScanMenu kImgUpce;
extern const ScanMenu kImgMatrix25;
extern const ScanMenu kImgMicroPdf;
extern const ScanMenu kImgUpcEan;
extern const ScanMenu kImgAusPost;
extern const ScanMenu kImgAztec;
extern const ScanMenu kImgDataMatrix;
extern const ScanMenu kImgDiscrete25;
extern const ScanMenu kImgGs1DataBar;
extern const ScanMenu kImgPostal;
extern const ScanMenu kImgComposite;
extern const ScanMenu kImgQr;
extern const ScanMenu kImgSecurity;
extern const ScanMenu kImgOcr;
extern const ScanMenu kImgCodeConfig;
extern const ScanMenu kImgScanner;

constexpr ScanItem kCcdScannerItems[] = {
    {383, ScanLeaf::kReadingTest, 0, 0, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 1.Reading test
    {384, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdIndication, 0},  // 2.Indication
    {385, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCodeId, 0},  // 3.Code ID
    {386, ScanLeaf::kPicker, 7, 8, 405, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.Invert Image
    {387, ScanLeaf::kText, 8, 3, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 5.Preamble
    {388, ScanLeaf::kText, 8, 4, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Postamble
    {389, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdBarcodeConfig, 0},  // 7.Barcode config
};

constexpr ScanItem kCcdIndicationItems[] = {
    {391, ScanLeaf::kPicker, 5, 2, 393, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.LED
    {392, ScanLeaf::kPicker, 5, 3, 394, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Beep
};

constexpr ScanValue kValues1[] = {
    {399, nullptr, 0},  // 1.Disable
    {400, nullptr, 1},  // 2.Proprietary ID
    {401, nullptr, 2},  // 3.AIM ID
};
constexpr ScanValue kValues2[] = {
    {403, nullptr, 0},  // 1.Before
    {404, nullptr, 1},  // 2.After
};
constexpr ScanItem kCcdCodeIdItems[] = {
    {396, ScanLeaf::kValues, 6, 8, 398, nullptr, 0, 0, kValues1, 3, nullptr, 0},  // 1.Transmission
    {397, ScanLeaf::kValues, 6, 7, 402, nullptr, 0, 0, kValues2, 2, nullptr, 0},  // 2.Position
};

constexpr ScanItem kCcdBarcodeConfigItems[] = {
    {413, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCode11, 0},  // 1.Code-11
    {414, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCode39, 0},  // 2.Code-39
    {415, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCode93, 0},  // 3.Code-93
    {416, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCode128, 0},  // 4.Code-128
    {417, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdEAN8, 0},  // 5.EAN-8
    {418, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdEAN13, 0},  // 6.EAN-13
    {419, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdUPCA, 0},  // 7.UPC-A
    {420, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdUPCE, 0},  // 8.UPC-E
    {421, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdIndustrial25, 0},  // 9.Industrial 25
    {422, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdInterleaved25, 0},  // 10.Interleaved 25
    {423, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdStandard25, 0},  // 11.Standard 25
    {424, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdMSIPlessey, 0},  // 12.MSI-Plessey
    {425, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdUKPlessey, 0},  // 13.UK-Plessey
    {426, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdRSS14, 0},  // 14.RSS 14
    {427, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdRSSLimited, 0},  // 15.RSS Limited
    {428, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdRSSExpanded, 0},  // 16.RSS Expanded
    {429, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdCODABAR, 0},  // 17.CODABAR
    {430, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdTelepen, 0},  // 18.Telepen
    {431, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdMatrix2of5, 0},  // 19.Matrix 2 of 5
    {432, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdChinaPost, 0},  // 20.China Post
    {433, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kCcdPharmacode, 0},  // 21.Pharmacode
};

constexpr ScanValue kValues3[] = {
    {452, nullptr, 0},  // 1.Disable/Disable
    {453, nullptr, 1},  // 2.Disable/One digit
    {454, nullptr, 2},  // 3.Disable/Two digit
    {455, nullptr, 3},  // 4.Enable /One digit
    {456, nullptr, 4},  // 5.Enable /Two digit
};
constexpr ScanItem kCcdCode11Items[] = {
    {444, ScanLeaf::kPicker, 10, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {445, ScanLeaf::kValues, 10, 2, 451, nullptr, 0, 0, kValues3, 5, nullptr, 0},  // 2.ChkSum Tra./Ver.
    {446, ScanLeaf::kNumber, 10, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {447, ScanLeaf::kNumber, 10, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {448, ScanLeaf::kNumber, 10, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {449, ScanLeaf::kNumber, 10, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {450, ScanLeaf::kCodeId, 10, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
    {-1, ScanLeaf::kNone, 0, 0, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 
};

constexpr ScanValue kValues4[] = {
    {468, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanValue kValues5[] = {
    {472, nullptr, 0},  // 1.Standard
    {473, nullptr, 1},  // 2.Full ASCII
};
constexpr ScanItem kCcdCode39Items[] = {
    {458, ScanLeaf::kPicker, 11, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {459, ScanLeaf::kValues, 11, 2, 467, nullptr, 0, 0, kValues4, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {460, ScanLeaf::kNumber, 11, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {461, ScanLeaf::kNumber, 11, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {462, ScanLeaf::kNumber, 11, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {463, ScanLeaf::kNumber, 11, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {464, ScanLeaf::kCodeId, 11, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
    {465, ScanLeaf::kValues, 11, 10, 471, nullptr, 0, 0, kValues5, 2, nullptr, 0},  // 8.Format
    {466, ScanLeaf::kPicker, 11, 13, 474, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 9.Start/End Trans.
};

constexpr ScanItem kCcdCode93Items[] = {
    {476, ScanLeaf::kPicker, 12, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {477, ScanLeaf::kNumber, 12, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {478, ScanLeaf::kNumber, 12, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {479, ScanLeaf::kNumber, 12, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {480, ScanLeaf::kNumber, 12, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {481, ScanLeaf::kCodeId, 12, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
};

constexpr ScanValue kValues6[] = {
    {492, nullptr, 0},  // 1.Standard
    {493, nullptr, 1},  // 2.UCC/EAN128
};
constexpr ScanItem kCcdCode128Items[] = {
    {483, ScanLeaf::kPicker, 13, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {484, ScanLeaf::kNumber, 13, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {485, ScanLeaf::kNumber, 13, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {486, ScanLeaf::kNumber, 13, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {487, ScanLeaf::kNumber, 13, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {488, ScanLeaf::kCodeId, 13, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
    {489, ScanLeaf::kValues, 13, 10, 491, nullptr, 0, 0, kValues6, 2, nullptr, 0},  // 7.Format
    {490, ScanLeaf::kCodeId, 13, 12, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 8.UCC/EAN 128 ID
};

constexpr ScanValue kValues7[] = {
    {504, nullptr, 0},  // 1.None
    {505, nullptr, 1},  // 2.2 digits
    {506, nullptr, 2},  // 3.5 digits
    {507, nullptr, 3},  // 4.2,5 digits
    {508, nullptr, 4},  // 5.UCC/EAN 128
    {509, nullptr, 5},  // 6.2,UCC/EAN 128
    {510, nullptr, 6},  // 7.5,UCC/EAN 128
    {511, nullptr, 7},  // 8.All
};
constexpr ScanValue kValues8[] = {
    {513, nullptr, 0},  // 1.None
    {514, nullptr, 1},  // 2.Truncate leading 0
    {515, nullptr, 2},  // 3.Expand to EAN 13
};
constexpr ScanItem kCcdEAN8Items[] = {
    {495, ScanLeaf::kPicker, 15, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {496, ScanLeaf::kPicker, 15, 2, 435, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.ChkSum Trans.
    {497, ScanLeaf::kNumber, 15, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate leading
    {498, ScanLeaf::kNumber, 15, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate ending
    {499, ScanLeaf::kCodeId, 15, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 5.Code ID
    {500, ScanLeaf::kValues, 15, 10, 503, nullptr, 0, 0, kValues7, 8, nullptr, 0},  // 6.Supplement
    {501, ScanLeaf::kValues, 15, 11, 512, nullptr, 0, 0, kValues8, 3, nullptr, 0},  // 7.Truncate set
    {502, ScanLeaf::kPicker, 15, 12, -1, "  Expansion", 1, 0, nullptr, 0, nullptr, 0},  // 8.Expansion
};

constexpr ScanValue kValues9[] = {
    {504, nullptr, 0},  // 1.None
    {505, nullptr, 1},  // 2.2 digits
    {506, nullptr, 2},  // 3.5 digits
    {507, nullptr, 3},  // 4.2,5 digits
    {508, nullptr, 4},  // 5.UCC/EAN 128
    {509, nullptr, 5},  // 6.2,UCC/EAN 128
    {510, nullptr, 6},  // 7.5,UCC/EAN 128
    {511, nullptr, 7},  // 8.All
};
constexpr ScanItem kCcdEAN13Items[] = {
    {518, ScanLeaf::kPicker, 16, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {519, ScanLeaf::kPicker, 16, 2, 435, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.ChkSum Trans.
    {520, ScanLeaf::kNumber, 16, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate leading
    {521, ScanLeaf::kNumber, 16, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate ending
    {522, ScanLeaf::kCodeId, 16, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 5.Code ID
    {523, ScanLeaf::kValues, 16, 10, 503, nullptr, 0, 0, kValues9, 8, nullptr, 0},  // 6.Supplement
    {524, ScanLeaf::kPicker, 16, 12, -1, "  ISBN/ISSN", 1, 0, nullptr, 0, nullptr, 0},  // 7.ISBN/ISSN
};

constexpr ScanValue kValues10[] = {
    {504, nullptr, 0},  // 1.None
    {505, nullptr, 1},  // 2.2 digits
    {506, nullptr, 2},  // 3.5 digits
    {507, nullptr, 3},  // 4.2,5 digits
    {508, nullptr, 4},  // 5.UCC/EAN 128
    {509, nullptr, 5},  // 6.2,UCC/EAN 128
    {510, nullptr, 6},  // 7.5,UCC/EAN 128
    {511, nullptr, 7},  // 8.All
};
constexpr ScanValue kValues11[] = {
    {513, nullptr, 0},  // 1.None
    {514, nullptr, 1},  // 2.Truncate leading 0
    {515, nullptr, 2},  // 3.Expand to EAN 13
};
constexpr ScanItem kCcdUPCAItems[] = {
    {526, ScanLeaf::kPicker, 23, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {527, ScanLeaf::kPicker, 23, 2, 435, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.ChkSum Trans.
    {528, ScanLeaf::kNumber, 23, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate leading
    {529, ScanLeaf::kNumber, 23, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate ending
    {530, ScanLeaf::kCodeId, 23, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 5.Code ID
    {531, ScanLeaf::kValues, 23, 10, 503, nullptr, 0, 0, kValues10, 8, nullptr, 0},  // 6.Supplement
    {532, ScanLeaf::kValues, 23, 11, 512, nullptr, 0, 0, kValues11, 3, nullptr, 0},  // 7.Truncate set
};

constexpr ScanValue kValues12[] = {
    {504, nullptr, 0},  // 1.None
    {505, nullptr, 1},  // 2.2 digits
    {506, nullptr, 2},  // 3.5 digits
    {507, nullptr, 3},  // 4.2,5 digits
    {508, nullptr, 4},  // 5.UCC/EAN 128
    {509, nullptr, 5},  // 6.2,UCC/EAN 128
    {510, nullptr, 6},  // 7.5,UCC/EAN 128
    {511, nullptr, 7},  // 8.All
};
constexpr ScanValue kValues13[] = {
    {513, nullptr, 0},  // 1.None
    {514, nullptr, 1},  // 2.Truncate leading 0
    {515, nullptr, 2},  // 3.Expand to EAN 13
    {516, nullptr, 3},  // 4.Expand to UPCA
};
constexpr ScanItem kCcdUPCEItems[] = {
    {534, ScanLeaf::kPicker, 24, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {535, ScanLeaf::kPicker, 24, 2, 435, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.ChkSum Trans.
    {536, ScanLeaf::kNumber, 24, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate leading
    {537, ScanLeaf::kNumber, 24, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate ending
    {538, ScanLeaf::kCodeId, 24, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 5.Code ID
    {539, ScanLeaf::kValues, 24, 10, 503, nullptr, 0, 0, kValues12, 8, nullptr, 0},  // 6.Supplement
    {540, ScanLeaf::kValues, 24, 11, 512, nullptr, 0, 0, kValues13, 4, nullptr, 0},  // 7.Truncate set
    {541, ScanLeaf::kPicker, 24, 12, -1, "  Expansion", 1, 0, nullptr, 0, nullptr, 0},  // 8.Expansion
    {542, ScanLeaf::kPicker, 24, 13, -1, "  UPCE1", 1, 0, nullptr, 0, nullptr, 0},  // 9.UPCE1
};

constexpr ScanItem kCcdIndustrial25Items[] = {
    {544, ScanLeaf::kPicker, 17, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {545, ScanLeaf::kNumber, 17, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {546, ScanLeaf::kNumber, 17, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {547, ScanLeaf::kNumber, 17, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {548, ScanLeaf::kNumber, 17, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {549, ScanLeaf::kCodeId, 17, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
};

constexpr ScanValue kValues14[] = {
    {452, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanItem kCcdInterleaved25Items[] = {
    {551, ScanLeaf::kPicker, 18, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {552, ScanLeaf::kValues, 18, 2, 574, nullptr, 0, 0, kValues14, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {553, ScanLeaf::kNumber, 18, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {554, ScanLeaf::kNumber, 18, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {555, ScanLeaf::kNumber, 18, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {556, ScanLeaf::kNumber, 18, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {557, ScanLeaf::kCodeId, 18, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
};

constexpr ScanValue kValues15[] = {
    {452, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanItem kCcdStandard25Items[] = {
    {559, ScanLeaf::kPicker, 19, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {560, ScanLeaf::kValues, 19, 2, 574, nullptr, 0, 0, kValues15, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {561, ScanLeaf::kNumber, 19, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {562, ScanLeaf::kNumber, 19, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {563, ScanLeaf::kNumber, 19, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {564, ScanLeaf::kNumber, 19, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {565, ScanLeaf::kCodeId, 19, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
};

constexpr ScanValue kValues16[] = {
    {575, nullptr, 0},  // 1.No /Disable
    {576, nullptr, 1},  // 2.No /Mod 10
    {577, nullptr, 2},  // 3.No /Mod 10,10
    {578, nullptr, 3},  // 4.No /Mod 11,10
    {579, nullptr, 4},  // 5.Yes/Mod 10
    {580, nullptr, 5},  // 6.Yes/Mod 10,10
    {581, nullptr, 6},  // 7.Yes/Mod 11,10
};
constexpr ScanItem kCcdMSIPlesseyItems[] = {
    {567, ScanLeaf::kPicker, 20, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {568, ScanLeaf::kValues, 20, 2, 574, nullptr, 0, 0, kValues16, 7, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {569, ScanLeaf::kNumber, 20, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {570, ScanLeaf::kNumber, 20, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {571, ScanLeaf::kNumber, 20, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {572, ScanLeaf::kNumber, 20, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {573, ScanLeaf::kCodeId, 20, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
};

constexpr ScanValue kValues17[] = {
    {468, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanItem kCcdUKPlesseyItems[] = {
    {583, ScanLeaf::kPicker, 21, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {584, ScanLeaf::kValues, 21, 2, 467, nullptr, 0, 0, kValues17, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {585, ScanLeaf::kNumber, 21, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {586, ScanLeaf::kNumber, 21, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {587, ScanLeaf::kNumber, 21, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {588, ScanLeaf::kNumber, 21, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {589, ScanLeaf::kCodeId, 21, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
};

constexpr ScanItem kCcdRSS14Items[] = {
    {591, ScanLeaf::kPicker, 29, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {592, ScanLeaf::kNumber, 29, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 2.Truncate leading
    {593, ScanLeaf::kNumber, 29, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate ending
    {594, ScanLeaf::kCodeId, 29, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 4.Code ID
    {595, ScanLeaf::kPicker, 29, 11, -1, "  UCC/EAN 128 emu.", 1, 0, nullptr, 0, nullptr, 0},  // 5.UCC/EAN 128 emu.
};

constexpr ScanItem kCcdRSSLimitedItems[] = {
    {597, ScanLeaf::kPicker, 30, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {598, ScanLeaf::kNumber, 30, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 2.Truncate leading
    {599, ScanLeaf::kNumber, 30, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 3.Truncate ending
    {600, ScanLeaf::kCodeId, 30, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 4.Code ID
    {601, ScanLeaf::kPicker, 30, 11, -1, "  UCC/EAN 128 emu.", 1, 0, nullptr, 0, nullptr, 0},  // 5.UCC/EAN 128 emu.
};

constexpr ScanItem kCcdRSSExpandedItems[] = {
    {603, ScanLeaf::kPicker, 31, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {604, ScanLeaf::kNumber, 31, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {605, ScanLeaf::kNumber, 31, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {606, ScanLeaf::kNumber, 31, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {607, ScanLeaf::kNumber, 31, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {608, ScanLeaf::kCodeId, 31, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
    {609, ScanLeaf::kPicker, 31, 11, -1, "  UCC/EAN 128 emu.", 1, 0, nullptr, 0, nullptr, 0},  // 7.UCC/EAN 128 emu.
};

constexpr ScanValue kValues18[] = {
    {468, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanValue kValues19[] = {
    {-1, "1.ABCD/ABCD", 0},
    {-1, "2.abcd/abcd", 1},
    {-1, "3.ABCD/TN*E", 2},
    {-1, "4.abcd/tn*e", 3},
};
constexpr ScanItem kCcdCODABARItems[] = {
    {611, ScanLeaf::kPicker, 14, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {612, ScanLeaf::kValues, 14, 2, 467, nullptr, 0, 0, kValues18, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {613, ScanLeaf::kNumber, 14, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {614, ScanLeaf::kNumber, 14, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {615, ScanLeaf::kNumber, 14, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {616, ScanLeaf::kNumber, 14, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {617, ScanLeaf::kCodeId, 14, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
    {618, ScanLeaf::kValues, 14, 10, 620, nullptr, 0, 0, kValues19, 4, nullptr, 0},  // 8.Start/End Type
    {619, ScanLeaf::kPicker, 14, 11, 621, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 9.Start/End Tran.
};

constexpr ScanValue kValues20[] = {
    {468, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanValue kValues21[] = {
    {632, nullptr, 0},  // 1.Numeric
    {633, nullptr, 1},  // 2.FULL ASCII
};
constexpr ScanItem kCcdTelepenItems[] = {
    {623, ScanLeaf::kPicker, 22, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {624, ScanLeaf::kValues, 22, 2, 467, nullptr, 0, 0, kValues20, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {625, ScanLeaf::kNumber, 22, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {626, ScanLeaf::kNumber, 22, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {627, ScanLeaf::kNumber, 22, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {628, ScanLeaf::kNumber, 22, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {629, ScanLeaf::kCodeId, 22, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
    {630, ScanLeaf::kValues, 22, 10, 631, nullptr, 0, 0, kValues21, 2, nullptr, 0},  // 8.Format
};

constexpr ScanValue kValues22[] = {
    {468, nullptr, 0},  // 1.Disable/Disable
    {469, nullptr, 1},  // 2.Disable/Enable
    {470, nullptr, 2},  // 3.Enable /Enable
};
constexpr ScanItem kCcdMatrix2of5Items[] = {
    {635, ScanLeaf::kPicker, 25, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {636, ScanLeaf::kValues, 25, 2, 467, nullptr, 0, 0, kValues22, 3, nullptr, 0},  // 2.ChkSum Tra./Veri.
    {637, ScanLeaf::kNumber, 25, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Max. code length
    {638, ScanLeaf::kNumber, 25, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 4.Min. code length
    {639, ScanLeaf::kNumber, 25, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate leading
    {640, ScanLeaf::kNumber, 25, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 6.Truncate ending
    {641, ScanLeaf::kCodeId, 25, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Code ID
};

constexpr ScanItem kCcdChinaPostItems[] = {
    {643, ScanLeaf::kPicker, 28, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {644, ScanLeaf::kNumber, 28, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {645, ScanLeaf::kNumber, 28, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {646, ScanLeaf::kNumber, 28, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {647, ScanLeaf::kNumber, 28, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {648, ScanLeaf::kCodeId, 28, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
};

constexpr ScanItem kCcdPharmacodeItems[] = {
    {650, ScanLeaf::kPicker, 32, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {651, ScanLeaf::kNumber, 32, 4, 436, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 2.Max. code length
    {652, ScanLeaf::kNumber, 32, 5, 437, nullptr, 0, 64, nullptr, 0, nullptr, 0},  // 3.Min. code length
    {653, ScanLeaf::kNumber, 32, 6, 438, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 4.Truncate leading
    {654, ScanLeaf::kNumber, 32, 7, 439, nullptr, 0, 15, nullptr, 0, nullptr, 0},  // 5.Truncate ending
    {655, ScanLeaf::kCodeId, 32, 8, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 6.Code ID
    {656, ScanLeaf::kPicker, 32, 10, -1, "  Leading A", 1, 0, nullptr, 0, nullptr, 0},  // 7.Leading A
};

constexpr ScanItem kImgIndicationItems[] = {
    {675, ScanLeaf::kPicker, 5, 2, 393, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.LED
    {676, ScanLeaf::kPicker, 5, 3, 394, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Beep
    {677, ScanLeaf::kPicker, 5, 4, 678, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Vibrator
};

constexpr ScanValue kValues23[] = {
    {691, nullptr, 0},  // 1.Disable
    {692, nullptr, 1},  // 2.AIM ID
    {693, nullptr, 2},  // 3.Symbol Code ID
};
constexpr ScanValue kValues24[] = {
    {697, nullptr, 0},  // 1.Before
    {698, nullptr, 1},  // 2.After
};
constexpr ScanItem kImgTransmissionItems[] = {
    {680, ScanLeaf::kPicker, 6, 1, 688, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Tran. Preamble
    {681, ScanLeaf::kPicker, 6, 2, 689, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Tran. Postamble
    {682, ScanLeaf::kValues, 6, 8, 690, nullptr, 0, 0, kValues23, 3, nullptr, 0},  // 3.Tran. Code ID
    {683, ScanLeaf::kPicker, 6, 9, 694, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.Tran. Code len.
    {684, ScanLeaf::kPicker, 6, 10, 695, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.Tran. Code name
    {685, ScanLeaf::kValues, 6, 7, 696, nullptr, 0, 0, kValues24, 2, nullptr, 0},  // 6.Code ID position
    {686, ScanLeaf::kText, 8, 3, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 7.Preamble
    {687, ScanLeaf::kText, 8, 4, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 8.Postamble
};

constexpr ScanValue kValues25[] = {
    {711, nullptr, 0},  // 1.Trigger
    {712, nullptr, 7},  // 2.Hand off
    {713, nullptr, 9},  // 3.Auto
};
constexpr ScanValue kValues26[] = {
    {721, nullptr, 0},  // 1.Regular
    {722, nullptr, 1},  // 2.Inverse
    {723, nullptr, 2},  // 3.Inverse Auto
};
constexpr ScanItem kImgScanSetItems[] = {
    {700, ScanLeaf::kTenths, 7, 17, 709, nullptr, 5, 99, nullptr, 0, nullptr, 0},  // 1.Scan Timeout
    {701, ScanLeaf::kValues, 7, 20, 710, nullptr, 0, 0, kValues25, 3, nullptr, 0},  // 2.Trigger Mode
    {702, ScanLeaf::kPicker, 7, 21, 714, nullptr, 2, 0, nullptr, 0, nullptr, 0},  // 3.Picklist Mode
    {703, ScanLeaf::kTenths, 7, 22, 715, nullptr, 5, 99, nullptr, 0, nullptr, 0},  // 4.Same code Timeout
    {704, ScanLeaf::kPicker, 7, 23, 716, nullptr, 3, 0, nullptr, 0, nullptr, 0},  // 5.Scan screen mode
    {705, ScanLeaf::kNumber, 7, 27, 717, nullptr, 1, 10, nullptr, 0, nullptr, kScanFlagClamp},  // 6.Illumination lv.
    {706, ScanLeaf::kPicker, 7, 28, 718, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 7.Illumination
    {707, ScanLeaf::kPicker, 7, 29, 719, nullptr, 2, 0, nullptr, 0, nullptr, 0},  // 8.Aiming Pattern
    {708, ScanLeaf::kValues, 7, 32, 720, nullptr, 0, 0, kValues26, 3, nullptr, 0},  // 9.Inverse 1D
};

constexpr ScanValue kValues27[] = {
    {764, nullptr, 0},  // 1.Disable
    {765, nullptr, 1},  // 2.1 Check Digit
    {766, nullptr, 2},  // 3.2 Check Digits
};
constexpr ScanItem kImgCode11Items[] = {
    {759, ScanLeaf::kPicker, 10, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {760, ScanLeaf::kValues, 10, 2, 763, nullptr, 0, 0, kValues27, 3, nullptr, 0},  // 2.Check Digit Veri.
    {761, ScanLeaf::kPicker, 10, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. Check Digit
    {762, ScanLeaf::kLength, 10, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 4.Length
};

constexpr ScanItem kImgCode39Items[] = {
    {768, ScanLeaf::kPicker, 11, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {769, ScanLeaf::kPicker, 11, 2, 817, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Check Digit Veri.
    {770, ScanLeaf::kPicker, 11, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. Check Digit
    {771, ScanLeaf::kLength, 11, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 4.Length
    {772, ScanLeaf::kPicker, 11, 10, 776, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.Full ASCII
    {773, ScanLeaf::kPicker, 11, 19, 777, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 6.Code 32 Prefix
    {774, ScanLeaf::kPicker, 11, 20, 778, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 7.Trioptic Code 39
    {775, ScanLeaf::kPicker, 11, 21, 779, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 8.Convert Code 32
};

constexpr ScanItem kImgCode93Items[] = {
    {781, ScanLeaf::kPicker, 12, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {782, ScanLeaf::kLength, 12, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 2.Length
};

constexpr ScanValue kValues28[] = {
    {796, nullptr, 0},  // 1.Disable
    {797, nullptr, 1},  // 2.Enable
    {798, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgCode128Items[] = {
    {784, ScanLeaf::kPicker, 13, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {785, ScanLeaf::kLength, 13, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 2.Length
    {786, ScanLeaf::kPicker, 13, 14, 791, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.ISBT128
    {787, ScanLeaf::kPicker, 13, 15, 792, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.GS1-128
    {788, ScanLeaf::kValues, 13, 19, 795, nullptr, 0, 0, kValues28, 3, nullptr, 0},  // 5.ISBT Concat.
    {789, ScanLeaf::kPicker, 13, 20, 793, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 6.Check ISBT Table
    {790, ScanLeaf::kNumber, 13, 21, 794, nullptr, 2, 20, nullptr, 0, nullptr, 0},  // 7.ISBT Concat. Red.
};

constexpr ScanItem kImgCodabarItems[] = {
    {800, ScanLeaf::kPicker, 14, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {801, ScanLeaf::kLength, 14, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 2.Length
    {802, ScanLeaf::kPicker, 14, 14, 804, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.CLSI Editing
    {803, ScanLeaf::kPicker, 14, 15, 805, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.NOTIS Editing
};

constexpr ScanItem kImgEan8Items[] = {
    {807, ScanLeaf::kPicker, 15, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {808, ScanLeaf::kPicker, 15, 20, 809, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Zero Extend
};

constexpr ScanValue kValues29[] = {
    {818, nullptr, 0},  // 1.Disable
    {819, nullptr, 1},  // 2.USS Check Digit
    {820, nullptr, 2},  // 3.OPCC Check Digits
};
constexpr ScanItem kImgI25Items[] = {
    {812, ScanLeaf::kPicker, 18, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {813, ScanLeaf::kValues, 18, 2, 817, nullptr, 0, 0, kValues29, 3, nullptr, 0},  // 2.Check Digit Veri
    {814, ScanLeaf::kPicker, 18, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. Check Digit
    {815, ScanLeaf::kLength, 18, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 4.Length
    {816, ScanLeaf::kPicker, 18, 9, 821, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.Convert to EAN 13
};

constexpr ScanValue kValues30[] = {
    {829, nullptr, 0},  // 1.One Check Digit
    {830, nullptr, 1},  // 2.Two Check Digits
};
constexpr ScanValue kValues31[] = {
    {832, nullptr, 0},  // 1.MOD 10/MOD 11
    {833, nullptr, 1},  // 2.MOD 10/MOD 10
};
constexpr ScanItem kImgMsiItems[] = {
    {823, ScanLeaf::kPicker, 20, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {824, ScanLeaf::kValues, 20, 2, 828, nullptr, 0, 0, kValues30, 2, nullptr, 0},  // 2.Check Digits
    {825, ScanLeaf::kPicker, 20, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. Check Digit
    {826, ScanLeaf::kLength, 20, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 4.Length
    {827, ScanLeaf::kValues, 20, 9, 831, nullptr, 0, 0, kValues31, 2, nullptr, 0},  // 5.Chksum Algorithm
};

constexpr ScanValue kValues32[] = {
    {839, nullptr, 0},  // 1.Disable
    {840, nullptr, 1},  // 2.System char.Only
    {841, nullptr, 2},  // 3.System & Country
};
constexpr ScanItem kImgUpcaItems[] = {
    {835, ScanLeaf::kPicker, 23, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {836, ScanLeaf::kPicker, 23, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Tran. Check Digit
    {837, ScanLeaf::kValues, 23, 20, 838, nullptr, 0, 0, kValues32, 3, nullptr, 0},  // 3.UPCA Preamble
};

constexpr ScanValue kValues33[] = {
    {188, nullptr, 0},  // 1.Disable
    {840, nullptr, 1},  // 2.System char.Only
    {841, nullptr, 2},  // 3.System & Country
};
constexpr ScanValue kValues34[] = {
    {188, nullptr, 0},  // 1.Disable
    {840, nullptr, 1},  // 2.System char.Only
    {841, nullptr, 2},  // 3.System & Country
};
constexpr ScanItem kImgUpceItems[] = {
    {843, ScanLeaf::kPicker, 24, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {844, ScanLeaf::kPicker, 24, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Tran. Check Digit
    {845, ScanLeaf::kPicker, 24, 13, 851, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.UPCE1
    {846, ScanLeaf::kPicker, 24, 14, 852, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.UPCE to UPCA
    {847, ScanLeaf::kPicker, 24, 20, 853, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.UPCE1 Tran. Chksum
    {848, ScanLeaf::kPicker, 24, 21, 854, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 6.UPCE1 to UPCA
    {849, ScanLeaf::kValues, 24, 22, 855, nullptr, 0, 0, kValues33, 3, nullptr, 0},  // 7.UPCE Preamble
    {850, ScanLeaf::kValues, 24, 23, 856, nullptr, 0, 0, kValues34, 3, nullptr, 0},  // 8.UPCE1 Preamble
};

constexpr ScanItem kImgMatrix25Items[] = {
    {858, ScanLeaf::kPicker, 25, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {859, ScanLeaf::kPicker, 25, 2, 862, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Check Digits
    {860, ScanLeaf::kPicker, 25, 3, 666, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. Check Digit
    {861, ScanLeaf::kLength, 25, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 4.Length
};

constexpr ScanItem kImgMicroPdfItems[] = {
    {865, ScanLeaf::kPicker, 33, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {866, ScanLeaf::kPicker, 33, 11, 867, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Code128 Emulation
};

constexpr ScanValue kValues35[] = {
    {881, nullptr, 0},  // 1.Bookland ISBN-10
    {882, nullptr, 1},  // 2.Bookland ISBN-13
};
constexpr ScanValue kValues36[] = {
    {885, nullptr, 0},  // 1.Ignore
    {886, nullptr, 1},  // 2.Only decode with
    {887, nullptr, 2},  // 3.Auto discriminate
    {888, nullptr, 3},  // 4.Smart Mode
    {889, nullptr, 4},  // 5.378/379 on
    {890, nullptr, 5},  // 6.978/979 on
    {891, nullptr, 6},  // 7.414/419/434/439 on
    {892, nullptr, 7},  // 8.977 on
    {893, nullptr, 8},  // 9.491 on
    {894, nullptr, 9},  // 10.Prog. Supple. 1
    {895, nullptr, 10},  // 11.Prog. Supple. 1&2
    {896, nullptr, 11},  // 12.Smart Prog. 1
    {897, nullptr, 12},  // 13.Smart Prog. 1&2
};
constexpr ScanValue kValues37[] = {
    {902, nullptr, 0},  // 1.Separate
    {903, nullptr, 1},  // 2.Combined
    {904, nullptr, 2},  // 3.Separate Tran.
};
constexpr ScanValue kValues38[] = {
    {906, nullptr, 0},  // 1.Old Coupon
    {907, nullptr, 1},  // 2.New Coupon
    {908, nullptr, 2},  // 3.Both Coupon
};
constexpr ScanItem kImgUpcEanItems[] = {
    {869, ScanLeaf::kPicker, 35, 1, 879, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Bookland EAN
    {870, ScanLeaf::kValues, 35, 2, 880, nullptr, 0, 0, kValues35, 2, nullptr, 0},  // 2.Bookland ISBN
    {871, ScanLeaf::kPicker, 35, 3, 883, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.UCC Coupon Ext.
    {872, ScanLeaf::kValues, 35, 5, 884, nullptr, 0, 0, kValues36, 13, nullptr, 0},  // 4.Supplemental
    {873, ScanLeaf::kNumber, 35, 6, 898, nullptr, 2, 30, nullptr, 0, nullptr, kScanFlagAlpha | kScanFlagWide3},  // 5.Supplemental Red.
    {874, ScanLeaf::kNumber, 35, 7, 899, nullptr, -1, 999, nullptr, 0, nullptr, kScanFlagAlpha | kScanFlagWide3 | kScanFlagWide},  // 6.Prog. Supple. 1
    {875, ScanLeaf::kNumber, 35, 8, 900, nullptr, -1, 999, nullptr, 0, nullptr, kScanFlagAlpha | kScanFlagWide3 | kScanFlagWide},  // 7.Prog. Supple. 2
    {876, ScanLeaf::kValues, 35, 9, 901, nullptr, 0, 0, kValues37, 3, nullptr, 0},  // 8.Supple. AIM ID
    {877, ScanLeaf::kValues, 35, 10, 905, nullptr, 0, 0, kValues38, 3, nullptr, 0},  // 9.Coupon Report
    {878, ScanLeaf::kPicker, 35, 11, 909, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 10.ISSN EAN
};

constexpr ScanValue kValues39[] = {
    {914, nullptr, 0},  // 1.Auto
    {915, nullptr, 1},  // 2.Raw Format
    {916, nullptr, 2},  // 3.Alpha. Encoding
    {917, nullptr, 3},  // 4.Numeric Encoding
};
constexpr ScanItem kImgAusPostItems[] = {
    {911, ScanLeaf::kPicker, 45, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {912, ScanLeaf::kValues, 45, 2, 913, nullptr, 0, 0, kValues39, 4, nullptr, 0},  // 2.Format
};

constexpr ScanValue kValues40[] = {
    {926, nullptr, 0},  // 1.Regular
    {927, nullptr, 1},  // 2.Inverse
    {928, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgAztecItems[] = {
    {923, ScanLeaf::kPicker, 53, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {924, ScanLeaf::kValues, 53, 10, 925, nullptr, 0, 0, kValues40, 3, nullptr, 0},  // 2.Inverse
};

constexpr ScanValue kValues41[] = {
    {933, nullptr, 0},  // 1.Regular
    {934, nullptr, 1},  // 2.Inverse
    {935, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgDataMatrixItems[] = {
    {930, ScanLeaf::kPicker, 54, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {931, ScanLeaf::kValues, 54, 6, 932, nullptr, 0, 0, kValues41, 3, nullptr, 0},  // 2.Inverse
};

constexpr ScanItem kImgDiscrete25Items[] = {
    {938, ScanLeaf::kPicker, 59, 1, 434, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {939, ScanLeaf::kLength, 59, 4, -1, nullptr, 0, 55, nullptr, 0, nullptr, 0},  // 2.Length
};

constexpr ScanValue kValues42[] = {
    {952, nullptr, 1},  // 1.Level 1
    {953, nullptr, 2},  // 2.Level 2
    {954, nullptr, 3},  // 3.Level 3
    {955, nullptr, 4},  // 4.Level 4
};
constexpr ScanItem kImgGs1DataBarItems[] = {
    {942, ScanLeaf::kPicker, 61, 1, 947, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.GS1 DataBar-14
    {943, ScanLeaf::kPicker, 61, 2, 948, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.GS1 DataBar Lim.
    {944, ScanLeaf::kPicker, 61, 3, 949, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.GS1 DataBar Expand
    {945, ScanLeaf::kPicker, 61, 4, 950, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.Convert to UPC/EAN
    {946, ScanLeaf::kValues, 61, 5, 951, nullptr, 0, 0, kValues42, 4, nullptr, 0},  // 5.Lim. security lv.
};

constexpr ScanItem kImgPostalItems[] = {
    {958, ScanLeaf::kPicker, 63, 1, 963, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.US Postnet
    {959, ScanLeaf::kPicker, 63, 2, 964, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.US Planet
    {960, ScanLeaf::kPicker, 63, 3, 965, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Tran. US Chksum
    {961, ScanLeaf::kPicker, 63, 4, 966, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 4.UK Postal
    {962, ScanLeaf::kPicker, 63, 5, 967, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.Tran. UK Chksum
};

constexpr ScanValue kValues43[] = {
    {978, nullptr, 0},  // 1.UPC Never Linked
    {979, nullptr, 1},  // 2.UPC Always Linked
    {980, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgCompositeItems[] = {
    {969, ScanLeaf::kPicker, 64, 1, 974, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Composite CC-C
    {970, ScanLeaf::kPicker, 64, 2, 975, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 2.Composite CC-A/B
    {971, ScanLeaf::kPicker, 64, 3, 976, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 3.Composite TLC-39
    {972, ScanLeaf::kValues, 64, 4, 977, nullptr, 0, 0, kValues43, 3, nullptr, 0},  // 4.UPC Mode
    {973, ScanLeaf::kPicker, 64, 5, 981, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 5.GS1-128 Emu. Mode
};

constexpr ScanValue kValues44[] = {
    {986, nullptr, 0},  // 1.Regular
    {987, nullptr, 1},  // 2.Inverse
    {988, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgQrItems[] = {
    {983, ScanLeaf::kPicker, 65, 1, 1016, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 1.Read
    {984, ScanLeaf::kValues, 65, 2, 985, nullptr, 0, 0, kValues44, 3, nullptr, 0},  // 2.Inverse
};

constexpr ScanValue kValues45[] = {
    {995, nullptr, 1},  // 1.Level 1
    {996, nullptr, 2},  // 2.Level 2
    {997, nullptr, 3},  // 3.Level 3
    {998, nullptr, 4},  // 4.Level 4
};
constexpr ScanValue kValues46[] = {
    {1000, nullptr, 0},  // 1.Level 0
    {1001, nullptr, 1},  // 2.Level 1
    {1002, nullptr, 2},  // 3.Level 2
    {1003, nullptr, 3},  // 4.Level 3
};
constexpr ScanValue kValues47[] = {
    {1005, nullptr, 6},  // 1.Normal
    {1006, nullptr, 10},  // 2.Large
};
constexpr ScanItem kImgSecurityItems[] = {
    {991, ScanLeaf::kValues, 68, 1, 994, nullptr, 0, 0, kValues45, 4, nullptr, 0},  // 1.Redundancy Lv.
    {992, ScanLeaf::kValues, 68, 2, 999, nullptr, 0, 0, kValues46, 4, nullptr, 0},  // 2.Security Lv.
    {993, ScanLeaf::kValues, 68, 3, 1004, nullptr, 0, 0, kValues47, 2, nullptr, 0},  // 3.Interchar. Gap
};

constexpr ScanValue kValues48[] = {
    {1017, nullptr, 0},  // 1.OCR off
    {1018, nullptr, 1},  // 2.OCR-A
    {1019, nullptr, 2},  // 3.OCR-B
    {1020, nullptr, 3},  // 4.US Currency
    {1021, nullptr, 4},  // 5.MICR E13B
};
constexpr ScanValue kValues49[] = {
    {1023, nullptr, 0},  // 1.Full ASCII
    {1024, nullptr, 1},  // 2.Reserved 1
    {1025, nullptr, 2},  // 3.Reserved 2
    {1026, nullptr, 3},  // 4.Banking
};
constexpr ScanValue kValues50[] = {
    {1028, nullptr, 0},  // 1.Full ASCII
    {1029, nullptr, 1},  // 2.Banking
    {1030, nullptr, 2},  // 3.Limited
    {1031, nullptr, 3},  // 4.TD1 3 Line ID Card
    {1032, nullptr, 4},  // 5.Passport
    {1033, nullptr, 6},  // 6.ISBN 10-Digit
    {1034, nullptr, 7},  // 7.ISBN 10/13-Digit
    {1035, nullptr, 8},  // 8.TD2 2-Line ID Card
    {1036, nullptr, 9},  // 9.Visa Type A
    {1037, nullptr, 10},  // 10.Visa Type B
    {1038, nullptr, 14},  // 11.Auto TD1/TD2
};
constexpr ScanValue kValues51[] = {
    {1040, nullptr, 0},  // 1.Orientation 0
    {1041, nullptr, 1},  // 2.Orientation 270
    {1042, nullptr, 2},  // 3.Orientation 180
    {1043, nullptr, 3},  // 4.Orientation 90
    {1044, nullptr, 4},  // 5.Omnidirectional
};
constexpr ScanValue kValues52[] = {
    {1046, nullptr, 1},  // 1.OCR 1 Line
    {1047, nullptr, 2},  // 2.OCR 2 Line
    {1048, nullptr, 3},  // 3.OCR 3 Line
};
constexpr ScanValue kValues53[] = {
    {1057, nullptr, 0},  // 1.Regular Only
    {1058, nullptr, 1},  // 2.Inverse Only
    {1059, nullptr, 2},  // 3.Auto
};
constexpr ScanItem kImgOcrItems[] = {
    {1008, ScanLeaf::kValues, 58, 1, 1016, nullptr, 0, 0, kValues48, 5, nullptr, 0},  // 1.Read
    {1009, ScanLeaf::kValues, 58, 2, 1022, nullptr, 0, 0, kValues49, 4, nullptr, 0},  // 2.OCR-A Variant
    {1010, ScanLeaf::kValues, 58, 3, 1027, nullptr, 11, 0, kValues50, 11, nullptr, 0},  // 3.OCR-B Variant
    {1011, ScanLeaf::kValues, 58, 4, 1039, nullptr, 0, 0, kValues51, 5, nullptr, 0},  // 4.OCR Orientation
    {1012, ScanLeaf::kValues, 58, 5, 1045, nullptr, 0, 0, kValues52, 3, nullptr, 0},  // 5.OCR Lines
    {1013, ScanLeaf::kTwoNumbers, 58, 6, -1, nullptr, 3, 100, nullptr, 0, nullptr, 0},  // 6.OCR Characters
    {1014, ScanLeaf::kNumber, 58, 8, 1055, nullptr, 20, 99, nullptr, 0, nullptr, 0},  // 7.OCR Quiet Zone
    {1015, ScanLeaf::kValues, 58, 9, 1056, nullptr, 0, 0, kValues53, 3, nullptr, 0},  // 8.Inverse OCR
};

constexpr ScanItem kImgCodeConfigItems[] = {
    {725, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCode11, 0},  // 1.Code 11
    {726, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCode39, 0},  // 2.Code 39
    {727, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCode93, 0},  // 3.Code 93
    {728, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCode128, 0},  // 4.Code 128
    {729, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCodabar, 0},  // 5.Codabar
    {730, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgEan8, 0},  // 6.EAN 8/JAN 8
    {731, ScanLeaf::kPicker, 16, 1, 810, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 7.EAN 13/JAN 13
    {732, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgI25, 0},  // 8.I25
    {733, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgMsi, 0},  // 9.MSI Plessey
    {734, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgUpca, 0},  // 10.UPCA
    {735, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgUpce, 0},  // 11.UPCE
    {736, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgMatrix25, 0},  // 12.Matrix 2 of 5
    {737, ScanLeaf::kPicker, 26, 1, 863, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 13.PDF-417
    {738, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgMicroPdf, 0},  // 14.MicroPDF
    {739, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgUpcEan, 0},  // 15.UPC/EAN
    {740, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgAusPost, 0},  // 16.Australia Post
    {741, ScanLeaf::kPicker, 48, 1, 918, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 17.Japan Postal
    {742, ScanLeaf::kPicker, 49, 1, 919, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 18.KIX Code
    {743, ScanLeaf::kPicker, 51, 1, 920, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 19.USPS
    {744, ScanLeaf::kPicker, 52, 1, 921, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 20.UPU
    {745, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgAztec, 0},  // 21.Aztec
    {746, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgDataMatrix, 0},  // 22.Data Matrix
    {747, ScanLeaf::kPicker, 55, 1, 936, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 23.Maxicode
    {748, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgDiscrete25, 0},  // 24.Discrete 2 of 5
    {749, ScanLeaf::kPicker, 60, 1, 940, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 25.Chinese 2 of 5
    {750, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgGs1DataBar, 0},  // 26.GS1 Data Bar
    {751, ScanLeaf::kPicker, 62, 1, 956, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 27.Korean 3 of 5
    {752, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgPostal, 0},  // 28.Postal codes
    {753, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgComposite, 0},  // 29.Composite
    {754, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgQr, 0},  // 30.QR Code
    {755, ScanLeaf::kPicker, 66, 1, 989, nullptr, 1, 0, nullptr, 0, nullptr, 0},  // 31.Micro QR
    {756, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgSecurity, 0},  // 32.Security Levels
    {757, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgOcr, 0},  // 33.OCR
};

constexpr ScanItem kImgScannerItems[] = {
    {669, ScanLeaf::kReadingTest, 0, 0, -1, nullptr, 0, 0, nullptr, 0, nullptr, 0},  // 1.Reading test
    {670, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgIndication, 0},  // 2.Indication
    {671, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgTransmission, 0},  // 3.Transmission
    {672, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgScanSet, 0},  // 4.Scan set
    {673, ScanLeaf::kMenu, 0, 0, -1, nullptr, 0, 0, nullptr, 0, &kImgCodeConfig, 0},  // 5.Code config
};

constexpr ScanMenu kCcdScanner{382, 7, kCcdScannerItems, static_cast<short>(std::size(kCcdScannerItems))};  //   Scanner
constexpr ScanMenu kCcdIndication{390, 2, kCcdIndicationItems, static_cast<short>(std::size(kCcdIndicationItems))};  //   Indication
constexpr ScanMenu kCcdCodeId{395, 2, kCcdCodeIdItems, static_cast<short>(std::size(kCcdCodeIdItems))};  //   Code ID
constexpr ScanMenu kCcdBarcodeConfig{412, 8, kCcdBarcodeConfigItems, static_cast<short>(std::size(kCcdBarcodeConfigItems))};  //   Barcode config
constexpr ScanMenu kCcdCode11{443, 8, kCcdCode11Items, static_cast<short>(std::size(kCcdCode11Items))};  //   Code-11
constexpr ScanMenu kCcdCode39{457, 8, kCcdCode39Items, static_cast<short>(std::size(kCcdCode39Items))};  //   Code-39
constexpr ScanMenu kCcdCode93{475, 6, kCcdCode93Items, static_cast<short>(std::size(kCcdCode93Items))};  //   Code-93
constexpr ScanMenu kCcdCode128{482, 8, kCcdCode128Items, static_cast<short>(std::size(kCcdCode128Items))};  //   Code-128
constexpr ScanMenu kCcdEAN8{494, 8, kCcdEAN8Items, static_cast<short>(std::size(kCcdEAN8Items))};  //   EAN-8
constexpr ScanMenu kCcdEAN13{517, 7, kCcdEAN13Items, static_cast<short>(std::size(kCcdEAN13Items))};  //   EAN-13
constexpr ScanMenu kCcdUPCA{525, 7, kCcdUPCAItems, static_cast<short>(std::size(kCcdUPCAItems))};  //   UPCA
constexpr ScanMenu kCcdUPCE{533, 8, kCcdUPCEItems, static_cast<short>(std::size(kCcdUPCEItems))};  //   UPCE
constexpr ScanMenu kCcdIndustrial25{543, 6, kCcdIndustrial25Items, static_cast<short>(std::size(kCcdIndustrial25Items))};  //   Industrial 25
constexpr ScanMenu kCcdInterleaved25{550, 7, kCcdInterleaved25Items, static_cast<short>(std::size(kCcdInterleaved25Items))};  //   Interleaved 25
constexpr ScanMenu kCcdStandard25{558, 7, kCcdStandard25Items, static_cast<short>(std::size(kCcdStandard25Items))};  //   Standard 25
constexpr ScanMenu kCcdMSIPlessey{566, 7, kCcdMSIPlesseyItems, static_cast<short>(std::size(kCcdMSIPlesseyItems))};  //   MSI-Plessey
constexpr ScanMenu kCcdUKPlessey{582, 7, kCcdUKPlesseyItems, static_cast<short>(std::size(kCcdUKPlesseyItems))};  //   UK-Plessey
constexpr ScanMenu kCcdRSS14{590, 5, kCcdRSS14Items, static_cast<short>(std::size(kCcdRSS14Items))};  //   RSS 14
constexpr ScanMenu kCcdRSSLimited{596, 5, kCcdRSSLimitedItems, static_cast<short>(std::size(kCcdRSSLimitedItems))};  //   RSS Limited
constexpr ScanMenu kCcdRSSExpanded{602, 7, kCcdRSSExpandedItems, static_cast<short>(std::size(kCcdRSSExpandedItems))};  //   RSS Expanded
constexpr ScanMenu kCcdCODABAR{610, 8, kCcdCODABARItems, static_cast<short>(std::size(kCcdCODABARItems))};  //   CODABAR
constexpr ScanMenu kCcdTelepen{622, 8, kCcdTelepenItems, static_cast<short>(std::size(kCcdTelepenItems))};  //   Telepen
constexpr ScanMenu kCcdMatrix2of5{634, 7, kCcdMatrix2of5Items, static_cast<short>(std::size(kCcdMatrix2of5Items))};  //   Matrix 2 of 5
constexpr ScanMenu kCcdChinaPost{642, 6, kCcdChinaPostItems, static_cast<short>(std::size(kCcdChinaPostItems))};  //   China Post
constexpr ScanMenu kCcdPharmacode{649, 7, kCcdPharmacodeItems, static_cast<short>(std::size(kCcdPharmacodeItems))};  //   Pharmacode
constexpr ScanMenu kImgIndication{674, 3, kImgIndicationItems, static_cast<short>(std::size(kImgIndicationItems))};  //   Indication
constexpr ScanMenu kImgTransmission{679, 8, kImgTransmissionItems, static_cast<short>(std::size(kImgTransmissionItems))};  //   Transmission
constexpr ScanMenu kImgScanSet{699, 8, kImgScanSetItems, static_cast<short>(std::size(kImgScanSetItems))};  //   Scan set
constexpr ScanMenu kImgCode11{758, 4, kImgCode11Items, static_cast<short>(std::size(kImgCode11Items))};  //   Code 11
constexpr ScanMenu kImgCode39{767, 8, kImgCode39Items, static_cast<short>(std::size(kImgCode39Items))};  //   Code 39
constexpr ScanMenu kImgCode93{780, 2, kImgCode93Items, static_cast<short>(std::size(kImgCode93Items))};  //   Code 93
constexpr ScanMenu kImgCode128{783, 7, kImgCode128Items, static_cast<short>(std::size(kImgCode128Items))};  //   Code 128
constexpr ScanMenu kImgCodabar{799, 4, kImgCodabarItems, static_cast<short>(std::size(kImgCodabarItems))};  //   Codabar
constexpr ScanMenu kImgEan8{806, 2, kImgEan8Items, static_cast<short>(std::size(kImgEan8Items))};  //   EAN 8/JAN 8
constexpr ScanMenu kImgI25{811, 5, kImgI25Items, static_cast<short>(std::size(kImgI25Items))};  //   I25
constexpr ScanMenu kImgMsi{822, 5, kImgMsiItems, static_cast<short>(std::size(kImgMsiItems))};  //   MSI Plessey
constexpr ScanMenu kImgUpca{834, 3, kImgUpcaItems, static_cast<short>(std::size(kImgUpcaItems))};  //   UPCA
constexpr ScanMenu kImgUpce{842, 8, kImgUpceItems, static_cast<short>(std::size(kImgUpceItems))};  //   UPCE
constexpr ScanMenu kImgMatrix25{857, 4, kImgMatrix25Items, static_cast<short>(std::size(kImgMatrix25Items))};  //   Matrix 2 of 5
constexpr ScanMenu kImgMicroPdf{864, 2, kImgMicroPdfItems, static_cast<short>(std::size(kImgMicroPdfItems))};  //   MicroPDF
constexpr ScanMenu kImgUpcEan{868, 8, kImgUpcEanItems, static_cast<short>(std::size(kImgUpcEanItems))};  //   UPC/EAN
constexpr ScanMenu kImgAusPost{910, 2, kImgAusPostItems, static_cast<short>(std::size(kImgAusPostItems))};  //   Australia Post
constexpr ScanMenu kImgAztec{922, 2, kImgAztecItems, static_cast<short>(std::size(kImgAztecItems))};  //   Aztec
constexpr ScanMenu kImgDataMatrix{929, 2, kImgDataMatrixItems, static_cast<short>(std::size(kImgDataMatrixItems))};  //   Data Matrix
constexpr ScanMenu kImgDiscrete25{937, 2, kImgDiscrete25Items, static_cast<short>(std::size(kImgDiscrete25Items))};  //   Discrete 2 of 5
constexpr ScanMenu kImgGs1DataBar{941, 5, kImgGs1DataBarItems, static_cast<short>(std::size(kImgGs1DataBarItems))};  //   GS1 Data Bar
constexpr ScanMenu kImgPostal{957, 5, kImgPostalItems, static_cast<short>(std::size(kImgPostalItems))};  //   Postal codes
constexpr ScanMenu kImgComposite{968, 5, kImgCompositeItems, static_cast<short>(std::size(kImgCompositeItems))};  //   Composite
constexpr ScanMenu kImgQr{982, 2, kImgQrItems, static_cast<short>(std::size(kImgQrItems))};  //   QR Code
constexpr ScanMenu kImgSecurity{990, 3, kImgSecurityItems, static_cast<short>(std::size(kImgSecurityItems))};  //   Security Levels
constexpr ScanMenu kImgOcr{1007, 8, kImgOcrItems, static_cast<short>(std::size(kImgOcrItems))};  //   OCR
constexpr ScanMenu kImgCodeConfig{724, 8, kImgCodeConfigItems, static_cast<short>(std::size(kImgCodeConfigItems))};  //   Code config
constexpr ScanMenu kImgScanner{668, 5, kImgScannerItems, static_cast<short>(std::size(kImgScannerItems))};  //   Scanner

}  // namespace

const ScanMenu& ScanMenu_CcdRoot() { return kCcdScanner; }
const ScanMenu& ScanMenu_ImagerRoot() { return kImgScanner; }
