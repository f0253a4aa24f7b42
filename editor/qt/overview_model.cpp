/*
 * Serves the overview nodes as a Qt tree model. SetNodes takes the flat node list in tree order
 * and works out each node's parent, its row under that parent and its children from the node
 * levels alone. index, parent and rowCount answer from those arrays. Each index keeps the node's
 * position as its internal id, so the root is the invalid index. data makes text, colours and
 * picture for each role only when asked. The four pictures are drawn once in the constructor.
 */
#include "editor/qt/overview_model.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kvn::kvfm {

namespace {

using tables::OverviewIcon;
using tables::OverviewLevel;

// Both sides of the square pixmap; every shape below is laid out in this 16-unit grid.
constexpr int kIconSize = 16;

// Text colours by level, normal and highlighted: goals red, strategies
// green, main steps blue, content steps dark blue.
struct LevelColours {
  QColor normal;
  QColor selected;
};
// Goals stay red when highlighted; every deeper level turns green. A level outside the enum gets
// invalid colours.
LevelColours ColoursOf(OverviewLevel level) {
  switch (level) {
    case OverviewLevel::kGoal: return {QColor(255, 0, 0), QColor(255, 0, 0)};
    case OverviewLevel::kStrategy: return {QColor(0, 128, 0), QColor(0, 255, 0)};
    case OverviewLevel::kMainStep: return {QColor(0, 0, 255), QColor(0, 255, 0)};
    case OverviewLevel::kContentStep: return {QColor(0, 0, 128), QColor(0, 255, 0)};
  }
  return {};
}

// The tree's pictures, drawn here: an arrow up or down for a failure jump
// back or forward, a way out for a step that ends its strategy on success,
// and a dart in its target for a goal.
QIcon DrawnIcon(OverviewIcon icon) {
  // Transparent, so only the drawn shape shows over the row.
  QPixmap picture(kIconSize, kIconSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPen pen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  switch (icon) {
    case OverviewIcon::kUp:
    case OverviewIcon::kDown: {
      const bool up = icon == OverviewIcon::kUp;
      QPainterPath arrow;
      // The tip lies at the top (2) for up and at the bottom (14) for down. The head's base is at
      // 8 for both, and the shaft runs from there to the opposite edge.
      const double tip = up ? 2 : 14;
      const double base = up ? 8 : 8;
      arrow.moveTo(8, tip);
      arrow.lineTo(2.5, base);
      arrow.lineTo(5.5, base);
      arrow.lineTo(5.5, up ? 14 : 2);
      arrow.lineTo(10.5, up ? 14 : 2);
      arrow.lineTo(10.5, base);
      arrow.lineTo(13.5, base);
      arrow.closeSubpath();
      painter.setBrush(up ? QColor(230, 150, 30) : QColor(60, 140, 220));
      painter.drawPath(arrow);
      break;
    }
    case OverviewIcon::kExit: {
      painter.setBrush(QColor(150, 110, 70));
      painter.drawRect(QRectF(2, 2, 7, 12)); // the door
      painter.setBrush(QColor(200, 40, 40));
      QPainterPath arrow;
      arrow.moveTo(15, 8);
      arrow.lineTo(11, 4.5);
      arrow.lineTo(11, 6.5);
      arrow.lineTo(6, 6.5);
      arrow.lineTo(6, 9.5);
      arrow.lineTo(11, 9.5);
      arrow.lineTo(11, 11.5);
      arrow.closeSubpath();
      painter.drawPath(arrow);
      break;
    }
    case OverviewIcon::kGoal: {
      painter.setBrush(QColor(220, 40, 40));
      // A red ring, a white ring and a red centre, with a line from the centre to the top-right
      // corner.
      painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(8, 8), 4, 4);
      painter.setBrush(QColor(220, 40, 40));
      painter.drawEllipse(QPointF(8, 8), 1.6, 1.6);
      painter.drawLine(QPointF(8, 8), QPointF(15, 1));
      break;
    }
    // kNone gives an empty picture, but the constructor never stores one, so such nodes show no
    // decoration.
    case OverviewIcon::kNone: break;
  }
  return QIcon(picture);
}

} // namespace

