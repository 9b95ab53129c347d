#pragma once
// The main menu: twelve buttons, one per tool window, the update link and
// the hidden PROGRAM METİNLERİ entry. Esc or closing it ends the program.
#include <QPointer>
#include <map>
#include <string>

#include "desktop/key_preview_window.h"

class QAction;
class QLabel;
class QPushButton;

namespace tezgah {

class Settings;
class ToolWindow;
class ToolWindowRegistry;

class MenuWindow : public KeyPreviewWindow {
  Q_OBJECT
 public:
  MenuWindow(Settings& settings, const ToolWindowRegistry& registry, QWidget* parent = nullptr);
  ~MenuWindow() override;

  // Shows the named tool window modally: the kept one when it was hidden,
  // a new one when it was closed or never opened. Null when none exists.
  ToolWindow* openToolWindow(const std::string& name);
  void changeWorkspaceFolder(const QString& folder);

 signals:
  void programEnding();

 protected:
  bool previewKey(QKeyEvent& key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildButtons(QWidget* surface);
  void buildLanguageChoice();
  void buildHiddenEntry();
  void surfacePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void openUpdatePage();
  void chooseWorkspaceFolder();
  void showWorkspaceFolder();

  Settings& settings_;
  const ToolWindowRegistry& registry_;
  QWidget* surface_ = nullptr;
  QLabel* link_ = nullptr;
  QLabel* workspaceLabel_ = nullptr;
  QAction* programTexts_ = nullptr;
  std::map<std::string, QPointer<ToolWindow>> windows_;
  bool ending_ = false;
};

}  // namespace tezgah
