#pragma once
// The common behaviour of the windows that the main menu opens: shown
// modally over the menu, Esc hides (keeping the contents) or closes (so the
// next opening starts from the defaults), loaded once per life.
#include "desktop/key_preview_window.h"

namespace tezgah {

class ToolWindow : public KeyPreviewWindow {
  Q_OBJECT
 public:
  enum class EscRule { Hide, Close };

  ToolWindow(EscRule rule, QWidget* parent = nullptr);

  // Shows the window maximised and modal; runs the load step on the first
  // showing only.
  void showModally();
  bool isLoaded() const { return loaded_; }

 signals:
  // Hidden or closed: the menu is in front again.
  void dismissed();
  // Asks the menu to show another tool window modally over this one (the
  // few windows that open a second one, such as the converter's Shift+Enter).
  void toolWindowRequested(const QString& name);

 protected:
  // Fills the window the first time it is shown.
  virtual void load() {}
  // Each time the menu shows the window (focus placement). Coming back from
  // another program is no new showing and leaves the focus where it was.
  virtual void activated() {}
  // Keys the window handles besides Esc; true consumes the key.
  virtual bool handleKey(QKeyEvent&) { return false; }

  bool previewKey(QKeyEvent& key) override;
  void hideEvent(QHideEvent* event) override;

 private:
  EscRule rule_;
  bool loaded_ = false;
};

}  // namespace tezgah
