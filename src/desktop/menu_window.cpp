/*
 * Builds the menu from a fixed button table and a registry of tool window factories, and keeps
 * each opened tool window for the next request. Button clicks, the hidden action and requests from
 * the tool windows themselves meet in openToolWindow, which creates or reuses a window and shows
 * it. Mouse presses on the bare surface and on the link, and the Esc key, come in through the
 * event filter instead. Folder, language and link address are read from the shared settings
 * object, which must outlive the menu. Closing goes through closeEvent, which announces the end
 * once and then stops the event loop.
 */
#include "desktop/menu_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/settings.h"
#include "desktop/desktop.h"
#include "base/text_file.h"
#include "base/ui_language.h"
#include "base/version.h"
#include "desktop/caption.h"
#include "desktop/file_dialogs.h"
#include "desktop/link_cursor.h"
#include "desktop/tool_window.h"
#include "desktop/tool_window_registry.h"
#include "desktop/workspace_folder.h"
#include "desktop/ui_text.h"

namespace tezgah {
namespace {

// One row of the menu: the caption is still untranslated source text, passed to UiText when the
// button is built, and window is the exact key looked up in the registry.
struct MenuButton {
  const char* objectName;
  const char* caption;
  const char* window;
};

constexpr MenuButton kButtons[] = {
    {"command1", QT_TR_NOOP("ASP"), "asp"},
    {"Command2", QT_TR_NOOP("PHP"), "php"},
    {"Command3", QT_TR_NOOP("VISUAL BASIC"), "VBKOD"},
    {"Command4", QT_TR_NOOP("HTML"), "HTML"},
    {"Command5", QT_TR_NOOP("JAVA SCRIPT"), "java"},
    {"Command6", QT_TR_NOOP("JAVASCRIPT İLE HESAPLAMA"), "javahesap"},
    {"Command7", QT_TR_NOOP("MDB2MYSQL"), "mdb2sql"},
    {"Command8", QT_TR_NOOP("DIZI OLUŞTURUCU"), "DIZI"},
    {"Command9", QT_TR_NOOP("PROGRAM OLUŞTURUCU"), "progcopy"},
    {"Command10", QT_TR_NOOP("SQL SERVER"), "SQLSERVER"},
    {"Command11", QT_TR_NOOP("MDB2WEB"), "MDB2WEB"},
    {"Command12", QT_TR_NOOP("ACCESS DOSYALARI OLUŞTURMA"), "makemdb"},
};

constexpr const char* kNotYet = QT_TR_NOOP("Bu pencere henüz kullanılamıyor.");

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MenuWindow::MenuWindow(Settings& settings, const ToolWindowRegistry& registry, QWidget* parent)
    : KeyPreviewWindow(parent), settings_(settings), registry_(registry) {
  setObjectName("menu");
  setWindowTitle(WithCredit(QT_TR_NOOP("ASP-PHP PROGRAMLARI OLUŞTURMA")));

  surface_ = new QWidget(this);
  surface_->setObjectName("menuSurface");
  surface_->installEventFilter(this);
  setCentralWidget(surface_);
  buildButtons(surface_);
  buildHiddenEntry();

  workspaceLabel_ = new QLabel(this);
  workspaceLabel_->setObjectName("workspaceFolder");
  statusBar()->addWidget(workspaceLabel_, 1);
  auto* change = new QToolButton(this);
  change->setObjectName("workspaceChange");
  change->setText(UiText("Klasörü değiştir…"));
  change->setToolTip(UiText("Tümünü kaydet komutlarının yazdığı çalışma klasörünü seçer."));
  connect(change, &QToolButton::clicked, this, &MenuWindow::chooseWorkspaceFolder);
  statusBar()->addPermanentWidget(change);
  buildLanguageChoice();
  // What the program is and which version runs.
  auto* about = new QLabel(QString::fromUtf8("Tezgah ") + Q(std::string(ProgramVersion())), this);
  about->setObjectName("programVersion");
  about->setToolTip(QString::fromUtf8("Tezgah ") + Q(std::string(ProgramVersion())) +
                    UiText(": ASP, PHP, Access, MySQL ve Visual Basic kod üretme tezgahı."));
  statusBar()->addPermanentWidget(about);
  showWorkspaceFolder();
}

MenuWindow::~MenuWindow() {
  // The tool windows die with the menu; their last hide must not call back.
  for (auto& [name, window] : windows_) {
    // An entry is null when its window has been deleted already, or when a request for that name
    // found no factory.
    if (window) disconnect(window, nullptr, this, nullptr);
  }
}

void MenuWindow::buildButtons(QWidget* surface) {
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(24, 8, 24, 8);
  column->setSpacing(6);

  const std::string address =
      settings_.get(setting::UpdatePageAddress, DefaultUpdatePageAddress);
  link_ = new QLabel(UiText("GÜNCELLEME -----> ") + Q(address), surface);
  link_->setObjectName("Label1");
  QFont linkFont = link_->font();
  linkFont.setBold(true);
  linkFont.setPointSize(12);
  link_->setFont(linkFont);
  // A palette, not a style sheet: the label's tooltip would inherit that.
  QPalette red = link_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  link_->setPalette(red);
  link_->setAlignment(Qt::AlignCenter);
  // Fixed keeps the label at the size of its text, so the hand pointer and the clickable area do
  // not stretch across the whole column.
  link_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  link_->setToolTip(UiText("Güncelleme sayfasını açar."));
  // The picture the pointer is taken from; never shown itself.
  auto* picture = new QLabel(surface);
  picture->setObjectName("m1");
  picture->setPixmap(LinkCursorPicture());
  picture->hide();
  link_->setCursor(LinkCursor(picture->pixmap()));
  // The label takes its own presses so they never reach the surface.
  link_->installEventFilter(this);
  link_->setAttribute(Qt::WA_NoMousePropagation);
  column->addWidget(link_, 0, Qt::AlignHCenter);
  // No address set: no link to a page that is not there.
  link_->setVisible(!QString::fromStdString(address).trimmed().isEmpty());

  QFont buttonFont = font();
  buttonFont.setPointSize(16);
  buttonFont.setBold(true);
  for (const MenuButton& b : kButtons) {
    auto* button = new QPushButton(UiText(b.caption), surface);
    button->setObjectName(b.objectName);
    button->setFont(buttonFont);
    // Expanding in both directions lets the buttons share the spare height as the window grows.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A press on a button, disabled ones included, is no press on the surface.
    button->setAttribute(Qt::WA_NoMousePropagation);
    // A local copy for the click handler to capture by value, since it runs long after this loop
    // has ended.
    const std::string window = b.window;
    // The registry decides which buttons work: registering a factory under the row's name, before
    // the menu is built, is enough to enable its button.
    if (registry_.find(window)) {
      connect(button, &QPushButton::clicked, this, [this, window] { openToolWindow(window); });
    } else {
      button->setEnabled(false);
      button->setToolTip(UiText(kNotYet));
    }
    column->addWidget(button);
  }
}

void MenuWindow::buildLanguageChoice() {
  // Language names stand in their own language, whatever the windows speak.
  auto* language = new QComboBox(this);
  language->setObjectName("uiLanguage");
  // The second argument is the code written to the settings; only the first is shown, so a
  // translated caption never changes what is stored.
  language->addItem(UiText("Sistem dili"), QStringLiteral("system"));
  language->addItem(QString::fromUtf8("Türkçe"), QStringLiteral("tr"));
  language->addItem(QStringLiteral("English"), QStringLiteral("en"));
  // findData gives -1 for a code not in the list; a stored "xx" therefore shows the first entry,
  // and the setting stays as it is until the user picks one.
  const int chosen = language->findData(QString::fromStdString(settings_.get(kLanguageSettingKey, "system")));
  language->setCurrentIndex(chosen < 0 ? 0 : chosen);
  language->setToolTip(UiText("Pencerelerin dili; programın bir sonraki açılışında geçerli olur."));
  // activated fires for a choice by the user, not for setCurrentIndex, so building the box writes
  // nothing to the settings.
  connect(language, &QComboBox::activated, this, [this, language](int index) {
    settings_.set(kLanguageSettingKey, language->itemData(index).toString().toStdString());
    statusBar()->showMessage(UiText("Seçilen dil programın bir sonraki açılışında geçerli olur."), 10000);
  });
  statusBar()->addPermanentWidget(language);
}

void MenuWindow::buildHiddenEntry() {
  programTexts_ = new QAction(UiText("PROGRAM METİNLERİ"), this);
  programTexts_->setObjectName(QString::fromUtf8("PROGRAM_METİNLERİ"));
  // Same rule as for the buttons: without a factory the action is there but disabled, even after
  // it has been revealed.
  if (registry_.find("progcopy")) {
    connect(programTexts_, &QAction::triggered, this, [this] { openToolWindow("progcopy"); });
  } else {
    programTexts_->setEnabled(false);
    programTexts_->setToolTip(UiText(kNotYet));
  }
  menuBar()->addAction(programTexts_);
  programTexts_->setVisible(false);
  // With its only entry hidden the menu bar would be an empty strip.
  menuBar()->setVisible(false);
}

// Returns the window after asking it to show itself, or null for a name the registry does not
// know. The signals are connected only when a window is created, so showing a kept one again does
// not double its handlers.
ToolWindow* MenuWindow::openToolWindow(const std::string& name) {
  // A reference into the map, so the assignment below fills the entry; std::map keeps it valid
  // while other names are added.
  QPointer<ToolWindow>& window = windows_[name];
  // QPointer turns null by itself when the window is deleted, so a closed and deleted window is
  // built anew here, while a hidden one is reused with its contents.
  if (!window) {
    const ToolWindowFactory* factory = registry_.find(name);
    if (!factory) return nullptr;
    window = (*factory)(settings_, this);
    // Posted: the tool window must be gone from the screen first, or the
    // focus would fall back to nothing once it disappears.
    connect(window, &ToolWindow::toolWindowRequested, this,
            [this](const QString& other) { openToolWindow(other.toStdString()); });
    connect(window, &ToolWindow::dismissed, this, [this] {
      // A zero timer runs once control is back in the event loop; with the menu as its context it
      // is dropped if the menu is destroyed first.
      QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
      });
    });
  }
  window->showModally();
  return window;
}

