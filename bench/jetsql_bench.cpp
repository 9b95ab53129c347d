// The SQL layer's share of the sample database's cost: parsing the INSERT
// statements and converting their quoted values, 111,520 rows as the sample
// database generator writes them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/jetsql/convert.h"
#include "engine/jetsql/parser.h"

using namespace tezgah;

int main() {
  const Locale tr = Locale::Turkish();
  jetsql::Statement create;
  if (!jetsql::ParseStatement("CREATE TABLE ELEMANLAR(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),"
                              "YAS SHORT,MAAS CURRENCY,GIRIS DATE)",
                              create)) {
    std::puts("CREATE TABLE was refused");
    return 1;
  }
  const auto& columns = std::get<jetsql::CreateTable>(create).table.columns;

  const int rows = 111520;
  std::vector<std::string> sql;
  sql.reserve(rows);
  for (int k = 0; k < rows; ++k) {
    sql.push_back("INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS)VALUES('ABDULKADİR AÇIKGÖZ" +
                  std::to_string(k) + "','KAHRAMANMARAŞ','212 37 08','" + std::to_string(16 + k % 20) + "','" +
                  std::to_string(600 + k % 10000) + "','" + std::to_string(1 + k % 28) + ".12.2026')");
  }

  // The best of five passes, so that other work on the machine counts less.
  double best = 1e9;
  for (int pass = 0; pass < 5; ++pass) {
    jetsql::Statement st;
    jet::Value value;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& s : sql) {
      if (!jetsql::ParseStatement(s, st)) return 1;
      const auto& ins = std::get<jetsql::Insert>(st);
      for (std::size_t i = 0; i < ins.values.size(); ++i) {
        if (!jetsql::ConvertLiteral(ins.values[i], columns[i], tr, value)) return 1;
      }
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
  }
  std::printf("parse + convert: %d INSERTs (6 values each) in %.3f s = %.0f rows/s, %.2f us/row\n", rows,
              best, rows / best, best * 1e6 / rows);
}
