/*
 * Checks CString's slicing, searching, editing and formatting on short literals, including
 * arguments outside the text and bytes above 0x7F.
 */
#include "platform/archive/cstring.h"

#include <gtest/gtest.h>

TEST(CString, SlicingClampsOutOfRange)
{
    CString s("FONT16.LFT");
    EXPECT_EQ(s.Left(4), CString("FONT"));
    EXPECT_EQ(s.Right(3), CString("LFT"));
    EXPECT_EQ(s.Mid(7), CString("LFT"));
    EXPECT_EQ(s.Mid(4, 2), CString("16"));
    EXPECT_EQ(s.Left(99), s);
    // A negative count acts as zero, and a start past the ten characters gives an empty string.
    EXPECT_EQ(s.Right(-1), CString(""));
    EXPECT_EQ(s.Mid(50), CString(""));
    EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, SearchAndEdit)
{
    CString path("/home/u/Documents/a.dat");
    EXPECT_EQ(path.ReverseFind('/'), 17);
    EXPECT_EQ(path.Find("Documents"), 8);
    EXPECT_EQ(path.Find('x'), -1);
    CString quoted("say \"hi\"");
    // Each quote is doubled once: the inserted ones are not searched again, or the replacing would
    // never end.
    EXPECT_EQ(quoted.Replace("\"", "\"\""), 2);
    EXPECT_EQ(quoted, CString("say \"\"hi\"\""));
    CString padded("  Abc  ");
    EXPECT_EQ(padded.Trim(), CString("Abc"));
    EXPECT_EQ(CString("abc").MakeUpper(), CString("ABC"));
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
}

TEST(CString, BytesAboveAsciiStayUntouched)
{
    // Big5 bytes: case mapping and trimming leave them as they are.
    CString big5("\xA4\xA4\xA4\xE5 a");
    big5.MakeUpper();
    EXPECT_EQ(big5, CString("\xA4\xA4\xA4\xE5 A"));
}

TEST(CString, Format)
{
    CString s;
    s.Format("SUB FN_DRAVIK%d\r\n", 12);
    EXPECT_EQ(s, CString("SUB FN_DRAVIK12\r\n"));
    s.AppendFormat("%s%%", "x");
    EXPECT_EQ(s, CString("SUB FN_DRAVIK12\r\nx%"));
    CString big;
    big.Format("%0500d", 1);
    // The result is far longer than the format text, so the buffer has to be sized by the
    // formatted length.
    EXPECT_EQ(big.GetLength(), 500);
}