void MenuWindow::surfacePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // The keypad bit is masked out before comparing, so Ctrl with or without it passes, while
  // Ctrl+Shift or a plain click is ignored.
  if (button != Qt::LeftButton || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return;
  // The action's own visibility is the state being toggled, and the menu bar follows it; a second
  // Ctrl+click hides both again.
  const bool show = !programTexts_->isVisible();
  programTexts_->setVisible(show);
  menuBar()->setVisible(show);
}

void MenuWindow::openUpdatePage() {
  // A browser that does not start leaves the menu as it was.
  (void)OpenAddress(settings_.get(setting::UpdatePageAddress, DefaultUpdatePageAddress));
}

void MenuWindow::chooseWorkspaceFolder() {
  const QString folder = ChooseFolder(this, UiText("Çalışma klasörünü seçin"),
                                     QString::fromStdString(PathToUtf8(WorkspaceFolder(settings_))));
  // An empty answer means no folder was chosen, and the old one stays.
  if (!folder.isEmpty()) changeWorkspaceFolder(folder);
}

// Stores the folder, then refreshes the label by reading the setting back, so the status bar shows
// what WorkspaceFolder answers and not merely the text passed in.
void MenuWindow::changeWorkspaceFolder(const QString& folder) {
  SetWorkspaceFolder(settings_, PathFromUtf8(folder.toStdString()));
  showWorkspaceFolder();
}

