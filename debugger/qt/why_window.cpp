/*
 * Lets the user pick a character and a target and shows the core's ExplainWhy result for them as a
 * fully expanded tree. ids_ holds the character ids in the order of the world's list, and both
 * combo boxes mirror it. The target list is shifted by one for its leading "everyone" entry, and
 * Chosen and Choose translate between ids and positions. A WorldWatch rebuilds the lists and the
 * tree after each world change, but only while the window is visible.
 */
#include "qt/why_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/why.h"
#include "core/world.h"
#include "core/world_changes.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Why Not?";
constexpr const char* kWhoCaption = "&Character:";
constexpr const char* kTargetCaption = "&Target:";
constexpr const char* kEveryone = "(everyone looked at)";
constexpr const char* kRememberedAs = "why";
constexpr QSize kFirstSize(900, 600);

} // namespace

TWhyWindow::TWhyWindow(QWidget* parent) : ToolWindow(kRememberedAs, kFirstSize, parent) {
  setObjectName("WhyWindow");
  setWindowTitle(kCaption);
  who_ = new QComboBox;
  who_->setObjectName("WhyCharacter");
  target_ = new QComboBox;
  target_->setObjectName("WhyTarget");
  auto* whoLabel = new QLabel(kWhoCaption);
  whoLabel->setBuddy(who_);
  auto* targetLabel = new QLabel(kTargetCaption);
  targetLabel->setBuddy(target_);
  tree_ = new QTreeWidget;
  tree_->setObjectName("WhyTree");
  tree_->setHeaderHidden(true);
  tree_->setWordWrap(true);
  tree_->setUniformRowHeights(false);

  auto* choice = new QHBoxLayout;
  choice->addWidget(whoLabel);
  choice->addWidget(who_, 1);
  choice->addWidget(targetLabel);
  choice->addWidget(target_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(tree_, 1);

  connect(who_, &QComboBox::currentIndexChanged, this, &TWhyWindow::ShowExplanation);
  connect(target_, &QComboBox::currentIndexChanged, this, &TWhyWindow::ShowExplanation);
  // Changes made while the window is hidden are not followed. Ask rebuilds both lists and the tree
  // before showing, so the window is current when it is brought up that way.
  watch_ = std::make_unique<WorldWatch>([this](WorldChange) {
    if (!isVisible()) return;
    ShowCharacters();
    ShowExplanation();
  });
}

TWhyWindow::~TWhyWindow() = default;

void TWhyWindow::Ask(unsigned short who, unsigned short target) {
  ShowCharacters();
  {
    // Blocked so that the two Choose calls do not each rebuild the tree through
    // currentIndexChanged. The tree is built once, after both choices are set.
    const QSignalBlocker quietWho(who_);
    const QSignalBlocker quietTarget(target_);
    Choose(*who_, who);
    Choose(*target_, target);
  }
  ShowExplanation();
  show();
  raise();
  activateWindow();
}

void TWhyWindow::ShowCharacters() {
  ids_.clear();
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    ids_.push_back(node->character.GetID());
  // Blocked so that clearing and refilling the lists does not run ShowExplanation on every change;
  // callers run it afterwards.
  const QSignalBlocker quietWho(who_);
  const QSignalBlocker quietTarget(target_);
  const unsigned short who = Chosen(*who_);
  const unsigned short target = Chosen(*target_);
  who_->clear();
  target_->clear();
  target_->addItem(kEveryone);
  for (unsigned short id : ids_) {
    const QString name = QString::fromUtf8(FindCharacter(id)->name);
    who_->addItem(name);
    target_->addItem(name);
  }
  // Choices are restored by id. An id not found leaves the who list with nothing chosen and the
  // target list on "everyone".
  Choose(*who_, who);
  Choose(*target_, target);
}

// The target list begins with "everyone": its entries are one place later.
unsigned short TWhyWindow::Chosen(const QComboBox& list) const {
  // With ids_ {4, 7}, target position 0 ("everyone") gives -1 and so 0, and position 2 gives
  // ids_[1], 7. A list with nothing chosen (index -1) also gives 0.
  const int offset = &list == target_ ? 1 : 0;
  const int position = list.currentIndex() - offset;
  if (position < 0 || static_cast<std::size_t>(position) >= ids_.size()) return 0;
  return ids_[static_cast<std::size_t>(position)];
}

void TWhyWindow::Choose(QComboBox& list, unsigned short id) {
  const int offset = &list == target_ ? 1 : 0;
  // Starts from nothing chosen for who and "everyone" for target, so an id not in ids_, 0
  // included, leaves that starting choice.
  list.setCurrentIndex(&list == target_ ? 0 : -1);
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) list.setCurrentIndex(static_cast<int>(i) + offset);
}

// Makes one tree item per explanation node, recursing as deep as the explanation goes. Each item's
// tooltip repeats its text, so a long line can be read whole.
void TWhyWindow::AddChildren(QTreeWidgetItem& item, const kvn::trace::Explanation& node) {
  for (const kvn::trace::Explanation& child : node.children) {
    auto* childItem = new QTreeWidgetItem(&item, {QString::fromStdString(child.text)});
    childItem->setToolTip(0, childItem->text(0));
    AddChildren(*childItem, child);
  }
}

void TWhyWindow::ShowExplanation() {
  tree_->clear();
  Character* who = FindCharacter(Chosen(*who_));
  // With no character chosen, the tree stays empty.
  if (!who) return;
  const unsigned short targetId = Chosen(*target_);
  // Target id 0, the "everyone" entry, is passed to ExplainWhy as a null target.
  Character* target = targetId ? FindCharacter(targetId) : nullptr;
  const kvn::trace::Explanation why = ExplainWhy(*who, target);
  auto* root = new QTreeWidgetItem(tree_, {QString::fromStdString(why.text)});
  AddChildren(*root, why);
  // Every reason is shown without the user having to open each branch.
  tree_->expandAll();
}

} // namespace kvtest::qt
