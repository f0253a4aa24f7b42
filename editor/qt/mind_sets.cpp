/*
 * Defines the mind-set table's browse list and its editing form, and registers both under the
 * mind-sets tab and the minds table kind. The list shows the identifier, an editable description
 * and editable score columns, and each wickedness or anarchy bound goes through LimitColumn, which
 * passes the pair through KeepLimitOrder after an edit. The form lays out the general fields and
 * the attitude affections on two tabs. Each number is bound to a spin box through AddSpin, which
 * records the spin in spins_. KeepOrdered later finds the limit pairs there, so it has to run
 * after the spins are added and after ShowRecord has loaded them.
 */
#include "editor/qt/mind_sets.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "editor/qt/record_names.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/limit_order.h"

namespace kvn::kvfm {

namespace {

using db::MindRecord;

constexpr const char* kListTitle = "Browse the MindSets File";
constexpr const char* kListHelpContext = "~ID_INTERFACE";
constexpr const char* kFormTitle = "Update the MindSets File";
constexpr const char* kFormHelpContext = "~ID_MINDSET";

constexpr const char* kIdColumn = "ID";
constexpr const char* kDescriptionColumn = "Description";
constexpr const char* kLowWickednessColumn = "Wickedness\nFrom";
constexpr const char* kHighWickednessColumn = "Wickedness\nTo";
constexpr const char* kLowAnarchyColumn = "Anarchy\nFrom";
constexpr const char* kHighAnarchyColumn = "Anarchy\nTo";
constexpr const char* kInitialAttitudeColumn = "Initial Att.";
constexpr const char* kChangeUnitColumn = "A.C.U.";

constexpr const char* kGeneralTab = "&General";
constexpr const char* kIdPrompt = "Mindset ID";
constexpr const char* kDescriptionPrompt = "Description";
constexpr const char* kDescriptionTip = "Mindset description";
constexpr const char* kLimitsGroup = "Limits";
constexpr const char* kLimitsTip = "Scores Defining The Mindset";
constexpr const char* kFrom = "From";
constexpr const char* kTo = "To";
constexpr const char* kWickedness = "Wickedness";
constexpr const char* kAnarchy = "Anarchy";
constexpr const char* kLowWickednessTip = "Low Wickedness limit";
constexpr const char* kHighWickednessTip = "Wickedness high limit";
constexpr const char* kLowAnarchyTip = "Low Anarchy limit";
constexpr const char* kHighAnarchyTip = "High Anarchy limit";
constexpr const char* kInitialAttitude = "Initial Attitude";
constexpr const char* kAttitudeChangeUnit = "Attitude Change Unit";
constexpr const char* kSuddenChange = "Sudden Change Probability (%)";

constexpr const char* kAffectionsTab = "&Attitude Affections";
constexpr const char* kPersonal = "Personal";
constexpr const char* kSignedDifference = "Signed difference (Obj - Self)";
constexpr const char* kUnsignedDifference = "Unsigned Difference";
constexpr const char* kInventoryItem = "Inventory Item";
constexpr const char* kCombatOverall = "Combat Overall";
constexpr const char* kBeauty = "Beauty";
constexpr const char* kWealth = "Wealth";
constexpr const char* kIntelligence = "Intelligence";
constexpr const char* kSocialGroup = "Social Group";
constexpr const char* kSocialGroupTip = "Difference In Social Groups Influence";

// Scores lie in -100..100.
constexpr int kLowestScore = -100;
constexpr int kHighestScore = 100;

// Looks up a MindRecord field by the name it is stored under.
tables::Field MindField(const char* name) { return tables::FieldOf<MindRecord>(name); }

// Reads a numeric field straight from the raw record bytes.
long Read(const unsigned char* record, const char* field) {
  return tables::ReadNumber(record, MindField(field));
}

// The list keeps a range in order as the form does.
ListColumn LimitColumn(const char* header, const char* lowField, const char* highField,
                       tables::LimitEnd end) {
  // The column shows the end named by end. After an edit the pair is read back from the record and
  // KeepLimitOrder may move the high end. Only high is written back, so a typed low stays as
  // typed. A refusal beeps, but the edit still counts as accepted.
  const char* field = end == tables::LimitEnd::kLow ? lowField : highField;
  return Editable(NumberColumn(header, MindField(field)), kLowestScore, kHighestScore,
                  [lowField, highField, end](tables::RecordBytes& record, QWidget*) {
                    tables::LimitPair pair{static_cast<int>(Read(record.data(), lowField)),
                                           static_cast<int>(Read(record.data(), highField))};
                    if (tables::KeepLimitOrder(pair, end)) QApplication::beep();
                    tables::WriteNumber(record.data(), MindField(highField), pair.high);
                    return true;
                  });
}

// A label drawn in bold, used for the section headings on the affections tab.
QLabel* Heading(const char* text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

} // namespace

ListDefinition MindSetsList() {
  ListDefinition list;
  list.title = kListTitle;
  list.helpContext = kListHelpContext;
  list.recordNoun = kMindSetNoun;
  list.table = tables::TableKind::kMinds;
  // Rows are ordered by their MINDID.
  list.orderKey = [](const unsigned char* r) { return Read(r, "MINDID"); };
  using tables::LimitEnd;
  list.columns = {
      NumberColumn(kIdColumn, MindField("MINDID")),
      Editable(TextColumn(kDescriptionColumn, MindField("DESCR"))),
      LimitColumn(kLowWickednessColumn, "LWICK", "HWICK", LimitEnd::kLow),
      LimitColumn(kHighWickednessColumn, "LWICK", "HWICK", LimitEnd::kHigh),
      LimitColumn(kLowAnarchyColumn, "LANAR", "HANAR", LimitEnd::kLow),
      LimitColumn(kHighAnarchyColumn, "LANAR", "HANAR", LimitEnd::kHigh),
      Editable(NumberColumn(kInitialAttitudeColumn, MindField("INITIALATTITUDE")), kLowestScore,
               kHighestScore),
      Editable(NumberColumn(kChangeUnitColumn, MindField("ATTITUDECHANGEUNIT")), 0, kHighestScore),
  };
  // A new record starts as a blank minds record with only MINDID set to the 16-bit identifier the
  // list supplies.
  list.newRecord = [](std::uint16_t identifier) {
    tables::RecordBytes record = tables::BlankRecord(tables::TableKind::kMinds);
    tables::WriteNumber(record.data(), MindField("MINDID"), identifier);
    return record;
  };
  list.makeForm = [](EditorSession& session, FormRequest request) -> RecordForm* {
    return new MindSetForm(session, std::move(request));
  };
  return list;
}

// Both the tab's list and the table's form come from the same definition, so they share the form
// factory given in makeForm.
void RegisterMindSetWindows(WindowRegistry& windows) {
  windows.AddList(kMindSetsTab, MindSetsList);
  windows.AddForm(tables::TableKind::kMinds, MindSetsList);
}

MindSetForm::MindSetForm(EditorSession& session, FormRequest request)
    : RecordForm(session,
                 FormSetup{kFormTitle, kFormHelpContext, MindField("DESCR"), MindField("DESCR")},
                 std::move(request)),
      description_(new QLineEdit) {
  auto* tabs = new QTabWidget;
  Body()->addWidget(tabs);

  auto* general = new QWidget;
  auto* generalGrid = new QGridLayout(general);
  // The identifier is shown read-only from the record as loaded, in a box about ten digits wide.
  auto* id = new QLineEdit(Number(Read(Record().data(), "MINDID")));
  id->setReadOnly(true);
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  generalGrid->addWidget(new QLabel(kIdPrompt), 0, 0);
  generalGrid->addWidget(id, 0, 1, Qt::AlignLeft);
  Bind<TextBinding>(MindField("DESCR"), description_)->setToolTip(kDescriptionTip);
  generalGrid->addWidget(new QLabel(kDescriptionPrompt), 1, 0);
  generalGrid->addWidget(description_, 1, 1, 1, 2);

  auto* limits = new QGroupBox(kLimitsGroup);
  limits->setToolTip(kLimitsTip);
  auto* limitsGrid = new QGridLayout(limits);
  limitsGrid->addWidget(new QLabel(kFrom), 0, 1, Qt::AlignHCenter);
  limitsGrid->addWidget(new QLabel(kTo), 0, 2, Qt::AlignHCenter);
  limitsGrid->addWidget(new QLabel(kWickedness), 1, 0);
  limitsGrid->addWidget(AddSpin("LWICK", kLowestScore, kHighestScore, kLowWickednessTip), 1, 1);
  limitsGrid->addWidget(AddSpin("HWICK", kLowestScore, kHighestScore, kHighWickednessTip), 1, 2);
  limitsGrid->addWidget(new QLabel(kAnarchy), 2, 0);
  limitsGrid->addWidget(AddSpin("LANAR", kLowestScore, kHighestScore, kLowAnarchyTip), 2, 1);
  limitsGrid->addWidget(AddSpin("HANAR", kLowestScore, kHighestScore, kHighAnarchyTip), 2, 2);
  generalGrid->addWidget(limits, 2, 0, 1, 3);

  // Initial attitude covers the whole score range, while the change unit and the sudden change
  // percentage start at 0.
  const std::tuple<const char*, const char*, int> scores[] = {
      {kInitialAttitude, "INITIALATTITUDE", kLowestScore},
      {kAttitudeChangeUnit, "ATTITUDECHANGEUNIT", 0},
      {kSuddenChange, "SUDDENCHANGEPROB", 0},
  };
  int row = 3;
  // Rows continue below the limits group, which takes row 2.
  for (const auto& [prompt, field, lowest] : scores) {
    generalGrid->addWidget(new QLabel(prompt), row, 0);
    generalGrid->addWidget(AddSpin(field, lowest, kHighestScore), row++, 1);
  }
  generalGrid->setRowStretch(row, 1);
  tabs->addTab(general, kGeneralTab);

  auto* affections = new QWidget;
  auto* grid = new QGridLayout(affections);
  grid->addWidget(Heading(kPersonal), 0, 0);
  grid->addWidget(Heading(kSignedDifference), 0, 1);
  grid->addWidget(Heading(kUnsignedDifference), 0, 2);
  // Social group has no signed field, so only its unsigned spin is added, and that spin gets its
  // own tip.
  const std::tuple<const char*, const char*, const char*> personal[] = {
      {kCombatOverall, "INFLMEAN", "INFLMEANDIFF"}, {kBeauty, "INFLBEAU", "INFLBEAUDIFF"},
      {kWealth, "INFLWEAL", "INFLWEALDIFF"},        {kIntelligence, "INFLINT", "INFLINTDIFF"},
      {kSocialGroup, nullptr, "INFLALIENDIFF"},
  };
  row = 1;
  for (const auto& [prompt, signedField, unsignedField] : personal) {
    grid->addWidget(new QLabel(prompt), row, 0);
    if (signedField) grid->addWidget(AddSpin(signedField, kLowestScore, kHighestScore), row, 1);
    grid->addWidget(AddSpin(unsignedField, kLowestScore, kHighestScore,
                            signedField ? nullptr : kSocialGroupTip),
                    row++, 2);
  }
  grid->addWidget(Heading(kInventoryItem), row++, 0);
  // Inventory item influences have only one column and take 0..100.
  const std::pair<const char*, const char*> items[] = {
      {kCombatOverall, "ITEMINFLMEAN"},
      {kBeauty, "ITEMINFLBEAU"},
      {kWealth, "ITEMINFLWEAL"},
      {kIntelligence, "ITEMINFLINTEL"},
  };
  for (const auto& [prompt, field] : items) {
    grid->addWidget(new QLabel(prompt), row, 0);
    grid->addWidget(AddSpin(field, 0, kHighestScore), row++, 1);
  }
  grid->setRowStretch(row, 1);
  tabs->addTab(affections, kAffectionsTab);

  ShowRecord();
  // Only what the user changes is kept in order, never the record as stored.
  KeepOrdered("LWICK", "HWICK");
  KeepOrdered("LANAR", "HANAR");
}

// at() throws for a field that AddSpin never bound.
QSpinBox* MindSetForm::Spin(const char* field) const { return spins_.at(field); }

// Binds the field through BindNumber with the given range and keeps the spin under the field's
// name; a null tip leaves the spin without a tip.
QSpinBox* MindSetForm::AddSpin(const char* field, int lowest, int highest, const char* tip) {
  QSpinBox* spin = BindNumber(MindField(field), lowest, highest);
  if (tip) spin->setToolTip(tip);
  spins_[field] = spin;
  return spin;
}

// A change in either spin runs the same check, told which end changed. Only the high spin is ever
// written by the check.
void MindSetForm::KeepOrdered(const char* lowField, const char* highField) {
  QSpinBox* low = Spin(lowField);
  QSpinBox* high = Spin(highField);
  const auto keep = [low, high](tables::LimitEnd changed) {
    tables::LimitPair pair{low->value(), high->value()};
    const bool refused = tables::KeepLimitOrder(pair, changed);
    // Blocking the high spin's signals stops setValue from raising valueChanged and running keep
    // again; the block lifts when quiet goes out of scope.
    const QSignalBlocker quiet(high);
    high->setValue(pair.high);
    if (refused) {
      QApplication::beep();
      // After a refusal, focus moves to the high spin with its text selected so that the user can
      // type a new value over it.
      high->setFocus();
      high->selectAll();
    }
  };
  // The lambdas copy keep, which holds only the two spin pointers, so the connections stay valid
  // for as long as the form and its spins exist.
  connect(low, &QSpinBox::valueChanged, this, [keep] { keep(tables::LimitEnd::kLow); });
  connect(high, &QSpinBox::valueChanged, this, [keep] { keep(tables::LimitEnd::kHigh); });
}

} // namespace kvn::kvfm
