/*
 * Loads the user guide as Markdown into a text browser and jumps to the heading that belongs to a
 * help context, with a find field above the text. ShowContext looks the context up in Headings and
 * hands the heading text to ScrollTo, or goes to the start when the context is unknown. ShowSearch
 * goes through ShowContext with no context and then focuses the find field, whose Return key runs
 * Find.
 */
#include "editor/qt/help_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <map>

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "Korvane KV Data Manager Help";
constexpr const char* kFindPrompt = "&Find:";
constexpr const char* kGuideFileName = "editor.md";

// The heading of the guide that tells about each help context.
const std::map<QString, QString>& Headings() {
  // ScrollTo compares whole block texts, so each heading here must match its heading in the guide
  // character for character.
  static const std::map<QString, QString> headings = {
      {"~ID_ACTION", "Actions"},
      {"~ID_BASICS", "The main window"},
      {"~ID_GOA_FRM", "Goals and target criteria"},
      {"~ID_HELP", "Using this guide"},
      {"~ID_INTERFACE", "Lists and forms"},
      {"~ID_MINDSET", "Mind sets"},
      {"~ID_OVERVIEW", "The database overview"},
      {"~ID_PROBLEMS", "Problems"},
      {"~ID_SETTINGS", "Names of the user-defined scores"},
      {"~ID_STRATEGY", "Strategies"},
      {"~ID_TAC", "Target and conditional branch"},
  };
  return headings;
}

QString GuideText() {
  const QString programFolder = QCoreApplication::applicationDirPath() + "/";
  QFile guide(programFolder + kGuideFileName);
  // The copy next to the program comes first; if neither file can be opened, the browser gets an
  // empty text.
  if (!guide.exists()) guide.setFileName(programFolder + KVFM_INSTALLED_GUIDE);
  // Without its guide the editor still works; help then shows nothing.
  if (!guide.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(guide.readAll());
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new QTextBrowser), find_(new QLineEdit) {
  setWindowTitle(kTitle);
  text_->setOpenExternalLinks(true);
  text_->setMarkdown(GuideText());
  auto* findLabel = new QLabel(kFindPrompt);
  findLabel->setBuddy(find_);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findLabel);
  findRow->addWidget(find_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(text_);
  connect(find_, &QLineEdit::returnPressed, this, &HelpWindow::Find);
  resize(720, 640);
}

void HelpWindow::ShowContext(const QString& context) {
  const auto heading = Headings().find(context);
  // An empty context, as ShowSearch passes, is never a key, so it lands here.
  if (heading == Headings().end()) {
    text_->moveCursor(QTextCursor::Start);
  } else {
    ScrollTo(heading->second);
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowSearch() {
  ShowContext({});
  find_->setFocus();
  find_->selectAll();
}

void HelpWindow::ScrollTo(const QString& heading) {
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    // Only heading blocks count, so a paragraph with the same words is skipped; with no match the
    // view stays where it was.
    if (block.blockFormat().headingLevel() == 0 || block.text() != heading) continue;
    // From the end, the heading comes into view at the top of the window.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    text_->setTextCursor(QTextCursor(block));
    text_->ensureCursorVisible();
    return;
  }
}

void HelpWindow::Find() {
  if (find_->text().isEmpty()) return;
  // The search goes forward from the cursor; on a miss it starts once more from the top, so
  // repeated Return presses wrap around.
  if (!text_->find(find_->text())) {
    text_->moveCursor(QTextCursor::Start);
    text_->find(find_->text());
  }
}

} // namespace kvn::kvfm
