/*
 * Implements a spin box that holds a record identifier and also accepts a record's name. Offer
 * binds it to a session and a source, and Read snapshots that table, builds a name index and fills
 * the completer's model with the offered live records sorted by identifier. Read runs again
 * whenever the session reports that the table changed. Typed text drives the popup and the label
 * through NameTyped, while validate and valueFromText let a full name stand for its number. Before
 * Offer, NameOf finds nothing.
 */
#include "editor/qt/reference_spin.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>

#include "editor/qt/editor_session.h"
#include "editor/qt/list_definition.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kNotFound = "(no such record)";
constexpr const char* kNotFoundStyle = "color: #be1e1e;";
// Each item keeps its identifier under this role, apart from its shown text, so that the completer
// can insert just the number.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kShownChoices = 12;

// Inserts the chosen record's number, while the list shows and matches its
// number and name.
class NumberCompleter : public QCompleter {
public:
  using QCompleter::QCompleter;

  // The completer inserts what this returns, so picking the row of record 5 puts "5" in the entry.
  QString pathFromIndex(const QModelIndex& index) const override {
    return QString::number(index.data(kIdRole).toInt());
  }
};

bool IsNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  return !trimmed.isEmpty() &&
         std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void ShowReferenceName(QLabel* label, const std::optional<QString>& name) {
  label->setText(name ? *name : QString(kNotFound));
  label->setStyleSheet(name ? QString() : QString(kNotFoundStyle));
}

// Until Offer is called, the field points at the goals table, with three digits and no filters.
ReferenceSpin::ReferenceSpin(QWidget* parent)
    : QSpinBox(parent),
      source_{tables::TableKind::kGoals, {}, {}, 3, {}},
      completer_(new NumberCompleter(this)),
      choices_(new QStandardItemModel(this)),
      table_(tables::TableKind::kGoals) {
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Without keyboard tracking, the value is taken only when editing finishes, not at each
  // keystroke.
  setKeyboardTracking(false);
  completer_->setModel(choices_);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setFilterMode(Qt::MatchContains);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setMaxVisibleItems(kShownChoices);
  // On the spin box, not its entry: an entry's own completer would set the
  // spin box back to its last value as the list opens.
  completer_->setWidget(this);
  // A record picked from the list counts at once, as if its number were entered.
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& number) {
            lineEdit()->setText(number);
            interpretText();
            ShowName();
          });
  connect(lineEdit(), &QLineEdit::textEdited, this, &ReferenceSpin::NameTyped);
  // A number entered needs no list any more.
  connect(this, &QSpinBox::editingFinished, completer_->popup(), &QWidget::hide);
}

void ReferenceSpin::Offer(EditorSession& session, ReferenceSource source, QLabel* label) {
  session_ = &session;
  source_ = std::move(source);
  label_ = label;
  Read();
  connect(&session, &EditorSession::TableChanged, this, [this](tables::TableKind kind) {
    if (kind == source_.table) Read();
  });
}

void ReferenceSpin::Read() {
  names_.reset();
  table_ = session_->Peek(source_.table);
  names_ = std::make_unique<tables::RecordNames>(table_, source_.named);
  std::vector<std::pair<int, std::size_t>> offered;
  for (std::size_t i = 0; i < table_.Count(); ++i) {
    // Deleted slots and identifier 0 are never offered as records; 0 appears only through
    // source_.zero.
    if (table_.IsDeleted(i) || table_.Id(i) == 0) continue;
    if (source_.offered && !source_.offered(table_.Record(i))) continue;
    offered.emplace_back(table_.Id(i), i);
  }
  // The sort is stable, so records sharing an identifier stay in table order.
  std::stable_sort(offered.begin(), offered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  choices_->clear();
  const auto add = [this](int id, const QString& name) {
    auto* item = new QStandardItem(ZeroFilled(id, source_.digits) + ' ' + name);
    item->setData(id, kIdRole);
    choices_->appendRow(item);
  };
  // The zero entry, if there is one, comes first, ahead of every record.
  if (!source_.zero.isEmpty()) add(0, source_.zero);
  for (const auto& [id, position] : offered) {
    add(id, QString::fromLatin1(tables::NameOf(table_.Kind(), table_.Record(position))));
  }
}

std::optional<QString> ReferenceSpin::NameOf(int id) const {
  if (id == 0) return source_.zero.isEmpty() ? std::nullopt : std::optional(source_.zero);
  if (!names_) return std::nullopt;
  const std::optional<std::string> name = names_->Of(static_cast<std::uint16_t>(id));
  if (!name) return std::nullopt;
  return QString::fromLatin1(*name);
}

void ReferenceSpin::ShowName() { NameTyped(QString::number(value())); }

void ReferenceSpin::NameTyped(const QString& text) {
  // Empty text hides the list; otherwise the list opens only while the field or its entry has
  // focus.
  if (text.trimmed().isEmpty()) {
    completer_->popup()->hide();
  } else if (hasFocus() || lineEdit()->hasFocus()) {
    completer_->setCompletionPrefix(text.trimmed());
    completer_->complete();
  }
  // The label follows only all-digit text, so a name still being typed leaves it as it was.
  if (!label_ || !IsNumber(text)) return;
  const int id = text.trimmed().toInt();
  // Identifier 0 shows source_.zero in normal style, even when it is empty, rather than the red
  // not-found text.
  if (id == 0) {
    label_->setText(source_.zero);
    label_->setStyleSheet({});
    return;
  }
  ShowReferenceName(label_, NameOf(id));
}

// Matches the whole name without regard to case, over the rows in list order, so the first of two
// records with the same name wins.
std::optional<int> ReferenceSpin::ChoiceNamed(const QString& text) const {
  const QString wanted = text.trimmed();
  for (int row = 0; row < choices_->rowCount(); ++row) {
    const int id = choices_->item(row)->data(kIdRole).toInt();
    const std::optional<QString> name = NameOf(id);
    if (name && name->compare(wanted, Qt::CaseInsensitive) == 0) return id;
  }
  return std::nullopt;
}

QValidator::State ReferenceSpin::validate(QString& text, int& position) const {
  if (text.trimmed().isEmpty() || IsNumber(text)) return QSpinBox::validate(text, position);
  // A name being typed, for the list to match; it counts once it names a record.
  return ChoiceNamed(text) ? QValidator::Acceptable : QValidator::Intermediate;
}

int ReferenceSpin::valueFromText(const QString& text) const {
  // A name is tried before the number, so text equal to an offered record's name yields that
  // record's identifier.
  if (const std::optional<int> named = ChoiceNamed(text)) return *named;
  return QSpinBox::valueFromText(text);
}

} // namespace kvn::kvfm
