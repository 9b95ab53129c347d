#pragma once
// Opens the folders (and files) the windows show in the file browser with
// the desktop's opener, and watches it: when the opener cannot start, or
// ends without having found a program to show the folder with, the window
// that asked says so in its status line with the folder's path, so the user
// can open it by hand.
#include <QObject>
#include <QString>

class QUrl;

namespace tezgah {

class FolderOpener : public QObject {
  Q_OBJECT
 public:
  // `opener` is run with the path as its one argument.
  explicit FolderOpener(QString opener = QStringLiteral("xdg-open"), QObject* parent = nullptr);
  ~FolderOpener() override;

  // From now on QDesktopServices hands every file: address to open().
  void install();

  // The status line's words when `path` could not be shown.
  static QString FailureText(const QString& path);

 public slots:
  void open(const QUrl& url);

 private:
  QString opener_;
  bool installed_ = false;
};

}  // namespace tezgah
