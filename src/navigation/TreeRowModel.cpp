/*
 * Serves a flat one-column list out of two vectors: the rows the view has been told of, and a
 * staged block still waiting for its batch to end. What the view asks for is answered from the
 * first vector alone, while row and insertRow count positions over both, as if the block were
 * already in place. A flush merges the block between the begin and end calls that Qt needs around
 * a change of rows.
 */
#include "navigation/TreeRowModel.h"

int TreeRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TreeRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TreeRowModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(rows_.size()))
        return {};
    return rows_[size_t(index.row())].text;
}

QVariant TreeRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return heading_;
    return {};
}

Qt::ItemFlags TreeRowModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TreeRowModel::setHeading(const QString &text)
{
    heading_ = text;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

TreeRow &TreeRowModel::row(int index)
{
    return const_cast<TreeRow &>(std::as_const(*this).row(index));
}

// Finds a row in the combined order. With 5 known rows and 3 staged at 2, index 1 is rows_[1], 3
// is staging_[1] and 6 is rows_[3].
const TreeRow &TreeRowModel::row(int index) const
{
    const int staged = int(staging_.size());
    if (staged == 0 || index < stagingAt_)
        return rows_[size_t(index)];
    if (index < stagingAt_ + staged)
        return staging_[size_t(index - stagingAt_)];
    return rows_[size_t(index - staged)];
}

int TreeRowModel::insertRow(int at, TreeRow row)
{
    at = std::clamp(at, 0, count());
    if (batchDepth_ == 0) {
        beginInsertRows({}, at, at);
        rows_.insert(rows_.begin() + at, std::move(row));
        endInsertRows();
        return at;
    }
    // The staged rows must stay one unbroken block. A position inside it or at either end extends
    // it; one further off merges it first, after which at counts in rows_ alone.
    if (!staging_.empty() && (at < stagingAt_ || at > stagingAt_ + int(staging_.size())))
        flush();
    if (staging_.empty())
        stagingAt_ = at;
    staging_.insert(staging_.begin() + (at - stagingAt_), std::move(row));
    return at;
}

void TreeRowModel::removeRowsAt(int first, int count)
{
    // Merging first makes first an index into rows_, even while a batch runs.
    flush();
    if (count <= 0)
        return;
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    endRemoveRows();
}

void TreeRowModel::removeAll()
{
    beginResetModel();
    rows_.clear();
    staging_.clear();
    endResetModel();
}

void TreeRowModel::flush()
{
    if (staging_.empty())
        return;
    const int n = int(staging_.size());
    beginInsertRows({}, stagingAt_, stagingAt_ + n - 1);
    rows_.insert(rows_.begin() + stagingAt_, std::make_move_iterator(staging_.begin()),
                 std::make_move_iterator(staging_.end()));
    staging_.clear();
    endInsertRows();
}
