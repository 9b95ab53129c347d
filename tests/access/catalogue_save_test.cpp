/*
 * Checks that saving a table definition refuses bad input without leaving files behind and
 * explains the refusal, and that field names and definition texts are rewritten as expected. The
 * tests that save work in fresh temporary folders; the others compare strings alone.
 */
#include "access/catalogue_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "access/sample_catalogue.h"
#include "access/table_definition.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

TEST(CatalogueSave, RefusedSavesWriteNothing) {
  // The folder is new and the file is never created beforehand, so its absence at the end shows
  // that neither refusal made it.
  const fs::path file = test::FreshTempDir("catalogue-save") / "YOK.mdb";
  const std::string definition = COL_TEXTBOX(COL_ELEMANLAR2());
  EXPECT_FALSE(SaveTableDefinition(file, "", 0, definition).ok);
  // A definition of blanks and line breaks counts as empty.
  EXPECT_FALSE(SaveTableDefinition(file, "T", 0, "\r\n  \r\n").ok);
  EXPECT_FALSE(fs::exists(file));
  // Kind 1 drops the key clause but keeps the blank before it, hence the space ahead of the line
  // break; kind 0 below leaves the text alone.
  EXPECT_EQ(DefinitionForKind("A TEXT(5) NOT NULL PRIMARY KEY\r\nB SHORT\r\n", 1), "A TEXT(5) \r\nB SHORT\r\n");
  EXPECT_EQ(DefinitionForKind("A TEXT(5) NOT NULL PRIMARY KEY", 0), "A TEXT(5) NOT NULL PRIMARY KEY");
}

TEST(CatalogueSave, ABadTableNameOrAFolderIsNamedWithTheReason) {
  const fs::path dir = test::FreshTempDir("catalogue-save-names");
  const std::string definition = COL_TEXTBOX(COL_ELEMANLAR());
  const Status blank = SaveTableDefinition(dir / "a.mdb", "iki kelime", 0, definition);
  ASSERT_FALSE(blank.ok);
  EXPECT_TRUE(blank.message.starts_with("\"iki kelime\" TABLO ADINDA BOŞLUK OLAMAZ")) << blank.message;
  EXPECT_NE(blank.message.find("AYRINTI: "), std::string::npos) << blank.message;  // the engine's words follow
  // In brackets a blank is part of the name, and the engine takes it.
  EXPECT_TRUE(SaveTableDefinition(dir / "a.mdb", "[iki kelime]", 0, definition).ok);

  fs::create_directory(dir / "klasor.mdb");
  const Status folder = SaveTableDefinition(dir / "klasor.mdb", "T", 0, definition);
  ASSERT_FALSE(folder.ok);
  EXPECT_EQ(folder.message, "\"" + (dir / "klasor.mdb").string() + "\" BİR KLASÖR, ACCESS DOSYASI DEĞİL; TABLO OLUŞTURULMADI.");
  // The refusal must not leave working files inside the folder either.
  EXPECT_TRUE(fs::is_empty(dir / "klasor.mdb"));
}

TEST(CatalogueFieldNames, FixingElemanlarTwoKeepsTheTypesInTheNames) {
  const LineList fixed = SplitLines(ALAN_OLUSTUR(COL_TEXTBOX(COL_ELEMANLAR2())));
  // Lines are counted from 1, so line(6) is the last of the six.
  ASSERT_EQ(fixed.count(), 6u);
  EXPECT_EQ(fixed.line(1), "ADSOYAD TEXT(50)");
  EXPECT_EQ(fixed.line(4), "YAS_SHORT TEXT(50)");
  EXPECT_EQ(fixed.line(5), "MAAS_CURRENCY TEXT(50)");
  EXPECT_EQ(fixed.line(6), "GIRIS_DATE TEXT(50)");
}

}  // namespace
}  // namespace tezgah