OverviewModel::OverviewModel(QObject* parent) : QAbstractItemModel(parent) {
  // Only these four are drawn and kept; data looks them up for each row.
  for (OverviewIcon icon :
       {OverviewIcon::kUp, OverviewIcon::kDown, OverviewIcon::kExit, OverviewIcon::kGoal}) {
    icons_[icon] = DrawnIcon(icon);
  }
}

void OverviewModel::SetNodes(std::vector<tables::OverviewNode> nodes) {
  beginResetModel();
  nodes_ = std::move(nodes);
  parents_.assign(nodes_.size(), kRoot);
  rows_.assign(nodes_.size(), 0);
  roots_.clear();
  children_.assign(nodes_.size(), {});
  // The last node of each level, under which the next deeper one goes; a
  // content step goes under its main step, one without under its strategy.
  std::vector<std::size_t> last;
  // `last` is the path to the previous node. A node of level L cuts the path to at most L-1
  // entries and hangs under its end. Levels 1,2,3,4,3,2 give: goal 0 at the root; strategy 1 under
  // 0; step 2 under 1; step 3 under 2; step 4 (level 3) under 1, since the path cuts to [0,1];
  // strategy 5 under 0. A level-4 node straight after a strategy cuts to min(3,2)=2 entries and
  // lands under that strategy.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const auto level = static_cast<std::size_t>(nodes_[i].level);
    last.resize(std::min(level - 1, last.size()));
    std::vector<std::size_t>& siblings = last.empty() ? roots_ : children_[last.back()];
    parents_[i] = last.empty() ? kRoot : last.back();
    // The row under the parent is kept because parent() must build the parent's index, and that
    // needs the parent's own row.
    rows_[i] = siblings.size();
    siblings.push_back(i);
    last.push_back(i);
  }
  endResetModel();
}

const std::vector<std::size_t>& OverviewModel::ChildrenOf(std::size_t node) const {
  return node == kRoot ? roots_ : children_[node];
}

std::size_t OverviewModel::NodeOf(const QModelIndex& index) const {
  // The internal id is the position in `nodes_`; the invalid index stands for the root.
  return index.isValid() ? static_cast<std::size_t>(index.internalId()) : kRoot;
}

const tables::OverviewNode& OverviewModel::Node(const QModelIndex& index) const {
  // For the root index the position is kRoot, which at() rejects by throwing, so callers pass a
  // valid index.
  return nodes_.at(NodeOf(index));
}

QModelIndex OverviewModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<std::size_t>& children = ChildrenOf(NodeOf(parent));
  // Only column 0 exists; a row outside the children gives an invalid index.
  if (row < 0 || column != 0 || static_cast<std::size_t>(row) >= children.size()) return {};
  return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex OverviewModel::parent(const QModelIndex& index) const {
  const std::size_t node = NodeOf(index);
  // Goals answer with the invalid index, Qt's root, just as the root itself does.
  if (node == kRoot || parents_[node] == kRoot) return {};
  const std::size_t parent = parents_[node];
  return createIndex(static_cast<int>(rows_[parent]), 0, static_cast<quintptr>(parent));
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention, only column-0 items have children.
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(ChildrenOf(NodeOf(parent)).size());
}

int OverviewModel::columnCount(const QModelIndex&) const { return 1; }

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const tables::OverviewNode& node = Node(index);
  switch (role) {
    // The node text is read as Latin-1.
    case Qt::DisplayRole: return QString::fromLatin1(node.text);
    case Qt::ForegroundRole: return ColoursOf(node.level).normal;
    case kSelectedColourRole: return ColoursOf(node.level).selected;
    case Qt::DecorationRole: {
      const auto icon = icons_.find(node.icon);
      // Levels without a stored picture return no decoration.
      return icon == icons_.end() ? QVariant() : QVariant(icon->second);
    }
    case kLevelRole: return static_cast<int>(node.level);
    case kIdRole: return node.id;
    default: return {};
  }
}

} // namespace kvn::kvfm
