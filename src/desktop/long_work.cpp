#include "desktop/long_work.h"
#include "desktop/ui_text.h"

#include <QApplication>
#include <QProgressDialog>
#include <climits>

namespace tezgah {

LongWork::LongWork(QWidget* window, const QString& title, const QString& label, int steps)
    : dialog_(std::make_unique<QProgressDialog>(label, UiText("İPTAL"), 0, steps, window)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dialog_->setObjectName("long_work_progress");
  dialog_->setWindowTitle(title);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(INT_MAX);  // shown by stillWanted, after ShowAfterMs()
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  clock_.start();
}

LongWork::~LongWork() {
  dialog_->reset();
  QApplication::restoreOverrideCursor();
}

bool LongWork::stillWanted(const QString& label, int step) {
  if (!dialog_->isVisible() && clock_.elapsed() >= ShowAfterMs()) dialog_->show();
  dialog_->setLabelText(label);
  if (dialog_->maximum() > 0) dialog_->setValue(step);
  // Until the box shows, the window takes no clicks or keys: the work in
  // hand must not be started again from within itself.
  QApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  return !dialog_->wasCanceled();
}

int LongWork::ShowAfterMs() {
  bool given = false;
  const int ms = qEnvironmentVariableIntValue("TEZGAH_PROGRESS_AFTER_MS", &given);
  return given && ms >= 0 ? ms : 500;
}

bool LongWork::cancelled() const { return dialog_->wasCanceled(); }

}  // namespace tezgah
