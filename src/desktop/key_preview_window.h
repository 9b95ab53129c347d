#pragma once
// A main window that sees every key before its controls do, the way all of
// the program's windows handle keys at window level.
#include <QMainWindow>

class QKeyEvent;

namespace tezgah {

class KeyPreviewWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit KeyPreviewWindow(QWidget* parent = nullptr);

 protected:
  // Called for each key pressed anywhere in this window; true consumes it.
  virtual bool previewKey(QKeyEvent& key) = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tezgah
