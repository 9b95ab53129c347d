#pragma once
// KAYDET of the page windows without the window: the query and the three
// pages written below the working folder, and for Access the pages' database.
#include <filesystem>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "base/status.h"
#include "webpages/page_inputs.h"

namespace tezgah::webpages {

// A failed database is recorded after the pages are in place: the steps
// after a failure still run.
struct SaveOutcome : Outcome {
  std::filesystem::path folder;  // the target folder
};

// "SQLfabrika" for SQL Server, "<B_VERI up to its first dot>_MDB" for Access.
std::string PagesFolderName(Backend backend, std::string_view mdbFileName, std::string_view database);

// B_VERI as KAYDET leaves it: with ".mdb" added for Access unless its
// upper-cased text holds ".MDB".
std::string SavedDatabaseName(Backend backend, std::string database);

// Writes SQLTABLO.TXT, index.html, oku.asp and ekleform.asp into
// workspace/<folder name>/<B_TABLO>, the Access back end also its database
// there with the table B_TABLO. `in.database` should already be
// SavedDatabaseName. Names that would leave the working folder or that the
// pages cannot write as code (CheckPageNames), and a table that cannot be
// read, are refused before anything is made. The four files go in through
// one WorkspaceWriter, all or none, checked with the database's place
// before anything is written; a failed database is reported after them.
SaveOutcome SaveAllPages(const std::filesystem::path& workspace, Backend backend, const std::filesystem::path& mdb,
                         std::string_view table, const PageInputs& in);

}  // namespace tezgah::webpages
