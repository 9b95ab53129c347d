// A save-all whose folder the desktop cannot show: the window's status line
// says so with the folder's path; an opener that works leaves it alone.
#include <QAction>
#include <QStatusBar>
#include <QTest>

#include "gen/asp/ui/asp_window.h"
#include "desktop/folder_opener.h"
#include "desktop/status_history.h"
#include "support/ui/window_fixture.h"

using namespace tezgah;
namespace fs = std::filesystem;

class FolderOpenerTest : public QObject, public test::WindowFixture<AspWindow> {
  Q_OBJECT
 private:
  QString expected() {
    return FolderOpener::FailureText(QString::fromStdString((workspace_ / "asp" / "adres").string()));
  }
  // Save-all with `opener` as the desktop's opener; the status line once the
  // message is there or `patience` has passed (the opener ends later).
  QString saveAllWith(const QString& opener, int patience) {
    FolderOpener folders(opener);
    folders.install();
    window_->statusBar()->clearMessage();
    window_->findChild<QAction*>(QString::fromUtf8("TÜMÜNÜ_KAYDET"))->trigger();
    const QString message = expected();
    const bool told = QTest::qWaitFor([&] { return window_->statusBar()->currentMessage().contains(message); },
                                      patience);
    Q_UNUSED(told);
    return window_->statusBar()->currentMessage();
  }

 private slots:
  void initTestCase() { useOwnSettings("folder_opener"); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { window_.reset(); }

  void noFileBrowserIsToldInTheStatusLineWithThePath_data() {
    QTest::addColumn<QString>("opener");
    QTest::newRow("opener ends in failure, as xdg-open does without a browser") << QString("false");
    QTest::newRow("no opener on the system") << QString("/nonexistent/xdg-open");
  }
  void noFileBrowserIsToldInTheStatusLineWithThePath() {
    QFETCH(QString, opener);
    const QString shown = saveAllWith(opener, 5000);
    QVERIFY2(shown.contains(expected()), qPrintable(shown));
    QVERIFY(expected().startsWith(QString::fromUtf8("Dosya gezgini açılamadı; klasörü kendiniz açın: /")));
    QVERIFY(fs::is_regular_file(workspace_ / "asp" / "adres" / "ekle.asp"));
  }

  // What the window said before stays in the tooltip; the line shows the
  // newest message alone, so it never falls past the right edge.
  void theNewestMessageStandsAloneAndOlderOnesInTheTooltip() {
    FolderOpener folders("false");
    folders.install();
    for (int i = 1; i <= 6; ++i) ShowNewestStatus(window_->statusBar(), QStringLiteral("not %1").arg(i));
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("not 6"));
    window_->findChild<QAction*>(QString::fromUtf8("TÜMÜNÜ_KAYDET"))->trigger();
    QVERIFY(QTest::qWaitFor([&] { return window_->statusBar()->currentMessage() == expected(); }, 5000));
    QCOMPARE(window_->statusBar()->toolTip().split("\n"),
             (QStringList{expected(), "not 6", "not 5", "not 4", "not 3"}));
  }

  void aWorkingOpenerLeavesTheStatusLineAlone() {
    const QString shown = saveAllWith("true", 1000);
    QVERIFY2(!shown.contains(QString::fromUtf8("Dosya gezgini")), qPrintable(shown));
  }
};

QTEST_MAIN(FolderOpenerTest)
#include "folder_opener_test.moc"