void MenuWindow::showWorkspaceFolder() {
  workspaceLabel_->setText(UiText("Çalışma klasörü: ") +
                           QString::fromStdString(PathToUtf8(WorkspaceFolder(settings_))));
}

// Esc is consumed; every other key returns false and goes on to the focused control.
bool MenuWindow::previewKey(QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

// Reached twice over: through the application-wide filter of the base class and through the
// filters set on the surface and the link. The application filter runs first, and returning true
// there ends delivery, so one press toggles the hidden entry once and not back again.
bool MenuWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == surface_) {
      surfacePressed(mouse->button(), mouse->modifiers());
      return true;
    }
    if (watched == link_) {
      // Other buttons do nothing but are consumed all the same.
      if (mouse->button() == Qt::LeftButton) openUpdatePage();
      return true;
    }
  }
  // Key presses are handled in the base class; without this call Esc would no longer reach
  // previewKey.
  return KeyPreviewWindow::eventFilter(watched, event);
}

void MenuWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (ending_) return;
  // Set before the signal, so a handler that closes the menu again returns early and neither the
  // signal nor the exit is repeated.
  ending_ = true;
  // Hidden tool windows are not asked; the program simply stops.
  emit programEnding();
  // Ends the event loop outright, whatever other windows still exist.
  QCoreApplication::exit(0);
}

}  // namespace tezgah
