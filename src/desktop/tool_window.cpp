#include "desktop/tool_window.h"

#include <QHideEvent>
#include <QKeyEvent>

namespace tezgah {

ToolWindow::ToolWindow(EscRule rule, QWidget* parent) : KeyPreviewWindow(parent), rule_(rule) {
  setWindowFlag(Qt::Window);
  // Closing by the frame or by Esc discards the window; a hidden one lives on.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
}

void ToolWindow::showModally() {
  if (!loaded_) {
    loaded_ = true;
    load();
  }
  showMaximized();
  raise();
  activateWindow();
  activated();
}

bool ToolWindow::previewKey(QKeyEvent& key) {
  if (key.key() == Qt::Key_Escape) {
    if (rule_ == EscRule::Hide) {
      hide();
    } else {
      close();
    }
    return true;
  }
  return handleKey(key);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  KeyPreviewWindow::hideEvent(event);
  // A hide from the window system (minimising) is no dismissal.
  if (!event->spontaneous()) emit dismissed();
}

}  // namespace tezgah
