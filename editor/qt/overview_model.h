// The database overview's tree over the nodes the table layer builds: goals,
// their strategies and the strategies' steps. The model keeps the nodes as
// they come, in tree order, with where each one's children lie, and makes a
// node's text, colour and picture only when the view shows it, so that the
// tree of a studio's tables (tens of thousands of strategies) opens at once.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <map>
#include <vector>

#include "editor/tables/overview.h"

namespace kvn::kvfm {

class OverviewModel : public QAbstractItemModel {
  Q_OBJECT

public:
  // Item data: the node's level (1 to 4), the identifier it stands for, and
  // the colour of its text when highlighted.
  static constexpr int kLevelRole = Qt::UserRole + 1;
  static constexpr int kIdRole = Qt::UserRole + 2;
  static constexpr int kSelectedColourRole = Qt::UserRole + 3;

  explicit OverviewModel(QObject* parent);

  void SetNodes(std::vector<tables::OverviewNode> nodes);
  const tables::OverviewNode& Node(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  static constexpr std::size_t kRoot = static_cast<std::size_t>(-1);

  // Children of the root, then of each node, by node position.
  const std::vector<std::size_t>& ChildrenOf(std::size_t node) const;
  std::size_t NodeOf(const QModelIndex& index) const;

  std::vector<tables::OverviewNode> nodes_;
  std::vector<std::size_t> parents_; // kRoot for goals
  std::vector<std::size_t> rows_;    // a node's row under its parent
  std::vector<std::size_t> roots_;
  std::vector<std::vector<std::size_t>> children_;
  std::map<tables::OverviewIcon, QIcon> icons_;
};

} // namespace kvn::kvfm
