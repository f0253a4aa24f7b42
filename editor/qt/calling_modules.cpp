/*
 * Lists and edits calling modules, the parameter records that IsCallingModule accepts. The list
 * shows only those records, makes new ones with the calling-module group and a given identifier,
 * and opens the module form. The form registration declines any other parameter record. The form
 * shows the identifier read-only and edits the description, which names the module's file and can
 * be filled from a file dialog.
 */
#include "editor/qt/calling_modules.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editor/qt/record_names.h"
#include "editor/qt/window_registry.h"

namespace kvn::kvfm {

namespace {

using db::ParamRecord;

constexpr const char* kListTitle = "Run-Time Modules Table";
constexpr const char* kFormTitle = "Module Form";
constexpr const char* kHelpContext = "~ID_INTERFACE";
constexpr const char* kIdColumn = "Id";
constexpr const char* kNameColumn = "Name";
constexpr const char* kIdPrompt = "Module &Id:";
constexpr const char* kIdTip = "Parameter Id";
constexpr const char* kDescriptionPrompt = "&Description:";
constexpr const char* kBrowse = "...";
constexpr const char* kFileDialogTitle = "Select Executable/DLL";
// Modules here are shared libraries and programs, which have no extension.
constexpr const char* kFileFilter = "DLLs/Executables (*.so *.so.* *.dll *.exe);;All files (*)";
constexpr int kIdDigits = 6;

// Each field is looked up once, on first use, and the same object is handed out afterwards.
const tables::Field& GroupField() {
  static const tables::Field field = tables::FieldOf<ParamRecord>("PARAMGROUP");
  return field;
}
const tables::Field& IdField() {
  static const tables::Field field = tables::FieldOf<ParamRecord>("PARID");
  return field;
}
const tables::Field& DescriptionField() {
  static const tables::Field field = tables::FieldOf<ParamRecord>("DESCR");
  return field;
}

// A blank parameter record gets the calling-module group and the given identifier. Identifiers
// above 65535 cannot be passed in.
tables::RecordBytes NewModule(std::uint16_t identifier) {
  tables::RecordBytes record = tables::BlankRecord(tables::TableKind::kParams);
  tables::WriteNumber(record.data(), GroupField(), ParamRecord::kCallingModuleGroup);
  tables::WriteNumber(record.data(), IdField(), identifier);
  return record;
}

} // namespace

ListDefinition CallingModulesList() {
  ListDefinition list;
  list.title = kListTitle;
  list.helpContext = kHelpContext;
  list.recordNoun = kModuleNoun;
  list.table = tables::TableKind::kParams;
  // Other parameter records share this table but are kept out of the list.
  list.shows = tables::IsCallingModule;
  list.columns = {
      NumberColumn(kIdColumn, IdField(), [](long id) { return ZeroFilled(id, kIdDigits); }),
      Editable(TextColumn(kNameColumn, DescriptionField())),
  };
  list.counter = tables::ModuleCounterRule();
  list.newRecord = NewModule;
  list.referable = true;
  list.makeForm = [](EditorSession& session, FormRequest request) -> RecordForm* {
    return new ModuleForm(session, std::move(request));
  };
  return list;
}

void RegisterModuleWindows(WindowRegistry& windows) {
  windows.AddList(kModulesTab, CallingModulesList);
  windows.AddForms(tables::TableKind::kParams,
                   [](const unsigned char* record) -> std::optional<ListDefinition> {
                     // A parameter record that fails the calling-module check gets no form from
                     // this registration.
                     if (!tables::IsCallingModule(record)) return std::nullopt;
                     return CallingModulesList();
                   });
}

ModuleForm::ModuleForm(EditorSession& session, FormRequest request)
    : RecordForm(session, FormSetup{kFormTitle, kHelpContext, std::nullopt, DescriptionField()},
                 std::move(request)),
      description_(new QPlainTextEdit) {
  auto* id = new QLineEdit(ZeroFilled(tables::ReadNumber(Record().data(), IdField()), kIdDigits));
  id->setReadOnly(true);
  id->setToolTip(kIdTip);
  // Room for ten zeros, four more than the six identifier digits.
  id->setMaximumWidth(id->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  auto* idLabel = new QLabel(kIdPrompt);
  // The buddy lets the prompt's mnemonic move focus to the identifier.
  idLabel->setBuddy(id);

  Bind<TextBinding>(DescriptionField(), description_);
  // Tab moves to the next widget instead of typing a tab into the description.
  description_->setTabChangesFocus(true);
  // Four text lines plus 12 pixels: with a line spacing of 16 pixels the box is 76 pixels high.
  description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 4 + 12);
  description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 50);
  auto* descriptionLabel = new QLabel(kDescriptionPrompt);
  descriptionLabel->setBuddy(description_);
  auto* browse = new QPushButton(kBrowse);
  // Without auto-default, pressing Enter in the form does not open the file dialog.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &ModuleForm::ChooseFile);

  auto* grid = new QGridLayout;
  grid->addWidget(idLabel, 0, 0);
  grid->addWidget(id, 0, 1, Qt::AlignLeft);
  grid->addWidget(descriptionLabel, 1, 0, Qt::AlignTop);
  grid->addWidget(description_, 1, 1);
  grid->addWidget(browse, 1, 2, Qt::AlignTop);
  Body()->addLayout(grid);
  ShowRecord();
}

void ModuleForm::ChooseFile() {
  // The dialog starts at the module the field names and leaves the
  // program's current folder alone.
  const QString chosen = QFileDialog::getOpenFileName(this, kFileDialogTitle,
                                                      description_->toPlainText(), kFileFilter);
  // A cancelled dialog returns an empty name, and the description is then left unchanged.
  if (!chosen.isEmpty()) description_->setPlainText(chosen);
}

} // namespace kvn::kvfm
