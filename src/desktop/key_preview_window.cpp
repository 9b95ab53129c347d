#include "desktop/key_preview_window.h"

#include <QApplication>
#include <QKeyEvent>

namespace tezgah {

KeyPreviewWindow::KeyPreviewWindow(QWidget* parent) : QMainWindow(parent) {
  // An application-wide filter runs before the focused control's own
  // handler, which a filter on the window itself would not.
  qApp->installEventFilter(this);
}

bool KeyPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this || !isVisible()) return false;
  return previewKey(*static_cast<QKeyEvent*>(event));
}

}  // namespace tezgah
