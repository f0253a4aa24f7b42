// One edited field of a form: the widget that shows it and the field of the
// record it stands for. A field the user did not change is never written
// back, so its bytes stay exactly as the file holds them.
#pragma once

#include <QVariant>
#include <functional>

#include "editor/tables/record_fields.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace kvn::kvfm {

class OptionGroup;

class FieldBinding {
public:
  explicit FieldBinding(tables::Field field) : field_(field) {}
  virtual ~FieldBinding() = default;

  virtual QWidget* Widget() const = 0;
  const tables::Field& BoundField() const { return field_; }
  // Shows the record's value; what is shown now counts as unchanged.
  void Show(const unsigned char* record);
  // Puts the value `record` holds into the widget, as if the user typed it.
  void Recall(const unsigned char* record) { ShowValue(record); }
  // Writes the widget's value into the record when the user changed it.
  void Store(unsigned char* record) const;

protected:
  virtual void ShowValue(const unsigned char* record) = 0;
  virtual QVariant Current() const = 0;
  virtual void Write(unsigned char* record) const = 0;

  const tables::Field field_;

private:
  QVariant shown_;
};

// Text fields hold one byte per character (Latin-1); the entry takes no more
// characters than the field holds before its terminator.
class TextBinding : public FieldBinding {
public:
  TextBinding(tables::Field field, QLineEdit* edit);
  TextBinding(tables::Field field, QPlainTextEdit* edit);
  QWidget* Widget() const override { return widget_; }

protected:
  void ShowValue(const unsigned char* record) override;
  QVariant Current() const override { return text_(); }
  void Write(unsigned char* record) const override;

private:
  QWidget* widget_;
  std::function<QString()> text_;
  std::function<void(const QString&)> setText_;
};

// The spin box's range is the form's; a stored value outside it is shown at
// the range's end and kept unless the user changes it.
class NumberBinding : public FieldBinding {
public:
  NumberBinding(tables::Field field, QSpinBox* spin);
  QWidget* Widget() const override;

protected:
  void ShowValue(const unsigned char* record) override;
  QVariant Current() const override;
  void Write(unsigned char* record) const override;

private:
  QSpinBox* spin_;
};

// A choice among values; a stored value that is none of them stays as it is
// until the user picks one.
class OptionBinding : public FieldBinding {
public:
  OptionBinding(tables::Field field, OptionGroup* options);
  QWidget* Widget() const override;

protected:
  void ShowValue(const unsigned char* record) override;
  QVariant Current() const override;
  void Write(unsigned char* record) const override;

private:
  OptionGroup* options_;
};

} // namespace kvn::kvfm
