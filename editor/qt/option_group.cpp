#include "editor/qt/option_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kvn::kvfm {

OptionGroup::OptionGroup(const QString& title, Qt::Orientation orientation)
    : QGroupBox(title),
      orientation_(orientation),
      buttons_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)) {
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int value, bool checked) {
    if (checked) emit ValueChanged(value);
  });
}

QRadioButton* OptionGroup::AddOption(const QString& text, int value) {
  auto* button = new QRadioButton(text);
  const int line = static_cast<int>(lines_.size());
  lines_[value] = line;
  buttons_->addButton(button, value);
  // A button as wide as its text: a click beside the text chooses nothing.
  if (orientation_ == Qt::Vertical) {
    grid_->addWidget(button, line, 0, Qt::AlignLeft);
  } else {
    grid_->addWidget(button, 0, line, Qt::AlignLeft);
  }
  return button;
}

QRadioButton* OptionGroup::Option(int value) const {
  return qobject_cast<QRadioButton*>(buttons_->button(value));
}

std::optional<int> OptionGroup::Value() const {
  // Choices stand for values of 0 and above; -1 is the group's "none checked".
  const int value = buttons_->checkedId();
  if (value == -1) return std::nullopt;
  return value;
}

void OptionGroup::SetValue(int value) {
  if (QAbstractButton* button = buttons_->button(value)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group never lets its last checked button go.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}

void OptionGroup::PlaceBeside(QWidget* widget, int value) {
  const auto line = lines_.find(value);
  if (line == lines_.end()) return;
  grid_->removeWidget(widget);
  if (orientation_ == Qt::Vertical) {
    grid_->addWidget(widget, line->second, 1, Qt::AlignLeft);
  } else {
    grid_->addWidget(widget, 1, line->second, Qt::AlignLeft);
  }
}

} // namespace kvn::kvfm
