// A framed set of choices, one of which a number field holds: each choice is
// a radio button standing for one value. A value that is none of the choices
// leaves every button clear.
#pragma once

#include <QGroupBox>
#include <map>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace kvn::kvfm {

class OptionGroup : public QGroupBox {
  Q_OBJECT

public:
  OptionGroup(const QString& title, Qt::Orientation orientation = Qt::Vertical);

  QRadioButton* AddOption(const QString& text, int value);
  QRadioButton* Option(int value) const;

  std::optional<int> Value() const;
  void SetValue(int value);

  // Puts `widget` on the line of the choice `value`, to its right.
  void PlaceBeside(QWidget* widget, int value);

signals:
  void ValueChanged(int value);

private:
  Qt::Orientation orientation_;
  QButtonGroup* buttons_;
  QGridLayout* grid_;
  std::map<int, int> lines_; // value -> row or column of its button
};

} // namespace kvn::kvfm
