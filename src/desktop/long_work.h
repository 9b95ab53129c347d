#pragma once
// Long work in a window (a large file converted, everything copied): an
// hourglass at once, a progress box with İPTAL once the work has taken
// longer than a moment, and the window repainted throughout. The work calls
// stillWanted() now and then; false means the user cancelled.
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tezgah {

class LongWork {
 public:
  // `steps` 0 shows a moving bar without an end.
  LongWork(QWidget* window, const QString& title, const QString& label, int steps = 0);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // Shows `label` (and `step` of the steps), lets the window repaint and
  // answers whether to go on.
  bool stillWanted(const QString& label, int step = 0);
  bool cancelled() const;
  QProgressDialog& dialog() { return *dialog_; }

  // How long the work runs before the box shows: half a second, or the
  // milliseconds of TEZGAH_PROGRESS_AFTER_MS (the tests show it at once).
  static int ShowAfterMs();

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer clock_;
};

}  // namespace tezgah
