/*
 * A dialog that shows the user-defined parameter names, one line edit each, and writes them back
 * when OK is pressed. The constructor has the session reload the names before it fills the
 * entries. Save gathers the entry texts in order and hands them to the session. If saving fails,
 * the window stays open with the typed names and shows the error; it closes only when saving
 * succeeds.
 */
#include "editor/qt/system_parameters_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/qt/editor_session.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "System Parameters";
constexpr const char* kHelpContext = "~ID_SETTINGS";
constexpr const char* kLabels[] = {"User Defined Parameter 1", "User Defined Parameter 2",
                                   "User Defined Parameter 3"};
constexpr const char* kOk = "&OK";
constexpr const char* kCancel = "&Cancel";

} // namespace

SystemParametersWindow::SystemParametersWindow(EditorSession& session)
    : ChildWindow(session, kHelpContext) {
  setWindowTitle(kTitle);
  // The names as the file holds them now, whatever was typed here before.
  session.ReloadUserParameterNames();
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i] = new QLineEdit(QString::fromStdString(session.UserParameterNames()[i]));
    // Typing stops at the length that a stored parameter name can hold.
    entries_[i]->setMaxLength(static_cast<int>(kvfmp::kUserParameterNameLength));
    // Wide enough for about 24 average characters of the entry's font.
    entries_[i]->setMinimumWidth(entries_[i]->fontMetrics().averageCharWidth() * 24);
    auto* label = new QLabel(kLabels[i]);
    label->setBuddy(entries_[i]);
    grid->addWidget(label, static_cast<int>(i), 0);
    grid->addWidget(entries_[i], static_cast<int>(i), 1);
  }
  ok_ = new QPushButton(kOk);
  cancel_ = new QPushButton(kCancel);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &SystemParametersWindow::Save);
  connect(cancel_, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
}

void SystemParametersWindow::Save() {
  kvfmp::UserParameterNames names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = entries_[i]->text().toStdString();
  // A failure returns before CloseWindow, so the user can correct the names and press OK again, or
  // cancel.
  if (auto failure = Session().SaveUserParameterNames(names)) {
    ShowFileError(this, *failure);
    return;
  }
  CloseWindow();
}

} // namespace kvn::kvfm
