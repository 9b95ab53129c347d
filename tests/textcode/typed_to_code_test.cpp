// DIZI's generators over typed lines.
#include <gtest/gtest.h>

#include "textcode/typed_to_code.h"

namespace tezgah::textcode {
namespace {

TEST(TypedToCode, DefaultSourceGivesTheNewCollection) {
  EXPECT_EQ(YeniDizi(kDefaultSource).lines(),
            (std::vector<std::string>{"SUB DIZI_OLUSTUR(LISTE)", "DIM P1 AS NEW COLLECTION", "P1.Add \"A=\"\"ANKARA\"\"\"",
                                      "P1.Add \"B=\"\"ESKİŞEHİR\"\"\"", "SET LISTE=P1", "END SUB"}));
}

struct Case {
  const char* what;
  std::string source;
  std::vector<std::string> writer, append, array;
};

TEST(TypedToCode, LineGenerators) {
  const Case cases[] = {
      {"empty source gives the fixed lines",
       "",
       {"SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"PROG01.TXT\")", "OPEN DOSYAADI FOR OUTPUT AS #1", "CLOSE #1", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "END SUB"}},
      {"blank lines dropped, lines trimmed",
       "  bir  \r\n\r\n   \r\niki\niki2\r\n",
       {"SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"PROG01.TXT\")", "OPEN DOSYAADI FOR OUTPUT AS #1", "PRINT #1, \"bir\"",
        "PRINT #1, \"iki\"", "PRINT #1, \"iki2\"", "CLOSE #1", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "P1.Add \"bir\"", "P1.Add \"iki\"", "P1.Add \"iki2\"", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "P1.Add ARRAY(\"bir\")", "P1.Add ARRAY(\"iki\")", "P1.Add ARRAY(\"iki2\")", "END SUB"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosyayaYaz(c.source, kDefaultTargetFile).lines(), c.writer) << c.what;
    EXPECT_EQ(EklemeliDizi(c.source).lines(), c.append) << c.what;
    EXPECT_EQ(EklemeliArrayDizi(c.source).lines(), c.array) << c.what;
  }
}

TEST(TypedToCode, WriterTargetNameIsALiteral) {
  EXPECT_EQ(DosyayaYaz("a", "").line(1), "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"\")");
  EXPECT_EQ(DosyayaYaz("a", "a\"b.txt").line(1), "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"a\"\"b.txt\")");
}

TEST(TypedToCode, TextBoxFillerEmptiesTheBoxAndKeepsInnerSpaces) {
  EXPECT_EQ(TextBoxFiller("  a \"b\"  \r\n\r\n  c  \r\n"),
            "SUB TEXT(TEXT1 as textbox)\r\nTEXT1=\"\"\r\n"
            "TEXT1=TEXT1 & \"a \"\"b\"\"  \"& VBA.vbCrLf\r\n"
            "TEXT1=TEXT1 & \"  c  \"& VBA.vbCrLf\r\n"
            "END SUB");
  EXPECT_EQ(TextBoxFiller(""), "SUB TEXT(TEXT1 as textbox)\r\nTEXT1=\"\"\r\nEND SUB");
}

TEST(TypedToCode, SnippetIsSeventeenLines) {
  const std::string s = CollectionWriterSnippet();
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 17);
  EXPECT_EQ(s.substr(0, 38), "Sub DOSYAYA_COL_YAZ(LISTE, DOSYAADI)\r\n");
  EXPECT_NE(s.find("\r\nPrint #1, LISTE(R)\r\nNext\r\nClose\r\nEnd Sub\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tezgah::textcode
