// The English texts of the menu text table, one per slot, in slot order.
#include "terminal/menus/menu_text_tables.h"

// Holds the English wording that MenuText_Load copies as one block over the RAM table, after which
// screens fetch each text by its position alone. The number ending a row is the slot of its first
// text, so in row 376 "Port :" is slot 377 and "None" is 379. Repeated texts such as "Current:"
// must each keep their own entry, because removing or inserting one shifts every later slot away
// from the constants in the screens. A text has room for 23 characters, as the load zeroes the
// 24th byte. Slots 301 to 304 become part of a printf format and must hold no percent sign.
const MenuTextTable kMenuTextsEnglish = {
    "Scan set init.", "Please wait.", "Don't power off.", "BIOS Initial",  // 0
    "Modify BIOS Settings", "Please wait.", "Don't power off.", " ==Warm Reset==",  // 4
    "1.Warm RST", "2.Exit", "<Remote Link>", "Download FW",  // 8
    "Upgrading", "Upgrade finish", "Please Wait", "Any key restart",  // 12
    "Copy to PC...", "Copy from PC...", "Get from PC...", "Unknown command.",  // 16
    "No disk.", "Disk unformat.", "Disk is using.", "Disk is full.",  // 20
    "Disk format fail.", "Path error.", "No file.", "File is using.",  // 24
    "File open fail.", "File is exist.", "File name is illegal", "File name is exist.",  // 28
    "Delete file fail.", "Cannot upload file.", "Create folder fail.", "Delete folder fail.",  // 32
    "Transmission fail.", "Wrong file.", "Write fail.", "IPL error.",  // 36
    "Boot error.", "Kernel error.", "Customer Ver. error.", "Special Ver. error.",  // 40
    "Out of Heap memory.", "  Remote Link", "1.Connect", "2.Remote I/F Select",  // 44
    "3.Remote I/F Set", "  Remote I/F Select", "1.COM port", "2.USB",  // 48
    "3.Bluetooth", "4.WIFI", "  Remote I/F Set", "1.COM port",  // 52
    "2.Bluetooth", "3.WIFI", "  Baud Rate", "1.115200 bps",  // 56
    "2.57600 bps", "3.38400 bps", "4.19200 bps", "5.9600 bps",  // 60
    "6.4800 bps", "  Bluetooth", "1.Bluetooth setting", "2.Bluetooth test",  // 64
    "3.Bluetooth info.", "  Bluetooth setting", "1.Device name", "2.PIN code",  // 68
    "3.Security mode", "4.Inquiry timeout", "5.Max. response", "6.Set peer device",  // 72
    "  Device name", "Current:", "New device name:", "  PIN code",  // 76
    "New PIN code:", "  Security mode", "1.Security", "2.Encryption",  // 80
    "  Security", "  Encryption", "  Inquiry timeout", "Current:",  // 84
    "New inquiry timeout", "  Max. response", "Current:", "New max. response:",  // 88
    "  Set peer device", "1.Set by search", "2.Set by keyin", "  Set by search",  // 92
    "Please wait...", "No device...", "  Set by keyin", "Current:",  // 96
    "New Address:", "Address Error!!", "  Bluetooth test", "Please wait..",  // 100
    "Link fail..", "Wait for pair...", "  Bluetooth info.", "Linking port ..",  // 104
    "Local address:", "Device name:", "Link address:", "  WIFI",  // 108
    "1.Setting", "2.TCP Test", "3.Information", "  Setting",  // 112
    "1.WIFI SSID", "2.Network", "3.Connect setting", "4.System  Scale",  // 116
    "5.Power Saving", "  WIFI SSID", "1.Set by search", "2.Set by keyin",  // 120
    "[SSID]      SC RSSI", "No WIFI Module..", "Initial Fail..", "  Scan WIFI AP",  // 124
    "Please wait...", "No WIFI AP...", "  Scan WIFI AP", "Set SSID OK.",  // 128
    "Security Key:", "Input new key:", "Set Key OK.", "  Set By Keyin",  // 132
    "Current:", "New SSID:", "Security Key:", "New key:",  // 136
    "  Network", "1.DHCP", "2.IP Address", "3.Subnet Mask",  // 140
    "4.Gateway", "5.Network Type", "  Network Type", "  IP Address",  // 144
    "Current:", "New IP Address:", "IP setting success.", "DHCP is enable now.",  // 148
    "  Subnet Mask", "Current:", "New Subnet Mask:", "Mask setting success.",  // 152
    "DHCP is enable now.", "  Gateway", "Current:", "New gateway:",  // 156
    "Gateway setting ok.", "DHCP is enable now.", "  Connect Setting", "Connect IP:",  // 160
    "New IP:", "Format not correct.\"", "Connect Port:", "New Port:",  // 164
    "Over range.", "  System Scale", "  Power Saving", "  TCP test",  // 168
    "No WIFI Module.", "TCP Connected.", "WIFI Power already on.", "Connect IP:",  // 172
    "Connect Port:", "Wait for connecting.", " Connect fail.", " Connected!",  // 176
    " Any key to test.", "Start test...", "Read", "Bytes",  // 180
    "Send", "  Information", "Disable", "Enable",  // 184
    "1.Disable", "2.Enable", "1.Open key", "2.Share key",  // 188
    "1.64bit(10digits)", "2.128bit(26digits)", "1.Low", "2.Medium",  // 192
    "3.High", "1.Infrastructure", "2.AdHoc", "  Environment",  // 196
    "1.LCD contrast", "2.Backlight timer", "3.Auto off timer", "4.Always on if DC in",  // 200
    "5.Key click", "6.Vibration", "7.Power on", "8.Status bar",  // 204
    "  LCD Contrast", "Current:", "Input Contrast:", "Range:",  // 208
    "  Backlight timer", "Current:", "Always on", "Range:",  // 212
    "Input timer:", "  Auto off timer", "Current:", "Always on",  // 216
    "Range:", "Input timer:", "  Always on if DC in", "  Power On",  // 220
    "1.Resume", "2.Reset", "  Key click", "  Vibration",  // 224
    "Current:", "Range:", "Always off", "Input timer:",  // 228
    "  Status bar", "  User Menu", "1.Run Program", "2.Remote Link",  // 232
    "3.Scanner(HID)", "4.Information", "  Scanner(HID)", "Send Data:",  // 236
    "Sending....", "Send complete...", "Send fail...", "  Select Prog.",  // 240
    "No program file...", "App is over size.", "App is not correct.", "Kernel is old ver..",  // 244
    "Please update FW.", "File is using.", "  System Menu", "1.Remote Link",  // 248
    "2.Disk info.", "3.Timer setting", "4.Environment", "5.Test",  // 252
    "6.System Info.", "  Timer setting", "1.Set date & time", "2.Set time format",  // 256
    "Now date & time:", "New date & time:", "Date//time error!!", "  Set time format",  // 260
    "1.12-hour clock", "2.24-hour clock", "  Disk info.", "1.Disk C",  // 264
    "2.Disk D", "3.Disk E(SD card)", "Property", "Capacity:",  // 268
    "Used Sp.:", "Free Sp.:", "(Bytes)", "Unformatted",  // 272
    "No SD card.", "  Test", "1.Memory test", "2.Buzzer test",  // 276
    "3.LCD & LED test", "4.Keypad test", "5.Linking port test", "6.Scanner test",  // 280
    " Memory test", "Your data will lose", "Continue??", "1:Yes   ESC:No",  // 284
    "Test RAM now....", "Test fail....", "Test ok....", "  Buzzer test",  // 288
    "  Keypad test", "  Linking port test", "1.Linking port 1", "2.Linking port 2",  // 292
    "3.Linking port 3", "4.Linking port 4", "None", "Bluetooth",  // 296
    "Link fail...", "  Scanner test", "Code Type:", "Code Len.:",  // 300
    "Full Code:", "  Supervisor Menu", "1.Remote Link", "2.Format Disk",  // 304
    "3.Setting", "4.Information", "Input password", "Password error..",  // 308
    "  Format disk", "1.Format C", "2.Format D", "3.Format E(SD card)",  // 312
    "  Format disk C??", "  Format disk D??", "  Format disk E??", "1.No",  // 316
    "2.Yes", "  Format C disk", "  Format D disk", "  Format E disk",  // 320
    "Please wait...", "Format ok...", "  Setting", "1.Equipment ID",  // 324
    "2.BIOS Password", "3.BIOS default", "4.Environment", "5.Scanner",  // 328
    "6.Language", "7.Linking port", "8.Freq. set", "  Equipment ID",  // 332
    "Current:", "New ID:", "Need 4 characters...", "Range:",  // 336
    "EID error.", "  Set password", "Enter new password:", "Need 5 characters..",  // 340
    "Confirm password:", "Error password.", "  BIOS default", "All settings will",  // 344
    "be reset.", "1:Yes  2:No", "  Language", "1.English",  // 348
    "2.TC", "3.SC", "  Linking Port", "1.Port IF select",  // 352
    "2.Port IF setup", "3.Port info.", "  Port IF select", "  Port IF setup",  // 356
    "1.Linking port 1", "2.Linking port 2", "3.Linking port 3", "4.Linking port 4",  // 360
    "  Linking port 1", "  Linking port 2", "  Linking port 3", "  Linking port 4",  // 364
    "1.None", "2.COM", "3.USB", "4.Bluetooth",  // 368
    "5.WIFI", "1.COM", "2.Bluetooth", "3.WIFI",  // 372
    "  LinkingPort info.", "Port :", "Interface:", "None",  // 376
    "Baud rate:", "BT", "  Scanner", "1.Reading test",  // 380
    "2.Indication", "3.Code ID", "4.Invert Image", "5.Preamble",  // 384
    "6.Postamble", "7.Barcode config", "  Indication", "1.LED",  // 388
    "2.Beep", "  LED", "  Beep", "  Code ID",  // 392
    "1.Transmission", "2.Position", "  Transmission", "1.Disable",  // 396
    "2.Proprietary ID", "3.AIM ID", "  Position", "1.Before",  // 400
    "2.After", "  Invert Image", "  Preamble", "Current:",  // 404
    "Input Preamble:", "  Postamble", "Current:", "Input Postamble:",  // 408
    "  Barcode config", "1.Code-11", "2.Code-39", "3.Code-93",  // 412
    "4.Code-128", "5.EAN-8", "6.EAN-13", "7.UPC-A",  // 416
    "8.UPC-E", "9.Industrial 25", "10.Interleaved 25", "11.Standard 25",  // 420
    "12.MSI-Plessey", "13.UK-Plessey", "14.RSS 14", "15.RSS Limited",  // 424
    "16.RSS Expanded", "17.CODABAR", "18.Telepen", "19.Matrix 2 of 5",  // 428
    "20.China Post", "21.Pharmacode", "  Read", "  CheckSum Trans.",  // 432
    "  Max. code length", "  Min. code length", "  Truncate leading", "  Truncate ending",  // 436
    "  Code ID", "Current:", "Input Length:", "  Code-11",  // 440
    "1.Read", "2.ChkSum Tra./Ver.", "3.Max. code length", "4.Min. code length",  // 444
    "5.Truncate leading", "6.Truncate ending", "7.Code ID", "  ChkSum Tra./Ver.",  // 448
    "1.Disable/Disable", "2.Disable/One digit", "3.Disable/Two digit", "4.Enable /One digit",  // 452
    "5.Enable /Two digit", "  Code-39", "1.Read", "2.ChkSum Tra./Veri.",  // 456
    "3.Max. code length", "4.Min. code length", "5.Truncate leading", "6.Truncate ending",  // 460
    "7.Code ID", "8.Format", "9.Start/End Trans.", "  ChkSum Tra./Veri.",  // 464
    "1.Disable/Disable", "2.Disable/Enable", "3.Enable /Enable", "  Format",  // 468
    "1.Standard", "2.Full ASCII", "  Start/End Trans.", "  Code-93",  // 472
    "1.Read", "2.Max. code length", "3.Min. code length", "4.Truncate leading",  // 476
    "5.Truncate ending", "6.Code ID", "  Code-128", "1.Read",  // 480
    "2.Max. code length", "3.Min. code length", "4.Truncate leading", "5.Truncate ending",  // 484
    "6.Code ID", "7.Format", "8.UCC/EAN 128 ID", "  Format",  // 488
    "1.Standard", "2.UCC/EAN128", "  EAN-8", "1.Read",  // 492
    "2.ChkSum Trans.", "3.Truncate leading", "4.Truncate ending", "5.Code ID",  // 496
    "6.Supplement", "7.Truncate set", "8.Expansion", "  Supplement",  // 500
    "1.None", "2.2 digits", "3.5 digits", "4.2,5 digits",  // 504
    "5.UCC/EAN 128", "6.2,UCC/EAN 128", "7.5,UCC/EAN 128", "8.All",  // 508
    "  Truncate set", "1.None", "2.Truncate leading 0", "3.Expand to EAN 13",  // 512
    "4.Expand to UPCA", "  EAN-13", "1.Read", "2.ChkSum Trans.",  // 516
    "3.Truncate leading", "4.Truncate ending", "5.Code ID", "6.Supplement",  // 520
    "7.ISBN/ISSN", "  UPCA", "1.Read", "2.ChkSum Trans.",  // 524
    "3.Truncate leading", "4.Truncate ending", "5.Code ID", "6.Supplement",  // 528
    "7.Truncate set", "  UPCE", "1.Read", "2.ChkSum Trans.",  // 532
    "3.Truncate leading", "4.Truncate ending", "5.Code ID", "6.Supplement",  // 536
    "7.Truncate set", "8.Expansion", "9.UPCE1", "  Industrial 25",  // 540
    "1.Read", "2.Max. code length", "3.Min. code length", "4.Truncate leading",  // 544
    "5.Truncate ending", "6.Code ID", "  Interleaved 25", "1.Read",  // 548
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 552
    "6.Truncate ending", "7.Code ID", "  Standard 25", "1.Read",  // 556
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 560
    "6.Truncate ending", "7.Code ID", "  MSI-Plessey", "1.Read",  // 564
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 568
    "6.Truncate ending", "7.Code ID", "  ChkSum Tra./Veri.", "1.No /Disable",  // 572
    "2.No /Mod 10", "3.No /Mod 10,10", "4.No /Mod 11,10", "5.Yes/Mod 10",  // 576
    "6.Yes/Mod 10,10", "7.Yes/Mod 11,10", "  UK-Plessey", "1.Read",  // 580
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 584
    "6.Truncate ending", "7.Code ID", "  RSS 14", "1.Read",  // 588
    "2.Truncate leading", "3.Truncate ending", "4.Code ID", "5.UCC/EAN 128 emu.",  // 592
    "  RSS Limited", "1.Read", "2.Truncate leading", "3.Truncate ending",  // 596
    "4.Code ID", "5.UCC/EAN 128 emu.", "  RSS Expanded", "1.Read",  // 600
    "2.Max. code length", "3.Min. code length", "4.Truncate leading", "5.Truncate ending",  // 604
    "6.Code ID", "7.UCC/EAN 128 emu.", "  CODABAR", "1.Read",  // 608
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 612
    "6.Truncate ending", "7.Code ID", "8.Start/End Type", "9.Start/End Tran.",  // 616
    "  Start/End type", "  Start/End Tran.", "  Telepen", "1.Read",  // 620
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 624
    "6.Truncate ending", "7.Code ID", "8.Format", "  Format",  // 628
    "1.Numeric", "2.FULL ASCII", "  Matrix 2 of 5", "1.Read",  // 632
    "2.ChkSum Tra./Veri.", "3.Max. code length", "4.Min. code length", "5.Truncate leading",  // 636
    "6.Truncate ending", "7.Code ID", "  China Post", "1.Read",  // 640
    "2.Max. code length", "3.Min. code length", "4.Truncate leading", "5.Truncate ending",  // 644
    "6.Code ID", "  Pharmacode", "1.Read", "2.Max. code length",  // 648
    "3.Min. code length", "4.Truncate leading", "5.Truncate ending", "6.Code ID",  // 652
    "7.Leading A", "  Length", "Current Len.1:", "Current Len.2:",  // 656
    "Range:", "Input Len.1:", "Input Len.2:", "Current:",  // 660
    "Input set:", "Range:", "  Tran. Check Digit", "  Check Digit Veri.",  // 664
    "  Scanner", "1.Reading test", "2.Indication", "3.Transmission",  // 668
    "4.Scan set", "5.Code config", "  Indication", "1.LED",  // 672
    "2.Beep", "3.Vibrator", "  Vibrator", "  Transmission",  // 676
    "1.Tran. Preamble", "2.Tran. Postamble", "3.Tran. Code ID", "4.Tran. Code len.",  // 680
    "5.Tran. Code name", "6.Code ID position", "7.Preamble", "8.Postamble",  // 684
    "  Tran. Preamble", "  Tran. Postamble", "  Tran. Code ID", "1.Disable",  // 688
    "2.AIM ID", "3.Symbol Code ID", "  Tran. Code len.", "  Tran. Code name",  // 692
    "  Code ID position", "1.Before", "2.After", "  Scan set",  // 696
    "1.Scan Timeout", "2.Trigger Mode", "3.Picklist Mode", "4.Same code Timeout",  // 700
    "5.Scan screen mode", "6.Illumination lv.", "7.Illumination", "8.Aiming Pattern",  // 704
    "9.Inverse 1D", "  Scan timeout", "  Trigger Mode", "1.Trigger",  // 708
    "2.Hand off", "3.Auto", "  Picklist Mode", "  Same code Timeout",  // 712
    "  Scan screen mode", "  Illumination lv.", "  Illumination", "  Aiming Pattern",  // 716
    "  Inverse 1D", "1.Regular", "2.Inverse", "3.Inverse Auto",  // 720
    "  Code config", "1.Code 11", "2.Code 39", "3.Code 93",  // 724
    "4.Code 128", "5.Codabar", "6.EAN 8/JAN 8", "7.EAN 13/JAN 13",  // 728
    "8.I25", "9.MSI Plessey", "10.UPCA", "11.UPCE",  // 732
    "12.Matrix 2 of 5", "13.PDF-417", "14.MicroPDF", "15.UPC/EAN",  // 736
    "16.Australia Post", "17.Japan Postal", "18.KIX Code", "19.USPS",  // 740
    "20.UPU", "21.Aztec", "22.Data Matrix", "23.Maxicode",  // 744
    "24.Discrete 2 of 5", "25.Chinese 2 of 5", "26.GS1 Data Bar", "27.Korean 3 of 5",  // 748
    "28.Postal codes", "29.Composite", "30.QR Code", "31.Micro QR",  // 752
    "32.Security Levels", "33.OCR", "  Code 11", "1.Read",  // 756
    "2.Check Digit Veri.", "3.Tran. Check Digit", "4.Length", "  Check Digit Veri.",  // 760
    "1.Disable", "2.1 Check Digit", "3.2 Check Digits", "  Code 39",  // 764
    "1.Read", "2.Check Digit Veri.", "3.Tran. Check Digit", "4.Length",  // 768
    "5.Full ASCII", "6.Code 32 Prefix", "7.Trioptic Code 39", "8.Convert Code 32",  // 772
    "  Full ASCII", "  Code 32 Prefix", "  Trioptic Code 39", "  Convert Code 32",  // 776
    "  Code 93", "1.Read", "2.Length", "  Code 128",  // 780
    "1.Read", "2.Length", "3.ISBT128", "4.GS1-128",  // 784
    "5.ISBT Concat.", "6.Check ISBT Table", "7.ISBT Concat. Red.", "  ISBT128",  // 788
    "  GS1-128", "  Check ISBT Table", "  ISBT Concat. Red.", "  ISBT Concat.",  // 792
    "1.Disable", "2.Enable", "3.Auto", "  Codabar",  // 796
    "1.Read", "2.Length", "3.CLSI Editing", "4.NOTIS Editing",  // 800
    "  CLSI Editing", "  NOTIS Editing", "  EAN 8/JAN 8", "1.Read",  // 804
    "2.Zero Extend", "  Zero Extend", "  EAN 13/JAN 13", "  I25",  // 808
    "1.Read", "2.Check Digit Veri", "3.Tran. Check Digit", "4.Length",  // 812
    "5.Convert to EAN 13", "  Check Digit Veri.", "1.Disable", "2.USS Check Digit",  // 816
    "3.OPCC Check Digits", "  Convert to EAN 13", "  MSI Plessey", "1.Read",  // 820
    "2.Check Digits", "3.Tran. Check Digit", "4.Length", "5.Chksum Algorithm",  // 824
    "  Check Digits", "1.One Check Digit", "2.Two Check Digits", "  Chksum Algorithm",  // 828
    "1.MOD 10/MOD 11", "2.MOD 10/MOD 10", "  UPCA", "1.Read",  // 832
    "2.Tran. Check Digit", "3.UPCA Preamble", "  UPCA Preamble", "1.Disable",  // 836
    "2.System char.Only", "3.System & Country", "  UPCE", "1.Read",  // 840
    "2.Tran. Check Digit", "3.UPCE1", "4.UPCE to UPCA", "5.UPCE1 Tran. Chksum",  // 844
    "6.UPCE1 to UPCA", "7.UPCE Preamble", "8.UPCE1 Preamble", "  UPCE1",  // 848
    "  UPCE to UPCA", "  UPCE1 Tran. Chksum", "  UPCE1 to UPCA", "  UPCE Preamble",  // 852
    "  UPCE1 Preamble", "  Matrix 2 of 5", "1.Read", "2.Check Digits",  // 856
    "3.Tran. Check Digit", "4.Length", "  Check Digits", "  PDF-417",  // 860
    "  MicroPDF", "1.Read", "2.Code128 Emulation", "  Code128 Emulation",  // 864
    "  UPC/EAN", "1.Bookland EAN", "2.Bookland ISBN", "3.UCC Coupon Ext.",  // 868
    "4.Supplemental", "5.Supplemental Red.", "6.Prog. Supple. 1", "7.Prog. Supple. 2",  // 872
    "8.Supple. AIM ID", "9.Coupon Report", "10.ISSN EAN", "  Bookland EAN",  // 876
    "  Bookland ISBN", "1.Bookland ISBN-10", "2.Bookland ISBN-13", "  UCC Coupon Ext.",  // 880
    "  Supplemental", "1.Ignore", "2.Only decode with", "3.Auto discriminate",  // 884
    "4.Smart Mode", "5.378/379 on", "6.978/979 on", "7.414/419/434/439 on",  // 888
    "8.977 on", "9.491 on", "10.Prog. Supple. 1", "11.Prog. Supple. 1&2",  // 892
    "12.Smart Prog. 1", "13.Smart Prog. 1&2", "  Supplemental Red.", "  Prog. Supple. 1",  // 896
    "  Prog. Supple. 2", "  Supple. AIM ID", "1.Separate", "2.Combined",  // 900
    "3.Separate Tran.", "  Coupon Report", "1.Old Coupon", "2.New Coupon",  // 904
    "3.Both Coupon", "  ISSN EAN", "  Australia Post", "1.Read",  // 908
    "2.Format", "  Format", "1.Auto", "2.Raw Format",  // 912
    "3.Alpha. Encoding", "4.Numeric Encoding", "  Japan Postal", "  KIX Code",  // 916
    "  USPS", "  UPU", "  Aztec", "1.Read",  // 920
    "2.Inverse", "  Inverse", "1.Regular", "2.Inverse",  // 924
    "3.Auto", "  Data Matrix", "1.Read", "2.Inverse",  // 928
    "  Inverse", "1.Regular", "2.Inverse", "3.Auto",  // 932
    "  Maxicode", "  Discrete 2 of 5", "1.Read", "2.Length",  // 936
    "  Chinese 2 of 5", "  GS1 Data Bar", "1.GS1 DataBar-14", "2.GS1 DataBar Lim.",  // 940
    "3.GS1 DataBar Expand", "4.Convert to UPC/EAN", "5.Lim. security lv.", "  GS1 DataBar-14",  // 944
    "  GS1 DataBar Lim.", "  GS1 DataBar Expand", "  Convert to UPC/EAN", "  Lim. security lv.",  // 948
    "1.Level 1", "2.Level 2", "3.Level 3", "4.Level 4",  // 952
    "  Korean 3 of 5", "  Postal codes", "1.US Postnet", "2.US Planet",  // 956
    "3.Tran. US Chksum", "4.UK Postal", "5.Tran. UK Chksum", "  US Postnet",  // 960
    "  US Planet", "  Tran. US Chksum", "  UK Postal", "  Tran. UK Chksum",  // 964
    "  Composite", "1.Composite CC-C", "2.Composite CC-A/B", "3.Composite TLC-39",  // 968
    "4.UPC Mode", "5.GS1-128 Emu. Mode", "  Composite CC-C", "  Composite CC-A/B",  // 972
    "  Composite TLC-39", "  UPC Mode", "1.UPC Never Linked", "2.UPC Always Linked",  // 976
    "3.Auto", "  GS1-128 Emu. Mode", "  QR Code", "1.Read",  // 980
    "2.Inverse", "  Inverse", "1.Regular", "2.Inverse",  // 984
    "3.Auto", "  Micro QR", "  Security Levels", "1.Redundancy Lv.",  // 988
    "2.Security Lv.", "3.Interchar. Gap", "  Redundancy Lv.", "1.Level 1",  // 992
    "2.Level 2", "3.Level 3", "4.Level 4", "  Security Lv.",  // 996
    "1.Level 0", "2.Level 1", "3.Level 2", "4.Level 3",  // 1000
    "  Interchar. Gap", "1.Normal", "2.Large", "  OCR",  // 1004
    "1.Read", "2.OCR-A Variant", "3.OCR-B Variant", "4.OCR Orientation",  // 1008
    "5.OCR Lines", "6.OCR Characters", "7.OCR Quiet Zone", "8.Inverse OCR",  // 1012
    "  Read", "1.OCR off", "2.OCR-A", "3.OCR-B",  // 1016
    "4.US Currency", "5.MICR E13B", "  OCR-A Variant", "1.Full ASCII",  // 1020
    "2.Reserved 1", "3.Reserved 2", "4.Banking", "  OCR-B Variant",  // 1024
    "1.Full ASCII", "2.Banking", "3.Limited", "4.TD1 3 Line ID Card",  // 1028
    "5.Passport", "6.ISBN 10-Digit", "7.ISBN 10/13-Digit", "8.TD2 2-Line ID Card",  // 1032
    "9.Visa Type A", "10.Visa Type B", "11.Auto TD1/TD2", "  OCR Orientation",  // 1036
    "1.Orientation 0", "2.Orientation 270", "3.Orientation 180", "4.Orientation 90",  // 1040
    "5.Omnidirectional", "  OCR Lines", "1.OCR 1 Line", "2.OCR 2 Line",  // 1044
    "3.OCR 3 Line", "  OCR Characters", "Current Min.:", "Current Max.:",  // 1048
    "Range:", "Input Min.:", "Input Max.:", "  OCR Quiet Zone",  // 1052
    "  Inverse OCR", "1.Regular Only", "2.Inverse Only", "3.Auto",  // 1056
    "  Freq. set", "1.868", "2.920", "  Message Menu",  // 1060
    "1.Read priority Msg.", "2.Read Msg.", "3.Send Msg.", "4.Auto send set",  // 1064
    "No message...", "Get from:", "Send to:", "Time:",  // 1068
    "Page:", "  Send Message", "You have a message", "not send.",  // 1072
    "Send again??", "1:Send", "2:Cancel", "Sending.....",  // 1076
    "Send success...", "Send fail.", "Send to:", "Message:",  // 1080
    "Send fail, retry?", "1.Yes  2.Cancel", "  Auto send set", "Off",  // 1084
    "Port is open.", "Value refused.",  // 1088
};
