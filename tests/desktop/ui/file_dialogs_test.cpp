// The desktop's own file dialogs speak Turkish in their file list: the kind
// of a folder, the dates, and columns that show their whole header.
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "desktop/file_dialogs.h"
#include "desktop/qt_translations.h"
#include "support/test_paths.h"

using namespace tezgah;
namespace fs = std::filesystem;

// The one test builds a folder with known contents, shows a real QFileDialog on it and reads the
// list back through the dialog's own tree view and model.
class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallQtTurkish(*qApp); }

  void theListIsTurkishAndItsHeadersFit() {
    const fs::path dir = test::FreshTempDir("file_dialogs");
    fs::create_directory(dir / "alt");
    // The temporary stream is closed at the end of this statement, so the single byte is on disk
    // before the file is opened again. That byte is the size checked below as "1 bayt".
    std::ofstream(dir / "rapor.txt") << "x";
    const QDateTime when(QDate(2026, 12, 25), QTime(10, 5));
    QFile file(QString::fromStdString((dir / "rapor.txt").string()));
    // ReadWrite keeps the content, where WriteOnly alone would truncate the file and turn its size
    // into 0. The time can be set only while the file is open.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Klasör"), QString::fromStdString(dir.string()));
    MakeTurkish(dialog);
    dialog.resize(900, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(tree);
    QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    // The file system model reads folders in the background, so the rows are polled for. Two are
    // expected: alt and rapor.txt.
    QVERIFY(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000));
    QString kind, date, size;
    // Rows are found by name, so the sort order doesn't matter. Column 1 is the size, 2 the kind
    // and 3 the date.
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QString name = model->index(row, 0, root).data().toString();
      if (name == "alt") kind = model->index(row, 2, root).data().toString();
      if (name == "rapor.txt") date = model->index(row, 3, root).data().toString();
      if (name == "rapor.txt") size = model->index(row, 1, root).data().toString();
    }
    QCOMPARE(kind, QString::fromUtf8("Klasör"));
    QCOMPARE(date, QLocale(QLocale::Turkish, QLocale::Turkey).toString(when, QLocale::ShortFormat));
    // The comparison above follows whatever the locale's short form is; this pins day, month and a
    // four-digit year.
    QVERIFY2(date.startsWith("25.12.2026"), qPrintable(date));
    QCOMPARE(size, QStringLiteral("1 bayt"));
    // Every column shows its whole header text.
    QHeaderView* header = tree->header();
    QTest::qWait(100);
    // Starts at 1, so the name column isn't measured.
    for (int column = 1; column < header->count(); ++column) {
      const QString title = model->headerData(column, Qt::Horizontal).toString();
      QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(title), qPrintable(title));
    }
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Değiştirilme Tarihi"));
    if (const QString shot = qEnvironmentVariable("TEZGAH_SCREENSHOT"); !shot.isEmpty()) dialog.grab().save(shot);
  }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
