#pragma once
// The flat rows of the code-explorer list: one row per shown node, in display order, each
// with its indentation level, folder flag, open state and the node it shows (its tag).
// Rows added inside a batch reach the view as one insertion when the batch ends, so filling
// thousands of rows costs one notification.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class TreeNode;

struct TreeRow {
    QString text;
    int level = 0; // 0 for top-level rows, one more per folder level
    bool folder = false;
    bool expanded = false;
    TreeNode *tag = nullptr;
};

class TreeRowModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setHeading(const QString &text);
    QString heading() const { return heading_; }

    // Every row, the ones of a running batch included.
    int count() const { return int(rows_.size() + staging_.size()); }
    TreeRow &row(int index);
    const TreeRow &row(int index) const;

    // Puts a row at position at (0..count()); returns where it went.
    int insertRow(int at, TreeRow row);
    // Removes count rows from first on.
    void removeRowsAt(int first, int count);
    void removeAll();

    // While a batch runs, insertions collect and reach the view together at its end.
    class Batch
    {
    public:
        explicit Batch(TreeRowModel &model) : model_(model) { ++model_.batchDepth_; }
        ~Batch()
        {
            if (--model_.batchDepth_ == 0)
                model_.flush();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        TreeRowModel &model_;
    };

private:
    void flush();

    std::vector<TreeRow> rows_;    // what the view knows
    std::vector<TreeRow> staging_; // inserted in the running batch, to go in at stagingAt_
    int stagingAt_ = 0;
    int batchDepth_ = 0;
    QString heading_;
};
